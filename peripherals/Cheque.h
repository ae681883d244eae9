// The currency-name dialog of the cheque commands: the name the printer writes out
// after an amount in words, singular or plural. The command gives the title. OK
// copies the field into NomeMoeda and closes; both commands share the last text.
#pragma once
#include "Dialogo.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TFormPrincipal;

class TFormCheque : public TDialogo {
    Q_OBJECT
public:
    explicit TFormCheque(TFormPrincipal *principal);

    QLabel *Label1;       // "Nome"
    QLineEdit *Edit1;     // the currency name, at most 19 characters
    QPushButton *BitBtn1; // OK

public slots:
    void BitBtn1Click();

private:
    TFormPrincipal *principal_;
};
