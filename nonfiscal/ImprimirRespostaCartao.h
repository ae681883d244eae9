// The card response dialog: the payment method, the amount and the text file of a
// card payment's response, which the driver reads and prints itself.
//
//   outer height 400   the amount hidden, the file panel 48 pixels from the top
//   any other (420)    the amount shown, the file panel 83 pixels from the top
//
// The browse button (SpeedButton1) runs the dialog's own file-open dialog, puts the name
// it holds afterwards into the path field and previews that file. OK (BitBtn1) checks
// that the path names a readable card response (an existing regular file of at most
// TamanhoMaximo bytes); if not it says why and stays open, else it writes ValorVinculado
// (the amount without its first comma, also when hidden), FormaPagamentoVinculado and
// Mensagem (the path as typed) and closes. The path and the preview stay between showings.
#pragma once
#include "Dialogo.h"
#include "Operador.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TFormPrincipal;
class TMaskEdit;

class TFormImprimirRespostaCartao : public TDialogo {
    Q_OBJECT
public:
    explicit TFormImprimirRespostaCartao(TFormPrincipal *principal);

    static constexpr int AlturaSemValor = 400;
    static constexpr int AlturaComValor = 420;
    // A card response is a few lines of text; anything larger is not one.
    static constexpr qint64 TamanhoMaximo = 256 * 1024;

    // The bytes of the card response at `caminho` (a path as the driver takes it); on
    // failure false, with the reason for the operator in `erro`.
    static bool LeResposta(const QString &caminho, QByteArray *conteudo, QString *erro);

    QLabel *Label1;       // "Pagamento"
    QComboBox *ComboBox1; // the payment method, listed or typed
    QPushButton *BitBtn1; // OK
    QLabel *Label5;       // "Valor"
    TMaskEdit *MaskEdit1; // the amount
    QFrame *Panel1;       // the file: path, browse button and preview
    QLabel *Label2;       // "Caminho do arquivo"
    QLineEdit *Edit1;     // the path
    QToolButton *SpeedButton1;
    QPlainTextEdit *Memo1; // the preview
    DialogoAbrir OpenDialog1;

public slots:
    void BitBtn1Click();
    void SpeedButton1Click();

protected:
    void FormShow() override;

private:
    TFormPrincipal *principal_;
};
