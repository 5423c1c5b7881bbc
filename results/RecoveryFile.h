#pragma once
// Where judgments go that the results file could not take when the program is ended from
// outside (a logout sends SIGTERM or SIGHUP): a complete results file of their own, so that
// nothing made is lost and they can be read, analysed or appended to the results by hand.
#include <chrono>
#include <string>
#include <vector>

#include "results/Judgment.h"

// userDataFolder(): where the recovery file goes when the results file's folder takes none.
#include "platform/UserDataFolder.h"

// Writes the judgments (byte order mark, header, one row each, synced to the disk) beside
// the results file as <name>.recovered-<local time YYYYMMDD-HHMMSS>.csv (run1.csv gives
// run1.recovered-20261217-103000.csv), or, where that fails, under the same name in
// dataFolder (created if missing). An existing file is never replaced: the name then gets
// -2, -3, …. Returns the path written; throws EWriteError, with both reasons, when neither
// place takes the file, and leaves no part of one behind.
std::string writeRecoveryFile(const std::string& resultsPath, const std::vector<Judgment>& judgments,
                              std::chrono::system_clock::time_point now, const std::string& dataFolder);
