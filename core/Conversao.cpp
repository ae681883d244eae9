#include "Conversao.h"

#include <cerrno>
#include <iconv.h>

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

} // namespace

QByteArray Para1252(const QString &s)
{
    QByteArray utf8 = s.toUtf8();
    if (ascii(utf8.constData(), utf8.size()))
        return utf8;
    static Conversor conv("WINDOWS-1252", "UTF-8");
    QByteArray saida(utf8.size(), '\0');
    char *in = utf8.data();
    size_t restaIn = size_t(utf8.size());
    char *out = saida.data();
    size_t restaOut = size_t(saida.size());
    iconv(conv.cd(), nullptr, nullptr, nullptr, nullptr);
    while (restaIn > 0) {
        if (iconv(conv.cd(), &in, &restaIn, &out, &restaOut) != size_t(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            break;
        // A character the code page cannot hold: "?" in its place, then skip its
        // UTF-8 sequence.
        *out++ = '?';
        --restaOut;
        int len = 1;
        unsigned char c = static_cast<unsigned char>(*in);
        if (c >= 0xF0)
            len = 4;
        else if (c >= 0xE0)
            len = 3;
        else if (c >= 0xC0)
            len = 2;
        len = int(qMin<size_t>(size_t(len), restaIn));
        in += len;
        restaIn -= size_t(len);
    }
    saida.truncate(out - saida.data());
    return saida;
}

QString De1252(const char *bytes, qsizetype n)
{
    if (!bytes || n <= 0)
        return {};
    n = qsizetype(qstrnlen(bytes, uint(n)));
    if (ascii(bytes, n))
        return QString::fromLatin1(bytes, n);
    static Conversor conv("UTF-8", "WINDOWS-1252");
    QByteArray saida(n * 3, '\0');
    char *in = const_cast<char *>(bytes);
    size_t restaIn = size_t(n);
    char *out = saida.data();
    size_t restaOut = size_t(saida.size());
    iconv(conv.cd(), nullptr, nullptr, nullptr, nullptr);
    while (restaIn > 0) {
        if (iconv(conv.cd(), &in, &restaIn, &out, &restaOut) != size_t(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            break;
        // The five bytes 1252 leaves undefined pass through as the same code point.
        unsigned char c = static_cast<unsigned char>(*in);
        *out++ = char(0xC0 | (c >> 6));
        *out++ = char(0x80 | (c & 0x3F));
        restaOut -= 2;
        ++in;
        --restaIn;
    }
    saida.truncate(out - saida.data());
    return QString::fromUtf8(saida);
}
