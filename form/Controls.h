#pragma once
// The window's controls as the window's behaviour sees them. Each platform (Qt on Linux, the
// Win32 API on Windows) implements these on its own controls and nothing more: every rule
// of the window is written once, above them. Texts are UTF-8.
#include <chrono>
#include <cstdint>
#include <string>

#include "canvas/TBitmap.h"
#include "form/TObject.h"

// A single-line text box.
class EditControl : public TObject {
public:
    virtual std::string Text() const = 0;
    // Runs the box's change handler, if it has one, inside the write.
    virtual void SetText(const std::string& text) = 0;
    // A read-only box shows its text as before and takes no typing, pasting or cutting;
    // SetText still writes it.
    virtual void SetReadOnly(bool readOnly) = 0;
};

// A push button or the close button.
class ButtonControl : public TObject {
public:
    virtual bool Enabled() const = 0;
    // Disabling the button that has the keyboard focus leaves the focus on the window itself,
    // not on the next control.
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetFocus() = 0;
};

// An integer spin box without limits.
class SpinEditControl : public TObject {
public:
    // The text as it stands; each drawing converts what it reads.
    virtual std::string Text() const = 0;
    // Writes the plain decimal text. When that changes the text, the change handler runs
    // inside the write, and its error comes out of this call to the caller.
    virtual void SetValue(std::int32_t value) = 0;
    // Read-only: neither typing nor the up and down keys and buttons change the text;
    // SetValue still writes it.
    virtual void SetReadOnly(bool readOnly) = 0;
};

// The group of figure kinds: one item always selected.
class RadioGroupControl : public TObject {
public:
    virtual int ItemIndex() const = 0;
};

// A picture of 400 × 400 pixels with its canvas.
class ImageControl : public TObject {
public:
    virtual TBitmap& Picture() = 0;
    // A drawing on the picture ended: the changed part is shown at the next paint.
    virtual void PictureChanged() = 0;
    // When the latest change of the picture went to the display; while its paint is still
    // to come, when the change was made.
    virtual std::chrono::steady_clock::time_point ShownAt() const = 0;
};

// The result grid, addressed column first.
class GridControl : public TObject {
public:
    virtual std::string Cells(int column, int row) const = 0;
    // Ends an open cell editor first, so that the text written is what the cell then shows.
    virtual void SetCells(int column, int row, const std::string& text) = 0;
    // A read-only row opens no cell editor; an editor open on it is ended, its text kept.
    // SetCells still writes the row.
    virtual void SetRowReadOnly(int row, bool readOnly) = 0;
};

// A label whose text the program changes: one line, cut to its width by the platform.
class LabelControl : public TObject {
public:
    virtual void SetCaption(const std::string& text, const std::string& toolTip) = 0;
};

// Repaints a picture when a drawing on it ends, also when the drawing fails halfway.
class PictureUpdate {
public:
    explicit PictureUpdate(ImageControl& image) : image_(image) {}
    ~PictureUpdate() { image_.PictureChanged(); }
    PictureUpdate(const PictureUpdate&) = delete;
    PictureUpdate& operator=(const PictureUpdate&) = delete;

private:
    ImageControl& image_;
};
