/*
 * Connects the window's controls to the trial series and to the recording. The series drives the
 * window through the SeriesControls overrides below: it reads and writes the grid, enables and
 * focuses buttons, and asks for drawings, and each drawing also tells recording_ what was shown. A
 * judgment goes into recording_ at once, with its reaction time. Handing judgments to the file
 * waits for FormHost::AfterRepaint, and one hand-over covers however many answers came before it.
 */
#include "form/TForm1.h"

#include <chrono>

#include "results/Session.h"
#include "results/ShownStimulus.h"
#include "series/Random.h"
#include "stimulus/BmpExport.h"
#include "stimulus/ComparisonBar.h"
#include "stimulus/TestFigure.h"

TForm1::TForm1(const Form1Controls& controls, FormHost& host)
    : Form1Controls(controls), host_(host), series_(*this), recording_(runSessionId())
{
}

TForm1::~TForm1() = default;

void TForm1::FormCreate(TObject* sender)
{
    Randomize();
    series_.labelGrid();
    Button1Click(sender);
}

void TForm1::Button1Click(TObject*)
{
    series_.nextTrial();
}

void TForm1::RadioGroup1Click(TObject* sender)
{
    Button1Click(sender);
}

void TForm1::Button2Click(TObject*)
{
    const PictureUpdate update(*Image2);
    const StimulusBoxes shown = boxes();
    drawComparisonBar(Image2->Picture(), shown);
    // The drawing and the record both use the one StimulusBoxes read here, so the recorded
    // comparison is exactly the texts that were drawn.
    recording_.comparisonDrawn(shownComparison(shown));
}

void TForm1::SpinEdit1Change(TObject* sender)
{
    Button2Click(sender);
}

void TForm1::SpinEdit2Change(TObject* sender)
{
    Button2Click(sender);
}

void TForm1::Button3Click(TObject*)
{
    // The path exactly as typed; a relative one is taken from the current folder.
    saveBmp(Image1->Picture(), Edit3->Text());
    // Focus goes back to Next trial only while that button is enabled.
    if (Button1->Enabled())
        Button1->SetFocus();
}

void TForm1::Button4Click(TObject*)
{
    series_.start();
}

void TForm1::Button5Click(TObject*)
{
    series_.stop();
}

void TForm1::Button2KeyDown(TObject*, std::uint16_t& key, bool autoRepeat)
{
    series_.keyDown(key, autoRepeat);
}

void TForm1::setorder()
{
    series_.setorder();
}

bool TForm1::seriesUnderWay() const
{
    const int answered = series_.trialIndex();
    // An enabled Stop button means a series was started. Otherwise, a count of answers strictly
    // between 0 and LevelCount means a series is part way through, while 0 or LevelCount means
    // none has begun or one has finished.
    return Button5->Enabled() || (answered > 0 && answered < LevelCount);
}

KeyDecision TForm1::keyDecision(FocusedControl focused, const KeyStroke& stroke) const
{
    return decideKey(stroke, {focused, seriesUnderWay(), answerKeys_});
}

StimulusBoxes TForm1::boxes() const
{
    StimulusBoxes b;
    b.lineLength = Edit1->Text();
    b.lineWidth = Edit2->Text();
    b.frameGray = Edit5->Text();
    b.fillGray = Edit6->Text();
    b.finGray = Edit9->Text();
    b.frameWidth = Edit7->Text();
    b.finWidth = Edit8->Text();
    b.finLength = Edit10->Text();
    b.finAngle = Edit11->Text();
    b.pairGap = Edit12->Text();
    b.compLength = SpinEdit1->Text();
    b.compHeight = SpinEdit2->Text();
    return b;
}

std::string TForm1::cell(int column, int row) const
{
    return StringGrid1->Cells(column, row);
}

void TForm1::setCell(int column, int row, const std::string& text)
{
    StringGrid1->SetCells(column, row, text);
}

void TForm1::setCompLength(std::int32_t value)
{
    SpinEdit1->SetValue(value);
}

void TForm1::drawComparisonPicture()
{
    Button2Click(this);
}

void TForm1::drawTestPicture()
{
    const PictureUpdate updateTest(*Image1);
    const PictureUpdate updateComparison(*Image2);
    const StimulusBoxes shown = boxes();
    drawTestFigure(Image1->Picture(), Image2->Picture(), shown, RadioGroup1->ItemIndex());
    recording_.testDrawn(shownFigure(shown, RadioGroup1->ItemIndex()));
}

ButtonControl* TForm1::button(SeriesButton which) const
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
    button(which)->SetEnabled(enabled);
}

void TForm1::focusButton(SeriesButton which)
{
    button(which)->SetFocus();
}

void TForm1::fixStimulus(bool fixed)
{
    // Every box the two drawings read; the path of the saved picture stays free.
    for (EditControl* box : {Edit1, Edit2, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11, Edit12})
        box->SetReadOnly(fixed);
    SpinEdit1->SetReadOnly(fixed);
    SpinEdit2->SetReadOnly(fixed);
    // The grid's level row is locked together with the boxes.
    StringGrid1->SetRowReadOnly(LevelRow, fixed);
}

void TForm1::judged(int trial, bool longer)
{
    const auto pressed = std::chrono::steady_clock::now();
    // The reaction time is taken in milliseconds on the steady clock, from when Image2 was shown;
    // for example, a picture shown 0.4 s before the press gives 400.0. The system clock gives only
    // the time stamp.
    const double rtMs = std::chrono::duration<double, std::milli>(pressed - Image2->ShownAt()).count();
    recording_.judge(trial, longer, rtMs, localIsoTime(std::chrono::system_clock::now()));
    // Only the first judgment before a repaint schedules a hand-over; later ones ride on it,
    // because handOverJudgments takes everything judged since the last time.
    if (!handOverAsked_) {
        handOverAsked_ = true;
        host_.AfterRepaint([this] { handOverJudgments(); });
    }
}

void TForm1::handOverJudgments()
{
    // The flag is cleared before the work, so a judgment made during it schedules a new hand-over
    // instead of being left waiting.
    handOverAsked_ = false;
    recording_.queueForFile();
    // The callback is optional, and an empty one is skipped.
    if (OnJudgmentsRecorded)
        OnJudgmentsRecorded();
}
