// The fiscal data files: the X reading and the summary written to RETORNO.TXT,
// Sintegra, downloads, journal formatting, document capture, COTEPE.
#include "CapturaDocumentos.h"
#include "Comandos.h"
#include "DadosMFD.h"
#include "Download.h"
#include "GeraRegistroCAT52.h"
#include "MenuArquivos.h"
#include "ReproduzirMFMFD.h"
#include "Retorno.h"
#include "Sintegra.h"
#include "Subsistemas.h"
#include "TabelaMercadoriasServicos.h"
#include "principal.h"

namespace {

// Shared by the four type 60 entries, whose reports are all offered as SINTEGRA.TXT.
const OfertaArquivo SintegraTxt = {Utf8("Deseja abrir o arquivo SINTEGRA.TXT?"), Utf8("SINTEGRA.TXT")};

// The master type 60 report runs between two keyboard locks, each logged with what it
// answered; the file is offered when the report itself succeeded, whatever the locks
// answered.
void TravaTeclado()
{
    // Without a driver the lock counts as 0 and is still logged.
    UltimoRetorno = ecf::Driver ? Drv().TEF_TravarTeclado() : 0;
    // The number follows the text with no space: a return of 1 logs "Travar Teclado1".
    Registra(Utf8("Travar Teclado") + QString::number(UltimoRetorno));
}

// The commands of this part. Those that write a file without asking anything have no
// empty line after the log line, and offer the file when their own call returned 1;
// the dialogs that do their work themselves are only shown.
std::vector<LinhaComando> Linhas(TFormPrincipal &principal)
{
    // Entries take two shapes. Command entries carry a call, log labels and an offer. Dialog
    // entries carry only a menu path and the dialog that Exibe shows. The menu path is the key the
    // handlers below look entries up by, so each must stay unique and be spelled the same in both
    // places. Only Mapa Resumo MFD repaints before its offer, and only the master type 60 report
    // is wrapped by TravaTeclado before and after. Leitura X and Mapa Resumo both offer
    // RETORNO.TXT.
    return {
        {
            .menu = Caminho({"Movimento Gravado ECF", "Leitura X Serial"}),
            .titulo = Utf8("Leitura X Serial"),
            .rotulo = Utf8("Leitura X Serial:"),
            .chamada = SemArgumentos(&ecf::Tabela::LeituraXSerial),
            .longa = true,
            .semLinhaApos = true,
            .oferta = {Utf8("Deseja abrir o arquivo RETORNO.TXT?"), Utf8("RETORNO.TXT")},
        },
        {
            .menu = Caminho({"Status", "Mapa Resumo MFD"}),
            .titulo = Utf8("Mapa Resumo MFD"),
            .rotulo = Utf8("Mapa Resumo MFD:"),
            .chamada = SemArgumentos(&ecf::Tabela::MapaResumoMFD),
            .longa = true,
            .semLinhaApos = true,
            .oferta = {Utf8("Deseja abrir o arquivo Retorno.TXT?"), Utf8("RETORNO.TXT")},
            .repintaAntesDaOferta = true,
        },
        {
            .menu = Caminho({"Sintegra", "Registros Tipo 60"}),
            .titulo = Utf8("Registros Tipo 60"),
            .rotulo = Utf8("Registros Tipo 60:"),
            .chamada = SemArgumentos(&ecf::Tabela::RegistrosTipo60),
            .longa = true,
            .semLinhaApos = true,
            .oferta = SintegraTxt,
        },
        {
            .menu = Caminho({"Sintegra", "RelatórioTipo 60 Mestre"}),
            .titulo = Utf8("Registros Tipo 60 Mestre"),
            .rotulo = Utf8("Registros Tipo 60 Mestre:"),
            .chamada = SemArgumentos(&ecf::Tabela::RelatorioTipo60Mestre),
            .longa = true,
            .semLinhaApos = true,
            .antes = TravaTeclado,
            .depois = TravaTeclado,
            .oferta = SintegraTxt,
        },
        {
            .menu = Caminho({"Sintegra", "Relatório Tipo 60 Analítico"}),
            .titulo = Utf8("Registros Tipo 60 Analítico"),
            .rotulo = Utf8("Registros Tipo 60 Analítico:"),
            .chamada = SemArgumentos(&ecf::Tabela::RelatorioTipo60Analitico),
            .longa = true,
            .semLinhaApos = true,
            .oferta = SintegraTxt,
        },
        {
            .menu = Caminho({"Sintegra", "Relatório Tipo 60 Analítico MFD"}),
            .titulo = Utf8("Registros Tipo 60 Analítico MFD"),
            .rotulo = Utf8("Registros Tipo 60 Analítico MFD:"),
            .chamada = SemArgumentos(&ecf::Tabela::RelatorioTipo60AnaliticoMFD),
            .longa = true,
            .semLinhaApos = true,
            .oferta = SintegraTxt,
        },
        {.menu = Caminho({"Sintegra", "Relatório Sintegra MFD"}), .dialogo = Exibe<TFormSintegra>(principal)},
        {.menu = Caminho({"Movimento Gravado ECF", "Download"}), .dialogo = Exibe<TFormDownload>(principal)},
        {.menu = Caminho({"Movimento Gravado ECF", "Formato Dados MFD"}),
         .dialogo = Exibe<TFormDadosMFD>(principal)},
        {.menu = Caminho({"Movimento Gravado ECF", "Captura Documentos MFD"}),
         .dialogo = Exibe<TFormCapturaDocumentos>(principal)},
        {.menu = Caminho({"COTEPE", "Tabela Mercadorias e Serviços"}),
         .dialogo = Exibe<TFormTabelaMercadoriasServicos>(principal)},
        {.menu = Caminho({"COTEPE", "Reproduzir Memória Fiscal MFD"}),
         .dialogo = Exibe<TFormReproduzirMFMFD>(principal)},
        {.menu = Caminho({"COTEPE", "Gera Registros CAT 52 MFD"}),
         .dialogo = Exibe<TFormGeraRegistrosCAT52MFD>(principal)},
    };
}

} // namespace

// The menu handlers.
void LeituraXSerial1Click(TFormPrincipal &principal)
{
    // Each handler rebuilds the whole table, with fresh Exibe entries bound to principal, and runs
    // the one entry whose path it gives. That path must equal the table's .menu character for
    // character.
    ExecutaEntrada(principal, Linhas(principal), {"Movimento Gravado ECF", "Leitura X Serial"});
}
void MapaResumoMFD1Click(TFormPrincipal &principal)
{
    ExecutaEntrada(principal, Linhas(principal), {"Status", "Mapa Resumo MFD"});
}
void RegistrosTipo601Click(TFormPrincipal &principal)
{
    ExecutaEntrada(principal, Linhas(principal), {"Sintegra", "Registros Tipo 60"});
}
void RegistrosTipo60Mestre1Click(TFormPrincipal &principal)
{
    // Matches the table's "RelatórioTipo 60 Mestre" exactly, spacing included, so the two must
    // change together.
    ExecutaEntrada(principal, Linhas(principal), {"Sintegra", "RelatórioTipo 60 Mestre"});
}
void RegistrosTipo60Analtico1Click(TFormPrincipal &principal)
{
    ExecutaEntrada(principal, Linhas(principal), {"Sintegra", "Relatório Tipo 60 Analítico"});
}
void RegistrosTipo60AnalticoMFD1Click(TFormPrincipal &principal)
{
    ExecutaEntrada(principal, Linhas(principal), {"Sintegra", "Relatório Tipo 60 Analítico MFD"});
}
void RelatrioSintegraMFD1Click(TFormPrincipal &principal)
{
    ExecutaEntrada(principal, Linhas(principal), {"Sintegra", "Relatório Sintegra MFD"});
}
void Download1Click(TFormPrincipal &principal)
{
    ExecutaEntrada(principal, Linhas(principal), {"Movimento Gravado ECF", "Download"});
}
void FormatoDadosMFD1Click(TFormPrincipal &principal)
{
    ExecutaEntrada(principal, Linhas(principal), {"Movimento Gravado ECF", "Formato Dados MFD"});
}
void CapturaDocumentosMFD1Click(TFormPrincipal &principal)
{
    ExecutaEntrada(principal, Linhas(principal), {"Movimento Gravado ECF", "Captura Documentos MFD"});
}
void abelaMercadoriaseServios1Click(TFormPrincipal &principal)
{
    ExecutaEntrada(principal, Linhas(principal), {"COTEPE", "Tabela Mercadorias e Serviços"});
}
void ReproduzirMemriaFiscalMFD1Click(TFormPrincipal &principal)
{
    ExecutaEntrada(principal, Linhas(principal), {"COTEPE", "Reproduzir Memória Fiscal MFD"});
}
void GeraRegistrosCAT52MFD1Click(TFormPrincipal &principal)
{
    ExecutaEntrada(principal, Linhas(principal), {"COTEPE", "Gera Registros CAT 52 MFD"});
}

// Registers each of the seven dialog types that the table shows, then hands the table to
// DefineComandos.
void RegistraArquivos(TFormPrincipal &principal)
{
    principal.registraJanela<TFormSintegra>();
    principal.registraJanela<TFormDownload>();
    principal.registraJanela<TFormDadosMFD>();
    principal.registraJanela<TFormCapturaDocumentos>();
    principal.registraJanela<TFormTabelaMercadoriasServicos>();
    principal.registraJanela<TFormReproduzirMFMFD>();
    principal.registraJanela<TFormGeraRegistrosCAT52MFD>();

    // Built from the same Linhas as the handlers, so the defined entries and the handlers' lookups
    // come from one definition.
    DefineComandos(principal, Linhas(principal));
}
