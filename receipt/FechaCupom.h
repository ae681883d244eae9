// The one-step closing dialog: payment method, amount paid, a surcharge or discount
// on the subtotal and the promotional message, all at once.
//
//   outer height 386   everything ("Fecha Cupom")
//   any other (260)    payment method and message only ("Fecha Cupom Resumido"); the
//                      hidden fields are still handed on at OK
//
// Nothing is converted: the amounts reach the driver with their commas.
#pragma once
#include "Dialogo.h"

class MemoLimitado;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TFormPrincipal;
class TMaskEdit;
struct ParametrosComando;

class TFormFechaCupom : public TDialogo {
    Q_OBJECT
public:
    explicit TFormFechaCupom(TFormPrincipal *principal);

    QLabel *Label2;
    QComboBox *ComboBox1;
    QLabel *Label5;
    TMaskEdit *MaskEdit2;
    QGroupBox *GBValor;
    QRadioButton *RB_DescontoValor;
    QRadioButton *RB_DescontoPercentual;
    TMaskEdit *MaskEdit1;
    QGroupBox *GBTIpo;
    QRadioButton *RB_Desconto;
    QRadioButton *RB_Acrescimo;
    QLabel *Label1;
    MemoLimitado *Memo1;
    QPushButton *BitBtn1;

public slots:
    void BitBtn1Click();
    void RB_DescontoValorClick();
    void RB_DescontoPercentualClick();

protected:
    void FormShow() override;

private:
    ParametrosComando &parametros_;
};
