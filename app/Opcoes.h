// The command line: the options the console answers without opening its window.
#pragma once
#include <optional>

// Answers the first option it knows among the arguments and gives the exit status;
// nothing when the console is to start. What it does not know is left to Qt
// ("-platform", "-style" ...). Needs no display.
std::optional<int> AtendeOpcoes(int argc, char **argv);

// Whether the arguments ask for the printer's front panel beside the console (--painel).
bool PedePainel(int argc, char **argv);
