// The item-adjustment dialog: the number of an item on the receipt and, as the
// command's outer height asks, the value of the adjustment (amount or percentage)
// and its kind (discount or surcharge).
//
//   outer height 88    the item number only
//   outer height 182   the item number and the group "Valor "
//   any other (214)    the item number, the group "Valor " and the group "Tipo"
#pragma once
#include "Dialogo.h"
#include "GruposAjuste.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TFormPrincipal;
class TMaskEdit;
struct ParametrosComando;

// The "Valor " and "Tipo" groups (GBValor, RB_DescontoValor, RB_DescontoPercentual,
// MaskEdit1, GBTIpo, RB_Desconto, RB_Acrescimo) are the dialog's own fields.
class TFormDescontoSobreItem : public TDialogo, public GruposAjuste {
    Q_OBJECT
public:
    explicit TFormDescontoSobreItem(TFormPrincipal *principal);

    QLabel *Label1;
    QLineEdit *Edit1;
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
