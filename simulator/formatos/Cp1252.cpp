/*
 * Converts between code page 1252 and UTF-8: bytes 0x80 to 0x9F go through the table
 * Cp1252Faixa80, and every other byte is the code point of the same value, in both directions.
 */
#include "formatos/Cp1252.h"

#include "TabelaCp1252.h"

#include <cstdint>

namespace talorix {

namespace {

using ecf::Cp1252Faixa80;

void AcrescentaUtf8(std::string &s, char32_t c)
{
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xC0 | (c >> 6));
        s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xE0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    }
}

char ByteDe(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int i = 0; i < 32; ++i)
        if (Cp1252Faixa80[i] == c)
            return char(0x80 + i);
    return '?';
}

} // namespace

std::string Utf8De1252(std::string_view bytes)
{
    std::string s;
    s.reserve(bytes.size() + bytes.size() / 2);
    for (unsigned char b : bytes)
        AcrescentaUtf8(s, b >= 0x80 && b < 0xA0 ? char32_t(Cp1252Faixa80[b - 0x80]) : char32_t(b));
    return s;
}

std::string Cp1252DeUtf8(std::string_view utf8)
{
    std::string s;
    s.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        auto b = uint8_t(utf8[i]);
        int resto = b < 0x80             ? 0
                    : (b & 0xE0) == 0xC0 ? 1
                    : (b & 0xF0) == 0xE0 ? 2
                    : (b & 0xF8) == 0xF0 ? 3
                                         : -1;
        if (resto < 0) { // a continuation byte or an invalid lead byte
            s += '?';
            ++i;
            continue;
        }
        // The lead byte keeps 5, 4 or 3 bits for 1, 2 or 3 continuation bytes: 0xC3 0xA9 gives
        // 0x03, then (0x03 << 6) | 0x29 = 0xE9, which ByteDe keeps as byte 0xE9.
        char32_t c = resto == 0 ? b : b & (0x3F >> resto);
        size_t j = 1;
        for (; j <= size_t(resto) && i + j < utf8.size() && (uint8_t(utf8[i + j]) & 0xC0) == 0x80; ++j)
            c = (c << 6) | (uint8_t(utf8[i + j]) & 0x3F);
        // A sequence cut short by a byte that is not a continuation gives one "?", and that byte
        // is then read again as a new lead byte.
        s += j == size_t(resto) + 1 ? ByteDe(c) : '?';
        i += j;
    }
    return s;
}

} // namespace talorix
