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

QString S(const char *texto)
{
    return QString::fromUtf8(texto);
}

const char *const MenuTEF = "Comprovante Crédito e Débito (TEF)";
const char *const MenuComprovantes = "Comprovantes";
const char *const MenuRelatorio = "Relatório Gerencial";

QStringList entrada(const char *menu, const char *legenda)
{
    return {S(menu), S(legenda)};
}

// Shows the window of class T under `titulo` (null keeps its own) and outer height
// `altura` (0 keeps its size); the window is looked up when the command runs.
template <class T> std::function<void()> exibe(TFormPrincipal &pr, const QString &titulo = {}, int altura = 0)
{
    return [&pr, titulo, altura] { ExibeDialogo(*pr.janela<T>(), titulo, altura); };
}

// A command that sends the text of the text dialog, shown under `tituloDialogo`.
LinhaComando texto(TFormPrincipal &pr, QStringList menu, const char *tituloDialogo, const char *titulo,
                   const char *rotulo, FuncaoTexto funcao)
{
    return {
        .menu = std::move(menu),
        .titulo = S(titulo),
        .rotulo = S(rotulo),
        .chamada = [funcao](const P &p) { return (Drv().*funcao)(Txt(p.Mensagem)); },
        .marca = {&P::Mensagem},
        .testa = {&P::Mensagem},
        .dialogo = exibe<TFormUsaComprovanteNaoFiscalVinculado>(pr, S(tituloDialogo)),
    };
}

std::vector<LinhaComando> comprovantesVinculados(TFormPrincipal &pr)
{
    const std::vector<Slot> abertura = {
        &P::FormaPagamentoVinculado, &P::ValorVinculado,    &P::NumeroCupom, &P::CpfCnpj,
        &P::NomeConsumidor,          &P::EnderecoConsumidor};
    const std::vector<Slot> exigidos = {&P::ValorVinculado, &P::FormaPagamentoVinculado};
    using Abre = TFormAbreComprovanteNaoFiscalVinculado;
    std::vector<LinhaComando> r = {
        {
            .menu = entrada(MenuTEF, "Abre Comprovante Não Fiscal Vinculado"),
            .titulo = S("Abre Comprovante Não Fiscal Vinculado"),
            .rotulo = S("Abre Comprovante Não Fiscal Vinculado :"),
            .chamada =
                [](const P &p) {
                    return Drv().AbreComprovanteNaoFiscalVinculado(Txt(p.FormaPagamentoVinculado),
                                                                   Txt(p.ValorVinculado), Txt(p.NumeroCupom));
                },
            .marca = abertura,
            .testa = exigidos,
            .dialogo = exibe<Abre>(pr, {}, Abre::AlturaSemConsumidor),
        },
        {
            .menu = entrada(MenuTEF, "Abre Comprovante Não Fiscal Vinculado MFD"),
            .titulo = S("Abre Comprovante Não Fiscal Vinculado MFD(TEF)"),
            .rotulo = S("Abre Comprovante Não Fiscal Vinculado MFD (TEF):"),
            .chamada =
                [](const P &p) {
                    return Drv().AbreComprovanteNaoFiscalVinculadoMFD(
                        Txt(p.FormaPagamentoVinculado), Txt(p.ValorVinculado), Txt(p.NumeroCupom),
                        Txt(p.CpfCnpj), Txt(p.NomeConsumidor), Txt(p.EnderecoConsumidor));
                },
            .marca = abertura,
            .testa = exigidos,
            .dialogo = exibe<Abre>(pr, {}, Abre::AlturaComConsumidor),
        },
        SemDialogo(entrada(MenuTEF, "Fecha Comprovante Não Fiscal Vinculado"),
                   "Fecha Comprovante Não Fiscal Vinculado", "Fecha Comprovante Não Fiscal Vinculado:",
                   &ecf::Tabela::FechaComprovanteNaoFiscalVinculado),
        SemDialogo(entrada(MenuTEF, "Segunda Via Não Fiscal Vinculado MFD"),
                   "Segunda Via Não Fiscal Vinculado MFD",
                   "Segunda Via Não Fiscal Vinculado MFD:", &ecf::Tabela::SegundaViaNaoFiscalVinculadoMFD),
        SemDialogo(entrada(MenuTEF, "Reimpressão Não Fiscal Vinculado MFD"),
                   "Reimpressão Não Fiscal Vinculado MFD",
                   "Reimpressão Não Fiscal Vinculado MFD:", &ecf::Tabela::ReimpressaoNaoFiscalVinculadoMFD),
        // Called whatever the dialog's outcome, with the consumer slots as they stand.
        {
            .menu = entrada(MenuTEF, "Estorno Não Fiscal Vinculado MFD"),
            .titulo = S("Estorno Não Fiscal Vinculado MFD"),
            .rotulo = S("Estorno Não Fiscal Vinculado MFD:"),
            .chamada =
                [](const P &p) {
                    return Drv().EstornoNaoFiscalVinculadoMFD(Txt(p.CpfCnpj), Txt(p.NomeConsumidor),
                                                              Txt(p.EnderecoConsumidor));
                },
            .marca = {},
            .testa = {},
            .dialogo = exibe<TFormCPF>(pr, {}, TFormCPF::AlturaCompleta),
        },
        SemDialogo(entrada(MenuTEF, "Fecha Relatório"), "TEF Fecha Relatório",
                   "TEF Fecha Relatório:", &ecf::Tabela::TEF_FechaRelatorio),
        texto(pr, entrada(MenuTEF, "Relatório Gerencial TEF"), "Relatório Gerencial TEF",
              "Relatório Gerencial TEF", "Relatório Gerencial TEF:", &ecf::Tabela::RelatorioGerencialTEF),
        texto(pr, entrada(MenuTEF, "Usa Relatorio Gerencial MFD TEF"), "Usa Relatório Gerencial MFD TEF",
              "Usa Relatório Gerencial MFD TEF",
              "Usa Relatório Gerencial MFD TEF:", &ecf::Tabela::UsaRelatorioGerencialMFDTEF),
    };
    // Two menu entries, one command.
    for (const char *legenda :
         {"Usa Comprovante Não Fiscal Vinculado TEF", "Usa Comprovante Não Fiscal Vinculado"})
        r.push_back(texto(
            pr, entrada(MenuTEF, legenda), "Usa Comprovante Não Fiscal Vinculado",
            "Usa Comprovante Não Fiscal Vinculado TEF",
            "Usa Comprovante Não Fiscal Vinculado TEF:", &ecf::Tabela::UsaComprovanteNaoFiscalVinculadoTEF));
    return r;
}

// The card response commands begin before their dialog, whose capture then puts its
// own title up; the call goes out under that title.
void ImprimeRespostaCartao(TFormPrincipal &pr, int altura)
{
    ParametrosComando &p = pr.Parametros;
    TituloComando(S("TEF Imprimir Resposta Cartão"));
    IniciaComando();
    p.Mensagem = MarcaVazia;
    p.FormaPagamentoVinculado = MarcaVazia;
    p.ValorVinculado = MarcaVazia;
    ExibeDialogo(*pr.janela<TFormImprimirRespostaCartao>(), {}, altura);
    if (EhMarca(p.Mensagem) || EhMarca(p.FormaPagamentoVinculado) || EhMarca(p.ValorVinculado)) {
        // Closed without OK: the command ends with nothing called or logged, and the
        // main window takes input again; the status bar keeps the capture's title and
        // "Aguarde ...", as after every dialog that captures the payment methods.
        DevolveTela();
        pr.repaint();
        return;
    }
    IniciaComando(); // busy again while the driver reads and prints the file
    Comando c;
    c.rotulo = S("TEF Imprimir Resposta Cartão:");
    c.iniciar = false;
    c.chamada = [&p] {
        return ecf::Driver ? Drv().TEF_ImprimirRespostaCartao(Txt(p.Mensagem), Txt(p.FormaPagamentoVinculado),
                                                              "0", Txt(p.ValorVinculado))
                           : 0;
    };
    ExecutaComando(c);
}

std::vector<LinhaComando> comprovantes(TFormPrincipal &pr)
{
    const std::vector<Slot> pagamento = {&P::Valor, &P::FormaPagamento};
    const std::vector<Slot> recebimento = {&P::Valor, &P::FormaPagamento, &P::Indice};
    const std::vector<Slot> abertura = {&P::Valor, &P::NumeroItem, &P::ValorAcrescimoDesconto,
                                        &P::TipoAcrescimoDesconto, &P::AcrescimoOuDesconto};
    const std::vector<Slot> ajuste = {&P::ValorAcrescimoDesconto, &P::TipoAcrescimoDesconto,
                                      &P::AcrescimoOuDesconto};
    const std::vector<Slot> ajusteMFD = {&P::ValorAcrescimoDesconto, &P::ValorAcrescimo,
                                         &P::TipoAcrescimoDesconto, &P::AcrescimoOuDesconto};
    using Rec = TFormRecebimentoNaoFiscal;
    return {
        {
            .menu = entrada(MenuComprovantes, "Suprimento"),
            .titulo = S("Suprimento"),
            .rotulo = S("Suprimento:"),
            .chamada = [](const P &p) { return Drv().Suprimento(Txt(p.Valor), Txt(p.FormaPagamento)); },
            .marca = pagamento,
            .testa = pagamento,
            .dialogo = exibe<TFormAberturaDia>(pr, S("Suprimento"), TFormAberturaDia::AlturaPagamento),
        },
        {
            .menu = entrada(MenuComprovantes, "Sangria"),
            .titulo = S("Sangria"),
            .rotulo = S("Sangria:"),
            .chamada = [](const P &p) { return Drv().Sangria(Txt(p.Valor)); },
            .marca = {&P::Valor},
            .testa = {&P::Valor},
            .dialogo = exibe<TFormAberturaDia>(pr, S("Sangria"), TFormAberturaDia::AlturaSoValor),
        },
        // Called whatever the dialog's outcome, with the consumer slots as they stand.
        {
            .menu = entrada(MenuComprovantes, "Abre Recebimento Não Fiscal MFD"),
            .titulo = S("Abre Recebimento Não Fiscal MFD"),
            .rotulo = S("Abre Recebimento Não Fiscal MFD:"),
            .chamada =
                [](const P &p) {
                    return Drv().AbreRecebimentoNaoFiscalMFD(Txt(p.CpfCnpj), Txt(p.NomeConsumidor),
                                                             Txt(p.EnderecoConsumidor));
                },
            .marca = {},
            .testa = {},
            .dialogo = exibe<TFormCPF>(pr, {}, TFormCPF::AlturaCompleta),
        },
        // The sixth argument is always empty: it goes as a null pointer.
        {
            .menu = entrada(MenuComprovantes, "Abre Recebimento Não Fiscal"),
            .titulo = S("Abre Recebimento Não Fiscal"),
            .rotulo = S("Abre Recebimento Não Fiscal:"),
            .chamada =
                [](const P &p) {
                    return Drv().AbreRecebimentoNaoFiscal(
                        Txt(p.NumeroItem), Txt(p.AcrescimoOuDesconto), Txt(p.TipoAcrescimoDesconto),
                        Txt(p.ValorAcrescimoDesconto), Txt(p.Valor), nullptr);
                },
            .marca = abertura,
            .testa = abertura,
            .dialogo = exibe<TFormAbreRecebimentoNaoFiscal>(pr),
        },
        {
            .menu = entrada(MenuComprovantes, "Recebimento Não Fiscal"),
            .titulo = S("Recebimento Não Fiscal"),
            .rotulo = S("RecebimentoNaoFiscal:"),
            .chamada =
                [](const P &p) {
                    return Drv().RecebimentoNaoFiscal(Txt(p.Indice), Txt(p.Valor), Txt(p.FormaPagamento));
                },
            .marca = recebimento,
            .testa = recebimento,
            .dialogo = exibe<Rec>(pr, S("Recebimento Não Fiscal"), Rec::AlturaComPagamento),
        },
        {
            .menu = entrada(MenuComprovantes, "Efetua Recebimento Nao Fiscal MFD"),
            .titulo = S("Efetua Recebimento Não Fiscal MFD"),
            .rotulo = S("Efetua RecebimentoNaoFiscal MFD:"),
            .chamada =
                [](const P &p) { return Drv().EfetuaRecebimentoNaoFiscalMFD(Txt(p.Indice), Txt(p.Valor)); },
            .marca = recebimento,
            .testa = recebimento,
            .dialogo = exibe<Rec>(pr, S("Efetua Recebimento Não Fiscal MFD"), Rec::AlturaSemPagamento),
        },
        {
            .menu = entrada(MenuComprovantes, "Cancela Item Não Fiscal MFD"),
            .titulo = S("Cancela Item Não Fiscal MFD"),
            .rotulo = S("Cancela Item Não Fiscal MFD:"),
            .chamada = [](const P &p) { return Drv().CancelaItemNaoFiscalMFD(Txt(p.NumeroItem)); },
            .marca = {&P::NumeroItem},
            .testa = {&P::NumeroItem},
            .dialogo = exibe<TFormDescontoSobreItem>(pr, S("Cancela Item Não Fiscal MFD"), 88),
        },
        // The item number is marked but not tested: the dialog's OK always writes it.
        {
            .menu = entrada(MenuComprovantes, "Acréscimo Desconto Item Não Fiscal MFD"),
            .titulo = S("Acréscimo Item Não Fiscal MFD"),
            .rotulo = S("Acrescimo Item Não Fiscal MFD:"),
            .chamada =
                [](const P &p) {
                    return Drv().AcrescimoItemNaoFiscalMFD(Txt(p.NumeroItem), Txt(p.AcrescimoOuDesconto),
                                                           Txt(p.TipoAcrescimoDesconto),
                                                           Txt(p.ValorAcrescimoDesconto));
                },
            .marca = {&P::NumeroItem, &P::ValorAcrescimoDesconto, &P::TipoAcrescimoDesconto,
                      &P::AcrescimoOuDesconto},
            .testa = {&P::AcrescimoOuDesconto, &P::ValorAcrescimoDesconto, &P::TipoAcrescimoDesconto},
            .dialogo = exibe<TFormDescontoSobreItem>(pr, S("Acréscimo Desconto Item Não Fiscal MFD"), 214),
        },
        {
            .menu = entrada(MenuComprovantes, "Acréscimo Desconto Subtotal Recebimento MFD"),
            .titulo = S("Acréscimo Desconto Subtotal MFD"),
            .rotulo = S("Acréscimo Desconto Subtotal Recebimento MFD:"),
            .chamada =
                [](const P &p) {
                    return Drv().AcrescimoDescontoSubtotalRecebimentoMFD(Txt(p.AcrescimoOuDesconto),
                                                                         Txt(p.TipoAcrescimoDesconto),
                                                                         Txt(p.ValorAcrescimoDesconto));
                },
            .marca = ajuste,
            .testa = ajuste,
            .dialogo =
                exibe<TFormIniciaFechamentoCupom>(pr, S("Acréscimo Desconto Subtotal Recebimento MFD")),
        },
        SemDialogo(entrada(MenuComprovantes, "Totaliza Recebimento MFD"), "Totaliza Recebimento MFD",
                   "Totaliza Recebimento MFD:", &ecf::Tabela::TotalizaRecebimentoMFD),
        // The promotional message goes whatever the dialog's outcome: closed, the slot
        // keeps the text of the description dialog's last OK.
        {
            .menu = entrada(MenuComprovantes, "Fecha Recebimento Não Fiscal MFD"),
            .titulo = S("Fecha Recebimento Não Fiscal MFD"),
            .rotulo = S("Fecha Recebimento Não Fiscal MFD:"),
            .chamada =
                [](const P &p) { return Drv().FechaRecebimentoNaoFiscalMFD(Txt(p.TextoComplementar)); },
            .marca = {},
            .testa = {},
            .dialogo = exibe<TFormAumentaDescricao>(pr, S("Fecha Recebimento Não Fiscal MFD")),
        },
        {
            .menu = entrada(MenuComprovantes, "Inicia Fechamento Recebimento Não Fiscal MFD"),
            .titulo = S("Inicia Fechamento Recebimento Não Fiscal MFD"),
            .rotulo = S("Inicia Fechamento Recebimento Não Fiscal MFD:"),
            .chamada =
                [](const P &p) {
                    return Drv().IniciaFechamentoRecebimentoNaoFiscalMFD(
                        Txt(p.AcrescimoOuDesconto), Txt(p.TipoAcrescimoDesconto), Txt(p.ValorAcrescimo),
                        Txt(p.ValorAcrescimoDesconto));
                },
            .marca = ajusteMFD,
            .testa = ajusteMFD,
            .dialogo =
                exibe<TFormIniciaFechamentoCupomMFD>(pr, S("Inicia Fechamento Recebimento Não Fiscal MFD")),
        },
        {
            .menu = entrada(MenuComprovantes, "Cancela Recebimento Não Fiscal MFD"),
            .titulo = S("Cancela Recebimento Nao Fiscal MFD"),
            .rotulo = S("Cancela Recebimento Não Fiscal MFD:"),
            .chamada =
                [](const P &p) {
                    return Drv().CancelaRecebimentoNaoFiscalMFD(Txt(p.CpfCnpj), Txt(p.NomeConsumidor),
                                                                Txt(p.EnderecoConsumidor));
                },
            .marca = {&P::CpfCnpj},
            .testa = {&P::CpfCnpj},
            .dialogo = exibe<TFormCPF>(pr, S("Cancela Recebimento Não Fiscal MFD"), TFormCPF::AlturaCompleta),
        },
        {
            .menu = entrada(MenuComprovantes, "Efetua Forma Pagamento Não Fiscal"),
            .titulo = S("Efetua Forma de Pagamento Não Fiscal"),
            .rotulo = S("Efetua Forma de Pagamento Não Fiscal:"),
            .chamada =
                [](const P &p) {
                    return Drv().EfetuaFormaPagamentoDescricaoForma(Txt(p.FormaPagamento), Txt(p.Valor),
                                                                    Txt(p.Mensagem));
                },
            .marca = {&P::Valor, &P::FormaPagamento, &P::Mensagem},
            .testa = pagamento,
            .dialogo = exibe<TFormAberturaDia>(pr, S("Efetua Forma de Pagamento Não Fiscal"),
                                               TFormAberturaDia::AlturaComTexto),
        },
    };
}

std::vector<LinhaComando> relatoriosGerenciais(TFormPrincipal &pr)
{
    return {
        SemDialogo(entrada(MenuRelatorio, "Abre Relatório Gerencial"), "Abre Relatório Gerencial",
                   "Abre Relatorio Gerencial:", &ecf::Tabela::AbreRelatorioGerencial, true),
        {
            .menu = entrada(MenuRelatorio, "Abre Relatório Gerencial MFD"),
            .titulo = S("Abre Relatorio Gerencial MFD"),
            .rotulo = S("Abre Relatorio Gerencial:"),
            .chamada = [](const P &p) { return Drv().AbreRelatorioGerencialMFD(Txt(p.IndiceRelatorio)); },
            .marca = {&P::IndiceRelatorio},
            .testa = {&P::IndiceRelatorio},
            .dialogo = exibe<TFormRelatorioGerencial>(pr),
        },
        texto(pr, entrada(MenuRelatorio, "Envia Texto CNF"), "Enviar Texto CNF", "Enviar Texto CNF",
              "EnviarTextoCNF:", &ecf::Tabela::EnviarTextoCNF),
        texto(pr, entrada(MenuRelatorio, "Relatório Gerencial"), "Relatório Gerencial", "Relatorio Gerencial",
              "Relatorio Gerencial:", &ecf::Tabela::RelatorioGerencial),
        texto(pr, entrada(MenuRelatorio, "Usa Relatório Gerencial MFD"), "Usa Relatório Gerencial MFD",
              "Usa Relatorio Gerencial MFD",
              "Usa Relatório Gerencial MFD:", &ecf::Tabela::UsaRelatorioGerencialMFD),
        SemDialogo(entrada(MenuRelatorio, "Fecha Relatório Gerencial"), "Fecha Relatório Gerencial",
                   "Fecha Relatório Gerencial:", &ecf::Tabela::FechaRelatorioGerencial, true),
        SemDialogo(entrada(MenuRelatorio, "Fecha Relatório X ou Z"), "Fecha Relatório X ou Z",
                   "Fecha Relatório X ou Z:", &ecf::Tabela::FechaRelatorioXouZ, true),
    };
}

} // namespace

void RegistraNaoFiscal(TFormPrincipal &principal)
{
    principal.registraJanela<TFormAbreComprovanteNaoFiscalVinculado>();
    principal.registraJanela<TFormUsaComprovanteNaoFiscalVinculado>();
    principal.registraJanela<TFormImprimirRespostaCartao>();
    principal.registraJanela<TFormAbreRecebimentoNaoFiscal>();
    principal.registraJanela<TFormRecebimentoNaoFiscal>();
    principal.registraJanela<TFormRelatorioGerencial>();

    DefineComandos(principal, comprovantesVinculados(principal));
    DefineComandos(principal, comprovantes(principal));
    DefineComandos(principal, relatoriosGerenciais(principal));

    TFormPrincipal *const pr = &principal;
    principal.defineComando(entrada(MenuTEF, "Imprimir  Resposta  Cartão"), [pr] {
        ImprimeRespostaCartao(*pr, TFormImprimirRespostaCartao::AlturaComValor);
    });
    principal.defineComando(entrada(MenuTEF, "Imprimir Resposta"), [pr] {
        ImprimeRespostaCartao(*pr, TFormImprimirRespostaCartao::AlturaSemValor);
    });
}
