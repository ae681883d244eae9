/*
 * Lays out the counters window as twelve captioned groups in two columns of six, with one value
 * label each, and fills them from a table of queries. Row n-1 of the table drives GroupBox[n] and
 * Label[n], so the table order is the screen order, and slot 0 of both arrays stays null. Preenche
 * runs one query step per row.
 */
#include "Contadores.h"

#include "FuncoesApoio.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// GroupBox and Label n: the caption, the step's title and log label, the query.
struct Contador {
    const char *legenda;
    const char *rotulo;
    ecf::Id funcao;
};
// There are twelve rows, matching the loops over n from 1 to 12 in both methods, so reordering the
// rows moves counters on screen.
const Contador Contadores[12] = {
    {"Intervenções (CRO)", "Número Intervenções (CRO):", ecf::Id::NumeroIntervencoes},
    {"Contador Cupom Fiscal (CCF) ", "Contador de Cupom Fiscal (CCF):", ecf::Id::ContadorCupomFiscalMFD},
    {"Cupons Cancelados (CFC)", "Número Cupons Cancelados (CFC):", ecf::Id::NumeroCuponsCancelados},
    {"Operações Não Fiscais (GNF)",
     "Número Operações Não Fiscais (GNF):", ecf::Id::NumeroOperacoesNaoFiscais},
    {"Contador Comprovante Crédito (CDC)",
     "Contador Comprovante Crédito MFD (CDC):", ecf::Id::ContadorComprovantesCreditoMFD},
    {"Comprovantes Não Emitidos (NCN)",
     "Comprovantes Não Fiscais Não Emitidos (NCN):", ecf::Id::ComprovantesNaoFiscaisNaoEmitidosMFD},
    {"Operações NF Canceladas  (NFC)", "Contador Operações Não Fiscais Canceladas MFD (NFC):",
     ecf::Id::ContadorOperacoesNaoFiscaisCanceladasMFD},
    {"Contador Fita Detalhe (CFD)", "Contador Fita Detalhe MFD (CFD):", ecf::Id::ContadorFitaDetalheMFD},
    {"Contador Relatório Gerencial (GRG)",
     "Contador Relatórios Gerencias MFD (GRG):", ecf::Id::ContadorRelatoriosGerenciaisMFD},
    {"Reduções (CRZ)", "Número Reduções (CRZ):", ecf::Id::NumeroReducoes},
    {"Contador Ordem de Operação (COO)", "Retorna COO:", ecf::Id::RetornaCOO},
    {"COO Inicial", "COO Inicial:", ecf::Id::COO},
};

} // namespace

TFormContadores::TFormContadores(TFormPrincipal *principal) : TTelaStatus(principal)
{
    setWindowTitle(Utf8("Contadores"));
    clienteFixo(412, 404);
    GroupBox[0] = nullptr;
    Label[0] = nullptr;
    for (int n = 1; n <= 12; ++n) {
        // n=7 gives column 1, row 0, a group at (210, 4); n=6 gives column 0, row 5, a group at
        // (8, 334).
        const int coluna = (n - 1) / 6, linha = (n - 1) % 6;
        GroupBox[n] = Grupo(this, QStringLiteral("GroupBox%1").arg(n), Utf8(Contadores[n - 1].legenda),
                            {8 + 202 * coluna, 4 + 66 * linha, 196, 62});
        Label[n] = RotuloValor(GroupBox[n], QStringLiteral("Label%1").arg(n));
        Label[n]->setGeometry(8, 28, 180, 16);
    }
}

void TFormContadores::Preenche()
{
    for (int n = 1; n <= 12; ++n) {
        const Contador &c = Contadores[n - 1];
        // The first COO of the day has a title of its own; only the first answer shows.
        const QString titulo = n == 12 ? Utf8("COO Início do Dia:") : Utf8(c.rotulo);
        // The step's title and its log label differ only for the twelfth row, whose log label
        // stays "COO Inicial:".
        const Respostas r = PassoConsulta(titulo, Utf8(c.rotulo), c.funcao);
        if (r.retorno == 1)
            Label[n]->setText(r.texto(0));
    }
}
