#include "VisorTexto.h"

#include "AcessoVisor.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

namespace {

// Blank space around the text, as in the other text panes.
constexpr int Margem = 4;
// A long line is laid out in pieces of about this many characters, so showing a
// part of it never lays out all of it.
constexpr qsizetype Trecho = 4096;
// How far back from a piece's nominal end a space is looked for to end it at.
constexpr qsizetype Recuo = 256;
// Layouts kept between paints, in number and in characters; past either the
// cache starts over.
constexpr qsizetype MaximoLayouts = 2048;
constexpr qsizetype MaximoCaracteres = 256 * 1024;

// What is drawn for a character: control characters (a binary file holds many)
// become their visible pictures; a tab stays a tab.
QChar visivel(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x20 && u != u'\t')
        return QChar(char16_t(0x2400 + u));
    if (u == 0x7F)
        return QChar(char16_t(0x2421));
    if (u >= 0x80 && u < 0xA0)
        return QChar(QChar::ReplacementCharacter);
    return c;
}

bool ehEspaco(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool ehDePalavra(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c.isMark();
}

} // namespace

VisorTexto::VisorTexto(QWidget *pai) : QAbstractScrollArea(pai)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    atualizaFonte();
    InstalaAcessoVisor();
}

VisorTexto::~VisorTexto() = default;

// ---- text and lines -------------------------------------------------------------

void VisorTexto::defineTexto(QString texto)
{
    const QString antigo = std::exchange(texto_, std::move(texto));
    indexa();
    esqueceLayouts();
    topo_ = {};
    ancora_ = cursor_ = 0;
    arrastando_ = false;
    rolagem_.stop();
    acumuladoRoda_ = 0;
    viewport()->update();
    avisaTexto(antigo);
}

// One pass over the text: the start of every line. LF, CR LF and a lone CR end a line.
void VisorTexto::indexa()
{
    std::vector<qsizetype> inicios{0};
    const QStringView t(texto_);
    const qsizetype n = t.size();
    qsizetype lf = t.indexOf(u'\n');
    qsizetype cr = t.indexOf(u'\r');
    while (lf >= 0 || cr >= 0) {
        qsizetype proxima;
        if (cr >= 0 && (lf < 0 || cr < lf)) {
            proxima = cr + 1;
            if (proxima < n && t[proxima] == u'\n') {
                ++proxima;
                lf = t.indexOf(u'\n', proxima);
            }
            cr = t.indexOf(u'\r', proxima);
        } else {
            proxima = lf + 1;
            lf = t.indexOf(u'\n', proxima);
        }
        inicios.push_back(proxima);
    }
    inicios_.swap(inicios);
}

qsizetype VisorTexto::fimLinha(qsizetype linha) const
{
    if (linha + 1 >= linhas())
        return texto_.size();
    const QChar *t = texto_.constData();
    qsizetype f = inicioLinha(linha + 1) - 1; // its LF or lone CR
    if (t[f] == u'\n' && f > inicioLinha(linha) && t[f - 1] == u'\r')
        --f;
    return f;
}

qsizetype VisorTexto::linhaDe(qsizetype posicao) const
{
    const auto i = std::upper_bound(inicios_.begin(), inicios_.end(), posicao);
    return std::max<qsizetype>(0, qsizetype(i - inicios_.begin()) - 1);
}

qsizetype VisorTexto::trechos(qsizetype linha) const
{
    const qsizetype n = fimLinha(linha) - inicioLinha(linha);
    return n <= Trecho ? 1 : (n + Trecho - 1) / Trecho;
}

// Where piece `trecho` of a line starts (its number of pieces gives the line's end).
// Each piece ends after the last space in the Recuo characters before its nominal
// end, when there is one, so wrapping seldom splits a word there; the pieces'
// ends are found where they are, without walking the line.
qsizetype VisorTexto::inicioTrecho(qsizetype linha, qsizetype trecho) const
{
    const qsizetype inicio = inicioLinha(linha);
    if (trecho == 0)
        return inicio;
    if (trecho >= trechos(linha))
        return fimLinha(linha);
    const qsizetype alvo = inicio + trecho * Trecho;
    const QChar *t = texto_.constData();
    for (qsizetype p = alvo; p > alvo - Recuo; --p)
        if (ehEspaco(t[p - 1]))
            return p;
    return t[alvo - 1].isHighSurrogate() ? alvo - 1 : alvo;
}

QString VisorTexto::textoSelecionado() const
{
    return texto_.mid(inicioSelecao(), fimSelecao() - inicioSelecao());
}

// ---- layout ---------------------------------------------------------------------

void VisorTexto::atualizaFonte()
{
    const QFontMetricsF fm(font(), viewport());
    const qreal espaco = fm.horizontalAdvance(QLatin1Char(' '));
    altura_ = std::max(1, qCeil(fm.lineSpacing()));
    espaco_ = std::max(1, qCeil(espaco));
    tab_ = 8 * espaco;
    esqueceLayouts();
    largura_ = larguraLayout();
    topo_.sub = 0;
    viewport()->update();
}

// At least a character wide: a pane shrunk to nothing still lays out.
int VisorTexto::larguraLayout() const
{
    return std::max(viewport()->width() - 2 * Margem, espaco_);
}

VisorTexto::Layout VisorTexto::criaLayout(qsizetype linha, qsizetype trecho, int largura) const
{
    const qsizetype a = inicioTrecho(linha, trecho);
    QString s = texto_.mid(a, inicioTrecho(linha, trecho + 1) - a);
    for (QChar &c : s)
        c = visivel(c);
    auto l = std::make_shared<QTextLayout>(s, font(), viewport());
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    opcao.setTabStopDistance(tab_);
    l->setTextOption(opcao);
    l->setCacheEnabled(true);
    l->beginLayout();
    for (int i = 0;; ++i) {
        QTextLine r = l->createLine();
        if (!r.isValid())
            break;
        r.setLineWidth(largura);
        r.setPosition(QPointF(0, qreal(i) * altura_));
    }
    l->endLayout();
    return l;
}

VisorTexto::Layout VisorTexto::layout(qsizetype linha, qsizetype trecho) const
{
    const int largura = larguraLayout();
    if (largura != largura_) {
        esqueceLayouts();
        largura_ = largura;
    }
    const auto chave = std::make_pair(linha, trecho);
    if (const auto i = layouts_.constFind(chave); i != layouts_.cend())
        return *i;
    Layout l = criaLayout(linha, trecho, largura);
    const qsizetype n = l->text().size();
    if (layouts_.size() >= MaximoLayouts || caracteresLayouts_ + n > MaximoCaracteres)
        esqueceLayouts();
    layouts_.insert(chave, l);
    caracteresLayouts_ += n;
    return l;
}

void VisorTexto::esqueceLayouts() const
{
    layouts_.clear();
    caracteresLayouts_ = 0;
}

int VisorTexto::subLinhas(qsizetype linha, qsizetype trecho) const
{
    return std::max(1, layout(linha, trecho)->lineCount());
}

qsizetype VisorTexto::linhasVisuais(qsizetype linha) const
{
    if (linha < 0 || linha >= linhas())
        return 0;
    qsizetype n = 0;
    for (qsizetype k = 0, fim = trechos(linha); k < fim; ++k)
        n += subLinhas(linha, k);
    return n;
}

int VisorTexto::linhasNaTela() const
{
    return std::max(1, (viewport()->height() - 2 * Margem) / altura_);
}

// ---- rows -----------------------------------------------------------------------

VisorTexto::Posicao VisorTexto::ajustada(Posicao p) const
{
    p.sub = std::clamp(p.sub, 0, subLinhas(p.linha, p.trecho) - 1);
    return p;
}

bool VisorTexto::desce(Posicao &p) const
{
    if (p.sub + 1 < subLinhas(p.linha, p.trecho)) {
        ++p.sub;
    } else if (p.trecho + 1 < trechos(p.linha)) {
        ++p.trecho;
        p.sub = 0;
    } else if (p.linha + 1 < linhas()) {
        p = {p.linha + 1, 0, 0};
    } else {
        return false;
    }
    return true;
}

bool VisorTexto::sobe(Posicao &p) const
{
    if (p.sub > 0) {
        p.sub = std::min(p.sub, subLinhas(p.linha, p.trecho)) - 1;
    } else if (p.trecho > 0) {
        --p.trecho;
        p.sub = subLinhas(p.linha, p.trecho) - 1;
    } else if (p.linha > 0) {
        --p.linha;
        p.trecho = trechos(p.linha) - 1;
        p.sub = subLinhas(p.linha, p.trecho) - 1;
    } else {
        return false;
    }
    return true;
}

VisorTexto::Posicao VisorTexto::ultimaLinha() const
{
    Posicao p{linhas() - 1, 0, 0};
    p.trecho = trechos(p.linha) - 1;
    p.sub = subLinhas(p.linha, p.trecho) - 1;
    return p;
}

// The top row that shows the text's last row at the bottom of the pane.
VisorTexto::Posicao VisorTexto::topoDoFim() const
{
    Posicao p = ultimaLinha();
    for (int i = 1; i < linhasNaTela() && sobe(p); ++i) {
    }
    return p;
}

int VisorTexto::linhaEm(int y, Posicao &p) const
{
    p = ajustada(topo_);
    // The top margin belongs to the first row shown.
    const int dy = y < 0 ? y - Margem : std::max(0, y - Margem);
    qsizetype linha = dy >= 0 ? dy / altura_ : -((-dy + altura_ - 1) / altura_);
    for (; linha > 0; --linha)
        if (!desce(p))
            return 1;
    for (; linha < 0; ++linha)
        if (!sobe(p))
            return -1;
    return 0;
}

// Scrolls by rows: down no further than showing the last row at the bottom.
void VisorTexto::rola(qsizetype passos)
{
    const Posicao atual = ajustada(topo_);
    Posicao p = atual;
    for (; passos < 0 && sobe(p); ++passos) {
    }
    if (passos > 0) {
        for (; passos > 0 && desce(p); --passos) {
        }
        // A pane that grew past the end stays put rather than moving up.
        const Posicao fim = topoDoFim();
        if (fim < p)
            p = std::max(fim, atual);
    }
    vaiPara(p);
}

void VisorTexto::mostra(qsizetype posicao)
{
    posicao = std::clamp<qsizetype>(posicao, 0, texto_.size());
    if (!retanguloDe(posicao).isNull())
        return;
    Posicao p{linhaDe(posicao), 0, 0};
    while (p.trecho + 1 < trechos(p.linha) && inicioTrecho(p.linha, p.trecho + 1) <= posicao)
        ++p.trecho;
    const QTextLine r =
        layout(p.linha, p.trecho)->lineForTextPosition(int(posicao - inicioTrecho(p.linha, p.trecho)));
    if (r.isValid())
        p.sub = r.lineNumber();
    // No further down than showing the last row at the bottom.
    vaiPara(std::min(p, topoDoFim()));
}

void VisorTexto::vaiPara(const Posicao &p)
{
    if (p == topo_)
        return;
    topo_ = p;
    viewport()->update();
}

// ---- geometry -------------------------------------------------------------------

qsizetype VisorTexto::posicaoEm(QPoint ponto) const
{
    Posicao p;
    const int onde = linhaEm(ponto.y(), p);
    if (onde != 0)
        return onde < 0 ? 0 : texto_.size();
    const Layout l = layout(p.linha, p.trecho);
    if (p.sub >= l->lineCount())
        return inicioTrecho(p.linha, p.trecho);
    return inicioTrecho(p.linha, p.trecho) + l->lineAt(p.sub).xToCursor(ponto.x() - Margem);
}

QRect VisorTexto::retanguloDe(qsizetype posicao) const
{
    if (posicao < 0 || posicao > texto_.size())
        return {};
    const Posicao topo = ajustada(topo_);
    Posicao p{topo.linha, topo.trecho, 0};
    int y = Margem - topo.sub * altura_;
    const int altura = viewport()->height();
    while (y < altura) {
        const qsizetype a = inicioTrecho(p.linha, p.trecho);
        const qsizetype b = inicioTrecho(p.linha, p.trecho + 1);
        if (posicao < a)
            return {};
        const Layout l = layout(p.linha, p.trecho);
        const bool ultimo = p.trecho + 1 == trechos(p.linha);
        if (posicao < b || (ultimo && posicao == b)) {
            const QTextLine r = l->lineForTextPosition(int(posicao - a));
            if (!r.isValid())
                return {};
            const int topoLinha = y + r.lineNumber() * altura_;
            if (topoLinha + altura_ <= 0 || topoLinha >= altura)
                return {};
            return QRect(Margem + qRound(r.cursorToX(int(posicao - a))), topoLinha, 1, altura_);
        }
        y += l->lineCount() * altura_;
        if (!ultimo)
            ++p.trecho;
        else if (p.linha + 1 < linhas())
            p = {p.linha + 1, 0, 0};
        else
            break;
    }
    return {};
}

// ---- painting -------------------------------------------------------------------

void VisorTexto::paintEvent(QPaintEvent *e)
{
    QPainter pintor(viewport());
    const QPalette &paleta = palette();
    pintor.setPen(paleta.color(QPalette::Text));
    const QRectF area = e->rect();
    const qsizetype ini = inicioSelecao();
    const qsizetype fim = fimSelecao();
    QTextLayout::FormatRange selecao;
    selecao.format.setBackground(paleta.brush(QPalette::Highlight));
    selecao.format.setForeground(paleta.brush(QPalette::HighlightedText));

    const Posicao topo = ajustada(topo_);
    Posicao p{topo.linha, topo.trecho, 0};
    int y = Margem - topo.sub * altura_;
    const int altura = viewport()->height();
    while (y < altura) {
        const Layout l = layout(p.linha, p.trecho);
        const qsizetype a = inicioTrecho(p.linha, p.trecho);
        const qsizetype b = inicioTrecho(p.linha, p.trecho + 1);
        QList<QTextLayout::FormatRange> faixas;
        if (ini < fim && ini < b && fim > a) {
            selecao.start = int(std::max(ini, a) - a);
            selecao.length = int(std::min(fim, b) - a) - selecao.start;
            faixas.append(selecao);
        }
        l->draw(&pintor, QPointF(Margem, y), faixas, area);
        const int n = l->lineCount();
        const bool ultimo = p.trecho + 1 == trechos(p.linha);
        // A selected line end shows as a space's width after the line.
        if (ultimo && n > 0 && ini <= b && fim > b) {
            const QTextLine r = l->lineAt(n - 1);
            pintor.fillRect(QRectF(Margem + r.cursorToX(int(b - a)), y + (n - 1) * altura_, espaco_, altura_),
                            paleta.brush(QPalette::Highlight));
        }
        y += std::max(1, n) * altura_;
        if (!ultimo)
            ++p.trecho;
        else if (p.linha + 1 < linhas())
            p = {p.linha + 1, 0, 0};
        else
            break;
    }
    if (hasFocus()) {
        const QRect c = retanguloDe(cursor_);
        if (!c.isNull())
            pintor.fillRect(c, paleta.brush(QPalette::Text));
    }
}

void VisorTexto::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    const int largura = larguraLayout();
    if (largura == largura_)
        return;
    // The top row's first character stays in the top row: same logical line.
    const auto chave = std::make_pair(topo_.linha, topo_.trecho);
    int inicio = 0;
    if (topo_.sub > 0) {
        Layout antigo = layouts_.value(chave);
        if (!antigo)
            antigo = criaLayout(topo_.linha, topo_.trecho, largura_);
        if (antigo->lineCount() > 0)
            inicio = antigo->lineAt(std::min(topo_.sub, antigo->lineCount() - 1)).textStart();
    }
    esqueceLayouts();
    largura_ = largura;
    const Layout novo = layout(topo_.linha, topo_.trecho);
    int sub = 0;
    for (int i = 1; i < novo->lineCount() && novo->lineAt(i).textStart() <= inicio; ++i)
        sub = i;
    topo_.sub = sub;
    viewport()->update();
}

void VisorTexto::changeEvent(QEvent *e)
{
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        atualizaFonte();
}

// ---- selection ------------------------------------------------------------------

void VisorTexto::seleciona(qsizetype ancora, qsizetype posicao)
{
    ancora_ = std::clamp<qsizetype>(ancora, 0, texto_.size());
    cursor_ = std::clamp<qsizetype>(posicao, 0, texto_.size());
    viewport()->update();
    avisaSelecao();
}

void VisorTexto::selecionaTudo()
{
    seleciona(0, texto_.size());
}

void VisorTexto::copia() const
{
    if (inicioSelecao() < fimSelecao())
        QGuiApplication::clipboard()->setText(textoSelecionado());
}

// Where the system has a mouse selection (X11), it gets the text selected.
void VisorTexto::publicaSelecao() const
{
    QClipboard *area = QGuiApplication::clipboard();
    if (area->supportsSelection() && inicioSelecao() < fimSelecao())
        area->setText(textoSelecionado(), QClipboard::Selection);
}

// Only while a client listens (Qt drops the events otherwise). A large text is not
// sent whole: the caret's move to the start tells the client to read it anew.
void VisorTexto::avisaTexto(const QString &antigo) const
{
    if (!QAccessible::isActive())
        return;
    constexpr qsizetype Grande = 64 * 1024;
    if (antigo.size() <= Grande && texto_.size() <= Grande) {
        QAccessibleTextUpdateEvent e(const_cast<VisorTexto *>(this), 0, antigo, texto_);
        QAccessible::updateAccessibility(&e);
    }
    avisaSelecao();
}

void VisorTexto::avisaSelecao() const
{
    if (!QAccessible::isActive())
        return;
    auto *eu = const_cast<VisorTexto *>(this);
    QAccessibleTextSelectionEvent s(eu, int(inicioSelecao()), int(fimSelecao()));
    s.setCursorPosition(int(cursor_));
    QAccessible::updateAccessibility(&s);
    QAccessibleTextCursorEvent c(eu, int(cursor_));
    QAccessible::updateAccessibility(&c);
}

void VisorTexto::selecionaPalavra(qsizetype posicao)
{
    const QChar *t = texto_.constData();
    qsizetype a = posicao, b = posicao;
    while (a > 0 && ehDePalavra(t[a - 1]))
        --a;
    while (b < texto_.size() && ehDePalavra(t[b]))
        ++b;
    seleciona(a, b);
}

QMenu *VisorTexto::criaMenuContexto()
{
    auto *menu = new QMenu(this);
    QAction *copiar = menu->addAction(QStringLiteral("Copiar"));
    copiar->setShortcut(QKeySequence::Copy);
    copiar->setEnabled(inicioSelecao() < fimSelecao());
    connect(copiar, &QAction::triggered, this, [this] { copia(); });
    menu->addSeparator();
    QAction *tudo = menu->addAction(QStringLiteral("Selecionar tudo"));
    tudo->setShortcut(QKeySequence::SelectAll);
    tudo->setEnabled(!texto_.isEmpty());
    connect(tudo, &QAction::triggered, this, [this] { selecionaTudo(); });
    return menu;
}

void VisorTexto::contextMenuEvent(QContextMenuEvent *e)
{
    const std::unique_ptr<QMenu> menu(criaMenuContexto());
    menu->exec(e->globalPos());
}

// ---- input ----------------------------------------------------------------------

bool VisorTexto::event(QEvent *e)
{
    // Copy and select-all are the pane's, not a shortcut's of the window around it.
    if (e->type() == QEvent::ShortcutOverride) {
        auto *tecla = static_cast<QKeyEvent *>(e);
        if (tecla->matches(QKeySequence::Copy) || tecla->matches(QKeySequence::SelectAll)) {
            e->accept();
            return true;
        }
    }
    // The caret shows only while the pane has the keyboard.
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
        viewport()->update();
    return QAbstractScrollArea::event(e);
}

void VisorTexto::keyPressEvent(QKeyEvent *e)
{
    const qsizetype pagina = std::max(1, linhasNaTela() - 1);
    const bool estende = e->modifiers() & Qt::ShiftModifier;
    if (e->matches(QKeySequence::Copy))
        copia();
    else if (e->matches(QKeySequence::SelectAll))
        selecionaTudo();
    else if (e->key() == Qt::Key_Up)
        anda(-1, estende);
    else if (e->key() == Qt::Key_Down)
        anda(1, estende);
    else if (e->key() == Qt::Key_PageUp)
        anda(-pagina, estende);
    else if (e->key() == Qt::Key_PageDown)
        anda(pagina, estende);
    else if (e->key() == Qt::Key_Home) {
        vaiPara({});
        moveCursor(0, estende);
    } else if (e->key() == Qt::Key_End) {
        vaiPara(topoDoFim());
        moveCursor(texto_.size(), estende);
    } else {
        e->ignore();
        return;
    }
    e->accept();
}

// The row that holds text position `posicao`, and the caret's x in it.
VisorTexto::Posicao VisorTexto::linhaVisualDe(qsizetype posicao, qreal *x) const
{
    Posicao p{linhaDe(posicao), 0, 0};
    while (p.trecho + 1 < trechos(p.linha) && inicioTrecho(p.linha, p.trecho + 1) <= posicao)
        ++p.trecho;
    const QTextLine r =
        layout(p.linha, p.trecho)->lineForTextPosition(int(posicao - inicioTrecho(p.linha, p.trecho)));
    if (r.isValid()) {
        p.sub = r.lineNumber();
        *x = r.cursorToX(int(posicao - inicioTrecho(p.linha, p.trecho)));
    } else {
        *x = 0;
    }
    return p;
}

// The text position at `x` on row `p`.
qsizetype VisorTexto::posicaoNaLinha(const Posicao &p, qreal x) const
{
    const Layout l = layout(p.linha, p.trecho);
    if (p.sub >= l->lineCount())
        return inicioTrecho(p.linha, p.trecho);
    const QTextLine r = l->lineAt(p.sub);
    qsizetype pos = inicioTrecho(p.linha, p.trecho) + r.xToCursor(x);
    // A row that wraps ends before its last break: the caret stays on the row.
    const qsizetype fimRow = inicioTrecho(p.linha, p.trecho) + r.textStart() + r.textLength();
    const bool ultima = p.sub + 1 >= l->lineCount() && p.trecho + 1 >= trechos(p.linha);
    if (pos >= fimRow && fimRow > inicioTrecho(p.linha, p.trecho) + r.textStart() && !ultima)
        pos = fimRow - 1;
    return std::min(pos, fimLinha(p.linha));
}

// The caret goes `passos` rows down (up when negative), at the same column where the
// row has one; the pane scrolls as far with it, and as long as it can: the caret keeps
// its place on screen, then walks to the text's first or last row.
void VisorTexto::anda(qsizetype passos, bool estende)
{
    // A caret scrolled out of sight (by the wheel) starts from the first row shown.
    qsizetype de = cursor_;
    if (retanguloDe(de).isNull())
        de = posicaoEm(QPoint(Margem, Margem));
    qreal x = 0;
    Posicao p = linhaVisualDe(de, &x);
    rola(passos);
    bool moveu = false;
    for (qsizetype n = passos; n < 0 && sobe(p); ++n)
        moveu = true;
    for (qsizetype n = passos; n > 0 && desce(p); --n)
        moveu = true;
    qsizetype destino = moveu ? posicaoNaLinha(p, x) : (passos < 0 ? 0 : texto_.size());
    moveCursor(destino, estende);
}

void VisorTexto::moveCursor(qsizetype posicao, bool estende)
{
    posicao = std::clamp<qsizetype>(posicao, 0, texto_.size());
    const qsizetype ancora = estende ? ancora_ : posicao;
    if (ancora == ancora_ && posicao == cursor_)
        return;
    ancora_ = ancora;
    cursor_ = posicao;
    mostra(cursor_);
    viewport()->update();
    publicaSelecao();
    avisaSelecao();
}

void VisorTexto::wheelEvent(QWheelEvent *e)
{
    acumuladoRoda_ += e->angleDelta().y();
    const int passos = acumuladoRoda_ / QWheelEvent::DefaultDeltasPerStep;
    acumuladoRoda_ -= passos * QWheelEvent::DefaultDeltasPerStep;
    if (passos != 0)
        rola(-qsizetype(passos) * QApplication::wheelScrollLines());
    e->accept();
}

void VisorTexto::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(e);
        return;
    }
    ultimoPonto_ = e->position().toPoint();
    const qsizetype p = posicaoEm(ultimoPonto_);
    if (e->modifiers() & Qt::ShiftModifier)
        seleciona(ancora_, p);
    else
        seleciona(p, p);
    arrastando_ = true;
}

// Extends the selection to the point; past the top or bottom the pane scrolls on
// a timer while the button is held there.
void VisorTexto::estende(QPoint ponto)
{
    const int altura = viewport()->height();
    seleciona(ancora_, posicaoEm(QPoint(ponto.x(), std::clamp(ponto.y(), 0, std::max(0, altura - 1)))));
    if (ponto.y() < 0 || ponto.y() >= altura) {
        if (!rolagem_.isActive())
            rolagem_.start(50, this);
    } else {
        rolagem_.stop();
    }
}

void VisorTexto::mouseMoveEvent(QMouseEvent *e)
{
    if (!arrastando_ || !(e->buttons() & Qt::LeftButton))
        return;
    ultimoPonto_ = e->position().toPoint();
    estende(ultimoPonto_);
}

void VisorTexto::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    arrastando_ = false;
    rolagem_.stop();
    publicaSelecao();
}

void VisorTexto::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    selecionaPalavra(posicaoEm(e->position().toPoint()));
    publicaSelecao();
}

void VisorTexto::timerEvent(QTimerEvent *e)
{
    if (e->timerId() != rolagem_.timerId()) {
        QAbstractScrollArea::timerEvent(e);
        return;
    }
    if (!arrastando_) {
        rolagem_.stop();
        return;
    }
    rola(ultimoPonto_.y() < 0 ? -1 : 1);
    estende(ultimoPonto_);
}
