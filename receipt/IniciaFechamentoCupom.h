// The subtotal-adjustment dialog: a surcharge or discount on the receipt's subtotal,
// as an amount or a percentage.
#pragma once
#include "Dialogo.h"
#include "GruposAjuste.h"

class QGroupBox;
class QPushButton;
class QRadioButton;
class TFormPrincipal;
class TMaskEdit;
struct ParametrosComando;

// The "Valor " and "Tipo" groups (GBValor, RB_DescontoValor, RB_DescontoPercentual,
// MaskEdit1, GBTIpo, RB_Desconto, RB_Acrescimo) are the dialog's own fields.
class TFormIniciaFechamentoCupom : public TDialogo, public GruposAjuste {
    Q_OBJECT
public:
    explicit TFormIniciaFechamentoCupom(TFormPrincipal *principal);

    QPushButton *BitBtn1;

public slots:
    void BitBtn1Click();
    void RB_DescontoValorClick();
    void RB_DescontoPercentualClick();

private:
    ParametrosComando &parametros_;
};
