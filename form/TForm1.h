#pragma once
// The experiment window's behaviour: its handlers, the series they drive and the judgments
// they keep. Written once over the controls' interfaces (form/Controls.h); the Qt window and
// the Win32 window build the controls from the layout table, hand their events to these
// handlers inside their runHandler, and implement FormHost.
#include <cstdint>
#include <functional>

#include "form/Controls.h"
#include "form/KeyboardRules.h"
#include "results/Recording.h"
#include "series/SeriesControls.h"
#include "series/TrialSeries.h"
#include "stimulus/Parameters.h"

// What the window's behaviour needs of the platform's window.
class FormHost {
public:
    // Runs the task once the current event and the repaints it caused are done: waking the
    // results file's writer and the analysis is not part of an answer.
    virtual void AfterRepaint(std::function<void()> task) = 0;

protected:
    ~FormHost() = default;
};

// The controls the behaviour reads and writes, by their names in the layout.
struct Form1Controls {
    ImageControl* Image1;
    ImageControl* Image2;
    ButtonControl* BitBtn1;
    ButtonControl* Button1; // Next trial
    EditControl *Edit1, *Edit2, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10, *Edit11;
    RadioGroupControl* RadioGroup1;
    EditControl* Edit12;
    ButtonControl* Button2; // the response button
    SpinEditControl *SpinEdit1, *SpinEdit2;
    ButtonControl* Button3; // save the test picture
    EditControl* Edit3;
    ButtonControl* Button4; // Start
    ButtonControl* Button5; // Stop
    GridControl* StringGrid1;
};

class TForm1 : public TObject, public Form1Controls, private SeriesControls {
public:
    TForm1(const Form1Controls& controls, FormHost& host);
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;
    ~TForm1() override;

    // The handlers. Each takes the control that raised the event and ignores it.
    void FormCreate(TObject* sender);
    void Button1Click(TObject* sender); // Next trial
    void RadioGroup1Click(TObject* sender);
    void Button2Click(TObject* sender); // the comparison drawing
    void SpinEdit1Change(TObject* sender);
    void SpinEdit2Change(TObject* sender);
    void Button3Click(TObject* sender); // save the test picture
    void Button4Click(TObject* sender); // Start
    void Button5Click(TObject* sender); // Stop
    // A key pressed on the response button: its virtual-key code, and whether it is an
    // auto-repeat of a key held down.
    void Button2KeyDown(TObject* sender, std::uint16_t& key, bool autoRepeat);
    void setorder();

    // The keys that answer on the response button, for the run.
    AnswerKeys answerKeys() const { return answerKeys_; }
    void setAnswerKeys(AnswerKeys keys) { answerKeys_ = keys; }
    // From Start, or from the first answer, until the eleventh answer or Stop.
    bool seriesUnderWay() const;
    // What a key pressed on the focused control does now.
    KeyDecision keyDecision(FocusedControl focused, const KeyStroke& stroke) const;

    // The series state: order and trialIndex.
    const TrialSeries& series() const { return series_; }

    // Every judgment of this run, and the results file while recording.
    Recording& recording() { return recording_; }
    const Recording& recording() const { return recording_; }

    // Run once judgments made since the last time are in the recording, after the repaint
    // of the answer (the analysis following the run).
    std::function<void()> OnJudgmentsRecorded;

private:
    // The parameter boxes' current texts; each drawing converts what it reads.
    StimulusBoxes boxes() const;
    ButtonControl* button(SeriesButton which) const;
    void handOverJudgments();

    // SeriesControls
    std::string cell(int column, int row) const override;
    void setCell(int column, int row, const std::string& text) override;
    void setCompLength(std::int32_t value) override;
    void drawComparisonPicture() override;
    void drawTestPicture() override;
    void setButtonEnabled(SeriesButton button, bool enabled) override;
    void focusButton(SeriesButton button) override;
    void judged(int trial, bool longer) override;
    void fixStimulus(bool fixed) override;

    FormHost& host_;
    TrialSeries series_;
    Recording recording_;
    bool handOverAsked_ = false;
    AnswerKeys answerKeys_ = AnswerKeys::Keypad;
};
