#include "IniciaFechamentoCupom.h"

#include "DescontoSobreItem.h"
#include "TMaskEdit.h"
#include "principal.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

TFormIniciaFechamentoCupom::TFormIniciaFechamentoCupom(TFormPrincipal *principal)
    : TDialogo(principal), parametros_(principal->Parametros)
{
    resize(236, 176);

    GBValor = new QGroupBox(QStringLiteral("Valor "), this);
    GBValor->setObjectName(QStringLiteral("GBValor"));
    GBValor->setGeometry(8, 8, 220, 80);
    RB_DescontoValor = new QRadioButton(QStringLiteral("Valor"), GBValor);
    RB_DescontoValor->setObjectName(QStringLiteral("RB_DescontoValor"));
    RB_DescontoValor->setGeometry(8, 20, 90, 17);
    RB_DescontoValor->setChecked(true);
    RB_DescontoPercentual = new QRadioButton(QStringLiteral("Percentual"), GBValor);
    RB_DescontoPercentual->setObjectName(QStringLiteral("RB_DescontoPercentual"));
    RB_DescontoPercentual->setGeometry(104, 20, 100, 17);
    MaskEdit1 = new TMaskEdit(GBValor);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit1->setAccessibleName(QStringLiteral("Valor"));
    MaskEdit1->setGeometry(8, 48, 130, 21);
    MaskEdit1->defineMascara(QStringLiteral("999999,99"));
    MaskEdit1->defineTexto(QStringLiteral("000001,00"));

    GBTIpo = new QGroupBox(QStringLiteral("Tipo"), this);
    GBTIpo->setObjectName(QStringLiteral("GBTIpo"));
    GBTIpo->setGeometry(8, 92, 220, 44);
    RB_Desconto = new QRadioButton(QStringLiteral("Desconto"), GBTIpo);
    RB_Desconto->setObjectName(QStringLiteral("RB_Desconto"));
    RB_Desconto->setGeometry(8, 20, 90, 17);
    RB_Desconto->setChecked(true);
    RB_Acrescimo = new QRadioButton(QStringLiteral("Acréscimo"), GBTIpo);
    RB_Acrescimo->setObjectName(QStringLiteral("RB_Acrescimo"));
    RB_Acrescimo->setGeometry(104, 20, 100, 17);

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn1->setGeometry(80, 144, 75, 25);

    connect(BitBtn1, &QPushButton::clicked, this, &TFormIniciaFechamentoCupom::BitBtn1Click);
    connect(RB_DescontoValor, &QRadioButton::clicked, this,
            &TFormIniciaFechamentoCupom::RB_DescontoValorClick);
    connect(RB_DescontoPercentual, &QRadioButton::clicked, this,
            &TFormIniciaFechamentoCupom::RB_DescontoPercentualClick);
}

// The amount starts in the short form; once "Valor" is clicked it takes the full
// width of a subtotal.
void TFormIniciaFechamentoCupom::RB_DescontoValorClick()
{
    MaskEdit1->defineMascara(QStringLiteral("999999999999,99"));
    MaskEdit1->defineTexto(QStringLiteral("000000000001,00"));
}

void TFormIniciaFechamentoCupom::RB_DescontoPercentualClick()
{
    MaskEdit1->defineMascara(QStringLiteral("9999"));
    MaskEdit1->defineTexto(QStringLiteral("1000"));
}

void TFormIniciaFechamentoCupom::BitBtn1Click()
{
    parametros_.ValorAcrescimoDesconto = SemPrimeiraVirgula(MaskEdit1->texto());
    parametros_.TipoAcrescimoDesconto =
        RB_DescontoValor->isChecked() ? QStringLiteral("$") : QStringLiteral("%");
    parametros_.AcrescimoOuDesconto = RB_Desconto->isChecked() ? QStringLiteral("D") : QStringLiteral("A");
    accept();
}
