/*
 * Builds the electronic-journal subtotal dialog, where discount and surcharge have separate amount
 * fields, each switched on by its own check box, plus one shared amount-or-percentage choice.
 * Ticking a box enables its field. Clicking Valor or Percentual reshapes only the fields whose
 * boxes are ticked. OK writes both amounts, the $/% code and a single D/A code into the main
 * window's parameters. The buttons and fields are built here directly, while FormaValor,
 * AplicaForma and TipoValor come from GruposAjuste.
 */
#include "IniciaFechamentoCupomMFD.h"
#include "Conversao.h"
#include "GruposAjuste.h"

#include "DescontoSobreItem.h"
#include "TMaskEdit.h"
#include "principal.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

TFormIniciaFechamentoCupomMFD::TFormIniciaFechamentoCupomMFD(TFormPrincipal *principal)
    : TDialogo(principal), parametros_(principal->Parametros)
{
    resize(236, 232);

    GroupBox1 = Grupo(this, QStringLiteral("GroupBox1"), QStringLiteral("Transação "), {8, 8, 220, 44});
    CBDesconto = new QCheckBox(QStringLiteral("Desconto"), GroupBox1);
    CBDesconto->setObjectName(QStringLiteral("CBDesconto"));
    // The two boxes are independent, unlike radio buttons, so both may be ticked at once.
    CBDesconto->setGeometry(8, 20, 90, 17);
    CBAcrescimo = new QCheckBox(QStringLiteral("Acréscimo"), GroupBox1);
    CBAcrescimo->setObjectName(QStringLiteral("CBAcrescimo"));
    CBAcrescimo->setGeometry(104, 20, 100, 17);

    GroupBox2 = Grupo(this, QStringLiteral("GroupBox2"), QStringLiteral("Tipo"), {8, 56, 220, 44});
    RB_DescontoValor =
        Opcao(GroupBox2, QStringLiteral("RB_DescontoValor"), QStringLiteral("Valor"), {8, 20, 90, 17});
    // Valor starts chosen, so TipoValor gives $ until Percentual is clicked.
    RB_DescontoValor->setChecked(true);
    RB_DescontoPercentual = Opcao(GroupBox2, QStringLiteral("RB_DescontoPercentual"),
                                  QStringLiteral("Percentual"), {104, 20, 100, 17});

    // Both fields start disabled with the long amount mask and no start text set here, and each
    // wakes only when its box is ticked.
    auto campo = [this](const char *nome, int y) {
        auto *m = new TMaskEdit(this);
        m->setObjectName(QString::fromLatin1(nome));
        m->setGeometry(8, y, 130, 21);
        m->defineMascara(QStringLiteral("999999999999,99"));
        m->setEnabled(false);
        return m;
    };
    MaskEdit1 = campo("MaskEdit1", 124);
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Desconto"), MaskEdit1, 8, 108);
    MaskEdit2 = campo("MaskEdit2", 168);
    Label2 = rotulo(QStringLiteral("Label2"), QStringLiteral("Acréscimo"), MaskEdit2, 8, 152);

    BitBtn1 = BotaoOK(this, 153, 198, &TFormIniciaFechamentoCupomMFD::BitBtn1Click);

    // The boxes follow their state, however it changes (mouse, keyboard or program).
    connect(CBDesconto, &QCheckBox::toggled, this, &TFormIniciaFechamentoCupomMFD::CBDescontoClick);
    connect(CBAcrescimo, &QCheckBox::toggled, this, &TFormIniciaFechamentoCupomMFD::CBAcrescimoClick);
    connect(RB_DescontoValor, &QRadioButton::clicked, this,
            &TFormIniciaFechamentoCupomMFD::RB_DescontoValorClick);
    connect(RB_DescontoPercentual, &QRadioButton::clicked, this,
            &TFormIniciaFechamentoCupomMFD::RB_DescontoPercentualClick);
}

// A field that is switched off keeps its text: it is still handed on at OK.
void TFormIniciaFechamentoCupomMFD::CBDescontoClick()
{
    MaskEdit1->setEnabled(CBDesconto->isChecked());
}

void TFormIniciaFechamentoCupomMFD::CBAcrescimoClick()
{
    MaskEdit2->setEnabled(CBAcrescimo->isChecked());
}

void TFormIniciaFechamentoCupomMFD::preencheMarcados(FormaValor forma)
{
    // Unticked boxes leave their fields alone. For example, with only Desconto ticked, clicking
    // Percentual turns MaskEdit1 into mask 9999 with text 1000, while MaskEdit2 keeps the long
    // mask.
    const std::pair<QCheckBox *, TMaskEdit *> pares[] = {{CBDesconto, MaskEdit1}, {CBAcrescimo, MaskEdit2}};
    for (const auto &[caixa, campo] : pares)
        if (caixa->isChecked()) {
            AplicaForma(campo, forma);
        }
}

void TFormIniciaFechamentoCupomMFD::RB_DescontoValorClick()
{
    preencheMarcados(ValorLongo);
}

void TFormIniciaFechamentoCupomMFD::RB_DescontoPercentualClick()
{
    preencheMarcados(ValorPercentual);
}

void TFormIniciaFechamentoCupomMFD::BitBtn1Click()
{
    // Both amounts go, enabled or not; an untouched field gives fourteen blanks.
    parametros_.ValorAcrescimoDesconto = SemPrimeiraVirgula(MaskEdit1->texto());
    parametros_.ValorAcrescimo = SemPrimeiraVirgula(MaskEdit2->texto());
    // One $/% code covers both amounts, so a percentage surcharge and an amount discount cannot be
    // sent together.
    parametros_.TipoAcrescimoDesconto = TipoValor(RB_DescontoValor);
    // The kind follows the boxes when exactly one is ticked. With both or neither the
    // printer gets a surcharge with both amounts, so the command still goes out.
    const bool desconto = CBDesconto->isChecked();
    const bool acrescimo = CBAcrescimo->isChecked();
    parametros_.AcrescimoOuDesconto = desconto && !acrescimo ? QStringLiteral("D") : QStringLiteral("A");
    accept();
}
