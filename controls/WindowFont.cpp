#include "controls/WindowFont.h"

#include <QFontDatabase>

QStringList japaneseGothicFamilies()
{
    return {
        QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),     QStringLiteral("IPAPGothic"),
        QStringLiteral("IPA Pゴシック"),  QStringLiteral("VL PGothic"),     QStringLiteral("TakaoPGothic"),
        QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP"), QStringLiteral("IPAGothic"),
    };
}

QString installedJapaneseGothic()
{
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : japaneseGothicFamilies()) {
        if (installed.contains(family, Qt::CaseInsensitive))
            return family;
    }
    return {};
}

QFont japaneseGothicFont(int pixelSize)
{
    QFont font;
    const QString family = installedJapaneseGothic();
    QStringList families = japaneseGothicFamilies();
    if (!family.isEmpty())
        families.prepend(family);
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    return font;
}
