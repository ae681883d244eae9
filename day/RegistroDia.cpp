// The day cycle: day opening, X reading, Z reduction and day closing.
#include "AberturaDia.h"
#include "BarraStatus.h"
#include "Comandos.h"
#include "Operador.h"
#include "ReducaoZ.h"
#include "Subsistemas.h"
#include "principal.h"

namespace {

QString S(const char *texto)
{
    return QString::fromUtf8(texto);
}

// The Z reduction begins its command before the dialog, so the dialog is shown
// over a busy main window.
void ReducaoZ(TFormPrincipal &principal)
{
    ParametrosComando &p = principal.Parametros;
    TituloComando(S("Redução Z"));
    IniciaComando();

    p.Data = MarcaVazia;
    p.Hora = MarcaVazia;
    ExibeDialogo(*principal.janela<TFormReducaoZ>());

    if (EhMarca(p.Data) && EhMarca(p.Hora)) {
        // Closed without OK: end the command begun above. Nothing was called, so
        // nothing is logged or analysed, and "Aguarde ..." goes.
        HabilitaTela(1);
        principal.setCursor(Qt::ArrowCursor);
        principal.StatusBar1->defineTexto(1, QString());
        principal.repaint();
        return;
    }
    Comando c;
    c.longa = true;
    c.rotulo = S("Redução Z:");
    c.iniciar = false;
    c.chamada = [&p] { return ecf::Driver ? Drv().ReducaoZ(Txt(p.Data), Txt(p.Hora)) : 0; };
    ExecutaComando(c);
}

} // namespace

void RegistraDia(TFormPrincipal &principal)
{
    principal.registraJanela<TFormAberturaDia>();
    principal.registraJanela<TFormReducaoZ>();

    TFormPrincipal *janela = &principal;
    DefineComandos(principal,
                   {
                       {
                           .menu = {S("Início do Dia"), S("Abertura do dia")},
                           .titulo = S("Abertura do dia"),
                           .rotulo = S("Abertura do Dia:"),
                           .chamada =
                               [](const ParametrosComando &p) {
                                   return Drv().AberturaDoDia(Txt(p.Valor), Txt(p.FormaPagamento));
                               },
                           .marca = {&ParametrosComando::Valor, &ParametrosComando::FormaPagamento},
                           .testa = {&ParametrosComando::Valor, &ParametrosComando::FormaPagamento},
                           .dialogo =
                               [janela] {
                                   ExibeDialogo(*janela->janela<TFormAberturaDia>(), S("Abertura do Dia"),
                                                TFormAberturaDia::AlturaPagamento);
                               },
                       },
                       Longa(SemDialogo({S("Leituras Fiscais"), S("Leitura X")}, "Leitura X",
                                        "Leitura X:", &ecf::Tabela::LeituraX, true)),
                   });

    // The day closing makes the printer emit a Z reduction: the operator confirms it first.
    const LinhaComando fechamento =
        Longa(SemDialogo({S("Encerramento do Dia"), S("Fechamento do Dia")}, "Fechamento do Dia",
                         "Fechamento do Dia:", &ecf::Tabela::FechamentoDoDia, true));
    principal.defineComando(fechamento.menu, [janela, fechamento] {
        if (operador().pergunta(janela, S("Confirma Fechamento do Dia ? Esta função emitirá um Redução Z e "
                                          "poderá bloquear o ECF.")))
            ExecutaLinha(*janela, fechamento);
    });

    principal.defineComando({S("Encerramento do Dia"), S("Redução Z")}, [janela] { ReducaoZ(*janela); });
}
