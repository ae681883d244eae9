// The masked edit fields: the text that every mask of the dialogs gives for the texts the
// dialogs assign, typing into each of them, mask changes, and the widget itself.
#include "MascaraEdicao.h"
#include "TMaskEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

// Gives the QString as a std::string, so EXPECT_EQ can compare it with the tables' char fields and
// a failure prints readable text.
std::string u8(const QString &texto)
{
    return texto.toStdString();
}

// A text assigned by a program, what the field then gives and what it shows.
struct Atribuicao {
    // The mask as the dialogs write it: position characters, backslash-escaped literals, an
    // optional leading "!", then ";0" or ";1" and the blank sign.
    const char *mascara;
    const char *atribuido;
    // What texto() returns, with a space for each unfilled position.
    const char *lido;
    // What textoExibido() returns, with the blank sign (by default '_') for each unfilled
    // position.
    const char *exibido;
};

// Found by gtest through argument lookup, so a failing row is named by its mask and assigned text,
// not by raw bytes.
void PrintTo(const Atribuicao &a, std::ostream *saida)
{
    *saida << '"' << a.mascara << "\" <- \"" << a.atribuido << '"';
}

// For example "999999999999,99" assigned "" gives twelve spaces, the comma and two spaces, shown
// as underscores; under ";0" the literals are left out of texto() but still shown.
const Atribuicao Atribuicoes[] = {
    // Item sales: quantity, unit price and discount, as set at start and by the radio buttons.
    {"9999", "0001", "0001", "0001"},
    {"9999", "0000", "0000", "0000"},
    {"9999", "0100", "0100", "0100"},
    {"9999", "1000", "1000", "1000"},
    {"9999,999", "0001,000", "0001,000", "0001,000"},
    {"999999,99", "000001,00", "000001,00", "000001,00"},
    {"99999,999", "00001,000", "00001,000", "00001,000"},
    {"99999999", "00000000", "00000000", "00000000"},
    {"99999999,99", "00000000,00", "00000000,00", "00000000,00"},
    {"99", "00", "00", "00"},
    // Subtotal adjustments: the MFD fields start empty; "Valor" sets one real.
    {"999999999999,99", "", "            ,  ", "____________,__"},
    {"999999999999,99", "000000000001,00", "000000000001,00", "000000000001,00"},
    // Cheque amount, and the amounts with the blank sign given in the mask.
    {"999999999999,99", "000000000100,00", "000000000100,00", "000000000100,00"},
    {"999999999999,99;1;_", "000000000100,00", "000000000100,00", "000000000100,00"},
    {"999999999999,99;1;_", "", "            ,  ", "____________,__"},
    // Receipt number, instalments, indexes and bank, left empty: blanks.
    {"999999", "", "      ", "______"},
    {"999999", "      ", "      ", "______"},
    {"99", "  ", "  ", "__"},
    {"99", "06", "06", "06"},
    {"99", "08", "08", "08"},
    {"999", "   ", "   ", "___"},
    {"999", "162", "162", "162"},
    // Dates: today's, and the empty ones.
    {"!99/99/00;1;_", "25/08/08", "25/08/08", "25/08/08"},
    {"!99/99/00;1;_", "  /  /  ", "  /  /  ", "__/__/__"},
    {"!99/99/00;1;_", "", "  /  /  ", "__/__/__"},
    {"!99/99/0000;1;_", "  /  /    ", "  /  /    ", "__/__/____"},
    {"!99/99/0000;1;_", "", "  /  /    ", "__/__/____"},
    {"!99/99/0000;1;_", "26/08/2008", "26/08/2008", "26/08/2008"},
    // Reduction and receipt (COO) ranges.
    {"!9999", "0001", "0001", "0001"},
    {"!9999", "9999", "9999", "9999"},
    {"!0000;1;_", "0001", "0001", "0001"},
    {"!0000;1;_", "9999", "9999", "9999"},
    {"!000000;1;_", "000001", "000001", "000001"},
    {"!000000;1;_", "999999", "999999", "999999"},
    // Postal code and telephone numbers, the literals in the text.
    {"00000\\-999;1;_", "01310-100", "01310-100", "01310-100"},
    {"00000\\-999;1;_", "12345", "12345-   ", "12345-___"},
    {"00000\\-999;1;_", "", "     -   ", "_____-___"},
    {"!\\(99\\)0000-0000;1;_", "(11)3456-7890", "(11)3456-7890", "(11)3456-7890"},
    {"!\\(99\\)0000-0000;1;_", "1134567890", "(11)3456-7890", "(11)3456-7890"},
    {"!\\(99\\)0000-0000;1;_", "", "(  )    -    ", "(__)____-____"},
    // Short and long texts: padded and cut after the characters, before them under "!".
    {"9999", "12", "12  ", "12__"},
    {"!9999", "12", "  12", "__12"},
    {"9999", "123456", "1234", "1234"},
    {"!9999", "123456", "3456", "3456"},
    // Pieces between literals; a missing literal leaves the piece to the position count.
    {"999999,99", "1,5", "1     ,5 ", "1_____,5_"},
    {"999999,99", "00000100", "000001,00", "000001,00"},
    {"!99/99/00;1;_", "1/5/08", " 1/ 5/08", "_1/_5/08"},
    {"!99/99/00;1;_", "010508", "01/05/08", "01/05/08"},
    // Characters a position does not take leave it unfilled.
    {"9999", "12a4", "12 4", "12_4"},
    {"999999,99", "abc", "      ,  ", "______,__"},
    // The rest of the mask language.
    {"999;1;*", "", "   ", "***"},
    {"99/99;0", "1234", "1234", "12/34"},
    {"99/99;0", "12", "12", "12/__"},
    {"!99/99;0", "12", "12", "__/12"},
    {">LL-99", "ab12", "AB-12", "AB-12"},
    {"<LL", "AB", "ab", "ab"},
    {"99\\;99", "12;34", "12;34", "12;34"},
    {"99_99", "12 34", "12 34", "12 34"},
    {"aaa", "a1!", "a1 ", "a1_"},
    {"ccc", "a1!", "a1!", "a1!"},
    {"###", "+1-", "+1-", "+1-"},
};

class TextoAtribuido : public testing::TestWithParam<Atribuicao> {};

TEST_P(TextoAtribuido, DaOTextoEMostraOsBrancos)
{
    const Atribuicao &caso = GetParam();
    MascaraEdicao campo(QString::fromUtf8(caso.mascara));
    campo.defineTexto(QString::fromUtf8(caso.atribuido));
    EXPECT_EQ(u8(campo.texto()), caso.lido);
    EXPECT_EQ(u8(campo.textoExibido()), caso.exibido);
    // The shown text always spans the whole mask: for "99/99;0" and "1234" texto() has 4
    // characters but the display has all 5.
    EXPECT_EQ(campo.textoExibido().size(), campo.tamanhoMaximo());
}

// One test per row of Atribuicoes, each printed through PrintTo above.
INSTANTIATE_TEST_SUITE_P(Mascaras, TextoAtribuido, testing::ValuesIn(Atribuicoes));

// Keys typed into an emptied field from its start.
struct Digitacao {
    const char *mascara;
    // Typed one character at a time from an emptied field, starting at position 0.
    const char *teclas;
    const char *lido;
    const char *exibido;
};

// Names a failing typing row by its mask and its keys.
void PrintTo(const Digitacao &d, std::ostream *saida)
{
    *saida << '"' << d.mascara << "\" typed \"" << d.teclas << '"';
}

// For example "999999,99" typed "0000125": six digits fill the integer piece "000012", the cursor
// jumps over the comma, and '5' lands in the first decimal, so texto() is "000012,5 ".
const Digitacao Digitacoes[] = {
    {"9999", "12", "12  ", "12__"},
    {"9999,999", "1,25", "1   ,25 ", "1___,25_"},
    {"999999,99", "0000125", "000012,5 ", "000012,5_"},
    {"999999,99", "1,5", "1     ,5 ", "1_____,5_"},
    {"99999,999", "12345678", "12345,678", "12345,678"},
    {"99999999", "123", "123     ", "123_____"},
    {"99999999,99", "1000000000", "10000000,00", "10000000,00"},
    {"99", "7", "7 ", "7_"},
    {"999", "16", "16 ", "16_"},
    {"999999", "42", "42    ", "42____"},
    {"999999999999,99", "1", "1           ,  ", "1___________,__"},
    {"999999999999,99;1;_", "00000000025050", "000000000250,50", "000000000250,50"},
    // Dates typed with or without their slashes.
    {"!99/99/00;1;_", "010208", "01/02/08", "01/02/08"},
    {"!99/99/00;1;_", "01/02/08", "01/02/08", "01/02/08"},
    {"!99/99/00;1;_", "1/5/08", " 1/ 5/08", "_1/_5/08"},
    {"!99/99/0000;1;_", "25082008", "25/08/2008", "25/08/2008"},
    {"!99/99/0000;1;_", "2508", "25/08/    ", "25/08/____"},
    // Under "!" the text gives a partly typed piece with its blanks first.
    {"!9999", "12", "  12", "12__"},
    {"!0000;1;_", "7", "   7", "7___"},
    {"!000000;1;_", "42", "    42", "42____"},
    {"00000\\-999;1;_", "12345", "12345-   ", "12345-___"},
    {"00000\\-999;1;_", "12345-678", "12345-678", "12345-678"},
    {"!\\(99\\)0000-0000;1;_", "1134567890", "(11)3456-7890", "(11)3456-7890"},
    {"!\\(99\\)0000-0000;1;_", "(11)3456-7890", "(11)3456-7890", "(11)3456-7890"},
    {"!\\(99\\)0000-0000;1;_", "11", "(11)    -    ", "(11)____-____"},
    // Refused: letters in digits, anything past the last position.
    {"9999", "1a2b", "12  ", "12__"},
    {"9999", "123456", "1234", "1234"},
    {">LL", "x1y", "XY", "XY"},
    {"###", "-5+", "-5+", "-5+"},
};

class TextoDigitado : public testing::TestWithParam<Digitacao> {};

TEST_P(TextoDigitado, DaOTextoEMostraOsBrancos)
{
    const Digitacao &caso = GetParam();
    MascaraEdicao campo(QString::fromUtf8(caso.mascara));
    // Empties the field first, so every row starts from blanks whatever the mask.
    campo.defineTexto(QString());
    // The cursor is passed by reference; digita moves it on, over literals too, so the keys follow
    // each other as typed.
    int cursor = 0;
    for (const QChar c : QString::fromUtf8(caso.teclas))
        campo.digita(cursor, c);
    EXPECT_EQ(u8(campo.texto()), caso.lido);
    EXPECT_EQ(u8(campo.textoExibido()), caso.exibido);
}

INSTANTIATE_TEST_SUITE_P(Mascaras, TextoDigitado, testing::ValuesIn(Digitacoes));

// The telephone mask has 13 positions: '(' , two digits, ')', four digits, '-', four digits; 0 is
// the '(' literal, 1 a digit, 8 the '-', and 13 lies past the end.
TEST(MascaraEdicao, LeOsCamposDaMascara)
{
    const MascaraEdicao padrao(QStringLiteral("999999,99"));
    EXPECT_TRUE(padrao.guardaLiterais());
    EXPECT_FALSE(padrao.brancosAntes());
    EXPECT_EQ(padrao.sinalBranco(), QLatin1Char('_'));
    EXPECT_EQ(padrao.tamanhoMaximo(), 9);

    const MascaraEdicao telefone(QStringLiteral("!\\(99\\)0000-0000;1;_"));
    EXPECT_TRUE(telefone.brancosAntes());
    EXPECT_EQ(telefone.tamanhoMaximo(), 13);
    EXPECT_FALSE(telefone.editavel(0));
    EXPECT_TRUE(telefone.editavel(1));
    EXPECT_FALSE(telefone.editavel(8));
    EXPECT_FALSE(telefone.editavel(13));

    // Five digits, the escaped '-', three digits: 9; the date 10, the amount 15.
    EXPECT_EQ(MascaraEdicao(QStringLiteral("00000\\-999;1;_")).tamanhoMaximo(), 9);
    EXPECT_EQ(MascaraEdicao(QStringLiteral("!99/99/0000;1;_")).tamanhoMaximo(), 10);
    EXPECT_EQ(MascaraEdicao(QStringLiteral("999999999999,99;1;_")).tamanhoMaximo(), 15);
    // ";0" turns off keeping literals in the text; an empty sign after ";1;" falls back to '_'.
    EXPECT_FALSE(MascaraEdicao(QStringLiteral("99;0")).guardaLiterais());
    EXPECT_EQ(MascaraEdicao(QStringLiteral("99;1;*")).sinalBranco(), QLatin1Char('*'));
    EXPECT_EQ(MascaraEdicao(QStringLiteral("99;1;")).sinalBranco(), QLatin1Char('_'));

    // Masks with only modifiers or options have no positions: no mask at all, and -1 as the
    // length, meaning no limit.
    for (const char *semPosicoes : {"", "!", ";1;_", "<>"}) {
        const MascaraEdicao livre{QString::fromUtf8(semPosicoes)};
        EXPECT_FALSE(livre.temMascara()) << semPosicoes;
        EXPECT_EQ(livre.tamanhoMaximo(), -1) << semPosicoes;
    }
}

TEST(MascaraEdicao, VaziaECompleta)
{
    // An empty date is not complete because its '0' positions are required, while '9' positions
    // may stay blank: only the year filled is enough.
    MascaraEdicao data(QStringLiteral("!99/99/0000;1;_"));
    EXPECT_TRUE(data.vazia());
    EXPECT_FALSE(data.completa()); // the year's digits are required
    data.defineTexto(QStringLiteral("  /  /2008"));
    EXPECT_FALSE(data.vazia());
    EXPECT_TRUE(data.completa());

    // A mask of '9' positions only is complete even when empty.
    MascaraEdicao quantidade(QStringLiteral("9999"));
    EXPECT_TRUE(quantidade.vazia());
    EXPECT_TRUE(quantidade.completa());

    // Without a mask, six blanks count as text, so the field is no longer empty.
    MascaraEdicao livre;
    EXPECT_TRUE(livre.vazia());
    livre.defineTexto(QStringLiteral("      "));
    EXPECT_FALSE(livre.vazia());
}

TEST(MascaraEdicao, BackspaceEDeleteEsvaziamSemDeslocar)
{
    // Erasing blanks a position in place; nothing after it shifts left.
    MascaraEdicao valor(QStringLiteral("999999,99"));
    valor.defineTexto(QStringLiteral("000001,00"));

    // Backspace from 7 steps over the comma at 6 and blanks position 5, leaving the cursor there.
    int cursor = 7; // just after the comma
    EXPECT_TRUE(valor.apagaAnterior(cursor));
    EXPECT_EQ(cursor, 5);
    EXPECT_EQ(u8(valor.texto()), "00000 ,00");

    // Delete on the comma skips it and blanks position 7, the cursor staying on 7.
    cursor = 6; // on the comma
    EXPECT_TRUE(valor.apaga(cursor));
    EXPECT_EQ(cursor, 7);
    EXPECT_EQ(u8(valor.texto()), "00000 , 0");

    // At the start, Backspace has nothing to erase; at 9 (the end) Delete and typing are refused
    // and the text stays as it was.
    cursor = 0;
    EXPECT_FALSE(valor.apagaAnterior(cursor));
    cursor = 9;
    EXPECT_FALSE(valor.apaga(cursor));
    EXPECT_FALSE(valor.digita(cursor, QLatin1Char('1')));
    EXPECT_EQ(u8(valor.texto()), "00000 , 0");

    MascaraEdicao data(QStringLiteral("!99/99/00;1;_"));
    data.defineTexto(QStringLiteral("01/02/08"));
    // The span between offsets 4 and 1 is blanked: positions 1 and 3, the '/' at 2 kept; the
    // cursor goes to 1. Under "!" each piece then gives its blanks first: "0_" reads " 0".
    data.apagaTrecho(cursor, 4, 1);
    EXPECT_EQ(cursor, 1);
    EXPECT_EQ(u8(data.textoExibido()), "0_/_2/08");
    EXPECT_EQ(u8(data.texto()), " 0/ 2/08");
}

TEST(MascaraEdicao, CursorPulaOsLiterais)
{
    // Position 0 is the literal '(', so the first digit lands on 1 and the cursor moves to 2.
    MascaraEdicao telefone(QStringLiteral("!\\(99\\)0000-0000;1;_"));
    int cursor = 0;
    ASSERT_TRUE(telefone.digita(cursor, QLatin1Char('1')));
    EXPECT_EQ(cursor, 2);
    // After position 2 the cursor also passes ')', reaching 4.
    ASSERT_TRUE(telefone.digita(cursor, QLatin1Char('1')));
    EXPECT_EQ(cursor, 4);
    // A literal already behind the cursor is accepted without moving it.
    ASSERT_TRUE(telefone.digita(cursor, QLatin1Char(')'))); // already past it
    EXPECT_EQ(cursor, 4);
    // Typing the next literal leaves the current piece unfilled and jumps past that literal, from
    // 4 to 9.
    ASSERT_TRUE(telefone.digita(cursor, QLatin1Char('-'))); // ends the piece
    EXPECT_EQ(cursor, 9);
    // A literal not ahead of the cursor is refused.
    EXPECT_FALSE(telefone.digita(cursor, QLatin1Char('(')));
    EXPECT_EQ(cursor, 9);

    // A digit on the last position, 12, moves the cursor to 13, the end; the first four-digit
    // piece stays blank because '-' ended it.
    int fim = 12;
    ASSERT_TRUE(telefone.digita(fim, QLatin1Char('9')));
    EXPECT_EQ(fim, 13);
    EXPECT_EQ(u8(telefone.texto()), "(11)    -   9");
}

TEST(MascaraEdicao, AlinhaCamposPoeOsBrancosAntes)
{
    // Under "!", alinhaCampos moves a piece's blanks before its characters: "12__" becomes "__12".
    MascaraEdicao reducao(QStringLiteral("!9999"));
    int cursor = 0;
    reducao.digita(cursor, QLatin1Char('1'));
    reducao.digita(cursor, QLatin1Char('2'));
    EXPECT_EQ(u8(reducao.textoExibido()), "12__");
    reducao.alinhaCampos();
    EXPECT_EQ(u8(reducao.textoExibido()), "__12");
    EXPECT_EQ(u8(reducao.texto()), "  12");

    // Without "!" the typed order is kept: "1___" stays.
    MascaraEdicao quantidade(QStringLiteral("9999"));
    cursor = 0;
    quantidade.digita(cursor, QLatin1Char('1'));
    quantidade.alinhaCampos();
    EXPECT_EQ(u8(quantidade.textoExibido()), "1___");
}

TEST(MascaraEdicao, TrocaDeMascaraReaproveitaOsDigitos)
{
    // A new mask takes the old characters in order: the first four of "000001,00" are "0000", the
    // comma not counted.
    MascaraEdicao valor(QStringLiteral("999999,99"));
    valor.defineTexto(QStringLiteral("000001,00"));
    valor.defineMascara(QStringLiteral("9999"));
    EXPECT_EQ(u8(valor.texto()), "0000");
    // "1000" fills the first four integer positions of the amount, the rest left blank.
    valor.defineTexto(QStringLiteral("1000"));
    valor.defineMascara(QStringLiteral("999999999999,99"));
    EXPECT_EQ(u8(valor.texto()), "1000        ,  ");

    // The same mask again keeps what was typed.
    int cursor = 0;
    valor.digita(cursor, QLatin1Char('7'));
    valor.defineMascara(QStringLiteral("999999999999,99"));
    EXPECT_EQ(u8(valor.texto()), "7000        ,  ");

    // Under "!" the digits go to the end.
    valor.defineMascara(QStringLiteral("!000000;1;_"));
    EXPECT_EQ(u8(valor.texto()), "  7000");
}

TEST(MascaraEdicao, CampoSemMascaraGanhaEPerdeAMascara)
{
    // The range fields start without a mask: empty, or six blanks.
    for (const char *inicial : {"", "      "}) {
        MascaraEdicao faixa;
        faixa.defineTexto(QString::fromUtf8(inicial));
        EXPECT_EQ(u8(faixa.texto()), inicial);
        // Once the mask is given, an empty text and six blanks both become an empty field.
        faixa.defineMascara(QStringLiteral("!000000;1;_"));
        EXPECT_TRUE(faixa.vazia()) << '"' << inicial << '"';
        EXPECT_EQ(u8(faixa.texto()), "      ");
        EXPECT_EQ(u8(faixa.textoExibido()), "______");
    }

    // "123" gains the mask as "   123", blanks first under "!".
    MascaraEdicao faixa;
    faixa.defineTexto(QStringLiteral("123"));
    faixa.defineMascara(QStringLiteral("!000000;1;_"));
    EXPECT_EQ(u8(faixa.texto()), "   123");

    // Losing the mask keeps the text, now shown exactly as it reads.
    faixa.defineMascara(QString());
    EXPECT_FALSE(faixa.temMascara());
    EXPECT_EQ(u8(faixa.texto()), "   123");
    EXPECT_EQ(u8(faixa.textoExibido()), "   123");

    // Without a mask editing shifts like a plain line: 'x' makes "   x123", two Backspaces remove
    // the 'x' and one blank, Delete removes the '1', leaving "  23" with the cursor on 2.
    int cursor = 3;
    EXPECT_TRUE(faixa.digita(cursor, QLatin1Char('x')));
    EXPECT_TRUE(faixa.apagaAnterior(cursor));
    EXPECT_TRUE(faixa.apagaAnterior(cursor));
    EXPECT_TRUE(faixa.apaga(cursor));
    EXPECT_EQ(cursor, 2);
    EXPECT_EQ(u8(faixa.texto()), "  23");
    // The span between 4 and 0 covers the whole "  23", so the field ends empty with the cursor at
    // 0.
    faixa.apagaTrecho(cursor, 4, 0);
    EXPECT_EQ(cursor, 0);
    EXPECT_TRUE(faixa.vazia());
}

// The radio buttons of the dialogs set a mask and then a text; whatever was typed before,
// the field then gives the dialog's text.
TEST(MascaraEdicao, BotoesDeRadioRedefinemMascaraETexto)
{
    // Starts from a value the operator has partly overwritten with "98,7".
    MascaraEdicao valor(QStringLiteral("999999,99"));
    valor.defineTexto(QStringLiteral("000001,00"));
    int cursor = 0;
    for (const QChar c : QStringLiteral("98,7"))
        valor.digita(cursor, c);

    const struct {
        const char *mascara, *texto;
    } cliques[] = {
        {"9999", "1000"},
        {"999999999999,99", "000000000001,00"},
        {"9999", "0100"},
        {"999999,99", "000001,00"},
        {"9999,999", "0001,000"},
        {"99999,999", "00001,000"},
        {"!99/99/00;1;_", "25/08/08"},
        {"!000000;1;_", "000001"},
        {"!0000;1;_", "9999"},
    };
    // Each click sets the mask and then the text, so the text is read under the new mask and comes
    // out exactly as the dialog gives it.
    for (const auto &clique : cliques) {
        valor.defineMascara(QString::fromUtf8(clique.mascara));
        valor.defineTexto(QString::fromUtf8(clique.texto));
        EXPECT_EQ(u8(valor.texto()), clique.texto) << clique.mascara;
    }

    // "Total" empties the field and leaves its mask.
    valor.defineMascara(QStringLiteral("!99/99/00;1;_"));
    // An empty text keeps the mask and gives the date's blanks with its slashes.
    valor.defineTexto(QString());
    EXPECT_EQ(u8(valor.mascara()), "!99/99/00;1;_");
    EXPECT_EQ(u8(valor.texto()), "  /  /  ");
}

// --- The widget -------------------------------------------------------------------------

void tecla(QWidget *campo, int codigo, const QString &texto = QString(),
           Qt::KeyboardModifiers modificadores = Qt::NoModifier)
{
    // Sends the press and the release straight to the field, so no event loop has to run.
    QKeyEvent aperta(QEvent::KeyPress, codigo, modificadores, texto);
    QApplication::sendEvent(campo, &aperta);
    QKeyEvent solta(QEvent::KeyRelease, codigo, modificadores, texto);
    QApplication::sendEvent(campo, &solta);
}

// Letter key codes equal the upper-case character's code, so the code comes from toUpper while the
// event's text keeps the character as typed.
void digita(QWidget *campo, const QString &teclas)
{
    for (const QChar c : teclas)
        tecla(campo, c.toUpper().unicode(), QString(c));
}

TEST(TMaskEdit, DigitacaoPassaPelaMascara)
{
    TMaskEdit campo;
    campo.defineMascara(QStringLiteral("999999,99"));
    campo.defineTexto(QStringLiteral("000001,00"));
    EXPECT_EQ(u8(campo.text()), "000001,00");
    EXPECT_EQ(campo.cursorPosition(), 0);

    // '1' and '2' overwrite positions 0 and 1, 'a' is refused, ',' jumps past the comma to 7, and
    // '5' overwrites 7, leaving the cursor on 8.
    digita(&campo, QStringLiteral("12a,5"));
    EXPECT_EQ(u8(campo.texto()), "120001,50");
    EXPECT_EQ(u8(campo.text()), "120001,50");
    EXPECT_EQ(campo.cursorPosition(), 8);

    // Backspace from 8 blanks 7; the line edit shows '_' where texto() has a space.
    tecla(&campo, Qt::Key_Backspace);
    EXPECT_EQ(u8(campo.text()), "120001,_0");
    EXPECT_EQ(u8(campo.texto()), "120001, 0");
    EXPECT_EQ(campo.cursorPosition(), 7);
    // From 7 it steps over the comma at 6 and blanks 5.
    tecla(&campo, Qt::Key_Backspace); // over the comma
    EXPECT_EQ(u8(campo.text()), "12000_,_0");
    EXPECT_EQ(campo.cursorPosition(), 5);
    tecla(&campo, Qt::Key_Home);
    tecla(&campo, Qt::Key_Delete);
    EXPECT_EQ(u8(campo.text()), "_2000_,_0");

    // Typing over a selection empties it first; a refused key leaves the selection alone.
    campo.selectAll();
    digita(&campo, QStringLiteral("x"));
    EXPECT_EQ(u8(campo.text()), "_2000_,_0");
    digita(&campo, QStringLiteral("5"));
    EXPECT_EQ(u8(campo.text()), "5_____,__");
    EXPECT_EQ(u8(campo.texto()), "5     ,  ");

    // Enter still reaches the line edit (and the dialog's default button).
    int enter = 0;
    // Counts returnPressed, which the line edit emits for Return.
    QObject::connect(&campo, &QLineEdit::returnPressed, [&enter] { ++enter; });
    tecla(&campo, Qt::Key_Return);
    EXPECT_EQ(enter, 1);
}

TEST(TMaskEdit, TamanhoMaximoSegueAMascara)
{
    TMaskEdit campo;
    // The limit set before the mask is replaced by the mask's 15 positions.
    campo.setMaxLength(20);
    campo.defineMascara(QStringLiteral("999999999999,99;1;_"));
    EXPECT_EQ(campo.maxLength(), 15);
    // The sixteen-digit integer piece keeps its first twelve digits, "000000000100", then ",00".
    campo.defineTexto(QStringLiteral("0000000001000000,00"));
    EXPECT_EQ(u8(campo.texto()), "000000000100,00");
    // Twelve digits fill the integer piece, the cursor jumps the comma, two more fill the
    // decimals, and the last four are refused.
    digita(&campo, QStringLiteral("123456789012345678"));
    EXPECT_EQ(u8(campo.texto()), "123456789012,34");

    campo.defineMascara(QStringLiteral("9999"));
    EXPECT_EQ(campo.maxLength(), 4);
    EXPECT_EQ(campo.text().size(), 4);

    // Without a mask the earlier limit of 20 comes back and an assigned text is cut to it.
    campo.defineMascara(QString());
    EXPECT_EQ(campo.maxLength(), 20);
    campo.defineTexto(QStringLiteral("123456789012345678901234"));
    EXPECT_EQ(u8(campo.texto()), "12345678901234567890");
}

TEST(TMaskEdit, SemMascaraEhUmaLinhaComum)
{
    TMaskEdit campo;
    EXPECT_EQ(u8(campo.texto()), "");
    campo.defineTexto(QStringLiteral("      "));
    EXPECT_EQ(u8(campo.texto()), "      ");
    // With no mask the line edit's own length limit cuts the assigned text: nine characters become
    // five.
    campo.setMaxLength(5);
    campo.defineTexto(QStringLiteral("123456789"));
    EXPECT_EQ(u8(campo.texto()), "12345");
    campo.clear();
    digita(&campo, QStringLiteral("ab1"));
    EXPECT_EQ(u8(campo.text()), "ab1");
    EXPECT_EQ(u8(campo.texto()), "ab1");

    // The range fields get their mask only at the first click.
    campo.defineTexto(QStringLiteral("      "));
    // Blanks assigned before the mask become its empty positions, shown with '_'.
    campo.defineMascara(QStringLiteral("!000000;1;_"));
    EXPECT_EQ(u8(campo.text()), "______");
    EXPECT_EQ(u8(campo.texto()), "      ");
    campo.defineTexto(QStringLiteral("000001"));
    EXPECT_EQ(u8(campo.texto()), "000001");
}

TEST(TMaskEdit, ColarERecortarPassamPelaMascara)
{
    TMaskEdit campo;
    campo.defineMascara(QStringLiteral("9999"));
    campo.defineTexto(QStringLiteral("0001"));
    QClipboard *area = QGuiApplication::clipboard();

    // Pasting "letras" into digit positions changes nothing.
    area->setText(QStringLiteral("letras"));
    tecla(&campo, Qt::Key_V, QString(), Qt::ControlModifier);
    EXPECT_EQ(u8(campo.texto()), "0001");

    // The letters are skipped, the digits fill the four positions and the rest is dropped.
    area->setText(QStringLiteral("12ab3456789"));
    campo.cola();
    EXPECT_EQ(u8(campo.texto()), "1234");

    // Cutting positions 1 and 2 puts "23" on the clipboard and blanks them in place, nothing
    // shifting.
    campo.setSelection(1, 2);
    tecla(&campo, Qt::Key_X, QString(), Qt::ControlModifier);
    EXPECT_EQ(u8(area->text()), "23");
    EXPECT_EQ(u8(campo.texto()), "1  4");

    // Ctrl with a letter is a command, not a character to type.
    tecla(&campo, Qt::Key_1, QStringLiteral("1"), Qt::ControlModifier);
    EXPECT_EQ(u8(campo.texto()), "1  4");
}

TEST(TMaskEdit, MenuDeContextoPassaPelaMascara)
{
    TMaskEdit campo;
    campo.defineMascara(QStringLiteral("!99/99/00;1;_"));
    campo.defineTexto(QStringLiteral("25/08/08"));
    QGuiApplication::clipboard()->setText(QStringLiteral("01/02/09"));
    campo.setCursorPosition(0);

    const std::unique_ptr<QMenu> menu(campo.criaMenuContexto());
    QAction *colar = nullptr;
    for (QAction *acao : menu->actions()) {
        // The part after a tab is the shortcut; QLineEdit::tr gives the caption in whatever
        // language is loaded.
        const QString legenda = acao->text().section(QLatin1Char('\t'), 0, 0);
        if (legenda == QLineEdit::tr("&Paste"))
            colar = acao;
        if (legenda == QLineEdit::tr("&Undo")) {
            EXPECT_FALSE(acao->isVisible());
        }
    }
    ASSERT_NE(colar, nullptr);
    // The menu's Paste reads the clipboard through the mask from the cursor at 0, replacing every
    // piece of the date.
    colar->trigger();
    EXPECT_EQ(u8(campo.texto()), "01/02/09");
}

TEST(TMaskEdit, MudancasPorForaDaMascara)
{
    TMaskEdit campo;
    campo.defineMascara(QStringLiteral("999999,99"));
    campo.defineTexto(QStringLiteral("000001,00"));

    // A program that uses the line edit's own setText or clear assigns a text.
    campo.setText(QStringLiteral("000002,50"));
    EXPECT_EQ(u8(campo.texto()), "000002,50");
    campo.clear();
    EXPECT_EQ(u8(campo.text()), "______,__");
    EXPECT_EQ(u8(campo.texto()), "      ,  ");

    // An edit of the line edit's own, as if by the operator, is undone.
    campo.defineTexto(QStringLiteral("000001,00"));
    // The line edit's own insert over positions 3 and 4 is undone, restoring the previous text.
    campo.setSelection(3, 2);
    campo.insert(QStringLiteral("77"));
    EXPECT_EQ(u8(campo.text()), "000001,00");
    EXPECT_EQ(u8(campo.texto()), "000001,00");
}

TEST(TMaskEdit, AoSairOsBrancosVaoParaOInicio)
{
    TMaskEdit campo;
    campo.defineMascara(QStringLiteral("!99/99/00;1;_"));
    campo.defineTexto(QString());
    // Typing '1' and pressing Tab leaves the piece as typed, "1_".
    digita(&campo, QStringLiteral("1"));
    tecla(&campo, Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_EQ(u8(campo.text()), "1_/__/__");
    EXPECT_EQ(u8(campo.texto()), " 1/  /  ");

    // Losing focus aligns the pieces: the display becomes "_1", while texto() already gave the
    // blank first.
    QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&campo, &sai);
    EXPECT_EQ(u8(campo.text()), "_1/__/__");
    EXPECT_EQ(u8(campo.texto()), " 1/  /  ");
}

TEST(TMaskEdit, SomenteLeituraNaoMuda)
{
    TMaskEdit campo;
    campo.defineMascara(QStringLiteral("99"));
    campo.defineTexto(QStringLiteral("06"));
    // In read-only mode typing, Backspace and paste all leave "06".
    campo.setReadOnly(true);
    digita(&campo, QStringLiteral("12"));
    tecla(&campo, Qt::Key_Backspace);
    QGuiApplication::clipboard()->setText(QStringLiteral("34"));
    campo.cola();
    EXPECT_EQ(u8(campo.texto()), "06");
}

} // namespace
