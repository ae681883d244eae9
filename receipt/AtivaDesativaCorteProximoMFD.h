// The cutter dialog: what the printer's cutter does for the next document. OK
// writes AcaoCorte: 0 switch off, 1 switch on when no document is open, 2 position
// for a probable cut (-1 if no choice were made). The choice stays for the next
// showing.
#pragma once
#include "Dialogo.h"

class QGroupBox;
class QPushButton;
class QRadioButton;
class TFormPrincipal;

class TFormAtivaDesativaCorteProximoMFD : public TDialogo {
    Q_OBJECT
public:
    explicit TFormAtivaDesativaCorteProximoMFD(TFormPrincipal *principal);

    QGroupBox *GroupBox1;      // "Parâmetro"
    QRadioButton *RBDesativa;  // 0
    QRadioButton *RBAtiva;     // 1, chosen at start
    QRadioButton *RBPosiciona; // 2
    QPushButton *BitBtn1;      // OK

public slots:
    void BitBtn1Click();

private:
    TFormPrincipal *principal_;
};
