// The non-fiscal opening dialog: the totalizer's index, a surcharge or discount (amount
// or percentage) and the amount received, for a receipt opened in one call.
//
// OK (BitBtn1) writes NumeroItem (the index as typed), TipoAcrescimoDesconto ("$" or
// "%"), AcrescimoOuDesconto ("D" or "A"), ValorAcrescimoDesconto and Valor, both with
// their comma kept, and closes.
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

// The "Valor " and "Tipo" groups (GBValor, RB_DescontoValor, RB_DescontoPercentual,
// MaskEdit1, GBTIpo, RB_Desconto, RB_Acrescimo) are the dialog's own fields.
class TFormAbreRecebimentoNaoFiscal : public TDialogo, public GruposAjuste {
    Q_OBJECT
public:
    explicit TFormAbreRecebimentoNaoFiscal(TFormPrincipal *principal);

    QLabel *Label1; // "Índice do Totalizador"
    QLineEdit *Edit1;
    QLabel *Label2;       // "Valor Recebido"
    TMaskEdit *MaskEdit2; // the amount received
    QPushButton *BitBtn1;

public slots:
    void BitBtn1Click();
    void RB_DescontoValorClick();
    void RB_DescontoPercentualClick();

private:
    TFormPrincipal *principal_;
};
