// Authentication, cash drawer, cheque station and barcodes, through the menu, the
// scripted operator and the recording driver.
#include "AumentaDescricao.h"
#include "Autenticacao.h"
#include "BarraStatus.h"
#include "Cheque.h"
#include "CidadeFavorecido.h"
#include "CodigoBarras.h"
#include "ConfiguraCodigoBarras.h"
#include "ImprimeCheque.h"
#include "Operacao.h"
#include "Retorno.h"
#include "TMaskEdit.h"
#include "TabelaComandos.h"

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using O = OperadorRoteirizado;
using Acao = O::AcaoDialogo;

// The scripted operator that also notes how many log lines there were when each
// information box showed, so that a test sees the boxes among the log lines.
class OperadorTela : public OperadorRoteirizado {
public:
    // The main window's log widget; the line count is read from it whenever a box shows.
    QPlainTextEdit *memo = nullptr;
    QStringList caixas; // every box in turn: "[text]" an information box, "(text)" a plain one
    // Parallel to caixas: the log's block count at the moment each box showed.
    QList<int> posicoes;

    void informa(QWidget *pai, const QString &texto) override
    {
        // The base behaviour still runs, so op.informacoes keeps filling for tests that read it.
        OperadorRoteirizado::informa(pai, texto);
        anota(QStringLiteral("[%1]").arg(texto));
    }
    void mensagem(QWidget *pai, const QString &texto) override
    {
        // The base behaviour still runs, so op.mensagens keeps filling.
        OperadorRoteirizado::mensagem(pai, texto);
        anota(QStringLiteral("(%1)").arg(texto));
    }

private:
    void anota(const QString &caixa)
    {
        caixas << caixa;
        // Before memo is set, a box counts as coming ahead of every log line.
        posicoes << (memo ? memo->blockCount() : 0);
    }
};

const QString Sucesso = S("Comando Executado com sucesso!");
const QString ConsultaStatus = S("ECF_RetornoImpressoraMFD(out, out, out, out)");
// The log lines of a status query that falha sets up: the query's own line, the four values, and a
// blank line.
const QStringList LinhasStatus = {S("RetornoImpressoraMFD:1"), S("Estado=6 - 0 - 1 - 18"), QString()};

// The printer refuses `fn` with `ret`; the status query then answers.
void falha(DriverFalso &d, const char *fn, int ret)
{
    d.responde(fn, ret);
    // The four values LinhasStatus expects; responde alone does not set them.
    d.status(6, 0, 1, 18);
}
// The next call of `fn` answers `ret` and leaves `saida` in its one output.
void saida(DriverFalso &d, const char *fn, DriverFalso::Saida valor, int ret = 1)
{
    // Saida holds an int or a std::string in the calls below; ret defaults to 1, success.
    d.responde(fn, DriverFalso::Resposta{ret, {std::move(valor)}});
}
// An information box and a plain message box, as the log shows where they came.
QString caixa(const char *texto)
{
    return S("[%1]").arg(S(texto));
}
QString simples(const char *texto)
{
    return S("(%1)").arg(S(texto));
}

// Several acts in turn on one showing.
Acao faz(std::vector<Acao> acoes)
{
    // The actions are copied into the closure, which is stored in the operator's queue and runs
    // after faz has returned.
    return [acoes](QDialog &d) {
        for (const Acao &a : acoes)
            a(d);
    };
}
Acao escreve(const char *nome, const char *texto)
{
    // The pointers are to string literals, so they stay valid when the action runs later.
    return [nome, texto](QDialog &d) {
        QLineEdit *e = editor(d, nome);
        substitui(e, S(texto));
        if (!*texto)
            tecla(e, Qt::Key_Backspace); // what was selected goes
    };
}

// Fixture that swaps in OperadorTela, so that each case's log holds the information and plain
// boxes between the log lines.
class Perifericos : public TabelaComandos {
protected:
    Perifericos()
    {
        // Must be set before any box shows, or every position noted would be 0.
        op.memo = janela->Memo1;
        // From here on the command machinery asks this operator instead of the default one.
        operador = &op;
        // Boxes from an earlier case would otherwise be merged into the next case's log.
        antesDeCada = [this] {
            op.caixas.clear();
            op.posicoes.clear();
        };
        // A case's log holds each box where it came: [information], (plain).
        linhas = [this] { return tela(); };
    }

    // Merges the boxes into the log at the line counts noted for them.
    QStringList tela() const
    {
        QStringList todas = log();
        // Walks from the last box to the first so that one insertion never shifts the index where
        // an earlier box goes; with a log of ["a", "Verifica Estado Gaveta:1", ""] and one box at
        // position 1, the list becomes ["a", "[Gaveta fechada.]", "Verifica Estado Gaveta:1", ""].
        for (qsizetype i = op.caixas.size() - 1; i >= 0; --i)
            todas.insert(op.posicoes[i], op.caixas[i]);
        // The first element of the merged list is dropped; in the example above, that leaves the
        // box, the command line and the blank line.
        return todas.mid(1);
    }

    OperadorTela op;
};

// Menu path helpers: the top menu, then the item named by entrada.
QStringList autenticacao(const char *entrada)
{
    return {S("Autenticação"), S(entrada)};
}
QStringList gaveta(const char *entrada)
{
    return {S("Gaveta"), S(entrada)};
}
QStringList cheque(const char *entrada)
{
    return {S("Cheque"), S(entrada)};
}
QStringList barras(const char *entrada)
{
    return {S("Código de Barras"), S(entrada)};
}

// ---- authentication and drawer ----------------------------------------------------

TEST_F(Perifericos, AutenticacaoEGaveta)
{
    const QString dialogo = S("Autenticação");
    const QString estado = S("Verifica Estado Gaveta");
    const QString estadoStr = S("Verifica Estado Gaveta Str");
    const QString fechada = caixa("Gaveta fechada.");
    const QString aberta = caixa("Gaveta aberta.");
    const QString consulta = S("ECF_VerificaEstadoGaveta(out)");
    const QString consultaStr = S("ECF_VerificaEstadoGavetaStr(out)");
    // The cases share one screen in order: "o texto digitado fica para a próxima vez" expects the
    // text typed by the STR case before it. Commands such as Autenticacao analyse a refusal before
    // logging, and their line then carries 1, the status query's answer, not -27.
    roda({
        {.caso = "autenticação sem argumentos",
         .menu = autenticacao("Autenticação"),
         .chamadas = {S("ECF_Autenticacao()")},
         .log = {S("Autenticação:1"), QString()},
         .barra0 = S("Autenticação"),
         .barra1 = Sucesso},
        {.caso = "autenticação recusada: analisa antes de registrar",
         .menu = autenticacao("Autenticação"),
         .prepara = [](Roteiro &r) { falha(r.driver, "ECF_Autenticacao", -27); },
         .chamadas = {S("ECF_Autenticacao()"), ConsultaStatus},
         .log = LinhasStatus + QStringList{S("Autenticação:1"), QString()},
         .barra0 = S("Autenticação"),
         .barra1 = S(" ")},
        {.caso = "autenticação MFD com o texto inicial",
         .menu = autenticacao("Autenticação MFD"),
         .operador = O::ok,
         .mostrado = {dialogo},
         .chamadas = {S("ECF_AutenticacaoMFD(\"01\", \"Texto da autenticação\")")},
         .log = {S("Autenticacao MFD:1"), QString()},
         .barra0 = S("Autenticação MFD"),
         .barra1 = Sucesso},
        {.caso = "autenticação MFD fechada pela caixa",
         .menu = autenticacao("Autenticação MFD"),
         .mostrado = {dialogo}},
        {.caso = "autenticação STR com um texto fora da página 1252",
         .menu = autenticacao("Autenticação STR"),
         .operador = faz({escreve("Edit1", "Conferido ✓ €"), O::ok}),
         .mostrado = {dialogo},
         .chamadas = {S("ECF_AutenticacaoStr(\"Conferido ? €\")")},
         .log = {S("Autenticacao STR:1"), QString()},
         .barra0 = S("Autenticação STR"),
         .barra1 = Sucesso},
        {.caso = "o texto digitado fica para a próxima vez",
         .menu = autenticacao("Autenticação MFD"),
         .operador = O::ok,
         .mostrado = {dialogo},
         .chamadas = {S("ECF_AutenticacaoMFD(\"01\", \"Conferido ✓ €\")").replace(S("✓"), S("?"))},
         .log = {S("Autenticacao MFD:1"), QString()},
         .barra0 = S("Autenticação MFD"),
         .barra1 = Sucesso},
        {.caso = "autenticação STR com o texto vazio, recusada: registra antes de analisar",
         .menu = autenticacao("Autenticação STR"),
         .prepara =
             [](Roteiro &r) {
                 // Unlike Autenticacao, AutenticacaoStr logs its own -27 first, and the status
                 // lines follow.
                 falha(r.driver, "ECF_AutenticacaoStr", -27);
                 // Queued for this case's showing: clearing the text sends a null argument.
                 r.operador.dialogos.push_back(faz({escreve("Edit1", ""), O::ok}));
             },
         .mostrado = {dialogo},
         .chamadas = {S("ECF_AutenticacaoStr(null)"), ConsultaStatus},
         .log = QStringList{S("Autenticacao STR:-27"), QString()} + LinhasStatus,
         .barra0 = S("Autenticação STR"),
         .barra1 = S(" ")},
        {.caso = "verifica documento",
         .menu = autenticacao("Verifica Doc Autenticação"),
         .prepara = [](Roteiro &r) { falha(r.driver, "ECF_VerificaDocAutenticacao", -27); },
         .chamadas = {S("ECF_VerificaDocAutenticacao()"), ConsultaStatus},
         .log = LinhasStatus + QStringList{S("Verifica Doc Autenticação:1"), QString()},
         .barra0 = S("Verifica Doc Autenticação"),
         .barra1 = S(" ")},
        {.caso = "aciona gaveta",
         .menu = gaveta("Aciona Gaveta"),
         .chamadas = {S("ECF_AcionaGaveta()")},
         .log = {S("Aciona Gaveta:1"), QString()},
         .barra0 = S("Aciona Gaveta"),
         .barra1 = Sucesso},
        {.caso = "gaveta fechada: a caixa antes da linha",
         .menu = gaveta("Verifica Estado Gaveta"),
         .prepara = [](Roteiro &r) { saida(r.driver, "ECF_VerificaEstadoGaveta", 1); },
         .chamadas = {consulta},
         .log = {fechada, S("Verifica Estado Gaveta:1"), QString()},
         .barra0 = estado,
         .barra1 = Sucesso},
        {.caso = "gaveta aberta",
         .menu = gaveta("Verifica Estado Gaveta"),
         .prepara = [](Roteiro &r) { saida(r.driver, "ECF_VerificaEstadoGaveta", 0); },
         .chamadas = {consulta},
         .log = {aberta, S("Verifica Estado Gaveta:1"), QString()},
         .barra0 = estado,
         .barra1 = Sucesso},
        {.caso = "estado 2 não tem mensagem",
         .menu = gaveta("Verifica Estado Gaveta"),
         .prepara = [](Roteiro &r) { saida(r.driver, "ECF_VerificaEstadoGaveta", 2); },
         .chamadas = {consulta},
         .log = {S("Verifica Estado Gaveta:1"), QString()},
         .barra0 = estado,
         .barra1 = Sucesso},
        {.caso = "consulta recusada, estado intocado: nenhuma mensagem",
         .menu = gaveta("Verifica Estado Gaveta"),
         .prepara = [](Roteiro &r) { falha(r.driver, "ECF_VerificaEstadoGaveta", -27); },
         .chamadas = {consulta, ConsultaStatus},
         .log = LinhasStatus + QStringList{S("Verifica Estado Gaveta:1"), QString()},
         .barra0 = estado,
         .barra1 = S(" ")},
        {.caso = "consulta não executada, estado intocado: nenhuma mensagem",
         .menu = gaveta("Verifica Estado Gaveta"),
         .prepara = [](Roteiro &r) { r.driver.responde("ECF_VerificaEstadoGaveta", 0); },
         .chamadas = {consulta},
         .log = {S("Verifica Estado Gaveta:0"), QString()},
         .barra0 = estado,
         .barra1 = S("Comando não executado!")},
        {.caso = "texto 001",
         .menu = gaveta("Verifica Estado Gaveta Str"),
         .prepara = [](Roteiro &r) { saida(r.driver, "ECF_VerificaEstadoGavetaStr", std::string("001")); },
         .chamadas = {consultaStr},
         .log = {fechada, S("Verifica Estado Gaveta Str:1"), QString()},
         .barra0 = estadoStr,
         .barra1 = Sucesso},
        {.caso = "texto 000",
         .menu = gaveta("Verifica Estado Gaveta Str"),
         .prepara = [](Roteiro &r) { saida(r.driver, "ECF_VerificaEstadoGavetaStr", std::string("000")); },
         .chamadas = {consultaStr},
         .log = {aberta, S("Verifica Estado Gaveta Str:1"), QString()},
         .barra0 = estadoStr,
         .barra1 = Sucesso},
        {.caso = "texto sem resposta: nenhuma mensagem",
         .menu = gaveta("Verifica Estado Gaveta Str"),
         .chamadas = {consultaStr},
         .log = {S("Verifica Estado Gaveta Str:1"), QString()},
         .barra0 = estadoStr,
         .barra1 = Sucesso},
        {.caso = "000 de uma consulta recusada: nenhuma mensagem",
         .menu = gaveta("Verifica Estado Gaveta Str"),
         .prepara =
             [](Roteiro &r) {
                 // The output "000" comes with a refusal, so it is ignored and no "Gaveta aberta."
                 // box shows.
                 saida(r.driver, "ECF_VerificaEstadoGavetaStr", std::string("000"), -27);
                 // saida does not set the status values; the analysis of the refusal needs them.
                 r.driver.status(6, 0, 1, 18);
             },
         .chamadas = {consultaStr, ConsultaStatus},
         .log = LinhasStatus + QStringList{S("Verifica Estado Gaveta Str:1"), QString()},
         .barra0 = estadoStr,
         .barra1 = S(" ")},
    });
}

TEST_F(Perifericos, OutrosTextosDaGavetaNaoTemMensagem)
{
    // Texts near "001" and "000" (empty, shorter, longer, with a trailing space, other digits)
    // show no box: the comparison is exact.
    for (const char *texto : {"", "1", "01", "0010", "001 ", "010", "002"}) {
        SCOPED_TRACE(texto);
        // Cleared each round, so the expectation sees only this text's boxes.
        op.informacoes.clear();
        saida(driver, "ECF_VerificaEstadoGavetaStr", std::string(texto));
        menu(gaveta("Verifica Estado Gaveta Str"));
        EXPECT_EQ(op.informacoes, QStringList());
        // The last log line is blank, so the command's line is the one before it.
        EXPECT_EQ(log().at(log().size() - 2), S("Verifica Estado Gaveta Str:1"));
    }
}

// Each query shows only what its own call answered: with no library loaded nothing
// is called, and the state the previous query showed does not come back.
TEST_F(Perifericos, ConsultaSemBibliotecaNaoRepeteAMensagemAnterior)
{
    struct Consulta {
        QStringList entrada;
        const char *funcao;
        DriverFalso::Saida valor;
        QString caixa, linha;
    };
    for (const Consulta &c : std::vector<Consulta>{
             {gaveta("Verifica Estado Gaveta"), "ECF_VerificaEstadoGaveta", 1, caixa("Gaveta fechada."),
              S("Verifica Estado Gaveta:0")},
             {cheque("Verifica Status Cheque"), "ECF_VerificaStatusCheque", 3, simples("Cheque posicionado."),
              S("Verifica Estado Cheque:0")},
             {cheque("Leitura Cheque MFD"), "ECF_LeituraChequeMFD", std::string("<001:"), simples("<001:"),
              S("Leitura Cheque MFD:0")},
         }) {
        SCOPED_TRACE(c.linha.toStdString());
        op.caixas.clear();
        op.posicoes.clear();
        saida(driver, c.funcao, c.valor);
        menu(c.entrada);
        // With the library present, the query's output produces its box.
        ASSERT_EQ(op.caixas, QStringList{c.caixa});

        // A null driver table stands for no library loaded; nothing can be called.
        ecf::Tabela *const biblioteca = ecf::Driver;
        ecf::Driver = nullptr;
        menu(c.entrada);
        // Restored before any assertion, so a failure cannot leave later queries without a driver.
        ecf::Driver = biblioteca;
        // Still one box: the second query did not show the state the first one returned.
        EXPECT_EQ(op.caixas, QStringList{c.caixa});
        // With nothing called, the line carries 0.
        EXPECT_EQ(log().at(log().size() - 2), c.linha);
        // The screen is enabled again after the query even with no library.
        EXPECT_TRUE(TelaHabilitada());
    }
}

TEST_F(Perifericos, DialogoDeAutenticacao)
{
    TFormAutenticacao &d = *janela->janela<TFormAutenticacao>();
    EXPECT_EQ(d.windowTitle(), S("Autenticação"));
    EXPECT_EQ(d.Label1->text(), S("Texto"));
    EXPECT_EQ(d.Label1->buddy(), d.Edit1);
    EXPECT_EQ(d.Edit1->text(), S("Texto da autenticação"));
    EXPECT_EQ(d.Edit1->width(), 393);
    EXPECT_EQ(d.Edit1->maxLength(), 32767); // no limit of its own
    // The button sits to the right of the text field.
    EXPECT_GT(d.BitBtn1->x(), d.Edit1->geometry().right());
    EXPECT_TRUE(d.BitBtn1->isDefault());
    EXPECT_EQ(d.findChildren<QPushButton *>().size(), 1); // no Cancel button
    // The dialog opens at a fixed position.
    EXPECT_EQ(d.pos(), QPoint(261, 114));

    // A long text goes whole; Enter presses OK.
    const QString longo = QString(300, QLatin1Char('a'));
    // Captures the dialog and the text by reference; menu runs the showing before this test
    // returns.
    op.dialogos.push_back([&](QDialog &) {
        substitui(d.Edit1, longo);
        // Return presses the default OK button.
        tecla(d.Edit1, Qt::Key_Return);
    });
    menu(autenticacao("Autenticação STR"));
    // All 300 characters reach the call; nothing trims them.
    EXPECT_EQ(driver.chamadas(), QStringList{S("ECF_AutenticacaoStr(\"%1\")").arg(longo)});
}

// ---- text outputs by reference ------------------------------------------------------

// Answers of a driver that does not keep to the contract of a text output by
// reference, each for the one function whose entry the test points at it.
char Longo[300];
// Sets the caller's pointer to null and still reports success.
int AnulaReferencia(char **r)
{
    *r = nullptr;
    return 1;
}
// Fills every byte of the buffer, with no terminator; the reading must stop at
// ecf::TamanhoReferencia, as the reading case below expects.
int SemTerminador(char **r)
{
    std::memset(Longo, 'X', sizeof Longo);
    *r = Longo;
    return 1;
}
int LixoAposTexto(char **r)
{
    // A short text followed by bytes that are not text; only the text part is expected in the box.
    static char lixo[] = "<0014>\x01\xff\x02rest";
    *r = lixo;
    return 1;
}
int EscreveNoLugar(char **r)
{
    // Writes into the buffer the caller's pointer already points to, without changing the pointer.
    std::strcpy(*r, "001");
    return 1;
}

TEST_F(Perifericos, SaidasPorReferenciaLidasDentroDosLimites)
{
    struct {
        const char *caso;
        // A pointer to one entry of the driver's function table, so each case replaces a different
        // function.
        ecf::Ponteiro<ecf::R> ecf::Tabela::*funcao;
        ecf::Ponteiro<ecf::R> resposta;
        QStringList menu;
        QStringList caixas;
    } casos[] = {
        {"gaveta: variável anulada",
         &ecf::Tabela::VerificaEstadoGavetaStr,
         AnulaReferencia,
         gaveta("Verifica Estado Gaveta Str"),
         {}},
        {"gaveta: texto sem terminador",
         &ecf::Tabela::VerificaEstadoGavetaStr,
         SemTerminador,
         gaveta("Verifica Estado Gaveta Str"),
         {}},
        {"gaveta: escrito na variável do chamador",
         &ecf::Tabela::VerificaEstadoGavetaStr,
         EscreveNoLugar,
         gaveta("Verifica Estado Gaveta Str"),
         {S("Gaveta fechada.")}},
        {"cheque: variável anulada",
         &ecf::Tabela::VerificaStatusChequeStr,
         AnulaReferencia,
         cheque("Verifica Status Cheque STR"),
         {}},
        {"cheque: escrito na variável do chamador",
         &ecf::Tabela::VerificaStatusChequeStr,
         EscreveNoLugar,
         cheque("Verifica Status Cheque STR"),
         {S("Impressora Ok")}},
        {"leitura: variável anulada",
         &ecf::Tabela::LeituraChequeMFD,
         AnulaReferencia,
         cheque("Leitura Cheque MFD"),
         {}},
        {"leitura: mais longa que o esperado e sem terminador",
         &ecf::Tabela::LeituraChequeMFD,
         SemTerminador,
         cheque("Leitura Cheque MFD"),
         {QString(ecf::TamanhoReferencia, QLatin1Char('X'))}},
        {"leitura: mostrada até onde é texto",
         &ecf::Tabela::LeituraChequeMFD,
         LixoAposTexto,
         cheque("Leitura Cheque MFD"),
         {S("<0014>")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Swaps the one entry through the member pointer; the next case swaps its own entry.
        ecf::Driver->*c.funcao = c.resposta;
        op.informacoes.clear();
        op.mensagens.clear();
        menu(c.menu);
        // The drawer's states in information boxes, the cheque's in plain ones.
        EXPECT_EQ(c.menu.first() == S("Gaveta") ? op.informacoes : op.mensagens, c.caixas);
        // No box of the other kind shows either.
        EXPECT_EQ(op.informacoes.size() + op.mensagens.size(), c.caixas.size());
        // Whatever the output, the call returned 1, so the bar shows success.
        EXPECT_EQ(barra1(1), Sucesso);
        EXPECT_TRUE(TelaHabilitada());
    }
}

// ---- cheques --------------------------------------------------------------------------

TEST_F(Perifericos, Cheques)
{
    // The values the cheque dialog starts with: a blank 3-digit bank, 100,00 as 14 digits,
    // favoured party, city, 26/08/08 as dd/MM/yy, and a null message from the empty memo.
    const QString chequeInicial =
        S("\"   \", \"00000000010000\", \"Korva Informática Ltda\", \"São Paulo\", \"26/08/08\", null");
    const QString imprime = S("Imprime Cheque");
    const QString status = S("Verifica Estado Cheque");
    const QString statusStr = S("Verifica Status Cheque Str");
    // The back-printing group is hidden for the plain cheque and shown for the MFD one.
    auto mostraVerso = [](bool visivel) {
        return [visivel](QDialog &d) { EXPECT_EQ(campo<QGroupBox>(d, "GroupBox1")->isVisible(), visivel); };
    };
    // The integer state 1 to 4 has a plain box each, 5 has none.
    auto estado = [](int e) { return [e](Roteiro &r) { saida(r.driver, "ECF_VerificaStatusCheque", e); }; };
    auto estadoStr = [](const char *e) {
        return [e](Roteiro &r) { saida(r.driver, "ECF_VerificaStatusChequeStr", std::string(e)); };
    };
    // The cases depend on their order: the plural currency dialog starts with the singular's text,
    // and the refused singular case expects the plural text cut to 19 characters; the back choice
    // made by one MFD case carries into the next.
    roda({
        {.caso = "moeda singular com o texto inicial",
         .menu = cheque("Programa Moeda Singular"),
         .operador = O::ok,
         .mostrado = {S("Programa Moeda Singular")},
         .chamadas = {S("ECF_ProgramaMoedaSingular(\"REAL\")")},
         .log = {S("Programa Moeda Singular:1"), QString()},
         .barra0 = S("Programa Moeda Singular"),
         .barra1 = Sucesso},
        {.caso = "moeda plural mostra o texto do singular",
         .menu = cheque("Programa Moeda Plural"),
         .operador = faz({[](QDialog &d) { EXPECT_EQ(editor(d, "Edit1")->text(), S("REAL")); },
                          escreve("Edit1", "REAIS DO BRASIL E DO MUNDO"), O::ok}),
         .mostrado = {S("Programa Moeda Plural")},
         .chamadas = {S("ECF_ProgramaMoedaPlural(\"REAIS DO BRASIL E D\")")}, // at most 19 characters
         .log = {S("Programa Moeda Plural:1"), QString()},
         .barra0 = S("Programa Moeda Plural"),
         .barra1 = Sucesso},
        {.caso = "moeda singular fechada pela caixa",
         .menu = cheque("Programa Moeda Singular"),
         .mostrado = {S("Programa Moeda Singular")}},
        {.caso = "moeda singular recusada: registra antes de analisar",
         .menu = cheque("Programa Moeda Singular"),
         .prepara =
             [](Roteiro &r) {
                 // The singular command logs its -27 before the status lines.
                 falha(r.driver, "ECF_ProgramaMoedaSingular", -27);
                 // The field holds what the plural case left, cut to the field's 19 characters.
                 r.operador.dialogos.push_back(
                     faz({[](QDialog &d) { EXPECT_EQ(editor(d, "Edit1")->text(), S("REAIS DO BRASIL E D")); },
                          escreve("Edit1", "   "), O::ok}));
             },
         .mostrado = {S("Programa Moeda Singular")},
         .chamadas = {S("ECF_ProgramaMoedaSingular(\"   \")"), ConsultaStatus},
         .log = QStringList{S("Programa Moeda Singular:-27"), QString()} + LinhasStatus,
         .barra0 = S("Programa Moeda Singular"),
         .barra1 = S(" ")},
        {.caso = "cidade e favorecido iniciais",
         .menu = cheque("Inclui Cidade Favorecido"),
         .operador = O::ok,
         .mostrado = {S("Inclui Cidade / Favorecido")},
         .chamadas = {S("ECF_IncluiCidadeFavorecido(\"São Paulo\", \"Korva Informática Ltda\")")},
         .log = {S("Inclui Cidade Favorecido:1"), QString()},
         .barra0 = S("Inclui Cidade Favorecido"),
         .barra1 = Sucesso},
        {.caso = "cidade e favorecido fora da página 1252, cidade vazia",
         .menu = cheque("Inclui Cidade Favorecido"),
         .operador = faz({escreve("Edit1", ""), escreve("Edit2", "Łódź Comércio"), O::ok}),
         .mostrado = {S("Inclui Cidade / Favorecido")},
         .chamadas = {S("ECF_IncluiCidadeFavorecido(null, \"?ód? Comércio\")")},
         .log = {S("Inclui Cidade Favorecido:1"), QString()},
         .barra0 = S("Inclui Cidade Favorecido"),
         .barra1 = Sucesso},
        {.caso = "cidade e favorecido fechado pela caixa",
         .menu = cheque("Inclui Cidade Favorecido"),
         .mostrado = {S("Inclui Cidade / Favorecido")}},
        {.caso = "estado 1",
         .menu = cheque("Verifica Status Cheque"),
         .prepara = estado(1),
         .chamadas = {S("ECF_VerificaStatusCheque(out)")},
         .log = {simples("Impressora Ok"), S("Verifica Estado Cheque:1"), QString()},
         .barra0 = status,
         .barra1 = Sucesso},
        {.caso = "estado 2",
         .menu = cheque("Verifica Status Cheque"),
         .prepara = estado(2),
         .chamadas = {S("ECF_VerificaStatusCheque(out)")},
         .log = {simples("Cheque em impressão."), S("Verifica Estado Cheque:1"), QString()},
         .barra0 = status,
         .barra1 = Sucesso},
        {.caso = "estado 3",
         .menu = cheque("Verifica Status Cheque"),
         .prepara = estado(3),
         .chamadas = {S("ECF_VerificaStatusCheque(out)")},
         .log = {simples("Cheque posicionado."), S("Verifica Estado Cheque:1"), QString()},
         .barra0 = status,
         .barra1 = Sucesso},
        {.caso = "estado 4",
         .menu = cheque("Verifica Status Cheque"),
         .prepara = estado(4),
         .chamadas = {S("ECF_VerificaStatusCheque(out)")},
         .log = {simples("Aguardando posicionamento do cheque."), S("Verifica Estado Cheque:1"), QString()},
         .barra0 = status,
         .barra1 = Sucesso},
        {.caso = "estado 5 sem mensagem",
         .menu = cheque("Verifica Status Cheque"),
         .prepara = estado(5),
         .chamadas = {S("ECF_VerificaStatusCheque(out)")},
         .log = {S("Verifica Estado Cheque:1"), QString()},
         .barra0 = status,
         .barra1 = Sucesso},
        {.caso = "estado recusado, intocado: sem mensagem",
         .menu = cheque("Verifica Status Cheque"),
         .prepara = [](Roteiro &r) { falha(r.driver, "ECF_VerificaStatusCheque", -27); },
         .chamadas = {S("ECF_VerificaStatusCheque(out)"), ConsultaStatus},
         .log = LinhasStatus + QStringList{S("Verifica Estado Cheque:1"), QString()},
         .barra0 = status,
         .barra1 = S(" ")},
        {.caso = "texto 001",
         .menu = cheque("Verifica Status Cheque STR"),
         .prepara = estadoStr("001"),
         .chamadas = {S("ECF_VerificaStatusChequeStr(out)")},
         .log = {simples("Impressora Ok"), S("Verifica Status Cheque Str:1"), QString()},
         .barra0 = statusStr,
         .barra1 = Sucesso},
        {.caso = "texto 004",
         .menu = cheque("Verifica Status Cheque STR"),
         .prepara = estadoStr("004"),
         .chamadas = {S("ECF_VerificaStatusChequeStr(out)")},
         .log = {simples("Aguardando posicionamento do cheque."), S("Verifica Status Cheque Str:1"),
                 QString()},
         .barra0 = statusStr,
         .barra1 = Sucesso},
        {.caso = "texto 005 sem mensagem",
         .menu = cheque("Verifica Status Cheque STR"),
         .prepara = estadoStr("005"),
         .chamadas = {S("ECF_VerificaStatusChequeStr(out)")},
         .log = {S("Verifica Status Cheque Str:1"), QString()},
         .barra0 = statusStr,
         .barra1 = Sucesso},
        {.caso = "texto 1 sem mensagem: a comparação é exata",
         .menu = cheque("Verifica Status Cheque STR"),
         .prepara = estadoStr("1"),
         .chamadas = {S("ECF_VerificaStatusChequeStr(out)")},
         .log = {S("Verifica Status Cheque Str:1"), QString()},
         .barra0 = statusStr,
         .barra1 = Sucesso},
        {.caso = "cheque com os valores iniciais",
         .menu = cheque("Imprime Cheque"),
         .prepara =
             [&](Roteiro &r) {
                 // With the group hidden, the call has no back argument at all.
                 r.operador.dialogos.push_back(faz({mostraVerso(false), O::ok}));
             },
         .mostrado = {imprime},
         .chamadas = {S("ECF_ImprimeCheque(%1)").arg(chequeInicial)},
         .log = {S("Imprime Cheque:1"), QString()},
         .barra0 = imprime,
         .barra1 = Sucesso},
        {.caso = "cheque fechado pela caixa", .menu = cheque("Imprime Cheque"), .mostrado = {imprime}},
        {.caso = "cheque MFD sem escolher o verso: 0, e o resultado numa caixa antes da linha",
         .menu = cheque("Imprime Cheque MFD"),
         .prepara =
             [&](Roteiro &r) {
                 // The group shows with neither button checked, and the back argument goes as "0".
                 r.operador.dialogos.push_back(faz({mostraVerso(true), O::ok}));
             },
         .mostrado = {imprime},
         .chamadas = {S("ECF_ImprimeChequeMFD(%1, \"0\")").arg(chequeInicial)},
         .log = {caixa("1"), S("Imprime Cheque MFD:1"), QString()},
         .barra0 = S("Imprime Cheque MFD"),
         .barra1 = Sucesso},
        {.caso = "cheque MFD com o verso",
         .menu = cheque("Imprime Cheque MFD"),
         .operador = faz({O::AcaoDialogo([](QDialog &d) { O::clica(d, S("RB_Sim")); }), O::ok}),
         .mostrado = {imprime},
         .chamadas = {S("ECF_ImprimeChequeMFD(%1, \"1\")").arg(chequeInicial)},
         .log = {caixa("1"), S("Imprime Cheque MFD:1"), QString()},
         .barra0 = S("Imprime Cheque MFD"),
         .barra1 = Sucesso},
        {.caso = "o verso continua escolhido; recusado: caixa, linha, análise",
         .menu = cheque("Imprime Cheque MFD"),
         .prepara =
             [](Roteiro &r) {
                 // Sim is still checked from the previous case, so the back argument stays "1".
                 falha(r.driver, "ECF_ImprimeChequeMFD", -27);
                 // The MFD result shows in an information box with the driver's return, -27 here,
                 // before the log line, and the analysis comes after.
                 r.operador.dialogos.push_back(O::ok);
             },
         .mostrado = {imprime},
         .chamadas = {S("ECF_ImprimeChequeMFD(%1, \"1\")").arg(chequeInicial), ConsultaStatus},
         .log = QStringList{caixa("-27"), S("Imprime Cheque MFD:-27"), QString()} + LinhasStatus,
         .barra0 = S("Imprime Cheque MFD"),
         .barra1 = S(" ")},
        {.caso = "o cheque simples, com o grupo escondido, manda o verso a ninguém",
         .menu = cheque("Imprime Cheque"),
         .prepara =
             [&](Roteiro &r) {
                 // Sim is still checked, but the plain command has no back argument to send it in.
                 r.operador.dialogos.push_back(faz({mostraVerso(false), O::ok}));
             },
         .mostrado = {imprime},
         .chamadas = {S("ECF_ImprimeCheque(%1)").arg(chequeInicial)},
         .log = {S("Imprime Cheque:1"), QString()},
         .barra0 = imprime,
         .barra1 = Sucesso},
        {.caso = "cheque MFD depois de Não",
         .menu = cheque("Imprime Cheque MFD"),
         .operador = faz({O::AcaoDialogo([](QDialog &d) { O::clica(d, S("RB_Nao")); }), O::ok}),
         .mostrado = {imprime},
         .chamadas = {S("ECF_ImprimeChequeMFD(%1, \"0\")").arg(chequeInicial)},
         .log = {caixa("1"), S("Imprime Cheque MFD:1"), QString()},
         .barra0 = S("Imprime Cheque MFD"),
         .barra1 = Sucesso},
        {.caso = "cópia recusada: analisa antes de registrar",
         .menu = cheque("Imprime Cópia Cheque"),
         .prepara = [](Roteiro &r) { falha(r.driver, "ECF_ImprimeCopiaCheque", -27); },
         .chamadas = {S("ECF_ImprimeCopiaCheque()"), ConsultaStatus},
         .log = LinhasStatus + QStringList{S("Imprime Cópia Cheque:1"), QString()},
         .barra0 = S("Imprime Cópia Cheque"),
         .barra1 = S(" ")},
        {.caso = "cancela impressão",
         .menu = cheque("Cancela Impressão Cheque"),
         .chamadas = {S("ECF_CancelaImpressaoCheque()")},
         .log = {S("Cancela Impressão Cheque:1"), QString()},
         .barra0 = S("Cancela Impressão Cheque"),
         .barra1 = Sucesso},
        {.caso = "leitura do cheque: o texto lido numa caixa antes da linha",
         .menu = cheque("Leitura Cheque MFD"),
         .prepara =
             [](Roteiro &r) {
                 // The text read is shown as it came, in a plain box.
                 saida(r.driver, "ECF_LeituraChequeMFD", std::string("<00101234<0180000015>5000045678:"));
             },
         .chamadas = {S("ECF_LeituraChequeMFD(out)")},
         .log = {simples("<00101234<0180000015>5000045678:"), S("Leitura Cheque MFD:1"), QString()},
         .barra0 = S("Leitura Cheque MFD"),
         .barra1 = Sucesso},
        {.caso = "leitura sem texto: sem caixa",
         .menu = cheque("Leitura Cheque MFD"),
         .prepara = [](Roteiro &r) { falha(r.driver, "ECF_LeituraChequeMFD", -27); },
         .chamadas = {S("ECF_LeituraChequeMFD(out)"), ConsultaStatus},
         .log = LinhasStatus + QStringList{S("Leitura Cheque MFD:1"), QString()},
         .barra0 = S("Leitura Cheque MFD"),
         .barra1 = S(" ")},
    });
}

TEST_F(Perifericos, ChequeComCamposDigitados)
{
    TFormImprimeCheque &d = *janela->janela<TFormImprimeCheque>();
    op.dialogos.push_back([&](QDialog &) {
        // Three digits fill the bank mask exactly.
        substitui(d.MaskEdit1, S("237"));
        // The comma is dropped: the value goes as 14 digits, "00000123456789".
        substitui(d.MaskEdit2, S("000001234567,89"));
        // The check mark is outside code page 1252 and goes out as "?".
        substitui(d.Edit1, S("Zoë ✓ Ltda"));
        substitui(d.Edit2, S("Brasília"));
        // Sent as dd/MM/yy, "29/02/24".
        d.DateTimePicker1->setDate(QDate(2024, 2, 29));
        // The line break goes to the driver as CR LF.
        d.Memo1->setPlainText(S("Linha um\nLinha dois"));
        O::ok(d);
    });
    menu(cheque("Imprime Cheque"));
    EXPECT_EQ(driver.chamadas(),
              QStringList{S("ECF_ImprimeCheque(\"237\", \"00000123456789\", \"Zoë ? Ltda\", "
                            "\"Brasília\", \"29/02/24\", \"Linha um\r\nLinha dois\")")});

    // Blanks everywhere, a message beyond its limit, a date the picker cannot hold:
    // the call goes out as the fields stand and the refusal is analysed.
    driver.limpa();
    falha(driver, "ECF_ImprimeCheque", -27);
    op.dialogos.push_back([&](QDialog &) {
        // Blanking both masks sends 3 and 14 spaces.
        for (TMaskEdit *m : {d.MaskEdit1, d.MaskEdit2}) {
            m->setFocus();
            m->selectAll();
            tecla(m, Qt::Key_Backspace);
        }
        // An empty favoured party goes as null.
        d.Edit1->clear();
        // The picker cannot hold this date; the call sends whatever date the picker shows
        // afterwards.
        d.DateTimePicker1->setDate(QDate(1100, 1, 1));
        // 200 characters end up cut to LimiteMensagem in the call.
        d.Memo1->setPlainText(QString(200, QLatin1Char('m')));
        O::ok(d);
    });
    janela->Memo1->setPlainText(S("Memo1"));
    menu(cheque("Imprime Cheque"));
    const QDate data = d.DateTimePicker1->date();
    EXPECT_TRUE(data.isValid());
    EXPECT_GE(data, d.DateTimePicker1->minimumDate());
    ASSERT_EQ(driver.gravadas().size(), 2u);
    const std::vector<ArgGravado> &a = driver.gravadas()[0].args;
    // Arguments by position: 0 bank, 1 value, 2 favoured party, 3 city, 4 date, 5 message.
    EXPECT_EQ(a[0].bytes, QByteArray("   "));
    EXPECT_EQ(a[1].bytes, QByteArray(14, ' '));
    EXPECT_TRUE(a[2].nulo);
    EXPECT_EQ(a[4].bytes, data.toString(S("dd/MM/yy")).toLatin1());
    EXPECT_EQ(a[5].bytes, QByteArray(TFormImprimeCheque::LimiteMensagem, 'm'));
    // This command logs its -27 before the status lines.
    EXPECT_EQ(logNovo(), QStringList{S("Imprime Cheque:-27")} + QStringList{QString()} + LinhasStatus);
    EXPECT_TRUE(TelaHabilitada());
}

TEST_F(Perifericos, DialogosDeCheque)
{
    TFormCheque &moeda = *janela->janela<TFormCheque>();
    EXPECT_EQ(moeda.Label1->text(), S("Nome"));
    EXPECT_EQ(moeda.Label1->buddy(), moeda.Edit1);
    // The 19-character limit is what cuts the plural currency text in the Cheques cases.
    EXPECT_EQ(moeda.Edit1->maxLength(), 19);
    EXPECT_EQ(moeda.Edit1->text(), S("REAL"));

    TFormCidadeFavorecido &cf = *janela->janela<TFormCidadeFavorecido>();
    EXPECT_EQ(cf.windowTitle(), S("Inclui Cidade / Favorecido"));
    EXPECT_EQ(cf.Label1->text(), S("Cidade"));
    EXPECT_EQ(cf.Label1->buddy(), cf.Edit1);
    EXPECT_EQ(cf.Label2->text(), S("Favorecido"));
    EXPECT_EQ(cf.Label2->buddy(), cf.Edit2);
    EXPECT_EQ(cf.Edit1->text(), S("São Paulo"));
    EXPECT_EQ(cf.Edit2->text(), S("Korva Informática Ltda"));
    EXPECT_EQ(cf.Edit1->maxLength(), 32767);
    EXPECT_EQ(cf.Edit2->maxLength(), 32767);

    TFormImprimeCheque &c = *janela->janela<TFormImprimeCheque>();
    EXPECT_EQ(c.windowTitle(), S("Imprime Cheque"));
    struct {
        QLabel *rotulo;
        const char *texto;
        QWidget *campo;
    } rotulos[] = {
        {c.Label1, "Banco", c.MaskEdit1},      {c.Label2, "Valor", c.MaskEdit2},
        {c.Label3, "Favorecido", c.Edit1},     {c.Label4, "Cidade", c.Edit2},
        {c.Label5, "Data", c.DateTimePicker1}, {c.Label6, "Mensagem", c.Memo1},
    };
    for (const auto &r : rotulos) {
        EXPECT_EQ(r.rotulo->text(), S(r.texto));
        EXPECT_EQ(r.rotulo->buddy(), r.campo);
    }
    EXPECT_EQ(c.MaskEdit1->mascara(), S("999"));
    EXPECT_EQ(c.MaskEdit1->texto(), S("   "));
    EXPECT_EQ(c.MaskEdit2->mascara(), S("999999999999,99"));
    EXPECT_EQ(c.MaskEdit2->texto(), S("000000000100,00"));
    // Favoured party and city are capped at 45 and 27 characters.
    EXPECT_EQ(c.Edit1->maxLength(), 45);
    EXPECT_EQ(c.Edit2->maxLength(), 27);
    // The default date matches the 26/08/08 sent by the initial-value cases.
    EXPECT_EQ(c.DateTimePicker1->date(), QDate(2008, 8, 26));
    EXPECT_TRUE(c.DateTimePicker1->calendarPopup());
    // Shown in the locale's short date format.
    EXPECT_EQ(c.DateTimePicker1->displayFormat(), QLocale::system().dateFormat(QLocale::ShortFormat));
    EXPECT_EQ(c.DateTimePicker1->text(),
              QLocale::system().toString(QDate(2008, 8, 26), QLocale::ShortFormat));
    EXPECT_EQ(c.Memo1->texto(), QString());
    EXPECT_EQ(c.GroupBox1->title(), S("Imprime Verso ? "));
    EXPECT_EQ(c.RB_Sim->text(), S("Sim"));
    EXPECT_EQ(c.RB_Nao->text(), S("Não"));
    // With neither button checked the MFD cheque sends "0" for the back.
    EXPECT_FALSE(c.RB_Sim->isChecked());
    EXPECT_FALSE(c.RB_Nao->isChecked());
    EXPECT_TRUE(c.BitBtn1->isDefault());

    // The memo takes 120 characters, a line break counting as two.
    substitui(c.Edit1, QString(60, QLatin1Char('p')));
    // The 60 characters are cut to the field's 45.
    EXPECT_EQ(c.Edit1->text().size(), 45);
    c.Memo1->setPlainText(QString(130, QLatin1Char('x')));
    EXPECT_EQ(c.Memo1->texto().size(), TFormImprimeCheque::LimiteMensagem);
}

TEST_F(Perifericos, LeiautesOferecemOArquivo)
{
    // The directory and its file are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(S("RETORNO.TXT"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("LEIAUTES DE CHEQUES\r\n001;01,52\r\n");
    }
    const QString pergunta = S("Deseja abrir o arquivo Retorno.TXT?");
    const QStringList leiautes = cheque("Leitura Leiautes Cheques");

    // Answered Yes: the preset name, the chosen file in the viewer.
    op.respostas.push_back(true);
    op.arquivos.push_back(arquivo);
    menu(leiautes);
    EXPECT_EQ(driver.chamadas(), QStringList{S("ECF_LeituraLeiautesCheques()")});
    EXPECT_EQ(logNovo(), (QStringList{S("Leitura Leiautes Cheques:1"), QString()}));
    EXPECT_EQ(op.perguntas, QStringList{pergunta});
    // The open dialog proposes the name in upper case, unlike the question's text.
    EXPECT_EQ(op.nomesAbrir, QStringList{S("RETORNO.TXT")});
    // The chosen file is loaded into the return viewer and shown.
    EXPECT_TRUE(janela->FormRetorno()->isVisible());
    EXPECT_TRUE(janela->FormRetorno()->RichEdit1->toPlainText().contains(S("LEIAUTES DE CHEQUES")));

    // Answered No: nothing more. Refused: nothing asked.
    op.perguntas.clear();
    // No answer is queued now, so the question goes unanswered as No and no open dialog follows.
    menu(leiautes);
    EXPECT_EQ(op.perguntas, QStringList{pergunta});
    EXPECT_EQ(op.nomesAbrir.size(), 1);
    op.perguntas.clear();
    for (int ret : {0, -27}) {
        // Not executed, or refused (its status query answering 1): the file is not the
        // reading's, nothing is offered.
        driver.responde("ECF_LeituraLeiautesCheques", ret);
        if (ret != 0)
            driver.status(6, 0, 1, 18, 1);
        menu(leiautes);
        // UltimoRetorno is 0, or 1 from the status query after the refusal; the question is not
        // asked in either case, so the offer follows the command's own answer, not UltimoRetorno.
        EXPECT_EQ(UltimoRetorno, ret == 0 ? 0 : 1);
    }
    EXPECT_EQ(op.perguntas, QStringList());
    EXPECT_TRUE(TelaHabilitada());
}

// ---- barcodes -------------------------------------------------------------------------

TEST_F(Perifericos, CodigosDeBarras)
{
    // Two cases per symbology: one typing a code, one checking that the sample is proposed again.
    std::vector<CasoComando> casos;
    // Simbologias must be in the same order as funcoes below, since each call is matched by index.
    for (const Simbologia &s : Simbologias) {
        const QString t = S(s.titulo);
        // Each showing proposes the sample, whatever was typed the time before.
        casos.push_back({.caso = s.menu,
                         .menu = barras(s.menu),
                         .operador = faz({escreve("MaskEdit1", "ABC123"), O::ok}),
                         .mostrado = {t},
                         .log = {t + S(":1"), QString()},
                         .barra0 = t,
                         .barra1 = Sucesso});
        casos.push_back(
            {.caso = s.menu,
             .menu = barras(s.menu),
             .prepara =
                 [amostra = S(s.amostra)](Roteiro &r) {
                     // The check runs before OK, on the field as the dialog shows it.
                     r.operador.dialogos.push_back(
                         faz({[amostra](QDialog &d) { EXPECT_EQ(editor(d, "MaskEdit1")->text(), amostra); },
                              O::ok}));
                 },
             .mostrado = {t},
             .log = {t + S(":1"), QString()},
             .barra0 = t,
             .barra1 = Sucesso});
    }
    // The calls: the typed code, then the sample.
    const char *funcoes[] = {"CODABAR", "CODE39", "EAN13", "EAN8", "ITF", "UPCA", "UPCE"};
    // i / 2 picks the symbology, and i % 2 picks the typed code (even) or the sample (odd); for i
    // = 5 the call is ECF_CodigoBarrasEAN13MFD with the EAN 13 sample.
    for (size_t i = 0; i < casos.size(); ++i) {
        const QString fn = S("ECF_CodigoBarras%1MFD").arg(S(funcoes[i / 2]));
        casos[i].chamadas = {S("%1(\"%2\")").arg(fn, i % 2 ? S(Simbologias[i / 2].amostra) : S("ABC123"))};
    }
    casos.push_back({.caso = "fechado pela caixa: nada",
                     .menu = barras("EAN 13"),
                     .mostrado = {S("Código de Barras - EAN 13")}});
    casos.push_back({.caso = "código vazio, recusado: registra antes de analisar",
                     .menu = barras("EAN 8"),
                     .prepara =
                         [](Roteiro &r) {
                             // The EAN 8 command logs its -27 before the status lines.
                             falha(r.driver, "ECF_CodigoBarrasEAN8MFD", -27);
                             // An empty code goes as null.
                             r.operador.dialogos.push_back(faz({escreve("MaskEdit1", ""), O::ok}));
                         },
                     .mostrado = {S("Código de Barras - EAN 8")},
                     .chamadas = {S("ECF_CodigoBarrasEAN8MFD(null)"), ConsultaStatus},
                     .log = QStringList{S("Código de Barras - EAN 8:-27"), QString()} + LinhasStatus,
                     .barra0 = S("Código de Barras - EAN 8"),
                     .barra1 = S(" ")});
    // No dialog, call, log line or status text for this entry.
    casos.push_back({.caso = "PDF 417 não tem comando", .menu = barras("PDF 417")});
    roda(casos);
}

TEST_F(Perifericos, OutroTituloMantemOCodigo)
{
    TFormCOdigoBarras &d = *janela->janela<TFormCOdigoBarras>();
    EXPECT_EQ(d.Label1->text(), S("Código"));
    EXPECT_EQ(d.Label1->buddy(), d.MaskEdit1);
    // No mask: "ABC123" goes out as typed even for the numeric symbologies.
    EXPECT_EQ(d.MaskEdit1->mascara(), QString());
    EXPECT_EQ(d.MaskEdit1->width(), 257);
    EXPECT_EQ(d.findChildren<QPushButton *>().size(), 1);
    // Typed but not accepted with OK; the dialog is shown directly, without the menu command.
    op.dialogos.push_back([](QDialog &d) { substitui(editor(d, "MaskEdit1"), S("digitado")); });
    ExibeDialogo(d, S("Código de Barras - UPC A"));
    // The text survives a change of title, so the sample that CodigosDeBarras sees on each showing
    // is put in by the menu command, not by the title.
    op.dialogos.push_back([](QDialog &d) { EXPECT_EQ(editor(d, "MaskEdit1")->text(), S("digitado")); });
    ExibeDialogo(d, S("Código de Barras - PDF 417"));
    // Showing the dialog alone calls nothing.
    EXPECT_EQ(driver.chamadas(), QStringList());
}

TEST_F(Perifericos, ConfiguracaoDosCodigosDeBarras)
{
    const QString titulo = S("Configura Código de Barras MFD");
    const QString dialogo = S("Configura Código de Barras");
    auto marca = [](std::vector<const char *> botoes) {
        return [botoes](QDialog &d) {
            for (const char *b : botoes)
                O::clica(d, S(b));
        };
    };
    // The cases run in order: the fourth keeps the field texts the third typed.
    roda({
        {.caso = "sem nenhuma escolha: textos vazios",
         .menu = barras("Configura Código de Barras MFD"),
         .operador = faz({[](QDialog &d) { EXPECT_TRUE(d.isVisible()); }, O::ok}),
         .mostrado = {dialogo},
         .chamadas = {S("ECF_ConfiguraCodigoBarrasMFD(\"162\", null, null, null, \"162\")")},
         .log = {S("Configura Código de Barras MFD:1"), QString()},
         .barra0 = titulo,
         .barra1 = Sucesso},
        {.caso = "fechado pela caixa",
         .menu = barras("Configura Código de Barras MFD"),
         .mostrado = {dialogo}},
        {.caso = "escolhas em cada grupo",
         .menu = barras("Configura Código de Barras MFD"),
         .prepara =
             [&](Roteiro &r) {
                 // Buttons are numbered across the groups: width 1 to 3, position 4 to 7, font 8
                 // and 9, so RadioButton2, 7 and 9 give "1", "3" and "1"; "80" is padded to "80 ".
                 r.operador.dialogos.push_back(
                     faz({marca({"RadioButton2", "RadioButton7", "RadioButton9"}), escreve("MaskEdit1", "80"),
                          escreve("MaskEdit2", "000"), O::ok}));
             },
         .mostrado = {dialogo},
         .chamadas = {S("ECF_ConfiguraCodigoBarrasMFD(\"80 \", \"1\", \"3\", \"1\", \"000\")")},
         .log = {S("Configura Código de Barras MFD:1"), QString()},
         .barra0 = titulo,
         .barra1 = Sucesso},
        {.caso = "as escolhas ficam; recusado: registra antes de analisar",
         .menu = barras("Configura Código de Barras MFD"),
         .prepara =
             [&](Roteiro &r) {
                 falha(r.driver, "ECF_ConfiguraCodigoBarrasMFD", -27);
                 // RadioButton1, 4 and 8 are the first of each group, giving "0"; the masks keep
                 // "80 " and "000" from the case before.
                 r.operador.dialogos.push_back(
                     faz({marca({"RadioButton1", "RadioButton4", "RadioButton8"}), O::ok}));
             },
         .mostrado = {dialogo},
         .chamadas = {S("ECF_ConfiguraCodigoBarrasMFD(\"80 \", \"0\", \"0\", \"0\", \"000\")"),
                      ConsultaStatus},
         .log = QStringList{S("Configura Código de Barras MFD:-27"), QString()} + LinhasStatus,
         .barra0 = titulo,
         .barra1 = S(" ")},
    });
}

TEST_F(Perifericos, DialogoDeConfiguracao)
{
    TFormConfiguraCodigoBarras &d = *janela->janela<TFormConfiguraCodigoBarras>();
    EXPECT_EQ(d.windowTitle(), S("Configura Código de Barras"));
    EXPECT_EQ(d.pos(), QPoint(241, 98));
    EXPECT_EQ(d.Label1->text(), S("Altura"));
    EXPECT_EQ(d.Label1->buddy(), d.MaskEdit1);
    EXPECT_EQ(d.Label2->text(), S("Margem"));
    EXPECT_EQ(d.Label2->buddy(), d.MaskEdit2);
    for (TMaskEdit *m : {d.MaskEdit1, d.MaskEdit2}) {
        EXPECT_EQ(m->mascara(), S("999"));
        // Three digits for height and margin alike.
        EXPECT_EQ(m->maxLength(), 3);
        EXPECT_EQ(m->texto(), S("162"));
    }
    struct {
        QGroupBox *grupo;
        const char *titulo;
        QStringList opcoes;
    } grupos[] = {
        {d.GroupBox1, "Largura ", {S("0 - Finas"), S("1 - Médias"), S("2 - Grossas")}},
        {d.GroupBox2,
         "Posição",
         {S("0 - Não imprime junto com o Código"), S("1 - Imprime acima do código"),
          S("2 - Imprime abaixo do código"), S("3 - Imprime acima e abaixo do código")}},
        {d.GroupBox3, "Fonte", {S("0 - Normal"), S("1 - Condensado")}},
    };
    // Runs across all groups, so the names go from RadioButton1 to RadioButton9.
    int n = 0;
    for (const auto &g : grupos) {
        EXPECT_EQ(g.grupo->title(), S(g.titulo));
        const QList<QRadioButton *> botoes = g.grupo->findChildren<QRadioButton *>();
        ASSERT_EQ(botoes.size(), g.opcoes.size());
        for (int i = 0; i < botoes.size(); ++i) {
            EXPECT_EQ(botoes[i]->objectName(), S("RadioButton%1").arg(++n));
            EXPECT_EQ(botoes[i]->text(), g.opcoes[i]);
            EXPECT_FALSE(botoes[i]->isChecked());
        }
    }
    EXPECT_TRUE(d.BitBtn1->isDefault());
}

// Leaving a field for another control of the dialog checks it.
TEST_F(Perifericos, ConferenciaAoSairDoCampo)
{
    TFormConfiguraCodigoBarras &d = *janela->janela<TFormConfiguraCodigoBarras>();
    struct {
        const char *caso;
        bool altura; // the height field, else the margin
        const char *texto;
        bool volta;
        QStringList erros;
    } casos[] = {
        {"altura 1", true, "001", false, {}},
        {"altura 255", true, "255", false, {}},
        {"altura 256", true, "256", true, {}},
        {"altura 0", true, "000", true, {}},
        {"altura em parte branca", true, "12", true, {S("'12 ' is not a valid integer value")}},
        {"altura toda branca", true, "", true, {S("'   ' is not a valid integer value")}},
        {"margem 0", false, "000", false, {}},
        {"margem 575", false, "575", false, {}},
        {"margem 576", false, "576", true, {}},
        {"margem em parte branca", false, "5", true, {S("'5  ' is not a valid integer value")}},
    };
    // Focus moves only in a shown, active window; without this setFocus would not take.
    d.show();
    d.activateWindow();
    QApplication::setActiveWindow(&d);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        op.erros.clear();
        TMaskEdit *campoTestado = c.altura ? d.MaskEdit1 : d.MaskEdit2;
        TMaskEdit *outro = c.altura ? d.MaskEdit2 : d.MaskEdit1;
        // A valid value in the other field, so only the tested field can be at fault.
        outro->defineTexto(S("100"));
        campoTestado->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), campoTestado);
        campoTestado->setCursorPosition(0);
        campoTestado->selectAll();
        tecla(campoTestado, Qt::Key_Backspace);
        // A short entry leaves the rest blank, and the error text shows the blanks, as in "'12 '".
        digita(campoTestado, S(c.texto));
        // To the other field: the other one is not checked while the focus goes back.
        outro->defineTexto(S("999"));
        // Tab focus into the other field is what triggers the check: height must lie between 1 and
        // 255, margin between 0 and 575; a number out of range sends the focus back with no
        // message, while blanks also raise an error.
        outro->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(QApplication::focusWidget(), c.volta ? static_cast<QWidget *>(campoTestado) : outro);
        EXPECT_EQ(op.erros, c.erros);
        // Both reset to a valid 100 so the next case starts clean.
        outro->defineTexto(S("100"));
        campoTestado->defineTexto(S("100"));
    }
    // Closing the dialog from a field left wrong checks nothing.
    op.erros.clear();
    d.MaskEdit1->setFocus();
    d.MaskEdit1->defineTexto(S("9"));
    // Hiding the dialog with "9" left in the height field raises no error.
    d.hide();
    EXPECT_EQ(op.erros, QStringList());
    // The initial 162 goes back for tests that run after this one.
    d.MaskEdit1->defineTexto(S("162"));
}

} // namespace
