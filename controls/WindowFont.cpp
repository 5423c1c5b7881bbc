#include "controls/WindowFont.h"

#include <QFontDatabase>
#include <QApplication>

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

namespace {

// The installed one first, so that it is chosen also where Qt would match another name first.
QStringList preferredFamilies()
{
    const QString family = installedJapaneseGothic();
    QStringList families = japaneseGothicFamilies();
    if (!family.isEmpty())
        families.prepend(family);
    return families;
}

} // namespace

QFont japaneseGothicFont(int pixelSize)
{
    QFont font;
    font.setFamilies(preferredFamilies());
    font.setPixelSize(pixelSize);
    return font;
}

void useWindowFontByDefault(int pixelSize)
{
    QFont desktop = QApplication::font();
    desktop.setFamilies(preferredFamilies());
    // Setting the default font drops the fonts per class, so it comes first.
    QApplication::setFont(japaneseGothicFont(pixelSize));
    for (const char* className : {"QMenu", "QDialog", "QTipLabel"})
        QApplication::setFont(desktop, className);
}
