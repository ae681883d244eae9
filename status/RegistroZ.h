// The record of the last Z reduction as the printer answers it: one fixed layout,
// cut field by field (counters, the CON and CER counts, the grand total, the partial
// totals and rates, the exempt, non-incidence and tax-substitution totals, the
// adjustments, withdrawals and supplies, the non-fiscal totals and the fiscal day),
// and each field in the form its screen shows. Nothing here touches a window.
#pragma once
#include "CamposFixos.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

enum class FormaZ { Texto, Modo, Valor14, Valor18, Data };

// One label of the record: where it is, how many characters it uses (an amount of
// 15 uses 14, the grand total of 19 uses 18), its group's caption and how it shows.
struct CampoZ {
    int rotulo; // LabelN
    CampoFixo campo;
    FormaZ forma;
    const char *legenda;
};
extern const CampoZ CamposZ[30];

// The four grids: header, first field (its width is the step to the next one),
// fields used and how many rows of the grid there are below the header.
struct GradeZ {
    const char *cabecalho;
    CampoFixo primeiro;
    int registros;
    int linhas;
};
extern const GradeZ GradesZ[4];

// What the screen shows of one record: each label's text at its number (none where
// the label keeps what it showed, as the mode does for an unknown answer) and each
// grid's cells below its header.
struct UltimaZ {
    std::array<std::optional<QString>, 31> rotulos;
    std::array<QStringList, 4> grades;
};

// Reads the `tamanho` bytes at `registro`, never past them (a field beyond is empty).
UltimaZ LeUltimaZ(const char *registro, int tamanho);
