/*
 * Builds the linked non-fiscal slip dialog and copies its fields into the main window's command
 * parameters on OK. The constructor lays out payment method, amount, receipt number and OK on the
 * top row and the consumer fields below, then starts at the short height. FormShow refills the
 * payment list and shows the consumer fields only when the height differs from the short one.
 * BitBtn1Click stores every field in principal_->Parametros and accepts.
 */
#include "AbreComprovanteNaoFiscalVinculado.h"

#include "Conversao.h"
#include "FuncoesApoio.h"
#include "ListaFormas.h"
#include "TMaskEdit.h"
#include "principal.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormAbreComprovanteNaoFiscalVinculado::TFormAbreComprovanteNaoFiscalVinculado(TFormPrincipal *principal)
    : TDialogo(principal), principal_(principal)
{
    setWindowTitle(QStringLiteral("Abre Comprovante Não Fiscal Vinculado"));
    // The capture of the show step leaves the main window busy.
    devolveTelaAoFechar(true);
    setFixedWidth(420);

    ComboBox1 = CriaListaFormas(this);
    ComboBox1->setGeometry(8, 24, 185, 21);
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Pagamento"), ComboBox1, 8, 8);

    // Twelve integer digits, a comma and two decimals; the default "000000000100,00" reaches the
    // parameters as "00000000010000" once its first comma is dropped.
    MaskEdit1 = Mascarado(this, QStringLiteral("MaskEdit1"), QStringLiteral("999999999999,99;1;_"),
                          QStringLiteral("000000000100,00"), {8, 68, 121, 21});
    Label2 = rotulo(QStringLiteral("Label2"), QStringLiteral("Valor"), MaskEdit1, 8, 52);

    MaskEdit2 = Mascarado(this, QStringLiteral("MaskEdit2"), QStringLiteral("999999"),
                          QStringLiteral("      "), {136, 68, 57, 21});
    Label3 = rotulo(QStringLiteral("Label3"), QStringLiteral("No Cupom"), MaskEdit2, 136, 52);

    BitBtn1 = BotaoOK(this, 208, 66, &TFormAbreComprovanteNaoFiscalVinculado::BitBtn1Click);

    Edit1 = CampoTexto(this, QStringLiteral("Edit1"), QStringLiteral("1234567890"), {8, 116, 160, 21}, 20);
    Label4 = rotulo(QStringLiteral("Label4"), QStringLiteral("CPF/CNPJ"), Edit1, 8, 100);
    Edit2 = CampoTexto(this, QStringLiteral("Edit2"), QStringLiteral("Nome do Consumidor"),
                       {176, 116, 236, 21}, 30);
    Label5 = rotulo(QStringLiteral("Label5"), QStringLiteral("Nome"), Edit2, 176, 100);
    Edit3 = CampoTexto(this, QStringLiteral("Edit3"), QStringLiteral("Endereço do Consumidor"),
                       {8, 160, 404, 21}, 80);
    Label6 = rotulo(QStringLiteral("Label6"), QStringLiteral("Endereço"), Edit3, 8, 144);

    // OK comes before the consumer fields in tab order, so in the short form tabbing from the
    // receipt number lands on OK.
    setTabOrder(ComboBox1, MaskEdit1);
    setTabOrder(MaskEdit1, MaskEdit2);
    setTabOrder(MaskEdit2, BitBtn1);
    setTabOrder(BitBtn1, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    // FormShow treats any height but 141 as the tall form, so a caller must resize to 250 before
    // showing to get the consumer fields.
    defineAltura(AlturaSemConsumidor);
}

void TFormAbreComprovanteNaoFiscalVinculado::FormShow()
{
    // Refilled on every show, so the list follows the printer's current payment methods.
    PreencheFormas(ComboBox1);
    const bool consumidor = Height() != AlturaSemConsumidor;
    for (QWidget *w : std::initializer_list<QWidget *>{Label4, Edit1, Label5, Edit2, Label6, Edit3})
        w->setVisible(consumidor);
}

void TFormAbreComprovanteNaoFiscalVinculado::BitBtn1Click()
{
    ParametrosComando &p = principal_->Parametros;
    p.ValorVinculado = SemPrimeiraVirgula(MaskEdit1->texto());
    p.FormaPagamentoVinculado = ComboBox1->currentText();
    // An untouched field keeps its six blanks, and those blanks are what goes on.
    p.NumeroCupom = MaskEdit2->texto();
    // The consumer goes also when the short form hid it.
    p.CpfCnpj = Edit1->text();
    p.NomeConsumidor = Edit2->text();
    p.EnderecoConsumidor = Edit3->text();
    // accept follows unconditionally; nothing here checks the values copied.
    accept();
}
