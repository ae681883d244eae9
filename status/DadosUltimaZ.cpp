#include "DadosUltimaZ.h"

#include "Comandos.h"
#include "FuncoesApoio.h"

#include <QGroupBox>
#include <QLabel>
#include <cstring>

namespace {

// Where each label's group stands: columns from left to right.
QRect Lugar(int rotulo)
{
    // Counters, then the fiscal day, in the first column.
    static const int contadores[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 30};
    // Withdrawals, supplies and the non-fiscal totals under the partial totals.
    static const int naoFiscais[] = {25, 26, 27, 28, 29};
    // The grand total, then the ICMS totals and the ISSQN totals.
    static const int totais[] = {12, 13, 14, 15, 19, 21, 23, 16, 17, 18, 20, 22, 24};
    for (int i = 0; i < 12; ++i)
        if (contadores[i] == rotulo)
            return {8, 4 + 50 * i, 150, 46};
    for (int i = 0; i < 5; ++i)
        if (naoFiscais[i] == rotulo)
            return {356, 344 + 50 * i, 170, 46};
    for (int i = 0; i < 13; ++i)
        if (totais[i] == rotulo)
            return {532, 4 + 46 * i, 180, 43};
    return {};
}

} // namespace

TFormDadosUltimaz::TFormDadosUltimaz(TFormPrincipal *principal) : TTelaStatus(principal)
{
    setWindowTitle(Utf8("Dados Última Redução Z"));
    tamanhoExterno(891, 648);
    // Bold captions over values in the ordinary weight.
    QFont negrito = font(), normal = font();
    negrito.setBold(true);
    normal.setBold(false);
    Label[0] = nullptr;
    for (const CampoZ &c : CamposZ) {
        QGroupBox *g =
            Grupo(this, QStringLiteral("GroupBox%1").arg(c.rotulo), Utf8(c.legenda), Lugar(c.rotulo));
        g->setFont(negrito);
        Label[c.rotulo] = RotuloValor(g, QStringLiteral("Label%1").arg(c.rotulo), Utf8("Label1"), 20);
        Label[c.rotulo]->setFont(normal);
    }
    const QRect lugares[4] = {{164, 4, 90, 596}, {260, 4, 90, 596}, {356, 4, 170, 334}, {718, 4, 160, 596}};
    TStringGrid **grades[4] = {&StringGrid1, &StringGrid2, &StringGrid3, &StringGrid4};
    for (int i = 0; i < 4; ++i) {
        *grades[i] =
            new TStringGrid(QStringLiteral("StringGrid%1").arg(i + 1), 1, GradesZ[i].linhas + 1, 1, 0, this);
        (*grades[i])->setGeometry(lugares[i]);
        (*grades[i])->defineLargura(0, lugares[i].width() - 24);
    }
    StringGrid3->defineLargura(0, 143);
}

void TFormDadosUltimaz::FormShow()
{
    Comando c;
    c.titulo = Utf8("Dados Ultima Redução MFD:");
    c.rotulo = c.titulo;
    c.linhaApos = false;
    c.chamada = [this] {
        const int r = ecf::Driver ? Drv().DadosUltimaReducaoMFD(BufferRetorno) : 0;
        // The window's own copy of the record. The scratch buffer is not cleared
        // before the call: after a failure it holds the previous answer.
        std::memcpy(registro_, BufferRetorno, sizeof registro_);
        return r;
    };
    ExecutaComando(c);
    preenche();
}

void TFormDadosUltimaz::preenche()
{
    const UltimaZ z = LeUltimaZ(registro_, sizeof registro_);
    for (const CampoZ &c : CamposZ)
        if (const auto &t = z.rotulos[size_t(c.rotulo)])
            Label[c.rotulo]->setText(*t);
    TStringGrid *grades[4] = {StringGrid1, StringGrid2, StringGrid3, StringGrid4};
    for (size_t i = 0; i < 4; ++i) {
        grades[i]->defineCelula(0, 0, Utf8(GradesZ[i].cabecalho));
        for (int k = 1; k <= z.grades[i].size(); ++k)
            grades[i]->defineCelula(0, k, z.grades[i][k - 1]);
    }
}
