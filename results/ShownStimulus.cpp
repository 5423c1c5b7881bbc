/*
 * Reads the figure's ten boxes and the comparison's two spin boxes into the values a judgment is
 * recorded with.
 */
#include "results/ShownStimulus.h"

#include "stimulus/SpinEditValue.h"
#include "stimulus/StrToInt.h"

FigureValues shownFigure(const StimulusBoxes& boxes, std::int32_t kind)
{
    FigureValues f;
    f.kind = kind;
    // Each figure box goes through StrToInt.
    f.lineLength = StrToInt(boxes.lineLength);
    f.lineWidth = StrToInt(boxes.lineWidth);
    f.frameGray = StrToInt(boxes.frameGray);
    f.fillGray = StrToInt(boxes.fillGray);
    f.frameWidth = StrToInt(boxes.frameWidth);
    f.finWidth = StrToInt(boxes.finWidth);
    f.finGray = StrToInt(boxes.finGray);
    f.finLength = StrToInt(boxes.finLength);
    f.finAngle = StrToInt(boxes.finAngle);
    f.pairGap = StrToInt(boxes.pairGap);
    return f;
}

ShownComparison shownComparison(const StimulusBoxes& boxes)
{
    // The comparison values come from spinEditValue, not StrToInt, so the recorded numbers match
    // the comparison drawing rather than the raw box text.
    return {spinEditValue(boxes.compLength), spinEditValue(boxes.compHeight)};
}
