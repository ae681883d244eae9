// The day cycle: day opening with the value-and-payment dialog, X reading, Z
// reduction with its date-and-time dialog, day closing with its confirmation.
#include "AberturaDia.h"
#include "BarraStatus.h"
#include "Console.h"
#include "Operacao.h"
#include "ReducaoZ.h"
#include "TMaskEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

namespace {

const QString Dinheiro = S("Dinheiro        ");
const QString Cheque = S("Cheque          ");
const QString Cartao = S("Cartao          ");
const QString Sucesso = S("Comando Executado com sucesso!");
const QString Pergunta =
    S("Confirma Fechamento do Dia ? Esta função emitirá um Redução Z e poderá bloquear o ECF.");

class Dia : public Console {
protected:
    Dia() { formas({"Dinheiro", "Cheque", "Cartao"}); }

    // Every capture of the payment methods from now on answers these names.
    void formas(const std::vector<std::string> &nomes)
    {
        driver.respondeSempre("ECF_VerificaDescricaoFormasPagamento",
                              DriverFalso::Resposta{1, {TabelaFormas(nomes)}});
    }
    TFormAberturaDia &abertura() { return *janela->janela<TFormAberturaDia>(); }
    // The calls other than the captures of the show steps.
    QStringList chamadasSemCaptura() const
    {
        QStringList r = driver.chamadas();
        r.removeIf([](const QString &c) { return c.startsWith(S("ECF_VerificaDescricaoFormasPagamento")); });
        return r;
    }
    // Shows the value-and-payment dialog as the commands that share it do, with `acao`.
    bool exibeAbertura(int altura, OperadorRoteirizado::AcaoDialogo acao)
    {
        operador_.dialogos.push_back(std::move(acao));
        return ExibeDialogo(abertura(), S("Efetua Forma Pagamento"), altura);
    }
};

const QStringList AberturaDoDia = {S("Início do Dia"), S("Abertura do dia")};
const QStringList LeituraX = {S("Leituras Fiscais"), S("Leitura X")};
const QStringList FechamentoDoDia = {S("Encerramento do Dia"), S("Fechamento do Dia")};
const QStringList ReducaoZ = {S("Encerramento do Dia"), S("Redução Z")};

struct CasoDia {
    const char *caso;
    QStringList menu;
    std::function<void(TFormPrincipal &, DriverFalso &, OperadorRoteirizado &)>
        prepara;            // operator and driver
    QStringList mostrado;   // dialog titles and questions, in order
    QStringList chamadas;   // driver calls, captures left out
    QStringList log;        // lines after "Memo1"
    QString barra0, barra1; // first status bar
};

// Answers of the printer for the failing cases: the command's code, then the status.
void falha(DriverFalso &d, const char *fn, int ret)
{
    d.responde(fn, ret);
    d.status(6, 0, 1, 18);
}
const QString ConsultaStatus = S("ECF_RetornoImpressoraMFD(out, out, out, out)");
const QStringList LinhasStatus = {S("RetornoImpressoraMFD:1"), S("Estado=6 - 0 - 1 - 18"), QString()};

TEST_F(Dia, Comandos)
{
    using O = OperadorRoteirizado;
    const QString abertura = S("Abertura do Dia");
    const QString reducao = S("Redução Z");
    // One console for all the cases, in order: the dialogs keep what was typed in them.
    const CasoDia casos[] = {
        {"abertura com os valores iniciais",
         AberturaDoDia,
         [](TFormPrincipal &, DriverFalso &, O &o) { o.dialogos.push_back(O::ok); },
         {abertura},
         {S("ECF_AberturaDoDia(\"00000000010000\", \"Dinheiro        \")")},
         {S("Abertura do Dia:1"), QString()},
         S("Abertura do dia"),
         Sucesso},
        {"abertura fechada pela caixa",
         AberturaDoDia,
         [](TFormPrincipal &, DriverFalso &, O &o) { o.dialogos.push_back(O::fecha); },
         {abertura},
         {},
         {},
         S("Capturando Meios de Pagamento"),
         S("Aguarde ...")},
        {"abertura recusada pela impressora: registra antes de analisar",
         AberturaDoDia,
         [](TFormPrincipal &, DriverFalso &d, O &o) {
             falha(d, "ECF_AberturaDoDia", -27);
             o.dialogos.push_back(O::ok);
         },
         {abertura},
         {S("ECF_AberturaDoDia(\"00000000010000\", \"Dinheiro        \")"), ConsultaStatus},
         QStringList{S("Abertura do Dia:-27"), QString()} + LinhasStatus,
         S("Abertura do dia"),
         S(" ")},
        {"abertura com forma em caracteres fora da página 1252",
         AberturaDoDia,
         [](TFormPrincipal &, DriverFalso &, O &o) {
             o.dialogos.push_back([](QDialog &d) {
                 substitui(editor(d, "ComboBox1"), S("Pix ✓ €"));
                 O::ok(d);
             });
         },
         {abertura},
         {S("ECF_AberturaDoDia(\"00000000010000\", \"Pix ? €\")")},
         {S("Abertura do Dia:1"), QString()},
         S("Abertura do dia"),
         Sucesso},
        {"abertura com forma digitada fora da lista e valor com brancos",
         AberturaDoDia,
         [](TFormPrincipal &, DriverFalso &, O &o) {
             o.dialogos.push_back([](QDialog &d) {
                 substitui(editor(d, "MaskEdit1"), S("1234567,89"));
                 substitui(editor(d, "ComboBox1"), S("Vale Refeição"));
                 O::ok(d);
             });
         },
         {abertura},
         {S("ECF_AberturaDoDia(\"1234567     89\", \"Vale Refeição\")")},
         {S("Abertura do Dia:1"), QString()},
         S("Abertura do dia"),
         Sucesso},
        {"abertura com os campos esvaziados",
         AberturaDoDia,
         [](TFormPrincipal &, DriverFalso &d, O &o) {
             d.responde("ECF_AberturaDoDia", 0);
             o.dialogos.push_back([](QDialog &d) {
                 QLineEdit *valor = editor(d, "MaskEdit1");
                 valor->setFocus();
                 valor->selectAll();
                 tecla(valor, Qt::Key_Backspace); // every position unfilled: blanks reach the driver
                 editor(d, "ComboBox1")->clear();
                 O::ok(d);
             });
         },
         {abertura},
         {S("ECF_AberturaDoDia(\"              \", null)")},
         {S("Abertura do Dia:0"), QString()},
         S("Abertura do dia"),
         S("Comando não executado!")},
        {"leitura X",
         LeituraX,
         {},
         {},
         {S("ECF_LeituraX()")},
         {S("Leitura X:1"), QString()},
         S("Leitura X"),
         Sucesso},
        {"leitura X que falha: analisa antes de registrar",
         LeituraX,
         [](TFormPrincipal &, DriverFalso &d, O &) { falha(d, "ECF_LeituraX", -5); },
         {},
         {S("ECF_LeituraX()"), ConsultaStatus},
         LinhasStatus + QStringList{S("Leitura X:1"), QString()},
         S("Leitura X"),
         S(" ")},
        {"fechamento do dia respondido Não", FechamentoDoDia, {}, {Pergunta}, {}, {}, QString(), QString()},
        {"fechamento do dia confirmado",
         FechamentoDoDia,
         [](TFormPrincipal &, DriverFalso &, O &o) { o.respostas.push_back(true); },
         {Pergunta},
         {S("ECF_FechamentoDoDia()")},
         {S("Fechamento do Dia:1"), QString()},
         S("Fechamento do Dia"),
         Sucesso},
        {"fechamento do dia que falha: analisa antes de registrar",
         FechamentoDoDia,
         [](TFormPrincipal &, DriverFalso &d, O &o) {
             o.respostas.push_back(true);
             falha(d, "ECF_FechamentoDoDia", 3);
         },
         {Pergunta},
         {S("ECF_FechamentoDoDia()"), ConsultaStatus},
         LinhasStatus + QStringList{S("Fechamento do Dia:1"), QString()},
         S("Fechamento do Dia"),
         S(" ")},
        {"redução Z com data e hora iniciais",
         ReducaoZ,
         [](TFormPrincipal &t, DriverFalso &, O &o) {
             o.dialogos.push_back([&t](QDialog &d) {
                 // Begun before the dialog: the main window is busy, the dialog is not.
                 EXPECT_FALSE(TelaHabilitada());
                 EXPECT_EQ(t.cursor().shape(), Qt::WaitCursor);
                 EXPECT_TRUE(d.isEnabled());
                 O::ok(d);
             });
         },
         {reducao},
         {S("ECF_ReducaoZ(\"25/08/08\", \"10:35:11\")")},
         {S("Redução Z:1"), QString()},
         reducao,
         Sucesso},
        {"redução Z que falha: registra antes de analisar",
         ReducaoZ,
         [](TFormPrincipal &, DriverFalso &d, O &o) {
             falha(d, "ECF_ReducaoZ", 66);
             o.dialogos.push_back(O::ok);
         },
         {reducao},
         {S("ECF_ReducaoZ(\"25/08/08\", \"10:35:11\")"), ConsultaStatus},
         QStringList{S("Redução Z:66"), QString()} + LinhasStatus,
         reducao,
         S(" ")},
        {"redução Z fechada pela caixa", ReducaoZ, {}, {reducao}, {}, {}, reducao, QString()},
        {"redução Z com data e hora escolhidas",
         ReducaoZ,
         [](TFormPrincipal &, DriverFalso &, O &o) {
             o.dialogos.push_back([](QDialog &d) {
                 campo<QDateEdit>(d, "DateTimePicker1")->setDate(QDate(2024, 2, 29));
                 campo<QTimeEdit>(d, "DateTimePicker2")->setTime(QTime(23, 5, 9));
                 O::ok(d);
             });
         },
         {reducao},
         {S("ECF_ReducaoZ(\"29/02/24\", \"23:05:09\")")},
         {S("Redução Z:1"), QString()},
         reducao,
         Sucesso},
    };
    for (const CasoDia &c : casos) {
        SCOPED_TRACE(c.caso);
        // A previous command's result stands in UltimoRetorno: nothing may log it again.
        UltimoRetorno = 9;
        janela->Memo1->setPlainText(S("Memo1"));
        janela->StatusBar1->defineTexto(0, QString());
        janela->StatusBar1->defineTexto(1, QString());
        operador_.titulosDialogos.clear();
        operador_.perguntas.clear();
        driver.limpa();
        if (c.prepara)
            c.prepara(*janela, driver, operador_);
        menu(c.menu);
        EXPECT_EQ(operador_.titulosDialogos + operador_.perguntas, c.mostrado);
        EXPECT_EQ(chamadasSemCaptura(), c.chamadas);
        EXPECT_EQ(logNovo(), c.log);
        EXPECT_EQ(barra1(0), c.barra0);
        EXPECT_EQ(barra1(1), c.barra1);
        EXPECT_TRUE(TelaHabilitada());
        EXPECT_EQ(janela->cursor().shape(), Qt::ArrowCursor);
        EXPECT_TRUE(operador_.dialogos.empty());
        EXPECT_TRUE(operador_.respostas.empty());
        // Scripted answers the case did not use would leak into the next one.
        driver.esquece();
        formas({"Dinheiro", "Cheque", "Cartao"});
    }
}

TEST_F(Dia, AberturaMarcaETestaOsDoisSlots)
{
    // A slot left from an earlier dialog is replaced by the marker before the showing.
    janela->Parametros.Valor = S("123");
    janela->Parametros.FormaPagamento = S("Cheque");
    operador_.dialogos.push_back([this](QDialog &) {
        EXPECT_TRUE(EhMarca(janela->Parametros.Valor));
        EXPECT_TRUE(EhMarca(janela->Parametros.FormaPagamento));
    });
    menu(AberturaDoDia);
    EXPECT_EQ(chamadasSemCaptura(), QStringList());
    EXPECT_TRUE(EhMarca(janela->Parametros.Valor));
}

TEST_F(Dia, ControlesDaAbertura)
{
    TFormAberturaDia &d = abertura();
    EXPECT_EQ(d.windowTitle(), S("Abertura do Dia"));
    EXPECT_EQ(d.parent(), janela.get());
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
    EXPECT_GT(d.BitBtn1->x(), d.MaskEdit1->x() + d.MaskEdit1->width() - 1); // OK to the value's right

    EXPECT_EQ(d.MaskEdit1->mascara(), S("999999999999,99;1;_"));
    EXPECT_EQ(d.MaskEdit1->maxLength(), 15);
    EXPECT_EQ(d.MaskEdit1->texto(), S("000000000100,00"));
    EXPECT_TRUE(d.ComboBox1->isEditable());
    EXPECT_EQ(d.Edit1->maxLength(), 80);
    EXPECT_EQ(d.Edit1->text(), S("Comentários sobre o pagamento"));
    EXPECT_EQ(d.MaskEdit2->mascara(), S("99"));
    EXPECT_EQ(d.MaskEdit2->maxLength(), 2);
    EXPECT_EQ(d.MaskEdit2->texto(), S("  "));
    EXPECT_EQ(d.BitBtn1->objectName(), S("BitBtn1"));
    EXPECT_EQ(d.findChildren<QPushButton *>().size(), 1); // no Cancel button
}

struct CasoLeiaute {
    int altura;
    bool pagamento, texto, parcelas;
};

TEST_F(Dia, LeiautesPelaAlturaEOsQuatroSlotsSempre)
{
    const CasoLeiaute casos[] = {
        {211, true, true, true},   {168, true, true, false},  {129, true, false, false},
        {68, false, false, false}, {100, true, false, false}, {212, true, false, false},
    };
    for (const CasoLeiaute &c : casos) {
        SCOPED_TRACE(c.altura);
        ParametrosComando &p = janela->Parametros;
        p.Mensagem = p.Indice = MarcaVazia;
        const bool ok = exibeAbertura(c.altura, [&](QDialog &d) {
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
        parcelas->setCursorPosition(2);
        tecla(parcelas, Qt::Key_Backspace);
        OperadorRoteirizado::ok(d);
    });
    EXPECT_EQ(p.Indice, S("0 "));
    EXPECT_EQ(p.Mensagem, S("Três vezes")); // the dialog kept what was typed

    // The close box writes nothing.
    p.Indice = MarcaVazia;
    EXPECT_FALSE(exibeAbertura(211, OperadorRoteirizado::fecha));
    EXPECT_TRUE(EhMarca(p.Indice));
}

TEST_F(Dia, ListaDeFormasRefeitaACadaExibicao)
{
    QStringList lista, texto;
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
    EXPECT_EQ(driver.conta("ECF_VerificaDescricaoFormasPagamento"), 2);

    // A new table replaces the list. An empty first record leaves the text empty,
    // and an empty record in the middle adds nothing.
    driver.esquece();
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
            acao(*janela->janela<TFormAberturaDia>());
        });
        EXPECT_TRUE(TelaHabilitada());
        EXPECT_EQ(janela->cursor().shape(), Qt::ArrowCursor);
        EXPECT_EQ(barra1(1), S("Aguarde ..."));
    }
}

TEST_F(Dia, DialogoDaReducaoZ)
{
    TFormReducaoZ &d = *janela->janela<TFormReducaoZ>();
    EXPECT_EQ(d.windowTitle(), S("Redução Z"));
    EXPECT_EQ(d.Label1->text(), S("Data"));
    EXPECT_EQ(d.Label1->buddy(), d.DateTimePicker1);
    EXPECT_EQ(d.Label2->text(), S("Hora"));
    EXPECT_EQ(d.Label2->buddy(), d.DateTimePicker2);
    EXPECT_TRUE(d.DateTimePicker1->calendarPopup());
    EXPECT_EQ(d.DateTimePicker1->date(), QDate(2008, 8, 25));
    EXPECT_EQ(d.DateTimePicker2->time(), QTime(10, 35, 11));
    EXPECT_GT(d.BitBtn1->x(), d.DateTimePicker2->x() + d.DateTimePicker2->width() - 1);
    EXPECT_EQ(d.findChildren<QPushButton *>().size(), 1);

    // What the operator chose stays for the next showing.
    operador_.dialogos.push_back([](QDialog &dialogo) {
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
