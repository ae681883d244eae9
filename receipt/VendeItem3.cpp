/*
 * Lays out the 3-decimal sale. The code field and rate combo come from the base; this class adds a
 * MemoLimitado description built with 201, fixed quantity and price masks, and a group choosing
 * surcharge or discount. Its show step runs the base capture and then reports UltimoRetorno. Its
 * OK fills the shared parameters and sells through vende.
 */
#include "VendeItem3.h"

#include "Comandos.h"
#include "FuncoesApoio.h"
#include "MemoLimitado.h"
#include "TMaskEdit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TFormVendeItem3::TFormVendeItem3(TFormPrincipal *principal)
    : TDialogoVenda(principal, QStringLiteral("Vende Item 3 decimais"))
{
    setFixedSize(432, 232);

    Edit1->setMaxLength(14);
    Edit1->setText(QStringLiteral("78900000012345"));
    Edit1->setGeometry(8, 24, 130, 21);
    rotulo(QStringLiteral("Label1"), QStringLiteral("Código"), Edit1, 8, 8);

    ComboBox1->setGeometry(354, 24, 70, 21);
    rotulo(QStringLiteral("Label3"), QStringLiteral("Alíquota"), ComboBox1, 354, 8);

    MemoDescricao = new MemoLimitado(201, this);
    MemoDescricao->setObjectName(QStringLiteral("MemoDescricao"));
    MemoDescricao->setGeometry(8, 68, 416, 57);
    MemoDescricao->defineTexto(QStringLiteral("Descrição do produto com 201 caracteres"));
    rotulo(QStringLiteral("Label2"), QStringLiteral("Descrição"), MemoDescricao, 8, 52);

    MaskEdit1 = Mascarado(this, QStringLiteral("MaskEdit1"), QStringLiteral("9999"), QStringLiteral("0001"),
                          {8, 152, 100, 21});
    rotulo(QStringLiteral("Label4"), QStringLiteral("Quantidade"), MaskEdit1, 8, 136);

    // The price always has three decimals here, since no radio button changes this mask as in
    // TFormVendeItem.
    MaskEdit2 = Mascarado(this, QStringLiteral("MaskEdit2"), QStringLiteral("99999,999"),
                          QStringLiteral("00001,000"), {116, 152, 100, 21});
    rotulo(QStringLiteral("Label5"), QStringLiteral("Unitário"), MaskEdit2, 116, 136);

    // The kind of the amount only: choosing it leaves the field as it is.
    GroupBox1 = Grupo(this, QStringLiteral("GroupBox1"), QStringLiteral("Taxa "), {224, 132, 200, 58});
    RB_TipoTaxa_acrescimo =
        opcao(QStringLiteral("RB_TipoTaxa_acrescimo"), QStringLiteral("Acréscimo"), GroupBox1, 16);
    RB_TipoTaxa_desconto =
        opcao(QStringLiteral("RB_TipoTaxa_desconto"), QStringLiteral("Desconto"), GroupBox1, 34);
    // A width of 90 keeps the buttons clear of MaskEdit3, which starts at x 104 inside the group.
    RB_TipoTaxa_acrescimo->setFixedWidth(90);
    RB_TipoTaxa_desconto->setFixedWidth(90);
    // The field holds four bare digits, starting at 0000.
    MaskEdit3 = Mascarado(GroupBox1, QStringLiteral("MaskEdit3"), QStringLiteral("9999"),
                          QStringLiteral("0000"), {104, 24, 88, 21});
    MaskEdit3->setAccessibleName(GroupBox1->title().trimmed());
    RB_TipoTaxa_acrescimo->setChecked(true);

    BitBtn1->setGeometry(178, 199, 75, 25);
}

void TFormVendeItem3::FormShow()
{
    // Runs first, so the report below comes after the capture.
    TDialogoVenda::FormShow();
    // This sale reports the capture as a command's end: status bar, main window, cursor.
    AnalisaRetorno(UltimoRetorno);
}

void TFormVendeItem3::BitBtn1Click()
{
    ParametrosComando &p = parametros();
    p.CodigoItem = Edit1->text();
    p.DescricaoItem = MemoDescricao->texto();
    p.Aliquota = ComboBox1->currentText();
    p.Quantidade = MaskEdit1->texto();
    p.ValorUnitario = MaskEdit2->texto();
    // A means surcharge and D means discount, in place of the $ and % of the ordinary sale.
    p.TipoAcrescimoDesconto = RB_TipoTaxa_acrescimo->isChecked() ? QStringLiteral("A") : QStringLiteral("D");
    p.AcrescimoDescontoItem = MaskEdit3->texto();
    vende(QStringLiteral("Vende Item 3 decimais"), QStringLiteral("Vende Item 3 decimais:"),
          [](const ParametrosComando &p) {
              // There is no quantity kind or CasasDecimais here: all seven arguments are text from
              // the slots just set.
              return Drv().VendeItemTresDecimais(Txt(p.CodigoItem), Txt(p.DescricaoItem), Txt(p.Aliquota),
                                                 Txt(p.Quantidade), Txt(p.ValorUnitario),
                                                 Txt(p.TipoAcrescimoDesconto), Txt(p.AcrescimoDescontoItem));
          });
}
