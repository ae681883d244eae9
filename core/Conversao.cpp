#include "Conversao.h"

#include "TabelaCp1252.h"

#include <cerrno>
#include <iconv.h>
#include <limits>

namespace {

// One converter per direction for the life of the program (one thread).
class Conversor {
public:
    Conversor(const char *para, const char *de) : cd_(iconv_open(para, de)) {}
    ~Conversor()
    {
        if (cd_ != iconv_t(-1))
            iconv_close(cd_);
    }
    iconv_t cd() const { return cd_; }

private:
    iconv_t cd_;
};

bool ascii(const char *p, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return false;
    return true;
}

// Runs `n` bytes from `entrada` through `conv` into a buffer of `capacidade` bytes.
// At each sequence the converter refuses, `invalido` (given the rest of the input)
// writes its replacement and says how many input bytes it stands for.
template <class Substitui>
QByteArray converte(const Conversor &conv, const char *entrada, size_t n, qsizetype capacidade,
                    Substitui invalido)
{
    QByteArray saida(capacidade, '\0');
    char *in = const_cast<char *>(entrada);
    size_t restaIn = n;
    char *out = saida.data();
    size_t restaOut = size_t(saida.size());
    iconv(conv.cd(), nullptr, nullptr, nullptr, nullptr);
    while (restaIn > 0) {
        if (iconv(conv.cd(), &in, &restaIn, &out, &restaOut) != size_t(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            break;
        const size_t usados =
            qMin(invalido(reinterpret_cast<const unsigned char *>(in), restaIn, out), restaIn);
        restaOut = size_t(saida.size()) - size_t(out - saida.data());
        in += usados;
        restaIn -= usados;
    }
    saida.truncate(out - saida.data());
    return saida;
}

} // namespace

QByteArray Para1252(const QString &s)
{
    QByteArray utf8 = s.toUtf8();
    if (ascii(utf8.constData(), utf8.size()))
        return utf8;
    thread_local Conversor conv("WINDOWS-1252", "UTF-8");
    // The five bytes the code page leaves undefined were read as the characters of the
    // same number: they go back as those bytes, so a text read from the printer returns
    // to it unchanged. Any other character the code page cannot hold: "?" in its place,
    // its UTF-8 sequence skipped.
    return converte(conv, utf8.constData(), size_t(utf8.size()), utf8.size(),
                    [](const unsigned char *in, size_t resta, char *&out) {
                        const unsigned char c = in[0];
                        if (c == 0xC2 && resta >= 2) {
                            for (char16_t indefinido : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
                                if (in[1] == indefinido) {
                                    *out++ = char(in[1]);
                                    return size_t(2);
                                }
                        }
                        *out++ = '?';
                        return size_t(c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1);
                    });
}

QString De1252(const char *bytes, qsizetype n)
{
    if (!bytes || n <= 0)
        return {};
    n = qsizetype(qstrnlen(bytes, uint(qMin<qsizetype>(n, std::numeric_limits<uint>::max()))));
    // Latin-1 and 1252 agree but for 0x80..0x9F: decode as Latin-1, then mend those.
    QString s = QString::fromLatin1(bytes, n);
    if (!ascii(bytes, n))
        for (QChar &c : s)
            if (c.unicode() >= 0x80 && c.unicode() < 0xA0)
                c = QChar(ecf::Cp1252Faixa80[c.unicode() - 0x80]);
    return s;
}

QString SemPrimeiraVirgula(QString texto)
{
    if (const qsizetype virgula = texto.indexOf(QLatin1Char(',')); virgula >= 0)
        texto.remove(virgula, 1);
    return texto;
}
