/*
 * Holds what the console's dialogs share. TDialogo turns an outer height into a client height, and
 * it runs FormShow and FormClose once per showing by a command, with emExibicao_ pairing the two.
 * The free functions make named controls at fixed places. ExibeDialogo sets the title and the
 * height and then shows the dialog modally through the operator.
 */
#include "Dialogo.h"

#include "Acessibilidade.h"
#include "FuncoesApoio.h"
#include "Operador.h"
#include "TMaskEdit.h"

#include <QGroupBox>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QShowEvent>

TDialogo::TDialogo(QWidget *pai) : QDialog(pai)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void TDialogo::defineAltura(int alturaExterna)
{
    alturaExterna_ = alturaExterna;
    // An outer height of 300 gives a client height of 273. An outer height under 27 gives 0.
    resize(width(), qMax(0, AlturaCliente(alturaExterna)));
}

void TDialogo::tamanhoExterno(int largura, int altura)
{
    // A call of (400, 300) gives a client size of 392 x 273.
    resize(largura - 2 * BordaMoldura, AlturaCliente(altura));
}

QLabel *TDialogo::rotulo(const QString &nome, const QString &texto, QWidget *campo, int x, int y,
                         QWidget *pai)
{
    auto *l = new QLabel(texto, pai ? pai : this);
    l->setObjectName(nome);
    l->move(x, y);
    l->adjustSize();
    if (campo) {
        l->setBuddy(campo);
        // The field takes the trimmed label text as its accessible name, so a screen reader names
        // the field by its caption.
        campo->setAccessibleName(texto.trimmed());
    }
    return l;
}

// The window manager's own events (minimise, restore) are spontaneous and leave
// the showing as it is: what the operator typed, the captured tables, the title.
void TDialogo::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A second show before any hide does not run the show step again.
    if (e->spontaneous() || emExibicao_)
        return;
    emExibicao_ = true;
    FormShow();
    // The show step may lay the window out anew: the keyboard's walk follows it.
    OrdemDeLeitura(this);
}

void TDialogo::hideEvent(QHideEvent *e)
{
    QDialog::hideEvent(e);
    // A hide with no showing in force runs no close step.
    if (e->spontaneous() || !emExibicao_)
        return;
    emExibicao_ = false;
    FormClose();
    if (devolveTelaAoFechar_)
        DevolveTela();
}

QGroupBox *Grupo(QWidget *pai, const QString &nome, const QString &legenda, const QRect &onde)
{
    auto *g = new QGroupBox(legenda, pai);
    g->setObjectName(nome);
    g->setGeometry(onde);
    return g;
}

QRadioButton *Opcao(QWidget *pai, const QString &nome, const QString &texto, const QRect &onde)
{
    auto *b = new QRadioButton(texto, pai);
    b->setObjectName(nome);
    b->setGeometry(onde);
    return b;
}

QLineEdit *CampoTexto(QWidget *pai, const QString &nome, const QString &texto, const QRect &onde, int limite)
{
    auto *e = new QLineEdit(texto, pai);
    e->setObjectName(nome);
    // A limite of zero or less leaves the field's default maximum length.
    if (limite > 0)
        e->setMaxLength(limite);
    e->setGeometry(onde);
    return e;
}

TMaskEdit *Mascarado(QWidget *pai, const QString &nome, const QString &mascara, const QString &texto,
                     const QRect &onde)
{
    auto *m = new TMaskEdit(pai);
    m->setObjectName(nome);
    m->reinicia(mascara, texto);
    m->setGeometry(onde);
    return m;
}

bool ExibeDialogo(QDialog &dialogo, const QString &titulo, int alturaExterna)
{
    if (!titulo.isNull())
        dialogo.setWindowTitle(titulo);
    if (alturaExterna > 0) {
        // The height applies only to a TDialogo. Any other dialog keeps its size.
        if (auto *d = qobject_cast<TDialogo *>(&dialogo))
            d->defineAltura(alturaExterna);
    }
    return operador().exibeModal(dialogo) == QDialog::Accepted;
}
