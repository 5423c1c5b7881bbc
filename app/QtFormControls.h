/*
 * Wraps each Qt control behind the interface from form/Controls.h, so the window's behaviour reads
 * and writes texts, values, pictures and cells without touching Qt types. Each wrapper keeps a
 * plain pointer that it never deletes, so the widget must outlive the wrapper. Strings cross the
 * boundary as std::string through QString's standard-string conversions.
 */
#pragma once
// The window's behaviour sees our Qt controls through these: each forwards to its widget
// and adds nothing.
#include <QLineEdit>

#include "controls/FocusNavigation.h"
#include "controls/TButton.h"
#include "controls/TImage.h"
#include "controls/TRadioGroup.h"
#include "controls/TSpinEdit.h"
#include "controls/TStringGrid.h"
#include "form/Controls.h"

class QtEdit final : public EditControl {
public:
    explicit QtEdit(QLineEdit* edit) : edit_(edit) {}
    std::string Text() const override { return edit_->text().toStdString(); }
    void SetText(const std::string& text) override { edit_->setText(QString::fromStdString(text)); }
    void SetReadOnly(bool readOnly) override { edit_->setReadOnly(readOnly); }

private:
    QLineEdit* edit_;
};

class QtButton final : public ButtonControl {
public:
    explicit QtButton(TButton* button) : button_(button) {}
    bool Enabled() const override { return button_->isEnabled(); }
    // Enabling goes through setControlEnabled rather than the widget's setEnabled.
    void SetEnabled(bool enabled) override { setControlEnabled(button_, enabled); }
    void SetFocus() override { button_->setFocus(Qt::OtherFocusReason); }

private:
    TButton* button_;
};

class QtSpinEdit final : public SpinEditControl {
public:
    explicit QtSpinEdit(TSpinEdit* spin) : spin_(spin) {}
    // Returns what the box shows rather than its numeric value, so the caller converts the text
    // itself.
    std::string Text() const override { return spin_->Text().toStdString(); }
    void SetValue(std::int32_t value) override { spin_->setValue(value); }
    void SetReadOnly(bool readOnly) override { spin_->setReadOnly(readOnly); }

private:
    TSpinEdit* spin_;
};

class QtRadioGroup final : public RadioGroupControl {
public:
    explicit QtRadioGroup(TRadioGroup* group) : group_(group) {}
    int ItemIndex() const override { return group_->ItemIndex(); }

private:
    TRadioGroup* group_;
};

class QtImage final : public ImageControl {
public:
    explicit QtImage(TImage* image) : image_(image) {}
    TBitmap& Picture() override { return image_->Picture(); }
    void PictureChanged() override { image_->pictureChanged(); }
    std::chrono::steady_clock::time_point ShownAt() const override { return image_->shownAt(); }

private:
    TImage* image_;
};

class QtGrid final : public GridControl {
public:
    explicit QtGrid(TStringGrid* grid) : grid_(grid) {}
    // The column comes first, then the row, as in the grid's own Cells.
    std::string Cells(int column, int row) const override { return grid_->Cells(column, row); }
    void SetCells(int column, int row, const std::string& text) override { grid_->setCells(column, row, text); }
    void SetRowReadOnly(int row, bool readOnly) override { grid_->setRowReadOnly(row, readOnly); }

private:
    TStringGrid* grid_;
};
