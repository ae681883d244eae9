/*
 * Cuts fixed-width fields out of a printer answer and turns amount and date texts into the forms
 * the screens show. LeCampos is LeRegistro with the record at offset zero, and each field is read
 * at the record's start plus the field's own offset. Valor rounds on the digit string itself, with
 * no floating point, and rebuilds the number with the system locale's separator.
 */
#include "CamposFixos.h"

#include "FuncoesApoio.h"

#include <QLocale>
#include <QRegularExpression>

// ---- fixed-width answers -------------------------------------------------------

QStringList LeRegistro(const char *buffer, int tamanho, int inicio, std::span<const CampoFixo> campos)
{
    QStringList r;
    for (const CampoFixo &c : campos)
        r << CampoBuffer(buffer, tamanho, inicio + c.inicio, c.largura);
    return r;
}

QStringList LeCampos(const char *buffer, int tamanho, std::span<const CampoFixo> campos)
{
    return LeRegistro(buffer, tamanho, 0, campos);
}

// ---- conversions -----------------------------------------------------------------

QString Valor(const QString &texto, int largura)
{
    // The separator is read on every call; the static pattern is rebuilt only when the separator
    // changes.
    const QString sep = QLocale::system().decimalPoint();
    static QRegularExpression formato;
    const QString padrao =
        QStringLiteral("^([+-]?)([0-9]*)(?:%1([0-9]*))?$").arg(QRegularExpression::escape(sep));
    if (formato.pattern() != padrao)
        formato.setPattern(padrao);
    const QRegularExpressionMatch m = formato.match(texto.trimmed());
    if (!m.hasMatch() || m.captured(2).size() + m.captured(3).size() == 0)
        return QStringLiteral(" ");
    // The digits of the number and how many of them are decimals, counting the two
    // the division by 100 adds; then rounded to two decimals, half away from zero.
    QString digitos = m.captured(2) + m.captured(3);
    qsizetype sobra = m.captured(3).size(); // decimals beyond the two kept
    bool sobe = false;
    if (sobra > 0) {
        // Only the first dropped digit decides, and it acts on the magnitude. Example: "12345,678"
        // gives digits "12345678", drops "678", rounds "12345" up to "12346" and shows "123,46".
        sobe = digitos.at(digitos.size() - sobra) >= QLatin1Char('5');
        digitos.chop(sobra);
    }
    if (sobe) {
        qsizetype i = digitos.size() - 1;
        // The carry turns trailing nines into zeros: "999" becomes "1000", so 9,99 becomes 10,00.
        for (; i >= 0 && digitos.at(i) == QLatin1Char('9'); --i)
            digitos[i] = QLatin1Char('0');
        if (i >= 0)
            digitos[i] = QChar(digitos.at(i).unicode() + 1);
        else
            digitos.prepend(QLatin1Char('1'));
    }
    // "5" becomes "005", which shows as 0,05.
    if (digitos.size() < 3)
        digitos = QString(3 - digitos.size(), QLatin1Char('0')) + digitos;
    QString inteiro = digitos.left(digitos.size() - 2);
    while (inteiro.size() > 1 && inteiro.front() == QLatin1Char('0'))
        inteiro.remove(0, 1);
    const QString decimais = digitos.right(2);
    // "-0,4" rounds to 0,00 and loses its sign.
    const bool zero = inteiro == QLatin1String("0") && decimais == QLatin1String("00");
    const QString sinal = m.captured(1) == QLatin1String("-") && !zero ? QStringLiteral("-") : QString();
    // rightJustified pads but never cuts, so a longer number comes out wider than largura.
    return (sinal + inteiro + sep + decimais).rightJustified(largura, QLatin1Char(' '));
}

QString Pares(const QString &texto, QChar separador)
{
    return texto.mid(0, 2) + separador + texto.mid(2, 2) + separador + texto.mid(4, 2);
}

QString ParesOuNada(const QString &texto, QChar separador)
{
    return texto.isEmpty() ? QString() : Pares(texto, separador);
}
