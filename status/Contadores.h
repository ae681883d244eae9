// The printer's document counters, shown as the printer answers them. The menu
// command fills the window (Preenche) and shows it; a counter whose query fails
// keeps what it showed.
#pragma once
#include "ApoioStatus.h"

class QGroupBox;
class QLabel;

class TFormContadores : public TTelaStatus {
    Q_OBJECT
public:
    explicit TFormContadores(TFormPrincipal *principal);

    void Preenche();

    QGroupBox *GroupBox[13]; // GroupBox1 ... GroupBox12 at their numbers
    QLabel *Label[13];       // Label1 ... Label12 at their numbers
};
