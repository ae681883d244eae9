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

namespace {

QString S(const char *texto)
{
    return QString::fromUtf8(texto);
}

using P = ParametrosComando;

// A state query: the driver answers a state, the command is analysed first, and the
// message chosen by the state, if any, is shown in the box `caixa` before the log
// line. `consulta` makes the call and leaves the message (empty for none) in its
// second argument.
using Caixa = void (Operador::*)(QWidget *, const QString &);
void ConsultaEstado(TFormPrincipal &principal, const char *titulo, const char *rotulo, Caixa caixa,
                    const std::function<int(QString &)> &consulta)
{
    QString mensagem;
    Comando c;
    c.titulo = S(titulo);
    c.rotulo = S(rotulo);
    c.chamada = [&] { return ecf::Driver ? consulta(mensagem) : 0; };
    c.analisePrimeiro = true;
    c.aposAnalise = [&] {
        if (!mensagem.isEmpty())
            (operador().*caixa)(&principal, mensagem);
    };
    ExecutaComando(c);
}

// The drawer's state as the printer reports it, 1 (or "001") closed and 0 (or "000")
// open. A query that did not answer 1 left no state to show, whatever its output holds.
QString MensagemGaveta(int resultado, bool fechada, bool aberta)
{
    if (resultado != 1)
        return {};
    return fechada ? S("Gaveta fechada.") : aberta ? S("Gaveta aberta.") : QString();
}

// The cheque station's state, 1 to 4; any other state has no message.
QString MensagemCheque(int estado)
{
    static const char *const mensagens[] = {"Impressora Ok", "Cheque em impressão.", "Cheque posicionado.",
                                            "Aguardando posicionamento do cheque."};
    return estado >= 1 && estado <= 4 ? S(mensagens[estado - 1]) : QString();
}

// The state text "001" to "004" as the number it stands for; 0 for any other text.
int EstadoTexto(const QString &texto)
{
    for (int i = 1; i <= 4; ++i)
        if (texto == QStringLiteral("00%1").arg(i))
            return i;
    return 0;
}

void RegistraAutenticacaoGaveta(TFormPrincipal &principal)
{
    TFormPrincipal *janela = &principal;
    auto dialogo = [janela] { ExibeDialogo(*janela->janela<TFormAutenticacao>()); };
    DefineComandos(
        principal,
        {
            SemDialogo({S("Autenticação"), S("Autenticação")}, "Autenticação",
                       "Autenticação:", &ecf::Tabela::Autenticacao, true),
            {
                .menu = {S("Autenticação"), S("Autenticação MFD")},
                .titulo = S("Autenticação MFD"),
                .rotulo = S("Autenticacao MFD:"),
                .chamada = [](const P &p) { return Drv().AutenticacaoMFD(Txt(S("01")), Txt(p.Mensagem)); },
                .marca = {&P::Mensagem},
                .testa = {&P::Mensagem},
                .dialogo = dialogo,
            },
            {
                .menu = {S("Autenticação"), S("Autenticação STR")},
                .titulo = S("Autenticação STR"),
                .rotulo = S("Autenticacao STR:"),
                .chamada = [](const P &p) { return Drv().AutenticacaoStr(Txt(p.Mensagem)); },
                .marca = {&P::Mensagem},
                .testa = {&P::Mensagem},
                .dialogo = dialogo,
            },
            SemDialogo({S("Autenticação"), S("Verifica Doc Autenticação")}, "Verifica Doc Autenticação",
                       "Verifica Doc Autenticação:", &ecf::Tabela::VerificaDocAutenticacao, true),
            SemDialogo({S("Gaveta"), S("Aciona Gaveta")}, "Aciona Gaveta",
                       "Aciona Gaveta:", &ecf::Tabela::AcionaGaveta, true),
        });

    principal.defineComando({S("Gaveta"), S("Verifica Estado Gaveta")}, [janela] {
        ConsultaEstado(*janela, "Verifica Estado Gaveta", "Verifica Estado Gaveta:", &Operador::informa,
                       [](QString &mensagem) {
                           int estado = 0;
                           const int r = Drv().VerificaEstadoGaveta(&estado);
                           mensagem = MensagemGaveta(r, estado == 1, estado == 0);
                           return r;
                       });
    });
    principal.defineComando({S("Gaveta"), S("Verifica Estado Gaveta Str")}, [janela] {
        ConsultaEstado(*janela, "Verifica Estado Gaveta Str",
                       "Verifica Estado Gaveta Str:", &Operador::informa, [](QString &mensagem) {
                           SaidaReferencia estado;
                           const int r = Drv().VerificaEstadoGavetaStr(estado);
                           const QString t = estado.texto();
                           mensagem = MensagemGaveta(r, t == S("001"), t == S("000"));
                           return r;
                       });
    });
}

// The slots the cheque dialog fills; all but Mensagem must come back from it.
const std::vector<Slot> SlotsCheque = {&P::Cidade, &P::Favorecido, &P::NumeroBanco,
                                       &P::Data,   &P::Valor,      &P::Mensagem};
const std::vector<Slot> SlotsChequeTestados = {&P::Cidade, &P::Favorecido, &P::NumeroBanco, &P::Data,
                                               &P::Valor};

void RegistraCheque(TFormPrincipal &principal)
{
    TFormPrincipal *janela = &principal;
    auto moeda = [janela](const char *titulo) {
        return [janela, titulo] { ExibeDialogo(*janela->janela<TFormCheque>(), S(titulo)); };
    };
    auto cheque = [janela](bool verso) {
        return [janela, verso] {
            TFormImprimeCheque &d = *janela->janela<TFormImprimeCheque>();
            d.defineVerso(verso);
            ExibeDialogo(d);
        };
    };
    const LinhaComando leiautes =
        SemDialogo({S("Cheque"), S("Leitura Leiautes Cheques")}, "Leitura Leiautes Cheques",
                   "Leitura Leiautes Cheques:", &ecf::Tabela::LeituraLeiautesCheques, true);
    DefineComandos(
        principal,
        {
            {
                .menu = {S("Cheque"), S("Programa Moeda Singular")},
                .titulo = S("Programa Moeda Singular"),
                .rotulo = S("Programa Moeda Singular:"),
                .chamada = [](const P &p) { return Drv().ProgramaMoedaSingular(Txt(p.NomeMoeda)); },
                .marca = {&P::NomeMoeda},
                .testa = {&P::NomeMoeda},
                .dialogo = moeda("Programa Moeda Singular"),
            },
            {
                .menu = {S("Cheque"), S("Programa Moeda Plural")},
                .titulo = S("Programa Moeda Plural"),
                .rotulo = S("Programa Moeda Plural:"),
                .chamada = [](const P &p) { return Drv().ProgramaMoedaPlural(Txt(p.NomeMoeda)); },
                .marca = {&P::NomeMoeda},
                .testa = {&P::NomeMoeda},
                .dialogo = moeda("Programa Moeda Plural"),
            },
            {
                .menu = {S("Cheque"), S("Inclui Cidade Favorecido")},
                .titulo = S("Inclui Cidade Favorecido"),
                .rotulo = S("Inclui Cidade Favorecido:"),
                .chamada =
                    [](const P &p) { return Drv().IncluiCidadeFavorecido(Txt(p.Cidade), Txt(p.Favorecido)); },
                .marca = {&P::Cidade, &P::Favorecido},
                .testa = {&P::Cidade, &P::Favorecido},
                .dialogo = [janela] { ExibeDialogo(*janela->janela<TFormCidadeFavorecido>()); },
            },
            {
                .menu = {S("Cheque"), S("Imprime Cheque")},
                .titulo = S("Imprime Cheque"),
                .rotulo = S("Imprime Cheque:"),
                .chamada =
                    [](const P &p) {
                        return Drv().ImprimeCheque(Txt(p.NumeroBanco), Txt(p.Valor), Txt(p.Favorecido),
                                                   Txt(p.Cidade), Txt(p.Data), Txt(p.Mensagem));
                    },
                .marca = SlotsCheque,
                .testa = SlotsChequeTestados,
                .dialogo = cheque(false),
            },
            {
                .menu = {S("Cheque"), S("Imprime Cheque MFD")},
                .titulo = S("Imprime Cheque MFD"),
                .rotulo = S("Imprime Cheque MFD:"),
                // The bare result, in a box of its own, before the log line.
                .chamada =
                    [janela](const P &p) {
                        const int r = Drv().ImprimeChequeMFD(Txt(p.NumeroBanco), Txt(p.Valor),
                                                             Txt(p.Favorecido), Txt(p.Cidade), Txt(p.Data),
                                                             Txt(p.Mensagem), Txt(p.ImprimeVerso));
                        operador().informa(janela, QString::number(r));
                        return r;
                    },
                .marca =
                    [] {
                        std::vector<Slot> s = SlotsCheque;
                        s.push_back(&P::ImprimeVerso);
                        return s;
                    }(),
                .testa = SlotsChequeTestados,
                .dialogo = cheque(true),
            },
            SemDialogo({S("Cheque"), S("Imprime Cópia Cheque")}, "Imprime Cópia Cheque",
                       "Imprime Cópia Cheque:", &ecf::Tabela::ImprimeCopiaCheque, true),
            SemDialogo({S("Cheque"), S("Cancela Impressão Cheque")}, "Cancela Impressão Cheque",
                       "Cancela Impressão Cheque:", &ecf::Tabela::CancelaImpressaoCheque, true),
        });

    principal.defineComando({S("Cheque"), S("Verifica Status Cheque")}, [janela] {
        ConsultaEstado(*janela, "Verifica Estado Cheque", "Verifica Estado Cheque:", &Operador::mensagem,
                       [](QString &mensagem) {
                           int estado = 0;
                           const int r = Drv().VerificaStatusCheque(&estado);
                           mensagem = MensagemCheque(estado);
                           return r;
                       });
    });
    principal.defineComando({S("Cheque"), S("Verifica Status Cheque STR")}, [janela] {
        ConsultaEstado(*janela, "Verifica Status Cheque Str",
                       "Verifica Status Cheque Str:", &Operador::mensagem, [](QString &mensagem) {
                           SaidaReferencia estado;
                           const int r = Drv().VerificaStatusChequeStr(estado);
                           mensagem = MensagemCheque(EstadoTexto(estado.texto()));
                           return r;
                       });
    });
    principal.defineComando({S("Cheque"), S("Leitura Cheque MFD")}, [janela] {
        // Whatever the cheque's data, it is shown as read; nothing read shows nothing.
        ConsultaEstado(*janela, "Leitura Cheque MFD", "Leitura Cheque MFD:", &Operador::mensagem,
                       [](QString &mensagem) {
                           SaidaReferencia dados;
                           const int r = Drv().LeituraChequeMFD(dados);
                           mensagem = dados.texto();
                           return r;
                       });
    });
    principal.defineComando(leiautes.menu, [janela, leiautes] {
        // Offered only when the reading itself was executed: after a refusal the file
        // is an earlier one.
        const int resultado = ExecutaLinha(*janela, leiautes);
        OfereceArquivo({S("Deseja abrir o arquivo Retorno.TXT?"), S("RETORNO.TXT")}, resultado);
    });
}

void RegistraCodigoBarras(TFormPrincipal &principal)
{
    TFormPrincipal *janela = &principal;
    principal.defineComando({S("Código de Barras"), S("Configura Código de Barras MFD")},
                            [janela] { ExibeDialogo(*janela->janela<TFormConfiguraCodigoBarras>()); });
    std::vector<LinhaComando> linhas;
    for (const Simbologia &s : Simbologias) {
        const QString titulo = S(s.titulo);
        const auto funcao = s.funcao;
        linhas.push_back({
            .menu = {S("Código de Barras"), S(s.menu)},
            .titulo = titulo,
            .rotulo = titulo + QLatin1Char(':'),
            .chamada = [funcao](const P &p) { return (Drv().*funcao)(Txt(p.DadosCodigoBarras)); },
            .marca = {&P::DadosCodigoBarras},
            .testa = {&P::DadosCodigoBarras},
            .dialogo = [janela, titulo] { ExibeDialogo(*janela->janela<TFormCOdigoBarras>(), titulo); },
        });
    }
    DefineComandos(principal, linhas);
}

} // namespace

void RegistraPerifericos(TFormPrincipal &principal)
{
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
