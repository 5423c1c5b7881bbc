/*
 * Builds the experiment window's Qt controls, wraps them in adaptors that TForm1's handlers see as
 * senders, and routes clicks, edits and keys to those handlers. The construction order matters:
 * the layout makes the controls, the adaptors wrap them, TForm1 is made over the adaptors, and
 * only then are events bound and FormCreate run. Keys pass through ControlKeys, which asks TForm1
 * what each stroke does for the kind of control holding the focus. Closing is refused while
 * judgments could be lost, and AfterRepaint tasks wait in a queue that one low-priority event
 * drains.
 */
#include "Form1Window.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "QtFormControls.h"
#include "analysiswindow/RunAnalysisControl.h"
#include "controls/ControlKeys.h"
#include "controls/ErrorBox.h"
#include "controls/TRadioGroup.h"
#include "controls/TSpinEdit.h"
#include "controls/TStringGrid.h"
#include "controls/WindowKeys.h"
#include "recording/RecordingControl.h"

Form1Window::Form1Window(QWidget* parent) : QWidget(parent)
{
    buildLayout();
    fitToScreen();
    // The close button is where the focus is given back to until the focus moves elsewhere in the
    // window.
    focusBeforeClosing_ = FocusBeforeClosing<QWidget*>(BitBtn1);
    form_ = std::make_unique<TForm1>(controlsForTheBehaviour(), static_cast<FormHost&>(*this));
    bindEvents();
    watchKeys();
    // The predicate tells the recording whether the response button holds the focus, that is
    // whether the observer is answering.
    recordingControl_ =
        new RecordingControl(recording(), Label32, StringGrid1, [this] { return focusWidget() == Button2; });
    analysisControl_ = new RunAnalysisControl(recording(), StringGrid1, this);
    // A change of results file changes what the analysis window reads.
    connect(recordingControl_, &RecordingControl::fileChanged, analysisControl_, &RunAnalysisControl::sourcesChanged);
    form_->OnJudgmentsRecorded = [this] { analysisControl_->followRun(); };
    topRowAnswers_ = new QAction(QStringLiteral("上段の 8 と 2 でも答える"), this);
    topRowAnswers_->setCheckable(true);
    // The menu item goes through setAnswerKeys so that the behaviour and the instruction labels
    // change together.
    connect(topRowAnswers_, &QAction::toggled, this, [this](bool on) {
        setAnswerKeys(on ? AnswerKeys::KeypadAndTopRow : AnswerKeys::Keypad);
    });
    StringGrid1->addAction(topRowAnswers_);
    // The focused control shows its focus also when the mouse or the program put it there:
    // the experimenter must see which button Enter presses. The focus leaving the response
    // button ends the observer's answering.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Only focus inside this window is remembered for giving back after a refused close.
        if (now != nullptr && now->window() == this)
            focusBeforeClosing_.moved(now);
        showFocus();
        recordingControl_->answeringMayHaveEnded();
    });
    // FormCreate runs last, when every control, binding and key watcher is in place.
    runHandler([this] { form_->FormCreate(form_.get()); });
}

Form1Window::~Form1Window()
{
    // Closing the window in QWidget's destructor moves the focus, after this part of the
    // object is gone: nothing of this window may answer that.
    disconnect(qApp, nullptr, this, nullptr);
}

// adaptors_ owns each adaptor, so the raw pointer lives as long as the window.
template <typename Adaptor, typename Widget>
Adaptor* Form1Window::adapt(Widget* widget)
{
    auto adaptor = std::make_unique<Adaptor>(widget);
    Adaptor* raw = adaptor.get();
    adaptors_.push_back(std::move(adaptor));
    return raw;
}

// Only the controls set here reach the behaviour; the labels are not among them.
Form1Controls Form1Window::controlsForTheBehaviour()
{
    Form1Controls c{};
    c.Image1 = adapt<QtImage>(Image1);
    c.Image2 = adapt<QtImage>(Image2);
    c.BitBtn1 = adapt<QtButton>(BitBtn1);
    c.Button1 = adapt<QtButton>(Button1);
    c.Edit1 = adapt<QtEdit>(Edit1);
    c.Edit2 = adapt<QtEdit>(Edit2);
    c.Edit5 = adapt<QtEdit>(Edit5);
    c.Edit6 = adapt<QtEdit>(Edit6);
    c.Edit7 = adapt<QtEdit>(Edit7);
    c.Edit8 = adapt<QtEdit>(Edit8);
    c.Edit9 = adapt<QtEdit>(Edit9);
    c.Edit10 = adapt<QtEdit>(Edit10);
    c.Edit11 = adapt<QtEdit>(Edit11);
    c.RadioGroup1 = adapt<QtRadioGroup>(RadioGroup1);
    c.Edit12 = adapt<QtEdit>(Edit12);
    c.Button2 = adapt<QtButton>(Button2);
    c.SpinEdit1 = adapt<QtSpinEdit>(SpinEdit1);
    c.SpinEdit2 = adapt<QtSpinEdit>(SpinEdit2);
    c.Button3 = adapt<QtButton>(Button3);
    c.Edit3 = adapt<QtEdit>(Edit3);
    c.Button4 = adapt<QtButton>(Button4);
    c.Button5 = adapt<QtButton>(Button5);
    c.StringGrid1 = adapt<QtGrid>(StringGrid1);
    return c;
}

void Form1Window::bindEvents()
{
    TForm1& f = *form_;
    BitBtn1->OnClick = [this] { close(); };
    Button1->OnClick = [&f] { f.Button1Click(f.Button1); };
    // Typing in Edit6 runs the same handler as Button1, with Edit6 as the sender.
    connect(Edit6, &QLineEdit::textChanged, this, [&f] { runHandler([&f] { f.Button1Click(f.Edit6); }); });
    RadioGroup1->OnClick = [&f] { f.RadioGroup1Click(f.RadioGroup1); };
    SpinEdit1->OnChange = [&f] { f.SpinEdit1Change(f.SpinEdit1); };
    SpinEdit2->OnChange = [&f] { f.SpinEdit2Change(f.SpinEdit2); };
    Button2->OnClick = [&f] { f.Button2Click(f.Button2); };
    Button2->OnKeyDown = [&f](std::uint16_t key, bool autoRepeat) { f.Button2KeyDown(f.Button2, key, autoRepeat); };
    Button3->OnClick = [&f] { f.Button3Click(f.Button3); };
    Button4->OnClick = [&f] { f.Button4Click(f.Button4); };
    Button5->OnClick = [&f] { f.Button5Click(f.Button5); };
}

void Form1Window::watchKeys()
{
    // Each watched stroke is decided by TForm1 from the kind of focused control; keyRepeat_ tells
    // held keys from new presses.
    controlKeys_ = new ControlKeys(
        this, tabOrder_, [this](FocusedControl kind, const KeyStroke& stroke) { return form_->keyDecision(kind, stroke); },
        &keyRepeat_);
    for (TButton* button : {BitBtn1, Button1, Button3, Button4, Button5})
        controlKeys_->watch(button, FocusedControl::Button);
    controlKeys_->watch(Button2, FocusedControl::ResponseButton);
    for (int i = 0; i < RadioGroup1->count(); ++i)
        controlKeys_->watch(RadioGroup1->item(i), FocusedControl::RadioGroup);
    for (TSpinEdit* spin : {SpinEdit1, SpinEdit2})
        controlKeys_->watch(spin->editor(), FocusedControl::SpinEdit);
    for (QLineEdit* edit : {Edit1, Edit2, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11, Edit12, Edit3})
        controlKeys_->watch(edit, FocusedControl::TextBox);
    // The window, as Qt parent, owns the WindowKeys; no pointer to it is kept.
    new WindowKeys(this, *controlKeys_);
}

void Form1Window::setAnswerKeys(AnswerKeys keys)
{
    form_->setAnswerKeys(keys);
    // Without the blocker setChecked would emit toggled and call setAnswerKeys again.
    const QSignalBlocker quiet(topRowAnswers_);
    topRowAnswers_->setChecked(keys == AnswerKeys::KeypadAndTopRow);
    const auto lines = instructionLines(keys);
    // The instruction has at most four lines, one per label.
    QLabel* const labels[] = {Label7, Label29, Label36, Label31};
    for (std::size_t i = 0; i < lines.size(); ++i)
        labels[i]->setText(QString::fromUtf8(lines[i]));
}

bool Form1Window::focusNextPrevChild(bool next)
{
    // Tab and Shift+Tab follow tabOrder_ instead of Qt's own focus chain.
    return tabOrder_.move(focusWidget(), next);
}

void Form1Window::showFocus()
{
    // Qt's styles draw the focus only while this is set, and Qt clears it when the window is
    // shown and whenever the mouse moved the focus.
    if (testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    setAttribute(Qt::WA_KeyboardFocusChange);
    // Repaints the focused control so its focus frame shows at once.
    if (QWidget* focus = focusWidget())
        focus->update();
}

void Form1Window::AfterRepaint(std::function<void()> task)
{
    // Qt posts the window's repaint at low priority: this comes after it.
    if (afterRepaint_.empty())
        QCoreApplication::postEvent(this, new QEvent(AfterRepaintEvent), Qt::LowEventPriority - 1);
    afterRepaint_.push_back(std::move(task));
}

bool Form1Window::event(QEvent* event)
{
    if (event->type() == AfterRepaintEvent) {
        // The queue is emptied before the tasks run, so a task that calls AfterRepaint posts a
        // fresh event for the next round.
        const auto tasks = std::exchange(afterRepaint_, {});
        for (const auto& task : tasks)
            runHandler(task);
        return true;
    }
    const bool handled = QWidget::event(event);
    // Qt clears the focus attribute when the window is shown or activated, so it is set again
    // after Qt's handling.
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)
        showFocus();
    return handled;
}

void Form1Window::closeEvent(QCloseEvent* event)
{
    // Taken before the question, which may move the focus.
    QWidget* const focus = focusWidget();
    bool mayClose = true;
    runHandler([&] { mayClose = recordingControl_->mayCloseWithoutLoss(); });
    if (!mayClose) {
        event->ignore();
        // The focus goes back to where it was before closing began, but only to a control still
        // enabled.
        if (QWidget* before = focusBeforeClosing_.giveBack(focus); before && before->isEnabled())
            before->setFocus(Qt::OtherFocusReason);
        return;
    }
    QWidget::closeEvent(event);
}

void Form1Window::keyPressEvent(QKeyEvent* event)
{
    // The window itself holds the focus after the focused button was disabled; it takes no
    // typed characters, so a letter works as a mnemonic there too.
    if (focusWidget() == nullptr || focusWidget() == this) {
        // A key the window's handler does not take falls through to QWidget.
        if (controlKeys_->handle(this, FocusedControl::Window, *event))
            return;
    }
    QWidget::keyPressEvent(event);
}
