// The value-and-payment dialog: an amount, the printer's payment methods, a
// complementary text and the number of instalments. The day opening shows it, and
// so do the payment, supply and withdrawal commands, each with its own title and
// one of four layouts chosen by the outer height it gives:
//
//   ExibeDialogo(*principal.janela<TFormAberturaDia>(), title, 129);
//
//   211  value, payment method, complementary text, instalments
//   168  value, payment method, complementary text
//   129  value, payment method (also any height not listed here)
//    68  value only
//
// OK writes Valor (the amount without its first comma), FormaPagamento, Mensagem
// and Indice, hidden fields included. Showing it captures the payment methods,
// which leaves the main window busy; closing it, by OK or by the close box, gives
// the main window back (enabled, arrow cursor).
#pragma once
#include "Dialogo.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TFormPrincipal;
class TMaskEdit;

class TFormAberturaDia : public TDialogo {
    Q_OBJECT
public:
    explicit TFormAberturaDia(TFormPrincipal *principal);

    // The four outer heights that choose a layout.
    static constexpr int AlturaCompleta = 211;  // with the instalments
    static constexpr int AlturaComTexto = 168;  // with the complementary text
    static constexpr int AlturaPagamento = 129; // value and payment method
    static constexpr int AlturaSoValor = 68;    // value only

    QLabel *Label4;       // "Valor"
    TMaskEdit *MaskEdit1; // the amount
    QPushButton *BitBtn1; // OK
    QLabel *Label3;       // "Pagamento"
    QComboBox *ComboBox1; // the payment method, listed or typed
    QLabel *Label1;       // "Texto Complementar"
    QLineEdit *Edit1;     // the complementary text
    QLabel *Label2;       // "Parcelas"
    TMaskEdit *MaskEdit2; // the number of instalments

public slots:
    void BitBtn1Click();

protected:
    void FormShow() override;

private:
    TFormPrincipal *principal_;
};
