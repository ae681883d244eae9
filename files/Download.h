// "Download binarios": copies, in one go, any of the printer's three images to the
// files named: the basic software, the journal (whole, or a range of dates or COO
// numbers) and the fiscal memory. Each ticked section is a command of its own, in
// that order, whether or not the one before succeeded.
#pragma once
#include "FaixaDownload.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TFormPrincipal;

class TFormDownload : public TFormFaixaDownload {
    Q_OBJECT
public:
    explicit TFormDownload(TFormPrincipal *principal);

    QGroupBox *GroupBox1; // "Software Básico"
    QCheckBox *CheckBox1;
    QLineEdit *Edit1;
    QGroupBox *GroupBox2; // "Memória de Fita-Detalhe", with the range
    QCheckBox *CheckBox2;
    QLineEdit *Edit2;
    QGroupBox *GroupBox3; // "Memória Fiscal"
    QCheckBox *CheckBox3;
    QLineEdit *Edit3;
    QPushButton *BitBtn1; // OK

public slots:
    void BitBtn1Click();
};
