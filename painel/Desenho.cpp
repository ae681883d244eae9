#include "Desenho.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <memory>

#include <zint.h>

namespace painel {

namespace {

constexpr int LarguraPequena = 9, AlturaPequena = 17;
constexpr int FolgaBarras = 8; // blank dots above and below a symbol

// The zint symbology of each name the printer prints.
int Simbologia(const QString &nome)
{
    if (nome == "EAN13" || nome == "EAN8")
        return BARCODE_EANX;
    if (nome == "UPCA")
        return BARCODE_UPCA;
    if (nome == "UPCE")
        return BARCODE_UPCE;
    if (nome == "ITF")
        return BARCODE_C25INTER;
    if (nome == "CODE39")
        return BARCODE_CODE39;
    if (nome == "CODABAR")
        return BARCODE_CODABAR;
    return 0;
}

// Where the line's print changes, from its trechos: the state of each column.
QList<Pedaco> Pedacos(const QString &linha, const QList<Trecho> &trechos)
{
    QList<Pedaco> r;
    int coluna = 0;
    bool negrito = false, largo = false;
    int proximo = 0; // the next trecho to apply
    QList<Trecho> ordem = trechos;
    std::stable_sort(ordem.begin(), ordem.end(),
                     [](const Trecho &a, const Trecho &b) { return a.coluna < b.coluna; });
    for (int i = 0; i < linha.size(); ++i) {
        while (proximo < ordem.size() && ordem.at(proximo).coluna <= i) {
            negrito = ordem.at(proximo).negrito;
            largo = ordem.at(proximo).largo;
            ++proximo;
        }
        const int passo = largo ? 2 : 1;
        if (r.isEmpty() || r.last().negrito != negrito || r.last().largo != largo)
            r.append({coluna, {}, negrito, largo});
        r.last().texto += linha.at(i);
        coluna += passo;
    }
    return r;
}

// The run `p` broken where the 48 columns end: a line that no longer fits goes on at the next.
QList<QList<Pedaco>> EmLinhas(const QList<Pedaco> &pedacos)
{
    QList<QList<Pedaco>> r{{}};
    int desloca = 0; // columns already taken by the earlier lines
    for (const Pedaco &p : pedacos) {
        const int passo = p.largo ? 2 : 1;
        Pedaco atual{p.coluna - desloca, {}, p.negrito, p.largo};
        for (const QChar c : p.texto) {
            if (atual.coluna + (atual.texto.size() + 1) * passo > ColunasPapel) {
                if (!atual.texto.isEmpty())
                    r.last().append(atual);
                r.append(QList<Pedaco>());
                desloca += atual.coluna + int(atual.texto.size()) * passo;
                atual = {0, {}, p.negrito, p.largo};
            }
            atual.texto += c;
        }
        if (!atual.texto.isEmpty())
            r.last().append(atual);
    }
    return r;
}

} // namespace

QFont FonteDoPapel(bool negrito, bool pequena)
{
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setPixelSize(pequena ? 15 : 20);
    f.setBold(negrito);
    // Exactly one cell a character, whatever the font's own advance.
    const qreal passo = QFontMetricsF(f).horizontalAdvance(QLatin1Char('M'));
    f.setLetterSpacing(QFont::AbsoluteSpacing, (pequena ? LarguraPequena : LarguraColuna) - passo);
    return f;
}

Composicao Compoe(const Documento &d)
{
    Composicao c;
    int y = MargemDocumento;
    // The lines a barcode prints its digits on, in the small font when its setting says so.
    QHash<int, bool> digitos;
    for (const Barras &b : d.barras) {
        if (b.posicao == 1 || b.posicao == 3)
            digitos.insert(b.linha - 1, b.fonte == 1);
        if (b.posicao == 2 || b.posicao == 3)
            digitos.insert(b.linha + 1, b.fonte == 1);
    }
    for (int i = 0; i < d.linhas.size(); ++i) {
        if (const Barras *b = d.BarrasDaLinha(i)) {
            LinhaComposta l;
            l.linha = i;
            l.barras = int(b - d.barras.constData());
            l.y = y;
            l.altura = b->altura + 2 * FolgaBarras;
            y += l.altura;
            c.linhas.append(l);
            continue;
        }
        const bool pequena = digitos.value(i, false);
        const QList<QList<Pedaco>> visuais = EmLinhas(Pedacos(d.linhas.at(i), d.trechos.value(i)));
        for (const QList<Pedaco> &v : visuais) {
            LinhaComposta l;
            l.linha = i;
            l.pequena = pequena;
            l.pedacos = v;
            l.y = y;
            l.altura = pequena ? AlturaPequena : AlturaLinha;
            y += l.altura;
            c.linhas.append(l);
        }
    }
    c.altura = y + MargemDocumento;
    return c;
}

void Pinta(QPainter &p, const Documento &d, const Composicao &c, const QRectF &visivel)
{
    p.save();
    p.setPen(Qt::black);
    const QFont fontes[2][2] = {{FonteDoPapel(false), FonteDoPapel(true)},
                                {FonteDoPapel(false, true), FonteDoPapel(true, true)}};
    for (const LinhaComposta &l : c.linhas) {
        if (l.y + l.altura < visivel.top() || l.y > visivel.bottom())
            continue;
        if (l.barras >= 0) {
            const Barras &b = d.barras.at(l.barras);
            PintaBarras(p, b, QRectF(b.margem, l.y + FolgaBarras, PontosPorLinha - b.margem, b.altura));
            continue;
        }
        const int largura = l.pequena ? LarguraPequena : LarguraColuna;
        for (const Pedaco &pd : l.pedacos) {
            const QFont &f = fontes[l.pequena][pd.negrito];
            p.setFont(f);
            const qreal base = l.y + l.altura - QFontMetricsF(f).descent() - (l.pequena ? 1 : 2);
            if (pd.largo) {
                p.save();
                p.translate(pd.coluna * largura, 0);
                p.scale(2, 1);
                p.drawText(QPointF(0, base), pd.texto);
                p.restore();
            } else {
                p.drawText(QPointF(pd.coluna * largura, base), pd.texto);
            }
        }
    }
    p.restore();
}

bool PintaBarras(QPainter &p, const Barras &b, const QRectF &area)
{
    const int simbologia = Simbologia(b.simbologia);
    if (!simbologia || b.dados.isEmpty())
        return false;
    std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> z(ZBarcode_Create(), ZBarcode_Delete);
    if (!z)
        return false;
    z->symbology = simbologia;
    z->show_hrt = 0; // the digits are the printer's own lines of text
    z->output_options |= BARCODE_QUIET_ZONES;
    z->height = 50;
    QByteArray dados = b.dados.toLatin1();
    // A codabar without its start and stop characters is printed with A and A.
    if (simbologia == BARCODE_CODABAR && !QByteArray("ABCD").contains(dados.at(0)))
        dados = "A" + dados + "A";
    // Code 39's start and stop asterisks are the symbol's own, not its data.
    if (simbologia == BARCODE_CODE39 && dados.size() >= 2 && dados.startsWith('*') && dados.endsWith('*'))
        dados = dados.mid(1, dados.size() - 2);
    if (ZBarcode_Encode(z.get(), reinterpret_cast<const unsigned char *>(dados.constData()),
                        int(dados.size())) >= ZINT_ERROR ||
        ZBarcode_Buffer_Vector(z.get(), 0) >= ZINT_ERROR || !z->vector || z->vector->width <= 0)
        return false;
    // At scale 1 a module is two units of the vector. The bar width setting gives the
    // module's dots (1, 2 or 3); a symbol too wide for the line gets narrower modules.
    const qreal modulos = z->vector->width / 2;
    qreal modulo = qBound(1, b.largura + 1, 3);
    while (modulo > 1 && modulos * modulo > area.width())
        modulo -= 1;
    if (modulos * modulo > area.width())
        modulo = area.width() / modulos;
    const qreal sx = modulo / 2, sy = area.height() / z->vector->height;
    QPainterPath barras;
    for (const zint_vector_rect *r = z->vector->rectangles; r; r = r->next)
        barras.addRect(
            QRectF(area.left() + r->x * sx, area.top() + r->y * sy, r->width * sx, r->height * sy));
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillPath(barras, Qt::black);
    p.restore();
    return true;
}

void PintaCorte(QPainter &p, qreal y, qreal largura)
{
    p.save();
    QPen pen(QColor(120, 120, 120));
    pen.setStyle(Qt::DashLine);
    pen.setWidthF(1.5);
    p.setPen(pen);
    p.drawLine(QPointF(0, y), QPointF(largura, y));
    QFont f = p.font();
    f.setPixelSize(16);
    p.setFont(f);
    p.setPen(QColor(90, 90, 90));
    p.drawText(QRectF(4, y - 12, 40, 24), Qt::AlignCenter, QStringLiteral("✂"));
    p.restore();
}

} // namespace painel
