#pragma once
// An integer spin box without limits: an edit field with small up and down buttons.
//  - Value() reads the text as an integer, and a text that is not one as 0, without failing.
//  - setValue() writes the plain decimal text; when that changes the text, OnChange runs
//    inside the write, and its error comes out of setValue to the caller.
//  - Typing takes digits, "+", "-", the locale's decimal separator and control characters
//    other than Enter; every other character is refused with a beep. Pasting takes anything.
//  - The up and down keys and buttons write Value() ± 1.
//  - Every change of the text, by the user or by a write, runs OnChange; the text is never
//    corrected.
//  - Read-only: the text shows as before; typing, pasting, the up and down keys and buttons
//    change nothing (the buttons are disabled). setValue still writes.
#include <cstdint>
#include <functional>

#include <QLineEdit>
#include <QWidget>

class QToolButton;

class SpinLineEdit;

class TSpinEdit : public QWidget {
    Q_OBJECT

public:
    explicit TSpinEdit(QWidget* parent);

    std::int32_t Value() const;
    void setValue(std::int32_t value);

    QString Text() const;
    void setReadOnly(bool readOnly);
    bool isReadOnly() const;
    QLineEdit* editor() const;
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

    // Bound after the layout is built.
    std::function<void()> OnChange;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class SpinLineEdit;
    // A step from a key or a button: Qt hands us the event here, so errors stop here.
    void step(int delta);
    void textChangedByUser();

    SpinLineEdit* edit_;
    QToolButton* up_;
    QToolButton* down_;
    bool writing_ = false;
};

// The edit field of a TSpinEdit, with its typing filter and up/down keys.
class SpinLineEdit : public QLineEdit {
    Q_OBJECT

public:
    SpinLineEdit(TSpinEdit* owner);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    static bool acceptsCharacter(const QString& text);
    TSpinEdit* owner_;
};
