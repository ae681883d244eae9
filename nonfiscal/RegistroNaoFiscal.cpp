// Linked slips, card responses and TEF reports, non-fiscal receipts, supply and
// withdrawal, management reports: the dialogs and the commands of the menus
// "Comprovante Crédito e Débito (TEF)", "Comprovantes" and "Relatório Gerencial".
#include "Subsistemas.h"

#include "AberturaDia.h"
#include "AbreComprovanteNaoFiscalVinculado.h"
#include "AbreRecebimentoNaoFiscal.h"
#include "AumentaDescricao.h"
#include "BarraStatus.h"
#include "CPF.h"
#include "Comandos.h"
#include "DescontoSobreItem.h"
#include "ImprimirRespostaCartao.h"
#include "IniciaFechamentoCupom.h"
#include "IniciaFechamentoCupomMFD.h"
#include "ListaFormas.h"
#include "RecebimentoNaoFiscal.h"
#include "RelatorioGerencial.h"
#include "UsaComprovanteNaoFiscalVinculado.h"
#include "principal.h"

namespace {

using P = ParametrosComando;
using FuncaoTexto = ecf::Ponteiro<ecf::T> ecf::Tabela::*;

// The three first-level menu names. Every menu path built below starts with one of them, and each
// builder keeps to its own.
const char *const MenuTEF = "Comprovante Crédito e Débito (TEF)";
const char *const MenuComprovantes = "Comprovantes";
const char *const MenuRelatorio = "Relatório Gerencial";

// A command that sends the text of the text dialog, shown under `tituloDialogo`.
LinhaComando texto(TFormPrincipal &pr, QStringList menu, const char *tituloDialogo, const char *titulo,
                   const char *rotulo, FuncaoTexto funcao)
{
    // Members left out of the designated initializer keep their defaults, so text entries set
    // neither iniciaAntesDoDialogo nor analisePrimeiro. The lambda captures only the member
    // pointer and calls it on Drv() with Mensagem converted by Txt, so one builder serves every
    // text entry. The dialog's caption comes from tituloDialogo, kept apart from titulo, so the
    // two Usa Comprovante entries share one caption under different menu legends.
    return {
        .menu = std::move(menu),
        .titulo = Utf8(titulo),
        .rotulo = Utf8(rotulo),
        .chamada = [funcao](const P &p) { return (Drv().*funcao)(Txt(p.Mensagem)); },
        .marca = {&P::Mensagem},
        .testa = {&P::Mensagem},
        .dialogo = Exibe<TFormUsaComprovanteNaoFiscalVinculado>(pr, Utf8(tituloDialogo)),
    };
}

// The card response commands begin before their dialog, whose capture then puts its
// own title up; the call goes out under that title. Closed without OK, the command
// ends with nothing called or logged and the main window takes input again; the
// status bar keeps the capture's title and "Aguarde ...", as after every dialog that
// captures the payment methods.
LinhaComando respostaCartao(TFormPrincipal &pr, const char *legenda, int altura)
{
    // One list serves as both marca and testa: the three slots the dialog's OK writes are the
    // three the call reads.
    const std::vector<Slot> resposta = {&P::Mensagem, &P::FormaPagamentoVinculado, &P::ValorVinculado};
    return {
        .menu = Caminho({MenuTEF, legenda}),
        .titulo = Utf8("TEF Imprimir Resposta Cartão"),
        .rotulo = Utf8("TEF Imprimir Resposta Cartão:"),
        .chamada =
            [](const P &p) {
                // Argument order is path, payment method, a fixed "0" with no slot behind it, then
                // amount. The path goes as typed in the dialog.
                return Drv().TEF_ImprimirRespostaCartao(Txt(p.Mensagem), Txt(p.FormaPagamentoVinculado), "0",
                                                        Txt(p.ValorVinculado));
            },
        .marca = resposta,
        .testa = resposta,
        .dialogo = Exibe<TFormImprimirRespostaCartao>(pr, {}, altura),
        .iniciaAntesDoDialogo = true,
    };
}

// Builds the TEF menu's entries: the fixed ones in the order listed, then the two Usa Comprovante
// entries and the two card-response entries appended at the end.
std::vector<LinhaComando> comprovantesVinculados(TFormPrincipal &pr)
{
    // Every slot the MFD opening sends, consumer ones included. The plain opening marks the same
    // six, though its call reads only the first three: payment method, amount and cupom number.
    const std::vector<Slot> abertura = {
        &P::FormaPagamentoVinculado, &P::ValorVinculado,    &P::NumeroCupom, &P::CpfCnpj,
        &P::NomeConsumidor,          &P::EnderecoConsumidor};
    // Both openings test only amount and payment method; the cupom number and the consumer slots
    // are marked but not tested.
    const std::vector<Slot> exigidos = {&P::ValorVinculado, &P::FormaPagamentoVinculado};
    using Abre = TFormAbreComprovanteNaoFiscalVinculado;
    // The entries whose call is SemArgumentos and that have no dialog (Fecha, Segunda Via,
    // Reimpressão, TEF Fecha Relatório) list no slots to mark or test.
    std::vector<LinhaComando> r = {
        {
            .menu = Caminho({MenuTEF, "Abre Comprovante Não Fiscal Vinculado"}),
            .titulo = Utf8("Abre Comprovante Não Fiscal Vinculado"),
            .rotulo = Utf8("Abre Comprovante Não Fiscal Vinculado :"),
            .chamada =
                [](const P &p) {
                    // The two openings share one dialog class. It is shown at AlturaSemConsumidor
                    // here and at AlturaComConsumidor for the MFD entry, whose call adds the three
                    // consumer slots.
                    return Drv().AbreComprovanteNaoFiscalVinculado(Txt(p.FormaPagamentoVinculado),
                                                                   Txt(p.ValorVinculado), Txt(p.NumeroCupom));
                },
            .marca = abertura,
            .testa = exigidos,
            .dialogo = Exibe<Abre>(pr, {}, Abre::AlturaSemConsumidor),
        },
        {
            .menu = Caminho({MenuTEF, "Abre Comprovante Não Fiscal Vinculado MFD"}),
            .titulo = Utf8("Abre Comprovante Não Fiscal Vinculado MFD(TEF)"),
            .rotulo = Utf8("Abre Comprovante Não Fiscal Vinculado MFD (TEF):"),
            .chamada =
                [](const P &p) {
                    // After the cupom number come CPF or CNPJ, name and address, in that order,
                    // each through Txt.
                    return Drv().AbreComprovanteNaoFiscalVinculadoMFD(
                        Txt(p.FormaPagamentoVinculado), Txt(p.ValorVinculado), Txt(p.NumeroCupom),
                        Txt(p.CpfCnpj), Txt(p.NomeConsumidor), Txt(p.EnderecoConsumidor));
                },
            .marca = abertura,
            .testa = exigidos,
            .dialogo = Exibe<Abre>(pr, {}, Abre::AlturaComConsumidor),
        },
        {
            .menu = Caminho({MenuTEF, "Fecha Comprovante Não Fiscal Vinculado"}),
            .titulo = Utf8("Fecha Comprovante Não Fiscal Vinculado"),
            .rotulo = Utf8("Fecha Comprovante Não Fiscal Vinculado:"),
            .chamada = SemArgumentos(&ecf::Tabela::FechaComprovanteNaoFiscalVinculado),
        },
        {
            .menu = Caminho({MenuTEF, "Segunda Via Não Fiscal Vinculado MFD"}),
            .titulo = Utf8("Segunda Via Não Fiscal Vinculado MFD"),
            .rotulo = Utf8("Segunda Via Não Fiscal Vinculado MFD:"),
            .chamada = SemArgumentos(&ecf::Tabela::SegundaViaNaoFiscalVinculadoMFD),
        },
        {
            .menu = Caminho({MenuTEF, "Reimpressão Não Fiscal Vinculado MFD"}),
            .titulo = Utf8("Reimpressão Não Fiscal Vinculado MFD"),
            .rotulo = Utf8("Reimpressão Não Fiscal Vinculado MFD:"),
            .chamada = SemArgumentos(&ecf::Tabela::ReimpressaoNaoFiscalVinculadoMFD),
        },
        // Called whatever the dialog's outcome, with the consumer slots as they stand.
        {
            .menu = Caminho({MenuTEF, "Estorno Não Fiscal Vinculado MFD"}),
            .titulo = Utf8("Estorno Não Fiscal Vinculado MFD"),
            .rotulo = Utf8("Estorno Não Fiscal Vinculado MFD:"),
            .chamada =
                [](const P &p) {
                    // Estorno sends CPF or CNPJ, name and address in that order, the same three in
                    // the same order as Abre and Cancela Recebimento Não Fiscal MFD.
                    return Drv().EstornoNaoFiscalVinculadoMFD(Txt(p.CpfCnpj), Txt(p.NomeConsumidor),
                                                              Txt(p.EnderecoConsumidor));
                },
            .dialogo = Exibe<TFormCPF>(pr, {}, TFormCPF::AlturaCompleta),
        },
        {
            .menu = Caminho({MenuTEF, "Fecha Relatório"}),
            .titulo = Utf8("TEF Fecha Relatório"),
            .rotulo = Utf8("TEF Fecha Relatório:"),
            .chamada = SemArgumentos(&ecf::Tabela::TEF_FechaRelatorio),
        },
        texto(pr, Caminho({MenuTEF, "Relatório Gerencial TEF"}), "Relatório Gerencial TEF",
              "Relatório Gerencial TEF", "Relatório Gerencial TEF:", &ecf::Tabela::RelatorioGerencialTEF),
        texto(pr, Caminho({MenuTEF, "Usa Relatorio Gerencial MFD TEF"}), "Usa Relatório Gerencial MFD TEF",
              "Usa Relatório Gerencial MFD TEF",
              "Usa Relatório Gerencial MFD TEF:", &ecf::Tabela::UsaRelatorioGerencialMFDTEF),
    };
    // Two menu entries, one command.
    for (const char *legenda :
         {"Usa Comprovante Não Fiscal Vinculado TEF", "Usa Comprovante Não Fiscal Vinculado"})
        r.push_back(texto(
            pr, Caminho({MenuTEF, legenda}), "Usa Comprovante Não Fiscal Vinculado",
            "Usa Comprovante Não Fiscal Vinculado TEF",
            "Usa Comprovante Não Fiscal Vinculado TEF:", &ecf::Tabela::UsaComprovanteNaoFiscalVinculadoTEF));
    // The two card-response entries differ only in legend and height. AlturaComValor (420) shows
    // the amount and AlturaSemValor (400) hides it, yet both send ValorVinculado, which the dialog
    // writes in either form.
    r.push_back(
        respostaCartao(pr, "Imprimir  Resposta  Cartão", TFormImprimirRespostaCartao::AlturaComValor));
    r.push_back(respostaCartao(pr, "Imprimir Resposta", TFormImprimirRespostaCartao::AlturaSemValor));
    return r;
}

// Builds the Comprovantes menu's entries in one list. The slot lists below are shared among
// several of them.
std::vector<LinhaComando> comprovantes(TFormPrincipal &pr)
{
    // Suprimento marks and tests pagamento. Efetua Forma Pagamento tests it too, and also marks
    // Mensagem.
    const std::vector<Slot> pagamento = {&P::Valor, &P::FormaPagamento};
    // Shared by Recebimento and Efetua Recebimento MFD, FormaPagamento included, though the second
    // call reads only Indice and Valor.
    const std::vector<Slot> recebimento = {&P::Valor, &P::FormaPagamento, &P::Indice};
    // The five slots that Abre Recebimento's dialog writes on OK and its call reads; the order
    // here differs from the call's argument order.
    const std::vector<Slot> abertura = {&P::Valor, &P::NumeroItem, &P::ValorAcrescimoDesconto,
                                        &P::TipoAcrescimoDesconto, &P::AcrescimoOuDesconto};
    const std::vector<Slot> ajuste = {&P::ValorAcrescimoDesconto, &P::TipoAcrescimoDesconto,
                                      &P::AcrescimoOuDesconto};
    // ajuste plus ValorAcrescimo, the fourth slot that Inicia Fechamento Recebimento sends.
    const std::vector<Slot> ajusteMFD = {&P::ValorAcrescimoDesconto, &P::ValorAcrescimo,
                                         &P::TipoAcrescimoDesconto, &P::AcrescimoOuDesconto};
    using Rec = TFormRecebimentoNaoFiscal;
    // Suprimento and Sangria share TFormAberturaDia at two heights, AlturaPagamento and
    // AlturaSoValor. Efetua Forma Pagamento uses it a third time at AlturaComTexto.
    return {
        {
            .menu = Caminho({MenuComprovantes, "Suprimento"}),
            .titulo = Utf8("Suprimento"),
            .rotulo = Utf8("Suprimento:"),
            .chamada = [](const P &p) { return Drv().Suprimento(Txt(p.Valor), Txt(p.FormaPagamento)); },
            .marca = pagamento,
            .testa = pagamento,
            .dialogo = Exibe<TFormAberturaDia>(pr, Utf8("Suprimento"), TFormAberturaDia::AlturaPagamento),
        },
        {
            .menu = Caminho({MenuComprovantes, "Sangria"}),
            .titulo = Utf8("Sangria"),
            .rotulo = Utf8("Sangria:"),
            .chamada = [](const P &p) { return Drv().Sangria(Txt(p.Valor)); },
            .marca = {&P::Valor},
            .testa = {&P::Valor},
            .dialogo = Exibe<TFormAberturaDia>(pr, Utf8("Sangria"), TFormAberturaDia::AlturaSoValor),
        },
        // Called whatever the dialog's outcome, with the consumer slots as they stand.
        {
            .menu = Caminho({MenuComprovantes, "Abre Recebimento Não Fiscal MFD"}),
            .titulo = Utf8("Abre Recebimento Não Fiscal MFD"),
            .rotulo = Utf8("Abre Recebimento Não Fiscal MFD:"),
            .chamada =
                [](const P &p) {
                    return Drv().AbreRecebimentoNaoFiscalMFD(Txt(p.CpfCnpj), Txt(p.NomeConsumidor),
                                                             Txt(p.EnderecoConsumidor));
                },
            .dialogo = Exibe<TFormCPF>(pr, {}, TFormCPF::AlturaCompleta),
        },
        // The sixth argument is always empty: it goes as a null pointer.
        {
            .menu = Caminho({MenuComprovantes, "Abre Recebimento Não Fiscal"}),
            .titulo = Utf8("Abre Recebimento Não Fiscal"),
            .rotulo = Utf8("Abre Recebimento Não Fiscal:"),
            .chamada =
                [](const P &p) {
                    // Arguments go as item number, surcharge-or-discount kind, amount type,
                    // adjustment amount and amount received. Exibe gets neither title nor height
                    // here, as for Abre Relatório Gerencial MFD.
                    return Drv().AbreRecebimentoNaoFiscal(
                        Txt(p.NumeroItem), Txt(p.AcrescimoOuDesconto), Txt(p.TipoAcrescimoDesconto),
                        Txt(p.ValorAcrescimoDesconto), Txt(p.Valor), nullptr);
                },
            .marca = abertura,
            .testa = abertura,
            .dialogo = Exibe<TFormAbreRecebimentoNaoFiscal>(pr),
        },
        {
            .menu = Caminho({MenuComprovantes, "Recebimento Não Fiscal"}),
            .titulo = Utf8("Recebimento Não Fiscal"),
            .rotulo = Utf8("RecebimentoNaoFiscal:"),
            .chamada =
                [](const P &p) {
                    // Recebimento sends all three recebimento slots as index, amount and payment
                    // method. The entry after it tests the same three with the shorter dialog,
                    // whose payment list is hidden, and sends only index and amount.
                    return Drv().RecebimentoNaoFiscal(Txt(p.Indice), Txt(p.Valor), Txt(p.FormaPagamento));
                },
            .marca = recebimento,
            .testa = recebimento,
            .dialogo = Exibe<Rec>(pr, Utf8("Recebimento Não Fiscal"), Rec::AlturaComPagamento),
        },
        {
            .menu = Caminho({MenuComprovantes, "Efetua Recebimento Nao Fiscal MFD"}),
            .titulo = Utf8("Efetua Recebimento Não Fiscal MFD"),
            .rotulo = Utf8("Efetua RecebimentoNaoFiscal MFD:"),
            .chamada =
                [](const P &p) { return Drv().EfetuaRecebimentoNaoFiscalMFD(Txt(p.Indice), Txt(p.Valor)); },
            .marca = recebimento,
            .testa = recebimento,
            .dialogo = Exibe<Rec>(pr, Utf8("Efetua Recebimento Não Fiscal MFD"), Rec::AlturaSemPagamento),
        },
        {
            .menu = Caminho({MenuComprovantes, "Cancela Item Não Fiscal MFD"}),
            .titulo = Utf8("Cancela Item Não Fiscal MFD"),
            .rotulo = Utf8("Cancela Item Não Fiscal MFD:"),
            .chamada = [](const P &p) { return Drv().CancelaItemNaoFiscalMFD(Txt(p.NumeroItem)); },
            .marca = {&P::NumeroItem},
            .testa = {&P::NumeroItem},
            .dialogo = Exibe<TFormDescontoSobreItem>(pr, Utf8("Cancela Item Não Fiscal MFD"), 88),
        },
        // The item number is marked but not tested: the dialog's OK always writes it.
        {
            .menu = Caminho({MenuComprovantes, "Acréscimo Desconto Item Não Fiscal MFD"}),
            .titulo = Utf8("Acréscimo Item Não Fiscal MFD"),
            .rotulo = Utf8("Acrescimo Item Não Fiscal MFD:"),
            .chamada =
                [](const P &p) {
                    // TFormDescontoSobreItem is shown at 214 here and at 88 for Cancela Item,
                    // which marks and tests only NumeroItem. Here the three adjustment slots are
                    // tested and sent after the item number.
                    return Drv().AcrescimoItemNaoFiscalMFD(Txt(p.NumeroItem), Txt(p.AcrescimoOuDesconto),
                                                           Txt(p.TipoAcrescimoDesconto),
                                                           Txt(p.ValorAcrescimoDesconto));
                },
            .marca = {&P::NumeroItem, &P::ValorAcrescimoDesconto, &P::TipoAcrescimoDesconto,
                      &P::AcrescimoOuDesconto},
            .testa = {&P::AcrescimoOuDesconto, &P::ValorAcrescimoDesconto, &P::TipoAcrescimoDesconto},
            .dialogo = Exibe<TFormDescontoSobreItem>(pr, Utf8("Acréscimo Desconto Item Não Fiscal MFD"), 214),
        },
        {
            .menu = Caminho({MenuComprovantes, "Acréscimo Desconto Subtotal Recebimento MFD"}),
            .titulo = Utf8("Acréscimo Desconto Subtotal MFD"),
            .rotulo = Utf8("Acréscimo Desconto Subtotal Recebimento MFD:"),
            .chamada =
                [](const P &p) {
                    // Marks and tests the three ajuste slots and sends them as kind, type and
                    // amount, with the dialog shown under this entry's own title.
                    return Drv().AcrescimoDescontoSubtotalRecebimentoMFD(Txt(p.AcrescimoOuDesconto),
                                                                         Txt(p.TipoAcrescimoDesconto),
                                                                         Txt(p.ValorAcrescimoDesconto));
                },
            .marca = ajuste,
            .testa = ajuste,
            .dialogo =
                Exibe<TFormIniciaFechamentoCupom>(pr, Utf8("Acréscimo Desconto Subtotal Recebimento MFD")),
        },
        {
            .menu = Caminho({MenuComprovantes, "Totaliza Recebimento MFD"}),
            .titulo = Utf8("Totaliza Recebimento MFD"),
            .rotulo = Utf8("Totaliza Recebimento MFD:"),
            .chamada = SemArgumentos(&ecf::Tabela::TotalizaRecebimentoMFD),
        },
        // The promotional message goes whatever the dialog's outcome: closed, the slot
        // keeps the text of the description dialog's last OK.
        {
            .menu = Caminho({MenuComprovantes, "Fecha Recebimento Não Fiscal MFD"}),
            .titulo = Utf8("Fecha Recebimento Não Fiscal MFD"),
            .rotulo = Utf8("Fecha Recebimento Não Fiscal MFD:"),
            .chamada =
                [](const P &p) { return Drv().FechaRecebimentoNaoFiscalMFD(Txt(p.TextoComplementar)); },
            .dialogo = Exibe<TFormAumentaDescricao>(pr, Utf8("Fecha Recebimento Não Fiscal MFD")),
        },
        {
            .menu = Caminho({MenuComprovantes, "Inicia Fechamento Recebimento Não Fiscal MFD"}),
            .titulo = Utf8("Inicia Fechamento Recebimento Não Fiscal MFD"),
            .rotulo = Utf8("Inicia Fechamento Recebimento Não Fiscal MFD:"),
            .chamada =
                [](const P &p) {
                    // Two amount slots go: ValorAcrescimo third and ValorAcrescimoDesconto fourth,
                    // after kind and type. All four are in ajusteMFD.
                    return Drv().IniciaFechamentoRecebimentoNaoFiscalMFD(
                        Txt(p.AcrescimoOuDesconto), Txt(p.TipoAcrescimoDesconto), Txt(p.ValorAcrescimo),
                        Txt(p.ValorAcrescimoDesconto));
                },
            .marca = ajusteMFD,
            .testa = ajusteMFD,
            .dialogo = Exibe<TFormIniciaFechamentoCupomMFD>(
                pr, Utf8("Inicia Fechamento Recebimento Não Fiscal MFD")),
        },
        {
            .menu = Caminho({MenuComprovantes, "Cancela Recebimento Não Fiscal MFD"}),
            .titulo = Utf8("Cancela Recebimento Nao Fiscal MFD"),
            .rotulo = Utf8("Cancela Recebimento Não Fiscal MFD:"),
            .chamada =
                [](const P &p) {
                    // Only CpfCnpj is marked and tested; name and address are sent as the slots
                    // hold them.
                    return Drv().CancelaRecebimentoNaoFiscalMFD(Txt(p.CpfCnpj), Txt(p.NomeConsumidor),
                                                                Txt(p.EnderecoConsumidor));
                },
            .marca = {&P::CpfCnpj},
            .testa = {&P::CpfCnpj},
            .dialogo =
                Exibe<TFormCPF>(pr, Utf8("Cancela Recebimento Não Fiscal MFD"), TFormCPF::AlturaCompleta),
        },
        {
            .menu = Caminho({MenuComprovantes, "Efetua Forma Pagamento Não Fiscal"}),
            .titulo = Utf8("Efetua Forma de Pagamento Não Fiscal"),
            .rotulo = Utf8("Efetua Forma de Pagamento Não Fiscal:"),
            .chamada =
                [](const P &p) {
                    // Argument order is payment method, amount, text, the reverse of Suprimento's
                    // first two. Mensagem is marked, but with testa set to pagamento it is not
                    // tested.
                    return Drv().EfetuaFormaPagamentoDescricaoForma(Txt(p.FormaPagamento), Txt(p.Valor),
                                                                    Txt(p.Mensagem));
                },
            .marca = {&P::Valor, &P::FormaPagamento, &P::Mensagem},
            .testa = pagamento,
            .dialogo = Exibe<TFormAberturaDia>(pr, Utf8("Efetua Forma de Pagamento Não Fiscal"),
                                               TFormAberturaDia::AlturaComTexto),
        },
    };
}

// Builds the Relatório Gerencial menu: three text entries and four others. Of those four, the
// plain opening and both closings set analisePrimeiro, and the MFD opening takes an index from its
// dialog.
std::vector<LinhaComando> relatoriosGerenciais(TFormPrincipal &pr)
{
    return {
        {
            .menu = Caminho({MenuRelatorio, "Abre Relatório Gerencial"}),
            .titulo = Utf8("Abre Relatório Gerencial"),
            .rotulo = Utf8("Abre Relatorio Gerencial:"),
            .chamada = SemArgumentos(&ecf::Tabela::AbreRelatorioGerencial),
            .analisePrimeiro = true,
        },
        {
            .menu = Caminho({MenuRelatorio, "Abre Relatório Gerencial MFD"}),
            .titulo = Utf8("Abre Relatorio Gerencial MFD"),
            .rotulo = Utf8("Abre Relatorio Gerencial:"),
            .chamada = [](const P &p) { return Drv().AbreRelatorioGerencialMFD(Txt(p.IndiceRelatorio)); },
            .marca = {&P::IndiceRelatorio},
            .testa = {&P::IndiceRelatorio},
            .dialogo = Exibe<TFormRelatorioGerencial>(pr),
        },
        texto(pr, Caminho({MenuRelatorio, "Envia Texto CNF"}), "Enviar Texto CNF", "Enviar Texto CNF",
              "EnviarTextoCNF:", &ecf::Tabela::EnviarTextoCNF),
        texto(pr, Caminho({MenuRelatorio, "Relatório Gerencial"}), "Relatório Gerencial",
              "Relatorio Gerencial", "Relatorio Gerencial:", &ecf::Tabela::RelatorioGerencial),
        texto(pr, Caminho({MenuRelatorio, "Usa Relatório Gerencial MFD"}), "Usa Relatório Gerencial MFD",
              "Usa Relatorio Gerencial MFD",
              "Usa Relatório Gerencial MFD:", &ecf::Tabela::UsaRelatorioGerencialMFD),
        {
            .menu = Caminho({MenuRelatorio, "Fecha Relatório Gerencial"}),
            .titulo = Utf8("Fecha Relatório Gerencial"),
            .rotulo = Utf8("Fecha Relatório Gerencial:"),
            .chamada = SemArgumentos(&ecf::Tabela::FechaRelatorioGerencial),
            .analisePrimeiro = true,
        },
        {
            .menu = Caminho({MenuRelatorio, "Fecha Relatório X ou Z"}),
            .titulo = Utf8("Fecha Relatório X ou Z"),
            .rotulo = Utf8("Fecha Relatório X ou Z:"),
            .chamada = SemArgumentos(&ecf::Tabela::FechaRelatorioXouZ),
            .analisePrimeiro = true,
        },
    };
}

} // namespace

// Registers six dialog classes with the main window. TFormAberturaDia, TFormCPF,
// TFormDescontoSobreItem, TFormIniciaFechamentoCupom, TFormIniciaFechamentoCupomMFD and
// TFormAumentaDescricao are also used above but are not registered in this function.
void RegistraNaoFiscal(TFormPrincipal &principal)
{
    principal.registraJanela<TFormAbreComprovanteNaoFiscalVinculado>();
    principal.registraJanela<TFormUsaComprovanteNaoFiscalVinculado>();
    principal.registraJanela<TFormImprimirRespostaCartao>();
    principal.registraJanela<TFormAbreRecebimentoNaoFiscal>();
    principal.registraJanela<TFormRecebimentoNaoFiscal>();
    principal.registraJanela<TFormRelatorioGerencial>();

    // Each call passes one builder's vector in turn: TEF, then Comprovantes, then Relatório
    // Gerencial. The builders take principal so that their Exibe entries can reach the main
    // window.
    DefineComandos(principal, comprovantesVinculados(principal));
    DefineComandos(principal, comprovantes(principal));
    DefineComandos(principal, relatoriosGerenciais(principal));
}
