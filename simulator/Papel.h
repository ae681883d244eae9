// The paper: documents laid out as a 48-column printer prints them, and the paper
// roll file (bobina.txt in the data folder) where every accepted document is appended.
#pragma once
#include "Estado.h"

#include <string>
#include <string_view>

namespace talorix {

inline constexpr int Colunas = 48;

// Columns a UTF-8 text takes (one per character).
size_t Largura(std::string_view utf8);
// The first `colunas` characters of a UTF-8 text.
std::string Corta(std::string_view utf8, size_t colunas);
// One line: `esq` at the left and `dir` at the right of the 48 columns, cut to fit.
std::string Linha(std::string_view esq, std::string_view dir = {});
// `texto` centred on one line.
std::string Centro(std::string_view texto);
// A line of 48 copies of `c`.
std::string Traco(char c = '-');
// `texto` broken into lines of at most 48 columns at its line breaks (CR LF, LF or the
// two characters "\n" are line breaks; the attribute escapes, 0x10 and one letter, are
// dropped, so the text shows as plain text; other control characters become blanks).
std::string Quebra(std::string_view texto);

// The owner's cliché and identification (CNPJ, IE, IM) and a dashed line: the top of
// every document and report.
std::string Proprietario(const Estado &e);
// The header every document starts with: the owner's cliché and identification, then
// date, time and COO; `titulo` (e.g. "CUPOM FISCAL") centred under it when given.
std::string Cabecalho(const Estado &e, int coo, std::string_view titulo);
// The footer: the printer's identification and the document's date and time.
std::string Rodape(const Estado &e);

// Appends `texto` to the paper roll. Failing to write the roll never fails a command:
// the journal in the database is the record, the roll a view of it.
void AnexaBobina(const std::string &texto);

} // namespace talorix
