// The status screens of the "Status" menu, through the real main window, the
// recording driver and the scripted operator: each screen's queries and log lines,
// what each label, indicator and grid cell shows for the printer's answers, and the
// main window given back when the screen closes.
#include "AcumuladoresDiarios.h"
#include "BarraStatus.h"
#include "Console.h"
#include "Contadores.h"
#include "DadosUltimaZ.h"
#include "Operacao.h"
#include "StatusDiversos.h"
#include "StatusECF.h"
#include "StatusProgramacao.h"
#include "StatusValoresaposRZ.h"
#include "UltimaTransacao.h"

#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using R = DriverFalso::Resposta;

// An amount as the screens show it, written with '.' and turned to the locale's separator.
QString V(const char *t)
{
    // Only '.' is replaced, so "1.50" becomes "1,50" under a locale whose decimal point is a
    // comma, and a text without '.', such as " " or "00012", passes through unchanged.
    return S(t).replace(QLatin1Char('.'), QLocale::system().decimalPoint());
}

std::string Z(int n)
{
    return std::string(size_t(n), '\0');
}

// The two-level path to a screen that menu() takes: the top "Status" menu, then the entry under
// it.
QStringList Menu(const char *entrada)
{
    return {S("Status"), S(entrada)};
}

// Fixture for every screen here: abre opens a screen and checks the main window after it closes,
// nomes lists the recorded calls, and tela reaches a screen object. It works on the window,
// driver, menu and operator it reaches through Console.
class Status : public Console {
protected:
    // Opens the screen of the menu entry; the operator closes it by its close box.
    void abre(const char *entrada)
    {
        // Clears the record of calls, so nomes() and driver.conta() cover this opening alone. The
        // queued answers survive it, since every test queues them before calling abre.
        driver.limpa();
        // Puts the main log back to one known line before each opening, so each opening starts
        // from the same text whatever the earlier screens wrote.
        janela->Memo1->setPlainText(S("Memo1"));
        // The screen is modal: this returns only once the operator closes it, and any dialog step
        // queued in operador_.dialogos runs while the screen is shown.
        menu(Menu(entrada));
        // Whatever ran, the main window has its input and normal cursor back.
        EXPECT_TRUE(TelaHabilitada()) << entrada;
        // Both checks carry the entry name, so a failure inside a loop over several screens says
        // which screen left the window in that state.
        EXPECT_EQ(janela->cursor().shape(), Qt::ArrowCursor) << entrada;
    }
    // The functions called, in order, by name.
    QStringList nomes() const
    {
        QStringList r;
        // Call order is kept, including any status queries an analysis adds, so a test that wants
        // only some calls filters this list itself.
        for (const ChamadaGravada &c : driver.gravadas())
            r << QString::fromStdString(c.fn);
        return r;
    }
    // The window keeps one instance of each screen type: tests take this reference before abre and
    // read it after several openings, as the second showing of the programming screen shows by
    // appending to the same memo.
    template <class T> T &tela() { return *janela->janela<T>(); }
};

// ---- conversions --------------------------------------------------------------

TEST(Conversoes, ValoresComDuasCasas)
{
    // Each case holds the printer's digits, the width to pad to and the text shown. The last two
    // digits are the cents, so "00000000000150" at width 10 gives "1.50" padded on the left to ten
    // characters. The width is a minimum, not a cap: the 18-digit case gives 19 characters. A text
    // that is empty, all blank or not a number gives a single blank.
    struct {
        const char *texto;
        int largura;
        const char *mostra;
    } casos[] = {
        {"00000000000150", 10, "      1.50"},
        {"00000000000000", 10, "      0.00"},
        {"000000000000000150", 18, "              1.50"},
        {"999999999999999999", 18, "9999999999999999.99"}, // exact beyond a double's digits
        {" 150 ", 10, "      1.50"},
        {"7", 4, "0.07"},
        {"1800", 4, "18.00"},
        {"0700", 4, "7.00"},
        {"-250", 10, "     -2.50"},
        {"12.345", 10, "      0.12"}, // decimals beyond the two kept are rounded
        {"12.355", 10, "      0.12"},
        {"99.5", 10, "      1.00"},
        {"", 10, " "},
        {"   ", 10, " "},
        {"12A4", 10, " "},
        {"1 2", 10, " "},
        {"-", 10, " "},
    };
    // SCOPED_TRACE names the input text, so a failing row of the table can be found among the
    // cases.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        // The input goes through V as well, so a case such as "12.345" is read with the locale's
        // separator. It then counts as cents: 12.345 becomes 0.12345 and rounds to "0.12", while
        // 99.5 becomes 0.995 and rounds to "1.00".
        EXPECT_EQ(Valor(V(c.texto), c.largura), V(c.mostra));
    }
}

TEST(Conversoes, LeituraDeCamposNuncaPassaDoBuffer)
{
    // Eight bytes with a NUL at index 3 and no terminator after the last one, so a read that ran
    // past byte 7 or past the NUL would show in the result.
    const char buffer[8] = {'A', 'B', 'C', '\0', 'D', 'E', 'F', 'G'};
    // Each field is a start and a length. A read stops at the first NUL ({0, 8} gives "ABC") and
    // is cut at the buffer's end ({4, 8} gives "DEFG"). A start at or past the end, or a negative
    // one, gives an empty string.
    const CampoFixo campos[] = {{0, 2}, {0, 8}, {4, 8}, {7, 1}, {8, 2}, {-1, 2}};
    // LeRegistro below adds the record's base 4 to each start: {0, 2} becomes bytes 4 and 5, and
    // {4, 8} begins at byte 8, past the buffer, so it comes back empty.
    EXPECT_EQ(LeCampos(buffer, 8, campos),
              (QStringList{S("AB"), S("ABC"), S("DEFG"), S("G"), QString(), QString()}));
    // The same fields in the record that starts at byte 4.
    EXPECT_EQ(LeRegistro(buffer, 8, 4, campos),
              (QStringList{S("DE"), S("DEFG"), QString(), QString(), QString(), QString()}));
    // Pares places the separator between pairs of characters, so six digits become three pairs
    // joined by '/'.
    EXPECT_EQ(Pares(S("270808"), QLatin1Char('/')), S("27/08/08"));
    // Empty input still yields both separators, which is why an unset day later shows as slashes
    // alone.
    EXPECT_EQ(Pares(QString(), QLatin1Char('/')), S("//"));
    // ParesOuNada gives nothing for empty input. Otherwise it lays out pairs the way Pares does,
    // so four digits leave an empty third pair and a trailing ':'.
    EXPECT_EQ(ParesOuNada(QString(), QLatin1Char(':')), QString());
    EXPECT_EQ(ParesOuNada(S("1035"), QLatin1Char(':')), S("10:35:"));
}

// ---- ECF status ------------------------------------------------------------------

// The printer's answers to a whole showing, every text at a case of its own.
void RespostasECF(DriverFalso &d, int resultado)
{
    // Queued twice because, with UltimoRetorno at 1, the screen runs the flags query twice before
    // the rest. The answer 19 has bits 0, 1 and 4 set.
    d.responde("ECF_FlagsFiscais", R{resultado, {19}});
    d.responde("ECF_FlagsFiscais", R{resultado, {19}});
    d.responde("ECF_VerificaTipoImpressora", R{resultado, {4}});
    // 64 + 32 + 4 + 1 is 101, so bits 6, 5, 2 and 0 of the extended status are set.
    d.responde("ECF_StatusEstendidoMFD", R{resultado, {64 + 32 + 4 + 1}});
    d.responde("ECF_StatusCupomFiscal", R{resultado, {std::string("1")}});
    d.responde("ECF_StatusRelatorioGerencial", R{resultado, {std::string("0")}});
    // The linked and the unlinked CNF queries both call this same function, so the two answers are
    // used in that order: "1" for the linked one and "0" for the unlinked one.
    d.responde("ECF_StatusComprovanteNaoFiscalVinculado", R{resultado, {std::string("1")}});
    d.responde("ECF_StatusComprovanteNaoFiscalVinculado", R{resultado, {std::string("0")}});
    // Only a result is queued: the model number is the call's result, not an output, and the log
    // line shows 53 as that result.
    d.responde("ECF_VerificaModeloEcf", 53);
    d.responde("ECF_VerificaHorarioVerao", R{resultado, {std::string("1")}});
    d.responde("ECF_VerificaZPendente", R{resultado, {std::string("0")}});
    d.responde("ECF_VerificaDiaAberto", R{resultado, {std::string("0")}});
    d.responde("ECF_VerificaFlagCorteMFD", R{resultado, {std::string("2")}});
    // One record holding every RFD field end to end: the model digits, the two 20-character
    // serials, the cradle digit, a four-digit count and a six-digit day. Each field is checked
    // against its own TextosRFD label below.
    d.responde(
        "ECF_GeraRFD",
        R{resultado, {std::string("1053TX010000000000012345MF0100000000000543212") + "0042" + "270808"}});
}

TEST_F(Status, EcfRespostaCompleta)
{
    TFormStatusECF &t = tela<TFormStatusECF>();
    UltimoRetorno = 1; // the last command succeeded: the flags run twice first
    RespostasECF(driver, 1);
    // Any answer not queued above is left to the driver, so the log below also fixes the order and
    // count of the queries the screen makes.
    abre("ECF");
    // The operator saw exactly one dialog, the screen itself, under its title.
    EXPECT_EQ(operador_.titulosDialogos, QStringList{S("Status do ECF")});
    // Each query logs its title and result. Each flags query adds a blank line, and "Gera RFD"
    // appears twice although its answer is queued once.
    EXPECT_EQ(logNovo(), (QStringList{
                             S("Flags Fiscais:1"),
                             S(" "),
                             S("Flags Fiscais:1"),
                             S(" "),
                             S("Verifica Tipo da Impressora:1"),
                             S("Status Cupom Fiscal:1"),
                             S("Status Relatório Gerencial:1"),
                             S("Status CNF Vinculado:1"),
                             S("Status CNF Não Vinculado:1"),
                             S("VerificaModeloECF:53"),
                             S("Verifica Horário de Verão:1"),
                             S("Verifica Z Pendente:1"),
                             S("Verifica Dia Aberto:1"),
                             S("Verifica Flag Corte MFD:1"),
                             S("Gera RFD:1"),
                             S("Gera RFD:1"),
                         }));
    // The bar keeps the last query's title with its colon, and the text for result 1.
    EXPECT_EQ(barra1(0), S("Gera RFD:"));
    EXPECT_EQ(barra1(1), S("Comando Executado com sucesso!"));
    EXPECT_EQ(driver.conta("ECF_RetornoImpressora"), 0); // the status query runs only on demand

    // Flags 19: bits 0, 1 and 4. Extended 101: bits 6, 5, 2 and 0.
    const bool flags[6] = {true, true, false, true, false, false};
    const bool estendido[6] = {true, true, false, true, false, true};
    // The indicators do not follow bit order one to one: bits 0, 1 and 4 of 19 light indicators 0,
    // 1 and 3, and the four bits of 101 light indicators 0, 1, 3 and 5.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(EmVermelho(t.IndicadoresFlags[i]), flags[i]) << t.IndicadoresFlags[i]->text().toStdString();
        EXPECT_EQ(EmVermelho(t.IndicadoresEstendido[i]), estendido[i])
            << t.IndicadoresEstendido[i]->text().toStdString();
    }
    // Each answer becomes a text that begins with the answer itself, for the type here and for the
    // model just below.
    EXPECT_EQ(t.TipoImpressora->text(), S("4 - Impressora fiscal, presenter, cutter"));
    EXPECT_EQ(t.ModeloEcf->text(), S("53 - IF-QR-9D"));
    // The eight texts in screen order: cupom, report, linked CNF, unlinked CNF, summer time,
    // pending Z, open day and cut flag. Each begins with the answer it stands for.
    const char *textos[8] = {"1 - Cupom Fiscal Aberto",
                             "0 - Não há relatório gerencial aberto",
                             "1 - CNF Vinculado Aberto",
                             "0 - Não há CNF Não Vinculado aberto",
                             "1 - Horário de verão ativo",
                             "0 - RZ Já efetuada",
                             "0 - \"Dia encerrado\" ou \"Encerra o dia\"",
                             "2- Deixar posicionado, mas não cortar"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(t.Textos[i]->text(), S(textos[i]));
    const char *rfd[8] = {"0 - RFD habilitado",   "0 - ECF sem MFD ",     "Cód. Modelo=53",
                          "TX010000000000012345", "MF010000000000054321", "Berço (2a. MF)=2",
                          "No. Reduções=0042",    "Movimento=27/08/08"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(t.TextosRFD[i]->text(), S(rfd[i]));
}

TEST_F(Status, EcfFalhasDeixamOsTextos)
{
    TFormStatusECF &t = tela<TFormStatusECF>();
    // A first, fully answered showing sets every text, so the second showing can show which texts
    // a failure leaves alone.
    UltimoRetorno = 1;
    RespostasECF(driver, 1);
    abre("ECF");
    // Every query fails (not executed): nothing but the RFD texts 3 to 8 changes, and
    // the model's result 0 is its own case.
    UltimoRetorno = 0;
    // Each of these functions answers result 0 with no outputs on every call from here on.
    for (const char *fn : {"ECF_VerificaTipoImpressora", "ECF_StatusEstendidoMFD", "ECF_StatusCupomFiscal",
                           "ECF_StatusRelatorioGerencial", "ECF_StatusComprovanteNaoFiscalVinculado",
                           "ECF_VerificaModeloEcf", "ECF_VerificaHorarioVerao", "ECF_VerificaZPendente",
                           "ECF_VerificaDiaAberto", "ECF_VerificaFlagCorteMFD", "ECF_GeraRFD"})
        driver.respondeSempre(fn, R{0, {}});
    abre("ECF");
    EXPECT_EQ(logNovo(), (QStringList{
                             S("Verifica Tipo da Impressora:0"),
                             S("Status Cupom Fiscal:0"),
                             S("Status Relatório Gerencial:0"),
                             S("Status CNF Vinculado:0"),
                             S("Status CNF Não Vinculado:0"),
                             S("VerificaModeloECF:0"),
                             S("Verifica Horário de Verão:0"),
                             S("Verifica Z Pendente:0"),
                             S("Verifica Dia Aberto:0"),
                             S("Verifica Flag Corte MFD:0"),
                             S("Gera RFD:0"),
                             S("Gera RFD:0"),
                         }));
    // Result 0 gives the "not executed" text, not the success text of the first showing.
    EXPECT_EQ(barra1(1), S("Comando não executado!"));
    // A failed query leaves its label as the first showing set it. The model is the exception: its
    // result of 0 writes a failure text of its own.
    EXPECT_EQ(t.TipoImpressora->text(), S("4 - Impressora fiscal, presenter, cutter"));
    EXPECT_EQ(t.ModeloEcf->text(), S("Falha ao ler o modelo"));
    EXPECT_EQ(t.Textos[0]->text(), S("1 - Cupom Fiscal Aberto"));
    EXPECT_EQ(t.Textos[7]->text(), S("2- Deixar posicionado, mas não cortar"));
    // The extended indicators went black when their query started.
    for (QLabel *l : t.IndicadoresEstendido)
        EXPECT_FALSE(EmVermelho(l));
    // The first two RFD texts keep their old values. Texts 3 to 8 are rewritten from an empty
    // answer: the prefixes stay, the serials go blank, and the day becomes the two slashes Pares
    // gives for empty input.
    EXPECT_EQ(t.TextosRFD[0]->text(), S("0 - RFD habilitado"));
    EXPECT_EQ(t.TextosRFD[1]->text(), S("0 - ECF sem MFD "));
    const char *vazios[6] = {"Cód. Modelo=", "", "", "Berço (2a. MF)=", "No. Reduções=", "Movimento=//"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(t.TextosRFD[i + 2]->text(), S(vazios[i]));

    // Models outside the list leave the text; the type and answers outside theirs too.
    struct {
        int modelo;
        const char *texto;
    } modelos[] = {
        {6, "Falha ao ler o modelo"}, {1, "1 - IF KX10"}, {49, "1 - IF KX10"}, {57, "57 - IF-QR-7C"}};
    // Drops the standing failures set above; from here only the three answers queued in each round
    // are set.
    driver.esquece();
    for (const auto &m : modelos) {
        driver.responde("ECF_VerificaModeloEcf", m.modelo);
        // Type 9 and the cupom answer "2" are outside their lists, so both labels keep the texts
        // from the first showing.
        driver.responde("ECF_VerificaTipoImpressora", R{1, {9}});
        driver.responde("ECF_StatusCupomFiscal", R{1, {std::string("2")}});
        abre("ECF");
        EXPECT_EQ(t.ModeloEcf->text(), S(m.texto)) << m.modelo;
        EXPECT_EQ(t.TipoImpressora->text(), S("4 - Impressora fiscal, presenter, cutter"));
        EXPECT_EQ(t.Textos[0]->text(), S("1 - Cupom Fiscal Aberto"));
    }
}

TEST_F(Status, EcfAnaliseDeUmPassoRecusado)
{
    // The RFD query refused: its analysis queries the status, which turns indicators
    // red, and the second log line shows the status query's result.
    driver.responde("ECF_GeraRFD", -27);
    // The four values the status query returns, logged in this order by the analysis. 128 is bit 7
    // of the first status byte and 1 is bit 0 of the second, which light the two indicators
    // checked below.
    driver.status(6, 128, 1, 10);
    abre("ECF");
    const QStringList l = logNovo();
    // The refusal is followed by the status query, its state line and a blank line, before the
    // RFD's second line.
    EXPECT_EQ(l.mid(l.size() - 5), (QStringList{S("Gera RFD:-27"), S("RetornoImpressoraMFD:1"),
                                                S("Estado=6 - 128 - 1 - 10"), QString(), S("Gera RFD:1")}));
    TFormStatusECF &t = tela<TFormStatusECF>();
    for (int i = 0; i < TotalIndicadores; ++i) {
        const bool vermelho = i == 0 || i == 12; // "Fim de papel", "Comando não executado"
        EXPECT_EQ(EmVermelho(t.IndicadoresStatus[i]), vermelho) << MapaIndicadores[i].legenda;
    }
}

TEST_F(Status, EcfIndicadoresDaAnaliseEDaPropriaConsulta)
{
    TFormStatusECF &t = tela<TFormStatusECF>();
    // A refused command: ST1 bits 7 and 3, ST2 bits 4 and 0.
    driver.responde("ECF_AbrePortaSerial", -2);
    // 128 + 8 sets bits 7 and 3 of the first status byte and 16 + 1 sets bits 4 and 0 of the
    // second; that gives the four red texts the dialog step expects.
    driver.status(6, 128 + 8, 16 + 1, 14);
    // The indicators checked later live on the screen object, which exists before the screen is
    // shown, so the analysis run by this command already sets them.
    menu({S("Comunicação"), S("Abre Porta Serial")});
    // The texts of the red status indicators, in indicator order.
    auto vermelhos = [&t] {
        QStringList r;
        for (int i = 0; i < TotalIndicadores; ++i)
            if (EmVermelho(t.IndicadoresStatus[i]))
                r << t.IndicadoresStatus[i]->text();
        return r;
    };
    // Shown as the analysis left them.
    operador_.dialogos.push_back([&](QDialog &) {
        EXPECT_EQ(vermelhos(), (QStringList{S("Fim de papel"), S("Impressora em erro"),
                                            S("Alíquota não programada"), S("Comando não executado")}));
        // Its own query turns them black first, then each bit set red, ST2 at 0 or not.
        driver.responde("ECF_RetornoImpressora", R{1, {6, 64, 0}});
        OperadorRoteirizado::clica(*janela->janela<TFormStatusECF>(), S("Button2"));
        EXPECT_EQ(vermelhos(), QStringList{S("Pouco papel")});
        // The first byte at 0 and the second at 4 + 2 turn the paper indicator black and light two
        // texts from the second byte. This shows the second byte is read even when the first is 0.
        driver.responde("ECF_RetornoImpressora", R{1, {6, 0, 4 + 2}});
        OperadorRoteirizado::clica(*janela->janela<TFormStatusECF>(), S("Button2"));
        EXPECT_EQ(vermelhos(), (QStringList{S("Cancelamento Não permitido"), S("CNPJ/IE não programado")}));
        // Flags: black when the query starts, then the bits of the new answer.
        driver.responde("ECF_FlagsFiscais", R{1, {4}});
        OperadorRoteirizado::clica(*janela->janela<TFormStatusECF>(), S("Flags"));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(EmVermelho(t.IndicadoresFlags[i]), i == 2);
    });
    abre("ECF");
    // Each button logs its title and a blank line to the main log, as the full showing does.
    EXPECT_EQ(logNovo().mid(logNovo().size() - 6),
              (QStringList{S("Verifica Estado Impressora:1"), S(" "), S("Verifica Estado Impressora:1"),
                           S(" "), S("Flags Fiscais:1"), S(" ")}));
    // The bar keeps the title of the last query run from the screen.
    EXPECT_EQ(barra1(0), S("Flags Fiscais:"));
    // IndicadorVermelho is shared with the main window and follows the screen's own queries: index
    // 0, lit by the refused command's analysis, is black after the screen closes, while index 10
    // ends red.
    EXPECT_FALSE(IndicadorVermelho[0]);
    EXPECT_TRUE(IndicadorVermelho[10]);
}

TEST_F(Status, EcfOutrosEscreveSoNoProprioPainel)
{
    TFormStatusECF &t = tela<TFormStatusECF>();
    abre("ECF");
    // The main log and bar are captured after the opening, so the checks below cover only the two
    // "Outros" clicks.
    const QStringList log = janela->Memo1->toPlainText().split(QLatin1Char('\n'));
    const QString b0 = barra1(0), b1 = barra1(1);
    // 1 + 2 + 16 + 32 + 64 is 115, five bits set, and each set bit writes one text line below.
    driver.responde("ECF_FlagsFiscais3MFD", R{1, {1 + 2 + 16 + 32 + 64}});
    // A failed call still logs its result and its flags value, 8, but no bit text follows it.
    driver.responde("ECF_FlagsFiscais3MFD", R{0, {8}});
    t.Button3->click();
    t.Button3->click();
    // Each click writes a blank line, the call with its result, then the flags value, all in the
    // screen's own memo.
    EXPECT_EQ(
        t.Memo1->toPlainText().split(QLatin1Char('\n')),
        (QStringList{QString(), S("ECF_FlagsFiscais3MFD:1"), S("Flags:115"), S("Impressora com pouco papel!"),
                     S("Sensor de pouco papel habilitado!"), S("Desconto em ISS habilitado (igual a 1)!"),
                     S("Redução Z automática (igual a 1)!"), S("ECF OFF LINE"), QString(),
                     S("ECF_FlagsFiscais3MFD:0"), S("Flags:8")}));
    // Nothing reached the main window: its log and both bar fields are as they were before the
    // clicks.
    EXPECT_EQ(janela->Memo1->toPlainText().split(QLatin1Char('\n')), log);
    EXPECT_EQ(barra1(0), b0);
    EXPECT_EQ(barra1(1), b1);
}

TEST_F(Status, EcfControles)
{
    TFormStatusECF &t = tela<TFormStatusECF>();
    EXPECT_EQ(t.windowTitle(), S("Status do ECF"));
    EXPECT_EQ(t.size(), QSize(719, 464));
    EXPECT_EQ(t.Memo1->size(), QSize(145, 161));
    EXPECT_EQ(t.Flags->text(), S("Executa"));
    EXPECT_EQ(t.Button2->text(), S("Executa"));
    EXPECT_EQ(t.Button3->text(), S("Outros"));
    QStringList grupos;
    for (QGroupBox *g : t.findChildren<QGroupBox *>())
        grupos << g->title();
    // Both lists are sorted, so the check ignores the order in which the group boxes were created.
    grupos.sort();
    QStringList esperados{S("Flags Fiscais"),
                          S("Verifica Estado Impressora"),
                          S("Verifica Tipo de Impressora"),
                          S("Status Estendido MFD"),
                          S("Status Cupom Fiscal"),
                          S("Status Relatório Gerencial"),
                          S("Status CNF Vinculado"),
                          S("Status CNF Não Vinculado"),
                          S("Verifica Modelo do ECF"),
                          S("Verifica Horário de Verão"),
                          S("Verifica Z Pendente"),
                          S("Verifica Dia Aberto"),
                          S("Verifica Flag Corte MFD"),
                          S("Gera RFD")};
    esperados.sort();
    EXPECT_EQ(grupos, esperados);
    // Each status indicator carries the legend at the same index in MapaIndicadores, which the
    // other tests use to name indicators.
    for (int i = 0; i < TotalIndicadores; ++i)
        EXPECT_EQ(t.IndicadoresStatus[i]->text(), S(MapaIndicadores[i].legenda));
    // Before the first showing the labels hold their placeholder texts.
    EXPECT_EQ(t.TextosRFD[0]->text(), S("aaaaaaaaaaaaaaaa"));
    EXPECT_EQ(t.TextosRFD[1]->text(), S("aaaaaaaaaaaa"));
    EXPECT_EQ(t.Textos[3]->text(), S("."));
}

// ---- programming ------------------------------------------------------------------

// `n` records of `passo` bytes made by `registro`, then zeros up to `total`.
std::string Tabela(int n, int passo, int total, const std::function<std::string(int)> &registro)
{
    std::string r;
    for (int k = 1; k <= n; ++k)
        r += (registro(k) + std::string(size_t(passo), '\0')).substr(0, size_t(passo));
    // Pads with NULs up to total, or truncates if n times passo is larger: Tabela(50, 7, 350, ...)
    // is exactly 350 bytes, with no padding.
    r.resize(size_t(total), '\0');
    return r;
}

std::string Nome(const char *prefixo, int k, int largura)
{
    // The prefix and the number, padded with spaces and cut to largura: Nome("FORMA ", 1, 16) is
    // "FORMA 1" followed by nine spaces.
    return (prefixo + std::to_string(k) + std::string(size_t(largura), ' ')).substr(0, size_t(largura));
}

void RespostasProgramacao(DriverFalso &d, const std::string &tipo, int retornoTipo)
{
    // Queues result 1 with the given outputs for one call of fn; only the type query below takes
    // its result from the caller.
    auto um = [&d](const char *fn, std::vector<DriverFalso::Saida> s) { d.responde(fn, R{1, std::move(s)}); };
    // The type answer and its result pick the branch: "0" takes the CGC/IE query, and anything
    // else, including a failed query, takes the three MFD registration queries.
    d.responde("ECF_RetornaTipoEcf", R{retornoTipo, {tipo}});
    um("ECF_VersaoDll", {std::string("01.00.00")});
    um("ECF_VersaoFirmware", {std::string("0100")});
    um("ECF_NumeroSerieMFD", {std::string("TX010000000000012345")});
    um("ECF_NumeroSerieMemoriaMFD", {std::string("MF010000000000054321")});
    um("ECF_MarcaModeloTipoImpressoraMFD",
       {std::string("TALORIX"), std::string("IF KX10"), std::string("ECF-IF")});
    // The CGC answer and the CNPJ answer differ in format, so the label shows which branch ran.
    um("ECF_CGC_IE", {std::string("11.222.333/0001-81"), std::string("110.042.490.114")});
    um("ECF_CNPJMFD", {std::string("11222333000181")});
    um("ECF_InscricaoEstadualMFD", {std::string("110042490114")});
    um("ECF_InscricaoMunicipalMFD", {std::string("12345678")});
    um("ECF_NumeroSubstituicoesProprietario", {std::string("00001")});
    um("ECF_SimboloMoeda", {std::string("R$")});
    // The CRLF between the two lines becomes a single line break in the screen's memo.
    um("ECF_ClicheProprietario", {std::string("KORVA UTILIDADES\r\nRUA DAS PALMEIRAS, 100")});
    um("ECF_NumeroLoja", {std::string("0001")});
    um("ECF_NumeroCaixa", {std::string("0002")});
    // The day and the time become one label: three pairs with '/', a space, then three pairs with
    // ':'.
    um("ECF_DataHoraImpressora", {std::string("270808"), std::string("143005")});
    // 50 rates: more than the first 300 bytes of the answer.
    um("ECF_LerAliquotasComIndice", {Tabela(50, 7, 350, [](int k) {
           return std::string(1, k % 2 ? 'T' : 'S') + char('0' + k % 10) + std::to_string(1000 + k);
       })});
    // Thirty 16-byte records, each a 15-character name followed by one NUL.
    um("ECF_VerificaTotalizadoresNaoFiscaisEx",
       {Tabela(30, 16, 480, [](int k) { return Nome("TOTALIZADOR ", k, 15); })});
    um("ECF_VerificaModoOperacao", {std::string("0")});
    // Sixteen forms of 17 bytes; the third is empty, so its record starts with NUL.
    um("ECF_VerificaDescricaoFormasPagamento",
       {Tabela(16, 17, 340, [](int k) { return k == 3 ? std::string() : Nome("FORMA ", k, 16); })});
    um("ECF_VerificaRelatorioGerencialProgMFD",
       {Tabela(30, 20, 600, [](int k) { return Nome("RELATORIO ", k, 19); })});
    // The two counts of decimal places, unit price and then quantity, which make the "Unitario:2
    // Qtde:3" label.
    um("ECF_CasasDecimaisProgramada", {std::string("2"), std::string("3")});
    um("ECF_VerificaTruncamento", {std::string("1")});
}

TEST_F(Status, ProgramacaoRespostaCompleta)
{
    TFormStatusProgramacao &t = tela<TFormStatusProgramacao>();
    RespostasProgramacao(driver, "1", 1);
    // Every answer is queued once, so the log below also fixes the order of the 22 queries.
    abre("Programação");
    EXPECT_EQ(operador_.titulosDialogos, QStringList{S("Status Programação")});
    EXPECT_EQ(logNovo(), (QStringList{
                             S("Retorna Tipo ECF:1"),
                             S("Versão da DLL:1"),
                             S("Versão da Firmware:1"),
                             S("Número de Série:1"),
                             S("Número da MFD:1"),
                             S("Marca Modelo Tipo Impressora MFD:1"),
                             S("CNPJ MFD :1"),
                             S("Inscricao Estadual MFD:1"),
                             S("Inscricao Municipal MFD:1"),
                             S("Número de Substituições de Proprietário:1"),
                             S("Símbolo da Moeda:1"),
                             S("Clichê Proprietário:1"),
                             S("Número da Loja:1"),
                             S("Número do Caixa:1"),
                             S("Data Hora Impresora:1"),
                             S("Ler Alíquotas com Índice:1"),
                             S("Verifica Totalizadores Nao Fiscais MFD:1"),
                             S("Verifica Modo Operação:1"),
                             S("Verifica Descricao Formas Pagamento:1"),
                             S("Verifica Relatório Gerencial Prog MFD:1"),
                             S("Casas Decimais Programada:1"),
                             S("Verifica Truncamento:1"),
                             S(" "),
                         }));
    // No analysis ran: the last title and "Aguarde ..." stay.
    EXPECT_EQ(barra1(0), S("Verifica Truncamento"));
    EXPECT_EQ(barra1(1), S("Aguarde ..."));
    // Slot 0 is unused, so each index matches its label number.
    const char *rotulos[20] = {nullptr,
                               "Mecanismo Térmico (MFD)",
                               "01.00.00",
                               "0100",
                               "TX010000000000012345",
                               "MF010000000000054321",
                               "TALORIX",
                               "IF KX10",
                               "ECF-IF",
                               "11222333000181",
                               "110042490114",
                               "12345678",
                               "00001",
                               "R$",
                               "0001",
                               "0002",
                               "27/08/08 14:30:05",
                               "MIT",
                               "Unitario:2 Qtde:3",
                               "Preço total será truncado"};
    for (int l = 1; l <= 19; ++l)
        EXPECT_EQ(t.Label[l]->text(), S(rotulos[l])) << "Label" << l;
    // These two titles are the ones the thermal branch sets; the matricial branch shows "CGC" and
    // "IE" instead.
    EXPECT_EQ(t.GroupBox[9]->title(), S("CNPJ MFD"));
    EXPECT_EQ(t.GroupBox[10]->title(), S("Inscricao Estadual MFD"));
    EXPECT_EQ(t.Memo1->toPlainText(), S("KORVA UTILIDADES\nRUA DAS PALMEIRAS, 100"));

    // The grids: headers, then the records; the rates beyond the first 300 bytes of
    // the answer show too.
    EXPECT_EQ(t.SG_Aliquotas->Cells(0, 0), S("Tipo"));
    EXPECT_EQ(t.SG_Aliquotas->Cells(1, 0), S("Índice"));
    EXPECT_EQ(t.SG_Aliquotas->Cells(2, 0), S("Taxa"));
    // Row 43 covers bytes 294 to 300 and rows 44 to 50 lie past byte 300, so these rows show the
    // whole rate answer is read.
    for (int k : {1, 2, 43, 44, 50}) {
        EXPECT_EQ(t.SG_Aliquotas->Cells(0, k), k % 2 ? S("T") : S("S")) << k;
        EXPECT_EQ(t.SG_Aliquotas->Cells(1, k), QString::number(k % 10)) << k;
        EXPECT_EQ(t.SG_Aliquotas->Cells(2, k), QString::number(1000 + k)) << k;
    }
    EXPECT_EQ(t.SG_TotalizadoresNaoFiscais->Cells(0, 0), S("DESCRIÇÃO"));
    // The name keeps its full 15 characters, trailing space included, and stops at the record's
    // NUL.
    EXPECT_EQ(t.SG_TotalizadoresNaoFiscais->Cells(0, 30), S("TOTALIZADOR 30 "));
    EXPECT_EQ(t.SG_Pagamento->Cells(0, 1), S("FORMA 1         "));
    EXPECT_EQ(t.SG_Pagamento->Cells(0, 3), QString()); // a record that starts with NUL
    EXPECT_EQ(t.SG_Pagamento->Cells(0, 16), S("FORMA 16        "));
    // The grid keeps 29 rows whatever the count of forms; the rows past the sixteenth stay empty.
    EXPECT_EQ(t.SG_Pagamento->rowCount(), 29);
    EXPECT_EQ(t.SG_Pagamento->Cells(0, 17), QString());
    EXPECT_EQ(t.SG_RelatorioGerencial->Cells(0, 30), S("RELATORIO 30       "));
    EXPECT_EQ(t.SG_Aliquotas->rowCount(), 50);
    // Column widths are part of the screen's layout and are checked here after the data is
    // written.
    EXPECT_EQ(t.SG_Aliquotas->columnWidth(1), 33);

    // A second showing appends the header text again.
    RespostasProgramacao(driver, "1", 1);
    abre("Programação");
    EXPECT_EQ(t.Memo1->toPlainText(),
              S("KORVA UTILIDADES\nRUA DAS PALMEIRAS, 100\nKORVA UTILIDADES\nRUA DAS PALMEIRAS, 100"));
}

TEST_F(Status, ProgramacaoMatricialOuTermica)
{
    TFormStatusProgramacao &t = tela<TFormStatusProgramacao>();
    struct {
        const char *caso;
        std::string tipo;
        int retorno;
        const char *mecanismo;
        const char *grupo9, *grupo10;
        QStringList registros; // the registration queries made
        const char *inscricaoMunicipal;
    } casos[] = {
        {"matricial", "0", 1, "Mecanismo Matricial", "CGC", "IE", {S("ECF_CGC_IE")}, "."},
        {"térmica",
         "1",
         1,
         "Mecanismo Térmico (MFD)",
         "CNPJ MFD",
         "Inscricao Estadual MFD",
         {S("ECF_CNPJMFD"), S("ECF_InscricaoEstadualMFD"), S("ECF_InscricaoMunicipalMFD")},
         "12345678"},
        {"matricial de novo: o municipal fica",
         "0",
         1,
         "Mecanismo Matricial",
         "CGC",
         "IE",
         {S("ECF_CGC_IE")},
         "12345678"},
        // The type query fails without an answer: the thermal branch, the label kept.
        {"tipo que falha",
         "",
         0,
         "Mecanismo Matricial",
         "CNPJ MFD",
         "Inscricao Estadual MFD",
         {S("ECF_CNPJMFD"), S("ECF_InscricaoEstadualMFD"), S("ECF_InscricaoMunicipalMFD")},
         "12345678"},
    };
    // The cases run in order on one screen, so a label a case does not write keeps the previous
    // case's text. The municipal registration stays after the thermal case, and a failed type
    // keeps "Mecanismo Matricial".
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Drops any answer the previous case left unused, such as the registration answers the
        // other branch never asked for, so each case sees fresh answers.
        driver.esquece();
        RespostasProgramacao(driver, c.tipo, c.retorno);
        abre("Programação");
        EXPECT_EQ(t.Label[1]->text(), S(c.mecanismo));
        EXPECT_EQ(t.GroupBox[9]->title(), S(c.grupo9));
        EXPECT_EQ(t.GroupBox[10]->title(), S(c.grupo10));
        // Keeps only the four registration functions, in call order, to show which branch ran and
        // that the other branch's queries were not made.
        QStringList registros = nomes();
        registros.removeIf([](const QString &n) {
            return n != S("ECF_CGC_IE") && n != S("ECF_CNPJMFD") && n != S("ECF_InscricaoEstadualMFD") &&
                   n != S("ECF_InscricaoMunicipalMFD");
        });
        EXPECT_EQ(registros, c.registros);
        // Only the type "0" takes the CGC branch, so the failed type shows the CNPJ digits like
        // the thermal case.
        EXPECT_EQ(t.Label[9]->text(), c.tipo == "0" ? S("11.222.333/0001-81") : S("11222333000181"));
        EXPECT_EQ(t.Label[11]->text(), S(c.inscricaoMunicipal));
    }
}

TEST_F(Status, ProgramacaoFalhasDeixamOsCampos)
{
    TFormStatusProgramacao &t = tela<TFormStatusProgramacao>();
    RespostasProgramacao(driver, "1", 1);
    abre("Programação");
    // Now every query answers something else but fails: the labels keep what they
    // showed; the grids are written from the captures whatever their result.
    driver.esquece();
    // Every known function now refuses with -27 but still fills three outputs, so the labels can
    // show whether they are written on failure.
    for (int f = 0; f < ecf::TotalFuncoes; ++f)
        driver.respondeSempre(ecf::Funcoes[f].nome,
                              R{-27, {std::string("X"), std::string("Y"), std::string("Z")}});
    // The status query succeeds in case an analysis runs; the count below shows that none did.
    driver.respondeSempre("ECF_RetornoImpressoraMFD", R{1, {}});
    abre("Programação");
    EXPECT_EQ(t.Label[1]->text(), S("Mecanismo Térmico (MFD)"));
    EXPECT_EQ(t.Label[16]->text(), S("27/08/08 14:30:05"));
    EXPECT_EQ(t.Label[17]->text(), S("MIT"));
    EXPECT_EQ(t.Label[19]->text(), S("Preço total será truncado"));
    // A failed cliché query writes nothing, so the memo is not appended to this time.
    EXPECT_EQ(t.Memo1->toPlainText(), S("KORVA UTILIDADES\nRUA DAS PALMEIRAS, 100"));
    EXPECT_EQ(driver.conta("ECF_RetornoImpressoraMFD"), 0); // no analysis
    // Each query still logs its own result even though it failed.
    EXPECT_EQ(logNovo().first(), S("Retorna Tipo ECF:-27"));
    // The rate grid is filled from the single "X" output: the one-byte text fills the type column
    // and leaves the index empty.
    EXPECT_EQ(t.SG_Aliquotas->Cells(0, 1), S("X"));
    EXPECT_EQ(t.SG_Aliquotas->Cells(1, 1), QString());
    EXPECT_EQ(t.SG_Pagamento->Cells(0, 1), S("X"));
}

// ---- last transaction --------------------------------------------------------------

std::string FormaTotal(const char *nome, const char *valor, char tef)
{
    // A payment record is a 16-character name, 20 bytes of the day's total, a 20-character value,
    // the TEF flag and a comma: 58 bytes in all.
    std::string r = (std::string(nome) + std::string(16, ' ')).substr(0, 16);
    r += std::string(20, '0'); // the day's total: not read
    // The value is padded with spaces, so "ABC" becomes a 20-character text that is not a number
    // and shows as a blank.
    r += (std::string(valor) + std::string(20, ' ')).substr(0, 20);
    r += tef;
    r += ',';
    return r;
}

TEST_F(Status, UltimaTransacaoRespostaCompleta)
{
    TFormUltimaTransacao &t = tela<TFormUltimaTransacao>();
    // Queues result 1 with one text output for a single call of fn.
    auto um = [this](const char *fn, std::string v) { driver.responde(fn, R{1, {std::move(v)}}); };
    um("ECF_TipoUltimoDocumento", "CF ");
    um("ECF_UltimoItemVendido", "0003");
    um("ECF_SubTotal", "00000000000150");
    // An empty text with result 1 is written, and it shows as a single blank.
    um("ECF_SubTotalComprovanteNaoFiscalMFD", "");
    // Result 0: the label is not written, even though an output is present.
    driver.responde("ECF_ValorPagoUltimoCupom", R{0, {std::string("00000000009999")}});
    um("ECF_NumeroCupom", "000042");
    std::string formas = FormaTotal("Dinheiro", "00000000000000001050", '1') +
                         FormaTotal("Cheque", "00000000000000000000", '0') + FormaTotal("Vale", "ABC", 'x');
    // The records are NUL-padded to 3016 bytes, so the rows after the third come from NUL bytes.
    formas.resize(3016, '\0');
    um("ECF_VerificaFormasPagamento", formas);
    std::string venda;
    // Ten 14-character amounts. Field 0 is "ABC" and field 5 is "NADA"; every other field i is
    // twelve digits and then 10 + i, so field 1 is 111 cents and field 9 is 119.
    for (int i = 0; i < 10; ++i)
        venda += i == 0   ? "ABC           "
                 : i == 5 ? "NADA          "
                          : "000000000001" + std::to_string(10 + i);
    // Three bytes that are not read, between the amounts and the totalizer records.
    venda += "000";
    venda += "T1800" + std::string("00000000000X24"); // a total that is not a number
    venda += "T1200" + std::string("00000000001234");
    // Twenty more records of 19 bytes, an "S" with rate 0500, bringing the list to 22.
    for (int k = 3; k <= 22; ++k)
        venda += "S0500" + std::string("00000000000000");
    // The three non-fiscal amounts, in cents, which end up in the last three rows of the second
    // grid.
    venda += "00000000000001"
             "00000000000002"
             "00000000000003";
    // TotaisVenda is answered here and queried right after the payment forms, with no log line of
    // its own.
    um("ECF_TotaisVenda", venda);
    um("ECF_ValorAcrescimosUltimoCupom", "00000000000010");
    um("ECF_ValorDescontosUltimoCupom", "00000000000100");
    um("ECF_ValorCancelamentosUltimoCupom", "00000000000300");
    um("ECF_ValorCancelamentosUltimoCupomISS", "00000000000000");
    abre("Valores da Última Transação");

    EXPECT_EQ(logNovo(), (QStringList{
                             S("Tipo Último Documento:1"),
                             S("Último Iterm Vendido:1"),
                             S("Subtotal:1"),
                             S("Subtotal Comprovante Não Fiscal MFD:1"),
                             S("Valor Pago Último Cupom:0"),
                             S("Número Cupom:1"),
                             S("Verifica Formas Pagamento:1"),
                             S("Valor Acréscimos Último Cupom:1"),
                             S("Valor Descontos Último Cupom:1"),
                             S("Valor Cancelamentos Último Cupom (ICMS):1"),
                             S("Valor Cancelamentos Último Cupom (ISS):1"),
                             S(" "),
                         }));
    // TotaisVenda is called right after VerificaFormasPagamento and logs nothing, which is why the
    // log above has no line for it.
    EXPECT_EQ(nomes().mid(6, 2), (QStringList{S("ECF_VerificaFormasPagamento"), S("ECF_TotaisVenda")}));
    EXPECT_EQ(barra1(0), S("Valor Cancelamentos Último Cupom (ISS)"));
    EXPECT_EQ(barra1(1), S("Aguarde ..."));

    // "CF " lights only the first type label; each of the other eleven stays black.
    for (int l = 1; l <= 12; ++l)
        EXPECT_EQ(EmVermelho(t.Label[l]), l == 1) << l;
    EXPECT_EQ(t.Label[13]->text(), S("0003"));
    EXPECT_EQ(t.Label[14]->text(), V("      1.50"));
    EXPECT_EQ(t.Label[15]->text(), S(" ")); // an empty answer with result 1
    EXPECT_EQ(t.Label[16]->text(), S(".")); // a failed query
    EXPECT_EQ(t.Label[17]->text(), S("000042"));
    // Additions of 10 cents, discounts of 100 and cancellations of 300 show as 0.10, 1.00 and
    // 3.00.
    EXPECT_EQ(t.Label[18]->text(), V("      0.10"));
    EXPECT_EQ(t.Label[19]->text(), V("      1.00"));
    EXPECT_EQ(t.Label[20]->text(), V("      3.00"));
    EXPECT_EQ(t.Label[21]->text(), V("      0.00"));

    const QStringList cabecalho{t.StringGrid1->Cells(0, 0), t.StringGrid1->Cells(1, 0),
                                t.StringGrid1->Cells(2, 0)};
    EXPECT_EQ(cabecalho, (QStringList{S("Descrição"), S("Valor Recebido Cupom"), S("TEF")}));
    EXPECT_EQ(t.StringGrid1->rowCount(), 50);
    EXPECT_EQ(t.StringGrid1->Cells(0, 1), S("Dinheiro        "));
    // 1050 cents is 10.50; the day's total before it is never shown.
    EXPECT_EQ(t.StringGrid1->Cells(1, 1), V("     10.50"));
    // The TEF flag '1' shows "S" and '0' shows "N".
    EXPECT_EQ(t.StringGrid1->Cells(2, 1), S("S"));
    EXPECT_EQ(t.StringGrid1->Cells(2, 2), S("N"));
    // "ABC" is not a number, so the value shows as a single blank.
    EXPECT_EQ(t.StringGrid1->Cells(1, 3), S(" "));
    EXPECT_EQ(t.StringGrid1->Cells(2, 3), QString()); // neither "0" nor "1": left
    // The NUL padding after the third record fills no further rows.
    EXPECT_EQ(t.StringGrid1->Cells(0, 4), QString());

    const char *legendas[13] = {"Desconto ICMS",          "Desconto ISS",        "Acréscimo ICMS",
                                "Acréscimo ISS",          "Cancelamento ICMS",   "Cancelamento ISS",
                                "Venda Líquida ICMS",     "Venda Líquida ISS",   "Venda Bruta ICMS",
                                "Venda Bruta ISS",        "Desconto Nao Fiscal", "Acréscimo Nao Fiscal",
                                "Cancelamento Nao Fiscal"};
    for (int r = 0; r < 13; ++r)
        EXPECT_EQ(t.StringGrid2->Cells(0, r), S(legendas[r]));
    EXPECT_EQ(t.StringGrid2->Cells(1, 0), S(" "));              // not a number
    EXPECT_EQ(t.StringGrid2->Cells(1, 5), S("NADA          ")); // "Cancelamento ISS" shows it raw
    // Field 1, 111 cents, shows 1.11, and field 9 shows 1.19.
    EXPECT_EQ(t.StringGrid2->Cells(1, 1), V("      1.11"));
    EXPECT_EQ(t.StringGrid2->Cells(1, 9), V("      1.19"));
    // The three non-fiscal rows take the last three amounts: 1, 2 and 3 cents.
    EXPECT_EQ(t.StringGrid2->Cells(1, 10), V("      0.01"));
    EXPECT_EQ(t.StringGrid2->Cells(1, 12), V("      0.03"));
    // The three non-fiscal rows are drawn taller than the fiscal ones: 30 against 24 pixels.
    EXPECT_EQ(t.StringGrid2->rowHeight(10), 30);
    EXPECT_EQ(t.StringGrid2->rowHeight(9), 24);

    EXPECT_EQ(t.StringGrid3->Cells(2, 0), S("Totalizador"));
    EXPECT_EQ(t.StringGrid3->Cells(0, 1), S("T"));
    // Each totalizer record gives a type letter, a four-digit rate and a total.
    EXPECT_EQ(t.StringGrid3->Cells(1, 1), S("1800"));
    EXPECT_EQ(t.StringGrid3->Cells(2, 1), QString()); // not a number: left as it was
    EXPECT_EQ(t.StringGrid3->Cells(1, 2), S("1200"));
    // The second record's 1234 cents shows as 12.34.
    EXPECT_EQ(t.StringGrid3->Cells(2, 2), V("      12.34"));
    // Every record after the second is an "S" record, as the buffer above builds them.
    EXPECT_EQ(t.StringGrid3->Cells(0, 15), S("S"));
    EXPECT_EQ(t.StringGrid3->rowCount(), 15);
}

TEST_F(Status, UltimaTransacaoTipoDoDocumento)
{
    TFormUltimaTransacao &t = tela<TFormUltimaTransacao>();
    struct {
        std::string resposta;
        int retorno;
        int vermelho; // 0: none
    } casos[] = {
        {"CF ", 1, 1},  {"CFC", 1, 2}, {"CNF", 1, 3},  {"RG ", 1, 5}, {"LRZ", 1, 6}, {"LP ", 1, 9},
        {"ECD", 1, 11}, {"CF", 1, 12}, {"XYZ", 1, 12}, {"", 1, 12},   {"CF ", 0, 0}, {"LX ", -27, 0},
    };
    // The -27 case triggers an analysis, which calls the status query and gets result 1 here.
    driver.respondeSempre("ECF_RetornoImpressoraMFD", R{1, {}});
    for (const auto &c : casos) {
        SCOPED_TRACE(c.resposta + " " + std::to_string(c.retorno));
        driver.responde("ECF_TipoUltimoDocumento", R{c.retorno, {c.resposta}});
        abre("Valores da Última Transação");
        // Each case starts from the previous case's screen, so this also shows that an opening
        // turns the previous case's red label black.
        for (int l = 1; l <= 12; ++l)
            EXPECT_EQ(EmVermelho(t.Label[l]), l == c.vermelho) << l;
    }
}

// ---- daily accumulators and counters -------------------------------------------------

TEST_F(Status, AcumuladoresDiarios)
{
    TFormAcumuladoresDiarios &t = tela<TFormAcumuladoresDiarios>();
    // Queues one text output with result ret, 1 unless given.
    auto um = [this](const char *fn, std::string v, int ret = 1) {
        driver.responde(fn, R{ret, {std::move(v)}});
    };
    um("ECF_Acrescimos", "000000000000000010");
    um("ECF_Descontos", "000000000000000150");
    // A record is 34 bytes: a 19-character description and a 15-digit value. The second record has
    // a description that starts with NUL and a value that is not a number.
    std::string recebimentos =
        std::string("Conta Cliente      ") + "000000000002500" + std::string(19, '\0') + "ABC            ";
    recebimentos.resize(3016, '\0');
    um("ECF_VerificaRecebimentoNaoFiscalMFD", recebimentos);
    // Result 0: the label keeps its placeholder ".".
    um("ECF_Cancelamentos", "000000000000000300", 0);
    um("ECF_GrandeTotal", "000000000000000150");
    // All 18 digits are kept: the last two are the cents, giving 1234567890123456.78 with no
    // rounding.
    um("ECF_VendaBruta", "123456789012345678");
    // An empty answer with result 1 shows a single blank.
    um("ECF_RetornaAcrescimoNF", "");
    um("ECF_RetornaDescontoNF", "000000000000000001");
    um("ECF_RetornaCancelamentoNF", "000000000000000002");
    // 5000 cents shows as 50.00, in the label placed inside the change group box.
    um("ECF_RetornaTroco", "000000000000005000");
    abre("Acumuladores Diários");
    EXPECT_EQ(logNovo(),
              (QStringList{S("Acréscimos:1"), S("Descontos:1"), S("Verifica Recebimento Não Fiscal MFD:1"),
                           S("Cancelamentos:0"), S("Grande Total:1"), S("Venda Bruta:1"),
                           S("Retorna Acréscimo NF:1"), S("Retorna Desconto NF:1"),
                           S("Retorna Cancelamento NF:1"), S("Retorna Troco:1"), S(" ")}));
    EXPECT_EQ(barra1(0), S("Retorna Troco:"));
    EXPECT_EQ(barra1(1), S("Aguarde ..."));
    // Slot 0 is unused, so each index matches its label number; each text goes through V as the
    // screen writes it.
    const char *rotulos[10] = {
        nullptr, "      0.10", "      1.50", ".",         "              1.50", "1234567890123456.78",
        " ",     "      0.01", "      0.02", "     50.00"};
    for (int l = 1; l <= 9; ++l)
        EXPECT_EQ(t.Label[l]->text(), V(rotulos[l])) << l;
    EXPECT_EQ(t.GroupBox[10]->title(), S("TROCO"));
    EXPECT_EQ(t.Label[9]->parent(), t.GroupBox[10]);
    EXPECT_EQ(t.StringGrid1->Cells(0, 0), S("Descrição"));
    EXPECT_EQ(t.StringGrid1->Cells(1, 0), S("Valor"));
    EXPECT_EQ(t.StringGrid1->Cells(0, 1), S("Conta Cliente      "));
    EXPECT_EQ(t.StringGrid1->Cells(1, 1), V("     25.00"));
    EXPECT_EQ(t.StringGrid1->Cells(0, 2), QString()); // an empty description still fills its row
    EXPECT_EQ(t.StringGrid1->Cells(1, 2), S(" "));
    EXPECT_EQ(t.StringGrid1->Cells(1, 28), S(" "));
    EXPECT_EQ(t.StringGrid1->Cells(1, 29), QString()); // beyond the 28 records
    // The grid has 49 rows although only the first 28 records are written.
    EXPECT_EQ(t.StringGrid1->rowCount(), 49);
}

TEST_F(Status, Contadores)
{
    TFormContadores &t = tela<TFormContadores>();
    const char *funcoes[12] = {"ECF_NumeroIntervencoes",
                               "ECF_ContadorCupomFiscalMFD",
                               "ECF_NumeroCuponsCancelados",
                               "ECF_NumeroOperacoesNaoFiscais",
                               "ECF_ContadorComprovantesCreditoMFD",
                               "ECF_ComprovantesNaoFiscaisNaoEmitidosMFD",
                               "ECF_ContadorOperacoesNaoFiscaisCanceladasMFD",
                               "ECF_ContadorFitaDetalheMFD",
                               "ECF_ContadorRelatoriosGerenciaisMFD",
                               "ECF_NumeroReducoes",
                               "ECF_RetornaCOO",
                               "ECF_COO"};
    // Each of the first eleven counters answers "00012" followed by the last digit of its index.
    // The fourth fails with result 0.
    for (int i = 0; i < 11; ++i)
        driver.responde(funcoes[i], R{i == 3 ? 0 : 1, {"00012" + std::to_string(i % 10)}});
    // The COO query fills two outputs; only the first one reaches the label.
    driver.responde("ECF_COO", R{1, {std::string("000100"), std::string("000200")}});
    abre("Contadores");
    QStringList esperadas;
    for (const char *f : funcoes)
        esperadas << S(f);
    // Each counter query runs once and in this order, and result 0 adds no status query between
    // them.
    EXPECT_EQ(nomes(), esperadas);
    EXPECT_EQ(
        logNovo(),
        (QStringList{S("Número Intervenções (CRO):1"), S("Contador de Cupom Fiscal (CCF):1"),
                     S("Número Cupons Cancelados (CFC):1"), S("Número Operações Não Fiscais (GNF):0"),
                     S("Contador Comprovante Crédito MFD (CDC):1"),
                     S("Comprovantes Não Fiscais Não Emitidos (NCN):1"),
                     S("Contador Operações Não Fiscais Canceladas MFD (NFC):1"),
                     S("Contador Fita Detalhe MFD (CFD):1"), S("Contador Relatórios Gerencias MFD (GRG):1"),
                     S("Número Reduções (CRZ):1"), S("Retorna COO:1"), S("COO Inicial:1"), S(" ")}));
    EXPECT_EQ(barra1(0), S("COO Início do Dia:"));
    for (int l = 1; l <= 11; ++l)
        EXPECT_EQ(t.Label[l]->text(), l == 4 ? S(".") : S("00012") + QString::number((l - 1) % 10)) << l;
    EXPECT_EQ(t.Label[12]->text(), S("000100"));
    EXPECT_EQ(t.GroupBox[8]->title(), S("Contador Fita Detalhe (CFD)"));
    EXPECT_EQ(t.GroupBox[7]->title(), S("Operações NF Canceladas  (NFC)"));
}

// ---- miscellaneous and values after the Z reduction -----------------------------------

TEST_F(Status, DiversosEValoresAposRZ)
{
    TFormDiversos &d = tela<TFormDiversos>();
    TFormValoresaposRZ &v = tela<TFormValoresaposRZ>();
    // Before the first showing the labels hold their placeholder text.
    EXPECT_EQ(d.Label[1]->text(), S("Label1"));
    auto um = [this](const char *fn, std::vector<DriverFalso::Saida> s) {
        driver.responde(fn, R{1, std::move(s)});
    };
    um("ECF_PercentualLivreMFD", {std::string("097")});
    um("ECF_TotalLivreMFD", {std::string("0130000000")});
    um("ECF_TamanhoTotalMFD", {std::string("0134217728")});
    um("ECF_ReducoesRestantesMFD", {std::string("001824")});
    um("ECF_TempoRestanteComprovanteMFD", {std::string("0000000300")});
    um("ECF_DataMovimento", {std::string("270808")});
    abre("Diversos");
    EXPECT_EQ(logNovo(), (QStringList{S("% LIVRE MFD:1"), S("TOTAL LIVRE MFD:1"), S("Tamanho Total MFD:1"),
                                      S("Reduções Restantes MFD:1"), S("Tempo Restante Comprovante MFD:1"),
                                      S("Data movimento:1")}));
    EXPECT_EQ(barra1(1), S("Comando Executado com sucesso!"));
    // Each label is its prefix, " = " and the answer as given; only the day is split into pairs.
    const char *diversos[7] = {nullptr,
                               "% LIVRE MFD = 097",
                               "Total LIVRE MFD = 0130000000",
                               "Tamanho Total MFD = 0134217728",
                               "Reduções Restantes MFD = 001824",
                               "Tempo Restante Comprovante MFD (s) = 0000000300",
                               "Data movimento = 27/08/08"};
    for (int l = 1; l <= 6; ++l)
        EXPECT_EQ(d.Label[l]->text(), S(diversos[l]));

    // Twelve digits are given, but only the first six, the day, reach the label.
    um("ECF_DataHoraUltimoDocumentoMFD", {std::string("260808235959")});
    um("ECF_DataHoraReducao", {std::string("250808"), std::string("103511")});
    // The two grand totals, 0 and 12345 cents, show as 0.00 and 123.45 in wide fields.
    um("ECF_InicioFimGTsMFD", {std::string("000000000000000000"), std::string("000000000000012345")});
    um("ECF_GrandeTotalUltimaReducaoMFD", {std::string("000000000000000150")});
    abre("Valores após a Redução Z");
    // Six queries are logged although only four are queued; the two unqueued ones are left to the
    // driver.
    EXPECT_EQ(logNovo(), (QStringList{S("Data Hora Último Documento MFD:1"), S("Data Hora Redução:1"),
                                      S("Data Movimento Última Redução MFD:1"), S("Início Fim COOs MFD:1"),
                                      S("Início Fim GTs MFD:1"), S("Grande Total Última Redução MFD:1")}));
    EXPECT_EQ(v.Label[1]->text(), S("Data Hora Último Documento MFD = 26/08/08"));
    EXPECT_EQ(v.Label[2]->text(), S("Data Redução = 25/08/08 Hora Redução = 10:35:11"));
    EXPECT_EQ(v.Label[3]->text(), V("GT Inicial =               0.00 GT Final =             123.45"));
    EXPECT_EQ(v.Label[4]->text(), V("GT Última Redução=               1.50"));

    // Every query failing: each analysed, and the windows open with the prefixes alone.
    driver.respondeSempre("ECF_RetornoImpressoraMFD", R{1, {6, 0, 1, 8}});
    for (int f = 0; f < ecf::TotalFuncoes; ++f)
        if (std::string(ecf::Funcoes[f].nome) != "ECF_RetornoImpressoraMFD")
            driver.respondeSempre(ecf::Funcoes[f].nome, R{-27, {}});
    abre("Diversos");
    // Each refusal logs its result, then the status query, its state line and a blank line, before
    // the next query.
    EXPECT_EQ(logNovo().mid(0, 5),
              (QStringList{S("% LIVRE MFD:-27"), S("RetornoImpressoraMFD:1"), S("Estado=6 - 0 - 1 - 8"),
                           QString(), S("TOTAL LIVRE MFD:-27")}));
    // Nothing is appended after a failure: each label shows its prefix and " = " alone.
    EXPECT_EQ(d.Label[1]->text(), S("% LIVRE MFD = "));
    EXPECT_EQ(d.Label[6]->text(), S("Data movimento = "));
    abre("Valores após a Redução Z");
    EXPECT_EQ(v.Label[1]->text(), S("Data Hora Último Documento MFD = "));
    EXPECT_EQ(v.Label[2]->text(), S("Data Redução =  Hora Redução = "));
    EXPECT_EQ(v.Label[3]->text(), S("GT Inicial =   GT Final =  "));
    EXPECT_EQ(v.Label[4]->text(), S("GT Última Redução=  "));
}

// ---- last Z reduction ------------------------------------------------------------------

std::string Digitos(int v, int largura)
{
    // Left-pads v with zeros to largura: Digitos(11, 5) is "00011". v must not have more digits
    // than largura.
    std::string s = std::to_string(v);
    return std::string(size_t(largura) - s.size(), '0') + s;
}

// A last-Z record with every field at a value of its own and '9' in every byte that
// is not read, so that a field read at the wrong place shows the wrong figure.
std::string RegistroZ(char modo)
{
    // Byte 0 is an unread '9' and byte 1 is the mode, so the first five-digit counter starts at
    // byte 3.
    std::string r = "9";
    r += modo;
    r += "9";
    for (int v : {11, 12})
        r += Digitos(v, 5);
    for (int v : {13, 14, 15, 16, 17})
        r += Digitos(v, 7);
    for (int v : {18, 19})
        r += Digitos(v, 5);
    for (int k = 1; k <= 30; ++k)
        r += Digitos(1000 + k, 4); // CON
    r += "9";
    for (int k = 1; k <= 30; ++k)
        r += Digitos(2000 + k, 4); // CER
    r += "9";
    // With the widths above, this counter starts at byte 300, and the 18-digit grand total after
    // it starts at byte 315.
    r += Digitos(20, 5) + std::string(10, '9');
    r += Digitos(123456, 18) + "9";
    for (int k = 1; k <= 16; ++k)
        r += Digitos(1000 + k, 14); // partial totals
    r += "9";
    // Each of the twelve 14-digit totals is followed by one unread '9', so they step by 15 and end
    // at byte 738.
    for (int i = 1; i <= 12; ++i)
        r += Digitos(2000 + i, 14) + "9";
    // Filler up to byte 1132, where the five non-fiscal totals begin.
    r += std::string(1132 - 739, '9');
    for (int i = 1; i <= 5; ++i)
        r += Digitos(3000 + i, 14) + "9";
    for (int k = 1; k <= 16; ++k)
        r += Digitos(1000 + 10 * k, 4); // rates
    r += "9";
    // After the 16 rates and one '9', the six-digit day starts at byte 1272, making 1278 bytes in
    // all.
    r += "270808";
    return r;
}

TEST_F(Status, DadosUltimaReducaoZCampoACampo)
{
    TFormDadosUltimaz &t = tela<TFormDadosUltimaz>();
    EXPECT_EQ(t.Label[5]->text(), S("Label1"));
    const std::string registro = RegistroZ('1');
    // Guards the layout: if a width above changed, every field read below would be off.
    ASSERT_EQ(registro.size(), 1278u);
    // Bytes after the record do not show anywhere on the screen.
    driver.responde("ECF_DadosUltimaReducaoMFD", R{1, {registro + "trailing"}});
    abre("Dados Última Redução Z");
    EXPECT_EQ(logNovo(), (QStringList{S("Dados Ultima Redução MFD:1")}));
    EXPECT_EQ(barra1(0), S("Dados Ultima Redução MFD:"));
    EXPECT_EQ(barra1(1), S("Comando Executado com sucesso!"));

    // The grand total, 123456 cents, shows as 1234.56 in an 18-character field.
    const char *rotulos[31] = {nullptr,
                               "RZ Modo Automático",
                               "00011",
                               "00012",
                               "0000013",
                               "0000014",
                               "0000015",
                               "0000016",
                               "0000017",
                               "00018",
                               "00019",
                               "00020",
                               "           1234.56"};
    for (int l = 1; l <= 12; ++l)
        EXPECT_EQ(t.Label[l]->text(), V(rotulos[l])) << "Label" << l;
    // The twelve ICMS and ISSQN totals in their order, then the non-fiscal ones.
    const int ordem[12] = {13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(t.Label[ordem[i]]->text(),
                  V(qPrintable(QStringLiteral("%1.%2").arg(20, 11).arg(i + 1, 2, 10, QLatin1Char('0')))))
            << "Label" << ordem[i];
    // The five non-fiscal totals do not fill labels in number order: the third lands in Label29,
    // and the fourth and fifth in 27 and 28.
    const int naoFiscais[5] = {25, 26, 29, 27, 28};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(t.Label[naoFiscais[i]]->text(),
                  V(qPrintable(QStringLiteral("%1.0%2").arg(30, 11).arg(i + 1))))
            << "Label" << naoFiscais[i];
    EXPECT_EQ(t.Label[30]->text(), S("27/08/08"));

    EXPECT_EQ(t.StringGrid1->Cells(0, 0), S("CON"));
    EXPECT_EQ(t.StringGrid2->Cells(0, 0), S("CER"));
    EXPECT_EQ(t.StringGrid3->Cells(0, 0), S("Parciais Tributados"));
    EXPECT_EQ(t.StringGrid4->Cells(0, 0), S("Alíquotas"));
    for (int k : {1, 17, 30}) {
        EXPECT_EQ(t.StringGrid1->Cells(0, k), QString::number(1000 + k));
        EXPECT_EQ(t.StringGrid2->Cells(0, k), QString::number(2000 + k));
    }
    // Partial total k is 1000 + k cents, shown as 10.0k. Rate k is 1000 + 10k, so k = 16 gives
    // 1160, shown as 11.60.
    for (int k : {1, 16}) {
        EXPECT_EQ(t.StringGrid3->Cells(0, k),
                  V(qPrintable(QStringLiteral("%1.%2").arg(10, 11).arg(k, 2, 10, QLatin1Char('0')))));
        EXPECT_EQ(t.StringGrid4->Cells(0, k),
                  V(qPrintable(
                      QStringLiteral("%1.%2").arg(10 + k / 10).arg(k % 10 * 10, 2, 10, QLatin1Char('0')))));
    }
    EXPECT_EQ(t.StringGrid4->Cells(0, 1), V("10.10"));
    // The grid has 29 rows, although only the 16 rates are written and row 17 stays empty.
    EXPECT_EQ(t.StringGrid4->rowCount(), 29);
    EXPECT_EQ(t.StringGrid4->Cells(0, 17), QString());
    EXPECT_EQ(t.StringGrid3->columnWidth(0), 143);
}

TEST_F(Status, DadosUltimaReducaoZModoEFalhas)
{
    TFormDadosUltimaz &t = tela<TFormDadosUltimaz>();
    struct {
        const char *caso;
        int retorno;
        std::string resposta; // nothing written when empty
        const char *modo, *cro, *gt, *data;
    } casos[] = {
        {"manual", 1, RegistroZ('0'), "RZ Modo Manual", "00011", "           1234.56", "27/08/08"},
        {"modo em branco: o rótulo fica", 1, RegistroZ(' '), "RZ Modo Manual", "00011", "           1234.56",
         "27/08/08"},
        {"falha sem resposta: o buffer guarda a anterior", 0, "", "RZ Modo Manual", "00011",
         "           1234.56", "27/08/08"},
        // Fields that start with NUL: nothing, one blank, the slashes alone.
        {"campos vazios", 1,
         [] {
             std::string r = RegistroZ('1');
             // Bytes 3, 315 and 1272 begin the CRO counter, the 18-digit grand total and the day,
             // as the widths in RegistroZ place them.
             r[3] = r[315] = r[1272] = '\0';
             return r;
         }(),
         "RZ Modo Automático", "", " ", "//"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // With no text, only the result is queued, so the call writes no output.
        if (!c.resposta.empty())
            driver.responde("ECF_DadosUltimaReducaoMFD", R{c.retorno, {c.resposta}});
        else
            driver.responde("ECF_DadosUltimaReducaoMFD", c.retorno);
        abre("Dados Última Redução Z");
        EXPECT_EQ(t.Label[1]->text(), S(c.modo));
        EXPECT_EQ(t.Label[2]->text(), S(c.cro));
        EXPECT_EQ(t.Label[12]->text(), V(c.gt));
        EXPECT_EQ(t.Label[30]->text(), S(c.data));
        // The second counter is never disturbed, so every case shows "00012".
        EXPECT_EQ(t.Label[3]->text(), S("00012"));
    }
}

// ---- every screen --------------------------------------------------------------------

const char *const Telas[8] = {
    "Programação", "Valores da Última Transação", "Acumuladores Diários",  "Contadores", "ECF",
    "Diversos",    "Valores após a Redução Z",    "Dados Última Redução Z"};

TEST_F(Status, RespostasHostisNuncaPassamDoBuffer)
{
    // Every text output filled to its last byte, NUL included, with 'X'.
    for (int f = 0; f < ecf::TotalFuncoes; ++f)
        driver.respondeSempre(ecf::Funcoes[f].nome,
                              R{1, {std::string("X"), std::string("X"), std::string("X")}, true});
    // Every screen is opened with the same answers, so the labels below each show the width of
    // their own field.
    for (const char *tela : Telas)
        abre(tela);
    // Each label shows only as many 'X' as its field is wide: six for a counter, ten for the DLL
    // version, four for the last item sold.
    EXPECT_EQ(tela<TFormContadores>().Label[1]->text(), S("XXXXXX"));
    EXPECT_EQ(tela<TFormContadores>().Label[12]->text(), S("XXXXXX"));
    EXPECT_EQ(tela<TFormStatusProgramacao>().Label[2]->text(), S("XXXXXXXXXX"));
    EXPECT_EQ(tela<TFormStatusProgramacao>().Label[16]->text(), S("XX/XX/XX XX:XX:XX"));
    EXPECT_EQ(tela<TFormUltimaTransacao>().Label[13]->text(), S("XXXX"));
    // A text of 'X' is not a number, so each amount shows a single blank.
    EXPECT_EQ(tela<TFormUltimaTransacao>().Label[14]->text(), S(" "));
    // "XXX" is not a known document type, so the last label lights.
    EXPECT_TRUE(EmVermelho(tela<TFormUltimaTransacao>().Label[12]));
    EXPECT_EQ(tela<TFormDiversos>().Label[1]->text(), S("% LIVRE MFD = XXXX"));
    EXPECT_EQ(tela<TFormValoresaposRZ>().Label[1]->text(), S("Data Hora Último Documento MFD = XX/XX/XX"));
    // The cupom answer is neither "0" nor "1", so the placeholder stays.
    EXPECT_EQ(tela<TFormStatusECF>().Textos[0]->text(), S("."));
    EXPECT_EQ(tela<TFormStatusECF>().TextosRFD[3]->text(), S("XXXXXXXXXXXXXXXXXXXX"));
    EXPECT_EQ(tela<TFormDadosUltimaz>().Label[4]->text(), S("XXXXXXX"));
    EXPECT_EQ(tela<TFormDadosUltimaz>().Label[13]->text(), S(" "));
    // The last CON row still gets its four characters.
    EXPECT_EQ(tela<TFormDadosUltimaz>().StringGrid1->Cells(0, 30), S("XXXX"));
}

TEST_F(Status, JanelaPrincipalDevolvidaEmCadaTela)
{
    // A printer that executes nothing: every screen still opens, and when it closes
    // the main window has its input and normal cursor back (checked by abre).
    for (int f = 0; f < ecf::TotalFuncoes; ++f)
        driver.respondeSempre(ecf::Funcoes[f].nome, R{0, {}});
    for (const char *tela : Telas) {
        SCOPED_TRACE(tela);
        // The count before the opening, so each screen can be shown to add exactly one dialog.
        const int mostradas = int(operador_.titulosDialogos.size());
        abre(tela);
        EXPECT_EQ(int(operador_.titulosDialogos.size()), mostradas + 1);
    }
    // Only the screens whose queries are full commands analysed anything.
    EXPECT_EQ(driver.conta("ECF_RetornoImpressoraMFD"), 0);
}

} // namespace
