#pragma once
// What "保存…" checks before it writes its two files: a save must never replace the raw
// judgments (a results file, recognised by its header, or the file being recorded into,
// recognised as the same file under any name), and every other file it would replace is
// named in one question.
#include <string>
#include <vector>

#include "analysisform/SaveFileNames.h"

// Raises EFCreateError naming the first of the two files that is a results file or the file
// being recorded (`recorded`, empty when not recording).
void refuseToReplaceJudgments(const SaveFileNames& names, const std::string& recorded);

// The files of the two that exist already, the plot's first.
std::vector<std::string> filesReplaced(const SaveFileNames& names);

// "次のファイルはすでにあります。置き換えますか？" and the files, one a line.
std::string replaceQuestion(const std::vector<std::string>& files);
