/*
 * Builds the subtotal-adjustment dialog from the shared value and type groups alone. On OK it
 * writes the amount, the $/% code and the D/A code into the main window's parameters. Clicking
 * Valor or Percentual swaps the value field's mask and start text.
 */
#include "IniciaFechamentoCupom.h"
#include "Conversao.h"

#include "DescontoSobreItem.h"
#include "GruposAjuste.h"
#include "TMaskEdit.h"
#include "principal.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

TFormIniciaFechamentoCupom::TFormIniciaFechamentoCupom(TFormPrincipal *principal)
    : TDialogo(principal), parametros_(principal->Parametros)
{
    resize(236, 176);

    GruposAjuste::operator=(CriaGruposAjuste(this, QRect(8, 8, 220, 80), QRect(8, 92, 220, 44), false, 130));

    BitBtn1 = BotaoOK(this, 80, 144, &TFormIniciaFechamentoCupom::BitBtn1Click);

    connect(RB_DescontoValor, &QRadioButton::clicked, this,
            &TFormIniciaFechamentoCupom::RB_DescontoValorClick);
    connect(RB_DescontoPercentual, &QRadioButton::clicked, this,
            &TFormIniciaFechamentoCupom::RB_DescontoPercentualClick);
}

// The amount starts in the short form; once "Valor" is clicked it takes the full
// width of a subtotal.
void TFormIniciaFechamentoCupom::RB_DescontoValorClick()
{
    AplicaForma(MaskEdit1, ValorLongo);
}

void TFormIniciaFechamentoCupom::RB_DescontoPercentualClick()
{
    AplicaForma(MaskEdit1, ValorPercentual);
}

void TFormIniciaFechamentoCupom::BitBtn1Click()
{
    // If neither radio button was clicked, the field still holds the short form's 000001,00 from
    // CriaGruposAjuste, less its first comma.
    parametros_.ValorAcrescimoDesconto = SemPrimeiraVirgula(MaskEdit1->texto());
    parametros_.TipoAcrescimoDesconto = TipoValor(RB_DescontoValor);
    parametros_.AcrescimoOuDesconto = TipoAjuste(RB_Desconto);
    accept();
}
