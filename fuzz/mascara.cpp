// The mask model of the masked fields, on any mask and any keys: the driver's
// answers reach it through the texts the dialogs assign (the captured tables, the
// status texts), the operator through the keyboard. The input is a mask, a NUL, a
// text to assign, a NUL, then keys: one byte for the kind of key, one for its character
// or place.
#include "MascaraEdicao.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void confere(bool condicao)
{
    if (!condicao)
        std::abort();
}

// The next piece up to a NUL (or the end).
QString pedaco(const uint8_t *&p, const uint8_t *fim)
{
    const uint8_t *inicio = p;
    while (p < fim && *p)
        ++p;
    QString r = QString::fromUtf8(reinterpret_cast<const char *>(inicio), p - inicio);
    if (p < fim)
        ++p;
    return r;
}

void confereEstado(const MascaraEdicao &m, int cursor)
{
    const QString exibido = m.textoExibido();
    confere(cursor >= 0 && cursor <= exibido.size());
    if (m.temMascara()) {
        confere(exibido.size() == m.tamanhoMaximo());
        confere(m.texto().size() <= m.tamanhoMaximo());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const uint8_t *p = dados;
    const uint8_t *fim = dados + tamanho;
    MascaraEdicao m(pedaco(p, fim));
    m.defineTexto(pedaco(p, fim));
    int cursor = 0;
    confereEstado(m, cursor);
    while (fim - p >= 2) {
        const uint8_t tecla = p[0] % 7;
        const uint8_t valor = p[1];
        p += 2;
        const int tamanhoExibido = int(m.textoExibido().size());
        switch (tecla) {
        case 0:
            m.digita(cursor, QChar(valor));
            break;
        case 1:
            m.apagaAnterior(cursor);
            break;
        case 2:
            m.apaga(cursor);
            break;
        case 3: {
            const int inicio = tamanhoExibido ? valor % (tamanhoExibido + 1) : 0;
            m.apagaTrecho(cursor, inicio, std::min(inicio + (valor >> 4), tamanhoExibido));
            break;
        }
        case 4:
            cursor = tamanhoExibido ? valor % (tamanhoExibido + 1) : 0;
            break;
        case 5:
            m.alinhaCampos();
            break;
        case 6:
            m.defineTexto(m.texto());
            break;
        }
        confereEstado(m, cursor);
    }
    return 0;
}
