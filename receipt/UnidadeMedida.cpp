/*
 * A small dialog with one text field, prefilled with KG. Its OK writes the text into the main
 * window's UnidadeMedida slot and closes with accept. The Usa Unidade de Medida command then reads
 * that slot.
 */
#include "UnidadeMedida.h"

#include "principal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

TFormUnidadeMedida::TFormUnidadeMedida(TFormPrincipal *principal) : TDialogo(principal), principal_(principal)
{
    setWindowTitle(QStringLiteral("Usa Unidade de Medida"));
    setFixedSize(180, 60);

    Edit1 = CampoTexto(this, QStringLiteral("Edit1"), QStringLiteral("KG"), {8, 24, 60, 21}, 2);
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Unidade"), Edit1, 8, 8);

    BitBtn1 = BotaoOK(this, 90, 22, &TFormUnidadeMedida::BitBtn1Click, true);
}

void TFormUnidadeMedida::BitBtn1Click()
{
    principal_->Parametros.UnidadeMedida = Edit1->text();
    accept();
}
