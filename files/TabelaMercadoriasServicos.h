// "Tabela de Mercadorias e Serviços": makes the library write the goods and
// services table of a period into the file named, and offers to open it.
#pragma once
#include "Dialogo.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TFormPrincipal;
class TMaskEdit;

class TFormTabelaMercadoriasServicos : public TDialogo {
    Q_OBJECT
public:
    explicit TFormTabelaMercadoriasServicos(TFormPrincipal *principal);

    QLabel *Label1;       // "Arquivo de saída:"
    QLineEdit *Edit1;     // the file to write
    QLabel *Label2;       // "Início"
    TMaskEdit *MaskEdit1; // the first day, "dd/mm/yy"
    QLabel *Label3;       // "Fim"
    TMaskEdit *MaskEdit2; // the last day
    QPushButton *BitBtn1; // OK

public slots:
    void BitBtn1Click();
};
