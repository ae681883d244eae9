// The files a replayed call names stay inside the replay's folder: a name with a drive
// letter goes under that drive's folder, a bare name under the working folder, as the
// console maps them; a name of this machine ("/home/...") or one that climbs out of the
// drive's folder ("..\..\..\x") is refused before the call is made.
#pragma once
#include "Declaracoes.h"

#include <string>
#include <vector>

namespace reproducao {

// The text arguments of function `id` that name a file the library writes or reads.
const std::vector<int> &ArgumentosDeArquivo(ecf::Id id);

// Why the file `nome` (code page 1252, as the library receives it) falls outside the
// drive folders of $XDG_DATA_HOME, relative names read against the current folder;
// empty when it does not.
std::string ForaDaPasta(const std::string &nome);

} // namespace reproducao
