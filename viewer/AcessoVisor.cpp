/*
 * Presents a VisorTexto to assistive technology as a read-only, multi-line, selectable text
 * through Qt's text interface. Text and length are read from the pane's plain text, while caret
 * and selection requests go to the pane's cursor and seleciona. Rectangles are mapped from the
 * pane's viewport to global coordinates. Every boundary query goes through unidade, which finds
 * the unit holding a position, and devolve, which writes that unit's offsets and returns its text.
 * InstalaAcessoVisor registers the factory cria under the VisorTexto class name.
 */
#include "AcessoVisor.h"

#include "Acessibilidade.h"
#include "VisorTexto.h"

#include <QAccessibleWidget>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <limits>

namespace {

// Words, sentences and characters are looked for in this much text around a
// position, within its line: a very long line is never walked whole.
constexpr qsizetype Janela = 4096;

// Offsets are ints for assistive technology; a text past that is read up to there.
int I(qsizetype n)
{
    // For example, a length of 3,000,000,000 is reported as INT_MAX.
    return int(std::min<qsizetype>(n, std::numeric_limits<int>::max()));
}

class AcessoVisor : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AcessoVisor(VisorTexto *v) : QAccessibleWidget(v, QAccessible::EditableText) {}

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // Without this, clients asking for the text interface would get only the widget's name and
        // role.
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    // ---- the text ----

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return visor()->toPlainText();
        return QAccessibleWidget::text(t);
    }

    QString text(int inicio, int fim) const override
    {
        // Out-of-range offsets are clamped. On a 10-character text, (-5, 3) reads [0, 3), and an
        // end before the start gives an empty string.
        const qsizetype a = std::clamp<qsizetype>(inicio, 0, tamanho());
        const qsizetype b = std::clamp<qsizetype>(fim, a, tamanho());
        return visor()->toPlainText().mid(a, b - a);
    }

    int characterCount() const override { return I(tamanho()); }

    QString textAtOffset(int posicao, QAccessible::TextBoundaryType tipo, int *inicio,
                         int *fim) const override
    {
        return devolve(unidade(posicao, tipo), inicio, fim);
    }

    QString textBeforeOffset(int posicao, QAccessible::TextBoundaryType tipo, int *inicio,
                             int *fim) const override
    {
        const Faixa f = unidade(posicao, tipo);
        // The previous unit is the one holding the character just before this unit's start. At
        // offset 0, or for an invalid position, the empty Faixa gives "" with offsets -1.
        return devolve(f.inicio > 0 ? unidade(I(f.inicio - 1), tipo) : Faixa{}, inicio, fim);
    }

    QString textAfterOffset(int posicao, QAccessible::TextBoundaryType tipo, int *inicio,
                            int *fim) const override
    {
        const Faixa f = unidade(posicao, tipo);
        // There is a next unit only when this unit is non-empty and ends before the text does. The
        // empty {n, n} unit at the end of the text therefore has none after it.
        return devolve(f.inicio >= 0 && f.fim < tamanho() && f.fim > f.inicio ? unidade(I(f.fim), tipo)
                                                                              : Faixa{},
                       inicio, fim);
    }

    QString attributes(int posicao, int *inicio, int *fim) const override
    {
        // One plain run: no attributes anywhere.
        *inicio = 0;
        *fim = characterCount();
        Q_UNUSED(posicao);
        return {};
    }

    // ---- caret and selection ----

    int cursorPosition() const override { return I(visor()->cursor()); }
    // Moving the caret collapses any selection onto it.
    void setCursorPosition(int posicao) override { visor()->seleciona(posicao, posicao); }

    // There is at most one selection, and only when anchor and caret differ.
    int selectionCount() const override { return visor()->inicioSelecao() < visor()->fimSelecao() ? 1 : 0; }
    void selection(int indice, int *inicio, int *fim) const override
    {
        *inicio = *fim = 0;
        if (indice == 0 && selectionCount() == 1) {
            *inicio = I(visor()->inicioSelecao());
            *fim = I(visor()->fimSelecao());
        }
    }
    void addSelection(int inicio, int fim) override { visor()->seleciona(inicio, fim); }
    void removeSelection(int indice) override
    {
        // Removing the selection collapses it onto the caret, which stays where it was.
        if (indice == 0)
            visor()->seleciona(visor()->cursor(), visor()->cursor());
    }
    void setSelection(int indice, int inicio, int fim) override
    {
        if (indice == 0)
            visor()->seleciona(inicio, fim);
    }

    // ---- geometry ----

    QRect characterRect(int posicao) const override
    {
        const QRect r = visor()->retanguloDe(posicao);
        if (r.isNull())
            return {};
        // As wide as the character, when the next position is on the same row.
        QRect c = r;
        // A caret rectangle is 1 pixel wide. With the next position on the same row, the character
        // spans up to it: for x = 10 and a next x of 17, the right edge is 16.
        const QRect d = visor()->retanguloDe(posicao + 1);
        if (!d.isNull() && d.top() == r.top() && d.left() > r.left())
            c.setRight(d.left() - 1);
        return QRect(visor()->viewport()->mapToGlobal(c.topLeft()), c.size());
    }

    int offsetAtPoint(const QPoint &ponto) const override
    {
        const QPoint p = visor()->viewport()->mapFromGlobal(ponto);
        // Points outside the viewport, including the margins' outside, give -1.
        if (!visor()->viewport()->rect().contains(p))
            return -1;
        return I(visor()->posicaoEm(p));
    }

    void scrollToSubstring(int inicio, int fim) override
    {
        Q_UNUSED(fim);
        // Only the start offset is brought into view.
        visor()->mostra(inicio);
    }

private:
    struct Faixa {
        // -1 marks "no unit". devolve then returns an empty string with both offsets -1.
        qsizetype inicio = -1, fim = -1;
    };

    VisorTexto *visor() const { return static_cast<VisorTexto *>(widget()); }
    qsizetype tamanho() const { return visor()->toPlainText().size(); }

    QString devolve(Faixa f, int *inicio, int *fim) const
    {
        *inicio = I(f.inicio);
        *fim = I(f.fim);
        return f.inicio < 0 ? QString() : text(*inicio, *fim);
    }

    // The unit of kind `tipo` that holds `posicao`. A line (and a paragraph, which
    // is a line here) runs to the next line's start, its line end included.
    Faixa unidade(int posicao, QAccessible::TextBoundaryType tipo) const
    {
        const VisorTexto *v = visor();
        const qsizetype n = tamanho();
        // The end of the text, posicao == n, is a valid position.
        if (posicao < 0 || posicao > n)
            return {};
        if (tipo == QAccessible::NoBoundary)
            return {0, n};
        const qsizetype linha = v->linhaDe(posicao);
        const qsizetype a = v->inicioLinha(linha);
        // The last line has no next start, so it runs to the end of the text.
        const qsizetype b = linha + 1 < v->linhas() ? v->inicioLinha(linha + 1) : n;
        if (tipo == QAccessible::LineBoundary || tipo == QAccessible::ParagraphBoundary)
            return {a, b};
        // At the end of the text there is no character, word or sentence, only an empty unit.
        if (posicao == n)
            return {n, n};
        QTextBoundaryFinder::BoundaryType t = QTextBoundaryFinder::Grapheme;
        if (tipo == QAccessible::WordBoundary)
            t = QTextBoundaryFinder::Word;
        else if (tipo == QAccessible::SentenceBoundary)
            t = QTextBoundaryFinder::Sentence;
        // Position 10000 on a line [0, 20000) gives the window [5904, 14096). Units are cut at the
        // window's edges.
        const qsizetype ja = std::max(a, posicao - Janela);
        const qsizetype jb = std::min(b, posicao + Janela);
        QTextBoundaryFinder f(t, v->toPlainText().mid(ja, jb - ja));
        f.setPosition(posicao - ja);
        // toPreviousBoundary can return -1; the max below turns that into the window start.
        const qsizetype antes = f.isAtBoundary() ? f.position() : f.toPreviousBoundary();
        f.setPosition(posicao - ja);
        qsizetype depois = f.toNextBoundary();
        // No next boundary means the unit runs to the window's end.
        if (depois < 0)
            depois = jb - ja;
        return {ja + std::max<qsizetype>(0, antes), ja + depois};
    }
};

QAccessibleInterface *cria(QObject *o)
{
    auto *v = qobject_cast<VisorTexto *>(o);
    // Objects that are not a VisorTexto get no interface from this factory.
    return v ? new AcessoVisor(v) : nullptr;
}

} // namespace

void InstalaAcessoVisor()
{
    InstalaInterface(VisorTexto::staticMetaObject.className(), cria);
}
