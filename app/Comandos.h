// Menu commands as rows. A row says everything a command does: the slots it marks
// before its dialog and tests after it, the dialog, the driver call and its frame
// (title, log label, the order of log line and analysis), and what follows the
// call (a message, a file offer). `ExecutaLinha` is the one place that runs them.
#pragma once
#include "FuncoesApoio.h"
#include "ParametrosComando.h"
#include "Retorno.h"
#include "principal.h"

#include <QStringList>
#include <functional>
#include <initializer_list>
#include <vector>

using Slot = QString ParametrosComando::*;

struct LinhaComando {
    QStringList menu;                                      // caption path of the menu entry
    QString titulo;                                        // status-bar title
    QString rotulo;                                        // log label
    std::function<int(const ParametrosComando &)> chamada; // the driver call; none: the dialog does the work
    std::vector<Slot> marca;                               // set to the empty marker before the dialog
    std::vector<Slot> testa;       // the call goes out only if none still holds the marker
    std::function<void()> dialogo; // shows the dialog (title, height) through the operator
    bool analisePrimeiro = false;  // analyse before the log line
    bool linhaVaziaAntes = false;  // an empty line before the log line
    bool longa = false;            // a call a real printer takes seconds for (readings, Z, downloads)

    // Asked before anything else; No ends the command with nothing done.
    QString confirmacao;
    // Runs before the marks, for the slots that are not texts.
    std::function<void(ParametrosComando &)> prepara;
    // Besides `testa`: the call goes out only when this says so.
    std::function<bool(const ParametrosComando &)> prossegue;
    // The title and the busy main window come before the dialog; a close without OK
    // gives the window back (and, with `apagaAguardeSemOk`, takes "Aguarde ..." away).
    bool iniciaAntesDoDialogo = false;
    bool apagaAguardeSemOk = false;
    bool semLinhaApos = false;         // no empty line after the log line
    std::function<void()> aposAnalise; // right after the analysis (a message box)
    std::function<void()> antes;       // right before the frame (after the dialog's test)
    std::function<void()> depois;      // right after the frame
    OfertaArquivo oferta;              // offered after the call when it returned 1 (none without a question)
    bool repintaAntesDaOferta = false;
    bool devolveTela = false; // the main window given back at the end, whatever happened
};

// The driver call of a function that takes no argument.
std::function<int(const ParametrosComando &)> SemArgumentos(ecf::Ponteiro<> ecf::Tabela::*funcao);

// A menu path from the captions as written in the source.
QStringList Caminho(std::initializer_list<const char *> legendas);

// Shows the window of class `Dialogo` through the operator, with `titulo` and the
// outer `altura` when they are given.
template <class Dialogo>
std::function<void()> Exibe(TFormPrincipal &principal, QString titulo = {}, int altura = 0)
{
    TFormPrincipal *p = &principal;
    return [p, titulo, altura] { ExibeDialogo(*p->janela<Dialogo>(), titulo, altura); };
}

// Gives each row's menu entry its command.
void DefineComandos(TFormPrincipal &principal, const std::vector<LinhaComando> &linhas);
// Runs one row as its menu entry does. Returns the driver call's own result (the
// status query of the analysis does not change it), 0 when nothing was called.
int ExecutaLinha(TFormPrincipal &principal, const LinhaComando &linha);
// Runs the row of `linhas` whose entry is at `caminho`, as that entry does: what a
// named menu handler does.
void ExecutaEntrada(TFormPrincipal &principal, const std::vector<LinhaComando> &linhas,
                    std::initializer_list<const char *> caminho);

// The driver call, shortened: Drv().AbreCupom(...).
inline ecf::Tabela &Drv()
{
    return *ecf::Driver;
}
