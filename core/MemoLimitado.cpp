#include "MemoLimitado.h"

#include <QTextCursor>
#include <QTextDocument>

namespace {

bool quebraLinha(QChar c)
{
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// The document's characters as typed: no-break spaces stay what they are.
QString textoBruto(const QTextDocument *d)
{
    return d->toRawText();
}

int tamanhoCrLf(const QString &bruto)
{
    int n = 0;
    for (QChar c : bruto)
        n += quebraLinha(c) ? 2 : 1;
    return n;
}

} // namespace

MemoLimitado::MemoLimitado(int limite, QWidget *pai) : QPlainTextEdit(pai), limite_(limite)
{
    setTabChangesFocus(true);
    // Long lines wrap at the memo's edge: nothing to scroll sideways.
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The change is noted where it happened and cut once the document is settled again.
    connect(document(), &QTextDocument::contentsChange, this, [this](int posicao, int, int incluidos) {
        if (cortando_ || incluidos <= 0)
            return;
        inicioInsercao_ = posicao;
        fimInsercao_ = posicao + incluidos;
    });
    connect(this, &QPlainTextEdit::textChanged, this, &MemoLimitado::corta);
}

void MemoLimitado::corta()
{
    if (cortando_ || inicioInsercao_ < 0)
        return;
    const int inicio = inicioInsercao_;
    int fim = fimInsercao_;
    inicioInsercao_ = fimInsercao_ = -1;
    const QString bruto = textoBruto(document());
    int excesso = tamanhoCrLf(bruto) - limite_;
    if (excesso <= 0)
        return;
    // Drop characters from the end of what was just put in until the text fits.
    fim = qMin(fim, int(bruto.size()));
    int de = fim;
    while (excesso > 0 && de > inicio) {
        --de;
        excesso -= quebraLinha(bruto.at(de)) ? 2 : 1;
    }
    QTextCursor c(document());
    c.setPosition(de);
    c.setPosition(fim, QTextCursor::KeepAnchor);
    cortando_ = true;
    c.removeSelectedText();
    cortando_ = false;
}

QString MemoLimitado::texto() const
{
    QString r;
    for (QChar c : textoBruto(document()))
        if (quebraLinha(c))
            r += QStringLiteral("\r\n");
        else
            r += c;
    return r;
}

void MemoLimitado::defineTexto(const QString &texto)
{
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setPlainText(t);
}
