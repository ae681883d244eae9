// The paper: documents laid out as a 48-column printer prints them, and the paper
// roll file (bobina.txt in the data folder) where every accepted document is appended.
#pragma once
#include "memoria/Banco.h"
#include "memoria/Estado.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace talorix {

inline constexpr int Colunas = 48;

// Bytes of the UTF-8 character that starts at byte `i` of `s` (a stray byte is one).
size_t BytesDoCaractere(std::string_view s, size_t i);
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
// A line is never cut inside a character, and an escape takes its letter whole, even
// an accented one.
// What the escapes asked for is not lost: the lines whose print they change are noted
// aside (see AtributosDe), so the journal keeps them beside the plain text.
std::string Quebra(std::string_view texto);

// The attribute escapes: 0x10 and "B" prints bold, 0x10 and "V" double width (each
// character two columns wide; a line that no longer fits goes on at the next line),
// 0x10 and "N" normal again; lower case letters mean the same, other letters nothing.
// A text starts normal, and what an escape asks for lasts to the text's end or to "N".
//
// The lines that Quebra made with attributes wait, in this thread, for the printing
// of the command that asked for them: AtributosDe takes those found in `linhas` (as
// the command prints them, each line ending in "\n") and gives where, in `linhas`,
// the attributes change. A text that went elsewhere (a file) is forgotten with
// EsqueceAtributos, at the start of every call.
std::vector<Atributo> AtributosDe(const std::string &linhas);
void EsqueceAtributos();

// The owner's cliché and identification (CNPJ, IE, IM) and a dashed line: the top of
// every document and report.
std::string Proprietario(const Estado &e);
// The header every document starts with: the owner's cliché and identification, then
// date, time and COO; `titulo` (e.g. "CUPOM FISCAL") centred under it when given.
std::string Cabecalho(const Estado &e, int coo, std::string_view titulo);
// The footer: the printer's identification and the document's date and time.
std::string Rodape(const Estado &e);

// The paper roll file, bobina.txt in the data folder, where every accepted document is
// appended. Failing to write the roll never fails a command: the journal in the
// database is the record, the roll a view of it. The roll is opened without waiting and
// only when it is a regular file; one that cannot be written is said once on stderr and
// passed over. Every journal record keeps the place
// of its text on the roll, so that opening the port can append what a crash (between
// the store and the append) kept from it.
class Bobina {
public:
    Bobina() = default;
    Bobina(const Bobina &) = delete;
    Bobina &operator=(const Bobina &) = delete;
    ~Bobina() { Fecha(); }

    // Where the next text will start, opening (or creating) the roll. The roll is opened
    // again when the data folder changes or someone removed or replaced the file to
    // start a new roll.
    LugarNaBobina Proximo();
    // The roll as it lies on disk now, without creating it; inicio is its size.
    static LugarNaBobina NoDisco();
    // Its last `n` bytes (fewer when it is shorter).
    static std::string Final(size_t n);
    void Anexa(const std::string &texto);
    void Fecha();

private:
    static std::string Arquivo();
    std::FILE *f_ = nullptr;
    std::string aberto_;
    std::string avisado_; // the roll and the reason last said on stderr
};

} // namespace talorix
