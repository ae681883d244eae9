/*
 * Runs menu commands described as rows. `ExecutaLinha` takes a row through confirmation,
 * preparation and marking of its slots, its dialog, the test of the marked slots and `prossegue`,
 * and then the framed driver call through `ExecutaComando`, followed by `depois` and the file
 * offer. `DefineComandos` gives each menu entry its own copy of a row. `ExecutaEntrada` finds a
 * row by its caption path.
 */
#include "Comandos.h"

#include "BarraStatus.h"
#include "Operador.h"

#include <stdexcept>

int ExecutaLinha(TFormPrincipal &principal, const LinhaComando &l)
{
    ParametrosComando &p = principal.Parametros;
    if (!l.confirmacao.isEmpty() && !operador().pergunta(&principal, l.confirmacao))
        return 0;
    if (l.prepara)
        l.prepara(p);
    // Each listed slot is set to the marker so the test after the dialog can tell whether the
    // dialog filled it.
    for (Slot s : l.marca)
        p.*s = MarcaVazia;
    if (l.iniciaAntesDoDialogo) {
        TituloComando(l.titulo);
        IniciaComando();
    }
    if (l.dialogo)
        l.dialogo();

    bool chama = bool(l.chamada);
    // One slot still holding the marker is enough to stop the call; a row without `chamada` never
    // calls.
    for (Slot s : l.testa)
        chama = chama && !EhMarca(p.*s);
    if (chama && l.prossegue)
        chama = l.prossegue(p);

    const bool ofereceArquivo = !l.oferta.pergunta.isEmpty();
    int resultado = 0;
    if (chama) {
        if (l.antes)
            l.antes();
        if (l.iniciaAntesDoDialogo)
            IniciaComando(); // busy again: the dialog may have given the window back
        Comando c;
        c.titulo = l.titulo;
        c.rotulo = l.rotulo;
        // The call stores its value in `resultado`, which is returned and handed to the file
        // offer; with no driver bound it gives 0.
        c.chamada = [&] { return resultado = ecf::Driver ? l.chamada(p) : 0; };
        // The frame starts the command itself only when it was not started before the dialog.
        c.iniciar = !l.iniciaAntesDoDialogo;
        c.analisePrimeiro = l.analisePrimeiro;
        c.linhaVaziaAntes = l.linhaVaziaAntes;
        c.linhaApos = !l.semLinhaApos;
        c.longa = l.longa;
        c.aposAnalise = l.aposAnalise;
        ExecutaComando(c);
        if (l.depois)
            l.depois();
        if (ofereceArquivo) {
            if (l.repintaAntesDaOferta)
                principal.repaint();
            principal.ofereceArquivo(l.oferta, resultado);
        }
    } else if (l.chamada && l.iniciaAntesDoDialogo) {
        // Closed without OK: the command begun above ends with nothing called or logged.
        if (l.apagaAguardeSemOk)
            principal.StatusBar1->defineTexto(1, QString());
        DevolveTela();
    }
    if (ofereceArquivo || l.devolveTela)
        DevolveTela();
    return resultado;
}

void DefineComandos(TFormPrincipal &principal, const std::vector<LinhaComando> &linhas)
{
    // The row is captured by value, so the handler does not depend on `linhas` outliving it.
    for (const LinhaComando &l : linhas)
        principal.defineComando(l.menu, [&principal, l] { ExecutaLinha(principal, l); });
}

void ExecutaEntrada(TFormPrincipal &principal, const std::vector<LinhaComando> &linhas,
                    std::initializer_list<const char *> caminho)
{
    const QStringList procurado = Caminho(caminho);
    for (const LinhaComando &l : linhas)
        if (l.menu == procurado) {
            ExecutaLinha(principal, l);
            return;
        }
    // With no matching row the error names the path joined by " > ", for example "Arquivo > Sair".
    throw std::invalid_argument("nenhum comando para \"" +
                                procurado.join(QStringLiteral(" > ")).toStdString() + "\"");
}

std::function<int(const ParametrosComando &)> SemArgumentos(ecf::Ponteiro<> ecf::Tabela::*funcao)
{
    return [funcao](const ParametrosComando &) { return (Drv().*funcao)(); };
}

QStringList Caminho(std::initializer_list<const char *> legendas)
{
    QStringList caminho;
    for (const char *legenda : legendas)
        caminho << Utf8(legenda);
    return caminho;
}
