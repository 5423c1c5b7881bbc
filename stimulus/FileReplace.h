#pragma once
// Writing a whole file so that it is either all there or not changed at all: the bytes go
// to a temporary file beside the target, which is renamed over the target only once every
// byte is on the disk. A failure removes the temporary file and leaves any old file as it
// was, so a full disk never leaves an empty or half-written picture behind.
#include <cstdint>
#include <string>
#include <vector>

// Writes bytes to path, replacing an existing file (through a symbolic link, the file it
// leads to; the old file's permissions are kept). Raises
// - EFCreateError "ファイル <path> を作成できません" when the name is empty or holds a NUL
//   character, the file is marked read-only, or the temporary file cannot be created in its
//   folder (the folder missing, no right to write there);
// - EWriteError "ファイル <path> に書き込めません（<why>）" when a write, the sync or the
//   rename fails, <why> the system's reason (systemErrorText).
// A target that exists but is not a regular file (a named pipe, a device) is written in
// place, as writeFileInPlace does: there is nothing to rename over.
void replaceFile(const std::vector<std::uint8_t>& bytes, const std::string& path);

// Creates (or empties) the file at path and writes the bytes into it directly, with the
// errors of replaceFile; a failed write leaves what was written.
void writeFileInPlace(const std::vector<std::uint8_t>& bytes, const std::string& path);
