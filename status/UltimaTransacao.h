// The last transaction values: the kind of the last document (its label painted
// red), the subtotals, what was paid, the receipt number, the payment-method,
// sales and tax totals and the adjustments of the last receipt. The menu command
// fills the window (Preenche) and shows it; a field whose query fails keeps what
// it showed.
#pragma once
#include "ApoioStatus.h"

class QGroupBox;
class QLabel;

class TFormUltimaTransacao : public TTelaStatus {
    Q_OBJECT
public:
    explicit TFormUltimaTransacao(TFormPrincipal *principal);

    void Preenche();

    QGroupBox *GroupBox[14];  // GroupBox1 ... GroupBox13 at their numbers
    QLabel *Label[22];        // Label1 ... Label21 at their numbers
    TStringGrid *StringGrid1; // payment methods
    TStringGrid *StringGrid2; // sales totals
    TStringGrid *StringGrid3; // tax totals
};
