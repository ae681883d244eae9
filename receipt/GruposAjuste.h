// The "Valor " and "Tipo" groups the adjustment dialogs share: an amount or a
// percentage in the value field, and a discount or a surcharge.
#pragma once
#include <QRect>
#include <QString>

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

// The value field's forms: the short amount it starts with, the full amount of a
// subtotal, and a percentage.
struct FormaValor {
    const char *mascara;
    const char *texto;
};
inline constexpr FormaValor ValorCurto{"999999,99", "000001,00"};
inline constexpr FormaValor ValorLongo{"999999999999,99", "000000000001,00"};
inline constexpr FormaValor ValorPercentual{"9999", "1000"};
void AplicaForma(TMaskEdit *campo, FormaValor forma);

// The codes the chosen radio buttons stand for: "$" for an amount and "%" for a
// percentage; "D" for a discount and "A" for a surcharge.
QString TipoValor(const QRadioButton *valor);
QString TipoAjuste(const QRadioButton *desconto);

// Builds both groups in `dialogo` at the given places; the radio buttons of each
// group stand side by side, or one over the other when `empilhados`.
GruposAjuste CriaGruposAjuste(QWidget *dialogo, const QRect &valor, const QRect &tipo, bool empilhados,
                              int larguraValor);
