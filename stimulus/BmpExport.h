#pragma once
// The test picture as a 24-bit Windows BMP file of exactly 480054 bytes.
#include <cstdint>
#include <string>
#include <vector>

class TBitmap;

constexpr std::size_t BmpFileSize = 480054;

std::vector<std::uint8_t> encodeBmp(const TBitmap& picture);

// Writes the picture to the file at path, exactly as given, whole or not at all (replaceFile):
// on a failure an old file stays as it was and no new one is made. A named pipe or a device
// is written in place. Raises EFCreateError "ファイル <path> を作成できません" when the file
// cannot be created (a file marked read-only counts as one that cannot be created) and
// EWriteError "ストリームへの書き込みエラー: ファイル <path> に書き込めません（<why>）" when a
// write fails afterwards.
void saveBmp(const TBitmap& picture, const std::string& path);

// Any bytes (another encoding of the picture) written in place at path: created or emptied,
// then written; EFCreateError as above, EWriteError "ストリームへの書き込みエラー" when a write
// fails (the file keeps what was written).
void saveFile(const std::vector<std::uint8_t>& bytes, const std::string& path);
