// The text dialog: a free text for the open linked slip or management report, sent by
// the command that showed it. The command gives the title; the show step fills the
// text with the sample that belongs to it:
//
//   "Usa Comprovante Não Fiscal Vinculado"              the card slip sample
//   "Enviar Texto CNF", "Relatório Gerencial",
//   "Usa Relatório Gerencial MFD"                       the management report sample
//   any other                                           an empty text
//
// OK (BitBtn1) writes the whole text, lines joined by CR LF, into Mensagem and closes.
#pragma once
#include "Dialogo.h"

#include <QDateTime>

class MemoLimitado;
class QPushButton;
class TFormPrincipal;

// The samples, built for the moment `agora`; every line ends with CR LF. The printer's
// attribute escapes (byte 0x10 and a letter) are part of the text.
// The card slip's total line ends with `valor`, the amount of the last value dialog.
QString AmostraComprovanteCartao(const QDateTime &agora, const QString &valor);
QString AmostraRelatorioGerencial(const QDateTime &agora);

class TFormUsaComprovanteNaoFiscalVinculado : public TDialogo {
    Q_OBJECT
public:
    explicit TFormUsaComprovanteNaoFiscalVinculado(TFormPrincipal *principal);

    static const QString TituloComprovante; // "Usa Comprovante Não Fiscal Vinculado"

    MemoLimitado *Memo1;
    QPushButton *BitBtn1;

public slots:
    void BitBtn1Click();

protected:
    void FormShow() override;

private:
    TFormPrincipal *principal_;
};
