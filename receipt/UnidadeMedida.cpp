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

    Edit1 = new QLineEdit(QStringLiteral("KG"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(2);
    Edit1->setGeometry(8, 24, 60, 21);
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Unidade"), Edit1, 8, 8);

    BitBtn1 = BotaoOK(this, 90, 22, &TFormUnidadeMedida::BitBtn1Click, true);
}

void TFormUnidadeMedida::BitBtn1Click()
{
    principal_->Parametros.UnidadeMedida = Edit1->text();
    accept();
}
