/*
 * Builds the item-adjustment dialog from an item number field and the shared value and type
 * groups, and copies all of them into the main window's parameters on OK. FormShow reads the
 * window's outer height to decide how many groups show. The two radio-button slots swap the value
 * field between the short amount form and the percentage form.
 */
#include "DescontoSobreItem.h"
#include "Conversao.h"

#include "GruposAjuste.h"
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
constexpr int AlturaCompleta = 214; // the item, the value and the type
} // namespace

TFormDescontoSobreItem::TFormDescontoSobreItem(TFormPrincipal *principal)
    : TDialogo(principal), parametros_(principal->Parametros)
{
    resize(232, AlturaCliente(AlturaCompleta));

    Edit1 = CampoTexto(this, QStringLiteral("Edit1"), QString(), {8, 24, 49, 21}, 3);
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Item"), Edit1, 8, 8);

    BitBtn1 = BotaoOK(this, 145, 20, &TFormDescontoSobreItem::BitBtn1Click);

    GruposAjuste::operator=(
        CriaGruposAjuste(this, QRect(8, 52, 212, 80), QRect(8, 136, 212, 44), false, 120));

    connect(RB_DescontoValor, &QRadioButton::clicked, this, &TFormDescontoSobreItem::RB_DescontoValorClick);
    connect(RB_DescontoPercentual, &QRadioButton::clicked, this,
            &TFormDescontoSobreItem::RB_DescontoPercentualClick);
}

void TFormDescontoSobreItem::FormShow()
{
    // The command chose the layout by the outer height it gave the window.
    const int altura = Height();
    // For example, 88 hides both groups, 182 hides only Tipo, and 214 or any other height shows
    // both.
    GBValor->setVisible(altura != AlturaSoItem);
    GBTIpo->setVisible(altura != AlturaSoItem && altura != AlturaItemEValor);
    repaint();
}

void TFormDescontoSobreItem::RB_DescontoValorClick()
{
    // AplicaForma also resets the text, so an amount typed before the switch is replaced by
    // 000001,00.
    AplicaForma(MaskEdit1, ValorCurto);
}

void TFormDescontoSobreItem::RB_DescontoPercentualClick()
{
    AplicaForma(MaskEdit1, ValorPercentual);
}

void TFormDescontoSobreItem::BitBtn1Click()
{
    // Every field is handed on, whatever the layout hid.
    parametros_.NumeroItem = SemPrimeiraVirgula(Edit1->text());
    // The item number and the amount both lose their first comma, while the two codes come
    // straight from the radio buttons.
    parametros_.ValorAcrescimoDesconto = SemPrimeiraVirgula(MaskEdit1->texto());
    parametros_.TipoAcrescimoDesconto = TipoValor(RB_DescontoValor);
    parametros_.AcrescimoOuDesconto = TipoAjuste(RB_Desconto);
    accept();
}
