/*
 * Lays out the department sale. It has a code of up to 49 characters, the rate, a description
 * memo, free quantity and price, separate surcharge and discount amounts, a department index and a
 * unit. Its OK passes the two amounts through SemPrimeiraVirgula, fills the shared parameters and
 * sells through vende with nine text arguments.
 */
#include "VendeItemD.h"
#include "Conversao.h"

#include "Comandos.h"
#include "MemoLimitado.h"
#include "TMaskEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

TFormVendeItemD::TFormVendeItemD(TFormPrincipal *principal)
    : TDialogoVenda(principal, QStringLiteral("Vende Item Departamento"))
{
    setFixedSize(432, 236);

    Edit1->setMaxLength(49);
    Edit1->setText(QStringLiteral("12345678901234567901234567890123456790123456789"));
    Edit1->setGeometry(8, 24, 338, 21);
    rotulo(QStringLiteral("Label1"), QStringLiteral("Código"), Edit1, 8, 8);

    ComboBox1->setGeometry(354, 24, 70, 21);
    rotulo(QStringLiteral("Label3"), QStringLiteral("Alíquota"), ComboBox1, 354, 8);

    Memo1 = new MemoLimitado(201, this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 68, 416, 57);
    Memo1->defineTexto(QStringLiteral("Descrição do produto com 201 caracteres"));
    rotulo(QStringLiteral("Label2"), QStringLiteral("Descrição"), Memo1, 8, 52);

    // Quantity and price are free texts here, sent exactly as typed.
    MaskEdit1 =
        Mascarado(this, QStringLiteral("MaskEdit1"), QString(), QStringLiteral("0001000"), {8, 152, 96, 21});
    rotulo(QStringLiteral("Label4"), QStringLiteral("Quantidade"), MaskEdit1, 8, 136);

    MaskEdit2 = Mascarado(this, QStringLiteral("MaskEdit2"), QString(), QStringLiteral("000001000"),
                          {112, 152, 96, 21});
    rotulo(QStringLiteral("Label5"), QStringLiteral("Unitário"), MaskEdit2, 112, 136);

    // Surcharge and discount share the mask 99999999,99: eight integer and two decimal places,
    // starting at zero.
    MaskEdit3 = Mascarado(this, QStringLiteral("MaskEdit3"), QStringLiteral("99999999,99"),
                          QStringLiteral("00000000,00"), {216, 152, 100, 21});
    rotulo(QStringLiteral("Label6"), QStringLiteral("Acréscimo"), MaskEdit3, 216, 136);

    MaskEdit4 = Mascarado(this, QStringLiteral("MaskEdit4"), QStringLiteral("99999999,99"),
                          QStringLiteral("00000000,00"), {324, 152, 100, 21});
    rotulo(QStringLiteral("Label7"), QStringLiteral("Desconto"), MaskEdit4, 324, 136);

    // The department index is two digits, starting at 00.
    MaskEdit5 = Mascarado(this, QStringLiteral("MaskEdit5"), QStringLiteral("99"), QStringLiteral("00"),
                          {8, 196, 60, 21});
    rotulo(QStringLiteral("Label8"), QStringLiteral("Índice Depto"), MaskEdit5, 8, 180);

    // Here Edit2 is the unit of measure, not the description it is in TFormVendeItem.
    Edit2 = CampoTexto(this, QStringLiteral("Edit2"), QStringLiteral("UN"), {112, 196, 60, 21}, 2);
    rotulo(QStringLiteral("Label9"), QStringLiteral("Unidade de Medida"), Edit2, 112, 180);

    BitBtn1->setGeometry(349, 194, 75, 25);
}

void TFormVendeItemD::BitBtn1Click()
{
    ParametrosComando &p = parametros();
    p.CodigoItem = Edit1->text();
    p.DescricaoItem = Memo1->texto();
    p.Aliquota = ComboBox1->currentText();
    p.Quantidade = MaskEdit1->texto();
    p.ValorUnitario = MaskEdit2->texto();
    // Only the two amounts pass through SemPrimeiraVirgula; quantity and price are stored as
    // typed.
    p.ValorAcrescimo = SemPrimeiraVirgula(MaskEdit3->texto());
    // The discount field, MaskEdit4, fills ValorAcrescimoDesconto, the slot that the Vende Item
    // Departamento row marks as its discount.
    p.ValorAcrescimoDesconto = SemPrimeiraVirgula(MaskEdit4->texto());
    p.IndiceDepartamento = MaskEdit5->texto();
    p.UnidadeMedida = Edit2->text();
    // Price before quantity, surcharge before discount.
    vende(QStringLiteral("Vende Item departamento"), QStringLiteral("Vende Item Departamento:"),
          [](const ParametrosComando &p) {
              // Every slot set above is read here, each through Txt, including IndiceDepartamento
              // as its two-digit text.
              return Drv().VendeItemDepartamento(Txt(p.CodigoItem), Txt(p.DescricaoItem), Txt(p.Aliquota),
                                                 Txt(p.ValorUnitario), Txt(p.Quantidade),
                                                 Txt(p.ValorAcrescimo), Txt(p.ValorAcrescimoDesconto),
                                                 Txt(p.IndiceDepartamento), Txt(p.UnidadeMedida));
          });
}
