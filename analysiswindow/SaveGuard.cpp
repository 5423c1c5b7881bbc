/*
 * Checks made before the analysis window saves its plot and table. refuseToReplaceJudgments throws
 * EFCreateError when either file is the results file being recorded, or is any results file.
 * filesReplaced collects the files already present, and replaceQuestion turns that list into the
 * question asking to replace them.
 */
#include "analysiswindow/SaveGuard.h"

#include <QFileInfo>

#include "results/FileIdentity.h"
#include "runtime/Exceptions.h"

void refuseToReplaceJudgments(const SaveNames& names, const std::string& recorded)
{
    for (const QString& file : {names.plot, names.table}) {
        const std::string path = file.toStdString();
        // An empty recorded path means nothing is being recorded, so only the results-file test
        // applies.
        if (!recorded.empty() && sameFile(path, recorded))
            throw EFCreateError(formatMessage(
                "ファイル %s は記録中の結果ファイルです。集計の保存で置き換えることはできません", path));
        if (isResultsFile(path))
            throw EFCreateError(formatMessage(
                "ファイル %s は結果ファイルです。集計の保存で置き換えることはできません", path));
    }
}

QStringList filesReplaced(const SaveNames& names)
{
    QStringList files;
    for (const QString& file : {names.plot, names.table}) {
        // A broken link counts too: saving through it would create the file it names.
        const QFileInfo info(file);
        if (info.exists() || info.isSymLink())
            files << file;
    }
    return files;
}

QString replaceQuestion(const QStringList& files)
{
    return QStringLiteral("次のファイルはすでにあります。置き換えますか？\n") + files.join(QLatin1Char('\n'));
}
