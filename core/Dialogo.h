// What the console's dialogs share: the outer height a command gives before the
// showing (the show step picks the layout from it), the show and close steps, the
// frame's size, labels that name their fields for the keyboard and for assistive
// technology, and one maker for each kind of control they place by hand.
#pragma once
#include <QDialog>
#include <QPushButton>
#include <QRect>
#include <QStyle>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TMaskEdit;

class TDialogo : public QDialog {
    Q_OBJECT
public:
    explicit TDialogo(QWidget *pai = nullptr);

    // The outer height the window is given; the layout follows it at the next showing.
    int Height() const { return alturaExterna_; }
    void defineAltura(int alturaExterna);
    // Sizes the window so that, framed (a border of 4 on each side and the title bar
    // above), it is `largura` x `altura` outside.
    void tamanhoExterno(int largura, int altura);

    // The frame of a dialog: title bar and borders take this much of the outer height,
    // and a border this much of each side.
    static constexpr int AlturaMoldura = 27;
    static constexpr int BordaMoldura = 4;
    // The client height of a window `alturaExterna` high outside.
    static constexpr int AlturaCliente(int alturaExterna) { return alturaExterna - AlturaMoldura; }

protected:
    // Show step: runs once per showing by a command, before the operator acts; never
    // when the window manager restores a minimised dialog.
    virtual void FormShow() {}
    // Close step: runs once per showing, when the dialog is hidden by OK or by the
    // close box; never when the window manager minimises it.
    virtual void FormClose() {}

    // For a dialog whose show step leaves the main window busy (a capture of the
    // printer's tables, a query): the close step gives the main window back after
    // FormClose(), whether the dialog closed by OK or by the close box.
    void devolveTelaAoFechar(bool devolve) { devolveTelaAoFechar_ = devolve; }

    // A label for `campo`, named and made its buddy, at the given place in `pai` (the
    // dialog itself when none is given).
    QLabel *rotulo(const QString &nome, const QString &texto, QWidget *campo, int x, int y,
                   QWidget *pai = nullptr);

    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    int alturaExterna_ = 0;
    bool emExibicao_ = false; // between a command's showing and its hiding
    bool devolveTelaAoFechar_ = false;
};

// The OK button of a dialog (`BitBtn1`, the default button) at `x`, `y`, running
// `clique`; with `icone`, the style's OK icon stands before the caption.
template <class Dialogo, class Classe>
QPushButton *BotaoOK(Dialogo *d, int x, int y, void (Classe::*clique)(), bool icone = false)
{
    auto *b =
        icone ? new QPushButton(d->style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), d)
              : new QPushButton(QStringLiteral("OK"), d);
    b->setObjectName(QStringLiteral("BitBtn1"));
    b->setDefault(true);
    b->setGeometry(x, y, 75, 25);
    QObject::connect(b, &QPushButton::clicked, d, clique);
    return b;
}

// A framed group with its caption, named, at the given place.
QGroupBox *Grupo(QWidget *pai, const QString &nome, const QString &legenda, const QRect &onde);
// A radio button, named, at the given place.
QRadioButton *Opcao(QWidget *pai, const QString &nome, const QString &texto, const QRect &onde);

// A text field, named, with its first text, at the given place; with a `limite`, it
// takes at most that many characters.
QLineEdit *CampoTexto(QWidget *pai, const QString &nome, const QString &texto, const QRect &onde,
                      int limite = 0);
// A masked field, named, with its mask and first text, at the given place.
TMaskEdit *Mascarado(QWidget *pai, const QString &nome, const QString &mascara, const QString &texto,
                     const QRect &onde);

// Shows `dialogo` modally through the operator, after giving it `titulo` and
// `alturaExterna` when they are set. Returns true when the operator pressed OK.
bool ExibeDialogo(QDialog &dialogo, const QString &titulo = {}, int alturaExterna = 0);
