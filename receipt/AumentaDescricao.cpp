/*
 * Builds the description dialog, whose memo text goes to TextoComplementar on OK. At each showing,
 * FormShow reads the window title the command set and chooses the label and starting text from it,
 * so the title must be set before the dialog is shown.
 */
#include "AumentaDescricao.h"

#include "principal.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

// FormShow compares the window title against this exact text.
const QString TFormAumentaDescricao::TituloDescricao = QStringLiteral("Descricao Complementar");

QString MensagemPromocional()
{
    const QChar atributo(0x10);
    return atributo + QStringLiteral("EVolte Sempre\r\n") + atributo +
           QStringLiteral("BObrigado pela preferencia!");
}

TFormAumentaDescricao::TFormAumentaDescricao(TFormPrincipal *principal)
    : TDialogo(principal), principal_(principal)
{
    setWindowTitle(TituloDescricao);
    setFixedSize(330, 150);

    // The memo holds at most 200 characters.
    Memo1 = new MemoLimitado(200, this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 24, 314, 81);
    Memo1->defineTexto(QStringLiteral("Insira a descrição do produto"));
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Descricao"), Memo1, 8, 8);

    BitBtn1 = BotaoOK(this, 128, 115, &TFormAumentaDescricao::BitBtn1Click, true);
}

void TFormAumentaDescricao::FormShow()
{
    // The title says what is asked for; the operator's earlier text is not kept.
    if (windowTitle() == TituloDescricao) {
        Label1->setText(QStringLiteral("Descricao"));
        Memo1->defineTexto(QStringLiteral("Insira a descrição do produto"));
    } else {
        Label1->setText(QStringLiteral("Mensagem Promocional"));
        Memo1->defineTexto(MensagemPromocional());
    }
    Label1->adjustSize();
    // The accessible name follows the label, so assistive tools announce the current prompt.
    Memo1->setAccessibleName(Label1->text());
}

void TFormAumentaDescricao::BitBtn1Click()
{
    principal_->Parametros.TextoComplementar = Memo1->texto();
    accept();
}
