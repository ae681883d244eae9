// The receipt's cancellation, payment reversal and printer options: the cutter
// dialog, the payment-reversal dialog, the consumer dialog under the MFD
// cancellation's own title, and the four commands without a dialog.
#include "AtivaDesativaCorteProximoMFD.h"
#include "BarraStatus.h"
#include "CPF.h"
#include "EstornoFormasPagamento.h"
#include "Operacao.h"
#include "TMaskEdit.h"
#include "TabelaComandos.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Clicks the radio button of that name, as the operator does.
void escolhe(QDialog &d, const char *nome)
{
    // click() goes through the button's own click handling, so the choice reaches the dialog as a
    // mouse click would, and the other auto-exclusive buttons of the group are unchecked; the
    // dialog is then accepted with OK.
    campo<QRadioButton>(d, nome)->click();
    OperadorRoteirizado::ok(d);
}

// The second status bar text after a call the driver answers with 1; a refusal that is then
// analysed leaves " " there instead.
const QString Sucesso = S("Comando Executado com sucesso!");
// The cutter dialog's window title, which differs from the command's name that the status bar
// shows (tituloCorte in the Comandos test).
const QString TituloCorte = S("FormAtivaDesativaCorteProximoMFD");
const QString TituloEstorno = S("Estorno Formas Pagamento");

// Fixture for these tests: it sets standing driver answers for the capture of payment methods, on
// top of what TabelaComandos provides.
class Opcoes : public TabelaComandos {
protected:
    Opcoes()
    {
        // Set in the constructor as well, so that tests that show the payment-reversal dialog
        // outside roda, such as DialogoDoEstorno, also get the three names.
        formas({"Dinheiro", "Cheque", "Cartao"});
        // The show steps capture the payment methods; a case starts from the usual three.
        omitidas = {S("ECF_VerificaDescricaoFormasPagamento")};
        // A standing answer lasts across calls, so without this reset names set by one case would
        // carry into the next.
        antesDeCada = [this] { formas({"Dinheiro", "Cheque", "Cartao"}); };
    }

    // Every capture of the payment methods from now on answers these names.
    void formas(const std::vector<std::string> &nomes)
    {
        // respondeSempre answers every call, unlike responde, which answers one. The result is 1
        // with the table as the single output; names {"Ticket", "", "Credito"} give a table whose
        // second record is empty.
        driver.respondeSempre("ECF_VerificaDescricaoFormasPagamento",
                              DriverFalso::Resposta{1, {TabelaFormas(nomes)}});
    }
};

// Each path is the top menu, then the item under it.
const QStringList Corte = {S("Cupom Fiscal"), S("AtivaDesativaCorteProximoMFD")};
const QStringList CancelaCupomMFD = {S("Cancelamentos"), S("Cancela Cupom MFD")};
const QStringList Estorno = {S("Estorno de Forma de Pagamento"), S("Estorno de Formas de Pagamento")};

TEST_F(Opcoes, Comandos)
{
    using O = OperadorRoteirizado;
    // Builds the expected call for a cutter value: the initial choice Ativa gives 1, RBDesativa
    // gives 0 and RBPosiciona gives 2.
    auto corte = [](int v) { return QStringList{S("ECF_AtivaDesativaCorteProximoMFD(%1)").arg(v)}; };
    // The log line is the command name, a colon and the driver's return, followed by a blank line.
    const QStringList logCorte = {S("Ativa Desativa Corte Proximo MFD:1"), QString()};
    const QString tituloCorte = S("Ativa Desativa Corte Proximo MFD");
    const QString tituloEstorno = S("Estorno de Formas de Pagamento");
    const QStringList logEstorno = {S("Estorno de Formas de Pagamento:1"), QString()};
    // One console for all the cases, in order: the dialogs keep what was chosen in them.
    roda({
        {.caso = "corte com a escolha inicial",
         .menu = Corte,
         .operador = O::ok,
         .mostrado = {TituloCorte},
         .chamadas = corte(1),
         .log = logCorte,
         .barra0 = tituloCorte,
         .barra1 = Sucesso},
        {.caso = "corte desativado",
         .menu = Corte,
         .operador = [](QDialog &d) { escolhe(d, "RBDesativa"); },
         .mostrado = {TituloCorte},
         .chamadas = corte(0),
         .log = logCorte,
         .barra0 = tituloCorte,
         .barra1 = Sucesso},
        {.caso = "corte sem mexer: a escolha anterior fica",
         .menu = Corte,
         .operador = O::ok,
         .mostrado = {TituloCorte},
         .chamadas = corte(0),
         .log = logCorte,
         .barra0 = tituloCorte,
         .barra1 = Sucesso},
        {.caso = "corte posicionado",
         .menu = Corte,
         .operador = [](QDialog &d) { escolhe(d, "RBPosiciona"); },
         .mostrado = {TituloCorte},
         .chamadas = corte(2),
         .log = logCorte,
         .barra0 = tituloCorte,
         .barra1 = Sucesso},
        {.caso = "corte fechado pela caixa", .menu = Corte, .mostrado = {TituloCorte}},
        {.caso = "cupom adicional",
         .menu = {S("Cupom Fiscal"), S("Cupom Adicional MFD")},
         .chamadas = {S("ECF_CupomAdicionalMFD()")},
         .log = {S("Cupom Adicional MFD:1"), QString()},
         .barra0 = S("Cupom Adicional MFD"),
         .barra1 = Sucesso},
        {.caso = "arredondamento",
         .menu = {S("Cupom Fiscal"), S("Programa Arredondamento")},
         .chamadas = {S("ECF_ProgramaArredondamento()")},
         .log = {S("Programa Arredondamento:1"), QString()},
         .barra0 = S("Programa Arredondamento"),
         .barra1 = Sucesso},
        {.caso = "truncamento",
         .menu = {S("Cupom Fiscal"), S("Programa Truncamento")},
         .chamadas = {S("ECF_ProgramaTruncamento()")},
         .log = {S("Programa Truncamento:1"), QString()},
         .barra0 = S("Programa Truncamento"),
         .barra1 = Sucesso},
        {.caso = "cancela cupom",
         .menu = {S("Cancelamentos"), S("Cancela Cupom")},
         .chamadas = {S("ECF_CancelaCupom()")},
         .log = {S("Cancela Cupom:1"), QString()},
         .barra0 = S("Cancela Cupom"),
         .barra1 = Sucesso},
        {.caso = "cancela cupom recusado: registra antes de analisar",
         .menu = {S("Cancelamentos"), S("Cancela Cupom")},
         .prepara =
             [](Roteiro &r) {
                 // A refusal of -2 makes the command query the printer status; the -2 is logged
                 // before the status lines.
                 r.driver.responde("ECF_CancelaCupom", -2);
                 // The four values that the status query's log line then shows, "Estado=6 - 0 - 4
                 // - 26".
                 r.driver.status(6, 0, 4, 26);
             },
         .chamadas = {S("ECF_CancelaCupom()"), S("ECF_RetornoImpressoraMFD(out, out, out, out)")},
         .log = {S("Cancela Cupom:-2"), QString(), S("RetornoImpressoraMFD:1"), S("Estado=6 - 0 - 4 - 26"),
                 QString()},
         .barra0 = S("Cancela Cupom"),
         .barra1 = S(" ")},
        {.caso = "cancela cupom MFD com os dados iniciais do consumidor",
         .menu = CancelaCupomMFD,
         .operador = O::ok,
         .mostrado = {S("Cancela Cupom MFD")},
         .chamadas = {S(
             "ECF_CancelaCupomMFD(\"1234567890\", \"Nome do Consumidor\", \"Endereço do Consumidor\")")},
         .log = {S("Cancela Cupom MFD:1"), QString()},
         .barra0 = S("Cancela Cupom MFD"),
         .barra1 = Sucesso},
        {.caso = "cancela cupom MFD com CPF vazio: vai vazio",
         .menu = CancelaCupomMFD,
         .operador =
             [](QDialog &d) {
                 // With the CPF field empty the first argument goes as null rather than an empty
                 // string; name and address keep their initial texts.
                 editor(d, "Edit1")->clear();
                 O::ok(d);
             },
         .mostrado = {S("Cancela Cupom MFD")},
         .chamadas = {S("ECF_CancelaCupomMFD(null, \"Nome do Consumidor\", \"Endereço do Consumidor\")")},
         .log = {S("Cancela Cupom MFD:1"), QString()},
         .barra0 = S("Cancela Cupom MFD"),
         .barra1 = Sucesso},
        {.caso = "cancela cupom MFD fechado pela caixa",
         .menu = CancelaCupomMFD,
         .mostrado = {S("Cancela Cupom MFD")}},
        {.caso = "estorno com os valores iniciais",
         .menu = Estorno,
         .operador = O::ok,
         .mostrado = {TituloEstorno},
         .chamadas = {S(
             "ECF_EstornoFormasPagamento(\"Dinheiro        \", \"Cheque          \", \"00000000010000\")")},
         .log = logEstorno,
         .barra0 = tituloEstorno,
         .barra1 = Sucesso},
        {.caso = "estorno fechado pela caixa",
         .menu = Estorno,
         .mostrado = {TituloEstorno},
         .barra0 = S("Capturando Meios de Pagamento"),
         .barra1 = S("Aguarde ...")},
        {.caso = "estorno entre a mesma forma, de valor zero: nada é conferido",
         .menu = Estorno,
         .operador =
             [](QDialog &d) {
                 // Index 1 is "Cheque" in the usual three, so origin and destination are the same
                 // method.
                 campo<QComboBox>(d, "ComboBox1")->setCurrentIndex(1);
                 campo<QComboBox>(d, "ComboBox2")->setCurrentIndex(1);
                 // An all-zero value: the call still goes out, and no check of the value or of the
                 // two methods stops it.
                 substitui(editor(d, "MaskEdit1"), S("00000000000000"));
                 O::ok(d);
             },
         .mostrado = {TituloEstorno},
         .chamadas = {S(
             "ECF_EstornoFormasPagamento(\"Cheque          \", \"Cheque          \", \"00000000000000\")")},
         .log = logEstorno,
         .barra0 = tituloEstorno,
         .barra1 = Sucesso},
        {.caso = "estorno com origem vazia, destino fora da página 1252 e valor em branco",
         .menu = Estorno,
         .operador =
             [](QDialog &d) {
                 // Clearing the line edit of the editable combo sends a null origin.
                 editor(d, "ComboBox1")->clear();
                 // The check mark is outside code page 1252 and reaches the driver as "?".
                 substitui(editor(d, "ComboBox2"), S("Vale ✓"));
                 // Selecting all and pressing Backspace blanks every position of the mask, so all
                 // 14 digit places go out as spaces.
                 QLineEdit *valor = editor(d, "MaskEdit1");
                 valor->selectAll();
                 tecla(valor, Qt::Key_Backspace);
                 O::ok(d);
             },
         .mostrado = {TituloEstorno},
         .chamadas = {S("ECF_EstornoFormasPagamento(null, \"Vale ?\", \"              \")")},
         .log = logEstorno,
         .barra0 = tituloEstorno,
         .barra1 = Sucesso},
        {.caso = "estorno com valor digitado pela metade",
         .menu = Estorno,
         .operador =
             [](QDialog &d) {
                 // Typing "25,5" fills the first two integer places and, after the comma, the
                 // first decimal place; the other ten integer places and the last decimal stay
                 // blank, so the 14-character argument is "25", ten spaces, "5", then one space.
                 substitui(editor(d, "MaskEdit1"), S("25,5"));
                 O::ok(d);
             },
         .mostrado = {TituloEstorno},
         .chamadas = {S(
             "ECF_EstornoFormasPagamento(\"Dinheiro        \", \"Cheque          \", \"25          5 \")")},
         .log = logEstorno,
         .barra0 = tituloEstorno,
         .barra1 = Sucesso},
    });
}

TEST_F(Opcoes, DialogoDoCorte)
{
    // The main window's own dialog instance, the one the menu command shows.
    auto &d = *janela->janela<TFormAtivaDesativaCorteProximoMFD>();
    EXPECT_EQ(d.windowTitle(), TituloCorte);
    EXPECT_NE(d.minimumSize(), d.maximumSize()); // resizable
    EXPECT_EQ(d.GroupBox1->title(), S("Parâmetro"));
    QStringList opcoes;
    // findChildren returns the buttons in the order they were created, so the expected list also
    // checks that order.
    for (QRadioButton *b : d.GroupBox1->findChildren<QRadioButton *>())
        opcoes << b->objectName() + QLatin1Char('=') + b->text();
    EXPECT_EQ(opcoes, (QStringList{S("RBDesativa=Desativa"), S("RBAtiva=Ativa quando não houver doc aberto"),
                                   S("RBPosiciona=Posiciona para provável corte")}));
    // Ativa starts checked, which is why the first Comandos case sends 1.
    EXPECT_TRUE(d.RBAtiva->isChecked());
    // OK is the only push button; there is no Cancel button.
    EXPECT_EQ(d.findChildren<QPushButton *>(), QList<QPushButton *>{d.BitBtn1});

    // With no choice at all, OK leaves the slot at -1 and the command goes no further.
    operador_.dialogos.push_back([](QDialog &dialogo) {
        for (QRadioButton *b : dialogo.findChildren<QRadioButton *>()) {
            // An auto-exclusive button that is checked refuses setChecked(false), so exclusivity
            // is switched off first.
            b->setAutoExclusive(false);
            b->setChecked(false);
        }
        OperadorRoteirizado::ok(dialogo);
    });
    menu(Corte);
    // The -1 means no choice was made, and with it neither a call nor a log line follows.
    EXPECT_EQ(janela->Parametros.AcaoCorte, -1);
    EXPECT_EQ(driver.chamadas(), QStringList());
    EXPECT_EQ(logNovo(), QStringList());
}

TEST_F(Opcoes, DialogoDoEstorno)
{
    // The main window's own instance; the lambda below reads its combos after each showing.
    auto &d = *janela->janela<TFormEstornoFormasPagamento>();
    EXPECT_EQ(d.windowTitle(), TituloEstorno);
    const std::pair<QLabel *, const char *> rotulos[] = {
        {d.Label1, "Origem"}, {d.Label2, "Destino"}, {d.Label3, "Valor"}};
    const QWidget *campos[] = {d.ComboBox1, d.ComboBox2, d.MaskEdit1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rotulos[i].first->text(), S(rotulos[i].second));
        EXPECT_EQ(rotulos[i].first->buddy(), campos[i]);
        EXPECT_LT(rotulos[i].first->y(), campos[i]->y()); // each label over its field
    }
    EXPECT_TRUE(d.ComboBox1->isEditable());
    EXPECT_TRUE(d.ComboBox2->isEditable());
    // The initial text 000000000100,00 is what the first reversal case sends as "00000000010000",
    // without the comma.
    EXPECT_EQ(d.MaskEdit1->mascara(), S("999999999999,99;1;_"));
    EXPECT_EQ(d.MaskEdit1->texto(), S("000000000100,00"));
    EXPECT_EQ(d.findChildren<QPushButton *>(), QList<QPushButton *>{d.BitBtn1});

    // Both lists hold the table once, however many times the dialog is shown; a
    // second record that is empty leaves the destination empty.
    QStringList origem, destino, textos;
    // Each showing clears both lists first, so they reflect only the last showing; current texts
    // are noted too.
    auto anota = [&](QDialog &) {
        origem.clear();
        destino.clear();
        for (int i = 0; i < d.ComboBox1->count(); ++i)
            origem << d.ComboBox1->itemText(i);
        for (int i = 0; i < d.ComboBox2->count(); ++i)
            destino << d.ComboBox2->itemText(i);
        textos = {d.ComboBox1->currentText(), d.ComboBox2->currentText()};
    };
    // If the fill appended on each showing, the second pass would find six names in each list.
    for (int vez = 0; vez < 2; ++vez) {
        operador_.dialogos.push_back(anota);
        menu(Estorno);
        // Each name arrives padded with spaces to 16 characters.
        const QStringList tres = {S("Dinheiro        "), S("Cheque          "), S("Cartao          ")};
        EXPECT_EQ(origem, tres);
        EXPECT_EQ(destino, tres);
    }
    driver.esquece();
    // The empty middle record is dropped from both lists.
    formas({"Ticket", "", "Credito"});
    operador_.dialogos.push_back(anota);
    menu(Estorno);
    EXPECT_EQ(origem, (QStringList{S("Ticket          "), S("Credito         ")}));
    EXPECT_EQ(destino, origem);
    EXPECT_EQ(textos, (QStringList{S("Ticket          "), QString()}));
    // One capture for each of the three showings.
    EXPECT_EQ(driver.conta("ECF_VerificaDescricaoFormasPagamento"), 3);
    EXPECT_EQ(driver.conta("ECF_EstornoFormasPagamento"), 0); // closed each time
}

TEST_F(Opcoes, CancelaCupomMFDMostraOConsumidorCompletoSoComSeuTitulo)
{
    operador_.dialogos.push_back([](QDialog &d) {
        // For this command the operator's dialog is the consumer (CPF) form, so the cast is to
        // that type.
        auto &cpf = static_cast<TFormCPF &>(d);
        // A height of 170 with address and name fields visible is the complete form.
        EXPECT_EQ(cpf.Height(), 170);
        EXPECT_TRUE(cpf.Edit2->isVisible());
        EXPECT_TRUE(cpf.Edit3->isVisible());
        // Closing the form without OK: no call follows.
        OperadorRoteirizado::fecha(d);
    });
    menu(CancelaCupomMFD);
    // After the closed form, CpfCnpj holds a value that EhMarca recognises.
    EXPECT_TRUE(EhMarca(janela->Parametros.CpfCnpj));
    // The next receipt opening shows the consumer dialog under its usual title.
    menu({S("Cupom Fiscal"), S("Abre Cupom")});
    // The cancellation's title is not left on the form: the next showing uses TituloPadrao.
    EXPECT_EQ(operador_.titulosDialogos, (QStringList{S("Cancela Cupom MFD"), TFormCPF::TituloPadrao}));
    // With no operator action queued for it, the second showing ends without OK, so neither
    // command reaches the driver.
    EXPECT_EQ(driver.chamadas(), QStringList());
}

} // namespace
