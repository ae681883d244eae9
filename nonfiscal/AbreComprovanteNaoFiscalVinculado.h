// The linked-slip opening dialog: the payment method the slip belongs to, its amount,
// the number (COO) of the receipt it refers to and, in its taller form, the consumer.
//
//   outer height 141   payment method, amount, receipt number
//   any other (250)    the same and the consumer's CPF/CNPJ, name and address
//
// OK (BitBtn1) writes ValorVinculado (the amount without its first comma),
// FormaPagamentoVinculado, NumeroCupom (six blanks when left empty) and the three
// consumer slots, hidden fields included, and closes. Showing it captures the payment
// methods afresh; closing it gives the main window back.
#pragma once
#include "Dialogo.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TFormPrincipal;
class TMaskEdit;

class TFormAbreComprovanteNaoFiscalVinculado : public TDialogo {
    Q_OBJECT
public:
    explicit TFormAbreComprovanteNaoFiscalVinculado(TFormPrincipal *principal);

    static constexpr int AlturaSemConsumidor = 141;
    static constexpr int AlturaComConsumidor = 250;

    QLabel *Label1;       // "Pagamento"
    QComboBox *ComboBox1; // the payment method, listed or typed
    QLabel *Label2;       // "Valor"
    TMaskEdit *MaskEdit1; // the amount
    QLabel *Label3;       // "No Cupom"
    TMaskEdit *MaskEdit2; // the receipt's number
    QPushButton *BitBtn1; // OK
    QLabel *Label4;       // "CPF/CNPJ"
    QLineEdit *Edit1;
    QLabel *Label5; // "Nome"
    QLineEdit *Edit2;
    QLabel *Label6; // "Endereço"
    QLineEdit *Edit3;

public slots:
    void BitBtn1Click();

protected:
    void FormShow() override;

private:
    TFormPrincipal *principal_;
};
