#include "series/TrialSeries.h"

#include <algorithm>

#include "series/Random.h"
#include "stimulus/StrToInt.h"

void TrialSeries::labelGrid()
{
    controls_.setCell(LabelColumn, JudgmentRow, JudgmentLabel);
    for (int k = 0; k < LevelCount; ++k)
        controls_.setCell(k + 1, LevelRow, std::to_string(100 + 10 * k));
}

void TrialSeries::setorder()
{
    order_.fill(-1);
    for (int i = 0; i < LevelCount; ++i) {
        std::int32_t a = 0;
        do {
            a = Random(LevelCount);
        } while (std::find(order_.begin(), order_.end(), a) != order_.end());
        order_[i] = a;
        controls_.setCell(a + 1, JudgmentRow, "");
    }
}

void TrialSeries::showLevel()
{
    controls_.setCompLength(StrToInt(controls_.cell(order_[trialIndex_] + 1, LevelRow)));
}

void TrialSeries::setRunning(bool running)
{
    if (running == running_)
        return;
    running_ = running;
    controls_.fixStimulus(running);
}

void TrialSeries::nextTrial()
{
    // Free before anything can fail: the new series has not begun.
    setRunning(false);
    setorder();
    trialIndex_ = 0;
    showLevel();
    controls_.drawTestPicture();
    controls_.setButtonEnabled(SeriesButton::Start, true);
    controls_.setButtonEnabled(SeriesButton::NextTrial, false);
    controls_.focusButton(SeriesButton::Start);
}

void TrialSeries::start()
{
    controls_.setButtonEnabled(SeriesButton::Start, false);
    controls_.setButtonEnabled(SeriesButton::Stop, true);
    // Fixed before the drawing, which reads the boxes and may fail.
    setRunning(true);
    controls_.drawComparisonPicture();
    controls_.focusButton(SeriesButton::Response);
}

void TrialSeries::stop()
{
    controls_.setButtonEnabled(SeriesButton::Stop, false);
    controls_.setButtonEnabled(SeriesButton::NextTrial, true);
    setRunning(false);
    controls_.focusButton(SeriesButton::NextTrial);
}

void TrialSeries::keyDown(std::uint16_t key, bool autoRepeat)
{
    // A held key must not write judgments under levels the observer never saw.
    if (autoRepeat)
        return;
    const std::string* judgment = key == VK_NUMPAD8 ? &JudgmentLonger : key == VK_NUMPAD2 ? &JudgmentShorter : nullptr;
    if (!judgment)
        return;
    // After the eleventh judgment there is no level left to judge.
    if (trialIndex_ >= LevelCount)
        return;

    controls_.setCell(order_[trialIndex_] + 1, JudgmentRow, *judgment);
    ++trialIndex_;
    controls_.judged(trialIndex_, judgment == &JudgmentLonger);
    if (trialIndex_ >= LevelCount) {
        // However the series began, Start has nothing left to show.
        controls_.setButtonEnabled(SeriesButton::Start, false);
        stop();
        return;
    }
    if (!running_) {
        controls_.setButtonEnabled(SeriesButton::Start, false);
        controls_.setButtonEnabled(SeriesButton::Stop, true);
        setRunning(true);
    }
    showLevel();
    // Draw once more: when the new level's text equals the old one the write draws nothing.
    controls_.drawComparisonPicture();
}
