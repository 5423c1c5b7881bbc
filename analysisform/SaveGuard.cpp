/*
 * Checks made before a save: refuseToReplaceJudgments throws for a results file or the file being
 * recorded, filesReplaced lists those of the two that already exist, and replaceQuestion turns
 * that list into one question.
 */
#include "analysisform/SaveGuard.h"

#include <filesystem>
#include <system_error>

#include "platform/Utf8Path.h"
#include "results/FileIdentity.h"
#include "runtime/Exceptions.h"

void refuseToReplaceJudgments(const SaveFileNames& names, const std::string& recorded)
{
    // The plot is checked before the table, so when both would be refused the error names the
    // plot.
    for (const std::string& path : {names.plot, names.table}) {
        // An empty `recorded` skips the comparison, as when nothing is recorded.
        if (!recorded.empty() && sameFile(path, recorded))
            throw EFCreateError(formatMessage(
                "ファイル %s は記録中の結果ファイルです。集計の保存で置き換えることはできません", path));
        if (isResultsFile(path))
            throw EFCreateError(formatMessage(
                "ファイル %s は結果ファイルです。集計の保存で置き換えることはできません", path));
    }
}

std::vector<std::string> filesReplaced(const SaveFileNames& names)
{
    std::vector<std::string> files;
    for (const std::string& file : {names.plot, names.table}) {
        // A broken link counts too: saving through it would create the file it names.
        std::error_code error;
        // symlink_status does not follow the link, so a dangling link still exists; on an error
        // the file counts as absent instead of throwing.
        if (std::filesystem::exists(std::filesystem::symlink_status(pathFromUtf8(file), error)))
            files.push_back(file);
    }
    return files;
}

std::string replaceQuestion(const std::vector<std::string>& files)
{
    std::string question = "次のファイルはすでにあります。置き換えますか？";
    // Each file on a line of its own below the question.
    for (const std::string& file : files)
        question += "\n" + file;
    return question;
}
