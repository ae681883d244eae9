// The programming status: how the printer is programmed and identified. The menu
// command fills the window from a fixed sequence of queries and four table
// captures (Preenche), then shows it; the window has no behaviour of its own. A
// field whose query fails keeps what it showed; the header text is appended again
// at every showing.
#pragma once
#include "ApoioStatus.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;

class TFormStatusProgramacao : public TTelaStatus {
    Q_OBJECT
public:
    explicit TFormStatusProgramacao(TFormPrincipal *principal);

    // Runs the queries and captures and fills the window.
    void Preenche();

    QGroupBox *GroupBox[25]; // GroupBox1 ... GroupBox24 at their numbers
    QLabel *Label[20];       // Label1 ... Label19 at their numbers
    QPlainTextEdit *Memo1;   // the owner's header text
    TStringGrid *SG_Aliquotas;
    TStringGrid *SG_TotalizadoresNaoFiscais;
    TStringGrid *SG_Pagamento;
    TStringGrid *SG_RelatorioGerencial;
};
