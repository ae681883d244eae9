// Windows paths as the driver and the dialogs name them ("C:\KORVA\SAIDA.TXT",
// "RETORNO.TXT"), mapped to this machine's files. Shared by the console and the
// bundled library so both find the same file.
#pragma once
#include <string>

namespace ecf {

// Folder that stands for drive `letra` (lower case): $XDG_DATA_HOME/exemplo-vendrel/drive_c,
// with ~/.local/share when XDG_DATA_HOME is unset.
std::string PastaDrive(char letra);

// Maps a Windows path: "X:\..." goes under the drive's folder, a bare or relative
// name stays relative to the working folder; backslashes become separators. Each
// part that names an existing entry in another letter case is found as on Windows.
std::string MapeiaCaminho(const std::string &caminhoWindows);

} // namespace ecf
