/*
 * Builds the range dialog shared by the date and reduction readings: two masked fields with one
 * mask, OK to the right of the start, and the group Tipo below. The Faixa that a subclass passes
 * sets the title, the captions, the mask and the two ParametrosComando members that OK fills
 * through member pointers. FormShow hides the group for the plain height, and the date dialog then
 * puts today's date in both fields.
 */
#include "SeLData.h"

#include "Conversao.h"
#include "TMaskEdit.h"
#include "principal.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

TFormFaixaLeitura::TFormFaixaLeitura(TFormPrincipal *principal, const Faixa &faixa)
    : TDialogo(principal), principal_(principal), slotInicio_(faixa.slotInicio), slotFim_(faixa.slotFim)
{
    setWindowTitle(QString::fromUtf8(faixa.titulo));
    resize(209, AlturaCliente(AlturaMFD));

    MaskEdit1 = new TMaskEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit1->defineMascara(QString::fromLatin1(faixa.mascara));
    MaskEdit1->setGeometry(8, 24, 97, 21);
    Label1 = rotulo(QStringLiteral("Label1"), QString::fromUtf8(faixa.inicio), MaskEdit1, 8, 8);

    BitBtn1 = BotaoOK(this, 120, 22, &TFormFaixaLeitura::BitBtn1Click);

    MaskEdit2 = new TMaskEdit(this);
    MaskEdit2->setObjectName(QStringLiteral("MaskEdit2"));
    MaskEdit2->defineMascara(QString::fromLatin1(faixa.mascara));
    MaskEdit2->setGeometry(8, 72, 97, 21);
    Label2 = rotulo(QStringLiteral("Label2"), QString::fromUtf8(faixa.fim), MaskEdit2, 8, 56);

    GBTipo = Grupo(this, QStringLiteral("GBTipo"), QStringLiteral("Tipo"), {8, 102, 187, 49});
    RBSimples = Opcao(GBTipo, QStringLiteral("RBSimples"), QStringLiteral("Simples"), {12, 20, 80, 17});
    RBSimples->setChecked(true);
    RBCompleta = Opcao(GBTipo, QStringLiteral("RBCompleta"), QStringLiteral("Completa"), {96, 20, 80, 17});

    setTabOrder(MaskEdit1, MaskEdit2);
    setTabOrder(MaskEdit2, RBSimples);
    setTabOrder(RBSimples, BitBtn1);
}

void TFormFaixaLeitura::FormShow()
{
    GBTipo->setVisible(Height() != AlturaSimples);
}

void TFormFaixaLeitura::BitBtn1Click()
{
    ParametrosComando &p = principal_->Parametros;
    p.*slotInicio_ = MaskEdit1->texto();
    p.*slotFim_ = MaskEdit2->texto();
    // The kind is written even with the group hidden; there it stays "C" if Completa was chosen at
    // an earlier MFD showing of the same dialog, and is "S" otherwise.
    p.TipoLeitura = RBCompleta->isChecked() ? QStringLiteral("C") : QStringLiteral("S");
    accept();
}

TFormSeLData::TFormSeLData(TFormPrincipal *principal)
    : TFormFaixaLeitura(principal, {"Seleciona faixa de data", "Data Início", "Data Fim", "!99/99/00;1;_",
                                    &ParametrosComando::DataInicial, &ParametrosComando::DataFinal})
{
}

void TFormSeLData::FormShow()
{
    // The base runs first, so the group's visibility is settled before the dates are set.
    TFormFaixaLeitura::FormShow();
    // Today's date in both fields, whatever was typed before.
    const QString hoje = DataDriver(QDate::currentDate());
    MaskEdit1->defineTexto(hoje);
    MaskEdit2->defineTexto(hoje);
}
