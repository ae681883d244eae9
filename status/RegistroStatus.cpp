// The status and information screens of the "Status" menu.
#include "AcumuladoresDiarios.h"
#include "Comandos.h"
#include "Contadores.h"
#include "DadosUltimaZ.h"
#include "StatusDiversos.h"
#include "StatusECF.h"
#include "StatusProgramacao.h"
#include "StatusValoresaposRZ.h"
#include "Subsistemas.h"
#include "UltimaTransacao.h"
#include "principal.h"

namespace {

// Some screens are filled by their menu command before they are shown: the queries,
// then one line holding a blank. The others make their queries in their show step.
template <class Tela> std::function<void(ParametrosComando &)> Preenche(TFormPrincipal &principal)
{
    // The lambda keeps a pointer to the main window, so it must not outlive that window; the
    // std::function copies the lambda, not the window.
    TFormPrincipal *p = &principal;
    // The ParametrosComando argument is ignored, since these screens' queries take no input.
    return [p](ParametrosComando &) {
        p->janela<Tela>()->Preenche();
        Registra(Utf8(" "));
    };
}

// Every screen gives the main window back when it closes.
std::vector<LinhaComando> Linhas(TFormPrincipal &principal)
{
    // A new table is built on each call, and the eight handlers and RegistraStatus each build
    // their own copy. The rows with a prepara step are the four whose windows define Preenche.
    return {
        {.menu = Caminho({"Status", "Programação"}),
         .dialogo = Exibe<TFormStatusProgramacao>(principal),
         .prepara = Preenche<TFormStatusProgramacao>(principal),
         .devolveTela = true},
        {.menu = Caminho({"Status", "Valores da Última Transação"}),
         .dialogo = Exibe<TFormUltimaTransacao>(principal),
         .prepara = Preenche<TFormUltimaTransacao>(principal),
         .devolveTela = true},
        {.menu = Caminho({"Status", "Acumuladores Diários"}),
         .dialogo = Exibe<TFormAcumuladoresDiarios>(principal),
         .prepara = Preenche<TFormAcumuladoresDiarios>(principal),
         .devolveTela = true},
        {.menu = Caminho({"Status", "Contadores"}),
         .dialogo = Exibe<TFormContadores>(principal),
         .prepara = Preenche<TFormContadores>(principal),
         .devolveTela = true},
        {.menu = Caminho({"Status", "ECF"}),
         .dialogo = Exibe<TFormStatusECF>(principal),
         .devolveTela = true},
        {.menu = Caminho({"Status", "Diversos"}),
         .dialogo = Exibe<TFormDiversos>(principal),
         .devolveTela = true},
        {.menu = Caminho({"Status", "Valores após a Redução Z"}),
         .dialogo = Exibe<TFormValoresaposRZ>(principal),
         .devolveTela = true},
        {.menu = Caminho({"Status", "Dados Última Redução Z"}),
         .dialogo = Exibe<TFormDadosUltimaz>(principal),
         .devolveTela = true},
    };
}

} // namespace

// The menu handlers.
void Programao1Click(TFormPrincipal &principal)
{
    // Each handler passes the same path as one row of Linhas, accents included, so renaming a menu
    // entry means changing both places.
    ExecutaEntrada(principal, Linhas(principal), {"Status", "Programação"});
}
void ValoresdaltimaTransao1Click(TFormPrincipal &principal)
{
    ExecutaEntrada(principal, Linhas(principal), {"Status", "Valores da Última Transação"});
}
void AcumuladoresDirios1Click(TFormPrincipal &principal)
{
    ExecutaEntrada(principal, Linhas(principal), {"Status", "Acumuladores Diários"});
}
void Contadores1Click(TFormPrincipal &principal)
{
    ExecutaEntrada(principal, Linhas(principal), {"Status", "Contadores"});
}
void ECF1Click(TFormPrincipal &principal)
{
    ExecutaEntrada(principal, Linhas(principal), {"Status", "ECF"});
}
void Diversos1Click(TFormPrincipal &principal)
{
    ExecutaEntrada(principal, Linhas(principal), {"Status", "Diversos"});
}
void ValoresapsaReduoZ1Click(TFormPrincipal &principal)
{
    ExecutaEntrada(principal, Linhas(principal), {"Status", "Valores após a Redução Z"});
}
void DadosltimaReduoZ1Click(TFormPrincipal &principal)
{
    ExecutaEntrada(principal, Linhas(principal), {"Status", "Dados Última Redução Z"});
}

// The eight window types registered here are the same eight that Linhas lists, one row each.
void RegistraStatus(TFormPrincipal &principal)
{
    principal.registraJanela<TFormStatusProgramacao>();
    principal.registraJanela<TFormUltimaTransacao>();
    principal.registraJanela<TFormAcumuladoresDiarios>();
    principal.registraJanela<TFormContadores>();
    principal.registraJanela<TFormStatusECF>();
    principal.registraJanela<TFormDiversos>();
    principal.registraJanela<TFormValoresaposRZ>();
    principal.registraJanela<TFormDadosUltimaz>();

    // Registration runs first, and then the menu rows are defined from a fresh table.
    DefineComandos(principal, Linhas(principal));
}
