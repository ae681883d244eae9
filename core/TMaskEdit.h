// The masked edit field of the dialogs: a line edit whose text follows a `MascaraEdicao`.
//
//   MaskEdit1->defineMascara("999999,99");
//   MaskEdit1->defineTexto("000001,00");
//   ... MaskEdit1->texto() gives "000001,00", what the dialog hands on.
//
// With a mask, the field shows the blank sign in unfilled positions, accepts at most one
// character per position, and every edit (keys, paste, cut, the context menu) goes through
// the mask: typing overwrites, literals are stepped over, refused characters change nothing.
// Without a mask (the empty mask string, as some range fields start) it is a plain line edit
// whose length limit is `setMaxLength`'s.
#pragma once

#include "MascaraEdicao.h"

#include <QLineEdit>

class QMenu;

class TMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TMaskEdit(QWidget *pai = nullptr);

    // A new mask re-lays the characters typed so far (see `MascaraEdicao::defineMascara`);
    // the same mask again changes nothing. The field's maximum length becomes the mask's.
    void defineMascara(const QString &mascara);
    QString mascara() const { return modelo_.mascara(); }

    // Assigns the text as a program does; `texto()` is what the program reads.
    void defineTexto(const QString &texto);
    // A new mask and a new text at once, as a radio button that changes the field's kind does.
    void reinicia(const QString &mascara, const QString &texto)
    {
        defineMascara(mascara);
        defineTexto(texto);
    }
    QString texto() const { return modelo_.texto(); }

    const MascaraEdicao &modelo() const { return modelo_; }

    // The line edit's own context menu, with its paste, cut and delete going through the mask
    // and undo and redo left out while a mask is set.
    QMenu *criaMenuContexto();

    // Edits through the mask, as the keyboard and the context menu do them.
    void cola();
    void recorta();
    void apagaSelecao();

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void inputMethodEvent(QInputMethodEvent *evento) override;
    void focusOutEvent(QFocusEvent *evento) override;
    void contextMenuEvent(QContextMenuEvent *evento) override;

private:
    void digitaTexto(const QString &texto);
    void mostra(int cursor);
    void textoMudou();

    MascaraEdicao modelo_;
    int limiteSemMascara_;
    bool editadoPeloUsuario_ = false;
};
