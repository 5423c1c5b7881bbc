#include "TForm1.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "controls/ErrorBox.h"
#include "controls/TButton.h"
#include "controls/TImage.h"
#include "controls/TRadioGroup.h"
#include "controls/TSpinEdit.h"
#include "controls/TStringGrid.h"
#include "controls/WindowKeys.h"
#include "analysiswindow/RunAnalysisControl.h"
#include "recording/RecordingControl.h"
#include "recording/UnwrittenOnClose.h"
#include "results/Session.h"
#include "results/ShownStimulus.h"
#include "series/Random.h"
#include "stimulus/BmpExport.h"
#include "stimulus/ComparisonBar.h"
#include "stimulus/TestFigure.h"

TForm1::TForm1(QWidget* parent) : QWidget(parent), series_(*this), recording_(runSessionId())
{
    buildLayout();
    bindEvents();
    new WindowKeys(this);
    recordingControl_ = new RecordingControl(recording_, Label32, StringGrid1, [this] { return focusWidget() == Button2; });
    analysisControl_ = new RunAnalysisControl(recording_, StringGrid1, this);
    connect(recordingControl_, &RecordingControl::fileChanged, analysisControl_, &RunAnalysisControl::sourcesChanged);
    // The focused control shows its focus also when the mouse or the program put it there:
    // the experimenter must see which button Enter presses. The focus leaving the response
    // button ends the observer's answering.
    connect(qApp, &QApplication::focusChanged, this, [this] {
        showFocus();
        recordingControl_->answeringMayHaveEnded();
    });
    runHandler([this] { FormCreate(this); });
}

TForm1::~TForm1()
{
    // Closing the window in QWidget's destructor moves the focus, after this part of the
    // object is gone: nothing of TForm1 may answer that.
    disconnect(qApp, nullptr, this, nullptr);
}

void TForm1::bindEvents()
{
    BitBtn1->OnClick = [this] { close(); };
    Button1->OnClick = [this] { Button1Click(Button1); };
    connect(Edit6, &QLineEdit::textChanged, this, [this] { runHandler([this] { Button1Click(Edit6); }); });
    RadioGroup1->OnClick = [this] { RadioGroup1Click(RadioGroup1); };
    SpinEdit1->OnChange = [this] { SpinEdit1Change(SpinEdit1); };
    SpinEdit2->OnChange = [this] { SpinEdit2Change(SpinEdit2); };
    Button2->OnClick = [this] { Button2Click(Button2); };
    Button2->setKeyRepeat(&keyRepeat_);
    Button2->OnKeyDown = [this](std::uint16_t key, bool autoRepeat) { Button2KeyDown(Button2, key, autoRepeat); };
    Button3->OnClick = [this] { Button3Click(Button3); };
    Button4->OnClick = [this] { Button4Click(Button4); };
    Button5->OnClick = [this] { Button5Click(Button5); };
}

void TForm1::FormCreate(QObject* sender)
{
    Randomize();
    series_.labelGrid();
    Button1Click(sender);
}

void TForm1::Button1Click(QObject*)
{
    series_.nextTrial();
}

void TForm1::RadioGroup1Click(QObject* sender)
{
    Button1Click(sender);
}

void TForm1::Button2Click(QObject*)
{
    const PictureUpdate update(Image2);
    const StimulusBoxes shown = boxes();
    drawComparisonBar(Image2->Picture(), shown);
    recording_.comparisonDrawn(shownComparison(shown));
}

void TForm1::SpinEdit1Change(QObject* sender)
{
    Button2Click(sender);
}

void TForm1::SpinEdit2Change(QObject* sender)
{
    Button2Click(sender);
}

void TForm1::Button3Click(QObject*)
{
    // The path exactly as typed; a relative one is taken from the current directory.
    saveBmp(Image1->Picture(), QFile::encodeName(Edit3->text()).toStdString());
    if (Button1->isEnabled())
        Button1->setFocus(Qt::OtherFocusReason);
}

void TForm1::Button4Click(QObject*)
{
    series_.start();
}

void TForm1::Button5Click(QObject*)
{
    series_.stop();
}

void TForm1::Button2KeyDown(QObject*, std::uint16_t& key, bool autoRepeat)
{
    series_.keyDown(key, autoRepeat);
}

void TForm1::setorder()
{
    series_.setorder();
}

bool TForm1::focusNextPrevChild(bool next)
{
    return tabOrder_.move(focusWidget(), next);
}

void TForm1::showFocus()
{
    // Qt's styles draw the focus only while this is set, and Qt clears it when the window is
    // shown and whenever the mouse moved the focus.
    if (testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    setAttribute(Qt::WA_KeyboardFocusChange);
    if (QWidget* focus = focusWidget())
        focus->update();
}

bool TForm1::event(QEvent* event)
{
    if (event->type() == HandOverJudgments) {
        handOverJudgments();
        return true;
    }
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)
        showFocus();
    return handled;
}

void TForm1::closeEvent(QCloseEvent* event)
{
    bool mayClose = true;
    runHandler([&] { mayClose = mayCloseWithoutLoss(*recordingControl_); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    // The window itself holds the focus after the focused button was disabled; it takes no
    // typed characters, so a letter works as a mnemonic there too.
    if (focusWidget() == nullptr || focusWidget() == this) {
        if (pressPlainMnemonic(this, *event))
            return;
    }
    QWidget::keyPressEvent(event);
}

std::string TForm1::cell(int column, int row) const
{
    return StringGrid1->Cells(column, row);
}

void TForm1::setCell(int column, int row, const std::string& text)
{
    StringGrid1->setCells(column, row, text);
}

void TForm1::setCompLength(std::int32_t value)
{
    SpinEdit1->setValue(value);
}

void TForm1::drawComparisonPicture()
{
    Button2Click(this);
}

void TForm1::drawTestPicture()
{
    const PictureUpdate updateTest(Image1);
    const PictureUpdate updateComparison(Image2);
    const StimulusBoxes shown = boxes();
    drawTestFigure(Image1->Picture(), Image2->Picture(), shown, RadioGroup1->ItemIndex());
    recording_.testDrawn(shownFigure(shown, RadioGroup1->ItemIndex()));
}

StimulusBoxes TForm1::boxes() const
{
    StimulusBoxes b;
    b.lineLength = Edit1->text().toStdString();
    b.lineWidth = Edit2->text().toStdString();
    b.frameGray = Edit5->text().toStdString();
    b.fillGray = Edit6->text().toStdString();
    b.finGray = Edit9->text().toStdString();
    b.frameWidth = Edit7->text().toStdString();
    b.finWidth = Edit8->text().toStdString();
    b.finLength = Edit10->text().toStdString();
    b.finAngle = Edit11->text().toStdString();
    b.pairGap = Edit12->text().toStdString();
    b.compLength = SpinEdit1->Text().toStdString();
    b.compHeight = SpinEdit2->Text().toStdString();
    return b;
}

TButton* TForm1::button(SeriesButton which) const
{
    switch (which) {
    case SeriesButton::NextTrial: return Button1;
    case SeriesButton::Start: return Button4;
    case SeriesButton::Stop: return Button5;
    case SeriesButton::Response: return Button2;
    }
    return nullptr;
}

void TForm1::setButtonEnabled(SeriesButton which, bool enabled)
{
    setControlEnabled(button(which), enabled);
}

void TForm1::judged(int trial, bool longer)
{
    const auto pressed = std::chrono::steady_clock::now();
    const double rtMs = std::chrono::duration<double, std::milli>(pressed - Image2->shownAt()).count();
    recording_.judge(trial, longer, rtMs, localIsoTime(std::chrono::system_clock::now()));
    // The file's writer and the analysis hear of it after the window's repaint, which Qt
    // posts at low priority: waking their threads is not part of the answer.
    if (!handOverPosted_) {
        handOverPosted_ = true;
        QCoreApplication::postEvent(this, new QEvent(HandOverJudgments), Qt::LowEventPriority - 1);
    }
}

void TForm1::handOverJudgments()
{
    handOverPosted_ = false;
    recording_.queueForFile();
    analysisControl_->followRun();
}

void TForm1::focusButton(SeriesButton which)
{
    button(which)->setFocus(Qt::OtherFocusReason);
}
