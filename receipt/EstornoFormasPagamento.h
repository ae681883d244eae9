// The payment-reversal dialog: the amount moved from one of the printer's payment
// methods (origin) to another (destination). OK writes Valor (the amount without its
// first comma), FormaOrigem and FormaDestino. Showing it captures the payment
// methods afresh; closing it gives the main window back (enabled, arrow cursor).
#pragma once
#include "Dialogo.h"

class QComboBox;
class QLabel;
class QPushButton;
class TFormPrincipal;
class TMaskEdit;

class TFormEstornoFormasPagamento : public TDialogo {
    Q_OBJECT
public:
    explicit TFormEstornoFormasPagamento(TFormPrincipal *principal);

    QLabel *Label1;       // "Origem"
    QComboBox *ComboBox1; // the origin method, listed or typed
    QLabel *Label2;       // "Destino"
    QComboBox *ComboBox2; // the destination method, listed or typed
    QLabel *Label3;       // "Valor"
    TMaskEdit *MaskEdit1; // the amount
    QPushButton *BitBtn1; // OK

public slots:
    void BitBtn1Click();

protected:
    void FormShow() override;

private:
    TFormPrincipal *principal_;
};
