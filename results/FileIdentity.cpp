#include "results/FileIdentity.h"

#include "platform/FileId.h"
#include "platform/ReadFile.h"
#include "results/ResultsCsv.h"

bool sameFile(const std::string& a, const std::string& b)
{
    const std::optional<FileId> first = fileIdOf(a);
    const std::optional<FileId> second = first ? fileIdOf(b) : std::nullopt;
    return first && second && *first == *second;
}

bool isResultsFile(const std::string& path)
{
    // Only a plain file is read: a named pipe with no writer is not waited on.
    std::string start;
    readRegularFile(path, start, utf8ByteOrderMark.size() + resultsHeader().size());
    std::string_view text = start;
    if (text.substr(0, utf8ByteOrderMark.size()) == utf8ByteOrderMark)
        text.remove_prefix(utf8ByteOrderMark.size());
    return text.substr(0, resultsHeader().size()) == resultsHeader();
}
