// The day cycle: day opening with the value-and-payment dialog, X reading, Z
// reduction with its date-and-time dialog, day closing with its confirmation.
#include "AberturaDia.h"
#include "BarraStatus.h"
#include "Operacao.h"
#include "ReducaoZ.h"
#include "TMaskEdit.h"
#include "TabelaComandos.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

namespace {

// Names as the payment list shows them, each padded with blanks to 16 characters: "Dinheiro" is 8
// letters plus 8 blanks.
const QString Dinheiro = S("Dinheiro        ");
const QString Cheque = S("Cheque          ");
const QString Cartao = S("Cartao          ");
const QString Sucesso = S("Comando Executado com sucesso!");
// The day-closing question, matched word for word against what the scripted operator is asked;
// with no answer queued, the first case below expects no call at all, so the operator's default
// reply is No.
const QString Pergunta =
    S("Confirma Fechamento do Dia ? Esta função emitirá um Redução Z e poderá bloquear o ECF.");

// Fixture for the day commands: each test gets its own console, recording driver and scripted
// operator from TabelaComandos, with the payment-method capture answered before anything is shown.
class Dia : public TabelaComandos {
protected:
    Dia()
    {
        // Set here as well as in antesDeCada, so tests that call menu or exibeAbertura directly,
        // outside roda, also find Dinheiro, Cheque and Cartao in the list.
        formas({"Dinheiro", "Cheque", "Cartao"});
        // The show steps capture the payment methods; a case starts from the usual three.
        omitidas = {S("ECF_VerificaDescricaoFormasPagamento")};
        antesDeCada = [this] { formas({"Dinheiro", "Cheque", "Cartao"}); };
    }

    // Every capture of the payment methods from now on answers these names.
    void formas(const std::vector<std::string> &nomes)
    {
        // respondeSempre answers every later call of the capture. responde, by contrast, answers
        // one call each, in the order the answers were queued.
        driver.respondeSempre("ECF_VerificaDescricaoFormasPagamento",
                              DriverFalso::Resposta{1, {TabelaFormas(nomes)}});
    }
    // The console keeps one TFormAberturaDia and every showing reuses it, which is why typed
    // instalments and messages are still there at the next showing.
    TFormAberturaDia &abertura() { return *janela->janela<TFormAberturaDia>(); }
    // Shows the value-and-payment dialog as the commands that share it do, with `acao`.
    bool exibeAbertura(int altura, OperadorRoteirizado::AcaoDialogo acao)
    {
        // Queued before the showing so the dialog finds it once it is up. ExibeDialogo returns
        // true after OK and false after the close box, as LeiautesPelaAltura and ParcelasEMensagem
        // check.
        operador_.dialogos.push_back(std::move(acao));
        return ExibeDialogo(abertura(), S("Efetua Forma Pagamento"), altura);
    }
};

const QStringList AberturaDoDia = {S("Início do Dia"), S("Abertura do dia")};
const QStringList LeituraX = {S("Leituras Fiscais"), S("Leitura X")};
const QStringList FechamentoDoDia = {S("Encerramento do Dia"), S("Fechamento do Dia")};
const QStringList ReducaoZ = {S("Encerramento do Dia"), S("Redução Z")};

// Answers of the printer for the failing cases: the command's code, then the status.
void falha(DriverFalso &d, const char *fn, int ret)
{
    // First the printer's code for the command, then the answer to the status query that follows a
    // failure: 6, 0, 1 and 18, logged as "Estado=6 - 0 - 1 - 18".
    d.responde(fn, ret);
    d.status(6, 0, 1, 18);
}
// The status query the console makes after a failing result; all four of its parameters are
// outputs.
const QString ConsultaStatus = S("ECF_RetornoImpressoraMFD(out, out, out, out)");
// What that query logs: its own result 1, the four status values joined by " - ", then a blank
// line.
const QStringList LinhasStatus = {S("RetornoImpressoraMFD:1"), S("Estado=6 - 0 - 1 - 18"), QString()};

// The cases run in order on one console, so each starts from the dialogs and driver as the case
// before left them. Because of the fixture's omitidas, the expected calls list no payment-method
// capture.
TEST_F(Dia, Comandos)
{
    using O = OperadorRoteirizado;
    const QString abertura = S("Abertura do Dia");
    const QString reducao = S("Redução Z");
    // One console for all the cases, in order: the dialogs keep what was typed in them.
    roda({
        {.caso = "abertura com os valores iniciais",
         .menu = AberturaDoDia,
         .operador = O::ok,
         .mostrado = {abertura},
         .chamadas = {S("ECF_AberturaDoDia(\"00000000010000\", \"Dinheiro        \")")},
         .log = {S("Abertura do Dia:1"), QString()},
         .barra0 = S("Abertura do dia"),
         .barra1 = Sucesso},
        {.caso = "abertura fechada pela caixa",
         .menu = AberturaDoDia,
         .operador = O::fecha,
         .mostrado = {abertura},
         .barra0 = S("Capturando Meios de Pagamento"),
         .barra1 = S("Aguarde ...")},
        {.caso = "abertura recusada pela impressora: registra antes de analisar",
         .menu = AberturaDoDia,
         .prepara =
             [](Roteiro &r) {
                 // -27 makes the console query the status. The log keeps the command's line
                 // "Abertura do Dia:-27" first and the status lines after it, and barra1 is left
                 // as " ".
                 falha(r.driver, "ECF_AberturaDoDia", -27);
                 // prepara takes the place of .operador here, so the OK this dialog needs is
                 // queued after the driver's answers.
                 r.operador.dialogos.push_back(O::ok);
             },
         .mostrado = {abertura},
         .chamadas = {S("ECF_AberturaDoDia(\"00000000010000\", \"Dinheiro        \")"), ConsultaStatus},
         .log = QStringList{S("Abertura do Dia:-27"), QString()} + LinhasStatus,
         .barra0 = S("Abertura do dia"),
         .barra1 = S(" ")},
        {.caso = "abertura com forma em caracteres fora da página 1252",
         .menu = AberturaDoDia,
         .operador =
             [](QDialog &d) {
                 // "✓" has no place in code page 1252 and reaches the driver as "?"; "€" does have
                 // one and passes through, so "Pix ✓ €" becomes "Pix ? €".
                 substitui(editor(d, "ComboBox1"), S("Pix ✓ €"));
                 O::ok(d);
             },
         .mostrado = {abertura},
         .chamadas = {S("ECF_AberturaDoDia(\"00000000010000\", \"Pix ? €\")")},
         .log = {S("Abertura do Dia:1"), QString()},
         .barra0 = S("Abertura do dia"),
         .barra1 = Sucesso},
        {.caso = "abertura com forma digitada fora da lista e valor com brancos",
         .menu = AberturaDoDia,
         .operador =
             [](QDialog &d) {
                 // The mask has 12 digit places, a comma and 2 more. "1234567,89" fills seven
                 // places before the comma and the other five stay blank; with the comma dropped,
                 // the driver gets "1234567     89", 14 characters.
                 substitui(editor(d, "MaskEdit1"), S("1234567,89"));
                 // A name typed outside the list goes as typed, without the 16-character padding
                 // the listed names carry.
                 substitui(editor(d, "ComboBox1"), S("Vale Refeição"));
                 O::ok(d);
             },
         .mostrado = {abertura},
         .chamadas = {S("ECF_AberturaDoDia(\"1234567     89\", \"Vale Refeição\")")},
         .log = {S("Abertura do Dia:1"), QString()},
         .barra0 = S("Abertura do dia"),
         .barra1 = Sucesso},
        {.caso = "abertura com os campos esvaziados",
         .menu = AberturaDoDia,
         .prepara =
             [](Roteiro &r) {
                 // A result of 0 brings no status query: the command's call is the only one
                 // expected, and barra1 reads "Comando não executado!".
                 r.driver.responde("ECF_AberturaDoDia", 0);
                 r.operador.dialogos.push_back([](QDialog &d) {
                     QLineEdit *valor = editor(d, "MaskEdit1");
                     valor->setFocus();
                     valor->selectAll();
                     tecla(valor, Qt::Key_Backspace); // every position unfilled: blanks reach the driver
                     // An empty payment method goes as no text at all, shown as null, while the
                     // emptied value still sends its 14 blanks.
                     editor(d, "ComboBox1")->clear();
                     O::ok(d);
                 });
             },
         .mostrado = {abertura},
         .chamadas = {S("ECF_AberturaDoDia(\"              \", null)")},
         .log = {S("Abertura do Dia:0"), QString()},
         .barra0 = S("Abertura do dia"),
         .barra1 = S("Comando não executado!")},
        {.caso = "leitura X",
         .menu = LeituraX,
         .chamadas = {S("ECF_LeituraX()")},
         .log = {S("Leitura X:1"), QString()},
         .barra0 = S("Leitura X"),
         .barra1 = Sucesso},
        {.caso = "leitura X que falha: analisa antes de registrar",
         .menu = LeituraX,
         .prepara = [](Roteiro &r) { falha(r.driver, "ECF_LeituraX", -5); },
         .chamadas = {S("ECF_LeituraX()"), ConsultaStatus},
         .log = LinhasStatus + QStringList{S("Leitura X:1"), QString()},
         .barra0 = S("Leitura X"),
         .barra1 = S(" ")},
        {.caso = "fechamento do dia respondido Não", .menu = FechamentoDoDia, .perguntas = {Pergunta}},
        {.caso = "fechamento do dia confirmado",
         .menu = FechamentoDoDia,
         .prepara = [](Roteiro &r) { r.operador.respostas.push_back(true); },
         .perguntas = {Pergunta},
         .chamadas = {S("ECF_FechamentoDoDia()")},
         .log = {S("Fechamento do Dia:1"), QString()},
         .barra0 = S("Fechamento do Dia"),
         .barra1 = Sucesso},
        {.caso = "fechamento do dia que falha: analisa antes de registrar",
         .menu = FechamentoDoDia,
         .prepara =
             [](Roteiro &r) {
                 // Confirms the question, so the command runs; its answer of 3 is treated as a
                 // failure and the status query follows.
                 r.operador.respostas.push_back(true);
                 falha(r.driver, "ECF_FechamentoDoDia", 3);
             },
         .perguntas = {Pergunta},
         .chamadas = {S("ECF_FechamentoDoDia()"), ConsultaStatus},
         .log = LinhasStatus + QStringList{S("Fechamento do Dia:1"), QString()},
         .barra0 = S("Fechamento do Dia"),
         .barra1 = S(" ")},
        {.caso = "redução Z com data e hora iniciais",
         .menu = ReducaoZ,
         .prepara =
             [](Roteiro &r) {
                 // The main window is bound by reference so the action can read its cursor while
                 // the dialog is still up.
                 r.operador.dialogos.push_back([&t = r.janela](QDialog &d) {
                     // Begun before the dialog: the main window is busy, the dialog is not.
                     EXPECT_FALSE(TelaHabilitada());
                     EXPECT_EQ(t.cursor().shape(), Qt::WaitCursor);
                     EXPECT_TRUE(d.isEnabled());
                     O::ok(d);
                 });
             },
         .mostrado = {reducao},
         .chamadas = {S("ECF_ReducaoZ(\"25/08/08\", \"10:35:11\")")},
         .log = {S("Redução Z:1"), QString()},
         .barra0 = reducao,
         .barra1 = Sucesso},
        {.caso = "redução Z que falha: registra antes de analisar",
         .menu = ReducaoZ,
         .prepara =
             [](Roteiro &r) {
                 // 66 is a failure too. As with the day opening, the log keeps "Redução Z:66"
                 // before the status lines. Leitura X and Fechamento do Dia log the status lines
                 // first, and their own line then reads 1, not the code the command returned.
                 falha(r.driver, "ECF_ReducaoZ", 66);
                 r.operador.dialogos.push_back(O::ok);
             },
         .mostrado = {reducao},
         .chamadas = {S("ECF_ReducaoZ(\"25/08/08\", \"10:35:11\")"), ConsultaStatus},
         .log = QStringList{S("Redução Z:66"), QString()} + LinhasStatus,
         .barra0 = reducao,
         .barra1 = S(" ")},
        {.caso = "redução Z fechada pela caixa", .menu = ReducaoZ, .mostrado = {reducao}, .barra0 = reducao},
        {.caso = "redução Z com data e hora escolhidas",
         .menu = ReducaoZ,
         .operador =
             [](QDialog &d) {
                 // 29 February 2024 and 23:05:09 reach the driver as "29/02/24" and "23:05:09":
                 // day, month and two-digit year, with leading zeros kept.
                 campo<QDateEdit>(d, "DateTimePicker1")->setDate(QDate(2024, 2, 29));
                 campo<QTimeEdit>(d, "DateTimePicker2")->setTime(QTime(23, 5, 9));
                 O::ok(d);
             },
         .mostrado = {reducao},
         .chamadas = {S("ECF_ReducaoZ(\"29/02/24\", \"23:05:09\")")},
         .log = {S("Redução Z:1"), QString()},
         .barra0 = reducao,
         .barra1 = Sucesso},
    });
}

// The action only inspects the slots and never presses OK, so no command call follows and Valor
// still holds the marker afterwards.
TEST_F(Dia, AberturaMarcaETestaOsDoisSlots)
{
    // A slot left from an earlier dialog is replaced by the marker before the showing.
    janela->Parametros.Valor = S("123");
    // With Valor and FormaPagamento holding ordinary text before the showing, the checks inside
    // the action prove that each was overwritten by the marker.
    janela->Parametros.FormaPagamento = S("Cheque");
    operador_.dialogos.push_back([this](QDialog &) {
        EXPECT_TRUE(EhMarca(janela->Parametros.Valor));
        EXPECT_TRUE(EhMarca(janela->Parametros.FormaPagamento));
    });
    menu(AberturaDoDia);
    // No call is left to check once the dialog ends without OK.
    EXPECT_EQ(chamadasConferidas(), QStringList());
    EXPECT_TRUE(EhMarca(janela->Parametros.Valor));
}

// Checks the opening dialog's controls and their initial values directly, without running a
// command; its parent is the main window.
TEST_F(Dia, ControlesDaAbertura)
{
    TFormAberturaDia &d = abertura();
    EXPECT_EQ(d.windowTitle(), S("Abertura do Dia"));
    EXPECT_EQ(d.parent(), janela.get());
    // Each row holds a label, its caption and the field it names through its buddy.
    struct {
        const char *rotulo, *texto, *campo;
    } grupos[] = {
        {"Label4", "Valor", "MaskEdit1"},
        {"Label3", "Pagamento", "ComboBox1"},
        {"Label1", "Texto Complementar", "Edit1"},
        {"Label2", "Parcelas", "MaskEdit2"},
    };
    for (const auto &g : grupos) {
        SCOPED_TRACE(g.rotulo);
        QLabel *l = campo<QLabel>(d, g.rotulo);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->text(), S(g.texto));
        EXPECT_EQ(l->buddy(), campo<QWidget>(d, g.campo));
        // Top to bottom, each label over its field.
        EXPECT_LT(l->y(), l->buddy()->y());
    }
    EXPECT_LT(d.MaskEdit1->y(), d.ComboBox1->y());
    EXPECT_LT(d.ComboBox1->y(), d.Edit1->y());
    EXPECT_LT(d.Edit1->y(), d.MaskEdit2->y());
    // x + width - 1 is MaskEdit1's last pixel column, so OK must start to the right of it.
    EXPECT_GT(d.BitBtn1->x(), d.MaskEdit1->x() + d.MaskEdit1->width() - 1); // OK to the value's right

    // Twelve digit places, the comma and two more make 15 characters, the maxLength checked next.
    // The initial "000000000100,00" reaches the driver as "00000000010000" once the comma is
    // dropped.
    EXPECT_EQ(d.MaskEdit1->mascara(), S("999999999999,99;1;_"));
    EXPECT_EQ(d.MaskEdit1->maxLength(), 15);
    EXPECT_EQ(d.MaskEdit1->texto(), S("000000000100,00"));
    EXPECT_TRUE(d.ComboBox1->isEditable());
    EXPECT_EQ(d.Edit1->maxLength(), 80);
    EXPECT_EQ(d.Edit1->text(), S("Comentários sobre o pagamento"));
    // Two digit places; left untouched they read as two blanks, the Indice value the layout test
    // expects.
    EXPECT_EQ(d.MaskEdit2->mascara(), S("99"));
    EXPECT_EQ(d.MaskEdit2->maxLength(), 2);
    EXPECT_EQ(d.MaskEdit2->texto(), S("  "));
    EXPECT_EQ(d.BitBtn1->objectName(), S("BitBtn1"));
    // With OK as the only button, the close box is the one way out that writes no slot.
    EXPECT_EQ(d.findChildren<QPushButton *>().size(), 1); // no Cancel button
}

// A requested dialog height, and which optional label-and-field pairs show at that height.
struct CasoLeiaute {
    int altura;
    bool pagamento, texto, parcelas;
};

TEST_F(Dia, LeiautesPelaAlturaEOsQuatroSlotsSempre)
{
    // Heights 211, 168 and 68 each bring their own layout. 129, 100 and 212 all show value and
    // payment only, so a height above 211 does not keep the fullest layout.
    const CasoLeiaute casos[] = {
        {211, true, true, true},   {168, true, true, false},  {129, true, false, false},
        {68, false, false, false}, {100, true, false, false}, {212, true, false, false},
    };
    for (const CasoLeiaute &c : casos) {
        SCOPED_TRACE(c.altura);
        ParametrosComando &p = janela->Parametros;
        // Marked before each showing, so the equalities below prove the dialog wrote Mensagem and
        // Indice even when their fields were hidden.
        p.Mensagem = p.Indice = MarcaVazia;
        const bool ok = exibeAbertura(c.altura, [&](QDialog &d) {
            // The value, its label and OK show at every height tried.
            for (const char *n : {"Label4", "MaskEdit1", "BitBtn1"})
                EXPECT_TRUE(campo<QWidget>(d, n)->isVisible()) << n;
            for (const char *n : {"Label3", "ComboBox1"})
                EXPECT_EQ(campo<QWidget>(d, n)->isVisible(), c.pagamento) << n;
            for (const char *n : {"Label1", "Edit1"})
                EXPECT_EQ(campo<QWidget>(d, n)->isVisible(), c.texto) << n;
            for (const char *n : {"Label2", "MaskEdit2"})
                EXPECT_EQ(campo<QWidget>(d, n)->isVisible(), c.parcelas) << n;
            OperadorRoteirizado::ok(d);
        });
        EXPECT_TRUE(ok);
        EXPECT_EQ(abertura().windowTitle(), S("Efetua Forma Pagamento"));
        // Height() reports the requested height back.
        EXPECT_EQ(abertura().Height(), c.altura);
        // Hidden or not, every field reaches its slot.
        EXPECT_EQ(p.Valor, S("00000000010000"));
        EXPECT_EQ(p.FormaPagamento, Dinheiro);
        EXPECT_EQ(p.Mensagem, S("Comentários sobre o pagamento"));
        EXPECT_EQ(p.Indice, S("  ")); // instalments left blank: two blanks
    }
}

TEST_F(Dia, ParcelasEMensagemDigitadasFicamParaAProximaVez)
{
    ParametrosComando &p = janela->Parametros;
    exibeAbertura(211, [](QDialog &d) {
        // Both fields are filled on the first showing; the second showing below finds them still
        // there.
        substitui(editor(d, "MaskEdit2"), S("07"));
        substitui(editor(d, "Edit1"), S("Três vezes"));
        OperadorRoteirizado::ok(d);
    });
    EXPECT_EQ(p.Indice, S("07"));
    EXPECT_EQ(p.Mensagem, S("Três vezes"));
    // Half an instalment count: the blank position reaches the slot as a blank.
    exibeAbertura(211, [](QDialog &d) {
        QLineEdit *parcelas = editor(d, "MaskEdit2");
        parcelas->setFocus();
        // Position 2 is the end of the two-place field, so Backspace there clears the second
        // place: "07" becomes "0 ".
        parcelas->setCursorPosition(2);
        tecla(parcelas, Qt::Key_Backspace);
        OperadorRoteirizado::ok(d);
    });
    EXPECT_EQ(p.Indice, S("0 "));
    EXPECT_EQ(p.Mensagem, S("Três vezes")); // the dialog kept what was typed

    // The close box writes nothing.
    p.Indice = MarcaVazia;
    // The marker set just above survives only if the close box wrote nothing; exibeAbertura
    // returns false for the close box.
    EXPECT_FALSE(exibeAbertura(211, OperadorRoteirizado::fecha));
    EXPECT_TRUE(EhMarca(p.Indice));
}

TEST_F(Dia, ListaDeFormasRefeitaACadaExibicao)
{
    QStringList lista, texto;
    // Records the combo's items and its current text while the dialog is up.
    auto anota = [&](QDialog &d) {
        auto *c = campo<QComboBox>(d, "ComboBox1");
        QStringList itens;
        for (int i = 0; i < c->count(); ++i)
            itens << c->itemText(i);
        lista = itens;
        texto = QStringList{c->currentText()};
    };
    exibeAbertura(129, anota);
    EXPECT_EQ(lista, (QStringList{Dinheiro, Cheque, Cartao}));
    exibeAbertura(129, anota);
    EXPECT_EQ(lista, (QStringList{Dinheiro, Cheque, Cartao})); // once each, not twice
    // One capture per showing: the list is rebuilt from the printer each time rather than kept.
    EXPECT_EQ(driver.conta("ECF_VerificaDescricaoFormasPagamento"), 2);

    // A new table replaces the list. An empty first record leaves the text empty,
    // and an empty record in the middle adds nothing.
    driver.esquece();
    // Records 0 and 2 are empty. The list gets Ticket and Credito padded to 16, and the empty
    // first record leaves the current text empty.
    std::string tabela = TabelaFormas({"", "Ticket", "", "Credito"});
    driver.respondeSempre("ECF_VerificaDescricaoFormasPagamento", DriverFalso::Resposta{1, {tabela}});
    exibeAbertura(129, anota);
    EXPECT_EQ(lista, (QStringList{S("Ticket          "), S("Credito         ")}));
    EXPECT_EQ(texto, QStringList{QString()});
}

TEST_F(Dia, FechamentoDaAberturaDevolveAJanela)
{
    // The show step's capture leaves the main window busy; OK and the close box both end it.
    for (auto acao : {OperadorRoteirizado::ok, OperadorRoteirizado::fecha}) {
        exibeAbertura(129, [&](QDialog &) {
            EXPECT_EQ(barra1(0), S("Capturando Meios de Pagamento"));
            EXPECT_EQ(janela->cursor().shape(), Qt::WaitCursor);
            // Ends the showing from inside the action, with OK or the close box depending on the
            // loop's turn.
            acao(*janela->janela<TFormAberturaDia>());
        });
        // After either ending, the window takes input again, the cursor is back to the arrow and
        // panel 1 reads "Aguarde ...".
        EXPECT_TRUE(TelaHabilitada());
        EXPECT_EQ(janela->cursor().shape(), Qt::ArrowCursor);
        EXPECT_EQ(barra1(1), S("Aguarde ..."));
    }
}

TEST_F(Dia, DialogoDaReducaoZ)
{
    // The console's single TFormReducaoZ, checked before any showing.
    TFormReducaoZ &d = *janela->janela<TFormReducaoZ>();
    EXPECT_EQ(d.windowTitle(), S("Redução Z"));
    EXPECT_EQ(d.Label1->text(), S("Data"));
    EXPECT_EQ(d.Label1->buddy(), d.DateTimePicker1);
    EXPECT_EQ(d.Label2->text(), S("Hora"));
    EXPECT_EQ(d.Label2->buddy(), d.DateTimePicker2);
    EXPECT_TRUE(d.DateTimePicker1->calendarPopup());
    // The starting date and time; OK pressed with them untouched sends "25/08/08" and "10:35:11".
    EXPECT_EQ(d.DateTimePicker1->date(), QDate(2008, 8, 25));
    EXPECT_EQ(d.DateTimePicker2->time(), QTime(10, 35, 11));
    EXPECT_GT(d.BitBtn1->x(), d.DateTimePicker2->x() + d.DateTimePicker2->width() - 1);
    EXPECT_EQ(d.findChildren<QPushButton *>().size(), 1);

    // What the operator chose stays for the next showing.
    operador_.dialogos.push_back([](QDialog &dialogo) {
        // The first showing changes only the date, and the second presses OK untouched. Both calls
        // carry 2 January 2009 as "02/01/09" with the unchanged time.
        campo<QDateEdit>(dialogo, "DateTimePicker1")->setDate(QDate(2009, 1, 2));
        OperadorRoteirizado::ok(dialogo);
    });
    operador_.dialogos.push_back(OperadorRoteirizado::ok);
    menu(ReducaoZ);
    menu(ReducaoZ);
    EXPECT_EQ(driver.chamadas(), (QStringList{S("ECF_ReducaoZ(\"02/01/09\", \"10:35:11\")"),
                                              S("ECF_ReducaoZ(\"02/01/09\", \"10:35:11\")")}));
}

} // namespace
