#pragma once
// Why a call to the system failed. A code is the system's own: errno on Linux, the value of
// GetLastError() on Windows; 0 is no error. The layers above only pass codes on, ask the few
// questions below and turn a code into words for the experimenter.
#include <string>

// The reason for a failed file operation: the common causes in Japanese (ディスクに空きが
// ありません for a full disk, ほかのプログラムが使用中です… for a file another program holds
// open, and so on), any other in the system's own words; never with a full stop at its end.
std::string systemErrorText(int error);

// The code of a full disk, for a write that took nothing.
int diskFullError();
// True for a file that exists already (a new file was asked for).
bool isAlreadyExistsError(int error);
// True for a folder (or a device) named where a file was wanted.
bool isFolderError(int error);
// True for a file another program holds open so that it can be neither opened nor replaced
// (Windows' sharing and lock violations; never on Linux).
bool isInUseError(int error);
