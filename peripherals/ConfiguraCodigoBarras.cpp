/*
 * Builds the barcode-configuration dialog: masked height and margin fields and three radio groups
 * for width, position and font. Each group's value is the position of its checked button. The
 * fields are range-checked when the focus moves between this dialog's controls. OK sends all five
 * values as text through ExecutaComando to ConfiguraCodigoBarrasMFD, then repaints and accepts the
 * dialog.
 */
#include "ConfiguraCodigoBarras.h"

#include "Comandos.h"
#include "Operador.h"
#include "TMaskEdit.h"
#include "principal.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The value of the chosen button of a group: its position, as text; empty with none.
QString escolha(const QList<QRadioButton *> &botoes)
{
    // The position is the option's code: "1 - Médias" gives "1".
    for (int i = 0; i < botoes.size(); ++i)
        if (botoes[i]->isChecked())
            return QString::number(i);
    return {};
}

// A whole number as the field holds it: digits only, a blank anywhere is no number.
bool inteiro(const QString &texto, int &valor)
{
    // Nine digits at most, so toInt cannot overflow an int (999,999,999 < 2,147,483,647).
    if (texto.isEmpty() || texto.size() > 9)
        return false;
    for (QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    valor = texto.toInt();
    return true;
}

} // namespace

TFormConfiguraCodigoBarras::TFormConfiguraCodigoBarras(TFormPrincipal *principal)
    : TDialogo(principal), principal_(principal)
{
    setWindowTitle(QStringLiteral("Configura Código de Barras"));
    resize(293, 453);
    move(241, 98);

    // Mask "999" takes up to three digits; the field starts at 162.
    MaskEdit1 = Mascarado(this, QStringLiteral("MaskEdit1"), QStringLiteral("999"), QStringLiteral("162"),
                          {8, 24, 41, 21});
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Altura"), MaskEdit1, 8, 8);

    // The last argument numbers the buttons' object names from it: RadioButton1–3 here, 4–7 and
    // 8–9 below, matching the members.
    GroupBox1 =
        grupo(QStringLiteral("GroupBox1"), QStringLiteral("Largura "), {8, 52, 277, 90},
              {QStringLiteral("0 - Finas"), QStringLiteral("1 - Médias"), QStringLiteral("2 - Grossas")},
              largura_, 1);
    RadioButton1 = largura_[0];
    RadioButton2 = largura_[1];
    RadioButton3 = largura_[2];

    GroupBox2 =
        grupo(QStringLiteral("GroupBox2"), QStringLiteral("Posição"), {8, 150, 277, 114},
              {QStringLiteral("0 - Não imprime junto com o Código"),
               QStringLiteral("1 - Imprime acima do código"), QStringLiteral("2 - Imprime abaixo do código"),
               QStringLiteral("3 - Imprime acima e abaixo do código")},
              posicao_, 4);
    RadioButton4 = posicao_[0];
    RadioButton5 = posicao_[1];
    RadioButton6 = posicao_[2];
    RadioButton7 = posicao_[3];

    GroupBox3 = grupo(QStringLiteral("GroupBox3"), QStringLiteral("Fonte"), {8, 272, 277, 68},
                      {QStringLiteral("0 - Normal"), QStringLiteral("1 - Condensado")}, fonte_, 8);
    RadioButton8 = fonte_[0];
    RadioButton9 = fonte_[1];

    MaskEdit2 = Mascarado(this, QStringLiteral("MaskEdit2"), QStringLiteral("999"), QStringLiteral("162"),
                          {8, 364, 41, 21});
    Label2 = rotulo(QStringLiteral("Label2"), QStringLiteral("Margem"), MaskEdit2, 8, 348);

    BitBtn1 = BotaoOK(this, 108, 410, &TFormConfiguraCodigoBarras::BitBtn1Click, true);

    // A field is checked when the focus moves from it to another control of this
    // dialog; leaving the window, or closing it, checks nothing.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *agora) {
        // `devolvendoFoco_` skips the focus change that confere itself causes. The lambda has
        // `this` as its context, so it is disconnected when the dialog is destroyed.
        if (devolvendoFoco_ || !agora || agora->window() != this)
            return;
        // Height must be 1–255 and margin 0–575.
        if (antes == MaskEdit1)
            confere(MaskEdit1, 1, 255);
        else if (antes == MaskEdit2)
            confere(MaskEdit2, 0, 575);
    });
}

QGroupBox *TFormConfiguraCodigoBarras::grupo(const QString &nome, const QString &titulo, const QRect &onde,
                                             const QStringList &opcoes, QList<QRadioButton *> &botoes,
                                             int primeiro)
{
    auto *g = Grupo(this, nome, titulo, onde);
    auto *coluna = new QVBoxLayout(g);
    for (const QString &o : opcoes) {
        auto *b = new QRadioButton(o, g);
        b->setObjectName(QStringLiteral("RadioButton%1").arg(primeiro + botoes.size()));
        coluna->addWidget(b);
        botoes << b;
    }
    return g;
}

// True when the text is a whole number within the range. Otherwise the focus goes back to the
// field; a message is shown only when the text is not a number, so an out-of-range number just
// keeps the focus.
bool TFormConfiguraCodigoBarras::confere(TMaskEdit *campo, int minimo, int maximo)
{
    const QString texto = campo->texto();
    int valor = 0;
    const bool numero = inteiro(texto, valor);
    if (numero && valor >= minimo && valor <= maximo)
        return true;
    // Back to the field first, so that it has the focus again once the box is closed;
    // the control the focus was going to is not checked meanwhile.
    devolvendoFoco_ = true;
    campo->setFocus(Qt::OtherFocusReason);
    devolvendoFoco_ = false;
    if (!numero)
        operador().erro(this, QStringLiteral("'%1' is not a valid integer value").arg(texto));
    return false;
}

void TFormConfiguraCodigoBarras::BitBtn1Click()
{
    // No checked button gives an empty value, which is sent as it is.
    const QString largura = escolha(largura_);
    const QString posicao = escolha(posicao_);
    const QString fonte = escolha(fonte_);
    const QString altura = MaskEdit1->texto();
    const QString margem = MaskEdit2->texto();
    Comando c;
    c.titulo = QStringLiteral("Configura Código de Barras MFD");
    c.rotulo = QStringLiteral("Configura Código de Barras MFD:");
    // Without ecf::Driver set, the call yields 0 and reaches no driver.
    c.chamada = [&] {
        return ecf::Driver ? Drv().ConfiguraCodigoBarrasMFD(Txt(altura), Txt(largura), Txt(posicao),
                                                            Txt(fonte), Txt(margem))
                           : 0;
    };
    c.repinta = false;
    // OK sends the fields as they stand; the range checks run only when the focus moves.
    ExecutaComando(c);
    repaint();
    accept();
}
