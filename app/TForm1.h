#pragma once
// The experiment window: the test and comparison pictures, the parameter boxes, the figure
// kind, the series buttons, the response button, the result grid and the Close button. The
// window holds the controls and binds their events; the series and the drawings do the work.
#include <cstdint>

#include <QEvent>
#include <QWidget>

#include "controls/FocusNavigation.h"
#include "controls/KeyRepeat.h"
#include "results/Recording.h"
#include "series/SeriesControls.h"
#include "series/TrialSeries.h"
#include "stimulus/Parameters.h"

class QLabel;
class QLineEdit;
class RecordingControl;
class RunAnalysisControl;
class TButton;
class TImage;
class TRadioGroup;
class TSpinEdit;
class TStringGrid;

class TForm1 : public QWidget, private SeriesControls {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The character height of the window's font, in pixels.
    static constexpr int WindowFontHeight = 19;

    // The controls, in creation order: a later one lies above an earlier one.
    TImage* Image1;
    QLabel *Label1, *Label2, *Label4, *Label10, *Label11, *Label3, *Label8, *Label9, *Label12, *Label13, *Label14,
        *Label15, *Label16, *Label17, *Label18, *Label19, *Label20, *Label21, *Label22;
    TImage* Image2;
    QLabel *Label5, *Label6, *Label23, *Label24, *Label25, *Label26, *Label27, *Label28, *Label32, *Label7, *Label29,
        *Label36, *Label31;
    TButton* BitBtn1;
    TButton* Button1;
    QLineEdit *Edit1, *Edit2, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10, *Edit11;
    TRadioGroup* RadioGroup1;
    QLineEdit* Edit12;
    TButton* Button2;
    TSpinEdit *SpinEdit1, *SpinEdit2;
    TButton* Button3;
    QLineEdit* Edit3;
    TButton *Button4, *Button5;
    TStringGrid* StringGrid1;

    // The handlers. Each takes the control that raised the event and ignores it.
    void FormCreate(QObject* sender);
    void Button1Click(QObject* sender);   // Next trial
    void RadioGroup1Click(QObject* sender);
    void Button2Click(QObject* sender);   // the comparison drawing
    void SpinEdit1Change(QObject* sender);
    void SpinEdit2Change(QObject* sender);
    void Button3Click(QObject* sender);   // save the test picture
    void Button4Click(QObject* sender);   // Start
    void Button5Click(QObject* sender);   // Stop
    void Button2KeyDown(QObject* sender, std::uint16_t& key, bool autoRepeat); // the responses
    void setorder();

    // The series state: order and trialIndex.
    const TrialSeries& series() const { return series_; }
    const TabOrder& tabOrder() const { return tabOrder_; }
    // Follows the X server's key events to tell held keys from new presses.
    KeyRepeat& keyRepeat() { return keyRepeat_; }

    // Every judgment of this run, and the results file while recording.
    Recording& recording() { return recording_; }
    RecordingControl* recordingControl() const { return recordingControl_; }
    // "集計とグラフ…": the analysis window following this run.
    RunAnalysisControl* analysisControl() const { return analysisControl_; }

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    // Every way the window closes comes here: no judgment is lost without the experimenter
    // saying so.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void showFocus();
    void bindEvents();
    // The parameter boxes' current texts; each drawing converts what it reads.
    StimulusBoxes boxes() const;

    // SeriesControls
    std::string cell(int column, int row) const override;
    void setCell(int column, int row, const std::string& text) override;
    void setCompLength(std::int32_t value) override;
    void drawComparisonPicture() override;
    void drawTestPicture() override;
    void setButtonEnabled(SeriesButton button, bool enabled) override;
    void focusButton(SeriesButton button) override;
    void judged(int trial, bool longer) override;
    void handOverJudgments();
    static constexpr QEvent::Type HandOverJudgments = QEvent::Type(QEvent::User + 1);
    bool handOverPosted_ = false;
    TButton* button(SeriesButton which) const;

    TrialSeries series_;
    TabOrder tabOrder_;
    KeyRepeat keyRepeat_;
    // Declared after the controls' owner so that its writer is done before they go.
    Recording recording_;
    RecordingControl* recordingControl_ = nullptr;
    RunAnalysisControl* analysisControl_ = nullptr;
};
