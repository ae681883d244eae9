#include "CPF.h"

#include "principal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

const QString TFormCPF::TituloPadrao = QStringLiteral("Informe o CPF ou CNPJ para registro no CF");

TFormCPF::TFormCPF(TFormPrincipal *principal) : TDialogo(principal), principal_(principal)
{
    setWindowTitle(TituloPadrao);
    setFixedWidth(460);

    Edit1 = CampoTexto(this, QStringLiteral("Edit1"), QStringLiteral("1234567890"), {8, 24, 160, 21}, 20);
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("CPF/CNPJ"), Edit1, 8, 8);

    BitBtn1 = BotaoOK(this, 180, 22, &TFormCPF::BitBtn1Click, true);

    Edit2 =
        CampoTexto(this, QStringLiteral("Edit2"), QStringLiteral("Nome do Consumidor"), {8, 68, 250, 21}, 30);
    Label2 = rotulo(QStringLiteral("Label2"), QStringLiteral("Nome"), Edit2, 8, 52);

    Edit3 = CampoTexto(this, QStringLiteral("Edit3"), QStringLiteral("Endereço do Consumidor"),
                       {8, 112, 444, 21}, 80);
    Label3 = rotulo(QStringLiteral("Label3"), QStringLiteral("Endereço"), Edit3, 8, 96);

    defineAltura(AlturaCompleta);
}

void TFormCPF::FormShow()
{
    // The short form asks for the CPF/CNPJ alone.
    const bool completo = Height() != AlturaCurta;
    for (QWidget *w : {static_cast<QWidget *>(Label2), static_cast<QWidget *>(Edit2),
                       static_cast<QWidget *>(Label3), static_cast<QWidget *>(Edit3)})
        w->setVisible(completo);
}

void TFormCPF::FormClose()
{
    // A title given by a command lasts for its showing only.
    setWindowTitle(TituloPadrao);
}

void TFormCPF::BitBtn1Click()
{
    // All three, in the short form too: the hidden fields keep their last texts.
    ParametrosComando &p = principal_->Parametros;
    p.CpfCnpj = Edit1->text();
    p.NomeConsumidor = Edit2->text();
    p.EnderecoConsumidor = Edit3->text();
    accept();
}
