// "Captura Documentos MFD": makes the library copy into "C:\KORVA\SAIDA.TXT" an X
// reading, a fiscal memory reading (by CRZ or date, simplified or complete), part
// of the journal (by COO or date) or the parameters reading, and offers to open it.
// The range groups are enabled by the document chosen; each showing disables them
// again, the radio buttons and fields keep what was chosen.
#pragma once
#include "Dialogo.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TFormPrincipal;
class TMaskEdit;

class TFormCapturaDocumentos : public TDialogo {
    Q_OBJECT
public:
    explicit TFormCapturaDocumentos(TFormPrincipal *principal);

    QGroupBox *GroupBox1; // "Documento"
    QRadioButton *RB_LeituraX;
    QRadioButton *RB_LMF;
    QRadioButton *RB_FitaDetalhe;
    QRadioButton *RB_Parametros;
    QGroupBox *GroupBox2; // "LMF": the range of the fiscal memory reading
    QRadioButton *RB_CRZ;
    QRadioButton *RB_Data;
    QLabel *Label1;
    TMaskEdit *MaskEdit1;
    QLabel *Label2;
    TMaskEdit *MaskEdit2;
    QGroupBox *GroupBox3; // "LMF": its kind
    QRadioButton *RB_Simples;
    QRadioButton *RB_Completa;
    QGroupBox *GroupBox4; // "Fita-Detalhe": the range of the journal
    QRadioButton *RB_COO;
    QRadioButton *RB_FD_Data;
    QLabel *Label3;
    TMaskEdit *MaskEdit3;
    QLabel *Label4;
    TMaskEdit *MaskEdit4;
    QCheckBox *CheckBox1; // "Exibe na tela"
    QPushButton *BitBtn1; // OK

    static const char *const Saida; // the file the capture writes

public slots:
    void RB_LeituraXClick();
    void RB_LMFClick();
    void RB_FitaDetalheClick();
    void RB_ParametrosClick();
    void RB_CRZClick();
    void RB_DataClick();
    void RB_COOClick();
    void RB_FD_DataClick();
    void BitBtn1Click();

protected:
    void FormShow() override;

private:
    void habilitaGrupos(bool lmf, bool fitaDetalhe);
};
