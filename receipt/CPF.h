// The consumer dialog: CPF/CNPJ, name and address of the receipt's consumer.
//
// The receipt openings and the consumer identification show it, and so does every other
// command that needs the consumer's data, each with the outer height of the form it wants:
//
//   #include "CPF.h"
//   ExibeDialogo(*principal.janela<TFormCPF>(), QStringLiteral("Cancela Cupom MFD"), 170);
//
// Outer height 105 is the short form (CPF/CNPJ alone); any other height shows name and
// address too. OK (BitBtn1) copies the three fields, hidden ones included, into CpfCnpj,
// NomeConsumidor and EnderecoConsumidor and closes; the close box copies nothing.
//
// Title: a command may give its own title for one showing. The close step puts the usual
// title (TituloPadrao) back, so a command that passes no title always shows the usual one.
#pragma once
#include "Dialogo.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TFormPrincipal;

class TFormCPF : public TDialogo {
    Q_OBJECT
public:
    explicit TFormCPF(TFormPrincipal *principal);

    static const QString TituloPadrao; // "Informe o CPF ou CNPJ para registro no CF"
    static constexpr int AlturaCurta = 105;
    static constexpr int AlturaCompleta = 170;

    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr; // CPF/CNPJ
    QLabel *Label2 = nullptr;
    QLineEdit *Edit2 = nullptr; // name
    QLabel *Label3 = nullptr;
    QLineEdit *Edit3 = nullptr; // address
    QPushButton *BitBtn1 = nullptr;

public slots:
    void BitBtn1Click();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    TFormPrincipal *principal_;
};
