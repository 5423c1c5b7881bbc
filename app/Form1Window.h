#pragma once
// The experiment window on Qt: the controls built from the layout table, their events handed
// to TForm1's handlers (the window's behaviour, written once for every platform), and the
// keyboard, focus and closing as Qt needs them.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QEvent>
#include <QWidget>

#include "controls/FocusNavigation.h"
#include "controls/KeyRepeat.h"
#include "form/FocusBeforeClosing.h"
#include "form/TForm1.h"
#include "form/WindowFit.h"

class ControlKeys;
class QAction;
class QLabel;
class QLineEdit;
class RecordingControl;
class RunAnalysisControl;
class TButton;
class TImage;
class TRadioGroup;
class TSpinEdit;
class TStringGrid;

class Form1Window : public QWidget, private FormHost {
    Q_OBJECT

public:
    explicit Form1Window(QWidget* parent = nullptr);
    ~Form1Window() override;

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

    // The window's behaviour: the handlers, the series state and the judgments.
    TForm1& form() { return *form_; }
    const TForm1& form() const { return *form_; }
    const TrialSeries& series() const { return form_->series(); }
    Recording& recording() { return form_->recording(); }

    const TabOrder& tabOrder() const { return tabOrder_; }
    // How the window was fitted to its screen: the layout's scale (1 at 96 dpi, the device
    // pixel ratio where the window fits at it) and its arrangement.
    qreal layoutScale() const { return fit_.dpi / 96.0; }
    Arrangement arrangement() const { return fit_.arrangement; }
    // The keys that answer, for the run: from the command line, or the grid's menu item
    // "上段の 8 と 2 でも答える"; the red instruction names them.
    void setAnswerKeys(AnswerKeys keys);
    // Follows the X server's key events to tell held keys from new presses.
    KeyRepeat& keyRepeat() { return keyRepeat_; }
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
    // Scales, arranges and places the window inside its screen's available area.
    void fitToScreen();
    void placeControls(qreal factor);
    void showFocus();
    void bindEvents();
    void watchKeys();
    Form1Controls controlsForTheBehaviour();

    // FormHost
    void AfterRepaint(std::function<void()> task) override;
    static constexpr QEvent::Type AfterRepaintEvent = QEvent::Type(QEvent::User + 1);
    std::vector<std::function<void()>> afterRepaint_;

    WindowFit fit_{96, Arrangement::Standard, {}};
    TabOrder tabOrder_;
    KeyRepeat keyRepeat_;
    FocusBeforeClosing<QWidget*> focusBeforeClosing_{nullptr};
    // The controls as the behaviour sees them, and so the senders of its handlers.
    template <typename Adaptor, typename Widget> Adaptor* adapt(Widget* widget);
    std::vector<std::unique_ptr<TObject>> adaptors_;
    // Declared after the controls' owner so that its writer is done before they go.
    std::unique_ptr<TForm1> form_;
    RecordingControl* recordingControl_ = nullptr;
    RunAnalysisControl* analysisControl_ = nullptr;
    ControlKeys* controlKeys_ = nullptr;
    QAction* topRowAnswers_ = nullptr;
};
