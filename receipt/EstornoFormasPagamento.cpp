#include "EstornoFormasPagamento.h"

#include "Conversao.h"
#include "ListaFormas.h"
#include "TMaskEdit.h"
#include "principal.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

TFormEstornoFormasPagamento::TFormEstornoFormasPagamento(TFormPrincipal *principal)
    : TDialogo(principal), principal_(principal)
{
    setWindowTitle(QStringLiteral("Estorno Formas Pagamento"));
    // The capture of the show step leaves the main window busy.
    devolveTelaAoFechar(true);
    resize(245, 135);

    ComboBox1 = CriaListaFormas(this, QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(8, 20, 145, 21);
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Origem"), ComboBox1, 8, 4);

    ComboBox2 = CriaListaFormas(this, QStringLiteral("ComboBox2"));
    ComboBox2->setGeometry(8, 62, 145, 21);
    Label2 = rotulo(QStringLiteral("Label2"), QStringLiteral("Destino"), ComboBox2, 8, 46);

    MaskEdit1 = Mascarado(this, QStringLiteral("MaskEdit1"), QStringLiteral("999999999999,99;1;_"),
                          QStringLiteral("000000000100,00"), {8, 104, 121, 21});
    Label3 = rotulo(QStringLiteral("Label3"), QStringLiteral("Valor"), MaskEdit1, 8, 88);

    BitBtn1 = BotaoOK(this, 160, 102, &TFormEstornoFormasPagamento::BitBtn1Click);

    setTabOrder(ComboBox1, ComboBox2);
    setTabOrder(ComboBox2, MaskEdit1);
    setTabOrder(MaskEdit1, BitBtn1);
}

void TFormEstornoFormasPagamento::FormShow()
{
    // The printer's payment methods, fresh at every showing, in both lists; the lists
    // are emptied first so that each name stays listed once.
    // The origin starts at the first record, the destination at the second.
    PreencheFormas({ComboBox1, ComboBox2});
}

void TFormEstornoFormasPagamento::BitBtn1Click()
{
    ParametrosComando &p = principal_->Parametros;
    p.Valor = SemPrimeiraVirgula(MaskEdit1->texto());
    p.FormaOrigem = ComboBox1->currentText();
    p.FormaDestino = ComboBox2->currentText();
    accept();
}
