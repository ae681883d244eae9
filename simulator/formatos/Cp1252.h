// Texts between the printer's single-byte code page 1252 and UTF-8, for the trace
// (what the console sent) and the script (what a test wants answered).
#pragma once
#include <string>
#include <string_view>

namespace talorix {

// UTF-8 of 1252 bytes. Every byte has a character: the five bytes 1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become U+0081 and so on, so nothing is lost.
std::string Utf8De1252(std::string_view bytes);

// 1252 bytes of a UTF-8 text; a character 1252 cannot hold, or a broken sequence,
// becomes "?".
std::string Cp1252DeUtf8(std::string_view utf8);

} // namespace talorix
