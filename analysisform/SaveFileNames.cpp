#include "analysisform/SaveFileNames.h"

#include "platform/Utf8Path.h"

namespace {

bool endsWithCsv(const std::string& name)
{
    if (name.size() < 4)
        return false;
    std::string end = name.substr(name.size() - 4);
    for (char& c : end)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return end == ".csv";
}

// The name without the extension of its last part ("a/b.c.png" gives "a/b.c"); a name
// without one as it is. A leading dot starts a hidden file's name, not an extension.
std::string withoutExtension(const std::string& path)
{
    const std::string extension = utf8FromPath(pathFromUtf8(path).extension());
    return path.substr(0, path.size() - extension.size());
}

} // namespace

SaveFileNames saveFileNames(const std::string& chosen)
{
    if (endsWithCsv(chosen))
        return {withoutExtension(chosen) + ".png", chosen};
    return {chosen, withoutExtension(chosen) + ".csv"};
}
