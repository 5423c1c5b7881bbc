#pragma once
// Text handed on in pieces (a stream's buffer written to a console) must not be cut inside a
// character: the piece ends before a character whose bytes have not all come yet.
#include <cstddef>

// How many of the bytes form whole UTF-8 characters: all of them, but for a last character
// that is still missing bytes. Bytes that cannot begin or continue a character count as
// whole (they are shown as replacement characters, never held back).
std::size_t wholeUtf8Length(const char* bytes, std::size_t size);
