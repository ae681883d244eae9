// The panel's command line: what the user asked for, read from the arguments, and the
// forms that open no window (set the printer's states, export, show), for scripts.
#pragma once
#include <QString>
#include <QStringList>

namespace painel {

enum class Acao {
    Janela,  // no action option: the window
    Ajuda,   // --help
    Estado,  // --estado LISTA, --gaveta fechada, --demora MS, --proxima-recusa A,B,C,D
    Exporta, // --exporta COO[-COO] FILE
    Mostra,  // --mostra
};

struct Pedido {
    Acao acao = Acao::Janela;
    QString pasta;              // the printer's data folder (--pasta, or the bundled library's default)
    bool defineEstados = false; // --estado given (with "normal", `estados` is empty)
    QStringList estados;
    bool fechaGaveta = false;
    int demoraMs = -1;        // < 0: unchanged
    QList<int> proximaRecusa; // ACK, ST1, ST2, ST3; empty: unchanged
    long long cooDe = 0, cooAte = 0;
    QString arquivo; // --exporta's file (.png or .pdf)
};

// Reads the arguments (argv[0] excluded). False with `erro` set for an unknown option, a
// missing or wrong value.
bool LeArgumentos(const QStringList &argumentos, Pedido &pedido, QString &erro);
// The usage text of --help.
QString Uso();
// Runs a request that opens no window; the exit status (0 done, 2 with a message on
// stderr when the printer's data cannot be used or an argument is wrong).
int ExecutaSemJanela(const Pedido &pedido);

} // namespace painel
