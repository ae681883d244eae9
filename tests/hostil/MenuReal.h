// The commands of the program's menu as the main window builds it: every entry
// without a submenu, by its caption path, in menu order. Tests walk this list, so a
// command added to the menu is covered by them at once.
#pragma once
#include "Menu.h"
#include "principal.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

inline std::vector<QStringList> ComandosDoMenu(const TFormPrincipal &janela)
{
    std::vector<QStringList> r;
    std::function<void(QAction *, QStringList)> anda = [&](QAction *a, QStringList caminho) {
        caminho << a->text();
        if (!a->menu()) {
            r.push_back(caminho);
            return;
        }
        for (QAction *filha : a->menu()->actions())
            anda(filha, caminho);
    };
    for (QMenuBar *barra : janela.menuWidget()->findChildren<QMenuBar *>())
        for (QAction *a : barra->actions())
            anda(a, {});
    return r;
}

// The same list, read from a main window made for the purpose (with no driver bound,
// it talks to none).
inline std::vector<QStringList> ComandosDoMenu()
{
    TFormPrincipal janela;
    return ComandosDoMenu(janela);
}

// A test name for a command: the component-name stems of its path, "CupomFiscal_AbreCupom".
inline std::string NomeComando(const QStringList &caminho)
{
    QStringList partes;
    for (const QString &legenda : caminho)
        partes << NomeItemMenu(legenda);
    return partes.join(QLatin1Char('_')).toStdString();
}
