// The report index dialog: the index of a management report programmed in the printer.
// OK (BitBtn1) writes IndiceRelatorio (two blanks when left empty) and closes; the field
// keeps the last index typed.
#pragma once
#include "Dialogo.h"

class QLabel;
class QPushButton;
class TFormPrincipal;
class TMaskEdit;

class TFormRelatorioGerencial : public TDialogo {
    Q_OBJECT
public:
    explicit TFormRelatorioGerencial(TFormPrincipal *principal);

    QLabel *Label1; // "Índice do Relatório"
    TMaskEdit *MaskEdit1;
    QPushButton *BitBtn1;

public slots:
    void BitBtn1Click();

private:
    TFormPrincipal *principal_;
};
