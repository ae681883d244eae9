#include "LinhasMenu.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

LinhaMenu::LinhaMenu(QWidget *pai) : QMenuBar(pai)
{
    setNativeMenuBar(false);
}

void LinhaMenu::ativa(QAction *acao)
{
    setFocus(Qt::ShortcutFocusReason);
    setActiveAction(acao);
}

void LinhaMenu::keyPressEvent(QKeyEvent *e)
{
    const QList<QAction *> itens = actions();
    QAction *atual = activeAction();
    if (atual && !itens.isEmpty() && (e->key() == Qt::Key_Right || e->key() == Qt::Key_Left)) {
        const bool direita = (e->key() == Qt::Key_Right) != (layoutDirection() == Qt::RightToLeft);
        LinhaMenu *outra = nullptr;
        QAction *destino = nullptr;
        if (direita && atual == itens.last()) {
            // After the last menu of the last row comes the first of the first row.
            outra = proxima;
            if (!outra)
                for (outra = this; outra->anterior;)
                    outra = outra->anterior;
            destino = outra->actions().value(0);
        } else if (!direita && atual == itens.first()) {
            outra = anterior;
            if (!outra)
                for (outra = this; outra->proxima;)
                    outra = outra->proxima;
            destino = outra->actions().isEmpty() ? nullptr : outra->actions().last();
        }
        if (outra && destino) {
            if (outra != this) {
                // Close this row's popup before the other row opens its own.
                if (QMenu *m = atual->menu())
                    m->hide();
                setActiveAction(nullptr);
            }
            outra->ativa(destino);
            e->accept();
            return;
        }
    }
    QMenuBar::keyPressEvent(e);
}

namespace {

// Alt pressed and released alone, on the main window, reaches the first menu; a
// second Alt while a menu is open leaves the menu.
class TeclaAlt : public QObject {
public:
    TeclaAlt(QWidget *janela, LinhaMenu *primeira) : QObject(janela), janela_(janela), primeira_(primeira)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->isAutoRepeat())
            return false;
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || !janela_ || !primeira_)
            return false;
        const bool naJanela = w->window() == janela_ || qobject_cast<QMenu *>(w);
        if (!naJanela)
            return false;
        if (e->type() == QEvent::KeyPress) {
            altSo_ = k->key() == Qt::Key_Alt && k->modifiers() == Qt::AltModifier;
            return false;
        }
        if (k->key() != Qt::Key_Alt || !altSo_)
            return false;
        altSo_ = false;
        if (!janela_->isEnabled() || !janela_->isActiveWindow())
            return false;
        if (QMenu *aberto = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            aberto->close();
            return true;
        }
        if (QAction *a = primeira_->actions().value(0))
            primeira_->ativa(a);
        return true;
    }

private:
    QPointer<QWidget> janela_;
    QPointer<LinhaMenu> primeira_;
    bool altSo_ = false;
};

// The area of the rows, read as one menu bar: its children are the menus of every
// row, in order.
class MenuAcessivel : public QAccessibleWidget {
public:
    explicit MenuAcessivel(QWidget *area) : QAccessibleWidget(area, QAccessible::MenuBar) {}

    int childCount() const override { return int(itens().size()); }
    QAccessibleInterface *child(int i) const override { return itens().value(i); }
    int indexOfChild(const QAccessibleInterface *filho) const override
    {
        return int(itens().indexOf(const_cast<QAccessibleInterface *>(filho)));
    }

private:
    QList<QAccessibleInterface *> itens() const
    {
        QList<QAccessibleInterface *> r;
        for (LinhaMenu *l : widget()->findChildren<LinhaMenu *>(Qt::FindDirectChildrenOnly))
            if (QAccessibleInterface *barra = QAccessible::queryAccessibleInterface(l))
                for (int i = 0; i < barra->childCount(); ++i)
                    r << barra->child(i);
        return r;
    }
};

QAccessibleInterface *fabricaAcessivel(const QString &classe, QObject *o)
{
    if (classe == QLatin1String("AreaMenu") && o && o->isWidgetType())
        return new MenuAcessivel(static_cast<QWidget *>(o));
    return nullptr;
}

} // namespace

AreaMenu::AreaMenu(QWidget *pai) : QWidget(pai)
{
    static const bool instalada = [] {
        QAccessible::installFactory(fabricaAcessivel);
        return true;
    }();
    (void)instalada;
}

void UneLinhasMenu(QWidget *janela, const QList<LinhaMenu *> &linhas)
{
    for (int i = 0; i < linhas.size(); ++i) {
        linhas[i]->anterior = linhas.value(i - 1);
        linhas[i]->proxima = linhas.value(i + 1);
    }
    if (!linhas.isEmpty())
        new TeclaAlt(janela, linhas.first());
}
