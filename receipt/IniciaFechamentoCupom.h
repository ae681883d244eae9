// The subtotal-adjustment dialog: a surcharge or discount on the receipt's subtotal,
// as an amount or a percentage.
#pragma once
#include "Dialogo.h"

class QGroupBox;
class QPushButton;
class QRadioButton;
class TFormPrincipal;
class TMaskEdit;
struct ParametrosComando;

class TFormIniciaFechamentoCupom : public TDialogo {
    Q_OBJECT
public:
    explicit TFormIniciaFechamentoCupom(TFormPrincipal *principal);

    QGroupBox *GBValor;
    QRadioButton *RB_DescontoValor;
    QRadioButton *RB_DescontoPercentual;
    TMaskEdit *MaskEdit1;
    QGroupBox *GBTIpo;
    QRadioButton *RB_Desconto;
    QRadioButton *RB_Acrescimo;
    QPushButton *BitBtn1;

public slots:
    void BitBtn1Click();
    void RB_DescontoValorClick();
    void RB_DescontoPercentualClick();

private:
    ParametrosComando &parametros_;
};
