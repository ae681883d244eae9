// Authentication, cash drawer, cheque station and barcodes.
#include "Autenticacao.h"
#include "Cheque.h"
#include "CidadeFavorecido.h"
#include "CodigoBarras.h"
#include "Comandos.h"
#include "ConfiguraCodigoBarras.h"
#include "ImprimeCheque.h"
#include "Operador.h"
#include "Retorno.h"
#include "SaidaReferencia.h"
#include "Subsistemas.h"
#include "principal.h"

#include <memory>

namespace {

using P = ParametrosComando;

// A state query: the driver answers a state, the command is analysed first, and the
// message chosen by the state, if any, is shown in the box `caixa` before the log
// line. `consulta` makes the call and leaves the message (empty for none) in its
// argument; every run starts without one, so a run that made no call shows nothing.
using Caixa = void (Operador::*)(QWidget *, const QString &);
// Builds the command line for a state query. The message lives in one shared QString that three
// lambdas capture: prepara clears it, chamada lets consulta fill it during the driver call, and
// aposAnalise shows it. Sharing the same object is what carries the call's output to the later
// box; a captured copy would give each lambda a text of its own.
LinhaComando consultaEstado(TFormPrincipal &principal, QStringList menu, const char *titulo,
                            const char *rotulo, Caixa caixa, std::function<int(QString &)> consulta)
{
    // One message per command line, kept alive as long as any of its lambdas.
    const auto mensagem = std::make_shared<QString>();
    // The pointer is captured instead of the reference because aposAnalise outlives this call.
    TFormPrincipal *const pr = &principal;
    return {
        .menu = std::move(menu),
        .titulo = Utf8(titulo),
        .rotulo = Utf8(rotulo),
        .chamada = [mensagem, consulta](const P &) { return consulta(*mensagem); },
        .analisePrimeiro = true,
        .prepara = [mensagem](P &) { mensagem->clear(); },
        .aposAnalise =
            [pr, mensagem, caixa] {
                // An empty message means no box: either consulta left nothing, or no call ran
                // since prepara cleared it.
                if (!mensagem->isEmpty())
                    (operador().*caixa)(pr, *mensagem);
            },
    };
}

// The drawer's state as the printer reports it, 1 (or "001") closed and 0 (or "000")
// open. A query that did not answer 1 left no state to show, whatever its output holds.
QString MensagemGaveta(int resultado, bool fechada, bool aberta)
{
    // For example, a drawer query that returns 0 gives an empty message even if the state it wrote
    // is 1.
    if (resultado != 1)
        return {};
    // Closed is tested first. When both flags are false, for a state of 2 or the text "01", the
    // result is empty and no box is shown.
    return fechada ? Utf8("Gaveta fechada.") : aberta ? Utf8("Gaveta aberta.") : QString();
}

// The cheque station's state, 1 to 4; any other state has no message.
QString MensagemCheque(int estado)
{
    // Indexed by state minus one, so state 3 gives "Cheque posicionado.".
    static const char *const mensagens[] = {"Impressora Ok", "Cheque em impressão.", "Cheque posicionado.",
                                            "Aguardando posicionamento do cheque."};
    // The range check guards the index: 0, a negative state or 5 all give an empty text.
    return estado >= 1 && estado <= 4 ? Utf8(mensagens[estado - 1]) : QString();
}

// The state text "001" to "004" as the number it stands for; 0 for any other text.
int EstadoTexto(const QString &texto)
{
    // Only the exact texts "001" to "004" match; "1", " 001" or "0010" give 0, for which
    // MensagemCheque shows nothing.
    for (int i = 1; i <= 4; ++i)
        if (texto == QStringLiteral("00%1").arg(i))
            return i;
    return 0;
}

// Registers the authentication and drawer commands. The MFD and STR authentications take Mensagem
// from TFormAutenticacao; the other commands call the driver with no arguments and are analysed
// first; the two drawer queries go through consultaEstado.
void RegistraAutenticacaoGaveta(TFormPrincipal &principal)
{
    DefineComandos(
        principal,
        {
            {
                .menu = Caminho({"Autenticação", "Autenticação"}),
                .titulo = Utf8("Autenticação"),
                .rotulo = Utf8("Autenticação:"),
                .chamada = SemArgumentos(&ecf::Tabela::Autenticacao),
                .analisePrimeiro = true,
            },
            {
                .menu = Caminho({"Autenticação", "Autenticação MFD"}),
                .titulo = Utf8("Autenticação MFD"),
                .rotulo = Utf8("Autenticacao MFD:"),
                .chamada = [](const P &p) { return Drv().AutenticacaoMFD(Txt(Utf8("01")), Txt(p.Mensagem)); },
                .marca = {&P::Mensagem},
                .testa = {&P::Mensagem},
                .dialogo = Exibe<TFormAutenticacao>(principal),
            },
            {
                .menu = Caminho({"Autenticação", "Autenticação STR"}),
                .titulo = Utf8("Autenticação STR"),
                .rotulo = Utf8("Autenticacao STR:"),
                .chamada = [](const P &p) { return Drv().AutenticacaoStr(Txt(p.Mensagem)); },
                .marca = {&P::Mensagem},
                .testa = {&P::Mensagem},
                .dialogo = Exibe<TFormAutenticacao>(principal),
            },
            {
                .menu = Caminho({"Autenticação", "Verifica Doc Autenticação"}),
                .titulo = Utf8("Verifica Doc Autenticação"),
                .rotulo = Utf8("Verifica Doc Autenticação:"),
                .chamada = SemArgumentos(&ecf::Tabela::VerificaDocAutenticacao),
                .analisePrimeiro = true,
            },
            {
                .menu = Caminho({"Gaveta", "Aciona Gaveta"}),
                .titulo = Utf8("Aciona Gaveta"),
                .rotulo = Utf8("Aciona Gaveta:"),
                .chamada = SemArgumentos(&ecf::Tabela::AcionaGaveta),
                .analisePrimeiro = true,
            },
            consultaEstado(principal, Caminho({"Gaveta", "Verifica Estado Gaveta"}), "Verifica Estado Gaveta",
                           "Verifica Estado Gaveta:", &Operador::informa,
                           [](QString &mensagem) {
                               // If the driver leaves estado untouched it reads as 0, meaning
                               // open, but MensagemGaveta shows nothing unless r is 1.
                               int estado = 0;
                               // The driver writes the state through the pointer; r both gates the
                               // message and becomes the command's result.
                               const int r = Drv().VerificaEstadoGaveta(&estado);
                               mensagem = MensagemGaveta(r, estado == 1, estado == 0);
                               return r;
                           }),
            consultaEstado(principal, Caminho({"Gaveta", "Verifica Estado Gaveta Str"}),
                           "Verifica Estado Gaveta Str", "Verifica Estado Gaveta Str:", &Operador::informa,
                           [](QString &mensagem) {
                               // Points at its own empty buffer at start, so an answer the driver
                               // never writes reads as empty and gives no message.
                               SaidaReferencia estado;
                               const int r = Drv().VerificaEstadoGavetaStr(estado);
                               const QString t = estado.texto();
                               // Only the exact texts "001" and "000" count; any other text gives
                               // no message.
                               mensagem = MensagemGaveta(r, t == Utf8("001"), t == Utf8("000"));
                               return r;
                           }),
        });
}

// The slots the cheque dialog fills; all but Mensagem must come back from it.
const std::vector<Slot> SlotsCheque = {&P::Cidade, &P::Favorecido, &P::NumeroBanco,
                                       &P::Data,   &P::Valor,      &P::Mensagem};
const std::vector<Slot> SlotsChequeTestados = {&P::Cidade, &P::Favorecido, &P::NumeroBanco, &P::Data,
                                               &P::Valor};

// Registers the cheque commands. Imprime Cheque and Imprime Cheque MFD share TFormImprimeCheque,
// and cheque(verso) builds for each the showing step that hides or shows the back-print group.
void RegistraCheque(TFormPrincipal &principal)
{
    // Captured by pointer in the nested lambdas, which outlive this function.
    TFormPrincipal *const pr = &principal;
    // The cheque dialog, with or without the field that prints the back.
    auto cheque = [pr](bool verso) {
        // cheque(false) serves the plain cheque and hides the group; cheque(true) serves the MFD
        // cheque and shows it.
        return [pr, verso] {
            TFormImprimeCheque &d = *pr->janela<TFormImprimeCheque>();
            // Set before ExibeDialogo, so the form matches the command that shows it.
            d.defineVerso(verso);
            ExibeDialogo(d);
        };
    };
    DefineComandos(
        principal,
        {
            {
                .menu = Caminho({"Cheque", "Programa Moeda Singular"}),
                .titulo = Utf8("Programa Moeda Singular"),
                .rotulo = Utf8("Programa Moeda Singular:"),
                .chamada = [](const P &p) { return Drv().ProgramaMoedaSingular(Txt(p.NomeMoeda)); },
                .marca = {&P::NomeMoeda},
                .testa = {&P::NomeMoeda},
                .dialogo = Exibe<TFormCheque>(principal, Utf8("Programa Moeda Singular")),
            },
            {
                .menu = Caminho({"Cheque", "Programa Moeda Plural"}),
                .titulo = Utf8("Programa Moeda Plural"),
                .rotulo = Utf8("Programa Moeda Plural:"),
                .chamada = [](const P &p) { return Drv().ProgramaMoedaPlural(Txt(p.NomeMoeda)); },
                .marca = {&P::NomeMoeda},
                .testa = {&P::NomeMoeda},
                .dialogo = Exibe<TFormCheque>(principal, Utf8("Programa Moeda Plural")),
            },
            {
                .menu = Caminho({"Cheque", "Inclui Cidade Favorecido"}),
                .titulo = Utf8("Inclui Cidade Favorecido"),
                .rotulo = Utf8("Inclui Cidade Favorecido:"),
                .chamada =
                    [](const P &p) { return Drv().IncluiCidadeFavorecido(Txt(p.Cidade), Txt(p.Favorecido)); },
                .marca = {&P::Cidade, &P::Favorecido},
                .testa = {&P::Cidade, &P::Favorecido},
                .dialogo = Exibe<TFormCidadeFavorecido>(principal),
            },
            {
                .menu = Caminho({"Cheque", "Imprime Cheque"}),
                .titulo = Utf8("Imprime Cheque"),
                .rotulo = Utf8("Imprime Cheque:"),
                .chamada =
                    [](const P &p) {
                        // ImprimeVerso is not passed here, so whatever the dialog wrote into it
                        // has no effect on this command.
                        return Drv().ImprimeCheque(Txt(p.NumeroBanco), Txt(p.Valor), Txt(p.Favorecido),
                                                   Txt(p.Cidade), Txt(p.Data), Txt(p.Mensagem));
                    },
                .marca = SlotsCheque,
                .testa = SlotsChequeTestados,
                .dialogo = cheque(false),
            },
            {
                .menu = Caminho({"Cheque", "Imprime Cheque MFD"}),
                .titulo = Utf8("Imprime Cheque MFD"),
                .rotulo = Utf8("Imprime Cheque MFD:"),
                // The bare result, in a box of its own, before the log line.
                .chamada =
                    [pr](const P &p) {
                        // Same arguments as the plain cheque plus ImprimeVerso, which the dialog
                        // sets to "1" or "0".
                        const int r = Drv().ImprimeChequeMFD(Txt(p.NumeroBanco), Txt(p.Valor),
                                                             Txt(p.Favorecido), Txt(p.Cidade), Txt(p.Data),
                                                             Txt(p.Mensagem), Txt(p.ImprimeVerso));
                        // The box comes before the return, so it appears before the command is
                        // logged.
                        operador().informa(pr, QString::number(r));
                        return r;
                    },
                .marca =
                    [] {
                        // ImprimeVerso is added to the marked slots only; the tested list stays
                        // SlotsChequeTestados, so the back-print choice is never required.
                        std::vector<Slot> s = SlotsCheque;
                        s.push_back(&P::ImprimeVerso);
                        return s;
                    }(),
                .testa = SlotsChequeTestados,
                .dialogo = cheque(true),
            },
            {
                .menu = Caminho({"Cheque", "Imprime Cópia Cheque"}),
                .titulo = Utf8("Imprime Cópia Cheque"),
                .rotulo = Utf8("Imprime Cópia Cheque:"),
                .chamada = SemArgumentos(&ecf::Tabela::ImprimeCopiaCheque),
                .analisePrimeiro = true,
            },
            {
                .menu = Caminho({"Cheque", "Cancela Impressão Cheque"}),
                .titulo = Utf8("Cancela Impressão Cheque"),
                .rotulo = Utf8("Cancela Impressão Cheque:"),
                .chamada = SemArgumentos(&ecf::Tabela::CancelaImpressaoCheque),
                .analisePrimeiro = true,
            },
            consultaEstado(principal, Caminho({"Cheque", "Verifica Status Cheque"}), "Verifica Estado Cheque",
                           "Verifica Estado Cheque:", &Operador::mensagem,
                           [](QString &mensagem) {
                               int estado = 0;
                               const int r = Drv().VerificaStatusCheque(&estado);
                               // Unlike the drawer queries, the message depends on the state alone
                               // and not on r: a call that fails but writes 2 still shows "Cheque
                               // em impressão.".
                               mensagem = MensagemCheque(estado);
                               return r;
                           }),
            consultaEstado(principal, Caminho({"Cheque", "Verifica Status Cheque STR"}),
                           "Verifica Status Cheque Str", "Verifica Status Cheque Str:", &Operador::mensagem,
                           [](QString &mensagem) {
                               SaidaReferencia estado;
                               const int r = Drv().VerificaStatusChequeStr(estado);
                               // The text goes through EstadoTexto first, so "002" shows the same
                               // message as state 2 from the numeric query.
                               mensagem = MensagemCheque(EstadoTexto(estado.texto()));
                               return r;
                           }),
            // Whatever the cheque's data, it is shown as read; nothing read shows nothing.
            consultaEstado(principal, Caminho({"Cheque", "Leitura Cheque MFD"}), "Leitura Cheque MFD",
                           "Leitura Cheque MFD:", &Operador::mensagem,
                           [](QString &mensagem) {
                               SaidaReferencia dados;
                               const int r = Drv().LeituraChequeMFD(dados);
                               // The text is shown whatever r is; texto() cuts it at the first NUL
                               // or control byte.
                               mensagem = dados.texto();
                               return r;
                           }),
            // Offered only when the reading itself was executed: after a refusal the file
            // is an earlier one.
            {
                .menu = Caminho({"Cheque", "Leitura Leiautes Cheques"}),
                .titulo = Utf8("Leitura Leiautes Cheques"),
                .rotulo = Utf8("Leitura Leiautes Cheques:"),
                .chamada = SemArgumentos(&ecf::Tabela::LeituraLeiautesCheques),
                .analisePrimeiro = true,
                .oferta = {Utf8("Deseja abrir o arquivo Retorno.TXT?"), Utf8("RETORNO.TXT")},
            },
        });
}

// Registers the barcode commands: a configuration line that only shows its dialog, then one line
// for each entry of Simbologias, each calling its own driver member with DadosCodigoBarras.
void RegistraCodigoBarras(TFormPrincipal &principal)
{
    // Only the menu and the dialog are set here; every other field keeps its default.
    std::vector<LinhaComando> linhas = {{
        .menu = Caminho({"Código de Barras", "Configura Código de Barras MFD"}),
        .dialogo = Exibe<TFormConfiguraCodigoBarras>(principal),
    }};
    for (const Simbologia &s : Simbologias) {
        const QString titulo = Utf8(s.titulo);
        // Copied into a local so the lambda captures just the member-function pointer, not the
        // Simbologia entry.
        const auto funcao = s.funcao;
        linhas.push_back({
            .menu = Caminho({"Código de Barras", s.menu}),
            .titulo = titulo,
            .rotulo = titulo + QLatin1Char(':'),
            .chamada = [funcao](const P &p) { return (Drv().*funcao)(Txt(p.DadosCodigoBarras)); },
            .marca = {&P::DadosCodigoBarras},
            .testa = {&P::DadosCodigoBarras},
            .dialogo = Exibe<TFormCOdigoBarras>(principal, titulo),
        });
    }
    // All lines are defined at once, the configuration line first.
    DefineComandos(principal, linhas);
}

} // namespace

// Registers the six dialog types with the main form, then the three groups of commands.
void RegistraPerifericos(TFormPrincipal &principal)
{
    // The command lines built below reach these windows through Exibe and janela.
    principal.registraJanela<TFormAutenticacao>();
    principal.registraJanela<TFormCheque>();
    principal.registraJanela<TFormCidadeFavorecido>();
    principal.registraJanela<TFormImprimeCheque>();
    principal.registraJanela<TFormConfiguraCodigoBarras>();
    principal.registraJanela<TFormCOdigoBarras>();

    RegistraAutenticacaoGaveta(principal);
    RegistraCheque(principal);
    RegistraCodigoBarras(principal);
}
