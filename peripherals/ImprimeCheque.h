// The cheque dialog: bank, amount, payee, city, date and message of one cheque, and
// for the MFD cheque whether to print on its back. The command shows or hides the
// group "Imprime Verso ? " before the showing:
//
//   dialogo.defineVerso(true);
//   ExibeDialogo(dialogo);
//
// OK writes, in order, NumeroBanco, Valor (the amount without its first comma),
// Favorecido, Cidade, Data ("dd/mm/yy"), Mensagem (the memo's lines joined by CR LF)
// and ImprimeVerso ("1" only when "Sim" is chosen), hidden group included, and closes.
// Everything stays as the operator left it for the next showing.
#pragma once
#include "Dialogo.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class MemoLimitado;
class TFormPrincipal;
class TMaskEdit;

class TFormImprimeCheque : public TDialogo {
    Q_OBJECT
public:
    explicit TFormImprimeCheque(TFormPrincipal *principal);

    static constexpr int LimiteMensagem = 120;

    void defineVerso(bool mostra);

    QLabel *Label1;             // "Banco"
    TMaskEdit *MaskEdit1;       // bank number, "999"
    QLabel *Label2;             // "Valor"
    TMaskEdit *MaskEdit2;       // amount, "999999999999,99"
    QLabel *Label3;             // "Favorecido"
    QLineEdit *Edit1;           // payee, at most 45 characters
    QLabel *Label4;             // "Cidade"
    QLineEdit *Edit2;           // city, at most 27 characters
    QLabel *Label5;             // "Data"
    QDateEdit *DateTimePicker1; // the cheque's date, with a drop-down calendar
    QLabel *Label6;             // "Mensagem"
    MemoLimitado *Memo1;        // message, at most 120 characters
    QGroupBox *GroupBox1;       // "Imprime Verso ? "
    QRadioButton *RB_Sim;       // "Sim"
    QRadioButton *RB_Nao;       // "Não"
    QPushButton *BitBtn1;       // OK

public slots:
    void BitBtn1Click();

private:
    TFormPrincipal *principal_;
};
