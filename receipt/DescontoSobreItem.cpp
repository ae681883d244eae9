#include "DescontoSobreItem.h"

#include "TMaskEdit.h"
#include "principal.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
constexpr int AlturaSoItem = 88;
constexpr int AlturaItemEValor = 182;
} // namespace

QString SemPrimeiraVirgula(QString texto)
{
    const qsizetype virgula = texto.indexOf(QLatin1Char(','));
    if (virgula >= 0)
        texto.remove(virgula, 1);
    return texto;
}

TFormDescontoSobreItem::TFormDescontoSobreItem(TFormPrincipal *principal)
    : TDialogo(principal), parametros_(principal->Parametros)
{
    resize(232, 214 - 27);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(3);
    Edit1->setGeometry(8, 24, 49, 21);
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Item"), Edit1, 8, 8);

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn1->setGeometry(145, 20, 75, 25);

    GBValor = new QGroupBox(QStringLiteral("Valor "), this);
    GBValor->setObjectName(QStringLiteral("GBValor"));
    GBValor->setGeometry(8, 52, 212, 80);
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
    MaskEdit1->setGeometry(8, 48, 120, 21);
    MaskEdit1->defineMascara(QStringLiteral("999999,99"));
    MaskEdit1->defineTexto(QStringLiteral("000001,00"));

    GBTIpo = new QGroupBox(QStringLiteral("Tipo"), this);
    GBTIpo->setObjectName(QStringLiteral("GBTIpo"));
    GBTIpo->setGeometry(8, 136, 212, 44);
    RB_Desconto = new QRadioButton(QStringLiteral("Desconto"), GBTIpo);
    RB_Desconto->setObjectName(QStringLiteral("RB_Desconto"));
    RB_Desconto->setGeometry(8, 20, 90, 17);
    RB_Desconto->setChecked(true);
    RB_Acrescimo = new QRadioButton(QStringLiteral("Acréscimo"), GBTIpo);
    RB_Acrescimo->setObjectName(QStringLiteral("RB_Acrescimo"));
    RB_Acrescimo->setGeometry(104, 20, 100, 17);

    connect(BitBtn1, &QPushButton::clicked, this, &TFormDescontoSobreItem::BitBtn1Click);
    connect(RB_DescontoValor, &QRadioButton::clicked, this, &TFormDescontoSobreItem::RB_DescontoValorClick);
    connect(RB_DescontoPercentual, &QRadioButton::clicked, this,
            &TFormDescontoSobreItem::RB_DescontoPercentualClick);
}

void TFormDescontoSobreItem::FormShow()
{
    // The command chose the layout by the outer height it gave the window.
    const int altura = Height();
    GBValor->setVisible(altura != AlturaSoItem);
    GBTIpo->setVisible(altura != AlturaSoItem && altura != AlturaItemEValor);
    repaint();
}

void TFormDescontoSobreItem::RB_DescontoValorClick()
{
    MaskEdit1->defineMascara(QStringLiteral("999999,99"));
    MaskEdit1->defineTexto(QStringLiteral("000001,00"));
}

void TFormDescontoSobreItem::RB_DescontoPercentualClick()
{
    MaskEdit1->defineMascara(QStringLiteral("9999"));
    MaskEdit1->defineTexto(QStringLiteral("1000"));
}

void TFormDescontoSobreItem::BitBtn1Click()
{
    // Every field is handed on, whatever the layout hid.
    parametros_.NumeroItem = SemPrimeiraVirgula(Edit1->text());
    parametros_.ValorAcrescimoDesconto = SemPrimeiraVirgula(MaskEdit1->texto());
    parametros_.TipoAcrescimoDesconto =
        RB_DescontoValor->isChecked() ? QStringLiteral("$") : QStringLiteral("%");
    parametros_.AcrescimoOuDesconto = RB_Desconto->isChecked() ? QStringLiteral("D") : QStringLiteral("A");
    accept();
}
