/*
 * Builds the dialog that gathers the arguments for opening a non-fiscal receipt and hands them to
 * the main window's shared Parametros. The constructor places the index field, takes the
 * surcharge-or-discount groups from GruposAjuste and adds the received-amount field. The two
 * amount-kind radio buttons reshape the adjustment field. OK copies every field into Parametros
 * and accepts.
 */
#include "AbreRecebimentoNaoFiscal.h"

#include "GruposAjuste.h"
#include "TMaskEdit.h"
#include "principal.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TFormAbreRecebimentoNaoFiscal::TFormAbreRecebimentoNaoFiscal(TFormPrincipal *principal)
    : TDialogo(principal), principal_(principal)
{
    setWindowTitle(QStringLiteral("Abre Recebimento Não Fiscal "));
    setFixedSize(236, 230);

    Edit1 = CampoTexto(this, QStringLiteral("Edit1"), QString(), {8, 20, 49, 21}, 2);
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Índice do Totalizador"), Edit1, 8, 4);

    // Fills this dialog's GruposAjuste base with the created groups, which sets RB_DescontoValor,
    // RB_DescontoPercentual, MaskEdit1 and the rest. It has to run before the connect calls below,
    // because they read those pointers.
    GruposAjuste::operator=(
        CriaGruposAjuste(this, QRect(8, 48, 220, 80), QRect(8, 132, 220, 44), false, 120));

    MaskEdit2 = new TMaskEdit(this);
    MaskEdit2->setObjectName(QStringLiteral("MaskEdit2"));
    AplicaForma(MaskEdit2, ValorCurto);
    MaskEdit2->setGeometry(8, 200, 121, 21);
    Label2 = rotulo(QStringLiteral("Label2"), QStringLiteral("Valor Recebido"), MaskEdit2, 8, 184);

    BitBtn1 = BotaoOK(this, 153, 198, &TFormAbreRecebimentoNaoFiscal::BitBtn1Click);

    connect(RB_DescontoValor, &QRadioButton::clicked, this,
            &TFormAbreRecebimentoNaoFiscal::RB_DescontoValorClick);
    connect(RB_DescontoPercentual, &QRadioButton::clicked, this,
            &TFormAbreRecebimentoNaoFiscal::RB_DescontoPercentualClick);
}

// Each choice gives the field its form afresh, replacing what was typed.
void TFormAbreRecebimentoNaoFiscal::RB_DescontoValorClick()
{
    AplicaForma(MaskEdit1, ValorCurto);
}

void TFormAbreRecebimentoNaoFiscal::RB_DescontoPercentualClick()
{
    AplicaForma(MaskEdit1, ValorPercentual);
}

void TFormAbreRecebimentoNaoFiscal::BitBtn1Click()
{
    // Both amounts go with their comma: the printer takes them so in this call.
    ParametrosComando &p = principal_->Parametros;
    p.NumeroItem = Edit1->text();
    p.TipoAcrescimoDesconto = TipoValor(RB_DescontoValor);
    p.AcrescimoOuDesconto = TipoAjuste(RB_Desconto);
    p.ValorAcrescimoDesconto = MaskEdit1->texto();
    p.Valor = MaskEdit2->texto();
    accept();
}
