// Item adjustments and cancellations, and the closing of a fiscal receipt with its
// payments, through the real menu, the scripted operator and the recording driver.
#include "TabelaComandos.h"

#include "Conversao.h"
#include "Dialogo.h"
#include "TMaskEdit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <functional>
#include <string>

namespace {

using Acao = std::function<void(QDialog &)>;

// ---- what the operator does --------------------------------------------------------

QWidget *controle(QDialog &d, const char *nome)
{
    // Finds the control by object name anywhere under the dialog. A missing name fails the test
    // but returns null, which digita, clica and visivel check before use.
    QWidget *w = d.findChild<QWidget *>(QLatin1String(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
}

// sendEvent delivers the key synchronously, so the field has acted on it before tecla returns and
// the event can live on the stack. Printable characters go with key code 0 and their text.
void tecla(QWidget *w, int codigo, const QString &texto = {})
{
    QKeyEvent e(QEvent::KeyPress, codigo, Qt::NoModifier, texto);
    QCoreApplication::sendEvent(w, &e);
}

// Empties the field as the keyboard does (select all, Backspace) and types `texto`,
// key by key: length limits and masks act as they do for a person.
void digita(QDialog &d, const char *nome, const QString &texto)
{
    QWidget *w = controle(d, nome);
    if (!w)
        return;
    // An editable combo takes its typing through its line edit.
    if (auto *c = qobject_cast<QComboBox *>(w))
        w = c->lineEdit();
    // Selecting everything first lets a single Backspace empty the field. In a masked field the
    // places stay as blanks, so an emptied 8-place amount sends "        ".
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->selectAll();
    else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        m->selectAll();
    tecla(w, Qt::Key_Backspace);
    // A newline is sent as Return, so "Volte\nlogo" gives the memo two lines and reaches the
    // printer as "Volte\r\nlogo".
    for (QChar c : texto)
        if (c == QLatin1Char('\n'))
            tecla(w, Qt::Key_Return);
        else
            tecla(w, 0, QString(c));
}

void clica(QDialog &d, const char *nome)
{
    // click() toggles check boxes and radio buttons and emits their signals as a mouse click
    // would; a second click on a check box unticks it again.
    auto *b = qobject_cast<QAbstractButton *>(controle(d, nome));
    if (b)
        b->click();
}

// A plain function with the Acao signature, so it can serve as .operador or as the last step of an
// action.
void ok(QDialog &d)
{
    OperadorRoteirizado::ok(d);
}

QString texto(QDialog &d, const char *nome)
{
    QWidget *w = controle(d, nome);
    // Tested before QLineEdit because the masked field is also a QLineEdit, and that branch would
    // otherwise catch it first.
    if (auto *m = qobject_cast<TMaskEdit *>(w))
        return m->texto(); // what the dialog reads: blanks where nothing was typed
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        return m->toPlainText();
    return {};
}

bool visivel(QDialog &d, const char *nome)
{
    QWidget *w = controle(d, nome);
    // False for a missing control, for one that is hidden, and for one whose dialog is not on
    // screen.
    return w && w->isVisible();
}

// ---- expected texts ----------------------------------------------------------------

const QString Sucesso = QStringLiteral("Comando Executado com sucesso!");
// Fourteen blanks: what an untouched masked amount, "            ,  " (12 places, the comma, 2
// places), sends once the comma is dropped.
const QString Catorze = QString(14, QLatin1Char(' '));
// Two lines, each led by the printer's attribute byte 0x10.
const QString Promocional = QStringLiteral("\x10"
                                           "EVolte Sempre\r\n\x10"
                                           "BObrigado pela preferencia!");

QStringList registro(const char *rotulo)
{
    // The log of a call answered 1: the label with "1" appended, then a blank line, e.g. {"Fecha
    // Cupom:1", ""}.
    return {QString::fromUtf8(rotulo) + QLatin1Char('1'), QString()};
}

// The printer's payment-method table: 20 records of a 16-byte name and a gap byte;
// the names the printer pads with blanks, an unused record is all NULs.
std::string tabelaFormas(const std::vector<std::string> &nomes)
{
    // 20 records of 17 bytes give 340 NULs to start, so any record not written stays all NULs.
    std::string r(20 * 17, '\0');
    for (size_t i = 0; i < nomes.size(); ++i)
        if (!nomes[i].empty()) {
            // resize pads a short name with blanks and cuts a longer one to 16. "Cheque" at index
            // 2 fills bytes 34 to 49, and the gap byte at 50 becomes a comma.
            std::string n = nomes[i];
            n.resize(16, ' ');
            r.replace(i * 17, 16, n);
            r[i * 17 + 16] = ',';
        }
    return r;
}

// Listed names as the combo shows them, padded to 16. A name the operator types, such as "Cheque"
// in PagamentoMFDParcelado, goes without padding.
const QString Dinheiro = QStringLiteral("Dinheiro        ");
const QString Cheque = QStringLiteral("Cheque          ");

// ---- one table per group of commands -----------------------------------------------

// An entry of the menu "Cupom Fiscal".
QStringList cupom(const char *entrada)
{
    // The menu path: the menu's title, then the entry's text, read as UTF-8 so accented entries
    // match.
    return {QStringLiteral("Cupom Fiscal"), QString::fromUtf8(entrada)};
}

// Fixture for the receipt commands. Unlike the day fixture, its expected calls include the
// payment-method capture that each payment or closing dialog makes when shown.
class Fechamento : public TabelaComandos {
protected:
    Fechamento()
    {
        // Every capture answers 1 with a table of Dinheiro then Cheque, unless a test replaces the
        // answer.
        driver.respondeSempre("ECF_VerificaDescricaoFormasPagamento",
                              {1, {tabelaFormas({"Dinheiro", "Cheque"})}});
    }

    // Runs the menu entry with the operator's script; returns the new log lines.
    void executa(const char *entrada, Acao acao = {})
    {
        // The action is queued before the menu runs so the dialog finds it when shown. With no
        // action queued, the dialog is closed, as the cases named "Fechado" expect.
        if (acao)
            operador_.dialogos.push_back(std::move(acao));
        menu(cupom(entrada));
    }
};

// Each CasoComando gets its own fixture. confere checks the titles shown, the calls, the new log
// lines and the bar texts the case lists.
class Tabela : public Fechamento, public ::testing::WithParamInterface<CasoComando> {};

TEST_P(Tabela, Comando)
{
    confere(GetParam());
}

// ---- item adjustments and cancellations --------------------------------------------

std::vector<CasoComando> casosItens()
{
    const QString desconto = QStringLiteral("Desconto Sobre Item Vendido");
    const QString acrescimoMFD = QStringLiteral("Desconto/Acréscimo Sobre Item Vendido");
    const QString generico = QStringLiteral("Cancela Item Genérico");
    const QString cancelaItem = QStringLiteral("Cancela Acréscimo Desconto Item MFD");
    const QString cancelaSubtotal = QStringLiteral("Cancela Acréscimo Desconto Subtotal MFD");
    // Returns an action that picks the given option, types item 5 and presses OK. opcao is copied
    // into it because the action runs after cancela has returned.
    auto cancela = [&](const char *opcao) {
        return [opcao](QDialog &d) {
            clica(d, opcao);
            digita(d, "Edit1", QStringLiteral("5"));
            ok(d);
        };
    };
    // Each case starts from the dialogs' initial values. The item-discount cases default to "D",
    // "$" and the short amount "00000100".
    return {
        {.caso = "DescontoValorInicial",
         .menu = cupom("Desconto Sobre Item Vendido"),
         .operador =
             [](QDialog &d) {
                 // Only the item is typed, so the initial short amount "000001,00" goes without
                 // its comma as "00000100".
                 digita(d, "Edit1", QStringLiteral("3"));
                 ok(d);
             },
         .mostrado = {desconto},
         .chamadas = {QStringLiteral("ECF_DescontoSobreItemVendido(\"3\", \"$\", \"00000100\")")},
         .log = registro("Desconto Sobre Item Vendido:"),
         .barra0 = desconto,
         .barra1 = Sucesso},
        {.caso = "DescontoPercentual",
         .menu = cupom("Desconto Sobre Item Vendido"),
         .operador =
             [](QDialog &d) {
                 digita(d, "Edit1", QStringLiteral("3"));
                 // Percentual replaces the amount with "1000", which is sent together with "%".
                 clica(d, "RB_DescontoPercentual");
                 ok(d);
             },
         .mostrado = {desconto},
         .chamadas = {QStringLiteral("ECF_DescontoSobreItemVendido(\"3\", \"%\", \"1000\")")},
         .log = registro("Desconto Sobre Item Vendido:"),
         .barra0 = desconto,
         .barra1 = Sucesso},
        // Three characters at most, and the item's first comma goes too.
        {.caso = "DescontoItemNoLimiteSemVirgula",
         .menu = cupom("Desconto Sobre Item Vendido"),
         .operador =
             [](QDialog &d) {
                 // Edit1 takes three characters, so "1,234" keeps "1,2"; with its first comma
                 // dropped, the item goes as "12".
                 digita(d, "Edit1", QStringLiteral("1,234"));
                 ok(d);
             },
         .mostrado = {desconto},
         .chamadas = {QStringLiteral("ECF_DescontoSobreItemVendido(\"12\", \"$\", \"00000100\")")},
         .log = registro("Desconto Sobre Item Vendido:"),
         .barra0 = desconto,
         .barra1 = Sucesso},
        {.caso = "DescontoFechado", .menu = cupom("Desconto Sobre Item Vendido"), .mostrado = {desconto}},
        {.caso = "AcrescimoItemMFD",
         .menu = cupom("Acréscimo Desconto Item MFD"),
         .operador =
             [](QDialog &d) {
                 digita(d, "Edit1", QStringLiteral("2"));
                 // Acréscimo sends "A" in place of the default "D".
                 clica(d, "RB_Acrescimo");
                 ok(d);
             },
         .mostrado = {acrescimoMFD},
         .chamadas = {QStringLiteral("ECF_AcrescimoDescontoItemMFD(\"2\", \"A\", \"$\", \"00000100\")")},
         .log = registro("Acrescimo Desconto Item MFD:"),
         .barra0 = QStringLiteral("Acréscimo Desconto Item MFD"),
         .barra1 = Sucesso},
        // An emptied amount goes as its blanks; an empty item goes as no text at all.
        {.caso = "DescontoItemMFDEmBranco",
         .menu = cupom("Acréscimo Desconto Item MFD"),
         .operador =
             [](QDialog &d) {
                 digita(d, "MaskEdit1", {});
                 ok(d);
             },
         .mostrado = {acrescimoMFD},
         .chamadas = {QStringLiteral("ECF_AcrescimoDescontoItemMFD(null, \"D\", \"$\", \"        \")")},
         .log = registro("Acrescimo Desconto Item MFD:"),
         .barra0 = QStringLiteral("Acréscimo Desconto Item MFD"),
         .barra1 = Sucesso},
        {.caso = "AcrescimoItemMFDFechado",
         .menu = cupom("Acréscimo Desconto Item MFD"),
         .mostrado = {acrescimoMFD}},
        {.caso = "CancelaItemAnterior",
         .menu = cupom("Cancela Item Anterior"),
         .chamadas = {QStringLiteral("ECF_CancelaItemAnterior()")},
         .log = registro("Cancela Item Anterior:"),
         .barra0 = QStringLiteral("Cancela Item Anterior"),
         .barra1 = Sucesso},
        {.caso = "CancelaItemGenerico",
         .menu = cupom("Cancela Item Genérico"),
         .operador =
             [](QDialog &d) {
                 digita(d, "Edit1", QStringLiteral("7"));
                 ok(d);
             },
         .mostrado = {generico},
         .chamadas = {QStringLiteral("ECF_CancelaItemGenerico(\"7\")")},
         .log = registro("Cancela Item Genérico:"),
         .barra0 = generico,
         .barra1 = Sucesso},
        {.caso = "CancelaItemGenericoVazio",
         .menu = cupom("Cancela Item Genérico"),
         .operador = ok,
         .mostrado = {generico},
         .chamadas = {QStringLiteral("ECF_CancelaItemGenerico(null)")},
         .log = registro("Cancela Item Genérico:"),
         .barra0 = generico,
         .barra1 = Sucesso},
        // A character code page 1252 cannot hold reaches the printer as "?".
        {.caso = "CancelaItemGenericoFora1252",
         .menu = cupom("Cancela Item Genérico"),
         .operador =
             [](QDialog &d) {
                 digita(d, "Edit1", QStringLiteral("Ω1"));
                 ok(d);
             },
         .mostrado = {generico},
         .chamadas = {QStringLiteral("ECF_CancelaItemGenerico(\"?1\")")},
         .log = registro("Cancela Item Genérico:"),
         .barra0 = generico,
         .barra1 = Sucesso},
        {.caso = "CancelaItemGenericoFechado",
         .menu = cupom("Cancela Item Genérico"),
         .mostrado = {generico}},
        {.caso = "CancelaAcrescimoItem",
         .menu = cupom("Cancela Acréscimo Desconto Item MFD"),
         .operador = cancela("RBAcrescimo"),
         .mostrado = {cancelaItem},
         .chamadas = {QStringLiteral("ECF_CancelaAcrescimoDescontoItemMFD(\"A\", \"5\")")},
         .log = registro("Cancela Acréscimo Desconto Item MFD:"),
         .barra0 = cancelaItem,
         .barra1 = Sucesso},
        {.caso = "CancelaDescontoItem",
         .menu = cupom("Cancela Acréscimo Desconto Item MFD"),
         .operador = cancela("RBDesconto"),
         .mostrado = {cancelaItem},
         .chamadas = {QStringLiteral("ECF_CancelaAcrescimoDescontoItemMFD(\"D\", \"5\")")},
         .log = registro("Cancela Acréscimo Desconto Item MFD:"),
         .barra0 = cancelaItem,
         .barra1 = Sucesso},
        {.caso = "CancelaUltimoLancamento",
         .menu = cupom("Cancela Acréscimo Desconto Item MFD"),
         .operador = cancela("RBUltimo"),
         .mostrado = {cancelaItem},
         .chamadas = {QStringLiteral("ECF_CancelaAcrescimoDescontoItemMFD(\"U\", \"5\")")},
         .log = registro("Cancela Acréscimo Desconto Item MFD:"),
         .barra0 = cancelaItem,
         .barra1 = Sucesso},
        {.caso = "CancelaUltimosLancamentos",
         .menu = cupom("Cancela Acréscimo Desconto Item MFD"),
         .operador = cancela("RBUltimoT"),
         .mostrado = {cancelaItem},
         .chamadas = {QStringLiteral("ECF_CancelaAcrescimoDescontoItemMFD(\"X\", \"5\")")},
         .log = registro("Cancela Acréscimo Desconto Item MFD:"),
         .barra0 = cancelaItem,
         .barra1 = Sucesso},
        {.caso = "CancelaItemFechado",
         .menu = cupom("Cancela Acréscimo Desconto Item MFD"),
         .mostrado = {cancelaItem}},
        {.caso = "CancelaSubtotalSoOTipo",
         .menu = cupom("Cancela Acrescimo Desconto Subtotal MFD"),
         .operador =
             [](QDialog &d) {
                 // The subtotal cancellation hides the item field and its label, and its call
                 // takes the type letter alone.
                 EXPECT_FALSE(visivel(d, "Edit1"));
                 EXPECT_FALSE(visivel(d, "Label1"));
                 clica(d, "RBDesconto");
                 ok(d);
             },
         .mostrado = {cancelaSubtotal},
         .chamadas = {QStringLiteral("ECF_CancelaAcrescimoDescontoSubtotalMFD(\"D\")")},
         .log = registro("Cancela Acréscimo Desconto Subtotal MFD:"),
         .barra0 = cancelaSubtotal,
         .barra1 = Sucesso},
        {.caso = "CancelaSubtotalFechado",
         .menu = cupom("Cancela Acrescimo Desconto Subtotal MFD"),
         .mostrado = {cancelaSubtotal}},
    };
}

// The item cases; NomeCaso names each instance from its case.
INSTANTIATE_TEST_SUITE_P(Itens, Tabela, ::testing::ValuesIn(casosItens()), NomeCaso);

// ---- receipt closing ---------------------------------------------------------------

QString fechaCupom(const QString &forma, const char *tipo, const char *valorTipo, const QString &valor,
                   const QString &pago, const QString &mensagem)
{
    // The closing's six arguments in order: payment method, "A" or "D", "$" or "%", the adjustment
    // amount, the amount paid and the message, each in quotes.
    return QStringLiteral("ECF_FechaCupom(\"%1\", \"%2\", \"%3\", \"%4\", \"%5\", \"%6\")")
        .arg(forma, QLatin1String(tipo), QLatin1String(valorTipo), valor, pago, mensagem);
}

std::vector<CasoComando> casosFechamento()
{
    // Titles the dialogs show, compared with .mostrado and with barra0.
    const QString inicia = QStringLiteral("Inicia Fechamento do Cupom");
    const QString iniciaMFD = QStringLiteral("Inicia Fechamento Cupom MFD");
    const QString subtotalMFD = QStringLiteral("Acréscimo Desconto Subtotal MFD");
    const QString fecha = QStringLiteral("Fecha Cupom");
    // The capture as the driver records it; it comes first in the calls of each case below whose
    // dialog lists payment methods.
    const QString captura = QStringLiteral("ECF_VerificaDescricaoFormasPagamento(out)");
    const QString pagamento = QStringLiteral("Efetua Forma de Pagamento");
    const QString termina = QStringLiteral("Termina Fechamento Cupom");
    // A letter, "$" or "%", then the acréscimo amount and the desconto amount, in the order
    // IniciaMFDSoAcrescimoValor and IniciaMFDSoDescontoPercentual bear out.
    auto mfd = [](const QString &a, const char *t, const QString &acrescimo, const QString &desconto) {
        return QStringLiteral("ECF_IniciaFechamentoCupomMFD(\"%1\", \"%2\", \"%3\", \"%4\")")
            .arg(a, QLatin1String(t), acrescimo, desconto);
    };
    return {
        {.caso = "IniciaValorInicial",
         .menu = cupom("Inicia Fechamento do Cupom"),
         .operador = ok,
         .mostrado = {inicia},
         .chamadas = {QStringLiteral("ECF_IniciaFechamentoCupom(\"D\", \"$\", \"00000100\")")},
         .log = registro("Inicia Fechamento do Cupom:"),
         .barra0 = inicia,
         .barra1 = Sucesso},
        {.caso = "IniciaPercentual",
         .menu = cupom("Inicia Fechamento do Cupom"),
         .operador =
             [](QDialog &d) {
                 // Percentual with nothing else changed gives "%" and "1000"; the letter stays
                 // "D".
                 clica(d, "RB_DescontoPercentual");
                 ok(d);
             },
         .mostrado = {inicia},
         .chamadas = {QStringLiteral("ECF_IniciaFechamentoCupom(\"D\", \"%\", \"1000\")")},
         .log = registro("Inicia Fechamento do Cupom:"),
         .barra0 = inicia,
         .barra1 = Sucesso},
        // "Valor" gives the amount its full width: fourteen digits once the comma is out.
        {.caso = "IniciaPercentualDepoisValor",
         .menu = cupom("Inicia Fechamento do Cupom"),
         .operador =
             [](QDialog &d) {
                 // Valor after Percentual gives the full 14-digit amount, and Acréscimo turns the
                 // letter to "A".
                 clica(d, "RB_DescontoPercentual");
                 clica(d, "RB_DescontoValor");
                 clica(d, "RB_Acrescimo");
                 ok(d);
             },
         .mostrado = {inicia},
         .chamadas = {QStringLiteral("ECF_IniciaFechamentoCupom(\"A\", \"$\", \"00000000000100\")")},
         .log = registro("Inicia Fechamento do Cupom:"),
         .barra0 = inicia,
         .barra1 = Sucesso},
        {.caso = "IniciaValorLogoDeInicio",
         .menu = cupom("Inicia Fechamento do Cupom"),
         .operador =
             [](QDialog &d) {
                 // Clicking Valor, even as the first click, replaces the short initial "00000100"
                 // with the full-width "00000000000100".
                 clica(d, "RB_DescontoValor");
                 ok(d);
             },
         .mostrado = {inicia},
         .chamadas = {QStringLiteral("ECF_IniciaFechamentoCupom(\"D\", \"$\", \"00000000000100\")")},
         .log = registro("Inicia Fechamento do Cupom:"),
         .barra0 = inicia,
         .barra1 = Sucesso},
        {.caso = "IniciaFechado", .menu = cupom("Inicia Fechamento do Cupom"), .mostrado = {inicia}},
        {.caso = "IniciaMFDSemCaixas",
         .menu = cupom("Inicia Fechamento Cupom MFD"),
         .operador = ok,
         .mostrado = {iniciaMFD},
         .chamadas = {mfd(QStringLiteral("A"), "$", Catorze, Catorze)},
         .log = registro("Inicia Fechamento do Cupom MFD:"),
         .barra0 = QStringLiteral("Inicia Fechamento do Cupom MFD"),
         .barra1 = Sucesso},
        {.caso = "IniciaMFDSoDescontoPercentual",
         .menu = cupom("Inicia Fechamento Cupom MFD"),
         .operador =
             [](QDialog &d) {
                 // Only the desconto box is ticked when Percentual is clicked, so only its field
                 // takes "1000". The acréscimo field sends its 14 blanks, and the letter becomes
                 // "D".
                 clica(d, "CBDesconto");
                 clica(d, "RB_DescontoPercentual");
                 ok(d);
             },
         .mostrado = {iniciaMFD},
         .chamadas = {mfd(QStringLiteral("D"), "%", Catorze, QStringLiteral("1000"))},
         .log = registro("Inicia Fechamento do Cupom MFD:"),
         .barra0 = QStringLiteral("Inicia Fechamento do Cupom MFD"),
         .barra1 = Sucesso},
        {.caso = "IniciaMFDSoAcrescimoValor",
         .menu = cupom("Inicia Fechamento Cupom MFD"),
         .operador =
             [](QDialog &d) {
                 // With only acréscimo ticked, Valor fills that field with "00000000000100" and
                 // leaves the desconto field blank.
                 clica(d, "CBAcrescimo");
                 clica(d, "RB_DescontoValor");
                 ok(d);
             },
         .mostrado = {iniciaMFD},
         .chamadas = {mfd(QStringLiteral("A"), "$", QStringLiteral("00000000000100"), Catorze)},
         .log = registro("Inicia Fechamento do Cupom MFD:"),
         .barra0 = QStringLiteral("Inicia Fechamento do Cupom MFD"),
         .barra1 = Sucesso},
        {.caso = "IniciaMFDAmbasAsCaixas",
         .menu = cupom("Inicia Fechamento Cupom MFD"),
         .operador =
             [](QDialog &d) {
                 // Both boxes are ticked before the click, so both fields take "1000".
                 clica(d, "CBAcrescimo");
                 clica(d, "CBDesconto");
                 clica(d, "RB_DescontoPercentual");
                 ok(d);
             },
         .mostrado = {iniciaMFD},
         .chamadas = {mfd(QStringLiteral("A"), "%", QStringLiteral("1000"), QStringLiteral("1000"))},
         .log = registro("Inicia Fechamento do Cupom MFD:"),
         .barra0 = QStringLiteral("Inicia Fechamento do Cupom MFD"),
         .barra1 = Sucesso},
        {.caso = "IniciaMFDFechado", .menu = cupom("Inicia Fechamento Cupom MFD"), .mostrado = {iniciaMFD}},
        {.caso = "SubtotalMFDAcrescimo",
         .menu = cupom("Acréscimo ou Desconto Subtotal MFD"),
         .operador =
             [](QDialog &d) {
                 // Acréscimo on the subtotal dialog sends "A" with the short initial amount.
                 clica(d, "RB_Acrescimo");
                 ok(d);
             },
         .mostrado = {subtotalMFD},
         .chamadas = {QStringLiteral("ECF_AcrescimoDescontoSubtotalMFD(\"A\", \"$\", \"00000100\")")},
         .log = registro("Acréscimo Desconto Subtotal MFD:"),
         .barra0 = subtotalMFD,
         .barra1 = Sucesso},
        {.caso = "SubtotalMFDFechado",
         .menu = cupom("Acréscimo ou Desconto Subtotal MFD"),
         .mostrado = {subtotalMFD}},
        {.caso = "TotalizaSemDialogo",
         .menu = cupom("Totaliza Cupom MFD"),
         .chamadas = {QStringLiteral("ECF_TotalizaCupomMFD()")},
         .log = registro("Totaliza Cupom MFD:"),
         .barra0 = QStringLiteral("Totaliza Cupom MFD"),
         .barra1 = Sucesso},
        // The payments send the amount without its comma.
        {.caso = "PagamentoValoresIniciais",
         .menu = cupom("Efetua Forma de Pagamento"),
         .operador = ok,
         .mostrado = {pagamento},
         .chamadas = {captura,
                      QStringLiteral("ECF_EfetuaFormaPagamento(\"%1\", \"00000000010000\")").arg(Dinheiro)},
         .log = registro("Efetua Forma de Pagamento:"),
         .barra0 = pagamento,
         .barra1 = Sucesso},
        {.caso = "PagamentoFechado",
         .menu = cupom("Efetua Forma de Pagamento"),
         .mostrado = {pagamento},
         .chamadas = {captura},
         .barra0 = QStringLiteral("Capturando Meios de Pagamento"),
         .barra1 = QStringLiteral("Aguarde ...")},
        {.caso = "PagamentoComDescricao",
         .menu = cupom("Efetua Forma Pagamento Descricao Forma"),
         .operador = ok,
         .mostrado = {QStringLiteral("Efetua Forma de Pagamento Descricao Forma")},
         .chamadas = {captura,
                      QStringLiteral("ECF_EfetuaFormaPagamentoDescricaoForma(\"%1\", \"00000000010000\", "
                                     "\"Comentários sobre o pagamento\")")
                          .arg(Dinheiro)},
         .log = registro("Efetua Forma de Pagamento Descricao:"),
         .barra0 = pagamento,
         .barra1 = Sucesso},
        {.caso = "PagamentoComDescricaoFechado",
         .menu = cupom("Efetua Forma Pagamento Descricao Forma"),
         .mostrado = {QStringLiteral("Efetua Forma de Pagamento Descricao Forma")},
         .chamadas = {captura},
         .barra0 = QStringLiteral("Capturando Meios de Pagamento"),
         .barra1 = QStringLiteral("Aguarde ...")},
        {.caso = "PagamentoMFDParcelado",
         .menu = cupom("Efetua Forma Pagamento MFD"),
         .operador =
             [](QDialog &d) {
                 // The typed name goes without padding, and the 14 digits fill the amount's
                 // places. The driver takes the instalments "03" before the description "Cartão",
                 // the reverse of the order they are typed.
                 digita(d, "ComboBox1", QStringLiteral("Cheque"));
                 digita(d, "MaskEdit1", QStringLiteral("00000000255050"));
                 digita(d, "Edit1", QStringLiteral("Cartão"));
                 digita(d, "MaskEdit2", QStringLiteral("03"));
                 ok(d);
             },
         .mostrado = {QStringLiteral("Efetua Forma de Pagamento MFD")},
         .chamadas = {captura,
                      QStringLiteral("ECF_EfetuaFormaPagamentoMFD(\"Cheque\", \"00000000255050\", \"03\", "
                                     "\"Cartão\")")},
         .log = registro("Efetua Forma de Pagamento MFD:"),
         .barra0 = QStringLiteral("Efetua Forma de Pagamento MFD"),
         .barra1 = Sucesso},
        {.caso = "PagamentoMFDFechado",
         .menu = cupom("Efetua Forma Pagamento MFD"),
         .mostrado = {QStringLiteral("Efetua Forma de Pagamento MFD")},
         .chamadas = {captura},
         .barra0 = QStringLiteral("Capturando Meios de Pagamento"),
         .barra1 = QStringLiteral("Aguarde ...")},
        {.caso = "TerminaComAMensagem",
         .menu = cupom("Termina Fechamento Cupom"),
         .operador = ok,
         .mostrado = {termina},
         .chamadas = {QStringLiteral("ECF_TerminaFechamentoCupom(\"%1\")").arg(Promocional)},
         .log = registro("Termina Fechamento Cupom:"),
         .barra0 = QStringLiteral("Terminal Fechamento Cupom"),
         .barra1 = Sucesso},
        // Closed before any OK of the description dialog: the slot is still empty.
        {.caso = "TerminaFechadoAindaChama",
         .menu = cupom("Termina Fechamento Cupom"),
         .mostrado = {termina},
         .chamadas = {QStringLiteral("ECF_TerminaFechamentoCupom(null)")},
         .log = registro("Termina Fechamento Cupom:"),
         .barra0 = QStringLiteral("Terminal Fechamento Cupom"),
         .barra1 = Sucesso},
        // The one-step closing sends its amounts with their commas.
        {.caso = "FechaValoresIniciais",
         .menu = cupom("Fecha Cupom"),
         .operador = ok,
         .mostrado = {fecha},
         .chamadas = {captura, fechaCupom(Dinheiro, "D", "$", QStringLiteral("000001,00"),
                                          QStringLiteral("000000000100,00"), Promocional)},
         .log = registro("Fecha Cupom:"),
         .barra0 = fecha,
         .barra1 = Sucesso},
        {.caso = "FechaOutraFormaPercentualAcrescimo",
         .menu = cupom("Fecha Cupom"),
         .operador =
             [](QDialog &d) {
                 // A typed payment method, Percentual's "1000" as the adjustment, "A", and a
                 // two-line message that reaches the printer with CR LF between its lines; the
                 // amount paid keeps its comma.
                 digita(d, "ComboBox1", QStringLiteral("Cheque"));
                 clica(d, "RB_DescontoPercentual");
                 clica(d, "RB_Acrescimo");
                 digita(d, "Memo1", QStringLiteral("Volte\nlogo"));
                 ok(d);
             },
         .mostrado = {fecha},
         .chamadas = {captura,
                      fechaCupom(QStringLiteral("Cheque"), "A", "%", QStringLiteral("1000"),
                                 QStringLiteral("000000000100,00"), QStringLiteral("Volte\r\nlogo"))},
         .log = registro("Fecha Cupom:"),
         .barra0 = fecha,
         .barra1 = Sucesso},
        {.caso = "FechaValorCheio",
         .menu = cupom("Fecha Cupom"),
         .operador =
             [](QDialog &d) {
                 // Valor gives the full 15-character form with its comma, "000000000001,00", in
                 // place of the initial "000001,00".
                 clica(d, "RB_DescontoValor");
                 ok(d);
             },
         .mostrado = {fecha},
         .chamadas = {captura, fechaCupom(Dinheiro, "D", "$", QStringLiteral("000000000001,00"),
                                          QStringLiteral("000000000100,00"), Promocional)},
         .log = registro("Fecha Cupom:"),
         .barra0 = fecha,
         .barra1 = Sucesso},
        // The message takes 200 characters; what is typed beyond them is lost.
        {.caso = "FechaMensagemNoLimite",
         .menu = cupom("Fecha Cupom"),
         .operador =
             [](QDialog &d) {
                 // 205 characters are typed and the memo's limit keeps 200.
                 digita(d, "Memo1", QString(205, QLatin1Char('m')));
                 ok(d);
             },
         .mostrado = {fecha},
         .chamadas = {captura, fechaCupom(Dinheiro, "D", "$", QStringLiteral("000001,00"),
                                          QStringLiteral("000000000100,00"), QString(200, QLatin1Char('m')))},
         .log = registro("Fecha Cupom:"),
         .barra0 = fecha,
         .barra1 = Sucesso},
        // The capture ran when the dialog showed; closing it leaves its traces only.
        {.caso = "FechaFechado",
         .menu = cupom("Fecha Cupom"),
         .mostrado = {fecha},
         .chamadas = {captura},
         .barra0 = QStringLiteral("Capturando Meios de Pagamento"),
         .barra1 = QStringLiteral("Aguarde ...")},
        {.caso = "ResumidoSoFormaEMensagem",
         .menu = cupom("Fecha Cupom Resumido"),
         .operador = ok,
         .mostrado = {fecha},
         .chamadas = {captura,
                      QStringLiteral("ECF_FechaCupomResumido(\"%1\", \"%2\")").arg(Dinheiro, Promocional)},
         .log = registro("Fecha Cupom:"),
         .barra0 = fecha,
         .barra1 = Sucesso},
        // An emptied payment method is not the marker: the call goes, with no text.
        {.caso = "ResumidoSemForma",
         .menu = cupom("Fecha Cupom Resumido"),
         .operador =
             [](QDialog &d) {
                 // Both fields are emptied, and each goes as no text, shown as null.
                 digita(d, "ComboBox1", {});
                 digita(d, "Memo1", {});
                 ok(d);
             },
         .mostrado = {fecha},
         .chamadas = {captura, QStringLiteral("ECF_FechaCupomResumido(null, null)")},
         .log = registro("Fecha Cupom:"),
         .barra0 = fecha,
         .barra1 = Sucesso},
        {.caso = "ResumidoFechado",
         .menu = cupom("Fecha Cupom Resumido"),
         .mostrado = {fecha},
         .chamadas = {captura},
         .barra0 = QStringLiteral("Capturando Meios de Pagamento"),
         .barra1 = QStringLiteral("Aguarde ...")},
    };
}

INSTANTIATE_TEST_SUITE_P(Fechamentos, Tabela, ::testing::ValuesIn(casosFechamento()), NomeCaso);

// ---- layouts and what the dialogs keep ------------------------------------------------

// One dialog, three layouts; every layout hands on every field, hidden or not, and
// the choices made under one command are there under the next.
TEST_F(Fechamento, ItemTemTresLeiautesEGuardaAsEscolhas)
{
    // What an action saw in the dialog before acting.
    struct Visto {
        int altura = 0;
        bool valor = false, tipo = false, item = false;
    };
    // Wraps an action so it first records the dialog's height and which parts show. v is taken by
    // reference and read after executa returns.
    auto olha = [](Visto &v, Acao depois) {
        return [&v, depois](QDialog &d) {
            // "GBTIpo" is the group's object name as the dialogs spell it.
            v = {static_cast<TDialogo &>(d).Height(), visivel(d, "GBValor"), visivel(d, "GBTIpo"),
                 visivel(d, "Edit1")};
            depois(d);
        };
    };
    Visto maior, medio, menor;
    // The fullest layout. Percentual, Acréscimo and item 4 are chosen here and left in place for
    // the two commands after.
    executa("Acréscimo Desconto Item MFD", olha(maior, [](QDialog &d) {
                clica(d, "RB_DescontoPercentual");
                clica(d, "RB_Acrescimo");
                digita(d, "Edit1", QStringLiteral("4"));
                ok(d);
            }));
    // OK is pressed untouched, yet the call sends "4", "%" and "1000": the item and amount chosen
    // under the previous command.
    executa("Desconto Sobre Item Vendido", olha(medio, ok));
    // The smallest layout shows only the item, which still holds 4.
    executa("Cancela Item Genérico", olha(menor, ok));

    EXPECT_EQ(maior.altura, 214);
    EXPECT_TRUE(maior.valor && maior.tipo && maior.item);
    EXPECT_EQ(medio.altura, 182);
    EXPECT_TRUE(medio.valor && medio.item);
    EXPECT_FALSE(medio.tipo);
    EXPECT_EQ(menor.altura, 88);
    EXPECT_TRUE(menor.item);
    EXPECT_FALSE(menor.valor || menor.tipo);

    EXPECT_EQ(driver.chamadas(),
              (QStringList{QStringLiteral("ECF_AcrescimoDescontoItemMFD(\"4\", \"A\", \"%\", \"1000\")"),
                           QStringLiteral("ECF_DescontoSobreItemVendido(\"4\", \"%\", \"1000\")"),
                           QStringLiteral("ECF_CancelaItemGenerico(\"4\")")}));
    // The hidden groups were copied too.
    const ParametrosComando &p = janela->Parametros;
    // After Cancela Item Genérico, whose layout hides both groups, the slots still hold the
    // choices made under the first command.
    EXPECT_EQ(p.ValorAcrescimoDesconto, QStringLiteral("1000"));
    EXPECT_EQ(p.TipoAcrescimoDesconto, QStringLiteral("%"));
    EXPECT_EQ(p.AcrescimoOuDesconto, QStringLiteral("A"));
}

// "Valor" brings back the short amount of this dialog, not the full width of the
// subtotal dialogs.
TEST_F(Fechamento, ItemVoltaAoValorCurto)
{
    // On this fixture Edit1 was never filled, so the item goes as null.
    executa("Desconto Sobre Item Vendido", [](QDialog &d) {
        clica(d, "RB_DescontoPercentual");
        EXPECT_EQ(texto(d, "MaskEdit1"), QStringLiteral("1000"));
        clica(d, "RB_DescontoValor");
        EXPECT_EQ(texto(d, "MaskEdit1"), QStringLiteral("000001,00"));
        // Eight digits fill the short mask's 6 and 2 places; without the comma they are sent as
        // "12345678".
        digita(d, "MaskEdit1", QStringLiteral("12345678"));
        ok(d);
    });
    EXPECT_EQ(driver.chamadas(),
              QStringList{QStringLiteral("ECF_DescontoSobreItemVendido(null, \"$\", \"12345678\")")});
}

TEST_F(Fechamento, CancelamentoMostraOItemDeNovoForaDoSubtotal)
{
    executa("Cancela Acrescimo Desconto Subtotal MFD", [](QDialog &d) {
        // Set directly rather than typed, since this layout hides Edit1.
        static_cast<QLineEdit *>(controle(d, "Edit1"))->setText(QStringLiteral("9"));
        ok(d);
    });
    // The hidden field was still copied; the call did not take it.
    EXPECT_EQ(janela->Parametros.NumeroItem, QStringLiteral("9"));
    bool item = false;
    // The next command shows the item field again and sends the 9 left by the subtotal dialog,
    // with the default "A".
    executa("Cancela Acréscimo Desconto Item MFD", [&](QDialog &d) {
        item = visivel(d, "Edit1") && visivel(d, "Label1");
        ok(d);
    });
    EXPECT_TRUE(item);
    EXPECT_EQ(driver.chamadas(),
              (QStringList{QStringLiteral("ECF_CancelaAcrescimoDescontoSubtotalMFD(\"A\")"),
                           QStringLiteral("ECF_CancelaAcrescimoDescontoItemMFD(\"A\", \"9\")")}));
}

// The boxes switch their fields on and off; the radio buttons fill only the fields
// whose box is ticked at the time of the click.
TEST_F(Fechamento, CaixasERadiosDoFechamentoMFD)
{
    executa("Inicia Fechamento Cupom MFD", [](QDialog &d) {
        auto *desconto = controle(d, "MaskEdit1");
        auto *acrescimo = controle(d, "MaskEdit2");
        // Both amount fields start disabled because neither box is ticked.
        EXPECT_FALSE(desconto->isEnabled());
        EXPECT_FALSE(acrescimo->isEnabled());
        // Untouched: 12 blank places, the comma and 2 blank places.
        EXPECT_EQ(texto(d, "MaskEdit1"), QStringLiteral("            ,  "));

        clica(d, "CBDesconto");
        EXPECT_TRUE(desconto->isEnabled());
        EXPECT_FALSE(acrescimo->isEnabled());
        clica(d, "RB_DescontoPercentual");
        EXPECT_EQ(texto(d, "MaskEdit1"), QStringLiteral("1000"));
        EXPECT_EQ(texto(d, "MaskEdit2"), QStringLiteral("            ,  "));

        clica(d, "CBAcrescimo");
        EXPECT_TRUE(acrescimo->isEnabled());
        EXPECT_EQ(texto(d, "MaskEdit2"), QStringLiteral("            ,  ")); // until the next click

        clica(d, "CBDesconto"); // off again: the field keeps its text and is still read
        EXPECT_FALSE(desconto->isEnabled());
        EXPECT_EQ(texto(d, "MaskEdit1"), QStringLiteral("1000"));
        ok(d);
    });
    // Acréscimo was ticked after the Percentual click, so its field sends 14 blanks. The unticked
    // desconto field still sends "1000", and the letter is "A".
    EXPECT_EQ(driver.chamadas(),
              QStringList{QStringLiteral("ECF_IniciaFechamentoCupomMFD(\"A\", \"%\", \"%1\", "
                                         "\"1000\")")
                              .arg(Catorze)});
}

// The short form hides amount and groups and moves the description up; the full
// form puts them back. Both hand on every field.
TEST_F(Fechamento, FechaCupomDoisLeiautes)
{
    struct Visto {
        int altura = 0;
        bool valor = false, grupos = false;
        int rotulo = 0, memo = 0;
        QString memoTexto;
        bool okVisivel = false;
    };
    auto olha = [](Visto &v) {
        // Records the layout, then types over the memo before OK, so the second showing can prove
        // that the memo was reset.
        return [&v](QDialog &d) {
            v.altura = static_cast<TDialogo &>(d).Height();
            v.valor = visivel(d, "MaskEdit2") && visivel(d, "Label5");
            v.grupos = visivel(d, "GBValor") && visivel(d, "GBTIpo");
            v.rotulo = controle(d, "Label1")->y();
            v.memo = controle(d, "Memo1")->y();
            v.memoTexto = texto(d, "Memo1");
            auto *b = controle(d, "BitBtn1");
            // The button must be visible with its bottom edge inside the dialog, so the shorter
            // height does not cut OK off.
            v.okVisivel = b->isVisible() && b->geometry().bottom() < d.height();
            digita(d, "Memo1", QStringLiteral("texto do operador"));
            ok(d);
        };
    };
    Visto resumido, completo;
    executa("Fecha Cupom Resumido", olha(resumido));
    executa("Fecha Cupom", olha(completo));

    // The short form is 126 pixels shorter (260 against 386), and its label and memo sit 122 and
    // 123 pixels higher, at 54 and 68.
    EXPECT_EQ(resumido.altura, 260);
    EXPECT_FALSE(resumido.valor);
    EXPECT_FALSE(resumido.grupos);
    EXPECT_EQ(resumido.rotulo, 54);
    EXPECT_EQ(resumido.memo, 68);
    EXPECT_TRUE(resumido.okVisivel);
    EXPECT_EQ(completo.altura, 386);
    EXPECT_TRUE(completo.valor);
    EXPECT_TRUE(completo.grupos);
    EXPECT_EQ(completo.rotulo, 176);
    EXPECT_EQ(completo.memo, 191);
    EXPECT_TRUE(completo.okVisivel);
    // Each showing offers the promotional message again, whatever was typed before.
    EXPECT_EQ(completo.memoTexto, QStringLiteral("\x10"
                                                 "EVolte Sempre\n\x10"
                                                 "BObrigado pela preferencia!"));
}

TEST_F(Fechamento, ResumidoCopiaTodosOsCampos)
{
    // OK pressed untouched on the short form; its hidden fields still fill every slot checked
    // below.
    executa("Fecha Cupom Resumido", ok);
    const ParametrosComando &p = janela->Parametros;
    EXPECT_EQ(p.ValorAcrescimoDesconto, QStringLiteral("000001,00"));
    EXPECT_EQ(p.TipoAcrescimoDesconto, QStringLiteral("$"));
    EXPECT_EQ(p.AcrescimoOuDesconto, QStringLiteral("D"));
    EXPECT_EQ(p.Valor, QStringLiteral("000000000100,00"));
    EXPECT_EQ(p.FormaPagamento, Dinheiro);
    // Mensagem holds CR LF, while the memo shows the lines split by "\n", as
    // FechaCupomDoisLeiautes checks.
    EXPECT_EQ(p.Mensagem, Promocional);
    // The message's bytes as the printer gets them: the attribute escapes and CR LF.
    ASSERT_EQ(driver.gravadas().size(), 2u);
    // The second recorded call is the closing, after the capture; its argument 1 is the message.
    EXPECT_EQ(driver.gravadas()[1].args[1].bytes, QByteArray("\x10"
                                                             "EVolte Sempre\r\n\x10"
                                                             "BObrigado pela preferencia!"));
}

// The list is the printer's table as it is at each showing, each name once; the
// field starts with the first record's name, empty when that record is.
TEST_F(Fechamento, ListaDeFormasRefeitaACadaExibicao)
{
    // Two single answers, used in order by the two showings below.
    driver.esquece();
    driver.responde("ECF_VerificaDescricaoFormasPagamento", {1, {tabelaFormas({"Dinheiro", "", "Cheque"})}});
    driver.responde("ECF_VerificaDescricaoFormasPagamento", {1, {tabelaFormas({"", "Cartao"})}});
    QStringList primeira, segunda;
    QString textoPrimeira, textoSegunda;
    auto olha = [](QStringList &lista, QString &atual) {
        return [&lista, &atual](QDialog &d) {
            auto *c = static_cast<QComboBox *>(controle(d, "ComboBox1"));
            for (int i = 0; i < c->count(); ++i)
                lista << c->itemText(i);
            atual = c->currentText();
        };
    };
    executa("Fecha Cupom", olha(primeira, textoPrimeira));
    executa("Fecha Cupom", olha(segunda, textoSegunda));
    // The empty second record adds nothing to the list.
    EXPECT_EQ(primeira, (QStringList{Dinheiro, Cheque}));
    EXPECT_EQ(textoPrimeira, Dinheiro);
    // A single name, and an empty current text because record 0 is empty.
    EXPECT_EQ(segunda, QStringList{QStringLiteral("Cartao          ")});
    EXPECT_EQ(textoSegunda, QString());
}

// Closed without OK, the closing sends what the description dialog's last OK left,
// under whatever command that was.
TEST_F(Fechamento, TerminaFechadoUsaOUltimoTexto)
{
    // Types the message and confirms. The second showing below has no action queued and is closed.
    executa("Termina Fechamento Cupom", [](QDialog &d) {
        digita(d, "Memo1", QStringLiteral("Ate logo"));
        ok(d);
    });
    executa("Termina Fechamento Cupom");
    // Both showings bear the same title, and both calls carry the text from the first showing's
    // OK.
    EXPECT_EQ(operador_.titulosDialogos, QStringList(2, QStringLiteral("Termina Fechamento Cupom")));
    EXPECT_EQ(driver.chamadas(), QStringList(2, QStringLiteral("ECF_TerminaFechamentoCupom(\"Ate logo\")")));
}

TEST_F(Fechamento, FalhaAnalisadaDepoisDoRegistro)
{
    // 2 counts as a failure: the status query follows, and its lines come after the command's
    // line.
    driver.responde("ECF_TotalizaCupomMFD", 2);
    driver.status(6, 1, 0, 23);
    executa("Totaliza Cupom MFD");
    // 0 brings no status query and leaves the status texts from the earlier query in place.
    driver.responde("ECF_CancelaItemAnterior", 0);
    executa("Cancela Item Anterior");
    EXPECT_EQ(logNovo(),
              (QStringList{QStringLiteral("Totaliza Cupom MFD:2"), QString(),
                           QStringLiteral("RetornoImpressoraMFD:1"), QStringLiteral("Estado=6 - 1 - 0 - 23"),
                           QString(), QStringLiteral("Cancela Item Anterior:0"), QString()}));
    EXPECT_EQ(barra1(1), QStringLiteral("Comando não executado!"));
    EXPECT_EQ(barra2(2), QStringLiteral("23-CUPOM NÃO TOTALIZADO")); // kept by the result 0
    EXPECT_TRUE(TelaHabilitada());
}

// The captions as the operator reads them, and every label tied to its field, for
// the keyboard and for assistive technology.
TEST_F(Fechamento, LegendasERotulos)
{
    // Each row names a dialog class, a control in it, its expected caption and, for labels, the
    // field the label names.
    struct Controle {
        const char *dialogo, *nome, *legenda, *campo; // campo: the field a label names
    };
    const Controle controles[] = {
        {"TFormDescontoSobreItem", "Label1", "Item", "Edit1"},
        {"TFormDescontoSobreItem", "GBValor", "Valor ", nullptr},
        {"TFormDescontoSobreItem", "RB_DescontoValor", "Valor", nullptr},
        {"TFormDescontoSobreItem", "RB_DescontoPercentual", "Percentual", nullptr},
        {"TFormDescontoSobreItem", "GBTIpo", "Tipo", nullptr},
        {"TFormDescontoSobreItem", "RB_Desconto", "Desconto", nullptr},
        {"TFormDescontoSobreItem", "RB_Acrescimo", "Acréscimo", nullptr},
        {"TFormCancelaAcresDescIMFD", "GroupBox1", "Opção a cancelar", nullptr},
        {"TFormCancelaAcresDescIMFD", "RBAcrescimo", "Acréscimo", nullptr},
        {"TFormCancelaAcresDescIMFD", "RBDesconto", "Desconto", nullptr},
        {"TFormCancelaAcresDescIMFD", "RBUltimo", "Último lançamento (desconto ou acréscimo)", nullptr},
        {"TFormCancelaAcresDescIMFD", "RBUltimoT", "Últimos Lançamentos (desconto e acréscimo)", nullptr},
        {"TFormCancelaAcresDescIMFD", "Label1", "Item", "Edit1"},
        {"TFormIniciaFechamentoCupom", "GBValor", "Valor ", nullptr},
        {"TFormIniciaFechamentoCupom", "GBTIpo", "Tipo", nullptr},
        {"TFormIniciaFechamentoCupomMFD", "GroupBox1", "Transação ", nullptr},
        {"TFormIniciaFechamentoCupomMFD", "CBDesconto", "Desconto", nullptr},
        {"TFormIniciaFechamentoCupomMFD", "CBAcrescimo", "Acréscimo", nullptr},
        {"TFormIniciaFechamentoCupomMFD", "GroupBox2", "Tipo", nullptr},
        {"TFormIniciaFechamentoCupomMFD", "Label1", "Desconto", "MaskEdit1"},
        {"TFormIniciaFechamentoCupomMFD", "Label2", "Acréscimo", "MaskEdit2"},
        {"TFormFechaCupom", "Label2", "Pagamento", "ComboBox1"},
        {"TFormFechaCupom", "Label5", "Valor", "MaskEdit2"},
        {"TFormFechaCupom", "GBValor", "Valor ", nullptr},
        {"TFormFechaCupom", "GBTIpo", "Tipo", nullptr},
        {"TFormFechaCupom", "Label1", "Descrição", "Memo1"},
    };
    for (const Controle &c : controles) {
        SCOPED_TRACE(std::string(c.dialogo) + " " + c.nome);
        // The console's dialog, looked up by class name.
        QWidget *w = janela->janela(QString::fromLatin1(c.dialogo));
        ASSERT_NE(w, nullptr);
        QWidget *x = w->findChild<QWidget *>(QLatin1String(c.nome));
        ASSERT_NE(x, nullptr);
        QString legenda;
        // A label's caption is its text, and its buddy must be the named field. Group boxes give
        // their title, and buttons their text.
        if (auto *l = qobject_cast<QLabel *>(x)) {
            legenda = l->text();
            EXPECT_EQ(l->buddy(), w->findChild<QWidget *>(QLatin1String(c.campo)));
        } else if (auto *g = qobject_cast<QGroupBox *>(x)) {
            legenda = g->title();
        } else if (auto *b = qobject_cast<QAbstractButton *>(x)) {
            legenda = b->text();
        }
        // Captions are compared whole, so "Valor " with its trailing blank differs from "Valor".
        EXPECT_EQ(legenda, QString::fromUtf8(c.legenda));
    }
    // No label without its field, in any of them.
    for (const char *nome :
         {"TFormDescontoSobreItem", "TFormCancelaAcresDescIMFD", "TFormIniciaFechamentoCupom",
          "TFormIniciaFechamentoCupomMFD", "TFormFechaCupom"})
        for (QLabel *l : janela->janela(QString::fromLatin1(nome))->findChildren<QLabel *>())
            EXPECT_NE(l->buddy(), nullptr) << nome << " " << l->objectName().toStdString();
}

} // namespace
