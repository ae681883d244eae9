#include "FechaCupom.h"

#include "AumentaDescricao.h"
#include "GruposAjuste.h"
#include "ListaFormas.h"
#include "TMaskEdit.h"
#include "principal.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace {
constexpr int AlturaCompleta = 386;
constexpr int LimiteDescricao = 200;
} // namespace

TFormFechaCupom::TFormFechaCupom(TFormPrincipal *principal)
    : TDialogo(principal), parametros_(principal->Parametros)
{
    setWindowTitle(QStringLiteral("Fecha Cupom"));
    // The capture of the show step leaves the main window busy; closed without OK, no
    // command follows to give it back.
    devolveTelaAoFechar(true);
    resize(330, AlturaCliente(AlturaCompleta));

    // Without completion the list never keeps Enter: it presses OK at every showing.
    ComboBox1 = CriaListaFormas(this);
    ComboBox1->setGeometry(8, 24, 160, 21);
    Label2 = rotulo(QStringLiteral("Label2"), QStringLiteral("Pagamento"), ComboBox1, 8, 8);

    MaskEdit2 = Mascarado(this, QStringLiteral("MaskEdit2"), QStringLiteral("999999999999,99;1;_"),
                          QStringLiteral("000000000100,00"), {176, 24, 146, 21});
    Label5 = rotulo(QStringLiteral("Label5"), QStringLiteral("Valor"), MaskEdit2, 176, 8);

    GruposAjuste::operator=(
        CriaGruposAjuste(this, QRect(8, 52, 184, 116), QRect(200, 52, 122, 116), true, 146));

    Memo1 = new MemoLimitado(LimiteDescricao, this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 191, 314, 120);
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Descrição"), Memo1, 8, 176);

    BitBtn1 = BotaoOK(this, 247, 321, &TFormFechaCupom::BitBtn1Click, true);

    connect(RB_DescontoValor, &QRadioButton::clicked, this, &TFormFechaCupom::RB_DescontoValorClick);
    connect(RB_DescontoPercentual, &QRadioButton::clicked, this,
            &TFormFechaCupom::RB_DescontoPercentualClick);
}

void TFormFechaCupom::FormShow()
{
    // The payment methods as the printer has them now; the text is the first record's
    // name, even when it is empty and later ones are not.
    PreencheFormas(ComboBox1);

    Memo1->defineTexto(MensagemPromocional());

    const bool completa = Height() == AlturaCompleta;
    Label5->setVisible(completa);
    MaskEdit2->setVisible(completa);
    GBValor->setVisible(completa);
    GBTIpo->setVisible(completa);
    // The description moves up into the room of the hidden fields.
    Label1->move(8, completa ? 176 : 54);
    Memo1->move(8, completa ? 191 : 68);
    BitBtn1->move(BitBtn1->x(), Memo1->geometry().bottom() + 11);
    repaint();
}

void TFormFechaCupom::RB_DescontoValorClick()
{
    AplicaForma(MaskEdit1, ValorLongo);
}

void TFormFechaCupom::RB_DescontoPercentualClick()
{
    AplicaForma(MaskEdit1, ValorPercentual);
}

void TFormFechaCupom::BitBtn1Click()
{
    // Every field goes, shown or not, and as shown: no comma is taken out.
    parametros_.ValorAcrescimoDesconto = MaskEdit1->texto();
    parametros_.TipoAcrescimoDesconto = TipoValor(RB_DescontoValor);
    parametros_.AcrescimoOuDesconto = TipoAjuste(RB_Desconto);
    parametros_.Valor = MaskEdit2->texto();
    parametros_.FormaPagamento = ComboBox1->currentText();
    parametros_.Mensagem = Memo1->texto();
    accept();
}
