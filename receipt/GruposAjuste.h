// The "Valor " and "Tipo" groups the adjustment dialogs share: an amount or a
// percentage in the value field, and a discount or a surcharge.
#pragma once
#include <QRect>

class QGroupBox;
class QRadioButton;
class QWidget;
class TMaskEdit;

struct GruposAjuste {
    QGroupBox *GBValor;
    QRadioButton *RB_DescontoValor;      // "Valor", chosen at start
    QRadioButton *RB_DescontoPercentual; // "Percentual"
    TMaskEdit *MaskEdit1;                // "999999,99", "000001,00" at start
    QGroupBox *GBTIpo;
    QRadioButton *RB_Desconto;  // "Desconto", chosen at start
    QRadioButton *RB_Acrescimo; // "Acréscimo"
};

// Builds both groups in `dialogo` at the given places; the radio buttons of each
// group stand side by side, or one over the other when `empilhados`.
GruposAjuste CriaGruposAjuste(QWidget *dialogo, const QRect &valor, const QRect &tipo, bool empilhados,
                              int larguraValor);
