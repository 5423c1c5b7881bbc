#pragma once
// Why a file operation failed, for the experimenter: the common causes in Japanese, any other
// in the system's own words.
#include <string>

// The reason for the errno value `error`: ディスクに空きがありません for ENOSPC, and so on.
std::string systemErrorText(int error);
