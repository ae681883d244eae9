// "Reproduzir Memória Fiscal MFD": makes the library reproduce the fiscal memory or
// the journal, in one of four formats, into the text and binary files named, and
// offers to open the text. OK downloads the fiscal memory to "C:\KORVA\MF.BIN"
// first when that image is not there.
#pragma once
#include "Dialogo.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TFormPrincipal;
class TMaskEdit;

class TFormReproduzirMFMFD : public TDialogo {
    Q_OBJECT
public:
    explicit TFormReproduzirMFMFD(TFormPrincipal *principal);

    QGroupBox *GroupBox1;       // "Tipo"
    QRadioButton *RadioButton1; // "0 - LMF Simplificada (TEXTO)"
    QRadioButton *RadioButton2; // "1 - LMF Completa (TEXTO)"
    QRadioButton *RadioButton3; // "2- LMF Completa  (COTEPE)"
    QRadioButton *RadioButton4; // "2 - MFD (COTEPE)"
    QRadioButton *RadioButton5; // "3 - TDM (COTEPE)", chosen at first
    QGroupBox *GroupBox2;       // "Faixa"
    QLabel *Label1;             // "Início"
    TMaskEdit *MaskEdit1;
    QLabel *Label2; // "Fim"
    TMaskEdit *MaskEdit2;
    QGroupBox *GroupBox3; // "Arquivos"
    QLabel *Label3;       // "Texto"
    QLineEdit *Edit1;
    QLabel *Label4; // "Binário"
    QLineEdit *Edit2;
    QPushButton *BitBtn1; // OK

    // The reproduction's kind, "0" to "3", as the radio button last clicked sets it.
    QString TipoReproducao = QStringLiteral("3");

public slots:
    void BitBtn1Click();
};
