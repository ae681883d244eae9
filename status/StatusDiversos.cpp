/*
 * Shows six miscellaneous values, one line each, from a table whose row n-1 fills Label[n]. Each
 * showing runs one query step per row and writes the row's prefix plus the answer, whatever the
 * step returned.
 */
#include "StatusDiversos.h"

#include "Conversao.h"

#include <QLabel>

namespace {

// Label1 ... Label6: the step's title and log label, the query and the label's prefix.
struct Linha {
    const char *rotulo;
    ecf::Id funcao;
    const char *prefixo;
};
const Linha Linhas[6] = {
    {"% LIVRE MFD:", ecf::Id::PercentualLivreMFD, "% LIVRE MFD = "},
    {"TOTAL LIVRE MFD:", ecf::Id::TotalLivreMFD, "Total LIVRE MFD = "},
    {"Tamanho Total MFD:", ecf::Id::TamanhoTotalMFD, "Tamanho Total MFD = "},
    {"Reduções Restantes MFD:", ecf::Id::ReducoesRestantesMFD, "Reduções Restantes MFD = "},
    {"Tempo Restante Comprovante MFD:", ecf::Id::TempoRestanteComprovanteMFD,
     "Tempo Restante Comprovante MFD (s) = "},
    {"Data movimento:", ecf::Id::DataMovimento, "Data movimento = "},
};

} // namespace

TFormDiversos::TFormDiversos(TFormPrincipal *principal) : TTelaStatus(principal)
{
    setWindowTitle(Utf8("Status Diversos"));
    clienteFixo(389, 193);
    Label[0] = nullptr;
    for (int l = 1; l <= 6; ++l) {
        // The label shows its own name until the first showing.
        Label[l] = new QLabel(QStringLiteral("Label%1").arg(l), this);
        Label[l]->setObjectName(QStringLiteral("Label%1").arg(l));
        Label[l]->setGeometry(16, 16 + 28 * (l - 1), 365, 16);
    }
}

void TFormDiversos::FormShow()
{
    for (int l = 1; l <= 6; ++l) {
        const Linha &x = Linhas[l - 1];
        const Respostas r = PassoConsulta(Utf8(x.rotulo), Utf8(x.rotulo), x.funcao, true);
        // Only the sixth line, the date, is split into pairs; an empty date leaves just the
        // prefix.
        Label[l]->setText(Utf8(x.prefixo) + (l == 6 ? ParesOuNada(r.texto(), QLatin1Char('/')) : r.texto()));
    }
}
