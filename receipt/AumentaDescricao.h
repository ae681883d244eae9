// The complementary-description dialog: a free text for the item just sold or, under any
// other title than "Descricao Complementar", the promotional message of a closing.
//
//   #include "AumentaDescricao.h"
//   ExibeDialogo(*principal.janela<TFormAumentaDescricao>(), QStringLiteral("Termina Fechamento Cupom"));
//   ... then the command sends principal.Parametros.TextoComplementar, whatever the outcome.
//
// The show step reads the title the command gave and resets label and memo at every showing.
// OK (BitBtn1) copies the memo's text, lines joined by CR LF, into TextoComplementar and
// closes; the close box copies nothing, so the slot keeps the text of the last OK.
#pragma once
#include "Dialogo.h"
#include "MemoLimitado.h"

class QLabel;
class QPushButton;
class TFormPrincipal;

// The promotional message the closings offer: two lines, each with a printer attribute
// escape (byte 0x10 and a letter) in front, joined by CR LF; 44 characters.
QString MensagemPromocional();

class TFormAumentaDescricao : public TDialogo {
    Q_OBJECT
public:
    explicit TFormAumentaDescricao(TFormPrincipal *principal);

    // The title under which the dialog asks for an item's description.
    static const QString TituloDescricao; // "Descricao Complementar"

    QLabel *Label1 = nullptr;
    MemoLimitado *Memo1 = nullptr;
    QPushButton *BitBtn1 = nullptr;

public slots:
    void BitBtn1Click();

protected:
    void FormShow() override;

private:
    TFormPrincipal *principal_;
};
