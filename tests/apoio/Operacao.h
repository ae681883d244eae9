// What the tests of the dialogs share: the keyboard as the operator uses it, the
// fields of a dialog by name, and the payment-method table as a printer answers it.
#pragma once
#include "Console.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>
#include <string>
#include <vector>

inline QString S(const char *t)
{
    return QString::fromUtf8(t);
}

// One key pressed and released in `campo`.
inline void tecla(QWidget *campo, int codigo, const QString &texto = QString())
{
    QKeyEvent aperta(QEvent::KeyPress, codigo, Qt::NoModifier, texto);
    QApplication::sendEvent(campo, &aperta);
    QKeyEvent solta(QEvent::KeyRelease, codigo, Qt::NoModifier, texto);
    QApplication::sendEvent(campo, &solta);
}
// Types `teclas` into `campo` as the keyboard does, over what is selected.
inline void digita(QWidget *campo, const QString &teclas)
{
    for (const QChar c : teclas)
        tecla(campo, c.toUpper().unicode(), QString(c));
}
// Selects all of a field and types over it.
inline void substitui(QLineEdit *campo, const QString &teclas)
{
    campo->setFocus();
    campo->selectAll();
    digita(campo, teclas);
}
// The control of that name in the dialog; fails the test if there is none.
template <class T> T *campo(QDialog &d, const char *nome)
{
    T *c = d.findChild<T *>(QString::fromLatin1(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
}
// The line a field is typed into: the field itself, or the edit of a combo box.
inline QLineEdit *editor(QDialog &d, const char *nome)
{
    QWidget *w = campo<QWidget>(d, nome);
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->lineEdit();
    return qobject_cast<QLineEdit *>(w);
}

// The payment-method table as the printer answers it: records of a 16-character
// name padded with blanks and one gap byte (an empty name is a zeroed record), the
// records after the last name zeroed so that nothing of an earlier answer shows through.
inline std::string TabelaFormas(const std::vector<std::string> &nomes)
{
    std::string r;
    for (const std::string &n : nomes)
        r += n.empty() ? std::string(17, '\0') : (n + std::string(16, ' ')).substr(0, 16) + ',';
    r.resize(20 * 17, '\0');
    return r;
}

// A caption as drawn: without the mnemonic's '&' (a doubled one draws one).
inline QString SemMnemonico(QString t)
{
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}
// A label's text as a person reads it on screen: plain, and with a buddy, without
// the mnemonic's '&'.
inline QString TextoMostrado(const QLabel *l)
{
    QString t = l->text();
    if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(t))) {
        QTextDocument d;
        d.setHtml(t);
        t = d.toPlainText();
    }
    return l->buddy() ? SemMnemonico(t) : t;
}
