// Miscellaneous status: the journal memory's free space and size, the Z reductions
// still possible, the time left for the current slip and the fiscal day's date.
// Every showing runs each query as a full command and rewrites every label.
#pragma once
#include "ApoioStatus.h"

class QLabel;

class TFormDiversos : public TTelaStatus {
    Q_OBJECT
public:
    explicit TFormDiversos(TFormPrincipal *principal);

    QLabel *Label[7]; // Label1 ... Label6 at their numbers

protected:
    void FormShow() override;
};
