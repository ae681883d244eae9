// The reader of a text output by reference, on any answer within the driver's
// contract: no text (null), a text shorter than the readable length with its NUL, a
// text of the readable length or longer with no NUL, or the caller's own buffer
// written in place to its last byte.
#include "SaidaReferencia.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void confere(bool condicao)
{
    if (!condicao)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    if (tamanho == 0)
        return 0;
    const int forma = dados[0] % 3;
    const char *resposta = reinterpret_cast<const char *>(dados + 1);
    const size_t n = tamanho - 1;

    SaidaReferencia saida;
    char **variavel = saida;
    std::vector<char> texto; // the driver's text, exactly as long as it is
    switch (forma) {
    case 0:
        *variavel = nullptr;
        break;
    case 1:
        if (n < size_t(ecf::TamanhoReferencia)) {
            texto.assign(resposta, resposta + n);
            texto.push_back('\0');
        } else {
            texto.assign(resposta, resposta + n);
        }
        *variavel = texto.data();
        break;
    case 2:
        std::memcpy(*variavel, resposta, std::min(n, size_t(ecf::TamanhoReferencia) + 1));
        break;
    }
    const QString lido = saida.texto();
    confere(lido.size() <= ecf::TamanhoReferencia);
    for (const QChar c : lido)
        confere((c.unicode() >= 0x20 && c.unicode() != 0x7F) || c == QLatin1Char('\t') ||
                c == QLatin1Char('\r') || c == QLatin1Char('\n'));
    return 0;
}
