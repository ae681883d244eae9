// "Relatório Sintegra MFD": the month's Sintegra file, written by the library into
// the file named in "Arquivo:" from the reporting period and the taxpayer's data
// typed here, then offered for opening. The fields keep what was typed.
#pragma once
#include "Dialogo.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TFormPrincipal;
class TMaskEdit;

class TFormSintegra : public TDialogo {
    Q_OBJECT
public:
    explicit TFormSintegra(TFormPrincipal *principal);

    QLineEdit *Edit1;     // "Arquivo:", the file to write
    TMaskEdit *MaskEdit1; // "Mês Inicial:"
    TMaskEdit *MaskEdit2; // "Ano Inicial:", two digits
    QLineEdit *Edit2;     // "Razão Social:"
    QLineEdit *Edit3;     // "Endereço:"
    QLineEdit *Edit4;     // "Número:"
    QLineEdit *Edit5;     // "Complemento:"
    QLineEdit *Edit6;     // "Bairro:"
    QLineEdit *Edit7;     // "Cidade:", city and state
    TMaskEdit *MaskEdit3; // "CEP:", five digits, hyphen, three digits
    TMaskEdit *MaskEdit4; // "Telefone:", "(99)9999-9999"
    TMaskEdit *MaskEdit5; // "Fax:"
    QLineEdit *Edit8;     // "Contato:"
    QPushButton *BitBtn1; // OK

    // The records the library writes, one bit each; the console always asks for these.
    static constexpr int Registros = 63;

public slots:
    void BitBtn1Click();
};

// The question of the offer, naming the file written: "Deseja abrir o arquivo
// SINTEGRA.TXT?" for "C:\KORVA\SINTEGRA.TXT".
QString PerguntaSintegra(const QString &arquivo);
