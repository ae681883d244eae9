// The subtotal-adjustment dialog of printers with an electronic journal: discount
// and surcharge travel as two separate amounts, each enabled by its own check box.
#pragma once
#include "Dialogo.h"
#include "GruposAjuste.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TFormPrincipal;
class TMaskEdit;
struct ParametrosComando;

class TFormIniciaFechamentoCupomMFD : public TDialogo {
    Q_OBJECT
public:
    explicit TFormIniciaFechamentoCupomMFD(TFormPrincipal *principal);

    QGroupBox *GroupBox1;
    QCheckBox *CBDesconto;
    QCheckBox *CBAcrescimo;
    QGroupBox *GroupBox2;
    QRadioButton *RB_DescontoValor;
    QRadioButton *RB_DescontoPercentual;
    QLabel *Label1;
    TMaskEdit *MaskEdit1; // discount
    QLabel *Label2;
    TMaskEdit *MaskEdit2; // surcharge
    QPushButton *BitBtn1;

public slots:
    void BitBtn1Click();
    void CBDescontoClick();
    void CBAcrescimoClick();
    void RB_DescontoValorClick();
    void RB_DescontoPercentualClick();

private:
    // Gives every field whose box is ticked the mask and the text.
    void preencheMarcados(FormaValor forma);

    ParametrosComando &parametros_;
};
