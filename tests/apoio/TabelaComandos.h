// The console's commands as tables of cases: one case is a menu entry, what the operator
// and the printer do, and everything the console shows and sends for it. One runner for
// every table, each case checked whole and named in its failures.
#pragma once
#include "Console.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

// What a case prepares before its entry is chosen.
struct Roteiro {
    DriverFalso &driver;
    OperadorRoteirizado &operador;
    TFormPrincipal &janela;
};

// One command of a table. Write it with designated initializers: a field left out is
// "nothing" (no dialog, no call, no line, an empty panel) and is checked as such; only
// `barra2`, `visor` and the thread of the calls depend on what the table checks.
struct CasoComando {
    const char *caso = "";                       // named in failures (and as the test's name)
    QStringList menu{};                          // caption path of the entry
    OperadorRoteirizado::AcaoDialogo operador{}; // the first dialog shown; null: its close box
    std::function<void(Roteiro &)> prepara{};    // the printer's answers, more dialogs, questions, files
    QStringList mostrado{};                      // dialog titles, in order
    QStringList perguntas{};                     // questions asked
    QStringList abertos{};                       // names preset in the file-open dialogs
    QStringList erros{};                         // error boxes
    QStringList chamadas{};                      // driver calls with their arguments, in order
    QStringList log{};                           // log lines after "Memo1"
    QString barra0{}, barra1{};                  // first status bar
    QStringList barra2{}; // second status bar, where the table checks it; empty: three empty panels
    QString visor{};      // the viewer's title when it shows, where the table checks it
};

// The case's name, or its menu path when it has none.
void PrintTo(const CasoComando &c, std::ostream *os);
// A test name made of the case's name: its letters and digits only.
std::string NomeCaso(const ::testing::TestParamInfo<CasoComando> &i);

// A console that runs tables of cases. The fixtures of the command tests derive from it
// and say in their constructor what their tables share.
class TabelaComandos : public Console {
protected:
    // Runs one case on this console: resets what a case is compared with (log, first
    // status bar, the operator's notes, the recorded calls, the previous result), prepares,
    // chooses the entry and checks everything the case says.
    void confere(const CasoComando &c);
    // The cases in order on this one console: the dialogs keep what was done in them.
    void roda(const std::vector<CasoComando> &casos);
    // The calls recorded, but for the functions left out (`omitidas`).
    QStringList chamadasConferidas() const;

    // What the tables of a fixture share.
    // The previous command's result, set before each case: no command may log it again.
    int ultimoRetorno = 9;
    // After the reset, before the case prepares: the answers every case starts from.
    std::function<void()> antesDeCada;
    // Functions left out of `chamadas` (the show steps' captures).
    QStringList omitidas;
    // The second status bar is checked (for tables whose cases start on a fresh console).
    bool confereBarra2 = false;
    // What `log` is compared with; none: the log's lines after "Memo1".
    std::function<QStringList()> linhas;
    // The viewer's title while it shows, else empty; none: the table has no viewer.
    std::function<QString()> tituloVisor;
    // Each call is checked to run in its thread: those of `aoLado` beside the event loop,
    // the others in the program's thread.
    bool confereThreads = false;
    QStringList aoLado;
    // The operator who acts (a fixture may bring its own).
    OperadorRoteirizado *operador = &operador_;
};
