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

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(90, 22, 75, 25);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormUnidadeMedida::BitBtn1Click);
}

void TFormUnidadeMedida::BitBtn1Click()
{
    principal_->Parametros.UnidadeMedida = Edit1->text();
    accept();
}
