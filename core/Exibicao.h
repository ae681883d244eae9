// Whether a program of the project can open its windows at all: asked before the
// toolkit starts, which otherwise aborts when it finds no display. Needs no Qt object.
#pragma once
#include <string>

// True when the platform the toolkit will take has what it needs: the "-platform"
// argument, QT_QPA_PLATFORM or the session's default (Wayland when the session says
// so, then X); an X server that accepts a connection (DISPLAY, or "-display"), a
// Wayland socket. Platforms that need no display (offscreen, minimal ...) are usable.
// When not, `motivo` (if given) says what is missing.
bool ExibicaoDisponivel(int argc, char **argv, std::string *motivo = nullptr);

// Says on stderr that `programa` has no display to open its windows on, why, and how
// to run it under a virtual display: "xvfb-run -a" and `comando` (the program as it
// was started, its argv[0]; `programa` when null). The caller then ends with 2.
void AvisaSemExibicao(const char *programa, const char *comando, const std::string &motivo);
