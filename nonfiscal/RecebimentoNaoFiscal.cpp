/*
 * Builds the totalizer-and-payment dialog: index and amount in masked fields above the payment
 * list. FormShow refills the list and shows it only at the taller height. OK copies the three
 * fields into the main window's Parametros and accepts.
 */
#include "RecebimentoNaoFiscal.h"

#include "Conversao.h"
#include "FuncoesApoio.h"
#include "ListaFormas.h"
#include "TMaskEdit.h"
#include "principal.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

TFormRecebimentoNaoFiscal::TFormRecebimentoNaoFiscal(TFormPrincipal *principal)
    : TDialogo(principal), principal_(principal)
{
    setWindowTitle(QStringLiteral("Recebimento Não Fiscal"));
    // The capture of the show step leaves the main window busy.
    devolveTelaAoFechar(true);
    setFixedWidth(229);

    MaskEdit2 = Mascarado(this, QStringLiteral("MaskEdit2"), QStringLiteral("99"), QStringLiteral("  "),
                          {8, 20, 33, 21});
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Índice do totalizador"), MaskEdit2, 8, 4);

    BitBtn1 = BotaoOK(this, 144, 18, &TFormRecebimentoNaoFiscal::BitBtn1Click);

    MaskEdit1 = Mascarado(this, QStringLiteral("MaskEdit1"), QStringLiteral("999999999999,99;1;_"),
                          QStringLiteral("000000000100,00"), {8, 62, 121, 21});
    Label2 = rotulo(QStringLiteral("Label2"), QStringLiteral("Valor"), MaskEdit1, 8, 46);

    ComboBox1 = CriaListaFormas(this);
    ComboBox1->setGeometry(8, 104, 211, 21);
    Label3 = rotulo(QStringLiteral("Label3"), QStringLiteral("Pagamento"), ComboBox1, 8, 88);

    setTabOrder(MaskEdit2, MaskEdit1);
    setTabOrder(MaskEdit1, ComboBox1);
    setTabOrder(ComboBox1, BitBtn1);
    // The form starts tall. FormShow compares Height() with AlturaComPagamento exactly, so any
    // other outer height, not only 126, hides the list.
    defineAltura(AlturaComPagamento);
}

void TFormRecebimentoNaoFiscal::FormShow()
{
    // Captured in both forms, although the shorter one does not show the list.
    PreencheFormas(ComboBox1);
    const bool pagamento = Height() == AlturaComPagamento;
    Label3->setVisible(pagamento);
    ComboBox1->setVisible(pagamento);
}

void TFormRecebimentoNaoFiscal::BitBtn1Click()
{
    ParametrosComando &p = principal_->Parametros;
    p.Valor = SemPrimeiraVirgula(MaskEdit1->texto());
    // With the list hidden, this is the first captured method's name that PreencheFormas set, or
    // empty when the printer has none.
    p.FormaPagamento = ComboBox1->currentText();
    p.Indice = MaskEdit2->texto();
    accept();
}
