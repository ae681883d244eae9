#pragma once

class QLocale;

// Starts the console: binds the driver library by name (with "--gravar FILE", the
// recording library in front of it), creates every window and runs the event loop.
// Returns the exit status: 2 when an option is refused, when there is no display, or
// when the library or one of its functions is missing.
int IniciaConsole(int argc, char **argv);

// The toolkit's own dialogs (the file-open dialog, the text fields' menu) in the
// desktop's language: Qt's translation for `idioma`, when installed, replaces the one
// loaded before. False when there is none (English stays). The message boxes keep
// their own button texts (Operador).
bool TraduzDialogosQt(const QLocale &idioma);

// What the application is called and the font of every window. No display name:
// the window manager shows each window's own title and nothing after it.
void ConfiguraAplicacao();

// The console works in the folder "C:\KORVA" maps to, made when missing: a bare
// file name that the library writes and the file-open dialog's preset name then
// meet, whichever library is in use. False (and a line on stderr) when the folder
// cannot be made or entered; the console then stays where it was started.
bool EntraPastaTrabalho();
