// The range dialogs of the fiscal memory readings: a date range (`TFormSeLData`)
// or a range of Z reductions (`TFormSelReducao`), and the reading's kind.
//
//   ExibeDialogo(*principal.janela<TFormSeLData>(), {}, TFormFaixaLeitura::AlturaMFD);
//
// The command gives the outer height: 142 hides the group "Tipo" (the plain
// readings), any other height shows it (185, the MFD readings). OK writes the two
// ends of the range as the fields give them, separators included, and TipoLeitura
// ("C" for "Completa", otherwise "S", also with the group hidden).
#pragma once
#include "Dialogo.h"
#include "ParametrosComando.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TFormPrincipal;
class TMaskEdit;

class TFormFaixaLeitura : public TDialogo {
    Q_OBJECT
public:
    static constexpr int AlturaSimples = 142; // without the group "Tipo"
    static constexpr int AlturaMFD = 185;     // with it

    QLabel *Label1;          // the start's caption
    TMaskEdit *MaskEdit1;    // the start of the range
    QPushButton *BitBtn1;    // OK, to the right of the start
    QLabel *Label2;          // the end's caption
    TMaskEdit *MaskEdit2;    // the end of the range
    QGroupBox *GBTipo;       // "Tipo"
    QRadioButton *RBSimples; // "Simples", chosen at first
    QRadioButton *RBCompleta;

public slots:
    void BitBtn1Click();

protected:
    using Slot = QString ParametrosComando::*;
    struct Faixa {
        const char *titulo;
        const char *inicio, *fim; // captions of the two fields
        const char *mascara;
        Slot slotInicio, slotFim;
    };
    TFormFaixaLeitura(TFormPrincipal *principal, const Faixa &faixa);
    void FormShow() override;

private:
    TFormPrincipal *principal_;
    Slot slotInicio_, slotFim_;
};

// Dates "dd/mm/yy"; both set to today's date at every showing.
class TFormSeLData : public TFormFaixaLeitura {
    Q_OBJECT
public:
    explicit TFormSeLData(TFormPrincipal *principal);

protected:
    void FormShow() override;
};
