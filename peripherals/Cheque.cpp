/*
 * Builds the fixed-size currency-name dialog. Its field starts at "REAL" and takes at most 19
 * characters; OK stores it in the main form's Parametros.NomeMoeda and accepts the dialog.
 */
#include "Cheque.h"

#include "principal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

TFormCheque::TFormCheque(TFormPrincipal *principal) : TDialogo(principal), principal_(principal)
{
    setWindowTitle(QStringLiteral("Programa Moeda"));
    setFixedSize(250, 60);

    Edit1 = CampoTexto(this, QStringLiteral("Edit1"), QStringLiteral("REAL"), {8, 24, 145, 21}, 19);
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Nome"), Edit1, 8, 8);

    BitBtn1 = BotaoOK(this, 164, 22, &TFormCheque::BitBtn1Click, true);
}

void TFormCheque::BitBtn1Click()
{
    principal_->Parametros.NomeMoeda = Edit1->text();
    accept();
}
