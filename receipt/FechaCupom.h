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
#include "GruposAjuste.h"

class MemoLimitado;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TFormPrincipal;
class TMaskEdit;
struct ParametrosComando;

// The "Valor " and "Tipo" groups (GBValor, RB_DescontoValor, RB_DescontoPercentual,
// MaskEdit1, GBTIpo, RB_Desconto, RB_Acrescimo) are the dialog's own fields.
class TFormFechaCupom : public TDialogo, public GruposAjuste {
    Q_OBJECT
public:
    explicit TFormFechaCupom(TFormPrincipal *principal);

    QLabel *Label2;
    QComboBox *ComboBox1;
    QLabel *Label5;
    TMaskEdit *MaskEdit2;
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
