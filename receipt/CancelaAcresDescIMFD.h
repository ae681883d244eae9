// The adjustment-cancellation dialog: which surcharge or discount to cancel and,
// for an item, its number. Shown under the title of the subtotal cancellation, it
// hides the item number.
#pragma once
#include "Dialogo.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TFormPrincipal;
struct ParametrosComando;

class TFormCancelaAcresDescIMFD : public TDialogo {
    Q_OBJECT
public:
    explicit TFormCancelaAcresDescIMFD(TFormPrincipal *principal);

    QGroupBox *GroupBox1;
    QRadioButton *RBAcrescimo;
    QRadioButton *RBDesconto;
    QRadioButton *RBUltimo;
    QRadioButton *RBUltimoT;
    QLabel *Label1;
    QLineEdit *Edit1;
    QPushButton *BitBtn1;

public slots:
    void BitBtn1Click();

protected:
    void FormShow() override;

private:
    ParametrosComando &parametros_;
};
