// A read-only text pane for files of any size. The whole text is one string with
// the start of each of its lines; the pane wraps lines to its width and lays out
// only the ones it shows, so setting even a large text costs one pass over it.
#pragma once
#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QHash>
#include <QString>
#include <algorithm>
#include <compare>
#include <memory>
#include <utility>
#include <vector>

class QMenu;
class QTextLayout;

class VisorTexto : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit VisorTexto(QWidget *pai = nullptr);
    ~VisorTexto() override;

    // Shows `texto` from its first line, with nothing selected. Lines end at LF,
    // CR LF (one break) or a lone CR; the text is kept exactly as given.
    void defineTexto(QString texto);
    void clear() { defineTexto(QString()); }
    QString toPlainText() const { return texto_; }
    // Logical lines: one more than the line ends, so the empty text has one.
    qsizetype linhas() const { return qsizetype(inicios_.size()); }
    // Where logical line `linha` starts and where its text ends (before its line end).
    qsizetype inicioLinha(qsizetype linha) const { return inicios_[size_t(linha)]; }
    qsizetype fimLinha(qsizetype linha) const;
    // The logical line that holds text position `posicao` (the last one for the end).
    qsizetype linhaDe(qsizetype posicao) const;

    // The logical line shown at the top of the pane.
    qsizetype primeiraLinhaVisivel() const { return topo_.linha; }
    // Rows of text that fit in the pane (at least one).
    int linhasNaTela() const;
    // Rows that logical line `linha` takes at the pane's width. Lays out the whole
    // line: meant for lines of ordinary length.
    qsizetype linhasVisuais(qsizetype linha) const;

    // The selection, as positions in the text; empty when both are equal.
    qsizetype inicioSelecao() const { return std::min(ancora_, cursor_); }
    qsizetype fimSelecao() const { return std::max(ancora_, cursor_); }
    // The caret: the end of the selection that moves.
    qsizetype cursor() const { return cursor_; }
    QString textoSelecionado() const;
    // Selects from `ancora` to `posicao` (either order), clamped to the text.
    void seleciona(qsizetype ancora, qsizetype posicao);
    void selecionaTudo();
    // Puts the selection on the clipboard; nothing happens when it is empty.
    void copia() const;

    // The caret before text position `posicao`, in viewport coordinates; null when
    // that position is not on screen.
    QRect retanguloDe(qsizetype posicao) const;
    // The text position nearest to viewport point `ponto`.
    qsizetype posicaoEm(QPoint ponto) const;
    // Scrolls so that the row holding text position `posicao` is shown.
    void mostra(qsizetype posicao);
    // The pane's context menu ("Copiar", "Selecionar tudo"); the caller owns it.
    QMenu *criaMenuContexto();

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void timerEvent(QTimerEvent *e) override;

private:
    // A row of the pane: a logical line, a piece of it (long lines are laid out in
    // pieces) and a row of that piece's wrapped layout. Rows compare in text order.
    struct Posicao {
        qsizetype linha = 0;
        qsizetype trecho = 0;
        int sub = 0;
        auto operator<=>(const Posicao &) const = default;
    };
    using Layout = std::shared_ptr<const QTextLayout>;

    qsizetype trechos(qsizetype linha) const;
    qsizetype inicioTrecho(qsizetype linha, qsizetype trecho) const;
    Layout layout(qsizetype linha, qsizetype trecho) const;
    Layout criaLayout(qsizetype linha, qsizetype trecho, int largura) const;
    void esqueceLayouts() const;
    int subLinhas(qsizetype linha, qsizetype trecho) const;

    bool desce(Posicao &p) const;
    bool sobe(Posicao &p) const;
    Posicao ultimaLinha() const;
    Posicao topoDoFim() const;
    // The row at viewport height `y` in `p`; -1 or 1 when `y` lies before the
    // text's first row or past its last (`p` then holds that row), else 0.
    int linhaEm(int y, Posicao &p) const;
    // `p` with its row clamped to its piece's rows (after a change of width).
    Posicao ajustada(Posicao p) const;
    void rola(qsizetype passos);
    void vaiPara(const Posicao &p);
    Posicao linhaVisualDe(qsizetype posicao, qreal *x) const;
    qsizetype posicaoNaLinha(const Posicao &p, qreal x) const;
    // Keys move the caret (and with Shift the selection's moving end).
    void anda(qsizetype passos, bool estende);
    void moveCursor(qsizetype posicao, bool estende);

    void indexa();
    void atualizaFonte();
    int larguraLayout() const;
    void estende(QPoint ponto);
    void selecionaPalavra(qsizetype posicao);
    void publicaSelecao() const;
    // Tells assistive technology that the text or the selection changed.
    void avisaTexto(const QString &antigo) const;
    void avisaSelecao() const;

    QString texto_;
    std::vector<qsizetype> inicios_{0};
    Posicao topo_;
    qsizetype ancora_ = 0;
    qsizetype cursor_ = 0;

    int altura_ = 1;          // one row, in pixels
    int espaco_ = 1;          // width shown for a selected line end
    qreal tab_ = 64;          // tab stop distance
    mutable int largura_ = 0; // the width the cached layouts were made for
    int acumuladoRoda_ = 0;

    bool arrastando_ = false;
    QPoint ultimoPonto_;
    QBasicTimer rolagem_;

    // Layouts by (line, piece), and the characters they hold.
    mutable QHash<std::pair<qsizetype, qsizetype>, Layout> layouts_;
    mutable qsizetype caracteresLayouts_ = 0;
};
