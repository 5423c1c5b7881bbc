#include "analysiswindow/SaveNames.h"

namespace {

// The name without the extension of its last part ("a/b.c.png" gives "a/b.c"); a name
// without one as it is. A leading dot starts a hidden file's name, not an extension.
QString withoutExtension(const QString& path)
{
    const qsizetype nameStart = path.lastIndexOf('/') + 1;
    const qsizetype dot = path.lastIndexOf('.');
    return dot > nameStart ? path.left(dot) : path;
}

} // namespace

SaveNames saveNames(const QString& chosen)
{
    if (chosen.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        return {withoutExtension(chosen) + QStringLiteral(".png"), chosen};
    return {chosen, withoutExtension(chosen) + QStringLiteral(".csv")};
}
