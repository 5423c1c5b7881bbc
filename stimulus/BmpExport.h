#pragma once
// The test picture as a 24-bit Windows BMP file of exactly 480054 bytes.
#include <cstdint>
#include <string>
#include <vector>

class TBitmap;

constexpr std::size_t BmpFileSize = 480054;

std::vector<std::uint8_t> encodeBmp(const TBitmap& picture);

// Creates (or replaces) the file at path, exactly as given, and writes the picture.
// Raises EFCreateError "ファイル <path> を作成できません" when the file cannot be created
// (nothing written, an existing file untouched; a file marked read-only counts as one that
// cannot be created) and EWriteError "ストリームへの書き込みエラー" when a write fails
// afterwards (the file is closed and keeps what was written).
void saveBmp(const TBitmap& picture, const std::string& path);

// The same for any bytes (another encoding of the picture), with the same errors.
void saveFile(const std::vector<std::uint8_t>& bytes, const std::string& path);
