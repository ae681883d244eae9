// The unit-of-measure dialog: the unit the next item is sold in.
#pragma once
#include "Dialogo.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TFormPrincipal;

class TFormUnidadeMedida : public TDialogo {
    Q_OBJECT
public:
    explicit TFormUnidadeMedida(TFormPrincipal *principal);

    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *BitBtn1 = nullptr;

public slots:
    void BitBtn1Click();

private:
    TFormPrincipal *principal_;
};
