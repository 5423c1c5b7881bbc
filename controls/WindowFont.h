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
