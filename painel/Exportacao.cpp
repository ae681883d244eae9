/*
 * Renders a COO range of the journal either as one tall PNG strip or as a PDF with one page per
 * document. ExportaDocumentos checks the suffix and the range, opens its own Diario on the folder
 * and confirms that the range holds a document before choosing a format. Both writers walk the
 * range with CadaDocumento, which reads one document at a time through Le and Proximo, so the
 * whole range is never held in memory. Png walks the range twice: first to add up heights and size
 * the image, then to paint. Layout comes from Compoe, and drawing from Pinta and PintaCorte.
 */
#include "Exportacao.h"

#include "Desenho.h"
#include "Diario.h"

#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <functional>

namespace painel {

namespace {

// The tallest picture written: a longer stretch of paper goes to a PDF, a page a document.
constexpr long long AlturaMaxima = 250000;

// Calls `fn` with every document of [de, ate], in order, reading them one at a time.
bool CadaDocumento(Diario &diario, long long de, long long ate,
                   const std::function<bool(const Documento &)> &fn)
{
    // Le may return a document after `de` when `de` is absent. The loop ends once a COO passes
    // `ate`.
    std::optional<Documento> d = diario.Le(de);
    bool algum = false;
    while (d && d->coo <= ate) {
        algum = true;
        // A callback that returns false stops the walk. The result is still true if a document was
        // passed to it.
        if (!fn(*d))
            return algum;
        const std::optional<long long> proximo = diario.Proximo(d->coo);
        d = proximo ? diario.Le(*proximo) : std::nullopt;
    }
    return algum;
}

bool Png(Diario &diario, long long de, long long ate, const QString &arquivo, QString &erro)
{
    long long altura = 0;
    int documentos = 0;
    CadaDocumento(diario, de, ate, [&](const Documento &d) {
        // The post-increment adds the cut gap before every document except the first. Heights 100,
        // 200 and 50 give 350 + 2·AlturaCorte.
        altura += Compoe(d).altura + (documentos++ ? AlturaCorte : 0);
        // Stops reading as soon as the limit is passed, so an oversized range is not read to its
        // end.
        return altura <= AlturaMaxima;
    });
    if (altura > AlturaMaxima) {
        erro = QString("os documentos de COO %1 a %2 passam de %3 pontos de papel: grande demais para uma "
                       "imagem; exporte menos documentos, ou em PDF")
                   .arg(de)
                   .arg(ate)
                   .arg(AlturaMaxima);
        return false;
    }
    // One byte per dot. The image is null when the memory cannot be allocated.
    QImage imagem(PontosPorLinha, int(altura), QImage::Format_Grayscale8);
    if (imagem.isNull()) {
        erro = "falta memória para a imagem";
        return false;
    }
    // A new QImage's pixels are not initialised, so the background is filled explicitly.
    imagem.fill(Qt::white);
    // 8 dots a millimetre: the picture has the paper's real size.
    imagem.setDotsPerMeterX(8000);
    imagem.setDotsPerMeterY(8000);
    {
        // Scoped so that the painter ends before the image is saved.
        QPainter p(&imagem);
        p.setRenderHint(QPainter::TextAntialiasing);
        int y = 0;
        bool primeiro = true;
        CadaDocumento(diario, de, ate, [&](const Documento &d) {
            if (!primeiro) {
                // The cut mark is centred in the gap before the document.
                PintaCorte(p, y + AlturaCorte / 2.0, PontosPorLinha);
                y += AlturaCorte;
            }
            primeiro = false;
            const Composicao c = Compoe(d);
            // Translating lets each document paint from y = 0. restore undoes the shift for the
            // next one.
            p.save();
            p.translate(0, y);
            Pinta(p, d, c, QRectF(0, 0, PontosPorLinha, c.altura));
            p.restore();
            y += c.altura;
            return true;
        });
    }
    if (!imagem.save(arquivo, "PNG")) {
        erro = QString("não foi possível gravar %1").arg(arquivo);
        return false;
    }
    return true;
}

bool Pdf(Diario &diario, long long de, long long ate, const QString &arquivo, QString &erro)
{
    // Each document a page of its own, 80 mm wide and as long as the document, its text
    // as text; the printable line of 72 mm between blank edges of 4 mm.
    constexpr int Resolucao = 203; // 8 dots a millimetre
    // The blank side margin, in dots, that centres the printable line on the paper.
    constexpr int Borda = (LarguraPapel - PontosPorLinha) / 2;
    QPdfWriter pdf(arquivo);
    pdf.setResolution(Resolucao);
    pdf.setCreator(QStringLiteral("exemplo-vendrel-painel"));
    pdf.setTitle(QString("Documentos de COO %1 a %2").arg(de).arg(ate));
    const auto pagina = [](const Composicao &c) {
        // Dots are turned into millimetres at 8 per mm, so each page is exactly as tall as its
        // document.
        return QPageSize(QSizeF(LarguraPapel / 8.0, c.altura / 8.0), QPageSize::Millimeter, {},
                         QPageSize::ExactMatch);
    };
    QPainter p;
    bool ok = true;
    CadaDocumento(diario, de, ate, [&](const Documento &d) {
        const Composicao c = Compoe(d);
        // Size and margins are set before begin or newPage, because they apply to the page that
        // starts next.
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setPageSize(pagina(c));
        // The first document starts the painter on the writer. Every later one opens a new page.
        if (!p.isActive()) {
            if (!p.begin(&pdf)) {
                ok = false;
                return false;
            }
        } else if (!pdf.newPage()) {
            ok = false;
            return false;
        }
        p.save();
        p.translate(Borda, 0);
        Pinta(p, d, c, QRectF(0, 0, PontosPorLinha, c.altura));
        p.restore();
        return true;
    });
    // An inactive painter means no page was ever started.
    if (!p.isActive() || !ok) {
        erro = QString("não foi possível gravar %1").arg(arquivo);
        return false;
    }
    // end() finishes the file, and its result is returned.
    return p.end();
}

} // namespace

bool ExportaDocumentos(const QString &pasta, long long cooDe, long long cooAte, const QString &arquivo,
                       QString &erro)
{
    const QString sufixo = QFileInfo(arquivo).suffix().toLower();
    if (sufixo != "png" && sufixo != "pdf") {
        erro = QString("%1: o arquivo deve terminar em .png ou .pdf").arg(arquivo);
        return false;
    }
    if (cooAte < cooDe) {
        erro = QString("faixa de COO vazia: %1 a %2").arg(cooDe).arg(cooAte);
        return false;
    }
    // A connection separate from any other, closed when this call returns.
    Diario diario(pasta);
    if (!diario.Abre(erro))
        return false;
    bool algum = false;
    // Stops at the first document, only to tell an empty range apart.
    CadaDocumento(diario, cooDe, cooAte, [&](const Documento &) {
        algum = true;
        return false;
    });
    if (!algum) {
        erro = cooDe == cooAte ? QString("não há documento de COO %1 na fita").arg(cooDe)
                               : QString("não há documento de COO %1 a %2 na fita").arg(cooDe).arg(cooAte);
        return false;
    }
    return sufixo == "png" ? Png(diario, cooDe, cooAte, arquivo, erro)
                           : Pdf(diario, cooDe, cooAte, arquivo, erro);
}

} // namespace painel
