// The paper as the printer prints it: 576 dots a line, 48 columns of 12 by 24 dots in a
// fixed-pitch font, bold and double width where the escapes asked for them, barcodes as
// real symbols. One drawing for the window, the picture and the PDF.
#pragma once
#include "Diario.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

namespace painel {

inline constexpr int PontosPorLinha = 576; // the printable line, at 8 dots a millimetre (72 mm)
inline constexpr int LarguraPapel = 640;   // the 80 mm paper, with its blank edges
inline constexpr int ColunasPapel = 48;
inline constexpr int LarguraColuna = 12, AlturaLinha = 24;
inline constexpr int AlturaCorte = 48;     // the space the cut takes between two documents
inline constexpr int MargemDocumento = 12; // blank paper above and below each document

// A run of characters that share their print, at column `coluna` of the line (double
// width characters take two columns each).
struct Pedaco {
    int coluna = 0;
    QString texto;
    bool negrito = false, largo = false;
};

// One line as it comes out of the printer, `y` dots from the document's top.
struct LinhaComposta {
    int y = 0, altura = AlturaLinha;
    int linha = -1;       // the document's text line it shows
    bool pequena = false; // in the small font (a barcode's digits, when asked)
    QList<Pedaco> pedacos;
    int barras = -1; // index in the document's barcodes when the line is a symbol
};

struct Composicao {
    QList<LinhaComposta> linhas;
    int altura = 0; // dots, the document's blank edges included
};

// How `d` comes out of the printer.
Composicao Compoe(const Documento &d);
// Draws `d` as laid out in `c` with its top left at the painter's origin, the printable
// line 576 dots wide; only the lines that meet `visivel` (in the same coordinates) are drawn.
void Pinta(QPainter &p, const Documento &d, const Composicao &c, const QRectF &visivel);
// Draws barcode `b` in `area` (its height the symbol's); false when the symbol cannot
// be made from its data.
bool PintaBarras(QPainter &p, const Barras &b, const QRectF &area);
// The mark of the cut, across `largura` dots at height `y`.
void PintaCorte(QPainter &p, qreal y, qreal largura);
// The printer's font: 12 by 24 dots a character, or the small one of 9 by 17.
QFont FonteDoPapel(bool negrito, bool pequena = false);

} // namespace painel
