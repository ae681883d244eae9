// The readers of the status screens' fixed-layout answers, on any answer and any
// layout: the first bytes choose up to eight fields (start and width, negative and
// past the end included) and a record's start, the rest is the answer, with or without
// a NUL. Every field read stays within the answer and within its width; the amount and
// date conversions take any text the answer holds; the last Z record is read from the
// same answer as its screen reads it.
#include "CamposFixos.h"
#include "Conversao.h"
#include "RegistroZ.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void confere(bool condicao)
{
    if (!condicao)
        std::abort();
}

int byteComSinal(const uint8_t *&p, const uint8_t *fim)
{
    return p < fim ? int(int8_t(*p++)) * 13 : 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const uint8_t *p = dados, *fim = dados + tamanho;
    const int n = p < fim ? *p++ % 9 : 0;
    std::vector<CampoFixo> campos;
    for (int i = 0; i < n; ++i) {
        const int inicio = byteComSinal(p, fim);
        const int largura = byteComSinal(p, fim);
        campos.push_back({inicio, largura});
    }
    const int registro = byteComSinal(p, fim);
    // The answer in a buffer of exactly its size: a read past it is a fault.
    std::vector<char> resposta(p, fim);
    const int t = int(resposta.size());
    const char *b = resposta.empty() ? nullptr : resposta.data();

    const QStringList lidos = LeCampos(b, t, campos);
    confere(lidos.size() == int(campos.size()));
    for (int i = 0; i < lidos.size(); ++i)
        confere(lidos[i].size() <= std::max(0, campos[size_t(i)].largura) && !lidos[i].contains(QChar(0)));
    const QStringList noRegistro = LeRegistro(b, t, registro, campos);
    confere(noRegistro.size() == int(campos.size()));

    const QString texto = De1252(QByteArray(b ? b : "", t));
    for (int largura : {0, 10, 11, 14, 18})
        (void)Valor(texto, largura);
    (void)Pares(texto, QLatin1Char('/'));
    (void)ParesOuNada(texto, QLatin1Char(':'));

    const UltimaZ z = LeUltimaZ(b, t);
    for (size_t i = 0; i < 4; ++i)
        confere(z.grades[i].size() == GradesZ[i].registros);
    return 0;
}
