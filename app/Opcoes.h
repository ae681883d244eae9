// The command line: the options the console answers without opening its window, and
// the refusal of what it does not take. Needs no display.
#pragma once
#include <optional>

// Walks the arguments in order. "--help" and "--version" are answered (on stdout,
// status 0); an unknown option, an option without its value ("--gravar" alone) or an
// argument the console takes none of is refused with the usage on stderr, status 2.
// Nothing when the console is to start: "--gravar FILE" and the toolkit's own options
// ("-platform", "-style", "-display" ...) are left to those who take them.
std::optional<int> AtendeOpcoes(int argc, char **argv);

// Whether the arguments ask for the printer's front panel beside the console (--painel).
bool PedePainel(int argc, char **argv);
