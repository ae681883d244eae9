// "--gravar ARQUIVO": the console starts with the recording library in front of the
// driver library it would use, and every call of the session goes to ARQUIVO.
#pragma once
#include <optional>
#include <string>

// The file named by "--gravar ARQUIVO" (or "--gravar=ARQUIVO") among the arguments;
// an empty text when the option is given without a file.
std::optional<std::string> ArquivoDeGravacao(int argc, char **argv);

// Puts the recording library in front of the library the console would bind: names
// that library in TALORIX_ALVO and `arquivo` (made absolute) in TALORIX_GRAVACAO, and
// gives the recording library's path to bind instead. Without the recording library
// or the driver library, an empty text and the reason in `erro`.
std::string PoeGravadorNaFrente(const std::string &arquivo, std::string &erro);

// The library the console binds: the driver library by name, or with "--gravar" the
// recording library in front of it. Nothing (and the reason on stderr) when
// "--gravar" cannot be honoured.
std::optional<std::string> BibliotecaDaSessao(int argc, char **argv);
