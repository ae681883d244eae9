// The text conversions between the driver's code page 1252 bytes and the console's
// texts, on any bytes: a driver's answer read within its length, and any text the
// operator may type on its way to the driver.
#include "Conversao.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void confere(bool condicao)
{
    if (!condicao)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const char *bytes = reinterpret_cast<const char *>(dados);
    const qsizetype n = qsizetype(tamanho);

    // An answer: read up to its first NUL, never past its length; every byte is one
    // character, and the code page's bytes come back as they went.
    const QString lido = De1252(bytes, n);
    const qsizetype util = qsizetype(strnlen(bytes, tamanho));
    confere(lido.size() == util);
    confere(Para1252(lido) == QByteArray(bytes, util));
    // Any length short of the whole.
    if (tamanho > 0)
        confere(De1252(bytes, n - 1 - qsizetype(dados[0]) % n).size() < n);

    // Typed text, as UTF-16 (lone surrogates included) and as UTF-8: one byte per
    // character at most, and the driver's argument ends at its NUL.
    const QString utf16 = QString(reinterpret_cast<const QChar *>(dados), n / 2);
    const QByteArray de16 = Para1252(utf16);
    confere(de16.size() <= utf16.size());
    const QString utf8 = QString::fromUtf8(bytes, n);
    confere(Para1252(utf8).size() <= utf8.size());
    const Txt argumento(utf16);
    if (utf16.isEmpty())
        confere(static_cast<const char *>(argumento) == nullptr);
    else
        confere(std::strlen(argumento) <= size_t(de16.size()));

    const QString semVirgula = SemPrimeiraVirgula(utf8);
    confere(semVirgula.size() == utf8.size() - (utf8.contains(QLatin1Char(',')) ? 1 : 0));
    return 0;
}
