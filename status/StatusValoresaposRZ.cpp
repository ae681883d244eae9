#include "StatusValoresaposRZ.h"

#include <QLabel>

namespace {

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

} // namespace

TFormValoresaposRZ::TFormValoresaposRZ(TFormPrincipal *principal) : TTelaStatus(principal)
{
    setWindowTitle(S("Valores após a Redução Z"));
    clienteFixo(548, 260);
    Label[0] = nullptr;
    for (int l = 1; l <= 4; ++l) {
        Label[l] = new QLabel(QStringLiteral("Label%1").arg(l), this);
        Label[l]->setObjectName(QStringLiteral("Label%1").arg(l));
        Label[l]->setGeometry(16, 24 + 48 * (l - 1), 524, 16);
    }
}

void TFormValoresaposRZ::FormShow()
{
    using ecf::Id;
    auto passo = [](const char *rotulo, Id id) { return PassoConsulta(S(rotulo), S(rotulo), id, true); };
    const QChar barra = QLatin1Char('/'), doisPontos = QLatin1Char(':');

    const Respostas documento = passo("Data Hora Último Documento MFD:", Id::DataHoraUltimoDocumentoMFD);
    Label[1]->setText(S("Data Hora Último Documento MFD = ") + ParesOuNada(documento.texto().left(6), barra));
    const Respostas reducao = passo("Data Hora Redução:", Id::DataHoraReducao);
    Label[2]->setText(S("Data Redução = ") + ParesOuNada(reducao.texto(0), barra) + S(" Hora Redução = ") +
                      ParesOuNada(reducao.texto(1), doisPontos));
    passo("Data Movimento Última Redução MFD:", Id::DataMovimentoUltimaReducaoMFD);
    passo("Início Fim COOs MFD:", Id::InicioFimCOOsMFD);
    const Respostas gts = passo("Início Fim GTs MFD:", Id::InicioFimGTsMFD);
    Label[3]->setText(S("GT Inicial = ") + Valor(gts.texto(0), 18) + S(" GT Final = ") +
                      Valor(gts.texto(1), 18));
    const Respostas gt = passo("Grande Total Última Redução MFD:", Id::GrandeTotalUltimaReducaoMFD);
    Label[4]->setText(S("GT Última Redução= ") + Valor(gt.texto(), 18));
}
