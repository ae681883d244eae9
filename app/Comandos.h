// Menu commands as rows: the slots a command marks before its dialog and tests
// after it, the dialog it shows, and its frame (title, driver call, log label).
#pragma once
#include "FuncoesApoio.h"
#include "ParametrosComando.h"

#include <QStringList>
#include <functional>
#include <vector>

class TFormPrincipal;

using Slot = QString ParametrosComando::*;

struct LinhaComando {
    QStringList menu;                                      // caption path of the menu entry
    QString titulo;                                        // status-bar title
    QString rotulo;                                        // log label
    std::function<int(const ParametrosComando &)> chamada; // the driver call from the slots
    std::vector<Slot> marca;                               // set to the empty marker before the dialog
    std::vector<Slot> testa;       // the call goes out only if none still holds the marker
    std::function<void()> dialogo; // shows the dialog (title, height) through the operator
    bool analisePrimeiro = false;
    bool linhaVaziaAntes = false;
    bool longa = false; // a call a real printer takes seconds for (readings, Z, downloads)
};

// A command without a dialog whose driver function takes no argument.
LinhaComando SemDialogo(const QStringList &menu, const char *titulo, const char *rotulo,
                        ecf::Ponteiro<> ecf::Tabela::*funcao, bool analisePrimeiro = false);

// The row, marked as a call a real printer takes seconds for.
inline LinhaComando Longa(LinhaComando l)
{
    l.longa = true;
    return l;
}

// Gives each row's menu entry its command.
void DefineComandos(TFormPrincipal &principal, const std::vector<LinhaComando> &linhas);
// Runs one row as its menu entry does. Returns the driver call's own result (the
// status query of the analysis does not change it), 0 when nothing was called.
int ExecutaLinha(TFormPrincipal &principal, const LinhaComando &linha);

// The driver call, shortened: Drv().AbreCupom(...).
inline ecf::Tabela &Drv()
{
    return *ecf::Driver;
}
