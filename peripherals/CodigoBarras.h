// The barcode data dialog and the seven symbologies the console prints. The command
// gives the dialog the symbology's title; each showing under that title puts the
// symbology's sample code in the field, replacing whatever was typed before. Under
// any other title the field keeps its text. OK copies the field, unchanged, into
// DadosCodigoBarras and closes; the close box copies nothing.
#pragma once
#include "Declaracoes.h"
#include "Dialogo.h"

class QLabel;
class QPushButton;
class TFormPrincipal;
class TMaskEdit;

struct Simbologia {
    const char *menu;    // caption of the menu entry
    const char *titulo;  // dialog title, status-bar title and, with ":", log label
    const char *amostra; // sample code the dialog proposes
    ecf::Ponteiro<ecf::T> ecf::Tabela::*funcao;
};
inline constexpr int TotalSimbologias = 7;
extern const Simbologia Simbologias[TotalSimbologias];

class TFormCOdigoBarras : public TDialogo {
    Q_OBJECT
public:
    explicit TFormCOdigoBarras(TFormPrincipal *principal);

    QLabel *Label1;       // "Código"
    TMaskEdit *MaskEdit1; // the data, no mask
    QPushButton *BitBtn1; // OK

public slots:
    void BitBtn1Click();

protected:
    void FormShow() override;

private:
    TFormPrincipal *principal_;
};
