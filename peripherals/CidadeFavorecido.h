// The city-and-payee dialog: the city and payee the printer keeps for its cheques.
// OK copies Cidade from the first field and Favorecido from the second, then closes.
// The window may be resized; both fields follow its width.
#pragma once
#include "Dialogo.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TFormPrincipal;

class TFormCidadeFavorecido : public TDialogo {
    Q_OBJECT
public:
    explicit TFormCidadeFavorecido(TFormPrincipal *principal);

    QLabel *Label1;       // "Cidade"
    QLineEdit *Edit1;     // the city
    QLabel *Label2;       // "Favorecido"
    QLineEdit *Edit2;     // the payee
    QPushButton *BitBtn1; // OK

public slots:
    void BitBtn1Click();

private:
    TFormPrincipal *principal_;
};
