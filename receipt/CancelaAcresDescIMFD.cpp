/*
 * Builds the dialog that picks which surcharge or discount to cancel and, for an item, the item's
 * number. The constructor lays out four radio buttons and the item field. FormShow hides the item
 * field under the subtotal title. On OK, BitBtn1Click turns the checked button into a one-letter
 * code, copies the item text into the main window's shared parameters and accepts.
 */
#include "CancelaAcresDescIMFD.h"

#include "principal.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// The subtotal has no item: under this title the item number is hidden.
const QString TituloSubtotal = QStringLiteral("Cancela Acréscimo Desconto Subtotal MFD");
} // namespace

TFormCancelaAcresDescIMFD::TFormCancelaAcresDescIMFD(TFormPrincipal *principal)
    : TDialogo(principal), parametros_(principal->Parametros)
{
    resize(360, 176);

    GroupBox1 =
        Grupo(this, QStringLiteral("GroupBox1"), QStringLiteral("Opção a cancelar"), {8, 8, 344, 112});
    auto opcao = [this](const char *nome, const QString &legenda, int y) {
        return Opcao(GroupBox1, QString::fromLatin1(nome), legenda, {8, y, 328, 17});
    };
    RBAcrescimo = opcao("RBAcrescimo", QStringLiteral("Acréscimo"), 20);
    RBDesconto = opcao("RBDesconto", QStringLiteral("Desconto"), 42);
    RBUltimo = opcao("RBUltimo", QStringLiteral("Último lançamento (desconto ou acréscimo)"), 64);
    RBUltimoT = opcao("RBUltimoT", QStringLiteral("Últimos Lançamentos (desconto e acréscimo)"), 86);
    RBAcrescimo->setChecked(true);

    Edit1 = CampoTexto(this, QStringLiteral("Edit1"), QString(), {8, 144, 49, 21}, 3);
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Item"), Edit1, 8, 128);

    BitBtn1 = BotaoOK(this, 277, 140, &TFormCancelaAcresDescIMFD::BitBtn1Click);
}

void TFormCancelaAcresDescIMFD::FormShow()
{
    // The comparison is exact, so a title that differs in any character, an accent included, keeps
    // the item field shown.
    const bool item = windowTitle() != TituloSubtotal;
    Label1->setVisible(item);
    Edit1->setVisible(item);
    repaint();
}

void TFormCancelaAcresDescIMFD::BitBtn1Click()
{
    // The codes are D for Desconto, A for Acréscimo and U for Último. RBAcrescimo starts checked
    // and the four buttons share one group, so one is always checked and the final X stands for
    // RBUltimoT.
    if (RBDesconto->isChecked())
        parametros_.AcrescimoOuDesconto = QStringLiteral("D");
    else if (RBAcrescimo->isChecked())
        parametros_.AcrescimoOuDesconto = QStringLiteral("A");
    else if (RBUltimo->isChecked())
        parametros_.AcrescimoOuDesconto = QStringLiteral("U");
    else
        parametros_.AcrescimoOuDesconto = QStringLiteral("X");
    // Copied also when hidden: the subtotal cancellation just does not pass it on.
    parametros_.NumeroItem = Edit1->text();
    accept();
}
