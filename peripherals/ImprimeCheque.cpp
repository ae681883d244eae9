/*
 * Builds the cheque dialog and, on OK, copies every field into the main form's shared command
 * parameters, where the cheque commands read them. The constructor places each label above its
 * field at fixed positions and sets a tab order that runs through the fields top to bottom, then
 * to the back-print choice and OK. defineVerso only hides or shows the back-print group, and it
 * must be called before a showing. BitBtn1Click reads all fields, the hidden group included, and
 * closes the dialog with accept.
 */
#include "ImprimeCheque.h"

#include "Conversao.h"
#include "MemoLimitado.h"
#include "TMaskEdit.h"
#include "principal.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

TFormImprimeCheque::TFormImprimeCheque(TFormPrincipal *principal) : TDialogo(principal), principal_(principal)
{
    setWindowTitle(QStringLiteral("Imprime Cheque"));
    setFixedSize(424, 250);

    // Bank number of three digits; it starts blank, as three spaces.
    MaskEdit1 = Mascarado(this, QStringLiteral("MaskEdit1"), QStringLiteral("999"), QStringLiteral("   "),
                          {8, 24, 41, 21});
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Banco"), MaskEdit1, 8, 8);

    // Amount with two decimals after a comma, starting as 100,00; at OK, SemPrimeiraVirgula takes
    // out that first comma before the text is stored.
    MaskEdit2 = Mascarado(this, QStringLiteral("MaskEdit2"), QStringLiteral("999999999999,99"),
                          QStringLiteral("000000000100,00"), {60, 24, 121, 21});
    Label2 = rotulo(QStringLiteral("Label2"), QStringLiteral("Valor"), MaskEdit2, 60, 8);

    DateTimePicker1 = new QDateEdit(this);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setCalendarPopup(true);
    // The locale's short date, as the operator writes dates elsewhere on the desktop;
    // what the printer gets is "dd/mm/yy" whatever is shown.
    DateTimePicker1->setDisplayFormat(QLocale::system().dateFormat(QLocale::ShortFormat));
    // Starts at a fixed date; at OK, DataDriver turns whatever date is picked into the text the
    // printer receives.
    DateTimePicker1->setDate(QDate(2008, 8, 26));
    DateTimePicker1->setGeometry(192, 24, 113, 21);
    Label5 = rotulo(QStringLiteral("Label5"), QStringLiteral("Data"), DateTimePicker1, 192, 8);

    Edit1 = CampoTexto(this, QStringLiteral("Edit1"), QStringLiteral("Korva Informática Ltda"),
                       {8, 68, 297, 21}, 45);
    Label3 = rotulo(QStringLiteral("Label3"), QStringLiteral("Favorecido"), Edit1, 8, 52);

    Edit2 = CampoTexto(this, QStringLiteral("Edit2"), QStringLiteral("São Paulo"), {8, 112, 193, 21}, 27);
    Label4 = rotulo(QStringLiteral("Label4"), QStringLiteral("Cidade"), Edit2, 8, 96);

    // The memo caps its text at LimiteMensagem, 120 characters.
    Memo1 = new MemoLimitado(LimiteMensagem, this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 156, 297, 81);
    Label6 = rotulo(QStringLiteral("Label6"), QStringLiteral("Mensagem"), Memo1, 8, 140);

    GroupBox1 =
        Grupo(this, QStringLiteral("GroupBox1"), QStringLiteral("Imprime Verso ? "), {316, 16, 97, 73});
    // Neither button is checked at start, so until the operator picks one, ImprimeVerso goes out
    // as "0".
    RB_Sim = new QRadioButton(QStringLiteral("Sim"), GroupBox1);
    RB_Sim->setObjectName(QStringLiteral("RB_Sim"));
    RB_Nao = new QRadioButton(QStringLiteral("Não"), GroupBox1);
    RB_Nao->setObjectName(QStringLiteral("RB_Nao"));
    auto *opcoes = new QVBoxLayout(GroupBox1);
    opcoes->addWidget(RB_Sim);
    opcoes->addWidget(RB_Nao);

    BitBtn1 = BotaoOK(this, 328, 212, &TFormImprimeCheque::BitBtn1Click, true);

    setTabOrder(MaskEdit1, MaskEdit2);
    setTabOrder(MaskEdit2, DateTimePicker1);
    setTabOrder(DateTimePicker1, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Memo1);
    setTabOrder(Memo1, RB_Sim);
    setTabOrder(RB_Sim, RB_Nao);
    setTabOrder(RB_Nao, BitBtn1);
}

void TFormImprimeCheque::defineVerso(bool mostra)
{
    // Only visibility changes and the radio buttons keep their state, so a "Sim" chosen while the
    // group was shown still sends "1" from a showing where it is hidden.
    GroupBox1->setVisible(mostra);
}

void TFormImprimeCheque::BitBtn1Click()
{
    ParametrosComando &p = principal_->Parametros;
    p.NumeroBanco = MaskEdit1->texto();
    p.Valor = SemPrimeiraVirgula(MaskEdit2->texto());
    p.Favorecido = Edit1->text();
    p.Cidade = Edit2->text();
    p.Data = DataDriver(DateTimePicker1->date());
    p.Mensagem = Memo1->texto();
    // Anything but a checked "Sim", no choice at all included, writes "0".
    p.ImprimeVerso = RB_Sim->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    accept();
}
