// Item adjustments and cancellations, and the closing of a fiscal receipt with its
// payments: the dialogs of these commands and the commands of the menu "Cupom Fiscal".
#include "Subsistemas.h"

#include "AberturaDia.h"
#include "AumentaDescricao.h"
#include "CancelaAcresDescIMFD.h"
#include "Comandos.h"
#include "DescontoSobreItem.h"
#include "FechaCupom.h"
#include "IniciaFechamentoCupom.h"
#include "IniciaFechamentoCupomMFD.h"
#include "principal.h"

namespace {

using P = ParametrosComando;

// Shows the window of class T, made at start-up, under the command's title (a null
// title keeps the window's own) and outer height (0 keeps its size).
template <class T>
std::function<void()> mostra(TFormPrincipal &principal, const QString &titulo, int altura = 0)
{
    return [&principal, titulo, altura] {
        if (T *d = principal.janela<T>())
            ExibeDialogo(*d, titulo, altura);
    };
}

QStringList cupom(const char *legenda)
{
    return {QStringLiteral("Cupom Fiscal"), QString::fromUtf8(legenda)};
}

std::vector<LinhaComando> ajustesItem(TFormPrincipal &pr)
{
    const QString cancelaSubtotal = QStringLiteral("Cancela Acréscimo Desconto Subtotal MFD");
    return {
        {
            .menu = cupom("Desconto Sobre Item Vendido"),
            .titulo = QStringLiteral("Desconto Sobre Item Vendido"),
            .rotulo = QStringLiteral("Desconto Sobre Item Vendido:"),
            .chamada =
                [](const P &p) {
                    return Drv().DescontoSobreItemVendido(Txt(p.NumeroItem), Txt(p.TipoAcrescimoDesconto),
                                                          Txt(p.ValorAcrescimoDesconto));
                },
            .marca = {&P::NumeroItem, &P::ValorAcrescimoDesconto, &P::TipoAcrescimoDesconto},
            .testa = {&P::ValorAcrescimoDesconto, &P::TipoAcrescimoDesconto},
            .dialogo = mostra<TFormDescontoSobreItem>(pr, QStringLiteral("Desconto Sobre Item Vendido"), 182),
        },
        {
            .menu = cupom("Acréscimo Desconto Item MFD"),
            .titulo = QStringLiteral("Acréscimo Desconto Item MFD"),
            .rotulo = QStringLiteral("Acrescimo Desconto Item MFD:"),
            .chamada =
                [](const P &p) {
                    return Drv().AcrescimoDescontoItemMFD(Txt(p.NumeroItem), Txt(p.AcrescimoOuDesconto),
                                                          Txt(p.TipoAcrescimoDesconto),
                                                          Txt(p.ValorAcrescimoDesconto));
                },
            .marca = {&P::NumeroItem, &P::ValorAcrescimoDesconto, &P::TipoAcrescimoDesconto,
                      &P::AcrescimoOuDesconto},
            .testa = {&P::AcrescimoOuDesconto, &P::ValorAcrescimoDesconto, &P::TipoAcrescimoDesconto},
            .dialogo = mostra<TFormDescontoSobreItem>(
                pr, QStringLiteral("Desconto/Acréscimo Sobre Item Vendido"), 214),
        },
        {
            .menu = cupom("Cancela Item Anterior"),
            .titulo = QStringLiteral("Cancela Item Anterior"),
            .rotulo = QStringLiteral("Cancela Item Anterior:"),
            .chamada = [](const P &) { return Drv().CancelaItemAnterior(); },
            .marca = {}, // no dialog: nothing to wait for
            .testa = {},
            .dialogo = {},
        },
        {
            .menu = cupom("Cancela Item Genérico"),
            .titulo = QStringLiteral("Cancela Item Genérico"),
            .rotulo = QStringLiteral("Cancela Item Genérico:"),
            .chamada = [](const P &p) { return Drv().CancelaItemGenerico(Txt(p.NumeroItem)); },
            .marca = {&P::NumeroItem},
            .testa = {&P::NumeroItem},
            .dialogo = mostra<TFormDescontoSobreItem>(pr, QStringLiteral("Cancela Item Genérico"), 88),
        },
        {
            .menu = cupom("Cancela Acréscimo Desconto Item MFD"),
            .titulo = QStringLiteral("Cancela Acréscimo Desconto Item MFD"),
            .rotulo = QStringLiteral("Cancela Acréscimo Desconto Item MFD:"),
            .chamada =
                [](const P &p) {
                    return Drv().CancelaAcrescimoDescontoItemMFD(Txt(p.AcrescimoOuDesconto),
                                                                 Txt(p.NumeroItem));
                },
            .marca = {&P::AcrescimoOuDesconto, &P::NumeroItem},
            .testa = {&P::AcrescimoOuDesconto, &P::NumeroItem},
            .dialogo =
                mostra<TFormCancelaAcresDescIMFD>(pr, QStringLiteral("Cancela Acréscimo Desconto Item MFD")),
        },
        // The subtotal has no item: the dialog hides the field, the call takes the kind only.
        {
            .menu = cupom("Cancela Acrescimo Desconto Subtotal MFD"),
            .titulo = cancelaSubtotal,
            .rotulo = cancelaSubtotal + QLatin1Char(':'),
            .chamada =
                [](const P &p) {
                    return Drv().CancelaAcrescimoDescontoSubtotalMFD(Txt(p.AcrescimoOuDesconto));
                },
            .marca = {&P::AcrescimoOuDesconto, &P::NumeroItem},
            .testa = {&P::AcrescimoOuDesconto, &P::NumeroItem},
            .dialogo = mostra<TFormCancelaAcresDescIMFD>(pr, cancelaSubtotal),
        },
    };
}

std::vector<LinhaComando> fechamento(TFormPrincipal &pr)
{
    const std::vector<Slot> ajuste = {&P::ValorAcrescimoDesconto, &P::TipoAcrescimoDesconto,
                                      &P::AcrescimoOuDesconto};
    const std::vector<Slot> ajusteMFD = {&P::ValorAcrescimoDesconto, &P::ValorAcrescimo,
                                         &P::TipoAcrescimoDesconto, &P::AcrescimoOuDesconto};
    const std::vector<Slot> pagamento = {&P::Valor, &P::FormaPagamento};
    return {
        {
            .menu = cupom("Inicia Fechamento do Cupom"),
            .titulo = QStringLiteral("Inicia Fechamento do Cupom"),
            .rotulo = QStringLiteral("Inicia Fechamento do Cupom:"),
            .chamada =
                [](const P &p) {
                    return Drv().IniciaFechamentoCupom(Txt(p.AcrescimoOuDesconto),
                                                       Txt(p.TipoAcrescimoDesconto),
                                                       Txt(p.ValorAcrescimoDesconto));
                },
            .marca = ajuste,
            .testa = ajuste,
            .dialogo = mostra<TFormIniciaFechamentoCupom>(pr, QStringLiteral("Inicia Fechamento do Cupom")),
        },
        {
            .menu = cupom("Inicia Fechamento Cupom MFD"),
            .titulo = QStringLiteral("Inicia Fechamento do Cupom MFD"),
            .rotulo = QStringLiteral("Inicia Fechamento do Cupom MFD:"),
            .chamada =
                [](const P &p) {
                    return Drv().IniciaFechamentoCupomMFD(Txt(p.AcrescimoOuDesconto),
                                                          Txt(p.TipoAcrescimoDesconto), Txt(p.ValorAcrescimo),
                                                          Txt(p.ValorAcrescimoDesconto));
                },
            .marca = ajusteMFD,
            .testa = ajusteMFD,
            .dialogo =
                mostra<TFormIniciaFechamentoCupomMFD>(pr, QStringLiteral("Inicia Fechamento Cupom MFD")),
        },
        {
            .menu = cupom("Acréscimo ou Desconto Subtotal MFD"),
            .titulo = QStringLiteral("Acréscimo Desconto Subtotal MFD"),
            .rotulo = QStringLiteral("Acréscimo Desconto Subtotal MFD:"),
            .chamada =
                [](const P &p) {
                    return Drv().AcrescimoDescontoSubtotalMFD(Txt(p.AcrescimoOuDesconto),
                                                              Txt(p.TipoAcrescimoDesconto),
                                                              Txt(p.ValorAcrescimoDesconto));
                },
            .marca = ajuste,
            .testa = ajuste,
            .dialogo =
                mostra<TFormIniciaFechamentoCupom>(pr, QStringLiteral("Acréscimo Desconto Subtotal MFD")),
        },
        {
            .menu = cupom("Totaliza Cupom MFD"),
            .titulo = QStringLiteral("Totaliza Cupom MFD"),
            .rotulo = QStringLiteral("Totaliza Cupom MFD:"),
            .chamada = [](const P &) { return Drv().TotalizaCupomMFD(); },
            .marca = {}, // no dialog: nothing to wait for
            .testa = {},
            .dialogo = {},
        },
        {
            .menu = cupom("Efetua Forma de Pagamento"),
            .titulo = QStringLiteral("Efetua Forma de Pagamento"),
            .rotulo = QStringLiteral("Efetua Forma de Pagamento:"),
            .chamada =
                [](const P &p) { return Drv().EfetuaFormaPagamento(Txt(p.FormaPagamento), Txt(p.Valor)); },
            .marca = pagamento,
            .testa = pagamento,
            .dialogo = mostra<TFormAberturaDia>(pr, QStringLiteral("Efetua Forma de Pagamento"),
                                                TFormAberturaDia::AlturaPagamento),
        },
        {
            .menu = cupom("Efetua Forma Pagamento Descricao Forma"),
            .titulo = QStringLiteral("Efetua Forma de Pagamento"),
            .rotulo = QStringLiteral("Efetua Forma de Pagamento Descricao:"),
            .chamada =
                [](const P &p) {
                    return Drv().EfetuaFormaPagamentoDescricaoForma(Txt(p.FormaPagamento), Txt(p.Valor),
                                                                    Txt(p.Mensagem));
                },
            .marca = {&P::Valor, &P::FormaPagamento, &P::Mensagem},
            .testa = pagamento,
            .dialogo =
                mostra<TFormAberturaDia>(pr, QStringLiteral("Efetua Forma de Pagamento Descricao Forma"),
                                         TFormAberturaDia::AlturaComTexto),
        },
        {
            .menu = cupom("Efetua Forma Pagamento MFD"),
            .titulo = QStringLiteral("Efetua Forma de Pagamento MFD"),
            .rotulo = QStringLiteral("Efetua Forma de Pagamento MFD:"),
            .chamada =
                [](const P &p) {
                    return Drv().EfetuaFormaPagamentoMFD(Txt(p.FormaPagamento), Txt(p.Valor), Txt(p.Indice),
                                                         Txt(p.Mensagem));
                },
            .marca = {&P::Valor, &P::FormaPagamento, &P::Mensagem, &P::Indice},
            .testa = pagamento,
            .dialogo = mostra<TFormAberturaDia>(pr, QStringLiteral("Efetua Forma de Pagamento MFD"),
                                                TFormAberturaDia::AlturaCompleta),
        },
        // The promotional message goes whatever the dialog's outcome: closed, the slot
        // keeps the text of the description dialog's last OK.
        {
            .menu = cupom("Termina Fechamento Cupom"),
            .titulo = QStringLiteral("Terminal Fechamento Cupom"),
            .rotulo = QStringLiteral("Termina Fechamento Cupom:"),
            .chamada = [](const P &p) { return Drv().TerminaFechamentoCupom(Txt(p.TextoComplementar)); },
            .marca = {},
            .testa = {},
            .dialogo = mostra<TFormAumentaDescricao>(pr, QStringLiteral("Termina Fechamento Cupom")),
        },
        {
            .menu = cupom("Fecha Cupom"),
            .titulo = QStringLiteral("Fecha Cupom"),
            .rotulo = QStringLiteral("Fecha Cupom:"),
            .chamada =
                [](const P &p) {
                    return Drv().FechaCupom(Txt(p.FormaPagamento), Txt(p.AcrescimoOuDesconto),
                                            Txt(p.TipoAcrescimoDesconto), Txt(p.ValorAcrescimoDesconto),
                                            Txt(p.Valor), Txt(p.Mensagem));
                },
            .marca = {&P::ValorAcrescimoDesconto, &P::TipoAcrescimoDesconto, &P::AcrescimoOuDesconto,
                      &P::Valor, &P::FormaPagamento, &P::Mensagem},
            .testa = pagamento,
            .dialogo = mostra<TFormFechaCupom>(pr, QString(), 386),
        },
        {
            .menu = cupom("Fecha Cupom Resumido"),
            .titulo = QStringLiteral("Fecha Cupom"),
            .rotulo = QStringLiteral("Fecha Cupom:"),
            .chamada =
                [](const P &p) { return Drv().FechaCupomResumido(Txt(p.FormaPagamento), Txt(p.Mensagem)); },
            .marca = {&P::FormaPagamento, &P::Mensagem},
            .testa = {&P::FormaPagamento},
            .dialogo = mostra<TFormFechaCupom>(pr, QString(), 260),
        },
    };
}

} // namespace

void RegistraFechamento(TFormPrincipal &principal)
{
    principal.registraJanela<TFormDescontoSobreItem>();
    principal.registraJanela<TFormCancelaAcresDescIMFD>();
    principal.registraJanela<TFormIniciaFechamentoCupom>();
    principal.registraJanela<TFormIniciaFechamentoCupomMFD>();
    principal.registraJanela<TFormFechaCupom>();

    DefineComandos(principal, ajustesItem(principal));
    DefineComandos(principal, fechamento(principal));
}
