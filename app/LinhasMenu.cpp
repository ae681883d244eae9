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
    // The keyboard goes to the menu that opens, not to the row: the row never holds
    // it, so that leaving the menus gives it back to where it was.
    setActiveAction(acao);
}

namespace {

// The row of `b` and the next or previous menu of the bar, over every row and round.
std::pair<LinhaMenu *, QAction *> Vizinho(LinhaMenu *linha, QAction *atual, bool direita)
{
    const QList<QAction *> itens = linha->actions();
    const qsizetype i = itens.indexOf(atual);
    if (i < 0)
        return {nullptr, nullptr};
    if (direita && i + 1 < itens.size())
        return {linha, itens[i + 1]};
    if (!direita && i > 0)
        return {linha, itens[i - 1]};
    LinhaMenu *outra = direita ? linha->proxima : linha->anterior;
    if (!outra) // after the last menu of the last row comes the first of the first row
        for (outra = linha; direita ? outra->anterior : outra->proxima;)
            outra = direita ? outra->anterior : outra->proxima;
    const QList<QAction *> destino = outra->actions();
    if (destino.isEmpty())
        return {nullptr, nullptr};
    return {outra, direita ? destino.first() : destino.last()};
}

// The row whose menu `m` is, when `m` is a menu of the bar itself.
LinhaMenu *LinhaDoMenu(const QMenu *m, const QList<LinhaMenu *> &linhas)
{
    for (LinhaMenu *l : linhas)
        if (l->actions().contains(m->menuAction()))
            return l;
    return nullptr;
}

// The keyboard of the menu bar, on the main window: Alt pressed and released alone,
// or F10, reaches the first menu, and again leaves the menus; Left and Right go from
// menu to menu over every row, the menus opening as they are reached (the screen
// reader says each menu's title, then its entries as Down reaches them).
class TecladoMenu : public QObject {
public:
    TecladoMenu(QWidget *janela, const QList<LinhaMenu *> &linhas) : QObject(janela), janela_(janela)
    {
        for (LinhaMenu *l : linhas)
            linhas_ << l;
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        const QEvent::Type t = e->type();
        if (t != QEvent::KeyPress && t != QEvent::KeyRelease && t != QEvent::ShortcutOverride)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || !janela_ || linhas_.isEmpty() || !linhas_.first())
            return false;
        auto *menu = qobject_cast<QMenu *>(w);
        if (w->window() != janela_ && !menu)
            return false;
        const bool tecla = t == QEvent::KeyPress;
        if (k->key() == Qt::Key_Alt) {
            if (k->isAutoRepeat())
                return true;
            // Alt alone: no other modifier held (whether Alt itself is counted in
            // its own press or release depends on where the key came from).
            const bool so = !(k->modifiers() & ~(Qt::AltModifier | Qt::KeypadModifier));
            if (t != QEvent::KeyRelease) {
                altSo_ = so;
                return altSo_; // the rows' own Alt handling never sees it
            }
            if (!altSo_ || !so)
                return false;
            altSo_ = false;
            return alterna();
        }
        if (tecla)
            altSo_ = false;
        if (k->key() == Qt::Key_F10 && k->modifiers() == Qt::NoModifier) {
            if (t == QEvent::ShortcutOverride) {
                e->accept();
                return true;
            }
            return tecla ? alterna() : true;
        }
        if (tecla && (k->key() == Qt::Key_Left || k->key() == Qt::Key_Right) &&
            !(k->modifiers() & ~Qt::KeypadModifier))
            return anda(w, menu, k);
        // A lit title that opens no menu ("Sair"): Enter or Space runs it, Escape
        // leaves the bar.
        if (auto *l = qobject_cast<LinhaMenu *>(w);
            tecla && l && linhas().contains(l) && l->activeAction() && !l->activeAction()->menu()) {
            QAction *a = l->activeAction();
            switch (k->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Space:
                sai(l);
                a->trigger();
                return true;
            case Qt::Key_Escape:
                sai(l);
                return true;
            default:
                break;
            }
        }
        return false;
    }

private:
    QList<LinhaMenu *> linhas() const
    {
        QList<LinhaMenu *> r;
        for (const auto &l : linhas_)
            if (l)
                r << l;
        return r;
    }

    // Into the menus, or out of them.
    bool alterna()
    {
        if (!janela_->isEnabled() || !janela_->isActiveWindow())
            return false;
        if (QMenu *aberto = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            // Every open menu closes; the keyboard goes back where it was.
            for (QWidget *p = aberto; p; p = QApplication::activePopupWidget())
                p->close();
            return true;
        }
        for (LinhaMenu *l : linhas())
            if (l->hasFocus() && l->activeAction()) {
                // A row that kept a title lit: leave it.
                sai(l);
                return true;
            }
        if (QWidget *f = QApplication::focusWidget(); f && !qobject_cast<LinhaMenu *>(f))
            foco_ = f;
        if (QAction *a = linhas().first()->actions().value(0))
            vaiPara(linhas().first(), a);
        return true;
    }

    // Lights `a` on row `l`: a menu opens and takes the keyboard; a title without a
    // menu takes it on the row.
    void vaiPara(LinhaMenu *l, QAction *a)
    {
        if (a->menu()) {
            l->ativa(a);
            return;
        }
        if (QWidget *f = QApplication::focusWidget(); f && !qobject_cast<LinhaMenu *>(f))
            foco_ = f;
        l->setFocus(Qt::MenuBarFocusReason);
        l->setActiveAction(a);
    }

    // Leaves the bar from row `l`: nothing lit, the keyboard back where it was.
    void sai(LinhaMenu *l)
    {
        if (l->hasFocus() && l->activeAction() && !l->activeAction()->menu()) {
            l->setActiveAction(nullptr);
            if (foco_)
                foco_->setFocus(Qt::MenuBarFocusReason);
            else
                l->clearFocus();
            return;
        }
        // Qt's own keyboard mode (a title lit after Escape from its menu) ends on Escape.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(l, &esc);
    }

    // Left or Right from the menu `m` that is open, or from a lit title of a row.
    bool anda(QWidget *w, QMenu *m, QKeyEvent *k)
    {
        const QList<LinhaMenu *> todas = linhas();
        LinhaMenu *linha = nullptr;
        QAction *atual = nullptr;
        if (m) {
            linha = LinhaDoMenu(m, todas);
            if (!linha)
                return false; // a submenu: Left goes back to its parent
            // Right on an entry that opens a submenu opens it.
            if (QAction *a = m->activeAction(); a && a->menu() && k->key() == Qt::Key_Right)
                return false;
            atual = m->menuAction();
        } else if (auto *l = qobject_cast<LinhaMenu *>(w); l && todas.contains(l) && l->activeAction()) {
            linha = l;
            atual = l->activeAction();
        } else {
            return false;
        }
        const bool direita = (k->key() == Qt::Key_Right) != (linha->layoutDirection() == Qt::RightToLeft);
        const auto [outra, destino] = Vizinho(linha, atual, direita);
        if (!outra || !destino)
            return false;
        if (m)
            m->hide();
        else
            sai(linha);
        if (outra != linha)
            linha->setActiveAction(nullptr);
        vaiPara(outra, destino);
        return true;
    }

    QPointer<QWidget> janela_;
    QPointer<QWidget> foco_; // where the keyboard was before the bar
    QList<QPointer<LinhaMenu>> linhas_;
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
        new TecladoMenu(janela, linhas);
}
