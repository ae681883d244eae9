/*
 * Parses an edit-mask string into positions, each either a literal or an editable slot with a
 * character class and a case rule. The string may carry two options after ';': whether text keeps
 * its literals, and the sign shown for blanks. conteudo_ holds one character per position, with a
 * space meaning unfilled; with no mask it is plain text. Typing, deleting and setting text write
 * through aceita and preenche, while texto, digitados and textoExibido read the content back.
 * Under "!", filled characters are right-aligned within each run between literals. defineMascara
 * carries the characters already typed into the new layout.
 */
#include "MascaraEdicao.h"

#include <utility>

namespace {

const QChar Branco = QLatin1Char(' ');

bool digito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

MascaraEdicao::MascaraEdicao(const QString &mascara)
{
    defineMascara(mascara);
}

void MascaraEdicao::analisa(const QString &mascara)
{
    // The options are reset on every parse, so a mask with no ';' part gets the defaults: literals
    // kept and '_' as the blank sign.
    posicoes_.clear();
    guardaLiterais_ = true;
    brancosAntes_ = false;
    sinalBranco_ = QLatin1Char('_');

    // The case rule applies to every later editable position until changed, and "<>" clears it;
    // e.g. ">LL<ll" gives two upper then two lower letters.
    char caixa = 0;
    qsizetype i = 0;
    for (; i < mascara.size(); ++i) {
        const QChar c = mascara[i];
        if (c == QLatin1Char(';'))
            break;
        switch (c.unicode()) {
        case '\\':
            // A backslash makes the next character a literal even if it is a mask character; a
            // trailing backslash adds nothing.
            if (i + 1 < mascara.size())
                posicoes_.append({mascara[++i], 0, 0});
            break;
        case '!':
            brancosAntes_ = true;
            break;
        case '>':
            caixa = '>';
            break;
        case '<':
            if (i + 1 < mascara.size() && mascara[i + 1] == QLatin1Char('>')) {
                caixa = 0;
                ++i;
            } else {
                caixa = '<';
            }
            break;
        case '_':
            // '_' in the mask is a literal position holding a space, not an editable one.
            posicoes_.append({Branco, 0, 0});
            break;
        case '0':
        case '9':
        case '#':
        case 'L':
        case 'l':
        case 'A':
        case 'a':
        case 'C':
        case 'c':
            posicoes_.append({QChar(), static_cast<char>(c.unicode()), caixa});
            break;
        default:
            posicoes_.append({c, 0, 0});
        }
    }

    // With no ';' the defaults set above stand.
    if (i >= mascara.size())
        return;
    const QString resto = mascara.mid(i + 1);
    const qsizetype separador = resto.indexOf(QLatin1Char(';'));
    const QString guarda = separador < 0 ? resto : resto.left(separador);
    // E.g. "99/99;0;*": resto is "0;*" and guarda is "0", so literals are dropped from the text
    // and '*' marks blanks.
    if (guarda.startsWith(QLatin1Char('0')))
        guardaLiterais_ = false;
    if (separador >= 0 && separador + 1 < resto.size())
        sinalBranco_ = resto[separador + 1];
}

bool MascaraEdicao::editavel(int posicao) const
{
    // A position out of range counts as a literal, which lets callers treat the index size() as a
    // closing boundary.
    return posicao >= 0 && posicao < posicoes_.size() && posicoes_[posicao].tipo != 0;
}

// The character that goes into `posicao` when `caractere` is typed there, or a null QChar
// when the position does not take it. A blank is what an unfilled position holds.
QChar MascaraEdicao::aceita(int posicao, QChar caractere) const
{
    // Precondition: posicao is in range, which every caller checks first.
    const Posicao &p = posicoes_[posicao];
    switch (p.tipo) {
    case '0':
    case '9':
        return digito(caractere) ? caractere : QChar();
    case '#':
        return digito(caractere) || caractere == QLatin1Char('+') || caractere == QLatin1Char('-') ? caractere
                                                                                                   : QChar();
    case 'L':
    case 'l':
        // QChar::isLetter also takes accented letters.
        if (!caractere.isLetter())
            return QChar();
        break;
    case 'A':
    case 'a':
        if (!caractere.isLetter() && !digito(caractere))
            return QChar();
        break;
    case 'C':
    case 'c':
        if (!caractere.isPrint())
            return QChar();
        break;
    default:
        // Literal positions accept nothing.
        return QChar();
    }
    // The case rule is reached only by the letter, alphanumeric and any-character classes; the
    // digit classes return earlier.
    if (p.caixa == '>')
        return caractere.toUpper();
    if (p.caixa == '<')
        return caractere.toLower();
    return caractere;
}

int MascaraEdicao::proximaEditavel(int posicao) const
{
    const int total = static_cast<int>(posicoes_.size());
    while (posicao < total && !editavel(posicao))
        ++posicao;
    // Returns total when no editable position is left, also for a start already past the end.
    return posicao < total ? posicao : total;
}

int MascaraEdicao::anteriorEditavel(int posicao) const
{
    // Searches strictly before posicao and returns -1 when none is found.
    --posicao;
    while (posicao >= 0 && !editavel(posicao))
        --posicao;
    return posicao;
}

namespace {

// Moves the filled characters of conteudo[inicio, fim) to its end, blanks first.
void alinhaTrecho(QString &conteudo, int inicio, int fim)
{
    QString cheios;
    // E.g. " 1 2" over [0,4): cheios is "12" and brancos is 2, so the run becomes "  12".
    for (int i = inicio; i < fim; ++i)
        if (conteudo[i] != Branco)
            cheios += conteudo[i];
    const int brancos = fim - inicio - static_cast<int>(cheios.size());
    for (int i = inicio; i < fim; ++i)
        conteudo[i] = i - inicio < brancos ? Branco : cheios[i - inicio - brancos];
}

} // namespace

QString MascaraEdicao::conteudoAlinhado() const
{
    QString conteudo = conteudo_;
    int inicio = 0;
    // Running to size() inclusive closes the last run at the end.
    for (int i = 0; i <= posicoes_.size(); ++i) {
        if (editavel(i))
            continue;
        alinhaTrecho(conteudo, inicio, i);
        inicio = i + 1;
    }
    return conteudo;
}

void MascaraEdicao::alinhaCampos()
{
    if (temMascara() && brancosAntes_)
        conteudo_ = conteudoAlinhado();
}

// The characters of the editable positions, in order, without the blanks at the end (at the
// start under "!"), as the field would give them without literals.
QString MascaraEdicao::digitados() const
{
    // E.g. "!999" holding "1  " aligns to "  1", then loses its leading blanks: "1".
    const QString conteudo = brancosAntes_ ? conteudoAlinhado() : conteudo_;
    QString resultado;
    for (int i = 0; i < posicoes_.size(); ++i)
        if (editavel(i))
            resultado += conteudo[i];
    if (brancosAntes_) {
        qsizetype inicio = 0;
        while (inicio < resultado.size() && resultado[inicio] == Branco)
            ++inicio;
        return resultado.mid(inicio);
    }
    qsizetype fim = resultado.size();
    while (fim > 0 && resultado[fim - 1] == Branco)
        --fim;
    return resultado.left(fim);
}

// Puts `pedaco` into the editable positions `alvo`: after its own blanks under "!", before
// them otherwise; the excess is cut on the same side as the padding.
void MascaraEdicao::preenche(const QList<int> &alvo, QString pedaco)
{
    const qsizetype vagas = alvo.size();
    // E.g. 3 slots and "12345": "!" keeps "345", otherwise "123".
    if (pedaco.size() > vagas)
        pedaco = brancosAntes_ ? pedaco.right(vagas) : pedaco.left(vagas);
    // Under "!", "7" into 3 slots gets a shift of 2: blank, blank, '7'.
    const qsizetype deslocamento = brancosAntes_ ? vagas - pedaco.size() : 0;
    for (qsizetype k = 0; k < vagas; ++k) {
        const int posicao = alvo[k];
        const qsizetype indice = k - deslocamento;
        QChar c = Branco;
        if (indice >= 0 && indice < pedaco.size()) {
            c = aceita(posicao, pedaco[indice]);
            // A rejected character becomes a blank, and the characters after it do not move.
            if (c.isNull())
                c = Branco;
        }
        conteudo_[posicao] = c;
    }
}

void MascaraEdicao::defineMascara(const QString &mascara)
{
    // The same mask again is a no-op and keeps the content.
    if (mascara == mascara_)
        return;
    const bool tinhaMascara = temMascara();
    // Both values are read before analisa replaces the positions they depend on.
    const QString textoAnterior = texto();
    const QString anteriores = tinhaMascara ? digitados() : conteudo_;

    mascara_ = mascara;
    analisa(mascara);
    if (!temMascara()) {
        // Removing the mask leaves the old mask's texto(), literals kept or dropped by its own
        // option.
        conteudo_ = textoAnterior;
        return;
    }
    conteudo_.clear();
    QList<int> editaveis;
    for (int i = 0; i < posicoes_.size(); ++i) {
        conteudo_ += editavel(i) ? Branco : posicoes_[i].literal;
        if (editavel(i))
            editaveis.append(i);
    }
    // The old typed characters go into the new slots in order, regardless of the old literals;
    // "1234" under "99-99" gives "12-34".
    preenche(editaveis, anteriores);
}

void MascaraEdicao::defineTexto(const QString &texto)
{
    if (!temMascara()) {
        conteudo_ = texto;
        return;
    }
    const int total = static_cast<int>(posicoes_.size());
    // Without kept literals, the whole text fills the slots in order.
    if (!guardaLiterais_) {
        QList<int> editaveis;
        for (int i = 0; i < total; ++i)
            if (editavel(i))
                editaveis.append(i);
        preenche(editaveis, texto);
        return;
    }

    // Piece by piece: each run of editable positions takes the text up to the literal that
    // closes it; the last run takes the rest.
    qsizetype lido = 0;
    QList<int> trecho;
    for (int i = 0; i <= total; ++i) {
        if (i < total && editavel(i)) {
            trecho.append(i);
            continue;
        }
        QString pedaco;
        if (i == total) {
            pedaco = texto.mid(lido);
            lido = texto.size();
        } else {
            const QChar literal = posicoes_[i].literal;
            const qsizetype achado = texto.indexOf(literal, lido);
            // E.g. "99/99" with "1/23": the run takes "1" and skips '/', and the last run takes
            // "23". With "1234" and no '/', it takes the run's width, "12", and the rest goes on.
            // An empty run (adjacent literals) consumes the literal only if it stands exactly at
            // lido.
            if (achado >= 0 && (!trecho.isEmpty() || achado == lido)) {
                pedaco = texto.mid(lido, achado - lido);
                lido = achado + 1;
            } else {
                pedaco = texto.mid(lido, trecho.size());
                lido += pedaco.size();
            }
        }
        preenche(trecho, pedaco);
        trecho.clear();
    }
}

QString MascaraEdicao::texto() const
{
    if (!temMascara())
        return conteudo_;
    if (!guardaLiterais_)
        return digitados();
    // With literals kept, blanks stay inside the text.
    return brancosAntes_ ? conteudoAlinhado() : conteudo_;
}

QString MascaraEdicao::textoExibido() const
{
    if (!temMascara())
        return conteudo_;
    QString exibido = conteudo_;
    for (int i = 0; i < posicoes_.size(); ++i)
        if (editavel(i) && exibido[i] == Branco)
            exibido[i] = sinalBranco_;
    return exibido;
}

bool MascaraEdicao::vazia() const
{
    if (!temMascara())
        return conteudo_.isEmpty();
    for (int i = 0; i < posicoes_.size(); ++i)
        if (editavel(i) && conteudo_[i] != Branco)
            return false;
    return true;
}

bool MascaraEdicao::completa() const
{
    for (int i = 0; i < posicoes_.size(); ++i) {
        const char tipo = posicoes_[i].tipo;
        // '0', 'L', 'A' and 'C' positions must be filled; the other classes are optional. With no
        // positions, the result is true.
        const bool obrigatoria = tipo == '0' || tipo == 'L' || tipo == 'A' || tipo == 'C';
        if (obrigatoria && conteudo_[i] == Branco)
            return false;
    }
    return true;
}

bool MascaraEdicao::digita(int &cursor, QChar caractere)
{
    if (!temMascara()) {
        cursor = qBound(0, cursor, static_cast<int>(conteudo_.size()));
        conteudo_.insert(cursor++, caractere);
        return true;
    }
    const int total = static_cast<int>(posicoes_.size());
    cursor = qBound(0, cursor, total);

    // The literal under the cursor, typed: step over it.
    if (cursor < total && !editavel(cursor) && posicoes_[cursor].literal == caractere) {
        cursor = proximaEditavel(cursor + 1);
        return true;
    }
    // Otherwise the character goes into the next editable position at or after the cursor,
    // skipping literals.
    const int posicao = proximaEditavel(cursor);
    if (posicao < total) {
        const QChar aceito = aceita(posicao, caractere);
        if (!aceito.isNull()) {
            conteudo_[posicao] = aceito;
            cursor = proximaEditavel(posicao + 1);
            return true;
        }
    }
    // The literal the cursor has just stepped over, typed again: nothing more to do.
    if (cursor > 0 && !editavel(cursor - 1) && posicoes_[cursor - 1].literal == caractere)
        return true;
    // The next literal ahead, typed: the piece is done, go past it.
    for (int i = cursor; i < total; ++i) {
        if (editavel(i))
            continue;
        if (posicoes_[i].literal != caractere)
            return false;
        if (brancosAntes_) {
            int inicio = i;
            while (editavel(inicio - 1))
                --inicio;
            alinhaTrecho(conteudo_, inicio, i);
        }
        cursor = proximaEditavel(i + 1);
        return true;
    }
    return false;
}

bool MascaraEdicao::apagaAnterior(int &cursor)
{
    if (!temMascara()) {
        cursor = qBound(0, cursor, static_cast<int>(conteudo_.size()));
        if (cursor == 0)
            return false;
        conteudo_.remove(--cursor, 1);
        return true;
    }
    // Blanks the nearest editable position before the cursor and moves the cursor there; nothing
    // shifts.
    const int posicao = anteriorEditavel(qBound(0, cursor, static_cast<int>(posicoes_.size())));
    if (posicao < 0)
        return false;
    conteudo_[posicao] = Branco;
    cursor = posicao;
    return true;
}

bool MascaraEdicao::apaga(int &cursor)
{
    if (!temMascara()) {
        cursor = qBound(0, cursor, static_cast<int>(conteudo_.size()));
        if (cursor == conteudo_.size())
            return false;
        conteudo_.remove(cursor, 1);
        return true;
    }
    // Blanks the editable position at or after the cursor.
    const int posicao = proximaEditavel(qMax(0, cursor));
    if (posicao >= posicoes_.size())
        return false;
    conteudo_[posicao] = Branco;
    cursor = posicao;
    return true;
}

void MascaraEdicao::apagaTrecho(int &cursor, int inicio, int fim)
{
    const int total = static_cast<int>(temMascara() ? posicoes_.size() : conteudo_.size());
    inicio = qBound(0, inicio, total);
    fim = qBound(0, fim, total);
    // Ends are clamped and ordered. Under a mask only the editable positions in range are blanked,
    // and the literals stay.
    if (fim < inicio)
        std::swap(inicio, fim);
    if (!temMascara())
        conteudo_.remove(inicio, fim - inicio);
    else
        for (int i = inicio; i < fim; ++i)
            if (editavel(i))
                conteudo_[i] = Branco;
    cursor = inicio;
}
