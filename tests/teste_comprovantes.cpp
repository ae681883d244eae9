// The non-fiscal documents from the menus "Comprovante Crédito e Débito (TEF)",
// "Comprovantes" and "Relatório Gerencial": every command through the real menu, the
// scripted operator and the recording driver, and the dialogs these menus own.
#include "AberturaDia.h"
#include "AbreComprovanteNaoFiscalVinculado.h"
#include "AbreRecebimentoNaoFiscal.h"
#include "AumentaDescricao.h"
#include "BarraStatus.h"
#include "CPF.h"
#include "ImprimirRespostaCartao.h"
#include "Operacao.h"
#include "RecebimentoNaoFiscal.h"
#include "RelatorioGerencial.h"
#include "TMaskEdit.h"
#include "TabelaComandos.h"
#include "UsaComprovanteNaoFiscalVinculado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>

namespace {

using O = OperadorRoteirizado;

// The second status-bar line expected after a call that the fake driver answered with 1. A refused
// call (-27) leaves " " there instead, and an answer of 0 leaves "Comando não executado!", as the
// cases below expect.
const QString Sucesso = S("Comando Executado com sucesso!");
// The first status-bar line left by a dialog's show step, which captures the payment methods. When
// the operator closes such a dialog without a call, this title stays together with "Aguarde ...".
// The card-response command keeps it even when its call goes out.
const QString Capturando = S("Capturando Meios de Pagamento");
// The first payment method padded to sixteen characters, eight letters plus eight spaces, as the
// combo box lists it and as the calls pass it.
const QString Dinheiro = S("Dinheiro        ");
// The status query that follows each refused call in these cases. It has four outputs and no
// input, so it only reads the printer.
const QString ConsultaStatus = S("ECF_RetornoImpressoraMFD(out, out, out, out)");
// What that query adds to the log once recusa has set the status to 6, 0, 1, 101: a result line, a
// state line and an empty line. A case appends it after the command's own entry when the command
// logs first, and puts it before that entry when the command analyses first.
const QStringList LinhasStatus = {S("RetornoImpressoraMFD:1"), S("Estado=6 - 0 - 1 - 101"), QString()};
// The title of the consumer dialog that both the MFD refund and the MFD receipt opening show
// before their calls.
const QString TituloCPF = S("Informe o CPF ou CNPJ para registro no CF");

QStringList TEF(const char *legenda)
{
    return {S("Comprovante Crédito e Débito (TEF)"), S(legenda)};
}
// A path under the "Comprovantes" menu, which holds supply, withdrawal and the non-fiscal receipt
// commands.
QStringList Comp(const char *legenda)
{
    return {S("Comprovantes"), S(legenda)};
}
// A path under the management-report menu. The entry texts keep their accents where logs and
// titles may drop them: the entry "Abre Relatório Gerencial" logs "Abre Relatorio Gerencial:1".
QStringList Rel(const char *legenda)
{
    return {S("Relatório Gerencial"), S(legenda)};
}

// The log of one command: its label with the result, then an empty line.
QStringList registro(const char *rotulo, int resultado = 1)
{
    // The label carries its own separator, so the result is appended with nothing between.
    // registro("Sangria:") gives {"Sangria:1", ""}, and registro("Abre Relatorio Gerencial:", -27)
    // gives {"Abre Relatorio Gerencial:-27", ""}. A label with a space before the colon, such as
    // "Abre Comprovante Não Fiscal Vinculado :", keeps that space.
    return {S(rotulo) + QString::number(resultado), QString()};
}

// The printer refuses the next call of `fn` with -27 and reports ST2 1, ST3 101.
std::function<void(Roteiro &)> recusa(const char *fn)
{
    // Returned as a preparation step for a table case's .prepara and run on the case's Roteiro. fn
    // is always a string literal here, so capturing the pointer by value stays valid for as long
    // as the step lives.
    return [fn](Roteiro &r) {
        // Only the named function gets -27. The status query that follows still answers 1, as the
        // first line of LinhasStatus shows.
        r.driver.responde(fn, -27);
        // These four numbers come back through the status query's four outputs and reappear in the
        // log as "Estado=6 - 0 - 1 - 101".
        r.driver.status(6, 0, 1, 101);
    };
}

// Types over the whole of a field, as the operator does.
O::AcaoDialogo digitaEOk(std::vector<std::pair<const char *, QString>> campos)
{
    // The field list is copied into the action, which runs later while the dialog shows. Each
    // field is found by object name and has its whole text replaced, then OK is pressed. A masked
    // field takes text in the mask's form, and the call gets the printer's form: "000000000025,50"
    // typed into MaskEdit1 goes out as "00000000002550", without the comma, and "42" in the
    // six-digit MaskEdit2 goes out padded as "42    ".
    return [campos](QDialog &d) {
        for (const auto &[nome, texto] : campos)
            substitui(editor(d, nome), texto);
        O::ok(d);
    };
}
// Puts `texto` into the text dialog's memo and presses OK.
O::AcaoDialogo textoEOk(const QString &texto)
{
    // setPlainText replaces the whole memo, so the sample the dialog put there is gone. Line ends
    // typed as "\n" reach the printer as "\r\n", and an empty text reaches it as null, as the
    // "texto apagado" cases expect.
    return [texto](QDialog &d) {
        campo<QPlainTextEdit>(d, "Memo1")->setPlainText(texto);
        O::ok(d);
    };
}

// The fixture for this file's tables: a TabelaComandos whose driver answers the payment-method
// capture with three names. Within one roda call the window and its parameters are shared by the
// cases, so a value typed or stored by one case is what the next case starts from.
class Comprovantes : public TabelaComandos {
protected:
    Comprovantes()
    {
        // Installed at construction, so tests that drive the menu directly, outside roda, capture
        // the same three names.
        formas({"Dinheiro", "Cheque", "Cartao Credito"});
        // The show steps capture the payment methods; a case starts from the usual three.
        omitidas = {S("ECF_VerificaDescricaoFormasPagamento")};
        // The callback captures this and repeats the constructor's setup, so its list must stay in
        // step with the list two lines above.
        antesDeCada = [this] { formas({"Dinheiro", "Cheque", "Cartao Credito"}); };
    }

    // Every capture of the payment methods from now on answers these names.
    void formas(const std::vector<std::string> &nomes)
    {
        // respondeSempre covers every later capture, unlike the one-call responde that recusa
        // uses. The answer is result 1 with the table as its first output. The dialogs then list
        // each name padded to sixteen: "Cheque" shows with ten trailing spaces.
        driver.respondeSempre("ECF_VerificaDescricaoFormasPagamento",
                              DriverFalso::Resposta{1, {TabelaFormas(nomes)}});
    }
    // Returns a reference to the window's own instance of dialog T, the same object the menu
    // commands show, so what is read here is what the operator sees. The pointer is dereferenced
    // directly, so T must be a dialog the window creates.
    template <class T> T &dialogo() { return *janela->janela<T>(); }
};

// ---- linked slips -----------------------------------------------------------------

TEST_F(Comprovantes, ComprovantesVinculados)
{
    // The title shared by the plain and MFD opening entries. Both show the same dialog under it,
    // while the status bar names the MFD variant with abreMFDTitulo.
    const QString abre = S("Abre Comprovante Não Fiscal Vinculado");
    const QString usa = S("Usa Comprovante Não Fiscal Vinculado");
    // The status-bar title of the TEF use command. The dialog itself shows usa, and both entries,
    // with and without the "TEF" suffix, reach this same call and log label.
    const QString usaTitulo = S("Usa Comprovante Não Fiscal Vinculado TEF");
    const char *usaRotulo = "Usa Comprovante Não Fiscal Vinculado TEF:";
    // The consumer as the dialog's three fields first hold it (checked in
    // DialogoDeAberturaDoVinculado), in the call's quoted form. The MFD calls append it after the
    // method, the value and the coupon number.
    const QString consumidor = S("\"1234567890\", \"Nome do Consumidor\", \"Endereço do Consumidor\"");
    const QString abreMFDTitulo = S("Abre Comprovante Não Fiscal Vinculado MFD(TEF)");
    // The cases run in order and depend on it. The refused MFD opening expects "00000000002550"
    // and "42    ", which the typed case two entries earlier left behind. The refund closed by the
    // close box expects the CPF typed in the case before it. Moving either case breaks those
    // expectations.
    roda({
        {.caso = "abre com os valores iniciais",
         .menu = TEF("Abre Comprovante Não Fiscal Vinculado"),
         .operador = O::ok,
         .mostrado = {abre},
         .chamadas = {S(
             "ECF_AbreComprovanteNaoFiscalVinculado(\"Dinheiro        \", \"00000000010000\", \"      \")")},
         .log = registro("Abre Comprovante Não Fiscal Vinculado :"),
         .barra0 = abre,
         .barra1 = Sucesso},
        {.caso = "abre MFD com os valores iniciais: o consumidor depois dos três",
         .menu = TEF("Abre Comprovante Não Fiscal Vinculado MFD"),
         .operador = O::ok,
         .mostrado = {abre},
         .chamadas =
             {S("ECF_AbreComprovanteNaoFiscalVinculadoMFD(\"Dinheiro        \", \"00000000010000\", \"      "
                "\", ") +
              consumidor + QLatin1Char(')')},
         .log = registro("Abre Comprovante Não Fiscal Vinculado MFD (TEF):"),
         .barra0 = abreMFDTitulo,
         .barra1 = Sucesso},
        {.caso = "abre com forma digitada, valor e número do cupom",
         .menu = TEF("Abre Comprovante Não Fiscal Vinculado"),
         .operador = digitaEOk({{"ComboBox1", S("Cartao Credito")},
                                {"MaskEdit1", S("000000000025,50")},
                                {"MaskEdit2", S("42")}}),
         .mostrado = {abre},
         .chamadas = {S(
             "ECF_AbreComprovanteNaoFiscalVinculado(\"Cartao Credito\", \"00000000002550\", \"42    \")")},
         .log = registro("Abre Comprovante Não Fiscal Vinculado :"),
         .barra0 = abre,
         .barra1 = Sucesso},
        {.caso = "abre fechado pela caixa",
         .menu = TEF("Abre Comprovante Não Fiscal Vinculado"),
         .mostrado = {abre},
         .barra0 = Capturando,
         .barra1 = S("Aguarde ...")},
        {.caso = "abre MFD fechado pela caixa",
         .menu = TEF("Abre Comprovante Não Fiscal Vinculado MFD"),
         .mostrado = {abre},
         .barra0 = Capturando,
         .barra1 = S("Aguarde ...")},
        {.caso = "abre MFD recusado, com o que ficou digitado: registra antes de analisar",
         .menu = TEF("Abre Comprovante Não Fiscal Vinculado MFD"),
         .operador = O::ok,
         .prepara = recusa("ECF_AbreComprovanteNaoFiscalVinculadoMFD"),
         .mostrado = {abre},
         .chamadas =
             {S("ECF_AbreComprovanteNaoFiscalVinculadoMFD(\"Dinheiro        \", \"00000000002550\", \"42    "
                "\", ") +
                  consumidor + QLatin1Char(')'),
              ConsultaStatus},
         .log = registro("Abre Comprovante Não Fiscal Vinculado MFD (TEF):", -27) + LinhasStatus,
         .barra0 = abreMFDTitulo,
         .barra1 = S(" ")},
        {.caso = "usa comprovante TEF com o texto editado: escapes e fins de linha vão como estão",
         .menu = TEF("Usa Comprovante Não Fiscal Vinculado TEF"),
         .operador = textoEOk(S("\x10"
                                "BCARTAO\nsegunda linha\n")),
         .mostrado = {usa},
         .chamadas = {S("ECF_UsaComprovanteNaoFiscalVinculadoTEF(\"\x10"
                        "BCARTAO\r\nsegunda linha\r\n\")")},
         .log = registro(usaRotulo),
         .barra0 = usaTitulo,
         .barra1 = Sucesso},
        {.caso = "usa comprovante, a outra entrada, com o texto apagado: vai vazio",
         .menu = TEF("Usa Comprovante Não Fiscal Vinculado"),
         .operador = textoEOk(QString()),
         .mostrado = {usa},
         .chamadas = {S("ECF_UsaComprovanteNaoFiscalVinculadoTEF(null)")},
         .log = registro(usaRotulo),
         .barra0 = usaTitulo,
         .barra1 = Sucesso},
        {.caso = "usa comprovante fechado pela caixa",
         .menu = TEF("Usa Comprovante Não Fiscal Vinculado"),
         .mostrado = {usa}},
        {.caso = "fecha comprovante",
         .menu = TEF("Fecha Comprovante Não Fiscal Vinculado"),
         .chamadas = {S("ECF_FechaComprovanteNaoFiscalVinculado()")},
         .log = registro("Fecha Comprovante Não Fiscal Vinculado:"),
         .barra0 = S("Fecha Comprovante Não Fiscal Vinculado"),
         .barra1 = Sucesso},
        {.caso = "segunda via",
         .menu = TEF("Segunda Via Não Fiscal Vinculado MFD"),
         .chamadas = {S("ECF_SegundaViaNaoFiscalVinculadoMFD()")},
         .log = registro("Segunda Via Não Fiscal Vinculado MFD:"),
         .barra0 = S("Segunda Via Não Fiscal Vinculado MFD"),
         .barra1 = Sucesso},
        {.caso = "reimpressão recusada: registra antes de analisar",
         .menu = TEF("Reimpressão Não Fiscal Vinculado MFD"),
         .prepara = recusa("ECF_ReimpressaoNaoFiscalVinculadoMFD"),
         .chamadas = {S("ECF_ReimpressaoNaoFiscalVinculadoMFD()"), ConsultaStatus},
         .log = registro("Reimpressão Não Fiscal Vinculado MFD:", -27) + LinhasStatus,
         .barra0 = S("Reimpressão Não Fiscal Vinculado MFD"),
         .barra1 = S(" ")},
        {.caso = "estorno com o consumidor digitado",
         .menu = TEF("Estorno Não Fiscal Vinculado MFD"),
         .operador = digitaEOk({{"Edit1", S("98765432100")}}),
         .mostrado = {TituloCPF},
         .chamadas = {S(
             "ECF_EstornoNaoFiscalVinculadoMFD(\"98765432100\", \"Nome do Consumidor\", \"Endereço do "
             "Consumidor\")")},
         .log = registro("Estorno Não Fiscal Vinculado MFD:"),
         .barra0 = S("Estorno Não Fiscal Vinculado MFD"),
         .barra1 = Sucesso},
        {.caso = "estorno fechado pela caixa: chamado com o consumidor como está",
         .menu = TEF("Estorno Não Fiscal Vinculado MFD"),
         .operador =
             [](QDialog &d) {
                 // The text typed here is discarded because the dialog is then closed. The call
                 // still goes out with the CPF stored by the previous case's OK.
                 substitui(editor(d, "Edit1"), S("nada disso vai"));
                 O::fecha(d);
             },
         .mostrado = {TituloCPF},
         .chamadas = {S(
             "ECF_EstornoNaoFiscalVinculadoMFD(\"98765432100\", \"Nome do Consumidor\", \"Endereço do "
             "Consumidor\")")},
         .log = registro("Estorno Não Fiscal Vinculado MFD:"),
         .barra0 = S("Estorno Não Fiscal Vinculado MFD"),
         .barra1 = Sucesso},
    });
}

// Sets six parameter slots to a known text, opens the MFD variant and lets its dialog be closed.
// Each slot must then hold the empty marker, including the coupon number and the three consumer
// slots, so closing overwrites what was there rather than keeping it.
TEST_F(Comprovantes, AberturaDoVinculadoFechadaDeixaAMarcaNosSeisCampos)
{
    // A reference, so the writes below land in the window's own parameters, which the command
    // reads and writes.
    ParametrosComando &p = janela->Parametros;
    for (QString *s : {&p.FormaPagamentoVinculado, &p.ValorVinculado, &p.NumeroCupom, &p.CpfCnpj,
                       &p.NomeConsumidor, &p.EnderecoConsumidor})
        *s = S("antes");
    // No action is queued for the operator, which is how the "fechado pela caixa" cases abandon a
    // dialog.
    menu(TEF("Abre Comprovante Não Fiscal Vinculado MFD"));
    // The same six slots in the same order as the writes above. EhMarca tells the marker apart
    // from "antes".
    for (const QString *s : {&p.FormaPagamentoVinculado, &p.ValorVinculado, &p.NumeroCupom, &p.CpfCnpj,
                             &p.NomeConsumidor, &p.EnderecoConsumidor})
        EXPECT_TRUE(EhMarca(*s));
}

TEST_F(Comprovantes, DialogoDeAberturaDoVinculado)
{
    // Inspected before any showing, so these are the dialog's construction-time settings. The
    // showings further down change its height and the visibility of the consumer fields.
    auto &d = dialogo<TFormAbreComprovanteNaoFiscalVinculado>();
    EXPECT_EQ(d.windowTitle(), S("Abre Comprovante Não Fiscal Vinculado"));
    // Labels are paired by index with the fields in campos, so both arrays must keep the same
    // order and length. The loop bound 6 assumes both have six entries.
    const std::pair<QLabel *, const char *> rotulos[] = {{d.Label1, "Pagamento"}, {d.Label2, "Valor"},
                                                         {d.Label3, "No Cupom"},  {d.Label4, "CPF/CNPJ"},
                                                         {d.Label5, "Nome"},      {d.Label6, "Endereço"}};
    const QWidget *campos[] = {d.ComboBox1, d.MaskEdit1, d.MaskEdit2, d.Edit1, d.Edit2, d.Edit3};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(rotulos[i].first->text(), S(rotulos[i].second));
        EXPECT_EQ(rotulos[i].first->buddy(), campos[i]);
        EXPECT_LT(rotulos[i].first->y(), campos[i]->y()); // each label over its field
    }
    EXPECT_TRUE(d.ComboBox1->isEditable());
    // Twelve digits, a comma and two digits: 12 + 1 + 2 = 15 characters, the maxLength checked two
    // lines down.
    EXPECT_EQ(d.MaskEdit1->mascara(), S("999999999999,99;1;_"));
    // One hundred with two decimals. The calls send it without the comma, as "00000000010000".
    EXPECT_EQ(d.MaskEdit1->texto(), S("000000000100,00"));
    EXPECT_EQ(d.MaskEdit1->maxLength(), 15);
    // Six digits with no separator. The initial text is six spaces, which the call passes as "
    // ".
    EXPECT_EQ(d.MaskEdit2->mascara(), S("999999"));
    EXPECT_EQ(d.MaskEdit2->texto(), S("      "));
    EXPECT_EQ(d.MaskEdit2->maxLength(), 6);
    // Each consumer field with its initial text and its length limit: 20, 30 and 80 characters.
    const std::tuple<QLineEdit *, const char *, int> consumidor[] = {{d.Edit1, "1234567890", 20},
                                                                     {d.Edit2, "Nome do Consumidor", 30},
                                                                     {d.Edit3, "Endereço do Consumidor", 80}};
    for (const auto &[e, texto, limite] : consumidor) {
        EXPECT_EQ(e->text(), S(texto));
        EXPECT_EQ(e->maxLength(), limite);
    }
    // OK is the only push button, so the operator can abandon the dialog only by its close box,
    // which is what the table cases with no action do.
    EXPECT_EQ(d.findChildren<QPushButton *>(), QList<QPushButton *>{d.BitBtn1});
    EXPECT_GT(d.BitBtn1->x(), d.MaskEdit2->x() + d.MaskEdit2->width()); // OK to the right

    // The consumer by the outer height; the list holds the printer's names once at
    // every showing, and a hidden consumer still goes out at OK.
    struct Visto {
        // Tells the plain layout, 141, from the MFD layout, 250.
        int altura;
        // True only when all three consumer fields and their three labels are visible.
        bool consumidor;
        // Compared with the three padded names after every showing, so a repeated showing must not
        // add items.
        QStringList lista;
        // The combo box's current text, expected to be the first listed name.
        QString texto;
    };
    std::vector<Visto> vistos;
    // The same action runs at each showing. It records the layout, then writes a name into Edit2,
    // which the plain variant keeps hidden, and presses OK.
    auto anota = [&](QDialog &) {
        QStringList lista;
        for (int i = 0; i < d.ComboBox1->count(); ++i)
            lista << d.ComboBox1->itemText(i);
        vistos.push_back({d.Height(),
                          d.Edit1->isVisible() && d.Edit2->isVisible() && d.Edit3->isVisible() &&
                              d.Label4->isVisible() && d.Label5->isVisible() && d.Label6->isVisible(),
                          lista, d.ComboBox1->currentText()});
        // Checked at the end: the name reaches the parameters even from the last, plain showing,
        // where Edit2 is not visible.
        d.Edit2->setText(S("Oculto Mas Vai"));
        O::ok(d);
    };
    // Plain, MFD, plain. The third showing shows that the MFD's taller layout and visible consumer
    // fields do not carry over to the next plain showing.
    for (const char *entrada :
         {"Abre Comprovante Não Fiscal Vinculado", "Abre Comprovante Não Fiscal Vinculado MFD",
          "Abre Comprovante Não Fiscal Vinculado"}) {
        // One action is queued just before each command whose dialog it handles.
        operador_.dialogos.push_back(anota);
        menu(TEF(entrada));
    }
    // The names as listed, each padded to sixteen: "Cheque" with ten spaces and "Cartao Credito"
    // with two.
    const QStringList tres = {Dinheiro, S("Cheque          "), S("Cartao Credito  ")};
    // ASSERT stops the test here if a showing was missed, before vistos[2] would be read out of
    // range.
    ASSERT_EQ(vistos.size(), 3u);
    for (const Visto &v : vistos) {
        EXPECT_EQ(v.lista, tres);
        EXPECT_EQ(v.texto, Dinheiro);
    }
    // The MFD layout is 109 taller than the plain one, which leaves room for the three consumer
    // rows. The third showing is back at 141.
    EXPECT_EQ((std::vector<int>{vistos[0].altura, vistos[1].altura, vistos[2].altura}),
              (std::vector<int>{141, 250, 141}));
    EXPECT_FALSE(vistos[0].consumidor);
    EXPECT_TRUE(vistos[1].consumidor);
    EXPECT_FALSE(vistos[2].consumidor);
    // Hidden Edit2's text from the last, plain OK is stored anyway.
    EXPECT_EQ(janela->Parametros.NomeConsumidor, S("Oculto Mas Vai"));

    // A printer whose first record is empty leaves the text empty; the call still goes.
    driver.esquece();
    // With an empty first name, the combo box's current text is empty and the call passes null for
    // the method. The value and the coupon number still go with their initial texts.
    formas({"", "Cheque"});
    // Called before the command, so the expected list below holds just this command's call.
    driver.limpa();
    operador_.dialogos.push_back(O::ok);
    menu(TEF("Abre Comprovante Não Fiscal Vinculado"));
    // Unlike the case with initial values, the method is null here: an empty name goes out as
    // null, not as an empty quoted string.
    EXPECT_EQ(chamadasConferidas(),
              QStringList{S("ECF_AbreComprovanteNaoFiscalVinculado(null, \"00000000010000\", \"      \")")});

    // A hostile answer, letters over the whole buffer and no NUL anywhere: twenty names of
    // sixteen letters, nothing read beyond the table.
    driver.esquece();
    // The answer is built from one "X" with the third member set. The expectations below show the
    // dialog reading exactly twenty slots of sixteen characters, 320 letters, and nothing further.
    driver.respondeSempre("ECF_VerificaDescricaoFormasPagamento",
                          DriverFalso::Resposta{1, {std::string("X")}, true});
    // Cleared so that index 0 below is this showing.
    vistos.clear();
    operador_.dialogos.push_back(anota);
    menu(TEF("Abre Comprovante Não Fiscal Vinculado"));
    ASSERT_EQ(vistos.size(), 1u);
    // Twenty names, each of sixteen X.
    EXPECT_EQ(vistos[0].lista, QStringList(20, QString(16, QLatin1Char('X'))));
    // As with "Dinheiro" above, the current text is the first listed name.
    EXPECT_EQ(vistos[0].texto, QString(16, QLatin1Char('X')));
}

// ---- the text dialog's samples ----------------------------------------------------

TEST(Amostras, ComprovanteERelatorioByteAByte)
{
    // A fixed moment, so both samples can be compared byte for byte. Only the line with the time
    // depends on it.
    const QDateTime quando(QDate(2026, 3, 7), QTime(9, 5, 4));
    // Para1252 turns the sample into the bytes the printer gets. The value string appears verbatim
    // after "R$" on the TOTAL line, every line ends with CR LF, and the card slip ends with three
    // more empty lines.
    EXPECT_EQ(Para1252(AmostraComprovanteCartao(quando, S("00000000010000"))),
              QByteArray("\x10"
                         "BTERM: 32700424\x10"
                         "N           LOTE:00056\r\n"
                         "AUTE: 123456789   07/03/2609:05:04\r\n"
                         "\x10"
                         "VCV: 6688156           AUTO:340056\x10"
                         "N\r\n"
                         "VENDA CREDITO A VISTA\r\n"
                         "TOTAL APROVADO         R$00000000010000\r\n"
                         "Reconheco e pagasrei a divida aqui apresentada\r\n"
                         "\r\n"
                         "Assinatura do Cliente\r\n"
                         "\r\n\r\n\r\n"));
    // Nine lines: a title line, the line with the time, a system line, then six identical text
    // lines. The same count and order are what
    // RelatorioGerencialComAAmostraIntocadaMandaNoveLinhas checks in the sent bytes.
    EXPECT_EQ(Para1252(AmostraRelatorioGerencial(quando)),
              QByteArray("\x10"
                         "B          RELATORIO GERAL\x10"
                         "N\r\n"
                         "MOVIMENTACAO DO DIA 07/03/26 09:05:04\r\n"
                         "\x10"
                         "VSISTEMA DE CONTROLE DE VENDAS\x10"
                         "N\r\n"
                         "TEXTO DO RELATORIO\r\nTEXTO DO RELATORIO\r\nTEXTO DO RELATORIO\r\n"
                         "TEXTO DO RELATORIO\r\nTEXTO DO RELATORIO\r\nTEXTO DO RELATORIO\r\n"));
    // An afternoon hour in 24 hours; the total line with no value dialog used yet, and
    // with a slot that still holds the empty marker: the line ends at "R$", no NUL in it.
    const QDateTime tarde(QDate(2026, 12, 31), QTime(23, 59, 58));
    EXPECT_TRUE(AmostraRelatorioGerencial(tarde).contains(S("MOVIMENTACAO DO DIA 31/12/26 23:59:58\r\n")));
    // Two empty inputs: a null string, as before any value dialog, and MarcaVazia, which an
    // abandoned dialog leaves in the slot.
    for (const QString &valor : {QString(), MarcaVazia}) {
        const QString amostra = AmostraComprovanteCartao(tarde, valor);
        EXPECT_TRUE(amostra.contains(S("\r\nTOTAL APROVADO         R$\r\n")));
        // There must be no NUL anywhere, whichever of the two empty forms came in.
        EXPECT_FALSE(amostra.contains(QChar(0)));
    }
}

// The dialog shown under `titulo` presents the sample built at some moment of the
// showing, or nothing; true when it does.
TEST_F(Comprovantes, OTituloDecideAAmostra)
{
    // The one text dialog that several commands show under different titles. The title alone
    // decides what the memo starts with.
    auto &d = dialogo<TFormUsaComprovanteNaoFiscalVinculado>();
    // The card sample takes its amount from this slot, so the expected samples below use the same
    // digits.
    janela->Parametros.Valor = S("00000000012345");
    enum Amostra { Cartao, Relatorio, Nenhuma };
    // Titles must match exactly: a trailing space or a "TEF" suffix gives no sample, as the last
    // three rows show.
    const std::pair<const char *, Amostra> casos[] = {
        {"Usa Comprovante Não Fiscal Vinculado", Cartao},
        {"Enviar Texto CNF", Relatorio},
        {"Relatório Gerencial", Relatorio},
        {"Usa Relatório Gerencial MFD", Relatorio},
        {"Relatório Gerencial TEF", Nenhuma},
        {"Usa Relatório Gerencial MFD TEF", Nenhuma},
        {"Usa Comprovante Não Fiscal Vinculado ", Nenhuma},
    };
    for (const auto &[titulo, amostra] : casos) {
        SCOPED_TRACE(titulo);
        // Each title is shown twice, so text the operator leaves in the memo at the first showing
        // must not appear at the second.
        for (int vez = 0; vez < 2; ++vez) {
            QString mostrado;
            // The sample embeds the current time to the second, so the showing is bracketed by two
            // readings of the clock.
            const QDateTime antes = QDateTime::currentDateTime();
            operador_.dialogos.push_back([&](QDialog &) {
                mostrado = d.Memo1->texto();
                d.Memo1->setPlainText(S("editado pelo operador")); // gone at the next showing
            });
            // Shows d under the title. The action queued above runs while it is up, capturing the
            // memo and then overwriting it.
            ExibeDialogo(d, S(titulo));
            const QDateTime depois = QDateTime::currentDateTime();
            QStringList esperados;
            // Every second from one before antes to one after depois is a candidate, because the
            // time taken can fall on either side of a tick. With antes at 09:05:04.9 and depois at
            // 09:05:05.1, the candidates are 03, 04, 05 and 06. For Nenhuma every candidate is
            // empty, so the memo must be empty.
            for (QDateTime t = antes.addSecs(-1); t <= depois.addSecs(1); t = t.addSecs(1))
                esperados << (amostra == Cartao      ? AmostraComprovanteCartao(t, S("00000000012345"))
                              : amostra == Relatorio ? AmostraRelatorioGerencial(t)
                                                     : QString());
            EXPECT_TRUE(esperados.contains(mostrado)) << mostrado.toStdString();
        }
    }
}

TEST_F(Comprovantes, RelatorioGerencialComAAmostraIntocadaMandaNoveLinhas)
{
    // OK with the sample left untouched.
    operador_.dialogos.push_back(O::ok);
    menu(Rel("Relatório Gerencial"));
    // Only the report call is recorded, so the front is that call and no other call appears among
    // the recorded ones.
    ASSERT_EQ(driver.gravadas().size(), 1u);
    const ChamadaGravada &c = driver.gravadas().front();
    EXPECT_EQ(c.fn, "ECF_RelatorioGerencial");
    // The raw bytes of the first argument, so the CR before each LF is visible here.
    const QByteArray texto = c.args.at(0).bytes;
    // Splitting on LF: nine lines that each end in LF give ten parts, the last one empty.
    const QList<QByteArray> linhas = texto.split('\n');
    ASSERT_EQ(linhas.size(), 10); // nine lines, each ended by CR LF
    EXPECT_TRUE(linhas.last().isEmpty());
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(linhas[i].endsWith('\r')) << i;
    EXPECT_EQ(linhas[0], QByteArray("\x10"
                                    "B          RELATORIO GERAL\x10"
                                    "N\r"));
    EXPECT_TRUE(QRegularExpression(S("^MOVIMENTACAO DO DIA \\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d\r$"))
                    .match(QString::fromLatin1(linhas[1]))
                    .hasMatch())
        << linhas[1].toStdString();
    EXPECT_EQ(linhas[2], QByteArray("\x10"
                                    "VSISTEMA DE CONTROLE DE VENDAS\x10"
                                    "N\r"));
    for (int i = 3; i < 9; ++i)
        EXPECT_EQ(linhas[i], QByteArray("TEXTO DO RELATORIO\r"));
}

TEST_F(Comprovantes, ComprovanteCartaoMostraOValorDoUltimoDialogoDeValor)
{
    // A supply made with the value dialog leaves its amount in the slot the sample shows.
    operador_.dialogos.push_back(O::ok);
    // The supply dialog stores its value in the slot that the card sample reads.
    menu(Comp("Suprimento"));
    QString linha5;
    operador_.dialogos.push_back([&](QDialog &d) {
        // Counting from 0, block 4 is the fifth line of the card sample, the TOTAL line.
        linha5 = campo<QPlainTextEdit>(d, "Memo1")->document()->findBlockByNumber(4).text();
        O::ok(d);
    });
    menu(TEF("Usa Comprovante Não Fiscal Vinculado TEF"));
    // The supply's initial 000000000100,00 reaches the sample as 00000000010000.
    EXPECT_EQ(linha5, S("TOTAL APROVADO         R$00000000010000"));
    // Abandoned, the supply leaves the marker in the slot: the line ends at "R$".
    menu(Comp("Suprimento"));
    operador_.dialogos.push_back([&](QDialog &d) {
        linha5 = campo<QPlainTextEdit>(d, "Memo1")->document()->findBlockByNumber(4).text();
        O::ok(d);
    });
    menu(TEF("Usa Comprovante Não Fiscal Vinculado"));
    // The marker shows as nothing after "R$".
    EXPECT_EQ(linha5, S("TOTAL APROVADO         R$"));
    // The last recorded call is the slip sent at OK. Its bytes show the TOTAL line ending at "R$",
    // followed at once by the next line, with nothing in between.
    const QByteArray enviado = driver.gravadas().back().args.at(0).bytes;
    EXPECT_TRUE(enviado.contains("TOTAL APROVADO         R$\r\nReconheco")) << enviado.toStdString();
}

// ---- card responses and TEF reports -----------------------------------------------

class RespostaCartao : public Comprovantes {
protected:
    // Each test gets two files in its own temporary folder: a card response with two quoted
    // records, and an unrelated text file.
    RespostaCartao()
    {
        // The file has CR LF line ends on disk. The preview shows them as plain line breaks, as
        // the "resposta" case below expects.
        resposta = escreve("resposta.txt", "029-001 = \"COMPROVANTE TEF\"\r\n029-002 = \"VIA CLIENTE\"\r\n");
        outra = escreve("outra.txt", "TEXTO LIVRE\r\n");
    }
    // Writes a file into the test's folder and returns its path. It uses EXPECT rather than ASSERT
    // because ASSERT returns void and cannot appear in a function that returns a QString.
    QString escreve(const char *nome, const QByteArray &conteudo)
    {
        const QString caminho = pasta.filePath(S(nome));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }
    // Chooses `arquivo` with the browse button, then acts with `depois`.
    O::AcaoDialogo escolhe(const QString &arquivo, O::AcaoDialogo depois = O::ok)
    {
        // The file answer is queued before the click, because the browse button opens the file
        // dialog at once. When {} is passed as `depois`, the dialog is left open after the choice,
        // to be closed.
        return [this, arquivo, depois](QDialog &d) {
            operador_.arquivos.push_back(arquivo);
            campo<QToolButton>(d, "SpeedButton1")->click();
            if (depois)
                depois(d);
        };
    }
    // The window's card-response dialog, the one the TEF entries show.
    TFormImprimirRespostaCartao &cartao() { return dialogo<TFormImprimirRespostaCartao>(); }

    // Removed along with the fixture, so files never carry over from one test to another.
    QTemporaryDir pasta;
    QString resposta, outra;
};

TEST_F(RespostaCartao, Comandos)
{
    // The dialog's title is the form name as it stands. The status bar shows Capturando instead.
    const QString titulo = S("FormImprimirRespostaCartao");
    // The expected call text: the chosen path, the padded first method, a constant "0" and the
    // value, which defaults to 100,00 in call form.
    auto chamada = [](const QString &caminho, const char *valor = "00000000010000") {
        return S("ECF_TEF_ImprimirRespostaCartao(\"%1\", \"Dinheiro        \", \"0\", \"%2\")")
            .arg(caminho, S(valor));
    };
    // Shared by every case that calls. The refused case builds its own with -27.
    const QStringList log = registro("TEF Imprimir Resposta Cartão:");
    // The cases depend on order. The second expects the path chosen in the first, "valor digitado"
    // expects the path typed in the third, and the refused case expects both outra and the 12,34
    // left by the cases before it. Both entries, with single and with doubled spaces, make the
    // same call.
    roda({
        {.caso = "imprimir resposta cartão com o arquivo escolhido",
         .menu = TEF("Imprimir  Resposta  Cartão"),
         .operador = escolhe(resposta),
         .mostrado = {titulo},
         .abertos = {QString()}, // the first file-open dialog: no name chosen yet
         .chamadas = {chamada(resposta)},
         .log = log,
         .barra0 = Capturando, // the call goes out under the capture's title
         .barra1 = Sucesso},
        {.caso = "imprimir resposta: valor oculto vai assim mesmo, o caminho ficou no diálogo",
         .menu = TEF("Imprimir Resposta"),
         .operador = O::ok,
         .mostrado = {titulo},
         .chamadas = {chamada(resposta)},
         .log = log,
         .barra0 = Capturando,
         .barra1 = Sucesso},
        {.caso = "caminho digitado vai como digitado, com a prévia de outro arquivo",
         .menu = TEF("Imprimir  Resposta  Cartão"),
         .operador =
             [this](QDialog &d) {
                 // Typed straight into Edit1, without the browse button.
                 campo<QLineEdit>(d, "Edit1")->setText(outra);
                 O::ok(d);
             },
         .mostrado = {titulo},
         .chamadas = {chamada(outra)},
         .log = log,
         .barra0 = Capturando,
         .barra1 = Sucesso},
        {.caso = "valor digitado",
         .menu = TEF("Imprimir  Resposta  Cartão"),
         .operador = digitaEOk({{"MaskEdit1", S("000000000012,34")}}),
         .mostrado = {titulo},
         .chamadas = {chamada(outra, "00000000001234")},
         .log = log,
         .barra0 = Capturando,
         .barra1 = Sucesso},
        {.caso = "fechado pela caixa: nada chamado, o título da captura e o \"Aguarde ...\" ficam",
         .menu = TEF("Imprimir Resposta"),
         .mostrado = {titulo},
         .barra0 = Capturando,
         .barra1 = S("Aguarde ...")},
        {.caso = "o outro, fechado pela caixa, também",
         .menu = TEF("Imprimir  Resposta  Cartão"),
         .mostrado = {titulo},
         .barra0 = Capturando,
         .barra1 = S("Aguarde ...")},
        {.caso = "recusado pela impressora: registra antes de analisar",
         .menu = TEF("Imprimir Resposta"),
         .operador = O::ok,
         .prepara = recusa("ECF_TEF_ImprimirRespostaCartao"),
         .mostrado = {titulo},
         .chamadas = {chamada(outra, "00000000001234"), ConsultaStatus},
         .log = registro("TEF Imprimir Resposta Cartão:", -27) + LinhasStatus,
         .barra0 = Capturando,
         .barra1 = S(" ")},
        {.caso = "fecha relatório TEF",
         .menu = TEF("Fecha Relatório"),
         .chamadas = {S("ECF_TEF_FechaRelatorio()")},
         .log = registro("TEF Fecha Relatório:"),
         .barra0 = S("TEF Fecha Relatório"),
         .barra1 = Sucesso},
        {.caso = "relatório gerencial TEF começa vazio e vai vazio",
         .menu = TEF("Relatório Gerencial TEF"),
         .operador =
             [](QDialog &d) {
                 // Unlike the other report titles, this one starts with an empty memo, and the
                 // empty text goes out as null.
                 EXPECT_TRUE(campo<QPlainTextEdit>(d, "Memo1")->toPlainText().isEmpty());
                 O::ok(d);
             },
         .mostrado = {S("Relatório Gerencial TEF")},
         .chamadas = {S("ECF_RelatorioGerencialTEF(null)")},
         .log = registro("Relatório Gerencial TEF:"),
         .barra0 = S("Relatório Gerencial TEF"),
         .barra1 = Sucesso},
        {.caso = "usa relatório gerencial MFD TEF com o texto digitado; fora da página 1252 vira ?",
         .menu = TEF("Usa Relatorio Gerencial MFD TEF"),
         .operador = textoEOk(S("VIA DO CLIENTE ✓\nAPROVADA")),
         .mostrado = {S("Usa Relatório Gerencial MFD TEF")},
         .chamadas = {S("ECF_UsaRelatorioGerencialMFDTEF(\"VIA DO CLIENTE ?\r\nAPROVADA\")")},
         .log = registro("Usa Relatório Gerencial MFD TEF:"),
         .barra0 = S("Usa Relatório Gerencial MFD TEF"),
         .barra1 = Sucesso},
        {.caso = "relatório gerencial TEF fechado pela caixa",
         .menu = TEF("Relatório Gerencial TEF"),
         .mostrado = {S("Relatório Gerencial TEF")}},
    });
}

TEST_F(RespostaCartao, Dialogo)
{
    auto &d = cartao();
    // The title is the form's name as it stands, the same text the table cases expect as shown.
    EXPECT_EQ(d.windowTitle(), S("FormImprimirRespostaCartao"));
    EXPECT_EQ(d.Label1->text(), S("Pagamento"));
    EXPECT_EQ(d.Label1->buddy(), d.ComboBox1);
    EXPECT_EQ(d.Label5->text(), S("Valor"));
    EXPECT_EQ(d.Label5->buddy(), d.MaskEdit1);
    EXPECT_EQ(d.Label2->text(), S("Caminho do arquivo"));
    EXPECT_EQ(d.Label2->buddy(), d.Edit1);
    EXPECT_EQ(d.MaskEdit1->mascara(), S("999999999999,99;1;_"));
    EXPECT_EQ(d.MaskEdit1->texto(), S("000000000100,00"));
    EXPECT_TRUE(d.Edit1->text().isEmpty());
    // The memo's initial text before any file is chosen. A cancelled choice leaves it as it is.
    EXPECT_EQ(d.Memo1->toPlainText(), S("Memo1"));
    EXPECT_EQ(d.Panel1->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(d.Edit1->parentWidget(), d.Panel1);
    EXPECT_EQ(d.SpeedButton1->parentWidget(), d.Panel1);
    EXPECT_EQ(d.Memo1->parentWidget(), d.Panel1);
    // The file dialog's default extension.
    EXPECT_EQ(d.OpenDialog1.extensaoPadrao, S("txt"));
    EXPECT_EQ(d.findChildren<QPushButton *>(), QList<QPushButton *>{d.BitBtn1});

    // Layout by outer height: the amount shown or hidden, the panel moved, filling the rest.
    struct Visto {
        // True when the amount field and its label are both visible.
        bool valor;
        // The panel's top: 83 with the amount row and 48 without it.
        int topo;
        // bottom() is the panel's last row inside, so bottom() + 1 - height() is 0 when the panel
        // reaches the dialog's lower edge.
        int fundo;
        // The number of listed methods at that showing.
        int lista;
    };
    std::vector<Visto> vistos;
    // There is no OK here, so each showing is closed and the test ends with no print call.
    auto anota = [&](QDialog &) {
        vistos.push_back({d.MaskEdit1->isVisible() && d.Label5->isVisible(), d.Panel1->y(),
                          d.Panel1->geometry().bottom() + 1 - d.height(), d.ComboBox1->count()});
    };
    // Full, short, full. The third showing shows that the second's short layout does not stick.
    for (const char *entrada :
         {"Imprimir  Resposta  Cartão", "Imprimir Resposta", "Imprimir  Resposta  Cartão"}) {
        operador_.dialogos.push_back(anota);
        menu(TEF(entrada));
    }
    ASSERT_EQ(vistos.size(), 3u);
    EXPECT_TRUE(vistos[0].valor);
    EXPECT_EQ(vistos[0].topo, 83);
    EXPECT_FALSE(vistos[1].valor);
    // Hiding the amount row lifts the panel by 35.
    EXPECT_EQ(vistos[1].topo, 48);
    EXPECT_TRUE(vistos[2].valor);
    EXPECT_EQ(vistos[2].topo, 83);
    for (const Visto &v : vistos) {
        EXPECT_EQ(v.fundo, 0);
        EXPECT_EQ(v.lista, 3); // listed once at every showing
    }
    // Three showings that are all closed send nothing to the printer.
    EXPECT_EQ(driver.conta("ECF_TEF_ImprimirRespostaCartao"), 0);
}

TEST_F(RespostaCartao, ArquivoDaResposta)
{
    auto &d = cartao();
    // An empty file. Reading it succeeds with an empty preview, and OK sends it.
    const QString vazio = escreve("vazio.txt", QByteArray());
    // Six bytes including a NUL, so the length is given explicitly; the plain char pointer
    // constructor would stop at the NUL.
    const QString binario = escreve("binario.bin", QByteArray("AB\0\xff\x80Z", 6));
    // One byte over the maximum. limite below is exactly at the maximum and must be accepted.
    const QString grande =
        escreve("grande.txt", QByteArray(TFormImprimirRespostaCartao::TamanhoMaximo + 1, 'x'));
    const QString limite = escreve("limite.txt", QByteArray(TFormImprimirRespostaCartao::TamanhoMaximo, 'y'));
    // Never written, so it does not exist.
    const QString faltando = pasta.filePath(S("nao-existe.txt"));

    // Cancelled before any choice: the path is empty, which cannot be read.
    operador_.dialogos.push_back([&](QDialog &) {
        // nullopt answers the file dialog as cancelled.
        operador_.arquivos.push_back(std::nullopt);
        d.SpeedButton1->click();
    });
    menu(TEF("Imprimir Resposta"));
    EXPECT_TRUE(d.Edit1->text().isEmpty());
    EXPECT_EQ(d.Memo1->toPlainText(), S("Memo1"));
    // Cancelling reports an error rather than passing silently, while Edit1 and the preview stay
    // as they were.
    EXPECT_EQ(operador_.erros, QStringList{S("Nenhum arquivo de resposta foi escolhido.")});
    // The file dialog opened with no proposed name.
    EXPECT_EQ(operador_.nomesAbrir, QStringList{QString()});

    // Each file chosen: what the preview shows and whether an error is reported.
    struct Caso {
        const char *caso;
        QString arquivo;
        QString previa; // null: the previous preview stays
        QString erro;   // empty: none
    };
    // A failing choice keeps the previous preview. Binary content is decoded as code page 1252, so
    // 0x80 becomes the euro sign and 0xFF becomes ÿ, and the NUL is replaced. The size message's
    // figures hold only while TamanhoMaximo is 262144.
    const Caso casos[] = {
        {"resposta", resposta, S("029-001 = \"COMPROVANTE TEF\"\n029-002 = \"VIA CLIENTE\"\n"), {}},
        {"inexistente", faltando, {}, S("Arquivo de resposta não encontrado: ") + faltando},
        {"vazio", vazio, S(""), {}},
        {"binário: o NUL vira marca, 1252 decodificado", binario, S("AB\x1A\u00FF\u20ACZ"), {}},
        {"grande demais",
         grande,
         {},
         S("O arquivo %1 tem 262145 bytes; uma resposta de cartão tem no máximo 262144 bytes.").arg(grande)},
        {"uma pasta",
         pasta.path(),
         {},
         S("%1 não é um arquivo de resposta: é uma pasta ou um dispositivo.").arg(pasta.path())},
        {"no limite", limite, QString(TFormImprimirRespostaCartao::TamanhoMaximo, QLatin1Char('y')), {}},
    };
    // The preview currently shown. It is updated only by the cases that produce one.
    QString previa = d.Memo1->toPlainText();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        operador_.erros.clear();
        // The file is chosen, then the dialog is closed without OK, so no call goes out.
        operador_.dialogos.push_back(escolhe(c.arquivo, {}));
        menu(TEF("Imprimir Resposta"));
        // Edit1 takes the chosen path even when reading the file fails.
        EXPECT_EQ(d.Edit1->text(), c.arquivo);
        if (!c.previa.isNull())
            previa = c.previa;
        EXPECT_EQ(d.Memo1->toPlainText(), previa);
        EXPECT_EQ(operador_.erros, c.erro.isEmpty() ? QStringList() : QStringList{c.erro});
    }
    // Each file-open dialog starts from the name chosen last (none before the first).
    EXPECT_EQ(operador_.nomesAbrir,
              (QStringList{QString(), QString(), resposta, faltando, vazio, binario, grande, pasta.path()}));

    // OK with a path that names no card response: the reason, the dialog stays open, and
    // no call once the operator gives up; a readable one, even empty, goes to the printer.
    struct Ok {
        QString caminho;
        bool chama;
    };
    // A missing file, a file that is too large, a folder and blanks are refused. An empty file and
    // a binary one are readable and are sent.
    const Ok oks[] = {{faltando, false}, {grande, false}, {pasta.path(), false},
                      {S("   "), false}, {vazio, true},   {binario, true}};
    for (const Ok &o : oks) {
        SCOPED_TRACE(o.caminho.toStdString());
        // Cleared each round, so conta counts only this round's calls.
        driver.limpa();
        operador_.erros.clear();
        bool abertoAposOk = false;
        // The path is set directly, OK is pressed, and visibility is read right after, while the
        // action is still running.
        operador_.dialogos.push_back([&](QDialog &dlg) {
            d.Edit1->setText(o.caminho);
            O::ok(dlg);
            abertoAposOk = dlg.isVisible();
        });
        menu(TEF("Imprimir  Resposta  Cartão"));
        // The dialog is open after OK exactly when the path was refused.
        EXPECT_EQ(abertoAposOk, !o.chama);
        EXPECT_EQ(operador_.erros.size(), o.chama ? 0 : 1);
        EXPECT_EQ(driver.conta("ECF_TEF_ImprimirRespostaCartao"), o.chama ? 1 : 0);
        // Refused or sent, the main window ends usable and with the arrow cursor.
        EXPECT_TRUE(TelaHabilitada());
        EXPECT_EQ(janela->cursor().shape(), Qt::ArrowCursor);
    }
}

// ---- non-fiscal receipts, supply and withdrawal -----------------------------------

TEST_F(Comprovantes, RecebimentosSuprimentoESangria)
{
    // The dialog's title has a trailing space and must match exactly.
    const QString tituloAbre = S("Abre Recebimento Não Fiscal ");
    const QString consumidor = S("\"1234567890\", \"Nome do Consumidor\", \"Endereço do Consumidor\"");
    const QString efetua = S("Efetua Recebimento Não Fiscal MFD");
    const QString fechaTitulo = S("Fecha Recebimento Não Fiscal MFD");
    // The closing dialog's initial text. A close by the close box sends it too, because the case
    // before it stored it with OK.
    const QString promocional = MensagemPromocional();
    // The cases depend on order. "Índice longo demais" expects the "A", "%", "1000" and
    // "000250,75" left by the case before it, and the closing abandoned by the close box sends the
    // message stored by the previous OK.
    roda({
        {.caso = "suprimento com os valores iniciais",
         .menu = Comp("Suprimento"),
         .operador = O::ok,
         .mostrado = {S("Suprimento")},
         .chamadas = {S("ECF_Suprimento(\"00000000010000\", \"Dinheiro        \")")},
         .log = registro("Suprimento:"),
         .barra0 = S("Suprimento"),
         .barra1 = Sucesso},
        {.caso = "suprimento fechado pela caixa",
         .menu = Comp("Suprimento"),
         .mostrado = {S("Suprimento")},
         .barra0 = Capturando,
         .barra1 = S("Aguarde ...")},
        {.caso = "sangria: só o valor",
         .menu = Comp("Sangria"),
         .operador =
             [](QDialog &d) {
                 // Sangria reuses the opening-of-day dialog, cast here to reach its fields.
                 auto &a = static_cast<TFormAberturaDia &>(d);
                 // A height of 68 fits only the value row: the method list and the text field are
                 // hidden.
                 EXPECT_EQ(a.Height(), 68);
                 EXPECT_TRUE(a.MaskEdit1->isVisible());
                 EXPECT_FALSE(a.ComboBox1->isVisible());
                 EXPECT_FALSE(a.Edit1->isVisible());
                 O::ok(d);
             },
         .mostrado = {S("Sangria")},
         .chamadas = {S("ECF_Sangria(\"00000000010000\")")},
         .log = registro("Sangria:"),
         .barra0 = S("Sangria"),
         .barra1 = Sucesso},
        {.caso = "abre recebimento MFD com o consumidor inicial",
         .menu = Comp("Abre Recebimento Não Fiscal MFD"),
         .operador = O::ok,
         .mostrado = {TituloCPF},
         .chamadas = {S("ECF_AbreRecebimentoNaoFiscalMFD(") + consumidor + QLatin1Char(')')},
         .log = registro("Abre Recebimento Não Fiscal MFD:"),
         .barra0 = S("Abre Recebimento Não Fiscal MFD"),
         .barra1 = Sucesso},
        {.caso = "abre recebimento MFD fechado pela caixa: chamado assim mesmo",
         .menu = Comp("Abre Recebimento Não Fiscal MFD"),
         .mostrado = {TituloCPF},
         .chamadas = {S("ECF_AbreRecebimentoNaoFiscalMFD(") + consumidor + QLatin1Char(')')},
         .log = registro("Abre Recebimento Não Fiscal MFD:"),
         .barra0 = S("Abre Recebimento Não Fiscal MFD"),
         .barra1 = Sucesso},
        {.caso = "abre recebimento com os valores iniciais: o sexto argumento nulo",
         .menu = Comp("Abre Recebimento Não Fiscal"),
         .operador = O::ok,
         .mostrado = {tituloAbre},
         .chamadas = {S(
             "ECF_AbreRecebimentoNaoFiscal(null, \"D\", \"$\", \"000001,00\", \"000001,00\", null)")},
         .log = registro("Abre Recebimento Não Fiscal:"),
         .barra0 = S("Abre Recebimento Não Fiscal"),
         .barra1 = Sucesso},
        {.caso = "abre recebimento com índice, acréscimo percentual e valor",
         .menu = Comp("Abre Recebimento Não Fiscal"),
         .operador =
             [](QDialog &d) {
                 // Edit1 takes at most two characters.
                 substitui(editor(d, "Edit1"), S("01"));
                 // Choosing Percentual resets the value field to its default "1000", which is why
                 // the call's fourth argument is "1000".
                 campo<QRadioButton>(d, "RB_DescontoPercentual")->click();
                 campo<QRadioButton>(d, "RB_Acrescimo")->click();
                 // MaskEdit2 holds the received value, the call's fifth argument.
                 substitui(editor(d, "MaskEdit2"), S("000250,75"));
                 O::ok(d);
             },
         .mostrado = {tituloAbre},
         .chamadas = {S("ECF_AbreRecebimentoNaoFiscal(\"01\", \"A\", \"%\", \"1000\", \"000250,75\", null)")},
         .log = registro("Abre Recebimento Não Fiscal:"),
         .barra0 = S("Abre Recebimento Não Fiscal"),
         .barra1 = Sucesso},
        {.caso = "abre recebimento com índice longo demais: cortado em dois",
         .menu = Comp("Abre Recebimento Não Fiscal"),
         .operador = digitaEOk({{"Edit1", S("123")}}),
         .mostrado = {tituloAbre},
         .chamadas = {S("ECF_AbreRecebimentoNaoFiscal(\"12\", \"A\", \"%\", \"1000\", \"000250,75\", null)")},
         .log = registro("Abre Recebimento Não Fiscal:"),
         .barra0 = S("Abre Recebimento Não Fiscal"),
         .barra1 = Sucesso},
        {.caso = "abre recebimento fechado pela caixa",
         .menu = Comp("Abre Recebimento Não Fiscal"),
         .mostrado = {tituloAbre}},
        {.caso = "recebimento com o índice em branco: dois brancos",
         .menu = Comp("Recebimento Não Fiscal"),
         .operador = O::ok,
         .mostrado = {S("Recebimento Não Fiscal")},
         .chamadas = {S("ECF_RecebimentoNaoFiscal(\"  \", \"00000000010000\", \"Dinheiro        \")")},
         .log = registro("RecebimentoNaoFiscal:"),
         .barra0 = S("Recebimento Não Fiscal"),
         .barra1 = Sucesso},
        {.caso = "recebimento fechado pela caixa",
         .menu = Comp("Recebimento Não Fiscal"),
         .mostrado = {S("Recebimento Não Fiscal")},
         .barra0 = Capturando,
         .barra1 = S("Aguarde ...")},
        {.caso = "efetua recebimento MFD com índice",
         .menu = Comp("Efetua Recebimento Nao Fiscal MFD"),
         .operador = digitaEOk({{"MaskEdit2", S("01")}}),
         .mostrado = {efetua},
         .chamadas = {S("ECF_EfetuaRecebimentoNaoFiscalMFD(\"01\", \"00000000010000\")")},
         .log = registro("Efetua RecebimentoNaoFiscal MFD:"),
         .barra0 = efetua,
         .barra1 = Sucesso},
        {.caso = "efetua recebimento MFD de um totalizador que a impressora não tem",
         .menu = Comp("Efetua Recebimento Nao Fiscal MFD"),
         .operador = digitaEOk({{"MaskEdit2", S("99")}}),
         .prepara = recusa("ECF_EfetuaRecebimentoNaoFiscalMFD"),
         .mostrado = {efetua},
         .chamadas = {S("ECF_EfetuaRecebimentoNaoFiscalMFD(\"99\", \"00000000010000\")"), ConsultaStatus},
         .log = registro("Efetua RecebimentoNaoFiscal MFD:", -27) + LinhasStatus,
         .barra0 = efetua,
         .barra1 = S(" ")},
        {.caso = "acréscimo desconto item com o item digitado",
         .menu = Comp("Acréscimo Desconto Item Não Fiscal MFD"),
         .operador = digitaEOk({{"Edit1", S("1")}}),
         .mostrado = {S("Acréscimo Desconto Item Não Fiscal MFD")},
         .chamadas = {S("ECF_AcrescimoItemNaoFiscalMFD(\"1\", \"D\", \"$\", \"00000100\")")},
         .log = registro("Acrescimo Item Não Fiscal MFD:"),
         .barra0 = S("Acréscimo Item Não Fiscal MFD"),
         .barra1 = Sucesso},
        {.caso = "cancela item logo depois, sob o seu próprio título",
         .menu = Comp("Cancela Item Não Fiscal MFD"),
         .operador =
             [](QDialog &d) {
                 // Cancelling an item shows no value group, and only the item number goes out.
                 EXPECT_FALSE(campo<QGroupBox>(d, "GBValor")->isVisible());
                 substitui(editor(d, "Edit1"), S("2"));
                 O::ok(d);
             },
         .mostrado = {S("Cancela Item Não Fiscal MFD")},
         .chamadas = {S("ECF_CancelaItemNaoFiscalMFD(\"2\")")},
         .log = registro("Cancela Item Não Fiscal MFD:"),
         .barra0 = S("Cancela Item Não Fiscal MFD"),
         .barra1 = Sucesso},
        {.caso = "cancela item fechado pela caixa",
         .menu = Comp("Cancela Item Não Fiscal MFD"),
         .mostrado = {S("Cancela Item Não Fiscal MFD")}},
        {.caso = "acréscimo desconto subtotal com os valores iniciais",
         .menu = Comp("Acréscimo Desconto Subtotal Recebimento MFD"),
         .operador = O::ok,
         .mostrado = {S("Acréscimo Desconto Subtotal Recebimento MFD")},
         .chamadas = {S("ECF_AcrescimoDescontoSubtotalRecebimentoMFD(\"D\", \"$\", \"00000100\")")},
         .log = registro("Acréscimo Desconto Subtotal Recebimento MFD:"),
         .barra0 = S("Acréscimo Desconto Subtotal MFD"),
         .barra1 = Sucesso},
        {.caso = "totaliza",
         .menu = Comp("Totaliza Recebimento MFD"),
         .chamadas = {S("ECF_TotalizaRecebimentoMFD()")},
         .log = registro("Totaliza Recebimento MFD:"),
         .barra0 = S("Totaliza Recebimento MFD"),
         .barra1 = Sucesso},
        {.caso = "inicia fechamento com desconto",
         .menu = Comp("Inicia Fechamento Recebimento Não Fiscal MFD"),
         .operador =
             [](QDialog &d) {
                 // Checking the box and choosing Valor give "D" and "$". The two amounts are the
                 // dialog's initial texts.
                 campo<QCheckBox>(d, "CBDesconto")->click();
                 campo<QRadioButton>(d, "RB_DescontoValor")->click();
                 O::ok(d);
             },
         .mostrado = {S("Inicia Fechamento Recebimento Não Fiscal MFD")},
         .chamadas = {S("ECF_IniciaFechamentoRecebimentoNaoFiscalMFD(\"D\", \"$\", \"              \", "
                        "\"00000000000100\")")},
         .log = registro("Inicia Fechamento Recebimento Não Fiscal MFD:"),
         .barra0 = S("Inicia Fechamento Recebimento Não Fiscal MFD"),
         .barra1 = Sucesso},
        {.caso = "efetua forma de pagamento não fiscal",
         .menu = Comp("Efetua Forma Pagamento Não Fiscal"),
         .operador =
             [](QDialog &d) {
                 // This variant shows the comment field and hides the index field. The comment's
                 // initial text is the call's third argument.
                 EXPECT_TRUE(campo<QLineEdit>(d, "Edit1")->isVisible());
                 EXPECT_FALSE(campo<TMaskEdit>(d, "MaskEdit2")->isVisible());
                 O::ok(d);
             },
         .mostrado = {S("Efetua Forma de Pagamento Não Fiscal")},
         .chamadas = {S(
             "ECF_EfetuaFormaPagamentoDescricaoForma(\"Dinheiro        \", \"00000000010000\", \"Comentários "
             "sobre o pagamento\")")},
         .log = registro("Efetua Forma de Pagamento Não Fiscal:"),
         .barra0 = S("Efetua Forma de Pagamento Não Fiscal"),
         .barra1 = Sucesso},
        {.caso = "fecha recebimento com a mensagem promocional",
         .menu = Comp("Fecha Recebimento Não Fiscal MFD"),
         .operador = O::ok,
         .mostrado = {fechaTitulo},
         .chamadas = {S("ECF_FechaRecebimentoNaoFiscalMFD(\"%1\")").arg(promocional)},
         .log = registro("Fecha Recebimento Não Fiscal MFD:"),
         .barra0 = fechaTitulo,
         .barra1 = Sucesso},
        {.caso = "fecha recebimento fechado pela caixa: vai o texto do último OK",
         .menu = Comp("Fecha Recebimento Não Fiscal MFD"),
         .operador =
             [](QDialog &d) {
                 // Text typed before the close box is lost, and the call carries the text from the
                 // previous case's OK.
                 campo<QPlainTextEdit>(d, "Memo1")->setPlainText(S("não vai"));
                 O::fecha(d);
             },
         .mostrado = {fechaTitulo},
         .chamadas = {S("ECF_FechaRecebimentoNaoFiscalMFD(\"%1\")").arg(promocional)},
         .log = registro("Fecha Recebimento Não Fiscal MFD:"),
         .barra0 = fechaTitulo,
         .barra1 = Sucesso},
        {.caso = "cancela recebimento",
         .menu = Comp("Cancela Recebimento Não Fiscal MFD"),
         .operador = O::ok,
         .mostrado = {S("Cancela Recebimento Não Fiscal MFD")},
         .chamadas = {S("ECF_CancelaRecebimentoNaoFiscalMFD(") + consumidor + QLatin1Char(')')},
         .log = registro("Cancela Recebimento Não Fiscal MFD:"),
         .barra0 = S("Cancela Recebimento Nao Fiscal MFD"),
         .barra1 = Sucesso},
        {.caso = "cancela recebimento fechado pela caixa",
         .menu = Comp("Cancela Recebimento Não Fiscal MFD"),
         .mostrado = {S("Cancela Recebimento Não Fiscal MFD")}},
    });
}

TEST_F(Comprovantes, DialogoDeAberturaDoRecebimento)
{
    // Checked before any showing, so this is the construction-time state.
    auto &d = dialogo<TFormAbreRecebimentoNaoFiscal>();
    EXPECT_EQ(d.windowTitle(), S("Abre Recebimento Não Fiscal "));
    EXPECT_EQ(d.Label1->text(), S("Índice do Totalizador"));
    EXPECT_EQ(d.Label1->buddy(), d.Edit1);
    // Two characters, which is why "123" goes out as "12" in the table case.
    EXPECT_EQ(d.Edit1->maxLength(), 2);
    EXPECT_TRUE(d.Edit1->text().isEmpty());
    EXPECT_EQ(d.GBValor->title(), S("Valor "));
    EXPECT_EQ(d.GBTIpo->title(), S("Tipo"));
    EXPECT_EQ(d.RB_DescontoValor->text(), S("Valor"));
    EXPECT_EQ(d.RB_DescontoPercentual->text(), S("Percentual"));
    EXPECT_EQ(d.RB_Desconto->text(), S("Desconto"));
    EXPECT_EQ(d.RB_Acrescimo->text(), S("Acréscimo"));
    // Valor and Desconto start checked, which gives "D" and "$" in the call made with the initial
    // values.
    EXPECT_TRUE(d.RB_DescontoValor->isChecked());
    EXPECT_TRUE(d.RB_Desconto->isChecked());
    EXPECT_EQ(d.Label2->text(), S("Valor Recebido"));
    EXPECT_EQ(d.Label2->buddy(), d.MaskEdit2);
    EXPECT_EQ(d.findChildren<QPushButton *>(), QList<QPushButton *>{d.BitBtn1});
    // Each field's mask, limit and text.
    const std::tuple<TMaskEdit *, const char *, int, const char *> campos[] = {
        {d.MaskEdit1, "999999,99", 9, "000001,00"}, {d.MaskEdit2, "999999,99", 9, "000001,00"}};
    for (const auto &[m, mascara, limite, texto] : campos) {
        EXPECT_EQ(m->mascara(), S(mascara));
        EXPECT_EQ(m->maxLength(), limite);
        EXPECT_EQ(m->texto(), S(texto));
    }

    // "Percentual" and back to "Valor": each choice replaces what was typed.
    substitui(d.MaskEdit1, S("123456,78"));
    // The click alone changes the mask, the limit and the text, and the typed 123456,78 is gone.
    d.RB_DescontoPercentual->click();
    EXPECT_EQ(d.MaskEdit1->mascara(), S("9999"));
    EXPECT_EQ(d.MaskEdit1->maxLength(), 4);
    EXPECT_EQ(d.MaskEdit1->texto(), S("1000"));
    substitui(d.MaskEdit1, S("55"));
    // Back on Valor, the default returns, not the 55 typed in the meantime.
    d.RB_DescontoValor->click();
    EXPECT_EQ(d.MaskEdit1->mascara(), S("999999,99"));
    EXPECT_EQ(d.MaskEdit1->maxLength(), 9);
    EXPECT_EQ(d.MaskEdit1->texto(), S("000001,00"));
}

TEST_F(Comprovantes, DialogoDeRecebimento)
{
    auto &d = dialogo<TFormRecebimentoNaoFiscal>();
    // Label1 goes with MaskEdit2 and Label2 with MaskEdit1. The names cross, so the pairs are
    // matched by index.
    const std::pair<QLabel *, const char *> rotulos[] = {
        {d.Label1, "Índice do totalizador"}, {d.Label2, "Valor"}, {d.Label3, "Pagamento"}};
    const QWidget *campos[] = {d.MaskEdit2, d.MaskEdit1, d.ComboBox1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rotulos[i].first->text(), S(rotulos[i].second));
        EXPECT_EQ(rotulos[i].first->buddy(), campos[i]);
    }
    // The index mask takes two digits. Left blank, it goes out as two spaces.
    EXPECT_EQ(d.MaskEdit2->mascara(), S("99"));
    EXPECT_EQ(d.MaskEdit2->maxLength(), 2);
    EXPECT_EQ(d.MaskEdit1->mascara(), S("999999999999,99;1;_"));
    EXPECT_EQ(d.MaskEdit1->texto(), S("000000000100,00"));
    EXPECT_EQ(d.findChildren<QPushButton *>(), QList<QPushButton *>{d.BitBtn1});

    // The payment method by the outer height; captured in both forms, listed once; a
    // hidden method still goes out.
    std::vector<std::pair<bool, int>> vistos;
    // Records visibility and list size, then sets the method even when it is hidden, and presses
    // OK.
    auto anota = [&](QDialog &) {
        vistos.push_back({d.ComboBox1->isVisible() && d.Label3->isVisible(), d.ComboBox1->count()});
        d.ComboBox1->setEditText(S("Cheque"));
        O::ok(d);
    };
    // The plain receipt shows the method. The MFD one hides it but still fills the list.
    for (const char *entrada :
         {"Recebimento Não Fiscal", "Efetua Recebimento Nao Fiscal MFD", "Recebimento Não Fiscal"}) {
        operador_.dialogos.push_back(anota);
        menu(Comp(entrada));
    }
    EXPECT_EQ(vistos, (std::vector<std::pair<bool, int>>{{true, 3}, {false, 3}, {true, 3}}));
    // One capture per showing, three in all, including the MFD showing where the list is hidden.
    EXPECT_EQ(driver.conta("ECF_VerificaDescricaoFormasPagamento"), 3);
    // The text set at the last showing, unpadded, is what the parameters keep.
    EXPECT_EQ(janela->Parametros.FormaPagamento, S("Cheque"));
}

// ---- management reports -----------------------------------------------------------

TEST_F(Comprovantes, RelatoriosGerenciais)
{
    // The MFD opening's dialog title and status-bar title, without the accent that the menu entry
    // has.
    const QString indice = S("Abre Relatorio Gerencial MFD");
    // Order matters: the case that keeps the last index expects the "20" typed in the refused case
    // before it. In the log, the refused MFD opening records before it analyses, while the
    // dialog-less opening and closing commands put the status lines first.
    roda({
        {.caso = "abre relatório gerencial",
         .menu = Rel("Abre Relatório Gerencial"),
         .chamadas = {S("ECF_AbreRelatorioGerencial()")},
         .log = registro("Abre Relatorio Gerencial:"),
         .barra0 = S("Abre Relatório Gerencial"),
         .barra1 = Sucesso},
        {.caso = "abre relatório gerencial recusado: analisa antes de registrar",
         .menu = Rel("Abre Relatório Gerencial"),
         .prepara = recusa("ECF_AbreRelatorioGerencial"),
         .chamadas = {S("ECF_AbreRelatorioGerencial()"), ConsultaStatus},
         .log = LinhasStatus + registro("Abre Relatorio Gerencial:"),
         .barra0 = S("Abre Relatório Gerencial"),
         .barra1 = S(" ")},
        {.caso = "abre MFD com o índice em branco: dois brancos",
         .menu = Rel("Abre Relatório Gerencial MFD"),
         .operador = O::ok,
         .mostrado = {indice},
         .chamadas = {S("ECF_AbreRelatorioGerencialMFD(\"  \")")},
         .log = registro("Abre Relatorio Gerencial:"),
         .barra0 = indice,
         .barra1 = Sucesso},
        {.caso = "abre MFD com um índice que a impressora não tem: registra antes de analisar",
         .menu = Rel("Abre Relatório Gerencial MFD"),
         .operador = digitaEOk({{"MaskEdit1", S("20")}}),
         .prepara = recusa("ECF_AbreRelatorioGerencialMFD"),
         .mostrado = {indice},
         .chamadas = {S("ECF_AbreRelatorioGerencialMFD(\"20\")"), ConsultaStatus},
         .log = registro("Abre Relatorio Gerencial:", -27) + LinhasStatus,
         .barra0 = indice,
         .barra1 = S(" ")},
        {.caso = "abre MFD: o diálogo guarda o último índice",
         .menu = Rel("Abre Relatório Gerencial MFD"),
         .operador = O::ok,
         .mostrado = {indice},
         .chamadas = {S("ECF_AbreRelatorioGerencialMFD(\"20\")")},
         .log = registro("Abre Relatorio Gerencial:"),
         .barra0 = indice,
         .barra1 = Sucesso},
        {.caso = "abre MFD fechado pela caixa",
         .menu = Rel("Abre Relatório Gerencial MFD"),
         .mostrado = {indice}},
        {.caso = "envia texto CNF",
         .menu = Rel("Envia Texto CNF"),
         .operador = textoEOk(S("LINHA UNICA")),
         .mostrado = {S("Enviar Texto CNF")},
         .chamadas = {S("ECF_EnviarTextoCNF(\"LINHA UNICA\")")},
         .log = registro("EnviarTextoCNF:"),
         .barra0 = S("Enviar Texto CNF"),
         .barra1 = Sucesso},
        {.caso = "relatório gerencial com o texto apagado: vai vazio",
         .menu = Rel("Relatório Gerencial"),
         .operador = textoEOk(QString()),
         .mostrado = {S("Relatório Gerencial")},
         .chamadas = {S("ECF_RelatorioGerencial(null)")},
         .log = registro("Relatorio Gerencial:"),
         .barra0 = S("Relatorio Gerencial"),
         .barra1 = Sucesso},
        {.caso = "usa relatório gerencial MFD",
         .menu = Rel("Usa Relatório Gerencial MFD"),
         .operador = textoEOk(S("\x10"
                                "VDOBRO\nfim")),
         .mostrado = {S("Usa Relatório Gerencial MFD")},
         .chamadas = {S("ECF_UsaRelatorioGerencialMFD(\"\x10"
                        "VDOBRO\r\nfim\")")},
         .log = registro("Usa Relatório Gerencial MFD:"),
         .barra0 = S("Usa Relatorio Gerencial MFD"),
         .barra1 = Sucesso},
        {.caso = "usa relatório gerencial MFD fechado pela caixa",
         .menu = Rel("Usa Relatório Gerencial MFD"),
         .mostrado = {S("Usa Relatório Gerencial MFD")}},
        {.caso = "envia texto CNF fechado pela caixa",
         .menu = Rel("Envia Texto CNF"),
         .mostrado = {S("Enviar Texto CNF")}},
        {.caso = "fecha relatório gerencial",
         .menu = Rel("Fecha Relatório Gerencial"),
         .chamadas = {S("ECF_FechaRelatorioGerencial()")},
         .log = registro("Fecha Relatório Gerencial:"),
         .barra0 = S("Fecha Relatório Gerencial"),
         .barra1 = Sucesso},
        {.caso = "fecha relatório gerencial recusado: analisa antes de registrar",
         .menu = Rel("Fecha Relatório Gerencial"),
         .prepara = recusa("ECF_FechaRelatorioGerencial"),
         .chamadas = {S("ECF_FechaRelatorioGerencial()"), ConsultaStatus},
         .log = LinhasStatus + registro("Fecha Relatório Gerencial:"),
         .barra0 = S("Fecha Relatório Gerencial"),
         .barra1 = S(" ")},
        {.caso = "fecha relatório X ou Z recusado: analisa antes de registrar",
         .menu = Rel("Fecha Relatório X ou Z"),
         .prepara = recusa("ECF_FechaRelatorioXouZ"),
         .chamadas = {S("ECF_FechaRelatorioXouZ()"), ConsultaStatus},
         .log = LinhasStatus + registro("Fecha Relatório X ou Z:"),
         .barra0 = S("Fecha Relatório X ou Z"),
         .barra1 = S(" ")},
        {.caso = "fecha relatório X ou Z não executado",
         .menu = Rel("Fecha Relatório X ou Z"),
         .prepara = [](Roteiro &r) { r.driver.responde("ECF_FechaRelatorioXouZ", 0); },
         .chamadas = {S("ECF_FechaRelatorioXouZ()")},
         .log = registro("Fecha Relatório X ou Z:", 0),
         .barra0 = S("Fecha Relatório X ou Z"),
         .barra1 = S("Comando não executado!")},
    });
}

TEST_F(Comprovantes, DialogoDoIndiceDoRelatorio)
{
    auto &d = dialogo<TFormRelatorioGerencial>();
    EXPECT_EQ(d.windowTitle(), S("Abre Relatorio Gerencial MFD"));
    EXPECT_EQ(d.Label1->text(), S("Índice do Relatório"));
    EXPECT_EQ(d.Label1->buddy(), d.MaskEdit1);
    EXPECT_EQ(d.MaskEdit1->mascara(), S("99"));
    EXPECT_EQ(d.MaskEdit1->maxLength(), 2);
    // Two spaces at first, hence the two blanks in the call.
    EXPECT_EQ(d.MaskEdit1->texto(), S("  "));
    // OK sits to the right of the field.
    EXPECT_GT(d.BitBtn1->x(), d.MaskEdit1->x() + d.MaskEdit1->width());
    EXPECT_EQ(d.findChildren<QPushButton *>(), QList<QPushButton *>{d.BitBtn1});
}

// Every window of these menus is made at start-up, in its turn, and every entry of
// the three menus has its command.
TEST_F(Comprovantes, JanelasEEntradas)
{
    // The names of the windows in the order the main window created them.
    const QStringList ordem = janela->ordemCriacao();
    const QStringList nossas = {S("TFormAbreComprovanteNaoFiscalVinculado"),
                                S("TFormUsaComprovanteNaoFiscalVinculado"),
                                S("TFormImprimirRespostaCartao"),
                                S("TFormAbreRecebimentoNaoFiscal"),
                                S("TFormRecebimentoNaoFiscal"),
                                S("TFormRelatorioGerencial")};
    // The position of the first of these six windows. The rest must follow it directly.
    const qsizetype primeira = ordem.indexOf(nossas.first());
    // ASSERT, so that mid is never taken from -1.
    ASSERT_GE(primeira, 0);
    // The six must be contiguous and in this order, so any other window created between them is
    // caught here.
    EXPECT_EQ(ordem.mid(primeira, nossas.size()), nossas);

    for (const char *menuPrincipal :
         {"Comprovante Crédito e Débito (TEF)", "Comprovantes", "Relatório Gerencial"}) {
        // With a one-level path, acaoMenu returns the top-level action, whose menu holds the
        // entries.
        QAction *m = janela->acaoMenu({S(menuPrincipal)});
        ASSERT_NE(m, nullptr);
        ASSERT_NE(m->menu(), nullptr);
        // Every entry, including those that no table above covers.
        for (QAction *a : m->menu()->actions()) {
            SCOPED_TRACE(a->text().toStdString());
            // Cleared each round, so the check below sees only this entry's calls.
            driver.limpa();
            // The main memo is reset so that each entry starts from the same log.
            janela->Memo1->setPlainText(S("Memo1"));
            a->trigger(); // every dialog closed by its close box
            // Something happened: a dialog, a call or both.
            EXPECT_TRUE(!operador_.titulosDialogos.isEmpty() || !driver.chamadas().isEmpty());
            // Cleared here, so that only the titles shown by the next entry decide the next check.
            operador_.titulosDialogos.clear();
            // Abandoned or not, each entry leaves the main window usable and with the arrow
            // cursor.
            EXPECT_TRUE(TelaHabilitada());
            EXPECT_EQ(janela->cursor().shape(), Qt::ArrowCursor);
        }
    }
}

} // namespace
