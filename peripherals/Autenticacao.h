// The authentication text dialog: one free text for the authentication commands that
// print a text on the document. OK copies the field, unchanged, into Mensagem and
// closes; the close box copies nothing. The field keeps the last text typed.
#pragma once
#include "Dialogo.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TFormPrincipal;

class TFormAutenticacao : public TDialogo {
    Q_OBJECT
public:
    explicit TFormAutenticacao(TFormPrincipal *principal);

    QLabel *Label1;       // "Texto"
    QLineEdit *Edit1;     // the text, no length limit
    QPushButton *BitBtn1; // OK

public slots:
    void BitBtn1Click();

private:
    TFormPrincipal *principal_;
};
