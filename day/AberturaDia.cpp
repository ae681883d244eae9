/*
 * Builds the value-and-payment dialog with four labelled fields placed for the tallest layout. At
 * each showing it refills the payment methods and shows as many field groups as the outer height
 * asks for. OK copies all four fields into the main window's Parametros, hidden ones included, and
 * accepts.
 */
#include "AberturaDia.h"

#include "Conversao.h"
#include "ListaFormas.h"
#include "TMaskEdit.h"
#include "principal.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormAberturaDia::TFormAberturaDia(TFormPrincipal *principal) : TDialogo(principal), principal_(principal)
{
    setWindowTitle(QStringLiteral("Abertura do Dia"));
    // The capture of the show step leaves the main window busy.
    devolveTelaAoFechar(true);
    resize(229, AlturaCliente(AlturaPagamento));

    // Twelve integer digits and two decimals, starting at one hundred; the text the program reads
    // keeps the comma until OK takes the first one out.
    MaskEdit1 = Mascarado(this, QStringLiteral("MaskEdit1"), QStringLiteral("999999999999,99;1;_"),
                          QStringLiteral("000000000100,00"), {8, 18, 121, 21});
    Label4 = rotulo(QStringLiteral("Label4"), QStringLiteral("Valor"), MaskEdit1, 8, 2);

    BitBtn1 = BotaoOK(this, 144, 16, &TFormAberturaDia::BitBtn1Click);

    ComboBox1 = CriaListaFormas(this);
    ComboBox1->setGeometry(8, 60, 211, 21);
    Label3 = rotulo(QStringLiteral("Label3"), QStringLiteral("Pagamento"), ComboBox1, 8, 44);

    Edit1 = CampoTexto(this, QStringLiteral("Edit1"), QStringLiteral("Comentários sobre o pagamento"),
                       {8, 102, 211, 21}, 80);
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Texto Complementar"), Edit1, 8, 86);

    MaskEdit2 = Mascarado(this, QStringLiteral("MaskEdit2"), QStringLiteral("99"), QStringLiteral("  "),
                          {8, 144, 33, 21});
    Label2 = rotulo(QStringLiteral("Label2"), QStringLiteral("Parcelas"), MaskEdit2, 8, 128);

    setTabOrder(MaskEdit1, ComboBox1);
    setTabOrder(ComboBox1, Edit1);
    setTabOrder(Edit1, MaskEdit2);
    setTabOrder(MaskEdit2, BitBtn1);
}

void TFormAberturaDia::FormShow()
{
    // The printer's payment methods, fresh at every showing.
    PreencheFormas(ComboBox1);

    // The height picks how many groups are shown: 168 gives 3, which shows the value, payment
    // method and text, while 150, which is not listed, falls to 2, as 129 does.
    const int altura = Height();
    const int grupos = altura == AlturaCompleta   ? 4
                       : altura == AlturaComTexto ? 3
                       : altura == AlturaSoValor  ? 1
                                                  : 2;
    Label3->setVisible(grupos >= 2);
    ComboBox1->setVisible(grupos >= 2);
    Label1->setVisible(grupos >= 3);
    Edit1->setVisible(grupos >= 3);
    Label2->setVisible(grupos >= 4);
    MaskEdit2->setVisible(grupos >= 4);
}

void TFormAberturaDia::BitBtn1Click()
{
    ParametrosComando &p = principal_->Parametros;
    // Every field is read whatever FormShow hid, so a hidden field hands on what it last held.
    p.Valor = SemPrimeiraVirgula(MaskEdit1->texto());
    p.FormaPagamento = ComboBox1->currentText();
    p.Mensagem = Edit1->text();
    p.Indice = MaskEdit2->texto();
    accept();
}
