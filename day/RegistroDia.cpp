// The day cycle: day opening, X reading, Z reduction and day closing; the fiscal
// memory readings, printed or written to RETORNO.TXT.
#include "AberturaDia.h"
#include "Comandos.h"
#include "ReducaoZ.h"
#include "SeLData.h"
#include "SelReducao.h"
#include "Subsistemas.h"
#include "principal.h"

namespace {

using P = ParametrosComando;

// The ranges of the fiscal memory readings: two dates or two Z reductions, both
// marked before the dialog and the call made only when OK replaced them.
const std::vector<Slot> PorData = {&P::DataInicial, &P::DataFinal};
// Each pair names the members that the matching dialog's OK writes through its slot pointers:
// TFormSeLData fills DataInicial and DataFinal, and TFormSelReducao fills ReducaoInicial and
// ReducaoFinal. A pair used with a dialog of the other kind would never see its fields replaced.
const std::vector<Slot> PorReducao = {&P::ReducaoInicial, &P::ReducaoFinal};

// The serial readings write RETORNO.TXT and offer it.
const OfertaArquivo RetornoTxt = {Utf8("Deseja abrir o arquivo RETORNO.TXT?"), Utf8("RETORNO.TXT")};

} // namespace

// Registers the four dialog classes with the main window and then defines twelve commands: day
// opening, X reading, day closing, Z reduction, and the four fiscal memory readings twice, once
// printed and once written to RETORNO.TXT.
void RegistraDia(TFormPrincipal &principal)
{
    principal.registraJanela<TFormAberturaDia>();
    principal.registraJanela<TFormReducaoZ>();
    principal.registraJanela<TFormSeLData>();
    principal.registraJanela<TFormSelReducao>();

    // Four show functions, built once, each shared by a printed and a serial reading.
    // AlturaSimples (142) hides the group Tipo and AlturaMFD (185) shows it, so only the MFD
    // entries let the operator choose between "Simples" and "Completa". The plain entries never
    // pass TipoLeitura, and the "S" or "C" their dialog still writes goes unused.
    const auto dataSimples = Exibe<TFormSeLData>(principal, {}, TFormFaixaLeitura::AlturaSimples);
    const auto dataMFD = Exibe<TFormSeLData>(principal, {}, TFormFaixaLeitura::AlturaMFD);
    const auto reducaoSimples = Exibe<TFormSelReducao>(principal, {}, TFormFaixaLeitura::AlturaSimples);
    const auto reducaoMFD = Exibe<TFormSelReducao>(principal, {}, TFormFaixaLeitura::AlturaMFD);

    // Each entry joins a menu path, a title and a caption to one driver call built from
    // Parametros. For the day opening, AlturaPagamento (129) shows only the value and the payment
    // method, the two fields in marca and testa. OK still writes Mensagem and Indice, which
    // AberturaDoDia does not take. Valor reaches the call without its first comma: the starting
    // "000000000100,00" goes as "00000000010000".
    DefineComandos(
        principal,
        {
            {
                .menu = Caminho({"Início do Dia", "Abertura do dia"}),
                .titulo = Utf8("Abertura do dia"),
                .rotulo = Utf8("Abertura do Dia:"),
                .chamada =
                    [](const P &p) { return Drv().AberturaDoDia(Txt(p.Valor), Txt(p.FormaPagamento)); },
                .marca = {&P::Valor, &P::FormaPagamento},
                .testa = {&P::Valor, &P::FormaPagamento},
                .dialogo = Exibe<TFormAberturaDia>(principal, Utf8("Abertura do Dia"),
                                                   TFormAberturaDia::AlturaPagamento),
            },
            {
                .menu = Caminho({"Leituras Fiscais", "Leitura X"}),
                .titulo = Utf8("Leitura X"),
                .rotulo = Utf8("Leitura X:"),
                .chamada = SemArgumentos(&ecf::Tabela::LeituraX),
                .analisePrimeiro = true,
                .longa = true,
            },
            // The day closing makes the printer emit a Z reduction: the operator confirms it first.
            {
                .menu = Caminho({"Encerramento do Dia", "Fechamento do Dia"}),
                .titulo = Utf8("Fechamento do Dia"),
                .rotulo = Utf8("Fechamento do Dia:"),
                .chamada = SemArgumentos(&ecf::Tabela::FechamentoDoDia),
                .analisePrimeiro = true,
                .longa = true,
                .confirmacao = Utf8("Confirma Fechamento do Dia ? Esta função emitirá um Redução Z e "
                                    "poderá bloquear o ECF."),
            },
            // The Z reduction begins before its dialog, which is shown over a busy main
            // window. OK sets the date and the time together; a close without OK ends
            // the command with nothing called or logged, and "Aguarde ..." goes.
            {
                .menu = Caminho({"Encerramento do Dia", "Redução Z"}),
                .titulo = Utf8("Redução Z"),
                .rotulo = Utf8("Redução Z:"),
                .chamada = [](const P &p) { return Drv().ReducaoZ(Txt(p.Data), Txt(p.Hora)); },
                .marca = {&P::Data, &P::Hora},
                .testa = {&P::Data, &P::Hora},
                .dialogo = Exibe<TFormReducaoZ>(principal),
                .longa = true,
                .iniciaAntesDoDialogo = true,
                .apagaAguardeSemOk = true,
            },

            // The fiscal memory readings, printed.
            {
                .menu = Caminho({"Leituras Fiscais", "Leitura da Memória Fiscal", "Por Data"}),
                .titulo = Utf8("LMF por Data"),
                .rotulo = Utf8("Leitura da Memória Fiscal por Data:"),
                .chamada =
                    [](const P &p) {
                        // Both ends are the "dd/mm/yy" text of the date dialog, separators
                        // included, and both are set to today's date at each showing, so an
                        // unchanged range starts and ends on the same day.
                        return Drv().LeituraMemoriaFiscalData(Txt(p.DataInicial), Txt(p.DataFinal));
                    },
                .marca = PorData,
                .testa = PorData,
                .dialogo = dataSimples,
                .longa = true,
            },
            {
                .menu = Caminho({"Leituras Fiscais", "Leitura da Memória Fiscal", "Por Data MFD"}),
                .titulo = Utf8("LMF por Data MFD"),
                .rotulo = Utf8("Leitura da Memória Fiscal por Data MFD:"),
                .chamada =
                    [](const P &p) {
                        // TipoLeitura is in neither marca nor testa; it still matches the dates,
                        // since the range dialog's OK writes all three together, "C" when
                        // "Completa" is chosen and "S" otherwise.
                        return Drv().LeituraMemoriaFiscalDataMFD(Txt(p.DataInicial), Txt(p.DataFinal),
                                                                 Txt(p.TipoLeitura));
                    },
                .marca = PorData,
                .testa = PorData,
                .dialogo = dataMFD,
                .longa = true,
            },
            {
                .menu = Caminho({"Leituras Fiscais", "Leitura da Memória Fiscal", "Por Redução"}),
                .titulo = Utf8("LMF por Reducao"),
                .rotulo = Utf8("Leitura da Memória Fiscal por Reducao:"),
                .chamada =
                    [](const P &p) {
                        // The ends are the four-digit text of the "!9999" fields, "0001" and
                        // "9999" until the operator changes them, and the dialog keeps what was
                        // typed for its next showing.
                        return Drv().LeituraMemoriaFiscalReducao(Txt(p.ReducaoInicial), Txt(p.ReducaoFinal));
                    },
                .marca = PorReducao,
                .testa = PorReducao,
                .dialogo = reducaoSimples,
                .longa = true,
            },
            {
                .menu = Caminho({"Leituras Fiscais", "Leitura da Memória Fiscal", "Por Redução MFD"}),
                .titulo = Utf8("LMF por Reducao"),
                .rotulo = Utf8("Leitura da Memória Fiscal por Reducao:"),
                .chamada =
                    [](const P &p) {
                        // Shown at AlturaMFD, so the kind comes from the group Tipo; the arguments
                        // go as start, end, kind.
                        return Drv().LeituraMemoriaFiscalReducaoMFD(Txt(p.ReducaoInicial),
                                                                    Txt(p.ReducaoFinal), Txt(p.TipoLeitura));
                    },
                .marca = PorReducao,
                .testa = PorReducao,
                .dialogo = reducaoMFD,
                .longa = true,
            },

            // The same readings written to RETORNO.TXT, offered when the reading itself
            // returned 1 (not when only the status query of a failure did).
            {
                .menu = Caminho({"Movimento Gravado ECF", "Leitura Memória Fiscal Serial", "Por Data"}),
                .titulo = Utf8("LMF Serial por Data"),
                .rotulo = Utf8("Leitura da Memória Fiscal Serial por Data:"),
                .chamada =
                    [](const P &p) {
                        // Shares dataSimples with the printed reading by dates; the two differ
                        // only in the driver call and in RetornoTxt, which offers the written
                        // file.
                        return Drv().LeituraMemoriaFiscalSerialData(Txt(p.DataInicial), Txt(p.DataFinal));
                    },
                .marca = PorData,
                .testa = PorData,
                .dialogo = dataSimples,
                .longa = true,
                .oferta = RetornoTxt,
            },
            {
                .menu = Caminho({"Movimento Gravado ECF", "Leitura Memória Fiscal Serial", "Por Data MFD"}),
                .titulo = Utf8("LMF Serial por Data MFD"),
                .rotulo = Utf8("Leitura da Memória Fiscal Serial por Data MFD:"),
                .chamada =
                    [](const P &p) {
                        // Same three arguments, in the same order, as the printed MFD reading by
                        // dates.
                        return Drv().LeituraMemoriaFiscalSerialDataMFD(Txt(p.DataInicial), Txt(p.DataFinal),
                                                                       Txt(p.TipoLeitura));
                    },
                .marca = PorData,
                .testa = PorData,
                .dialogo = dataMFD,
                .longa = true,
                .oferta = RetornoTxt,
            },
            {
                .menu = Caminho({"Movimento Gravado ECF", "Leitura Memória Fiscal Serial", "Por Redução"}),
                .titulo = Utf8("LMF Serial por Reducao"),
                .rotulo = Utf8("Leitura da Memória Fiscal Serial por Reducao:"),
                .chamada =
                    [](const P &p) {
                        // Shares reducaoSimples with the printed reading by reductions.
                        return Drv().LeituraMemoriaFiscalSerialReducao(Txt(p.ReducaoInicial),
                                                                       Txt(p.ReducaoFinal));
                    },
                .marca = PorReducao,
                .testa = PorReducao,
                .dialogo = reducaoSimples,
                .longa = true,
                .oferta = RetornoTxt,
            },
            {
                .menu =
                    Caminho({"Movimento Gravado ECF", "Leitura Memória Fiscal Serial", "Por Redução MFD"}),
                .titulo = Utf8("LMF Serial por Reducao"),
                .rotulo = Utf8("Leitura da Memória Fiscal Serial por Reducao:"),
                .chamada =
                    [](const P &p) {
                        // The last entry: the reduction range and its kind, written to RETORNO.TXT
                        // and offered as the other three serial readings are.
                        return Drv().LeituraMemoriaFiscalSerialReducaoMFD(
                            Txt(p.ReducaoInicial), Txt(p.ReducaoFinal), Txt(p.TipoLeitura));
                    },
                .marca = PorReducao,
                .testa = PorReducao,
                .dialogo = reducaoMFD,
                .longa = true,
                .oferta = RetornoTxt,
            },
        });
}
