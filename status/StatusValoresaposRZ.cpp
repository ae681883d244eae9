/*
 * Shows the values left after the Z reduction in four labels. The constructor stacks the labels;
 * FormShow runs six queries through PassoConsulta, using one text as both title and label, and
 * rewrites the labels whatever each result was. The answers of the movement-date query and the
 * COO-range query are not shown.
 */
#include "StatusValoresaposRZ.h"

#include "Conversao.h"

#include <QLabel>

TFormValoresaposRZ::TFormValoresaposRZ(TFormPrincipal *principal) : TTelaStatus(principal)
{
    setWindowTitle(Utf8("Valores após a Redução Z"));
    clienteFixo(548, 260);
    Label[0] = nullptr;
    for (int l = 1; l <= 4; ++l) {
        Label[l] = new QLabel(QStringLiteral("Label%1").arg(l), this);
        Label[l]->setObjectName(QStringLiteral("Label%1").arg(l));
        // Each row is 48 pixels below the previous one, so Label4 sits at y = 168.
        Label[l]->setGeometry(16, 24 + 48 * (l - 1), 524, 16);
    }
}

void TFormValoresaposRZ::FormShow()
{
    using ecf::Id;
    auto passo = [](const char *rotulo, Id id) {
        return PassoConsulta(Utf8(rotulo), Utf8(rotulo), id, true);
    };
    const QChar barra = QLatin1Char('/'), doisPontos = QLatin1Char(':');

    const Respostas documento = passo("Data Hora Último Documento MFD:", Id::DataHoraUltimoDocumentoMFD);
    // Only the first six characters of the answer are grouped by ParesOuNada.
    Label[1]->setText(Utf8("Data Hora Último Documento MFD = ") +
                      ParesOuNada(documento.texto().left(6), barra));
    const Respostas reducao = passo("Data Hora Redução:", Id::DataHoraReducao);
    Label[2]->setText(Utf8("Data Redução = ") + ParesOuNada(reducao.texto(0), barra) +
                      Utf8(" Hora Redução = ") + ParesOuNada(reducao.texto(1), doisPontos));
    passo("Data Movimento Última Redução MFD:", Id::DataMovimentoUltimaReducaoMFD);
    passo("Início Fim COOs MFD:", Id::InicioFimCOOsMFD);
    const Respostas gts = passo("Início Fim GTs MFD:", Id::InicioFimGTsMFD);
    Label[3]->setText(Utf8("GT Inicial = ") + Valor(gts.texto(0), 18) + Utf8(" GT Final = ") +
                      Valor(gts.texto(1), 18));
    const Respostas gt = passo("Grande Total Última Redução MFD:", Id::GrandeTotalUltimaReducaoMFD);
    Label[4]->setText(Utf8("GT Última Redução= ") + Valor(gt.texto(), 18));
}
