// Texts between the console (QString) and the driver (code page 1252 bytes).
#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>

// A text of the program's own, written in UTF-8 in the source.
inline QString Utf8(const char *texto)
{
    return QString::fromUtf8(texto);
}

// A file name without its folder, whichever separator the folder used:
// "C:\\KORVA\\SAIDA.TXT", "/home/x/SAIDA.TXT" and "SAIDA.TXT" all give "SAIDA.TXT".
inline QString NomeSemPasta(const QString &nome)
{
    return nome.mid(qMax(nome.lastIndexOf(QLatin1Char('\\')), nome.lastIndexOf(QLatin1Char('/'))) + 1);
}

// The empty marker: one character of code 0, distinct from the empty text.
inline const QString MarcaVazia = QString(QChar(0));
inline bool EhMarca(const QString &s)
{
    return s.size() == 1 && s.at(0) == QChar(0);
}

// Most dialogs send an amount without its first decimal comma: "000001,00" goes as
// 00000100; a text without a comma goes unchanged.
QString SemPrimeiraVirgula(QString texto);

// A date and a time as the printer takes them: "dd/MM/yy" with slashes and
// "HH:mm:ss", whatever the locale shows.
inline QString DataDriver(const QDate &data)
{
    return data.toString(QStringLiteral("dd/MM/yy"));
}
inline QString HoraDriver(const QTime &hora)
{
    return hora.toString(QStringLiteral("HH:mm:ss"));
}

// Code page 1252 bytes of `s`; a character 1252 cannot hold becomes "?".
QByteArray Para1252(const QString &s);
// Text of `n` bytes of code page 1252 (stops at the first NUL).
QString De1252(const char *bytes, qsizetype n);
inline QString De1252(const QByteArray &b)
{
    return De1252(b.constData(), b.size());
}

// A text argument as the driver takes it, alive until the end of the full call
// expression: the empty text goes as a null pointer, the marker as "" (its first
// character ends the C string at once), anything else as its 1252 bytes.
class Txt {
public:
    explicit Txt(const QString &s) : nulo_(s.isEmpty()), bytes_(nulo_ ? QByteArray() : Para1252(s)) {}
    operator const char *() const { return nulo_ ? nullptr : bytes_.constData(); }

private:
    bool nulo_;
    QByteArray bytes_;
};

// A caller-owned text output of `n` characters plus the NUL, zeroed.
class SaidaTexto {
public:
    explicit SaidaTexto(int n) : buf_(n + 1, '\0') {}
    operator char *() { return buf_.data(); }
    // The answer up to its first NUL, never past the buffer.
    QString texto() const { return De1252(buf_.constData(), qstrnlen(buf_.constData(), uint(buf_.size()))); }

private:
    QByteArray buf_;
};
