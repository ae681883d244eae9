// The data of the last Z reduction: one fixed-layout record that the printer
// answers, cut field by field (counters, the CON and CER counts, the grand total,
// the partial totals and rates, the exempt, non-incidence and tax-substitution
// totals, the adjustments, withdrawals and supplies, the non-fiscal totals and the
// fiscal day). Every showing queries it again and refills every field.
#pragma once
#include "ApoioStatus.h"
#include "RegistroZ.h"

class QGroupBox;
class QLabel;

class TFormDadosUltimaz : public TTelaStatus {
    Q_OBJECT
public:
    explicit TFormDadosUltimaz(TFormPrincipal *principal);

    // The part of the answer the window reads.
    static constexpr int TamanhoRegistro = 1278;

    QLabel *Label[31];        // Label1 ... Label30 at their numbers
    TStringGrid *StringGrid1; // CON
    TStringGrid *StringGrid2; // CER
    TStringGrid *StringGrid3; // partial totals
    TStringGrid *StringGrid4; // rates

protected:
    void FormShow() override;

private:
    void preenche();

    char registro_[TamanhoRegistro] = {};
};
