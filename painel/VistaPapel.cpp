/*
 * Draws the printer's journal as one continuous paper strip, reading and laying out only the
 * documents that come into sight. The position is kept as a COO (`topo_`) plus the dots of that
 * document scrolled above the viewport (`desvio_`), never as one pixel offset over the whole
 * journal. Rola, AoMoverBarra, Mostra and IrAoFim move that position, then use NoFim to decide
 * whether the view follows the printer; AjustaBarra maps the scroll bar onto COOs. Atualiza, run
 * from Acompanha's timer, rereads the COO range, drops laid-out documents that may have changed,
 * and then either follows the end or counts new ones. Each paint records `visiveis_`, which
 * keyboard and mouse selection read.
 */
#include "VistaPapel.h"

#include "Acessivel.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

namespace painel {

namespace {

// Esquerda centres the paper in the width to the right of this column.
constexpr int Etiqueta = 170; // the column at the left with each document's COO, kind and time
constexpr int DocumentosGuardados =
    256; // laid-out documents kept: a few screens, whatever the journal's length

} // namespace

VistaPapel::VistaPapel(Diario &diario, QWidget *parent) : QAbstractScrollArea(parent), diario_(diario)
{
    RegistraAcessivel(); // before anything asks for the view's accessible form
    setObjectName("VistaPapel");
    setAccessibleName("Fita da impressora");
    setFocusPolicy(Qt::StrongFocus);
    setMinimumWidth(Etiqueta + LarguraPapel + 24);
    viewport()->setAutoFillBackground(false);
    // The bar's units are COOs (see AjustaBarra), so one step is one document.
    verticalScrollBar()->setSingleStep(1);
    // sliderPosition is read because, when actionTriggered fires, the action has moved the slider
    // but not yet the value; `ajustando_` keeps AjustaBarra's own changes from moving the view.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int) {
        if (!ajustando_)
            AoMoverBarra(verticalScrollBar()->sliderPosition());
    });
    // The view starts at the end, following the printer.
    faixa_ = diario_.Faixa();
    IrAoFim();
}

// With a viewport narrower than the label column plus the paper, the max keeps the paper at
// Etiqueta and it is clipped on the right.
int VistaPapel::Esquerda() const
{
    return Etiqueta + qMax(0, (viewport()->width() - Etiqueta - LarguraPapel) / 2);
}

// A hit moves the COO to the back of `usados_`. A miss reads and lays out the document, then
// evicts from the front until 256 remain.
std::shared_ptr<const VistaPapel::Item> VistaPapel::Documento_(long long coo)
{
    if (auto it = cache_.constFind(coo); it != cache_.constEnd()) {
        usados_.removeOne(coo);
        usados_.append(coo);
        return *it;
    }
    std::optional<Documento> d = diario_.Le(coo);
    // Le may give the first document after `coo`; a different COO means `coo` itself is absent, so
    // nothing is cached and null is returned.
    if (!d || d->coo != coo)
        return nullptr;
    auto item = std::make_shared<Item>();
    // The layout is made from `*d` before `d` is moved into the item, which would leave it
    // moved-from.
    item->c = Compoe(*d);
    item->d = std::move(*d);
    cache_.insert(coo, item);
    usados_.append(coo);
    while (usados_.size() > DocumentosGuardados)
        cache_.remove(usados_.takeFirst());
    return item;
}

int VistaPapel::Altura(long long coo)
{
    const auto item = Documento_(coo);
    // A missing document counts as 0 dots, so the scrolling loops pass over it.
    return item ? item->c.altura : 0;
}

// Walks down from the top document, adding heights and cuts. It is false once past the viewport's
// bottom, and true when the last document ends inside it, with one dot of slack. Example: viewport
// 600, desvio 100, last document 500 high at the top: y = 400 ≤ 601, true.
bool VistaPapel::NoFim()
{
    if (!faixa_)
        return true;
    int y = -desvio_;
    long long coo = topo_;
    while (y <= viewport()->height()) {
        y += Altura(coo);
        // The walk stops at the range read in Atualiza, even if the journal already holds more.
        if (coo >= faixa_->second)
            return y <= viewport()->height() + 1;
        const std::optional<long long> proximo = diario_.Proximo(coo);
        if (!proximo)
            return y <= viewport()->height() + 1;
        y += AlturaCorte;
        coo = *proximo;
    }
    return false;
}

// Walks back from the last document until the viewport is filled, so that the last document's
// bottom meets the viewport's bottom. Example: viewport 600, last 250, the one before 400, cut c:
// 650+c is accumulated, that earlier document becomes the top, and desvio_ = 50+c.
void VistaPapel::IrAoFim()
{
    novos_ = 0;
    if (!faixa_) {
        topo_ = 0, desvio_ = 0;
    } else {
        long long coo = faixa_->second;
        int acumulado = Altura(coo);
        while (acumulado < viewport()->height()) {
            const std::optional<long long> anterior = diario_.Anterior(coo);
            if (!anterior)
                break;
            coo = *anterior;
            acumulado += Altura(coo) + AlturaCorte;
        }
        topo_ = coo;
        // A journal shorter than the viewport gives 0: the strip starts at the top with space
        // below it.
        desvio_ = qMax(0, acumulado - viewport()->height());
    }
    DefineSeguindo(true);
    AjustaBarra();
    viewport()->update();
}

void VistaPapel::Rola(int dy)
{
    // The position moves one document at a time, so the total height is never summed.
    if (!faixa_)
        return;
    desvio_ += dy;
    // Above the top document: step back, adding each earlier document's height and cut. Example:
    // top offset 50, dy -80 gives -30; with a 200-dot document before it, that one becomes the top
    // at 170+c. At the first document the offset clamps to 0.
    while (desvio_ < 0) {
        const std::optional<long long> anterior = diario_.Anterior(topo_);
        if (!anterior) {
            desvio_ = 0;
            break;
        }
        topo_ = *anterior;
        desvio_ += Altura(topo_) + AlturaCorte;
    }
    // Past the top document and its cut: step forward. Altura is taken again for each new top.
    while (desvio_ >= Altura(topo_) + AlturaCorte) {
        const std::optional<long long> proximo = diario_.Proximo(topo_);
        if (!proximo)
            break;
        desvio_ -= Altura(topo_) + AlturaCorte;
        topo_ = *proximo;
    }
    // Scrolling down past the end snaps back with IrAoFim, so the last document cannot rise above
    // the bottom.
    if (dy > 0 && NoFim()) {
        IrAoFim();
        return;
    }
    DefineSeguindo(NoFim());
    AjustaBarra();
    viewport()->update();
}

void VistaPapel::AoMoverBarra(int valor)
{
    if (!faixa_)
        return;
    // The bar's maximum is the last COO, which means following the end.
    if (valor >= verticalScrollBar()->maximum()) {
        IrAoFim();
        return;
    }
    // Le gives this COO or the first one after it, so gaps in COOs still land on a document; if
    // nothing is found the position is kept.
    const std::optional<Documento> d = diario_.Le(valor);
    if (d) {
        topo_ = d->coo;
        desvio_ = 0;
    }
    // If the end is already in sight from here, the strip is bottom-aligned and following resumes.
    if (NoFim()) {
        IrAoFim();
        return;
    }
    DefineSeguindo(false);
    viewport()->update();
}

void VistaPapel::AjustaBarra()
{
    ajustando_ = true;
    QScrollBar *b = verticalScrollBar();
    if (faixa_) {
        b->setRange(int(faixa_->first), int(faixa_->second));
        // About one document per 400 dots of viewport, at least 1: a 1000-dot viewport pages by 2
        // COOs.
        b->setPageStep(qMax(1, viewport()->height() / 400));
        // While following, the bar sits at the last COO whatever the top document is.
        b->setValue(seguindo_ ? int(faixa_->second) : int(topo_));
    } else {
        b->setRange(0, 0);
    }
    ajustando_ = false;
}

void VistaPapel::DefineSeguindo(bool seguindo)
{
    // `novos_` is reset even when already following; the signal is sent only on a change.
    if (seguindo)
        novos_ = 0;
    if (seguindo == seguindo_)
        return;
    seguindo_ = seguindo;
    emit SituacaoMudou();
}

void VistaPapel::Atualiza()
{
    const auto antes = faixa_;
    faixa_ = diario_.Faixa();
    // The last document may have grown (a receipt still open); all after it are new.
    if (antes) {
        for (auto it = cache_.begin(); it != cache_.end();) {
            if (it.key() >= antes->second) {
                usados_.removeOne(it.key());
                it = cache_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // When the journal becomes empty, was empty, or starts at another COO, everything cached is
    // dropped.
    if (!antes || !faixa_ || faixa_->first != antes->first) {
        cache_.clear();
        usados_.clear();
    }
    if (seguindo_ || !antes) {
        IrAoFim();
    } else {
        // Counts the difference in last COOs: 120 to 123 adds 3.
        if (faixa_ && faixa_->second > antes->second)
            novos_ += int(faixa_->second - antes->second);
        AjustaBarra();
        viewport()->update();
        // Sent even when following did not change, so whatever shows Novos is refreshed.
        emit SituacaoMudou();
    }
    // Tells accessibility clients that the visible content changed.
    QAccessibleEvent e(this, QAccessible::VisibleDataChanged);
    QAccessible::updateAccessibility(&e);
}

void VistaPapel::Acompanha(int ms)
{
    // The timer belongs to the view and stops with it; each call adds another timer.
    auto *relogio = new QTimer(this);
    relogio->setInterval(ms);
    connect(relogio, &QTimer::timeout, this, [this] {
        if (diario_.Mudou()) {
            Atualiza();
            emit Atualizada();
        }
    });
    relogio->start();
}

bool VistaPapel::Mostra(long long coo)
{
    // Le may give the first document after `coo`; false only when there is none.
    const std::optional<Documento> d = diario_.Le(coo);
    if (!d)
        return false;
    topo_ = d->coo;
    desvio_ = 0;
    Seleciona(d->coo, d->coo);
    // When the end is already in sight, IrAoFim bottom-aligns the strip, so the document may sit
    // below the top.
    if (NoFim())
        IrAoFim();
    else
        DefineSeguindo(false);
    AjustaBarra();
    viewport()->update();
    return true;
}

std::optional<std::pair<long long, long long>> VistaPapel::Selecao() const
{
    if (!selDe_ || !selAte_)
        return std::nullopt;
    return std::make_pair(*selDe_, *selAte_);
}

void VistaPapel::Seleciona(long long de, long long ate)
{
    // Ordered, so a Shift range from the anchor works upward as well as downward.
    selDe_ = qMin(de, ate);
    selAte_ = qMax(de, ate);
    viewport()->update();
    emit SelecaoMudou();
}

// Joins the texts from `selDe_` through `selAte_` with one newline between them, walking with
// Proximo until no next document exists or the next one passes `selAte_`.
QString VistaPapel::TextoSelecionado()
{
    QString r;
    if (!selDe_)
        return r;
    std::optional<Documento> d = diario_.Le(*selDe_);
    while (d && d->coo <= *selAte_) {
        if (!r.isEmpty())
            r += u'\n';
        r += d->Texto();
        const std::optional<long long> p = diario_.Proximo(d->coo);
        d = p ? diario_.Le(*p) : std::nullopt;
    }
    return r;
}

void VistaPapel::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), QColor(0x5c, 0x63, 0x6b));
    p.setRenderHint(QPainter::TextAntialiasing);
    // Rebuilt on every paint, so selection always uses the layout last drawn.
    visiveis_.clear();
    const int esquerda = Esquerda();
    if (!faixa_) {
        p.setPen(Qt::white);
        p.drawText(viewport()->rect(), Qt::AlignCenter,
                   "A fita está vazia: a impressora ainda não imprimiu.");
        return;
    }
    int y = -desvio_;
    long long coo = topo_;
    while (y < viewport()->height()) {
        const auto item = Documento_(coo);
        if (!item)
            break;
        const int altura = item->c.altura;
        const bool selecionado = selDe_ && coo >= *selDe_ && coo <= *selAte_;
        // The strip of paper, and on it the document.
        p.fillRect(QRect(esquerda, y, LarguraPapel, altura + AlturaCorte), QColor(0xfb, 0xfb, 0xf6));
        if (selecionado)
            p.fillRect(QRect(esquerda, y, LarguraPapel, altura), QColor(0xd6, 0xe6, 0xfa));
        p.save();
        p.translate(esquerda + (LarguraPapel - PontosPorLinha) / 2, y);
        // The clip rectangle is in document coordinates: `-y` is the part already above the
        // viewport.
        Pinta(p, item->d, item->c, QRectF(0, -y, PontosPorLinha, viewport()->height()));
        p.restore();
        // What it is, at hand beside it.
        p.setPen(selecionado ? QColor(0xff, 0xff, 0xc0) : QColor(Qt::white));
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        // The label stays at 4 while its document scrolls up, but never goes more than 60 dots
        // above the document's bottom. Example: y -300, height 500 gives 4; y -480 gives -40, so
        // the label leaves with its document.
        const int topoEtiqueta = qBound(y, 4, y + altura - 60);
        // Zero-padded to six digits: COO 42 shows as "COO 000042".
        p.drawText(QRect(8, topoEtiqueta, Etiqueta - 16, 20), Qt::AlignRight,
                   QString("COO %1").arg(coo, 6, 10, QChar('0')));
        f.setBold(false);
        p.setFont(f);
        p.drawText(QRect(8, topoEtiqueta + 20, Etiqueta - 16, 40), Qt::AlignRight | Qt::TextWordWrap,
                   item->d.NomeDoTipo() + "\n" + item->d.Quando());
        visiveis_.append({coo, y, y + altura});
        y += altura;
        // Nothing past the range's last COO is drawn until Atualiza reads the range again.
        const std::optional<long long> proximo = coo < faixa_->second ? diario_.Proximo(coo) : std::nullopt;
        if (!proximo)
            break;
        p.save();
        p.translate(esquerda, 0);
        // The cut line runs through the middle of the gap between documents.
        PintaCorte(p, y + AlturaCorte / 2.0, LarguraPapel);
        p.restore();
        y += AlturaCorte;
        coo = *proximo;
    }
}

void VistaPapel::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    // While following, a change of height bottom-aligns the strip again; otherwise the top stays
    // and only the bar is updated.
    if (seguindo_)
        IrAoFim();
    else
        AjustaBarra();
}

void VistaPapel::wheelEvent(QWheelEvent *e)
{
    // A pixel delta (touchpads) is used as it is. Otherwise a 120-unit notch scrolls three lines;
    // the sign is flipped, since a positive delta means scrolling up.
    const int dy = e->pixelDelta().y() ? -e->pixelDelta().y() : -e->angleDelta().y() * 3 * AlturaLinha / 120;
    Rola(dy);
    e->accept();
}

void VistaPapel::keyPressEvent(QKeyEvent *e)
{
    // A page keeps two lines of overlap, and is at least one line.
    const int pagina = qMax(AlturaLinha, viewport()->height() - 2 * AlturaLinha);
    switch (e->key()) {
    case Qt::Key_Down:
        Rola(AlturaLinha);
        break;
    case Qt::Key_Up:
        Rola(-AlturaLinha);
        break;
    case Qt::Key_PageDown:
        Rola(pagina);
        break;
    case Qt::Key_PageUp:
        Rola(-pagina);
        break;
    case Qt::Key_End:
        IrAoFim();
        break;
    case Qt::Key_Home:
        // Mostra also selects the first document.
        if (faixa_)
            Mostra(faixa_->first);
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // From the keyboard: the document at the top of the view is selected; with
        // Shift, the range grows to it.
        if (!visiveis_.isEmpty()) {
            // When the first visible document shows less than one line, the next one is taken.
            const long long coo = visiveis_.size() > 1 && visiveis_.first().fim < AlturaLinha
                                      ? visiveis_.at(1).coo
                                      : visiveis_.first().coo;
            // Shift extends from the anchor; otherwise the document becomes both the selection and
            // the new anchor.
            if ((e->modifiers() & Qt::ShiftModifier) && ancora_)
                Seleciona(*ancora_, coo);
            else
                ancora_ = coo, Seleciona(coo, coo);
        }
        break;
    default:
        QAbstractScrollArea::keyPressEvent(e);
    }
}

void VistaPapel::mousePressEvent(QMouseEvent *e)
{
    for (const Visivel &v : visiveis_) {
        // Each document's band also takes the cut gap below it; only y is tested, so clicks on the
        // label column count too. A click outside every band changes nothing.
        if (e->position().y() < v.topo || e->position().y() >= v.fim + AlturaCorte)
            continue;
        if ((e->modifiers() & Qt::ShiftModifier) && ancora_)
            Seleciona(*ancora_, v.coo);
        else
            ancora_ = v.coo, Seleciona(v.coo, v.coo);
        return;
    }
}

} // namespace painel
