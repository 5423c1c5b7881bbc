#pragma once
// The plot's colours and fonts. Every mark has a colour of its own, opaque, so that a look at
// a pixel tells which mark lies there.
#include <QColor>
#include <QFont>
#include <QStringList>

struct PlotColours {
    QColor background{255, 255, 255};
    QColor frame{160, 160, 160};
    QColor grid{228, 228, 228};
    QColor axis{64, 64, 64};
    QColor text{20, 20, 20};
    QColor point{30, 30, 30};         // each level's proportion "大"
    QColor curve{0, 114, 178};        // the fitted function
    QColor pseLine{213, 94, 0};       // the PSE
    QColor pseBand{250, 222, 200};    // its 95 % interval
    QColor testLine{0, 158, 115};     // the test figure's main line, dashed
    QColor bracket{226, 226, 240};    // where the PSE must lie when the slope is not determined
    QColor note{150, 40, 40};         // the flags
};

// Japanese proportional gothics, the IPA one (which the program's package brings) first.
QStringList defaultPlotFontFamilies();

struct PlotStyle {
    PlotColours colours;
    QStringList fontFamilies = defaultPlotFontFamilies();

    // The font at a character height in pixels.
    QFont font(double pixelSize, bool bold = false) const;
};
