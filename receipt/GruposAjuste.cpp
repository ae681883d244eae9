/*
 * Builds the value and type groups shared by the adjustment dialogs, and turns their radio buttons
 * into command codes. CriaGruposAjuste creates both groups, places each pair of buttons through
 * opcao, checks the first button of each pair and starts the value field in the short form.
 * AplicaForma later swaps that field's mask and start text.
 */
#include "GruposAjuste.h"

#include "Dialogo.h"
#include "TMaskEdit.h"

#include <QGroupBox>
#include <QRadioButton>

namespace {

QRadioButton *opcao(const QString &nome, const QString &texto, QGroupBox *grupo, int ordem, bool empilhados)
{
    // Stacked, button n sits 24 pixels below the one before it and spans the group's width less 8
    // on each side. Side by side, button 0 sits at x 8 and is 90 wide, and button 1 sits at x 104
    // and is 100 wide.
    const QRect lugar = empilhados ? QRect(8, 20 + 24 * ordem, grupo->width() - 16, 17)
                                   : QRect(8 + 96 * ordem, 20, ordem ? 100 : 90, 17);
    return Opcao(grupo, nome, texto, lugar);
}

} // namespace

GruposAjuste CriaGruposAjuste(QWidget *dialogo, const QRect &valor, const QRect &tipo, bool empilhados,
                              int larguraValor)
{
    GruposAjuste g{};
    g.GBValor = Grupo(dialogo, QStringLiteral("GBValor"), QStringLiteral("Valor "), valor);
    g.RB_DescontoValor =
        opcao(QStringLiteral("RB_DescontoValor"), QStringLiteral("Valor"), g.GBValor, 0, empilhados);
    g.RB_DescontoValor->setChecked(true);
    g.RB_DescontoPercentual = opcao(QStringLiteral("RB_DescontoPercentual"), QStringLiteral("Percentual"),
                                    g.GBValor, 1, empilhados);
    g.MaskEdit1 = new TMaskEdit(g.GBValor);
    g.MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    g.MaskEdit1->setAccessibleName(QStringLiteral("Valor"));
    // Stacked, the second button ends at y 61, so the field goes at 80. Side by side, the single
    // row ends at 37, so the field goes at 48.
    g.MaskEdit1->setGeometry(8, empilhados ? 80 : 48, larguraValor, 21);
    AplicaForma(g.MaskEdit1, ValorCurto);

    g.GBTIpo = Grupo(dialogo, QStringLiteral("GBTIpo"), QStringLiteral("Tipo"), tipo);
    g.RB_Desconto = opcao(QStringLiteral("RB_Desconto"), QStringLiteral("Desconto"), g.GBTIpo, 0, empilhados);
    g.RB_Desconto->setChecked(true);
    g.RB_Acrescimo =
        opcao(QStringLiteral("RB_Acrescimo"), QStringLiteral("Acréscimo"), g.GBTIpo, 1, empilhados);
    return g;
}

void AplicaForma(TMaskEdit *campo, FormaValor forma)
{
    campo->reinicia(QString::fromLatin1(forma.mascara), QString::fromLatin1(forma.texto));
}

QString TipoValor(const QRadioButton *valor)
{
    return valor->isChecked() ? QStringLiteral("$") : QStringLiteral("%");
}

QString TipoAjuste(const QRadioButton *desconto)
{
    return desconto->isChecked() ? QStringLiteral("D") : QStringLiteral("A");
}
