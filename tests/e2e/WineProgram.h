#pragma once
// The Windows program (mullerlyer.exe of the Windows build) under wine, for the tests that run
// it on an X server: its path, the wine prefix, and what it writes.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "XInput.h"

namespace wine {

inline QString programPath(const QString& name = QStringLiteral("mullerlyer.exe"))
{
    return QStringLiteral(MULLERLYER_WINDOWS_BUILD "/") + name;
}

// The Linux path as wine's Z: drive shows it.
inline QString onDriveZ(const QString& path)
{
    return "Z:" + QString(path).replace('/', '\\');
}

inline QProcessEnvironment environment(const QString& prefix)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("WINEPREFIX", prefix);
    environment.insert("WINEDEBUG", "-all");
    // Never offer to install Mono or Gecko, nor copy shortcuts into the desktop menu.
    environment.insert("WINEDLLOVERRIDES", "mscoree,mshtml=;winemenubuilder.exe=d");
    return environment;
}

inline bool run(const QString& prefix, const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessEnvironment(environment(prefix));
    process.start(program, arguments);
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The run's wine prefix (WINEPREFIX, made once per run), or one of the test's own inside
// `own`, made by the test command's own script (the Windows Japanese font names mapped to the
// IPA fonts). `always`: one of the test's own in any case (ending the session ends every
// program of the prefix).
inline QString prefix(QTemporaryDir& own, bool always = false)
{
    const QString given = qEnvironmentVariable("WINEPREFIX");
    if (!always && !given.isEmpty() && QFileInfo::exists(given + "/system.reg"))
        return given;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", own.path());
    environment.remove("MULLERLYER_WINE_PREFIX_MADE");
    environment.remove("WINEPREFIX");
    process.setProcessEnvironment(environment);
    process.start("bash", {"-c", "source \"$1\" && wine_prefix_make >&2 && printf %s \"$WINEPREFIX\"", "bash",
                           QStringLiteral(MULLERLYER_SOURCE_DIR "/scripts/lib/wine.sh")});
    if (!process.waitForFinished(180000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The rows of a results file after its header, split at commas (no field here holds one).
inline QList<QStringList> resultRows(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QList<QStringList> rows;
    const QStringList lines = text.split("\r\n", Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lines.size(); ++i)
        rows << lines[i].split(',');
    return rows;
}

inline QList<qulonglong> visibleWindowsNamed(const QString& pattern)
{
    QList<qulonglong> windows;
    for (const QString& id : XInput::run({"search", "--onlyvisible", "--name", pattern}).split('\n', Qt::SkipEmptyParts))
        windows << id.toULongLong();
    return windows;
}

} // namespace wine
