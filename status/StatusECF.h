// The ECF status window: each showing runs its fixed series of queries (the fiscal
// flags twice when the last command succeeded, the printer type, the extended
// status, the open documents, the model, daylight saving, pending Z, open day,
// cutter and the RFD data) and shows the answers as texts and as indicators, red
// when their bit is set. Its printer-status indicators are the ones the result
// analysis turns red after a failed command; its own printer-status query turns
// them black first. A text keeps what it showed when an answer matches none of its
// cases.
#pragma once
#include "ApoioStatus.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TFormStatusECF : public TTelaStatus {
    Q_OBJECT
public:
    explicit TFormStatusECF(TFormPrincipal *principal);

    QLabel *IndicadoresFlags[6];     // fiscal flags bits 0, 1, 2, 4, 5, 6
    QLabel *IndicadoresStatus[13];   // ST1 and ST2, in the order of MapaIndicadores
    QLabel *IndicadoresEstendido[6]; // extended status bits 6, 5, 3, 2, 1, 0
    QPlainTextEdit *Memo1;           // what "Outros" writes
    QPushButton *Flags;              // "Executa" of the flags
    QPushButton *Button2;            // "Executa" of the printer status
    QPushButton *Button3;            // "Outros"
    QLabel *TipoImpressora;
    QLabel *Textos[8]; // cupom fiscal, relatório gerencial, CNF vinculado, CNF não vinculado,
                       // horário de verão, Z pendente, dia aberto, corte
    QLabel *ModeloEcf;
    QLabel *TextosRFD[8];

public slots:
    void FlagsClick();
    void Button2Click();
    void Button3Click();

protected:
    void FormShow() override;

private:
    void passoTexto(int i);
    void mostraIndicadoresStatus();
    // Adds a line to the window's own pane (an empty first line included).
    void acrescenta(const QString &linha);

    int linhasMemo_ = 0;
};
