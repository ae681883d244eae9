/*
 * Builds the city-and-payee dialog with a grid layout instead of fixed positions, so both fields
 * widen with the window. Each field starts with a sample value. OK writes both texts into the main
 * form's Parametros and accepts the dialog.
 */
#include "CidadeFavorecido.h"

#include "principal.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

TFormCidadeFavorecido::TFormCidadeFavorecido(TFormPrincipal *principal)
    : TDialogo(principal), principal_(principal)
{
    setWindowTitle(QStringLiteral("Inclui Cidade / Favorecido"));

    Edit1 = new QLineEdit(QStringLiteral("São Paulo"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Cidade"), Edit1, 0, 0);
    Edit2 = new QLineEdit(QStringLiteral("Korva Informática Ltda"), this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Label2 = rotulo(QStringLiteral("Label2"), QStringLiteral("Favorecido"), Edit2, 0, 0);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormCidadeFavorecido::BitBtn1Click);

    // Each label over its field, OK at the bottom right.
    auto *grade = new QGridLayout(this);
    // Rows in order: label, field, label, field, then OK aligned right in the last row.
    grade->addWidget(Label1, 0, 0);
    grade->addWidget(Edit1, 1, 0);
    grade->addWidget(Label2, 2, 0);
    grade->addWidget(Edit2, 3, 0);
    grade->addWidget(BitBtn1, 4, 0, Qt::AlignRight);
    // Sets only the starting size; the layout may still enlarge it to its minimum.
    resize(330, 150);
}

void TFormCidadeFavorecido::BitBtn1Click()
{
    // Both values are taken together; the close box changes neither.
    ParametrosComando &p = principal_->Parametros;
    p.Cidade = Edit1->text();
    p.Favorecido = Edit2->text();
    accept();
}
