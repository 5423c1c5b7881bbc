#include "controls/ErrorBox.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <utility>

#include "controls/KeyboardToModalBox.h"

namespace {

ErrorPresenter& presenter()
{
    static ErrorPresenter current;
    return current;
}

// Past this length a message fills any screen and its lines break anywhere.
constexpr qsizetype LongText = 20000;

// The message of the box: plain text always (a typed text that looks like markup is shown
// as typed), wrapped within the box's width, scrolled when it is longer than the box.
class MessageView : public QPlainTextEdit {
public:
    MessageView(const QString& text, QWidget* parent) : QPlainTextEdit(parent)
    {
        setObjectName(QStringLiteral("errorMessage"));
        setReadOnly(true);
        setFocusPolicy(Qt::NoFocus); // Enter stays with OK
        setFrameShape(QFrame::NoFrame);
        // Lines break between words where they can. In a very long message they break
        // anywhere: looking for word boundaries in a long unbroken run of characters costs
        // time that grows with the square of its length (minutes for a million).
        setWordWrapMode(text.size() <= LongText ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                                : QTextOption::WrapAnywhere);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        QPalette colours = palette();
        colours.setColor(QPalette::Base, colours.color(QPalette::Window));
        setPalette(colours);
        setPlainText(text);
    }

    void setPreferredSize(QSize size) { preferred_ = size; updateGeometry(); }
    QSize sizeHint() const override { return preferred_; }
    QSize minimumSizeHint() const override { return {80, fontMetrics().lineSpacing() * 2}; }

private:
    QSize preferred_;
};

// The error box: the error icon, the message and one OK button, never larger than the
// screen's available area, so that OK can always be reached. Ctrl+C copies its title and
// message, so that a user can paste the error into a report. A dialog of the window it came
// from, of a fixed size, with a close button but none to minimise or maximise it.
class ErrorMessageBox : public QDialog {
public:
    // choices: the buttons' texts instead of OK; the first is the default. exec() returns
    // 1 + the index of the one pressed, 0 for Esc and the box's close.
    ErrorMessageBox(const QString& title, const QString& text, const QStringList& choices, QWidget* owner)
        : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowCloseButtonHint),
          text_(text), choices_(choices.isEmpty() ? QStringList{QStringLiteral("OK")} : choices)
    {
        setObjectName(QStringLiteral("errorBox"));
        setWindowTitle(title);
        setModal(true);
        auto* icon = new QLabel(this);
        const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(iconSize));
        icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
        message_ = new MessageView(text, this);
        auto* buttons = new QDialogButtonBox(this);
        buttons->setCenterButtons(style()->styleHint(QStyle::SH_MessageBox_CenterButtons, nullptr, this));
        if (choices.isEmpty()) {
            ok_ = buttons->addButton(QDialogButtonBox::Ok);
            connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        } else {
            for (int i = 0; i < choices.size(); ++i) {
                QPushButton* button = buttons->addButton(choices[i], QDialogButtonBox::ActionRole);
                connect(button, &QPushButton::clicked, this, [this, i] { done(1 + i); });
                if (i == 0)
                    ok_ = button;
            }
        }
        ok_->setDefault(true);

        auto* grid = new QGridLayout(this);
        grid->addWidget(icon, 0, 0, Qt::AlignTop);
        grid->addWidget(message_, 0, 1);
        grid->addWidget(buttons, 1, 0, 1, 2);
        grid->setColumnStretch(1, 1);
        grid->setRowStretch(0, 1);
        fitToScreen(owner);
        ok_->setFocus();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Copy)) {
            const QString rule(27, QLatin1Char('-'));
            QGuiApplication::clipboard()->setText(rule + '\n' + windowTitle() + '\n' + rule + '\n' + text_ + '\n' +
                                                  rule + '\n' + choices_.join(QStringLiteral("   ")) + '\n' + rule + '\n');
            return;
        }
        QDialog::keyPressEvent(event);
    }

    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }

    void changeEvent(QEvent* event) override
    {
        QDialog::changeEvent(event);
        // A window manager may offer what the box does not ask for (openbox lets any dialog
        // be minimised and made full-screen). Minimised, the box would hide the window it
        // blocks as well and leave the program with nothing to use: it comes back at once,
        // at its own size.
        const Qt::WindowStates changed = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
        if (event->type() == QEvent::WindowStateChange && (windowState() & changed))
            QMetaObject::invokeMethod(this, [this] { showNormal(); }, Qt::QueuedConnection);
    }

private:
    // As wide as the message needs, up to the width of the usual message box, and as high
    // as its wrapped lines, up to the screen's available area less the window frame. That
    // size is fixed: a longer message scrolls inside it.
    void fitToScreen(QWidget* owner)
    {
        QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
        const QSize frame = owner ? owner->frameGeometry().size() - owner->size() : QSize();
        const QSize room = area.size() - frame;

        const int widest = std::min(area.width() / 2, 500);
        const int margin = 2 * int(message_->document()->documentMargin()) + 2 * message_->frameWidth();
        const int scrollBar = message_->verticalScrollBar()->sizeHint().width();
        QSize text(widest, room.height());
        if (text_.size() <= LongText) { // a longer one fills the screen without measuring
            QTextDocument measure;
            measure.setDefaultFont(message_->font());
            measure.setDocumentMargin(0);
            QTextOption wrap;
            wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            measure.setDefaultTextOption(wrap);
            measure.setPlainText(text_);
            text.setWidth(std::min(widest, int(std::ceil(measure.idealWidth()))) + 1);
            measure.setTextWidth(text.width());
            text.setHeight(int(std::ceil(measure.size().height())));
        }
        message_->setPreferredSize(text + QSize(margin + scrollBar, margin));
        layout()->activate();
        setFixedSize(sizeHint().boundedTo(room));
    }

    QString text_;
    QStringList choices_;
    MessageView* message_;
    QPushButton* ok_ = nullptr;
};

// No button keeps repeating its click while a box is open: a held button whose step failed
// would otherwise open another box inside this one at every repeat. The button is let go as
// if the mouse had left it; its release, which the box receives, clicks nothing.
void releaseRepeatingButtons()
{
    const auto widgets = QApplication::allWidgets();
    for (QWidget* widget : widgets) {
        auto* button = qobject_cast<QAbstractButton*>(widget);
        if (button && button->autoRepeat() && button->isDown())
            button->setDown(false);
    }
}

int showBox(const QString& title, const QString& text, const QStringList& choices = {})
{
    const QPointer<QWidget> owner = QApplication::activeWindow();
    ErrorMessageBox box(title, text, choices, owner);
    int result = 0;
    {
        const KeyboardToModalBox keyboard(&box);
        result = box.exec();
    }
    // The keyboard goes back to the window the box came from. A window manager would do
    // this; on an X server without one the keys would otherwise reach no window at all.
    if (owner)
        owner->activateWindow();
    return result;
}

ChoicePresenter& choicePresenter()
{
    static ChoicePresenter current;
    return current;
}

} // namespace

QString applicationTitle()
{
    return QString::fromStdString(applicationTitleOf(QCoreApplication::applicationFilePath().toStdString()));
}

void showErrorMessage(const std::string& message)
{
    releaseRepeatingButtons();
    const QString text = QString::fromStdString(errorBoxText(message));
    if (presenter())
        presenter()(applicationTitle(), text);
    else
        showBox(applicationTitle(), text);
}

int askAfterError(const std::string& message, const QStringList& choices)
{
    releaseRepeatingButtons();
    const QString text = QString::fromStdString(errorBoxText(message));
    if (choicePresenter())
        return choicePresenter()(applicationTitle(), text, choices);
    return showBox(applicationTitle(), text, choices) - 1;
}

ChoicePresenter setChoicePresenter(ChoicePresenter replacement)
{
    return std::exchange(choicePresenter(), std::move(replacement));
}

ErrorPresenter setErrorPresenter(ErrorPresenter replacement)
{
    return std::exchange(presenter(), std::move(replacement));
}
