/*
 * Builds the authentication text dialog from TDialogo's helpers: one labelled field and a default
 * OK button. OK stores the field in the main form's Parametros.Mensagem and accepts the dialog.
 */
#include "Autenticacao.h"

#include "principal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

TFormAutenticacao::TFormAutenticacao(TFormPrincipal *principal) : TDialogo(principal), principal_(principal)
{
    setWindowTitle(QStringLiteral("Autenticação"));
    resize(529, 97);
    move(261, 114);

    Edit1 =
        CampoTexto(this, QStringLiteral("Edit1"), QStringLiteral("Texto da autenticação"), {8, 24, 393, 21});
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Texto"), Edit1, 8, 8);

    BitBtn1 = BotaoOK(this, 416, 22, &TFormAutenticacao::BitBtn1Click, true);
}

void TFormAutenticacao::BitBtn1Click()
{
    principal_->Parametros.Mensagem = Edit1->text();
    accept();
}
