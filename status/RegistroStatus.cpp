// The status and information screens of the "Status" menu.
#include "AcumuladoresDiarios.h"
#include "Contadores.h"
#include "DadosUltimaZ.h"
#include "FuncoesApoio.h"
#include "StatusDiversos.h"
#include "StatusECF.h"
#include "StatusProgramacao.h"
#include "StatusValoresaposRZ.h"
#include "Subsistemas.h"
#include "UltimaTransacao.h"
#include "principal.h"

namespace {

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

// The screens filled by their menu command before they are shown: the queries, one
// line holding a blank, the showing, and the main window given back at the close.
template <class Tela> void PreencheEExibe(TFormPrincipal &principal)
{
    Tela &tela = *principal.janela<Tela>();
    tela.Preenche();
    Registra(S(" "));
    ExibeTela(principal, tela);
}

} // namespace

// The menu handlers.
void Programao1Click(TFormPrincipal &principal)
{
    PreencheEExibe<TFormStatusProgramacao>(principal);
}
void ValoresdaltimaTransao1Click(TFormPrincipal &principal)
{
    PreencheEExibe<TFormUltimaTransacao>(principal);
}
void AcumuladoresDirios1Click(TFormPrincipal &principal)
{
    PreencheEExibe<TFormAcumuladoresDiarios>(principal);
}
void Contadores1Click(TFormPrincipal &principal)
{
    PreencheEExibe<TFormContadores>(principal);
}
// The others only show their window, whose show step makes the queries.
void ECF1Click(TFormPrincipal &principal)
{
    ExibeTela(principal, *principal.janela<TFormStatusECF>());
}
void Diversos1Click(TFormPrincipal &principal)
{
    ExibeTela(principal, *principal.janela<TFormDiversos>());
}
void ValoresapsaReduoZ1Click(TFormPrincipal &principal)
{
    ExibeTela(principal, *principal.janela<TFormValoresaposRZ>());
}
void DadosltimaReduoZ1Click(TFormPrincipal &principal)
{
    ExibeTela(principal, *principal.janela<TFormDadosUltimaz>());
}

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

    struct Entrada {
        const char *legenda;
        void (*comando)(TFormPrincipal &);
    };
    const Entrada entradas[] = {
        {"Programação", Programao1Click},
        {"Valores da Última Transação", ValoresdaltimaTransao1Click},
        {"Acumuladores Diários", AcumuladoresDirios1Click},
        {"Contadores", Contadores1Click},
        {"ECF", ECF1Click},
        {"Diversos", Diversos1Click},
        {"Valores após a Redução Z", ValoresapsaReduoZ1Click},
        {"Dados Última Redução Z", DadosltimaReduoZ1Click},
    };
    TFormPrincipal *janela = &principal;
    for (const Entrada &e : entradas)
        principal.defineComando({S("Status"), S(e.legenda)}, [janela, c = e.comando] { c(*janela); });
}
