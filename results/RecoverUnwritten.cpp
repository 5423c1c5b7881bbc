/*
 * At the end of a run, writes the judgments the results file never got into a recovery file and
 * reports the outcome on err; returns 1 only when that write fails.
 */
#include "results/RecoverUnwritten.h"

#include <chrono>

#include "results/Recording.h"
#include "results/RecoveryFile.h"
#include "runtime/Exceptions.h"

int recoverUnwritten(Recording& recording, std::ostream& err)
{
    // Waiting first lets the queued writes finish, so only judgments that really failed are
    // recovered.
    recording.waitWritten();
    if (recording.unwrittenCount() == 0)
        return 0;
    const std::string file = recording.path();
    const std::vector<Judgment> unwritten = recording.takeUnwritten();
    try {
        const std::string path =
            writeRecoveryFile(file, unwritten, std::chrono::system_clock::now(), userDataFolder());
        err << "mullerlyer: 結果ファイルに書き込めなかった判断 " << unwritten.size()
            << " 件を回復ファイルに書き込みました: " << path << std::endl;
        return 0;
    } catch (const Exception& e) {
        err << "mullerlyer: " << e.Message() << "。判断 " << unwritten.size() << " 件は保存されていません" << std::endl;
        return 1;
    }
}
