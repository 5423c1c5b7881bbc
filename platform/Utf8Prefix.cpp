#include "platform/Utf8Prefix.h"

std::size_t wholeUtf8Length(const char* bytes, std::size_t size)
{
    // The last lead byte among the final three; a character is at most four bytes.
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(bytes[size - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: look further back
        const std::size_t length = byte >= 0xC2 && byte <= 0xDF   ? 2
                                   : byte >= 0xE0 && byte <= 0xEF ? 3
                                   : byte >= 0xF0 && byte <= 0xF4 ? 4
                                                                  : 1;
        return length > back ? size - back : size;
    }
    return size;
}
