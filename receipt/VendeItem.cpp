/*
 * Builds the base shared by the sale dialogs, plus the ordinary sale dialog. The base creates the
 * code field, the editable tax-rate combo and the OK button. Each showing captures the printer's
 * rates and refills the combo. Each OK copies the fields into the main window's ParametrosComando
 * and hands a driver call to vende, which runs it through ExecutaComando; no accept is called, so
 * the dialog stays open. The ordinary sale adds three groups whose radio buttons reset the masks
 * of quantity, unit price and discount.
 */
#include "VendeItem.h"

#include "Comandos.h"
#include "FuncoesApoio.h"
#include "TMaskEdit.h"
#include "principal.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

// FormShow appends these after the captured codes on every refill, so they are offered even when
// the capture lists none.
const QStringList TDialogoVenda::AliquotasFixas = {
    QStringLiteral("FF"), QStringLiteral("II"), QStringLiteral("NN"),
    QStringLiteral("FS"), QStringLiteral("IS"), QStringLiteral("NS"),
};

// principal_ is the window whose Parametros every OK fills and every sale call reads.
TDialogoVenda::TDialogoVenda(TFormPrincipal *principal, const QString &titulo)
    : TDialogo(principal), principal_(principal)
{
    setWindowTitle(titulo);
    // The capture of the show step leaves the main window busy: closing, by OK or
    // not, gives it back, whether or not a sale was made.
    devolveTelaAoFechar(true);

    // Edit1 and ComboBox1 are only created here. Each subclass sets their geometry, and for Edit1
    // also its maximum length and sample text.
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));

    // The operator may type any code; what is typed never joins the list.
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    // BitBtn1Click is pure in this class, so a click runs the sale of whichever subclass was
    // built.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

ParametrosComando &TDialogoVenda::parametros()
{
    return principal_->Parametros;
}

void TDialogoVenda::FormShow()
{
    // Runs first, since the two calls below read the codes of this capture.
    CapturaTabela(1);
    // The list is built afresh: the codes of this capture only, then the fixed ones.
    ComboBox1->clear();
    ComboBox1->addItems(AliquotasCapturadas() + AliquotasFixas);
    // Preselects by text. BitBtn1Click reads currentText, so this first captured code is sent
    // unless the operator changes it.
    ComboBox1->setEditText(AliquotaCapturada(0));
    Edit1->setFocus();
}

void TDialogoVenda::vende(const QString &titulo, const QString &rotulo,
                          std::function<int(const ParametrosComando &)> chamada)
{
    Comando c;
    c.titulo = titulo;
    c.rotulo = rotulo;
    // chamada is captured by reference, so c.chamada must not be run after vende returns. When
    // ecf::Driver is null, chamada is not called and 0 is returned in its place.
    c.chamada = [&] { return ecf::Driver ? chamada(parametros()) : 0; };
    c.linhaVaziaAntes = true;
    c.repinta = false;
    ExecutaComando(c);
    // Because repinta is false, this repaint is the one redraw after a sale, and it redraws the
    // dialog.
    repaint();
}

QRadioButton *TDialogoVenda::opcao(const QString &nome, const QString &texto, QGroupBox *grupo, int y)
{
    // The button spans the group's width less 8 pixels on each side, at height 17. For example, a
    // 130-wide group gives a button 114 wide at x 8.
    return Opcao(grupo, nome, texto, QRect(8, y, grupo->width() - 16, 17));
}

// ---- ordinary sale ----------------------------------------------------------------

namespace {

// A field inside a group box takes the group's caption as its name.
void nomeDoGrupo(QWidget *campo, QGroupBox *g)
{
    // trimmed drops the padding in captions such as " Quantidade" and "Unitário ", so the field is
    // named Quantidade or Unitário.
    campo->setAccessibleName(g->title().trimmed());
}

} // namespace

TFormVendeItem::TFormVendeItem(TFormPrincipal *principal)
    : TDialogoVenda(principal, QStringLiteral("Vende Item"))
{
    setFixedSize(432, 196);

    // The limit of 14 equals the length of the sample code set next.
    Edit1->setMaxLength(14);
    Edit1->setText(QStringLiteral("78900000012345"));
    Edit1->setGeometry(8, 24, 130, 21);
    rotulo(QStringLiteral("Label1"), QStringLiteral("Código"), Edit1, 8, 8);

    Edit2 = CampoTexto(this, QStringLiteral("Edit2"), QStringLiteral("Descrição do produto"),
                       {146, 24, 200, 21}, 29);
    rotulo(QStringLiteral("Label2"), QStringLiteral("Descrição"), Edit2, 146, 8);

    ComboBox1->setGeometry(354, 24, 70, 21);
    rotulo(QStringLiteral("Label3"), QStringLiteral("Alíquota"), ComboBox1, 354, 8);

    GroupBox1 = Grupo(this, QStringLiteral("GroupBox1"), QStringLiteral(" Quantidade"), {8, 56, 130, 96});
    RBInteira = opcao(QStringLiteral("RBInteira"), QStringLiteral("Inteira"), GroupBox1, 20);
    RBFracao = opcao(QStringLiteral("RBFracao"), QStringLiteral("Fracionada"), GroupBox1, 40);
    MaskEdit1 = Mascarado(GroupBox1, QStringLiteral("MaskEdit1"), QStringLiteral("9999"),
                          QStringLiteral("0001"), {8, 64, 114, 21});
    nomeDoGrupo(MaskEdit1, GroupBox1);
    // The starting masks of quantity and price match these default choices: whole quantity and 2
    // decimals.
    RBInteira->setChecked(true);

    GroupBox2 = Grupo(this, QStringLiteral("GroupBox2"), QStringLiteral("Unitário "), {146, 56, 130, 96});
    RB_2Decimais = opcao(QStringLiteral("RB_2Decimais"), QStringLiteral("2 decimais"), GroupBox2, 20);
    RB_3Decimais = opcao(QStringLiteral("RB_3Decimais"), QStringLiteral("3 decimais"), GroupBox2, 40);
    MaskEdit2 = Mascarado(GroupBox2, QStringLiteral("MaskEdit2"), QStringLiteral("999999,99"),
                          QStringLiteral("000001,00"), {8, 64, 114, 21});
    nomeDoGrupo(MaskEdit2, GroupBox2);
    RB_2Decimais->setChecked(true);

    GroupBox3 = Grupo(this, QStringLiteral("GroupBox3"), QStringLiteral("Desconto "), {284, 56, 140, 96});
    RB_Desconto_valor =
        opcao(QStringLiteral("RB_Desconto_valor"), QStringLiteral("$ (Valor)"), GroupBox3, 20);
    RB_Desconto_percentual =
        opcao(QStringLiteral("RB_Desconto_percentual"), QStringLiteral("% (percentual)"), GroupBox3, 40);
    // Eight digits with no comma until a discount kind is clicked.
    MaskEdit3 = Mascarado(GroupBox3, QStringLiteral("MaskEdit3"), QStringLiteral("99999999"),
                          QStringLiteral("00000000"), {8, 64, 124, 21});
    nomeDoGrupo(MaskEdit3, GroupBox3);
    RB_Desconto_valor->setChecked(true);

    BitBtn1->setGeometry(178, 162, 75, 25);

    connect(RBInteira, &QRadioButton::clicked, this, &TFormVendeItem::RBInteiraClick);
    connect(RBFracao, &QRadioButton::clicked, this, &TFormVendeItem::RBFracaoClick);
    connect(RB_2Decimais, &QRadioButton::clicked, this, &TFormVendeItem::RB_2DecimaisClick);
    connect(RB_3Decimais, &QRadioButton::clicked, this, &TFormVendeItem::RB_3DecimaisClick);
    connect(RB_Desconto_valor, &QRadioButton::clicked, this, &TFormVendeItem::RB_Desconto_valorClick);
    connect(RB_Desconto_percentual, &QRadioButton::clicked, this,
            &TFormVendeItem::RB_Desconto_percentualClick);
}

// Each kind resets its field to the form the printer expects for it.
void TFormVendeItem::RBInteiraClick()
{
    MaskEdit1->reinicia(QStringLiteral("9999"), QStringLiteral("0001"));
}
void TFormVendeItem::RBFracaoClick()
{
    // Fractional quantity has four integer and three decimal places and starts at one unit,
    // 0001,000.
    MaskEdit1->reinicia(QStringLiteral("9999,999"), QStringLiteral("0001,000"));
}
void TFormVendeItem::RB_2DecimaisClick()
{
    MaskEdit2->reinicia(QStringLiteral("999999,99"), QStringLiteral("000001,00"));
}
void TFormVendeItem::RB_3DecimaisClick()
{
    // Three decimals take one integer digit away, so both price masks keep eight digit places.
    MaskEdit2->reinicia(QStringLiteral("99999,999"), QStringLiteral("00001,000"));
}
void TFormVendeItem::RB_Desconto_valorClick()
{
    MaskEdit3->reinicia(QStringLiteral("999999,99"), QStringLiteral("000001,00"));
}
void TFormVendeItem::RB_Desconto_percentualClick()
{
    // Unlike the value mask, this one has no comma: the percentage goes as four bare digits.
    MaskEdit3->reinicia(QStringLiteral("9999"), QStringLiteral("0100"));
}

// Writes every field into the shared ParametrosComando before the sale. The slots therefore keep
// this item's values after the call returns.
void TFormVendeItem::BitBtn1Click()
{
    // The fields go as shown, commas included.
    ParametrosComando &p = parametros();
    p.CodigoItem = Edit1->text();
    p.DescricaoItem = Edit2->text();
    p.Aliquota = ComboBox1->currentText();
    p.TipoQuantidade = RBInteira->isChecked() ? QStringLiteral("I") : QStringLiteral("F");
    p.Quantidade = MaskEdit1->texto();
    // CasasDecimais is the one numeric argument; every other argument goes through Txt.
    p.CasasDecimais = RB_2Decimais->isChecked() ? 2 : 3;
    p.ValorUnitario = MaskEdit2->texto();
    // $ means discount by value and % means discount by percentage.
    p.TipoAcrescimoDesconto = RB_Desconto_valor->isChecked() ? QStringLiteral("$") : QStringLiteral("%");
    p.ValorAcrescimoDesconto = MaskEdit3->texto();
    // The lambda reads the slots through the reference that vende passes, not the widgets.
    vende(QStringLiteral("Vende Item"), QStringLiteral("VendeItem:"), [](const ParametrosComando &p) {
        return Drv().VendeItem(Txt(p.CodigoItem), Txt(p.DescricaoItem), Txt(p.Aliquota),
                               Txt(p.TipoQuantidade), Txt(p.Quantidade), p.CasasDecimais,
                               Txt(p.ValorUnitario), Txt(p.TipoAcrescimoDesconto),
                               Txt(p.ValorAcrescimoDesconto));
    });
}
