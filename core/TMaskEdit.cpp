#include "TMaskEdit.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

#include <utility>

TMaskEdit::TMaskEdit(QWidget *pai) : QLineEdit(pai), limiteSemMascara_(maxLength())
{
    connect(this, &QLineEdit::textEdited, this, [this] { editadoPeloUsuario_ = true; });
    connect(this, &QLineEdit::textChanged, this, &TMaskEdit::textoMudou);
}

void TMaskEdit::defineMascara(const QString &mascara)
{
    if (mascara == modelo_.mascara())
        return;
    const bool tinhaMascara = modelo_.temMascara();
    if (!tinhaMascara)
        limiteSemMascara_ = maxLength();
    modelo_.defineMascara(mascara);
    if (tinhaMascara && !modelo_.temMascara())
        setMaxLength(limiteSemMascara_);
    mostra(0);
}

void TMaskEdit::defineTexto(const QString &texto)
{
    modelo_.defineTexto(texto);
    mostra(0);
}

// Puts the model's shown text into the line edit; with a mask, the mask's length is the limit.
void TMaskEdit::mostra(int cursor)
{
    if (modelo_.temMascara()) {
        const QSignalBlocker semEco(this); // the text is set next, in full
        setMaxLength(modelo_.tamanhoMaximo());
    }
    editadoPeloUsuario_ = false;
    setText(modelo_.textoExibido());
    if (!modelo_.temMascara())
        modelo_.defineTexto(text()); // a free text longer than the limit was cut
    setCursorPosition(cursor);
}

// Any change of the line edit's text that did not come through the model: without a mask the
// model follows it; with one, a program's setText() or clear() is taken as an assignment, and
// an edit of the line edit's own (drag and drop, an input method, a shortcut the field does
// not handle) is undone.
void TMaskEdit::textoMudou()
{
    const bool peloUsuario = std::exchange(editadoPeloUsuario_, false);
    if (!modelo_.temMascara()) {
        modelo_.defineTexto(text());
        return;
    }
    if (text() == modelo_.textoExibido())
        return;
    if (!peloUsuario)
        modelo_.defineTexto(text());
    mostra(qMin(cursorPosition(), modelo_.tamanhoMaximo()));
}

// Types each character in turn, from the cursor or over the selection; characters the mask
// refuses are skipped. Nothing changes if none is taken.
void TMaskEdit::digitaTexto(const QString &texto)
{
    MascaraEdicao novo = modelo_;
    int cursor = cursorPosition();
    if (hasSelectedText())
        novo.apagaTrecho(cursor, selectionStart(), selectionEnd());
    bool algum = false;
    for (const QChar c : texto)
        algum = novo.digita(cursor, c) || algum;
    if (!algum)
        return;
    modelo_ = novo;
    mostra(cursor);
}

void TMaskEdit::cola()
{
    if (!modelo_.temMascara()) {
        paste();
        return;
    }
    if (!isReadOnly())
        digitaTexto(QGuiApplication::clipboard()->text());
}

void TMaskEdit::recorta()
{
    if (!modelo_.temMascara()) {
        cut();
        return;
    }
    if (isReadOnly() || !hasSelectedText())
        return;
    copy();
    apagaSelecao();
}

void TMaskEdit::apagaSelecao()
{
    if (isReadOnly() || !hasSelectedText())
        return;
    if (!modelo_.temMascara()) {
        del();
        return;
    }
    int cursor = selectionStart();
    modelo_.apagaTrecho(cursor, selectionStart(), selectionEnd());
    mostra(cursor);
}

void TMaskEdit::keyPressEvent(QKeyEvent *evento)
{
    if (!modelo_.temMascara() || isReadOnly()) {
        QLineEdit::keyPressEvent(evento);
        return;
    }
    evento->accept();
    if (evento->matches(QKeySequence::Paste)) {
        cola();
        return;
    }
    if (evento->matches(QKeySequence::Cut)) {
        recorta();
        return;
    }
    if (evento->key() == Qt::Key_Backspace || evento->key() == Qt::Key_Delete) {
        if (hasSelectedText()) {
            apagaSelecao();
            return;
        }
        int cursor = cursorPosition();
        const bool apagou =
            evento->key() == Qt::Key_Backspace ? modelo_.apagaAnterior(cursor) : modelo_.apaga(cursor);
        if (apagou)
            mostra(cursor);
        return;
    }
    const QString texto = evento->text();
    const bool comando = evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!texto.isEmpty() && texto[0].isPrint() && !comando) {
        digitaTexto(texto);
        return;
    }
    QLineEdit::keyPressEvent(evento); // moving, selecting, copying, Enter, Escape ...
}

void TMaskEdit::inputMethodEvent(QInputMethodEvent *evento)
{
    if (!modelo_.temMascara() || isReadOnly()) {
        QLineEdit::inputMethodEvent(evento);
        return;
    }
    if (!evento->commitString().isEmpty())
        digitaTexto(evento->commitString());
    evento->accept();
}

void TMaskEdit::focusOutEvent(QFocusEvent *evento)
{
    QLineEdit::focusOutEvent(evento);
    if (!modelo_.brancosAntes() || !modelo_.temMascara())
        return;
    const QString antes = modelo_.textoExibido();
    modelo_.alinhaCampos();
    if (modelo_.textoExibido() != antes)
        mostra(cursorPosition());
}

// The line edit's actions are told apart by their captions, translated as the line edit
// translates them. Should one not be recognised, its edit is still undone by textoMudou().
QMenu *TMaskEdit::criaMenuContexto()
{
    QMenu *menu = createStandardContextMenu();
    if (!modelo_.temMascara())
        return menu;
    for (QAction *acao : menu->actions()) {
        const QString legenda = acao->text().section(QLatin1Char('\t'), 0, 0);
        void (TMaskEdit::*edicao)() = nullptr;
        if (legenda == QLineEdit::tr("&Undo") || legenda == QLineEdit::tr("&Redo"))
            acao->setVisible(false);
        else if (legenda == QLineEdit::tr("&Paste"))
            edicao = &TMaskEdit::cola;
        else if (legenda == QLineEdit::tr("Cu&t"))
            edicao = &TMaskEdit::recorta;
        else if (legenda == QLineEdit::tr("Delete"))
            edicao = &TMaskEdit::apagaSelecao;
        if (edicao) {
            QObject::disconnect(acao, nullptr, this, nullptr);
            connect(acao, &QAction::triggered, this, edicao);
        }
    }
    return menu;
}

void TMaskEdit::contextMenuEvent(QContextMenuEvent *evento)
{
    QMenu *menu = criaMenuContexto();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(evento->globalPos());
}
