#include "Comandos.h"

#include "principal.h"

int ExecutaLinha(TFormPrincipal &principal, const LinhaComando &l)
{
    ParametrosComando &p = principal.Parametros;
    for (Slot s : l.marca)
        p.*s = MarcaVazia;
    if (l.dialogo)
        l.dialogo();
    for (Slot s : l.testa)
        if (EhMarca(p.*s))
            return 0; // closed without OK: no call, no log line
    int resultado = 0;
    Comando c;
    c.titulo = l.titulo;
    c.rotulo = l.rotulo;
    c.chamada = [&] { return resultado = ecf::Driver ? l.chamada(p) : 0; };
    c.analisePrimeiro = l.analisePrimeiro;
    c.linhaVaziaAntes = l.linhaVaziaAntes;
    c.longa = l.longa;
    ExecutaComando(c);
    return resultado;
}

void DefineComandos(TFormPrincipal &principal, const std::vector<LinhaComando> &linhas)
{
    for (const LinhaComando &l : linhas)
        principal.defineComando(l.menu, [&principal, l] { ExecutaLinha(principal, l); });
}

LinhaComando SemDialogo(const QStringList &menu, const char *titulo, const char *rotulo,
                        ecf::Ponteiro<> ecf::Tabela::*funcao, bool analisePrimeiro)
{
    LinhaComando l;
    l.menu = menu;
    l.titulo = QString::fromUtf8(titulo);
    l.rotulo = QString::fromUtf8(rotulo);
    l.chamada = [funcao](const ParametrosComando &) { return (Drv().*funcao)(); };
    l.analisePrimeiro = analisePrimeiro;
    return l;
}
