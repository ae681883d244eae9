// The edit mask of a masked field and the field's content, without any widget.
//
// A mask string has up to three fields separated by ";":
//
//   positions[;keep literals[;blank sign]]
//
// Positions, one character of the field each:
//   0 digit, required          9 digit, optional          # digit, "+" or "-", optional
//   L letter, required         l letter, optional
//   A letter or digit, req.    a letter or digit, optional
//   C any character, required  c any character, optional
//   _ a blank that is part of the field, like any other literal
//   \ makes the character after it a literal ("\-", "\(")
//   any other character is a literal: the "," of an amount, the "/" of a date, "-", "(" ...
// Directives, which take no position:
//   ! the blanks of unfilled positions go first in the text the field gives
//   > upper case, < lower case, <> no change, for the letter positions that follow
//
// "keep literals": "0" gives the text without the literal characters; anything else, and a
// mask without this field, gives them in place ("999999,99" gives "000001,00").
// "blank sign": the character shown in an unfilled position, "_" when not given. An unfilled
// position always reaches the program (and so the driver) as a blank.
//
// Required and optional positions differ only in `completa()`: the field never refuses to
// give a text with unfilled positions, and the dialogs pass such texts on unchecked.
//
// Without a mask (the empty mask string) the field holds free text.
#pragma once

#include <QList>
#include <QString>

class MascaraEdicao {
public:
    MascaraEdicao() = default;
    explicit MascaraEdicao(const QString &mascara);

    // Changes the mask. The characters typed so far are laid again, in order, into the
    // positions of the new mask; a program that changes a mask usually assigns a text next.
    // Setting the mask the field already has changes nothing. Removing the mask keeps
    // `texto()` as the free text.
    void defineMascara(const QString &mascara);
    const QString &mascara() const { return mascara_; }
    bool temMascara() const { return !posicoes_.isEmpty(); }

    // Assigns a text, as a program does. With literals kept, the text is read piece by piece
    // between the mask's literals ("1/5/08" fills a date mask as " 1/ 5/08" under "!", as
    // "1 /5 /08" without); a literal missing from the text leaves its piece to the position
    // count ("010508" fills it as "01/05/08"). A short piece is padded with blanks after its
    // characters, or before them under "!"; a long one loses its excess characters at the end,
    // or at the start under "!". Without literals kept, the characters fill the positions in
    // order, the same way. A blank, or a character that its position does not take, leaves
    // the position unfilled.
    void defineTexto(const QString &texto);

    // The text the program reads, and the driver gets: literals in place (unless the mask says
    // "0"), a blank for each unfilled position, under "!" each piece between literals with its
    // blanks first. Without literals kept, the blanks at the end (at the start under "!") are
    // dropped as well.
    QString texto() const;

    // What the field shows: literals in place and the blank sign in each unfilled position.
    QString textoExibido() const;

    // Positions of the mask, literals included; -1 without a mask (no limit from the mask).
    int tamanhoMaximo() const { return temMascara() ? static_cast<int>(posicoes_.size()) : -1; }
    QChar sinalBranco() const { return sinalBranco_; }
    bool guardaLiterais() const { return guardaLiterais_; }
    bool brancosAntes() const { return brancosAntes_; }

    bool editavel(int posicao) const;
    bool vazia() const;    // no position filled (no text, without a mask)
    bool completa() const; // every required position filled

    // Keyboard editing. `cursor` is a position in the shown text (0 to its length); each call
    // moves it as the keyboard would and tells whether the key did something.
    //
    // digita: puts a character in the first editable position at or after the cursor and moves
    // the cursor to the next editable position, past any literals. A character the position
    // does not take is refused, except a literal of the mask: typed at that literal, just
    // before the cursor, or as the next literal ahead, it moves the cursor past it (under "!"
    // the piece just left gets its blanks first), so "01/02/08" and "1/5/08" both type a date.
    bool digita(int &cursor, QChar caractere);
    // apagaAnterior (Backspace): empties the editable position before the cursor, past literals.
    bool apagaAnterior(int &cursor);
    // apaga (Delete): empties the editable position at or after the cursor.
    bool apaga(int &cursor);
    // Empties every editable position in [inicio, fim) and puts the cursor at `inicio`.
    void apagaTrecho(int &cursor, int inicio, int fim);

    // Under "!", moves each piece's blanks to its start in the content itself, so that the
    // field shows what `texto()` gives. Nothing to do without "!".
    void alinhaCampos();

private:
    struct Posicao {
        QChar literal; // the literal character; null for an editable position
        char tipo;     // '0', '9', '#', 'L', 'l', 'A', 'a', 'C' or 'c'; 0 for a literal
        char caixa;    // '>' or '<' for letters; 0 to leave them as typed
    };

    void analisa(const QString &mascara);
    QChar aceita(int posicao, QChar caractere) const;
    int proximaEditavel(int posicao) const;
    int anteriorEditavel(int posicao) const;
    void preenche(const QList<int> &alvo, QString pedaco);
    QString conteudoAlinhado() const;
    QString digitados() const;

    QString mascara_;
    QList<Posicao> posicoes_;
    bool guardaLiterais_ = true;
    bool brancosAntes_ = false;
    QChar sinalBranco_ = QLatin1Char('_');
    // One character per position: the literal, a blank for an unfilled position, or what was
    // typed. Without a mask, the free text.
    QString conteudo_;
};
