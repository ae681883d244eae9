/*
 * Exposes the paper view to screen readers. A factory, installed once, gives the view a list
 * interface whose children are per-document items. Those items are created lazily for the
 * documents in sight and cached by COO. Each item copies its name and text from the view's
 * document when it is built and again whenever the list hands it out. Text navigation works over
 * that cached string, and the on-screen rectangle comes from the view's visible ranges.
 */
#include "Acessivel.h"

#include "VistaPapel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

namespace painel {

QString TextoFalado(const Documento &d)
{
    QString r;
    // Every document line gives exactly one output line ending in a newline, so line N of the
    // spoken text is line N of the document, whether or not it holds a barcode.
    for (int i = 0; i < d.linhas.size(); ++i) {
        if (const Barras *b = d.BarrasDaLinha(i))
            r += QString("código de barras %1: %2").arg(b->simbologia, b->dados);
        else
            r += d.linhas.at(i);
        r += u'\n';
    }
    return r;
}

QString NomeFalado(const Documento &d)
{
    // The COO is padded to six base-10 digits with zeros, so 42 becomes 000042; the two-argument
    // arg then fills %2 with the kind and %3 with the time.
    return QString("COO %1, %2, %3").arg(d.coo, 6, 10, QChar('0')).arg(d.NomeDoTipo(), d.Quando());
}

namespace {

// One document in sight: an item whose text is the document's.
class AcessivelDocumento : public QAccessibleInterface, public QAccessibleTextInterface {
public:
    AcessivelDocumento(VistaPapel *vista, long long coo, QAccessibleInterface *pai)
        : vista_(vista), coo_(coo), pai_(pai)
    {
        // Reading here means the name and text already exist before the first query arrives.
        Le();
    }

    void Le()
    {
        // vista_ is a QPointer, so it reads null once the view is destroyed; then, or when the
        // view no longer has this COO, the previously read text and name are kept.
        if (vista_)
            if (const auto item = vista_->Documento_(coo_)) {
                texto_ = TextoFalado(item->d);
                nome_ = NomeFalado(item->d);
            }
    }

    // The item stays valid only while its view exists.
    bool isValid() const override { return vista_; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return pai_ ? pai_->window() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return pai_; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        // Name gives the short COO line; Value and Description both give the full spoken text.
        if (t == QAccessible::Name)
            return nome_;
        if (t == QAccessible::Value || t == QAccessible::Description)
            return texto_;
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!vista_)
            return {};
        // The rectangle spans the whole viewport width from the item's top to its end, mapped to
        // global coordinates. For example, origin (100,200), topo 30 and fim 130 give
        // QRect(100,230,width,100); a document out of sight gives an empty rectangle.
        for (const VistaPapel::Visivel &v : vista_->Visiveis())
            if (v.coo == coo_) {
                const QPoint origem = vista_->viewport()->mapToGlobal(QPoint(0, 0));
                return QRect(origem.x(), origem.y() + v.topo, vista_->viewport()->width(), v.fim - v.topo);
            }
        return {};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.multiLine = true;
        s.selectable = true;
        // The selection is an inclusive COO range: with 10..12 selected, COO 11 reports selected
        // and 13 does not.
        if (vista_)
            if (const auto sel = vista_->Selecao())
                s.selected = coo_ >= sel->first && coo_ <= sel->second;
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface *>(this) : nullptr;
    }

    // The text interface: the document's text, read only.
    void selection(int, int *inicio, int *fim) const override { *inicio = *fim = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return cursor_; }
    // The cursor is clamped to 0..length, so an offset past the end lands on the end.
    void setCursorPosition(int p) override { cursor_ = qBound(0, p, int(texto_.size())); }
    QString text(int inicio, int fim) const override
    {
        // Both ends are clamped and the end is never before the start: with 20 characters,
        // text(15,40) returns the 5 characters from 15.
        inicio = qBound(0, inicio, int(texto_.size()));
        fim = qBound(inicio, fim, int(texto_.size()));
        return texto_.mid(inicio, fim - inicio);
    }
    int characterCount() const override { return int(texto_.size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *inicio, int *fim) const override
    {
        *inicio = 0, *fim = int(texto_.size());
        return {};
    }
    // The line (or the whole text, for the larger units) around `offset`.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType tipo, int *inicio, int *fim) const override
    {
        offset = qBound(0, offset, int(texto_.size()));
        // For lines, the unit runs from just after the previous newline to just after the next
        // one, so each newline belongs to the line it ends. With "ab\ncd\n" and offset 4, the
        // start is 3 and the end is 6, giving "cd\n"; offset 6 gives an empty unit.
        if (tipo == QAccessible::CharBoundary) {
            *inicio = offset, *fim = qMin(offset + 1, int(texto_.size()));
        } else if (tipo == QAccessible::LineBoundary || tipo == QAccessible::ParagraphBoundary) {
            *inicio = offset > 0 ? int(texto_.lastIndexOf(u'\n', offset - 1)) + 1 : 0;
            const int n = int(texto_.indexOf(u'\n', offset));
            *fim = n < 0 ? int(texto_.size()) : n + 1;
        } else {
            *inicio = 0, *fim = int(texto_.size());
        }
        return texto_.mid(*inicio, *fim - *inicio);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType tipo, int *inicio,
                             int *fim) const override
    {
        int i, f;
        textAtOffset(offset, tipo, &i, &f);
        // A unit starting at 0 has nothing before it. Otherwise the unit containing the character
        // just before the start is returned: from offset 4 that is "ab\n", spanning 0..3.
        if (i == 0) {
            *inicio = *fim = -1;
            return {};
        }
        return textAtOffset(i - 1, tipo, inicio, fim);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType tipo, int *inicio,
                            int *fim) const override
    {
        int i, f;
        textAtOffset(offset, tipo, &i, &f);
        // A unit reaching the end has nothing after it. Otherwise the unit starting at its end is
        // returned: from offset 1 that is "cd\n".
        if (f >= int(texto_.size())) {
            *inicio = *fim = -1;
            return {};
        }
        return textAtOffset(f, tipo, inicio, fim);
    }

private:
    QPointer<VistaPapel> vista_;
    long long coo_;
    QAccessibleInterface *pai_;
    QString texto_, nome_;
    int cursor_ = 0;
};

// The strip: a list of the documents in sight.
class AcessivelPapel : public QAccessibleWidget {
public:
    explicit AcessivelPapel(VistaPapel *v) : QAccessibleWidget(v, QAccessible::List, "Fita da impressora") {}
    ~AcessivelPapel() override
    {
        // Each cached child was registered with QAccessible, which owns it, so it is unregistered
        // here.
        for (QAccessible::Id id : std::as_const(filhos_))
            QAccessible::deleteAccessibleInterface(id);
    }

    VistaPapel *vista() const { return static_cast<VistaPapel *>(widget()); }
    int childCount() const override { return int(vista()->Visiveis().size()); }
    QAccessibleInterface *child(int i) const override
    {
        const auto &v = vista()->Visiveis();
        if (i < 0 || i >= v.size())
            return nullptr;
        const long long coo = v.at(i).coo;
        auto *self = const_cast<AcessivelPapel *>(this);
        // A cached id whose interface is still registered is reused; Le refreshes it because the
        // last document may have grown.
        if (const auto it = filhos_.constFind(coo); it != filhos_.constEnd())
            if (QAccessibleInterface *j = QAccessible::accessibleInterface(*it)) {
                static_cast<AcessivelDocumento *>(j)->Le(); // the last document may have grown
                return j;
            }
        // child() is const but fills the cache, hence the const_cast; the new item's parent is
        // this list.
        auto *novo = new AcessivelDocumento(vista(), coo, self);
        self->filhos_.insert(coo, QAccessible::registerAccessibleInterface(novo));
        // Forget the documents long out of sight.
        if (self->filhos_.size() > 64)
            for (auto it = self->filhos_.begin(); it != self->filhos_.end();) {
                // Past 64 cached entries, every entry whose COO is not in sight is dropped. The
                // item just created always survives, because its COO came from this visible list.
                bool visto = false;
                for (const VistaPapel::Visivel &x : v)
                    visto = visto || x.coo == it.key();
                if (!visto) {
                    QAccessible::deleteAccessibleInterface(*it);
                    // erase returns the next iterator, so the iterator only advances in the else
                    // branch.
                    it = self->filhos_.erase(it);
                } else {
                    ++it;
                }
            }
        return novo;
    }
    int indexOfChild(const QAccessibleInterface *c) const override
    {
        // The search is linear and compares pointers; calling child(i) may create and cache items
        // for documents not yet asked for.
        for (int i = 0; i < childCount(); ++i)
            if (child(i) == c)
                return i;
        return -1;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description) {
            if (vista()->Seguindo())
                return "Acompanhando a impressão: cada documento novo aparece ao fim.";
            return QString("Rolada para trás; %1 documento(s) novo(s) abaixo.").arg(vista()->Novos());
        }
        return QAccessibleWidget::text(t);
    }

private:
    // Maps each COO to the id of its registered item; the registry holds the object.
    QHash<long long, QAccessible::Id> filhos_;
};

QAccessibleInterface *Fabrica(const QString &classe, QObject *o)
{
    // The class is matched by its fully qualified name; any other object gets null, so Qt falls
    // back to its other factories.
    if (classe == QLatin1String("painel::VistaPapel") && o && o->isWidgetType())
        return new AcessivelPapel(static_cast<VistaPapel *>(o));
    return nullptr;
}

} // namespace

void RegistraAcessivel()
{
    // A static local's initialiser runs once, so repeated calls install the factory only once.
    static const bool feito = [] {
        QAccessible::installFactory(Fabrica);
        return true;
    }();
    (void)feito;
}

} // namespace painel
