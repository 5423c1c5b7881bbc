#include "controls/TSpinEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QToolButton>

#include "controls/ErrorBox.h"
#include "controls/TextLength.h"
#include "stimulus/SpinEditValue.h"

namespace {

constexpr int ButtonWidth = 15;

// Value ± 1 wraps around at the ends of the 32-bit range, like the integer arithmetic.
std::int32_t wrappingAdd(std::int32_t value, int delta)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(delta));
}

} // namespace

TSpinEdit::TSpinEdit(QWidget* parent)
    : QWidget(parent), edit_(new SpinLineEdit(this)), up_(new QToolButton(this)), down_(new QToolButton(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(edit_);
    edit_->setText(QStringLiteral("0"));

    for (QToolButton* button : {up_, down_}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setIconSize(QSize(7, 5));
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    // Clicking a spin button puts the focus into the edit field, then steps.
    connect(up_, &QToolButton::clicked, this, [this] {
        edit_->setFocus(Qt::MouseFocusReason);
        step(+1);
    });
    connect(down_, &QToolButton::clicked, this, [this] {
        edit_->setFocus(Qt::MouseFocusReason);
        step(-1);
    });
    connect(edit_, &QLineEdit::textChanged, this, [this] { textChangedByUser(); });
}

std::int32_t TSpinEdit::Value() const
{
    return spinEditValue(edit_->text().toStdString());
}

void TSpinEdit::setValue(std::int32_t value)
{
    const QString text = QString::fromStdString(spinEditText(value));
    if (text == edit_->text())
        return;
    writing_ = true;
    edit_->setText(text);
    writing_ = false;
    // Called here, not from Qt's signal, so that an error of the handler ends the write and
    // the action that made it.
    if (OnChange)
        OnChange();
}

QString TSpinEdit::Text() const
{
    return edit_->text();
}

void TSpinEdit::setReadOnly(bool readOnly)
{
    edit_->setReadOnly(readOnly);
    up_->setEnabled(!readOnly);
    down_->setEnabled(!readOnly);
}

bool TSpinEdit::isReadOnly() const
{
    return edit_->isReadOnly();
}

QLineEdit* TSpinEdit::editor() const
{
    return edit_;
}

void TSpinEdit::step(int delta)
{
    if (isReadOnly())
        return;
    runHandler([&] { setValue(wrappingAdd(Value(), delta)); });
}

void TSpinEdit::textChangedByUser()
{
    if (writing_ || !OnChange)
        return;
    runHandler(OnChange);
}

void TSpinEdit::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    edit_->setGeometry(0, 0, w, h);
    // The buttons sit inside the field's right end, which keeps its text clear of them.
    edit_->setTextMargins(0, 0, ButtonWidth, 0);
    const int upHeight = h / 2;
    up_->setGeometry(w - ButtonWidth - 2, 2, ButtonWidth, upHeight - 2);
    down_->setGeometry(w - ButtonWidth - 2, upHeight, ButtonWidth, h - upHeight - 2);
}

SpinLineEdit::SpinLineEdit(TSpinEdit* owner) : QLineEdit(owner), owner_(owner)
{
    allowAnyLength(this);
}

bool SpinLineEdit::acceptsCharacter(const QString& text)
{
    const QChar c = text.front();
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
        return false;
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
        return true;
    if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') || c == QLatin1Char('-'))
        return true;
    return text == QLocale().decimalPoint();
}

void SpinLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        owner_->step(event->key() == Qt::Key_Up ? +1 : -1);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QApplication::beep();
        return;
    }
    // Shortcuts with Ctrl or Alt (paste, cut, undo, mnemonics) are not typing.
    const bool typing = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typing && !event->text().isEmpty() && !acceptsCharacter(event->text())) {
        QApplication::beep();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
