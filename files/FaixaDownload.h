// The range of the journal that the download and the journal formatting share: the
// group "Tipo" with "Total", "Data" and "COO", the fields "Início" and "Fim", and
// TipoDownload, the kind of range the library is given ("0" whole, "1" dates,
// "2" COO numbers), which follows the radio button last clicked.
#pragma once
#include "Dialogo.h"

class QGroupBox;
class QLabel;
class QRadioButton;
class TMaskEdit;

class TFormFaixaDownload : public TDialogo {
    Q_OBJECT
public:
    QGroupBox *GroupBox4;       // "Tipo"
    QRadioButton *RB_Total;     // "Total", chosen at first
    QRadioButton *RadioButton2; // "Data"
    QRadioButton *RadioButton3; // "COO"
    QLabel *Label1;             // "Início"
    TMaskEdit *MaskEdit1;       // the start, disabled and without a mask at first
    QLabel *Label2;             // "Fim"
    TMaskEdit *MaskEdit2;       // the end

    QString TipoDownload = QStringLiteral("0");

public slots:
    void RB_TotalClick();
    void RadioButton2Click();
    void RadioButton3Click();

protected:
    explicit TFormFaixaDownload(QWidget *pai);
    // The group at `x`, `y` of `grupoPai` (the dialog or one of its group boxes), the
    // two fields below it holding `textoInicial`.
    void criaFaixa(QWidget *grupoPai, int x, int y, const QString &textoInicial);
};
