#pragma once
// The plot's colours and fonts. Every mark has a colour of its own, opaque, so that a look at
// a pixel tells which mark lies there.
#include <string>
#include <vector>

struct PlotColour {
    int r = 0;
    int g = 0;
    int b = 0;
    int red() const { return r; }
    int green() const { return g; }
    int blue() const { return b; }
    friend bool operator==(const PlotColour&, const PlotColour&) = default;
};

struct PlotColours {
    PlotColour background{255, 255, 255};
    PlotColour frame{160, 160, 160};
    PlotColour grid{228, 228, 228};
    PlotColour axis{64, 64, 64};
    PlotColour text{20, 20, 20};
    PlotColour point{30, 30, 30};         // each level's proportion "大"
    PlotColour curve{0, 114, 178};        // the fitted function
    PlotColour pseLine{213, 94, 0};       // the PSE
    PlotColour pseBand{250, 222, 200};    // its 95 % interval
    PlotColour testLine{0, 158, 115};     // the test figure's main line, dashed
    PlotColour bracket{226, 226, 240};    // where the PSE must lie when the slope is not determined
    PlotColour note{150, 40, 40};         // the flags
};

// A font: the families in order of preference, the character height in whole pixels.
struct PlotFont {
    std::vector<std::string> families;
    int pixelSize = 12;
    bool bold = false;
};

// Japanese proportional gothics, the IPA one (which the program's package brings) first.
std::vector<std::string> defaultPlotFontFamilies();

struct PlotStyle {
    PlotColours colours;
    std::vector<std::string> fontFamilies = defaultPlotFontFamilies();

    // The font at a character height in pixels (rounded to whole pixels, at least one).
    PlotFont font(double pixelSize, bool bold = false) const;
};
