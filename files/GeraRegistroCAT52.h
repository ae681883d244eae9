// "Gera Registros CAT 52": makes the library write the CAT 52 records of one day
// into its COTEPE folder, and offers to open them: the file-open dialog then starts
// in that folder for the rest of the run.
#pragma once
#include "Dialogo.h"

class QGroupBox;
class QPushButton;
class TFormPrincipal;
class TMaskEdit;

class TFormGeraRegistrosCAT52MFD : public TDialogo {
    Q_OBJECT
public:
    explicit TFormGeraRegistrosCAT52MFD(TFormPrincipal *principal);

    QGroupBox *GroupBox2; // "Data Movimento"
    TMaskEdit *MaskEdit1; // the day, "dd/mm/yyyy"
    QPushButton *BitBtn1; // OK

public slots:
    void BitBtn1Click();
};
