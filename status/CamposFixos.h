// The readers of the printer's fixed-width answers and the conversions of the amounts,
// rates and dates they hold, as the status screens show them. Nothing here touches a
// window: every reader stays within the buffer it is given.
#pragma once
#include <QString>
#include <QStringList>
#include <span>

// ---- fixed-width answers -------------------------------------------------------

// One field of a fixed layout: `largura` bytes from `inicio`.
struct CampoFixo {
    int inicio;
    int largura;
};

// The texts of `campos` in the `tamanho` bytes at `buffer`, each up to its first NUL
// and never past the buffer's end (a field beyond it is empty).
QStringList LeCampos(const char *buffer, int tamanho, std::span<const CampoFixo> campos);
// The same for the record that starts at `inicio`: the fields' places count from it.
QStringList LeRegistro(const char *buffer, int tamanho, int inicio, std::span<const CampoFixo> campos);
template <int N>
QStringList LeRegistro(const char (&buffer)[N], int inicio, std::span<const CampoFixo> campos)
{
    return LeRegistro(buffer, N, inicio, campos);
}

// ---- conversions -----------------------------------------------------------------

// An amount in hundredths as the screens show it ("%<largura>.2f"): divided by 100,
// two decimals with the locale's decimal separator, no thousands separator,
// right-aligned to `largura`. Blanks around the number are allowed; a text that is
// not a number (the empty text included) gives one blank. Exact for any length.
QString Valor(const QString &texto, int largura);
// The three two-character pairs of a date ("%s/%s/%s") or a time (with ':').
QString Pares(const QString &texto, QChar separador);
// The same, but an empty answer (a failed query) shows nothing, not the separators.
QString ParesOuNada(const QString &texto, QChar separador);
