#pragma once
// The window's Japanese font: "ＭＳ Ｐゴシック" where it is installed, otherwise an installed
// Japanese proportional gothic, so that no Japanese text shows as empty boxes.
#include <QFont>
#include <QStringList>

// The families tried, in order of preference.
QStringList japaneseGothicFamilies();

// The first of them that is installed, or an empty text when none is.
QString installedJapaneseGothic();

// The font at the given character height in pixels.
QFont japaneseGothicFont(int pixelSize);

// Makes the window's font, at the given height, the application's default. A text box lays
// out its first text in the default font before it takes its window's, so another default
// would be one more font to load at start-up. Qt's own menus, tooltips and the error box keep
// the desktop's size, in the same Japanese families.
void useWindowFontByDefault(int pixelSize);
