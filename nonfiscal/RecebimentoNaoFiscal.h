// The totalizer-and-payment dialog: a non-fiscal totalizer's index, an amount and, in
// its taller form, a payment method. The command gives title and outer height:
//
//   outer height 178   index, amount, payment method
//   any other (126)    index and amount
//
// OK (BitBtn1) writes Valor (the amount without its first comma), FormaPagamento (also
// when hidden) and Indice (two blanks when left empty), and closes. Showing it captures
// the payment methods afresh in both forms; closing it gives the main window back.
#pragma once
#include "Dialogo.h"

class QComboBox;
class QLabel;
class QPushButton;
class TFormPrincipal;
class TMaskEdit;

class TFormRecebimentoNaoFiscal : public TDialogo {
    Q_OBJECT
public:
    explicit TFormRecebimentoNaoFiscal(TFormPrincipal *principal);

    static constexpr int AlturaComPagamento = 178;
    static constexpr int AlturaSemPagamento = 126;

    QLabel *Label1;       // "Índice do totalizador"
    TMaskEdit *MaskEdit2; // the index
    QPushButton *BitBtn1; // OK
    QLabel *Label2;       // "Valor"
    TMaskEdit *MaskEdit1; // the amount
    QLabel *Label3;       // "Pagamento"
    QComboBox *ComboBox1; // the payment method, listed or typed

public slots:
    void BitBtn1Click();

protected:
    void FormShow() override;

private:
    TFormPrincipal *principal_;
};
