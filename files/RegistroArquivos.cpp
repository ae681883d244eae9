// Fiscal memory readings and the fiscal data files: Sintegra, downloads, journal
// formatting, document capture, COTEPE.
#include "CapturaDocumentos.h"
#include "Comandos.h"
#include "DadosMFD.h"
#include "Download.h"
#include "GeraRegistroCAT52.h"
#include "MenuArquivos.h"
#include "ReproduzirMFMFD.h"
#include "Retorno.h"
#include "SeLData.h"
#include "SelReducao.h"
#include "Sintegra.h"
#include "Subsistemas.h"
#include "TabelaMercadoriasServicos.h"
#include "principal.h"

#include <memory>

namespace {

QString S(const char *texto)
{
    return QString::fromUtf8(texto);
}

using ecf::T;
using Faixa = ecf::Ponteiro<T, T> ecf::Tabela::*;        // start, end
using FaixaTipo = ecf::Ponteiro<T, T, T> ecf::Tabela::*; // start, end, reading kind

const QString PerguntaRetorno = S("Deseja abrir o arquivo RETORNO.TXT?");
const char *const PerguntaArquivoSintegra = "Deseja abrir o arquivo SINTEGRA.TXT?";
const QString Retorno = S("RETORNO.TXT");

// The command's end whatever happened in it: the main window back, its cursor, a repaint.
void Conclui(TFormPrincipal &principal)
{
    HabilitaTela(1);
    principal.setCursor(Qt::ArrowCursor);
    principal.repaint();
}

// A fiscal memory reading: the range's two slots marked, the dialog of its range with
// the height of its form, the call only when OK replaced both.
template <class Dialogo>
LinhaComando Leitura(TFormPrincipal *janela, QStringList menu, const char *titulo, const char *rotulo,
                     int altura, QString ParametrosComando::*inicio, QString ParametrosComando::*fim)
{
    LinhaComando l;
    l.menu = std::move(menu);
    l.titulo = S(titulo);
    l.rotulo = S(rotulo);
    l.marca = {inicio, fim};
    l.testa = {inicio, fim};
    l.dialogo = [janela, altura] { ExibeDialogo(*janela->janela<Dialogo>(), QString(), altura); };
    return l;
}

struct LeituraMF {
    QStringList menu;
    const char *titulo, *rotulo;
    bool reducao;
    Faixa simples = nullptr; // the plain reading: the range only
    FaixaTipo mfd = nullptr; // the MFD reading: the range and its kind
    bool serial = false;     // written to RETORNO.TXT and offered
};

LinhaComando Linha(TFormPrincipal *janela, const LeituraMF &r)
{
    const auto inicio = r.reducao ? &ParametrosComando::ReducaoInicial : &ParametrosComando::DataInicial;
    const auto fim = r.reducao ? &ParametrosComando::ReducaoFinal : &ParametrosComando::DataFinal;
    const int altura = r.mfd ? TFormFaixaLeitura::AlturaMFD : TFormFaixaLeitura::AlturaSimples;
    LinhaComando l = r.reducao
                         ? Leitura<TFormSelReducao>(janela, r.menu, r.titulo, r.rotulo, altura, inicio, fim)
                         : Leitura<TFormSeLData>(janela, r.menu, r.titulo, r.rotulo, altura, inicio, fim);
    if (r.mfd)
        l.chamada = [f = r.mfd, inicio, fim](const ParametrosComando &p) {
            return (Drv().*f)(Txt(p.*inicio), Txt(p.*fim), Txt(p.TipoLeitura));
        };
    else
        l.chamada = [f = r.simples, inicio, fim](const ParametrosComando &p) {
            return (Drv().*f)(Txt(p.*inicio), Txt(p.*fim));
        };
    l.longa = true;
    return l;
}

// A serial reading: the row, then the offer of RETORNO.TXT when its own call
// returned 1 (not when only the status query of a failure did), then the end.
void DefineLeituraSerial(TFormPrincipal &principal, LinhaComando l)
{
    TFormPrincipal *janela = &principal;
    principal.defineComando(l.menu, [janela, l] {
        // 0 when the dialog was closed: no call, no offer.
        const int resultado = ExecutaLinha(*janela, l);
        OfereceArquivo({PerguntaRetorno, Retorno}, resultado);
        Conclui(*janela);
    });
}

// The commands that write a file without asking anything: the frame with no line
// after the log line, then the offer when the call returned 1, then the end.
struct ComandoArquivoSimples {
    const char *titulo, *rotulo;
    ecf::Ponteiro<> ecf::Tabela::*funcao;
    const char *pergunta, *nome;
    bool repintaAntesDaOferta = false;
};

void ExecutaArquivoSimples(TFormPrincipal &principal, const ComandoArquivoSimples &a)
{
    int resultado = 0;
    Comando c;
    c.titulo = S(a.titulo);
    c.rotulo = S(a.rotulo);
    c.chamada = [&] { return resultado = ecf::Driver ? (Drv().*a.funcao)() : 0; };
    c.linhaApos = false;
    c.longa = true;
    ExecutaComando(c);
    if (a.repintaAntesDaOferta)
        principal.repaint();
    OfereceArquivo({S(a.pergunta), S(a.nome)}, resultado);
    Conclui(principal);
}

// The master type 60 report between two keyboard locks. The file is offered when the
// report itself succeeded, whatever the locks answered, and the report is not run a
// second time.
void RelatorioTipo60Mestre(TFormPrincipal &principal)
{
    auto trava = [] {
        UltimoRetorno = ecf::Driver ? Drv().TEF_TravarTeclado() : 0;
        Registra(S("Travar Teclado") + QString::number(UltimoRetorno));
    };
    trava();
    int resultado = 0;
    Comando c;
    c.titulo = S("Registros Tipo 60 Mestre");
    c.rotulo = S("Registros Tipo 60 Mestre:");
    c.chamada = [&] { return resultado = ecf::Driver ? Drv().RelatorioTipo60Mestre() : 0; };
    c.linhaApos = false;
    c.longa = true;
    ExecutaComando(c);
    trava();
    OfereceArquivo({S(PerguntaArquivoSintegra), S("SINTEGRA.TXT")}, resultado);
    Conclui(principal);
}

} // namespace

// The menu handlers. The commands that write a file without asking anything run
// their row; the dialogs that do their work themselves are only shown.
void LeituraXSerial1Click(TFormPrincipal &principal)
{
    ExecutaArquivoSimples(principal, {"Leitura X Serial", "Leitura X Serial:", &ecf::Tabela::LeituraXSerial,
                                      "Deseja abrir o arquivo RETORNO.TXT?", "RETORNO.TXT"});
}
void MapaResumoMFD1Click(TFormPrincipal &principal)
{
    ExecutaArquivoSimples(principal, {"Mapa Resumo MFD", "Mapa Resumo MFD:", &ecf::Tabela::MapaResumoMFD,
                                      "Deseja abrir o arquivo Retorno.TXT?", "RETORNO.TXT", true});
}
void RegistrosTipo601Click(TFormPrincipal &principal)
{
    ExecutaArquivoSimples(principal,
                          {"Registros Tipo 60", "Registros Tipo 60:", &ecf::Tabela::RegistrosTipo60,
                           PerguntaArquivoSintegra, "SINTEGRA.TXT"});
}
void RegistrosTipo60Mestre1Click(TFormPrincipal &principal)
{
    RelatorioTipo60Mestre(principal);
}
void RegistrosTipo60Analtico1Click(TFormPrincipal &principal)
{
    ExecutaArquivoSimples(principal, {"Registros Tipo 60 Analítico",
                                      "Registros Tipo 60 Analítico:", &ecf::Tabela::RelatorioTipo60Analitico,
                                      PerguntaArquivoSintegra, "SINTEGRA.TXT"});
}
void RegistrosTipo60AnalticoMFD1Click(TFormPrincipal &principal)
{
    ExecutaArquivoSimples(principal, {"Registros Tipo 60 Analítico MFD", "Registros Tipo 60 Analítico MFD:",
                                      &ecf::Tabela::RelatorioTipo60AnaliticoMFD, PerguntaArquivoSintegra,
                                      "SINTEGRA.TXT"});
}
void RelatrioSintegraMFD1Click(TFormPrincipal &principal)
{
    ExibeDialogo(*principal.janela<TFormSintegra>());
}
void Download1Click(TFormPrincipal &principal)
{
    ExibeDialogo(*principal.janela<TFormDownload>());
}
void FormatoDadosMFD1Click(TFormPrincipal &principal)
{
    ExibeDialogo(*principal.janela<TFormDadosMFD>());
}
void CapturaDocumentosMFD1Click(TFormPrincipal &principal)
{
    ExibeDialogo(*principal.janela<TFormCapturaDocumentos>());
}
void abelaMercadoriaseServios1Click(TFormPrincipal &principal)
{
    ExibeDialogo(*principal.janela<TFormTabelaMercadoriasServicos>());
}
void ReproduzirMemriaFiscalMFD1Click(TFormPrincipal &principal)
{
    ExibeDialogo(*principal.janela<TFormReproduzirMFMFD>());
}
void GeraRegistrosCAT52MFD1Click(TFormPrincipal &principal)
{
    ExibeDialogo(*principal.janela<TFormGeraRegistrosCAT52MFD>());
}

void RegistraArquivos(TFormPrincipal &principal)
{
    principal.registraJanela<TFormSeLData>();
    principal.registraJanela<TFormSelReducao>();
    principal.registraJanela<TFormSintegra>();
    principal.registraJanela<TFormDownload>();
    principal.registraJanela<TFormDadosMFD>();
    principal.registraJanela<TFormCapturaDocumentos>();
    principal.registraJanela<TFormTabelaMercadoriasServicos>();
    principal.registraJanela<TFormReproduzirMFMFD>();
    principal.registraJanela<TFormGeraRegistrosCAT52MFD>();

    TFormPrincipal *janela = &principal;
    const QString lmf = S("Leituras Fiscais"), memoria = S("Leitura da Memória Fiscal");
    const QString movimento = S("Movimento Gravado ECF"), serial = S("Leitura Memória Fiscal Serial");
    using Tb = ecf::Tabela;
    const LeituraMF leituras[] = {
        {{lmf, memoria, S("Por Data")},
         "LMF por Data",
         "Leitura da Memória Fiscal por Data:",
         false,
         &Tb::LeituraMemoriaFiscalData},
        {{lmf, memoria, S("Por Data MFD")},
         "LMF por Data MFD",
         "Leitura da Memória Fiscal por Data MFD:",
         false,
         nullptr,
         &Tb::LeituraMemoriaFiscalDataMFD},
        {{lmf, memoria, S("Por Redução")},
         "LMF por Reducao",
         "Leitura da Memória Fiscal por Reducao:",
         true,
         &Tb::LeituraMemoriaFiscalReducao},
        {{lmf, memoria, S("Por Redução MFD")},
         "LMF por Reducao",
         "Leitura da Memória Fiscal por Reducao:",
         true,
         nullptr,
         &Tb::LeituraMemoriaFiscalReducaoMFD},
        {{movimento, serial, S("Por Data")},
         "LMF Serial por Data",
         "Leitura da Memória Fiscal Serial por Data:",
         false,
         &Tb::LeituraMemoriaFiscalSerialData,
         nullptr,
         true},
        {{movimento, serial, S("Por Data MFD")},
         "LMF Serial por Data MFD",
         "Leitura da Memória Fiscal Serial por Data MFD:",
         false,
         nullptr,
         &Tb::LeituraMemoriaFiscalSerialDataMFD,
         true},
        {{movimento, serial, S("Por Redução")},
         "LMF Serial por Reducao",
         "Leitura da Memória Fiscal Serial por Reducao:",
         true,
         &Tb::LeituraMemoriaFiscalSerialReducao,
         nullptr,
         true},
        {{movimento, serial, S("Por Redução MFD")},
         "LMF Serial por Reducao",
         "Leitura da Memória Fiscal Serial por Reducao:",
         true,
         nullptr,
         &Tb::LeituraMemoriaFiscalSerialReducaoMFD,
         true},
    };
    std::vector<LinhaComando> impressas;
    for (const LeituraMF &r : leituras) {
        if (r.serial)
            DefineLeituraSerial(principal, Linha(janela, r));
        else
            impressas.push_back(Linha(janela, r));
    }
    DefineComandos(principal, impressas);

    const QString sintegra = S("Sintegra"), cotepe = S("COTEPE");
    struct Entrada {
        QStringList menu;
        void (*comando)(TFormPrincipal &);
    };
    const Entrada entradas[] = {
        {{movimento, S("Leitura X Serial")}, LeituraXSerial1Click},
        {{S("Status"), S("Mapa Resumo MFD")}, MapaResumoMFD1Click},
        {{sintegra, S("Registros Tipo 60")}, RegistrosTipo601Click},
        {{sintegra, S("RelatórioTipo 60 Mestre")}, RegistrosTipo60Mestre1Click},
        {{sintegra, S("Relatório Tipo 60 Analítico")}, RegistrosTipo60Analtico1Click},
        {{sintegra, S("Relatório Tipo 60 Analítico MFD")}, RegistrosTipo60AnalticoMFD1Click},
        {{sintegra, S("Relatório Sintegra MFD")}, RelatrioSintegraMFD1Click},
        {{movimento, S("Download")}, Download1Click},
        {{movimento, S("Formato Dados MFD")}, FormatoDadosMFD1Click},
        {{movimento, S("Captura Documentos MFD")}, CapturaDocumentosMFD1Click},
        {{cotepe, S("Tabela Mercadorias e Serviços")}, abelaMercadoriaseServios1Click},
        {{cotepe, S("Reproduzir Memória Fiscal MFD")}, ReproduzirMemriaFiscalMFD1Click},
        {{cotepe, S("Gera Registros CAT 52 MFD")}, GeraRegistrosCAT52MFD1Click},
    };
    for (const Entrada &e : entradas)
        principal.defineComando(e.menu, [janela, c = e.comando] { c(*janela); });
}
