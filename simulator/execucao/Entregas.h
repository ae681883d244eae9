// The files a call writes: each under a temporary name of its own beside its
// destination, NAME.talorix-XXXXXX, locked while it is written so that no other process
// takes it for a leftover. A complete file takes its name only once the call is
// accepted (stored, for a command that changes the state): a refused call leaves no new
// file, and a kill leaves the old file or the whole new one. What a kill leaves under a
// temporary name is removed when the port next opens.
#pragma once
#include <string>
#include <string_view>
#include <sys/types.h>

namespace talorix {

// What a temporary name adds to its file's name, before six random letters and digits.
inline constexpr const char *SufixoTemporario = ".talorix-";

// Makes a new temporary file beside `destino`, with permissions `modo`, locked: its
// descriptor for writing (-1 when it cannot be made), its name in `nome` and the
// descriptor that holds its lock in `trava`.
int CriaTemporario(const std::string &destino, mode_t modo, std::string &nome, int &trava);

// The complete file `temporario` takes the name `destino` when the call is accepted
// (see Entregas), unless something other than a writable regular file took the
// destination's place meanwhile. The lock `trava` goes with it.
void EntregaAoAceitar(std::string temporario, std::string destino, int trava);

// Whether `destino` may be replaced: nothing there, or a regular file (or a link to one)
// with a write permission; never a folder, a device, a pipe or a read-only file.
bool Substituivel(const std::string &destino);

// Writes the whole file named by the Windows path `caminhoWindows` (see
// ecf::MapeiaCaminho) with `bytes`, to take its name when the call is accepted. False
// (and nothing left) when the destination is not replaceable or the file cannot be
// written whole.
bool GravaArquivoInteiro(const std::string &caminhoWindows, std::string_view bytes);

// The files that the call in progress completed: they take their names with Nomeia,
// when the call is accepted, in the order they were completed; whatever is not named
// when it ends is removed. One lives for each call.
class Entregas {
public:
    Entregas();
    ~Entregas();
    Entregas(const Entregas &) = delete;
    Entregas &operator=(const Entregas &) = delete;
    // Gives every complete file its name; false (said on stderr for the call `funcao`)
    // when one could not take it.
    bool Nomeia(const char *funcao);
};

// Removes what interrupted writes left under the printer's temporary names, unlocked,
// in the folders it writes: the data folder `pasta` with the drives in it, and the
// working folder.
void RemoveSobras(const std::string &pasta);

} // namespace talorix
