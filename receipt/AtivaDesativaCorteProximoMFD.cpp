/*
 * Builds the cutter dialog and, on OK, turns the chosen radio button into the number stored in the
 * main form's AcaoCorte. All three buttons sit in one group box, so Qt's auto-exclusive buttons
 * allow only one choice at a time. RBAtiva starts checked.
 */
#include "AtivaDesativaCorteProximoMFD.h"

#include "principal.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFormAtivaDesativaCorteProximoMFD::TFormAtivaDesativaCorteProximoMFD(TFormPrincipal *principal)
    : TDialogo(principal), principal_(principal)
{
    setWindowTitle(QStringLiteral("FormAtivaDesativaCorteProximoMFD"));

    // The operator may resize this window: its contents follow the layout.
    GroupBox1 = new QGroupBox(QStringLiteral("Parâmetro"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    RBDesativa = new QRadioButton(QStringLiteral("Desativa"), GroupBox1);
    RBDesativa->setObjectName(QStringLiteral("RBDesativa"));
    RBAtiva = new QRadioButton(QStringLiteral("Ativa quando não houver doc aberto"), GroupBox1);
    RBAtiva->setObjectName(QStringLiteral("RBAtiva"));
    // A click cannot uncheck an auto-exclusive button, so once one is checked some choice stays
    // made.
    RBAtiva->setChecked(true);
    RBPosiciona = new QRadioButton(QStringLiteral("Posiciona para provável corte"), GroupBox1);
    RBPosiciona->setObjectName(QStringLiteral("RBPosiciona"));
    auto *opcoes = new QVBoxLayout(GroupBox1);
    opcoes->addWidget(RBDesativa);
    opcoes->addWidget(RBAtiva);
    opcoes->addWidget(RBPosiciona);

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // As the default button, OK is pressed when Enter is hit in the dialog.
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormAtivaDesativaCorteProximoMFD::BitBtn1Click);

    // The stretch takes the space on the left, which keeps OK at the right edge.
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    auto *tudo = new QVBoxLayout(this);
    tudo->addWidget(GroupBox1);
    tudo->addLayout(botoes);
    resize(290, 150);
}

void TFormAtivaDesativaCorteProximoMFD::BitBtn1Click()
{
    // A reference, so each branch writes straight into the shared parameters.
    int &acao = principal_->Parametros.AcaoCorte;
    if (RBDesativa->isChecked())
        acao = 0;
    else if (RBAtiva->isChecked())
        acao = 1;
    else if (RBPosiciona->isChecked())
        acao = 2;
    else
        acao = -1;
    accept();
}
