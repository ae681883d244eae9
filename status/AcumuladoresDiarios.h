// The day's accumulators: surcharges, discounts, cancellations, grand total, gross
// sales, the non-fiscal figures, the change and the non-fiscal receipt totals. The
// menu command fills the window (Preenche) and shows it; a field whose query fails
// keeps what it showed.
#pragma once
#include "ApoioStatus.h"

class QGroupBox;
class QLabel;

class TFormAcumuladoresDiarios : public TTelaStatus {
    Q_OBJECT
public:
    explicit TFormAcumuladoresDiarios(TFormPrincipal *principal);

    void Preenche();

    QGroupBox *GroupBox[11];  // GroupBox1 ... GroupBox10 at their numbers
    QLabel *Label[10];        // Label1 ... Label9 at their numbers
    TStringGrid *StringGrid1; // the non-fiscal receipt totals
};
