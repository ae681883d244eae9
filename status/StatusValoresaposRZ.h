// The values after the Z reduction: the date of the last document, the date and time
// of the last reduction, the grand totals at the journal's start and end and that of
// the last reduction. Every showing runs each query as a full command and rewrites
// every label.
#pragma once
#include "ApoioStatus.h"

class QLabel;

class TFormValoresaposRZ : public TTelaStatus {
    Q_OBJECT
public:
    explicit TFormValoresaposRZ(TFormPrincipal *principal);

    QLabel *Label[5]; // Label1 ... Label4 at their numbers

protected:
    void FormShow() override;
};
