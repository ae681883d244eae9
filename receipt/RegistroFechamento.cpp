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

// Lists the six item-level entries of the Cupom Fiscal menu. Each entry ties a menu path and a
// title to a driver call that reads the shared parameters, and most also name the dialog that
// fills those parameters. Cancela Item Anterior has no dialog and calls with no arguments.
std::vector<LinhaComando> ajustesItem(TFormPrincipal &pr)
{
    // This string must match TituloSubtotal in CancelaAcresDescIMFD.cpp character for character,
    // because that match is what hides the item field. Both the title and the label are built from
    // it.
    const QString cancelaSubtotal = Utf8("Cancela Acréscimo Desconto Subtotal MFD");
    return {
        {
            .menu = Caminho({"Cupom Fiscal", "Desconto Sobre Item Vendido"}),
            .titulo = Utf8("Desconto Sobre Item Vendido"),
            .rotulo = Utf8("Desconto Sobre Item Vendido:"),
            .chamada =
                [](const P &p) {
                    // The dialog opens at height 182, so Tipo stays hidden and the call takes no
                    // D/A code. The item, the $/% code and the amount go in that order.
                    return Drv().DescontoSobreItemVendido(Txt(p.NumeroItem), Txt(p.TipoAcrescimoDesconto),
                                                          Txt(p.ValorAcrescimoDesconto));
                },
            .marca = {&P::NumeroItem, &P::ValorAcrescimoDesconto, &P::TipoAcrescimoDesconto},
            .testa = {&P::ValorAcrescimoDesconto, &P::TipoAcrescimoDesconto},
            .dialogo = Exibe<TFormDescontoSobreItem>(pr, Utf8("Desconto Sobre Item Vendido"), 182),
        },
        {
            .menu = Caminho({"Cupom Fiscal", "Acréscimo Desconto Item MFD"}),
            .titulo = Utf8("Acréscimo Desconto Item MFD"),
            .rotulo = Utf8("Acrescimo Desconto Item MFD:"),
            .chamada =
                [](const P &p) {
                    // At height 214 all three parts show, and the call adds the D/A code between
                    // the item and the $/% code.
                    return Drv().AcrescimoDescontoItemMFD(Txt(p.NumeroItem), Txt(p.AcrescimoOuDesconto),
                                                          Txt(p.TipoAcrescimoDesconto),
                                                          Txt(p.ValorAcrescimoDesconto));
                },
            .marca = {&P::NumeroItem, &P::ValorAcrescimoDesconto, &P::TipoAcrescimoDesconto,
                      &P::AcrescimoOuDesconto},
            .testa = {&P::AcrescimoOuDesconto, &P::ValorAcrescimoDesconto, &P::TipoAcrescimoDesconto},
            .dialogo = Exibe<TFormDescontoSobreItem>(pr, Utf8("Desconto/Acréscimo Sobre Item Vendido"), 214),
        },
        {
            .menu = Caminho({"Cupom Fiscal", "Cancela Item Anterior"}),
            .titulo = Utf8("Cancela Item Anterior"),
            .rotulo = Utf8("Cancela Item Anterior:"),
            .chamada = SemArgumentos(&ecf::Tabela::CancelaItemAnterior),
        },
        {
            .menu = Caminho({"Cupom Fiscal", "Cancela Item Genérico"}),
            .titulo = Utf8("Cancela Item Genérico"),
            .rotulo = Utf8("Cancela Item Genérico:"),
            .chamada = [](const P &p) { return Drv().CancelaItemGenerico(Txt(p.NumeroItem)); },
            .marca = {&P::NumeroItem},
            .testa = {&P::NumeroItem},
            .dialogo = Exibe<TFormDescontoSobreItem>(pr, Utf8("Cancela Item Genérico"), 88),
        },
        {
            .menu = Caminho({"Cupom Fiscal", "Cancela Acréscimo Desconto Item MFD"}),
            .titulo = Utf8("Cancela Acréscimo Desconto Item MFD"),
            .rotulo = Utf8("Cancela Acréscimo Desconto Item MFD:"),
            .chamada =
                [](const P &p) {
                    // The kind code comes first and the item second, and the kind is one of D, A,
                    // U or X, set by the dialog's radio buttons.
                    return Drv().CancelaAcrescimoDescontoItemMFD(Txt(p.AcrescimoOuDesconto),
                                                                 Txt(p.NumeroItem));
                },
            .marca = {&P::AcrescimoOuDesconto, &P::NumeroItem},
            .testa = {&P::AcrescimoOuDesconto, &P::NumeroItem},
            .dialogo = Exibe<TFormCancelaAcresDescIMFD>(pr, Utf8("Cancela Acréscimo Desconto Item MFD")),
        },
        // The subtotal has no item: the dialog hides the field, the call takes the kind only.
        {
            .menu = Caminho({"Cupom Fiscal", "Cancela Acrescimo Desconto Subtotal MFD"}),
            .titulo = cancelaSubtotal,
            .rotulo = cancelaSubtotal + QLatin1Char(':'),
            .chamada =
                [](const P &p) {
                    // NumeroItem still receives whatever the hidden field last held, but this call
                    // reads only the kind.
                    return Drv().CancelaAcrescimoDescontoSubtotalMFD(Txt(p.AcrescimoOuDesconto));
                },
            .marca = {&P::AcrescimoOuDesconto, &P::NumeroItem},
            .testa = {&P::AcrescimoOuDesconto, &P::NumeroItem},
            .dialogo = Exibe<TFormCancelaAcresDescIMFD>(pr, cancelaSubtotal),
        },
    };
}

// Lists the ten closing entries, from starting the closing, through the payments, to the one-step
// closes. Where an entry uses one of the shared slot lists below, its marca and testa are
// identical.
std::vector<LinhaComando> fechamento(TFormPrincipal &pr)
{
    // These are the value, the $/% code and the D/A code, the three slots the subtotal-adjustment
    // dialog writes on OK.
    const std::vector<Slot> ajuste = {&P::ValorAcrescimoDesconto, &P::TipoAcrescimoDesconto,
                                      &P::AcrescimoOuDesconto};
    // Adds ValorAcrescimo, the separate surcharge amount that TFormIniciaFechamentoCupomMFD fills.
    const std::vector<Slot> ajusteMFD = {&P::ValorAcrescimoDesconto, &P::ValorAcrescimo,
                                         &P::TipoAcrescimoDesconto, &P::AcrescimoOuDesconto};
    // Payment entries that also take a message or an index mark those extra slots but still test
    // only these two.
    const std::vector<Slot> pagamento = {&P::Valor, &P::FormaPagamento};
    // Totaliza Cupom MFD and Termina Fechamento Cupom list no slots to mark or test, and Totaliza
    // also has no dialog.
    return {
        {
            .menu = Caminho({"Cupom Fiscal", "Inicia Fechamento do Cupom"}),
            .titulo = Utf8("Inicia Fechamento do Cupom"),
            .rotulo = Utf8("Inicia Fechamento do Cupom:"),
            .chamada =
                [](const P &p) {
                    // The order is D/A code, then $/% code, then the amount, which arrives from
                    // the dialog with its first comma removed.
                    return Drv().IniciaFechamentoCupom(Txt(p.AcrescimoOuDesconto),
                                                       Txt(p.TipoAcrescimoDesconto),
                                                       Txt(p.ValorAcrescimoDesconto));
                },
            .marca = ajuste,
            .testa = ajuste,
            .dialogo = Exibe<TFormIniciaFechamentoCupom>(pr, Utf8("Inicia Fechamento do Cupom")),
        },
        {
            .menu = Caminho({"Cupom Fiscal", "Inicia Fechamento Cupom MFD"}),
            .titulo = Utf8("Inicia Fechamento do Cupom MFD"),
            .rotulo = Utf8("Inicia Fechamento do Cupom MFD:"),
            .chamada =
                [](const P &p) {
                    // The single D/A code leads, taken from the check boxes. The surcharge amount
                    // (MaskEdit2, ValorAcrescimo) then goes before the discount amount (MaskEdit1,
                    // ValorAcrescimoDesconto).
                    return Drv().IniciaFechamentoCupomMFD(Txt(p.AcrescimoOuDesconto),
                                                          Txt(p.TipoAcrescimoDesconto), Txt(p.ValorAcrescimo),
                                                          Txt(p.ValorAcrescimoDesconto));
                },
            .marca = ajusteMFD,
            .testa = ajusteMFD,
            .dialogo = Exibe<TFormIniciaFechamentoCupomMFD>(pr, Utf8("Inicia Fechamento Cupom MFD")),
        },
        {
            .menu = Caminho({"Cupom Fiscal", "Acréscimo ou Desconto Subtotal MFD"}),
            .titulo = Utf8("Acréscimo Desconto Subtotal MFD"),
            .rotulo = Utf8("Acréscimo Desconto Subtotal MFD:"),
            .chamada =
                [](const P &p) {
                    // Reuses the subtotal-adjustment dialog and the same slots as Inicia
                    // Fechamento do Cupom under its own title, so only the driver call differs.
                    return Drv().AcrescimoDescontoSubtotalMFD(Txt(p.AcrescimoOuDesconto),
                                                              Txt(p.TipoAcrescimoDesconto),
                                                              Txt(p.ValorAcrescimoDesconto));
                },
            .marca = ajuste,
            .testa = ajuste,
            .dialogo = Exibe<TFormIniciaFechamentoCupom>(pr, Utf8("Acréscimo Desconto Subtotal MFD")),
        },
        {
            .menu = Caminho({"Cupom Fiscal", "Totaliza Cupom MFD"}),
            .titulo = Utf8("Totaliza Cupom MFD"),
            .rotulo = Utf8("Totaliza Cupom MFD:"),
            .chamada = SemArgumentos(&ecf::Tabela::TotalizaCupomMFD),
        },
        {
            .menu = Caminho({"Cupom Fiscal", "Efetua Forma de Pagamento"}),
            .titulo = Utf8("Efetua Forma de Pagamento"),
            .rotulo = Utf8("Efetua Forma de Pagamento:"),
            .chamada =
                [](const P &p) { return Drv().EfetuaFormaPagamento(Txt(p.FormaPagamento), Txt(p.Valor)); },
            .marca = pagamento,
            .testa = pagamento,
            .dialogo = Exibe<TFormAberturaDia>(pr, Utf8("Efetua Forma de Pagamento"),
                                               TFormAberturaDia::AlturaPagamento),
        },
        {
            .menu = Caminho({"Cupom Fiscal", "Efetua Forma Pagamento Descricao Forma"}),
            .titulo = Utf8("Efetua Forma de Pagamento"),
            .rotulo = Utf8("Efetua Forma de Pagamento Descricao:"),
            .chamada =
                [](const P &p) {
                    // The three payment entries share TFormAberturaDia under different height
                    // constants. This one adds Mensagem after the method and the amount.
                    return Drv().EfetuaFormaPagamentoDescricaoForma(Txt(p.FormaPagamento), Txt(p.Valor),
                                                                    Txt(p.Mensagem));
                },
            .marca = {&P::Valor, &P::FormaPagamento, &P::Mensagem},
            .testa = pagamento,
            .dialogo = Exibe<TFormAberturaDia>(pr, Utf8("Efetua Forma de Pagamento Descricao Forma"),
                                               TFormAberturaDia::AlturaComTexto),
        },
        {
            .menu = Caminho({"Cupom Fiscal", "Efetua Forma Pagamento MFD"}),
            .titulo = Utf8("Efetua Forma de Pagamento MFD"),
            .rotulo = Utf8("Efetua Forma de Pagamento MFD:"),
            .chamada =
                [](const P &p) {
                    // Indice goes between the amount and the message, and it is marked but not
                    // tested.
                    return Drv().EfetuaFormaPagamentoMFD(Txt(p.FormaPagamento), Txt(p.Valor), Txt(p.Indice),
                                                         Txt(p.Mensagem));
                },
            .marca = {&P::Valor, &P::FormaPagamento, &P::Mensagem, &P::Indice},
            .testa = pagamento,
            .dialogo = Exibe<TFormAberturaDia>(pr, Utf8("Efetua Forma de Pagamento MFD"),
                                               TFormAberturaDia::AlturaCompleta),
        },
        // The promotional message goes whatever the dialog's outcome: closed, the slot
        // keeps the text of the description dialog's last OK.
        {
            .menu = Caminho({"Cupom Fiscal", "Termina Fechamento Cupom"}),
            .titulo = Utf8("Terminal Fechamento Cupom"),
            .rotulo = Utf8("Termina Fechamento Cupom:"),
            .chamada = [](const P &p) { return Drv().TerminaFechamentoCupom(Txt(p.TextoComplementar)); },
            .dialogo = Exibe<TFormAumentaDescricao>(pr, Utf8("Termina Fechamento Cupom")),
        },
        {
            .menu = Caminho({"Cupom Fiscal", "Fecha Cupom"}),
            .titulo = Utf8("Fecha Cupom"),
            .rotulo = Utf8("Fecha Cupom:"),
            .chamada =
                [](const P &p) {
                    // The order is method, D/A code, $/% code, adjustment amount, paid amount and
                    // message. The height 386 equals AlturaCompleta in FechaCupom.cpp, so every
                    // field shows.
                    return Drv().FechaCupom(Txt(p.FormaPagamento), Txt(p.AcrescimoOuDesconto),
                                            Txt(p.TipoAcrescimoDesconto), Txt(p.ValorAcrescimoDesconto),
                                            Txt(p.Valor), Txt(p.Mensagem));
                },
            .marca = {&P::ValorAcrescimoDesconto, &P::TipoAcrescimoDesconto, &P::AcrescimoOuDesconto,
                      &P::Valor, &P::FormaPagamento, &P::Mensagem},
            .testa = pagamento,
            .dialogo = Exibe<TFormFechaCupom>(pr, {}, 386),
        },
        {
            .menu = Caminho({"Cupom Fiscal", "Fecha Cupom Resumido"}),
            .titulo = Utf8("Fecha Cupom"),
            .rotulo = Utf8("Fecha Cupom:"),
            .chamada =
                [](const P &p) { return Drv().FechaCupomResumido(Txt(p.FormaPagamento), Txt(p.Mensagem)); },
            .marca = {&P::FormaPagamento, &P::Mensagem},
            .testa = {&P::FormaPagamento},
            .dialogo = Exibe<TFormFechaCupom>(pr, {}, 260),
        },
    };
}

} // namespace

// Registers the five dialog types these commands open, then defines the two command lists, item
// adjustments before closing.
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
