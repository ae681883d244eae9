// The main window: start-up state, menu, serial-port commands, leaving.
#include "BarraStatus.h"
#include "Console.h"
#include "Menu.h"
#include "Retorno.h"

#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <stdexcept>

namespace {

using Principal = Console;

// Checks the window before any menu use: geometry, empty status panels, zeroed parameters,
// open-dialog defaults, and a return form that already exists but is hidden.
TEST_F(Principal, EstadoInicial)
{
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Exemplo Vendrel/C "));
    EXPECT_EQ(janela->centralWidget()->size(), QSize(858, 438));
    EXPECT_EQ(janela->Memo1->geometry(), QRect(432, 0, 426, 400));
    // Where the bars stand in the client area.
    auto emCliente = [this](QWidget *w) {
        // Mapping the widget's origin into the central widget gives the bars' client positions,
        // whatever widget their parent is.
        return QRect(w->mapTo(janela->centralWidget(), QPoint()), w->size());
    };
    // The bars stack under Memo1. Its bottom is at 0 + 400 = 400, the next bar starts at 400 + 19
    // = 419, and 419 + 19 = 438, the central widget's full height.
    EXPECT_EQ(emCliente(janela->StatusBar1), QRect(0, 400, 858, 19));
    EXPECT_EQ(emCliente(janela->StatusBar2), QRect(0, 419, 858, 19));
    EXPECT_EQ(janela->minimumSize(), janela->maximumSize()); // fixed frame
    // The log starts as the single line "Memo1". Later tests compare against this to show that
    // nothing was added.
    EXPECT_EQ(log(), QStringList{QStringLiteral("Memo1")});
    EXPECT_EQ(janela->StatusBar1->paineis(), 2);
    EXPECT_EQ(janela->StatusBar2->paineis(), 3);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(barra1(i), QString());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(barra2(i), QString());
    EXPECT_EQ(UltimoRetorno, 0);
    EXPECT_EQ(janela->Parametros.CasasDecimais, 0);
    EXPECT_EQ(janela->Parametros.AcaoCorte, 0);
    EXPECT_TRUE(janela->Parametros.CpfCnpj.isEmpty());
    EXPECT_TRUE(janela->Parametros.DadosCodigoBarras.isEmpty());
    EXPECT_EQ(janela->OpenDialog1.extensaoPadrao, QStringLiteral("TXT"));
    EXPECT_EQ(janela->OpenDialog1.nomeArquivo, QStringLiteral("RETORNO.TXT"));
    EXPECT_EQ(janela->OpenDialog1.pastaInicial, QStringLiteral("C:\\KORVA"));
    // Nothing talks to the printer at start-up.
    EXPECT_EQ(driver.gravadas().size(), 0u);
    // The return form is created at start-up, since it appears in the creation order, yet it stays
    // hidden.
    EXPECT_TRUE(janela->ordemCriacao().contains(QStringLiteral("TFormRetorno")));
    EXPECT_FALSE(janela->FormRetorno()->isVisible());
}

// A command given to a path no menu entry has (a mistyped caption) stops start-up
// with the path named, instead of leaving the entry without its command.
TEST_F(Principal, CaminhoDeMenuDesconhecidoRecusado)
{
    const QStringList certo = {QStringLiteral("Cupom Fiscal"), QStringLiteral("Abre Cupom")};
    const QStringList errado = {QStringLiteral("Cupom Fiscal"), QStringLiteral("Abre Cupon")};
    EXPECT_NO_THROW(janela->defineComando(certo, [] {}));
    // The try block lets the test inspect the message, not just the exception type. Reaching
    // ADD_FAILURE means the misspelled path was accepted.
    try {
        janela->defineComando(errado, [] {});
        ADD_FAILURE() << "no refusal";
    } catch (const std::invalid_argument &e) {
        // The message must contain the whole path, with its captions joined by " > ".
        EXPECT_NE(std::string(e.what()).find("Cupom Fiscal > Abre Cupon"), std::string::npos) << e.what();
    }
    // A path that ends at a submenu is refused too, so only leaf entries take commands.
    EXPECT_THROW(janela->defineComando({QStringLiteral("Cupom Fiscal")}, [] {}), std::invalid_argument)
        << "a submenu is no entry for a command";
}

TEST_F(Principal, MenuCompletoNaOrdem)
{
    // Walk the built menu and compare it, caption by caption, with the table.
    QStringList construido;
    // Walks depth first and records each action as "level caption", going into each submenu one
    // level deeper. This flattened order is meant to match the table row for row.
    std::function<void(QMenu *, int)> anda = [&](QMenu *m, int nivel) {
        for (QAction *a : m->actions()) {
            construido << QString::number(nivel) + QLatin1Char(' ') + a->text();
            if (a->menu())
                anda(a->menu(), nivel + 1);
        }
    };
    // The wrapped bar can be split over several QMenuBar rows under the menu widget, and their own
    // actions are level 0.
    for (QMenuBar *barra : janela->menuWidget()->findChildren<QMenuBar *>())
        for (QAction *a : barra->actions()) {
            construido << QStringLiteral("0 ") + a->text();
            if (a->menu())
                anda(a->menu(), 1);
        }
    QStringList esperado;
    // The expected list is built from ItensMenu in the same format, so any difference in caption,
    // level or order fails the comparison.
    for (int i = 0; i < TotalItensMenu; ++i)
        esperado << QString::number(ItensMenu[i].nivel) + QLatin1Char(' ') +
                        QString::fromUtf8(ItensMenu[i].legenda);
    EXPECT_EQ(construido, esperado);
    // This pins the table's length on its own, separately from the walk.
    EXPECT_EQ(TotalItensMenu, 148);
    EXPECT_EQ(esperado.first(), QStringLiteral("0 Início do Dia"));
    EXPECT_TRUE(esperado.contains(QStringLiteral("1 Imprimir  Resposta  Cartão")));
    EXPECT_TRUE(esperado.contains(QStringLiteral("2 Por Redução MFD")));
    EXPECT_EQ(esperado.last(), QStringLiteral("0 Sair"));
    // Every row of the wrapped bar fits the window's width.
    for (QMenuBar *barra : janela->menuWidget()->findChildren<QMenuBar *>())
        EXPECT_LE(barra->sizeHint().width(), 858);
    // "Sair" is a command on the bar itself.
    ASSERT_NE(janela->acaoMenu({QStringLiteral("Sair")}), nullptr);
    // A null menu() shows that "Sair" is a plain action rather than a submenu.
    EXPECT_EQ(janela->acaoMenu({QStringLiteral("Sair")})->menu(), nullptr);
    // Looks up the action by its caption path. The expected object name differs from the caption
    // text.
    EXPECT_EQ(janela->acaoMenu({QStringLiteral("Status"), QStringLiteral("Programação")})->objectName(),
              QStringLiteral("Programao1"));
}

// Each case holds the driver's return for the open call, the log lines it should add, and the text
// expected in the first bar's second panel.
struct CasoPorta {
    int ret;
    QStringList log;
    const char *estado;
};

TEST_F(Principal, AbrePortaSerial)
{
    // With 1 or 0, only the label and a blank line are logged. With -3, the status query's lines
    // come first.
    const CasoPorta casos[] = {
        {1, {QStringLiteral("Abrir Porta:1"), QString()}, "Comando Executado com sucesso!"},
        {0, {QStringLiteral("Abrir Porta:0"), QString()}, "Comando não executado!"},
        // Analysed first: the status query's lines, then the label with its result.
        {-3,
         {QStringLiteral("RetornoImpressoraMFD:1"), QStringLiteral("Estado=21 - 128 - 4 - 11"), QString(),
          QStringLiteral("Abrir Porta:1"), QString()},
         " "},
    };
    for (const CasoPorta &c : casos) {
        SCOPED_TRACE(c.ret);
        // Each case resets the log to its start line and clears the driver, so logNovo and
        // gravadas see only this run.
        janela->Memo1->setPlainText(QStringLiteral("Memo1"));
        driver.limpa();
        driver.responde("ECF_AbrePortaSerial", c.ret);
        // Every case queues a status answer, but only the -3 case reads it. esquece discards what
        // is left.
        driver.status(21, 128, 4, 11);
        menu({QStringLiteral("Comunicação"), QStringLiteral("Abre Porta Serial")});
        // The open call must come first in the record even when a status query follows it.
        EXPECT_EQ(driver.gravadas().front().fn, "ECF_AbrePortaSerial");
        EXPECT_EQ(logNovo(), c.log);
        EXPECT_EQ(barra1(0), QStringLiteral("Abre Porta Serial"));
        EXPECT_EQ(barra1(1), QString::fromUtf8(c.estado));
        // The screen is enabled again after each command, whatever the command returned.
        EXPECT_TRUE(TelaHabilitada());
        driver.esquece(); // drop the unused status answer
    }
    // The second bar shows the analysis from the -3 case, which is the only case that queried the
    // status.
    EXPECT_EQ(barra2(0), QStringLiteral("128-Fim de papel"));
    EXPECT_EQ(barra2(1), QStringLiteral("4-Cancelamento não permitido"));
    EXPECT_EQ(barra2(2), QStringLiteral("11-IMPRESSORA SEM PAPEL"));
    EXPECT_TRUE(IndicadorVermelho[0]);  // Fim de papel
    EXPECT_TRUE(IndicadorVermelho[10]); // Cancelamento Não permitido
}

TEST_F(Principal, FechaPortaSerial)
{
    menu({QStringLiteral("Comunicação"), QStringLiteral("Fecha Porta Serial")});
    // chamadas shows each call with its arguments, so this also checks that the close call takes
    // none.
    EXPECT_EQ(driver.chamadas(), QStringList{QStringLiteral("ECF_FechaPortaSerial()")});
    EXPECT_EQ(logNovo(), (QStringList{QStringLiteral("Fechar Porta:1"), QString()}));
    EXPECT_EQ(barra1(0), QStringLiteral("Fecha Porta Serial"));
}

TEST_F(Principal, PdfNaoFazNada)
{
    // The entry exists but does nothing: no driver call, no log line, and the status panels stay
    // as they were.
    menu({QStringLiteral("Código de Barras"), QStringLiteral("PDF 417")});
    EXPECT_EQ(driver.gravadas().size(), 0u);
    EXPECT_EQ(log(), QStringList{QStringLiteral("Memo1")});
    EXPECT_EQ(barra1(0), QString());
    EXPECT_EQ(barra1(1), QString());
}

// The parts give their entries their commands at the first use of the menu; a command
// given to an entry before that stays the entry's, and every other entry has its own.
TEST_F(Principal, ComandoDadoAntesDoPrimeiroUsoFica)
{
    int chamado = 0;
    // Set before the first menu use, this command replaces the one the entry would otherwise
    // receive, so the click makes no driver call.
    janela->defineComando({QStringLiteral("Leituras Fiscais"), QStringLiteral("Leitura X")},
                          [&] { ++chamado; });
    menu({QStringLiteral("Leituras Fiscais"), QStringLiteral("Leitura X")});
    EXPECT_EQ(chamado, 1);
    EXPECT_EQ(driver.gravadas().size(), 0u);
    // The other entries still get their own commands when the menu is first used.
    menu({QStringLiteral("Comunicação"), QStringLiteral("Fecha Porta Serial")});
    EXPECT_EQ(driver.chamadas(), QStringList{QStringLiteral("ECF_FechaPortaSerial()")});
}

TEST_F(Principal, SairFechaAPortaDuasVezes)
{
    // Showing the window first means that isVisible afterwards proves Sair hid it.
    janela->show();
    driver.responde("ECF_FechaPortaSerial", 7);
    menu({QStringLiteral("Sair")});
    EXPECT_FALSE(janela->isVisible());
    // Sair keeps the close call's result in UltimoRetorno but neither logs it nor analyses it.
    EXPECT_EQ(UltimoRetorno, 7);
    EXPECT_EQ(log(), QStringList{QStringLiteral("Memo1")}); // no log line, no analysis
    EXPECT_EQ(driver.conta("ECF_RetornoImpressoraMFD"), 0);
    janela.reset();
    // One close comes from Sair and the second from destroying the window.
    EXPECT_EQ(driver.conta("ECF_FechaPortaSerial"), 2);
    EXPECT_EQ(UltimoRetorno, 7); // the last close's result is not kept
}

TEST_F(Principal, CaixaDeFecharFechaAPortaUmaVez)
{
    janela->show();
    // The window's close box, unlike Sair, makes no driver call.
    janela->close();
    EXPECT_EQ(driver.conta("ECF_FechaPortaSerial"), 0);
    janela.reset();
    // Destroying the window closes the port, and that close is the only call recorded.
    EXPECT_EQ(driver.conta("ECF_FechaPortaSerial"), 1);
    EXPECT_EQ(driver.gravadas().size(), 1u);
}

TEST_F(Principal, LogRolaAteAUltimaLinha)
{
    janela->show();
    for (int i = 0; i < 60; ++i)
        menu({QStringLiteral("Comunicação"), QStringLiteral("Abre Porta Serial")});
    // Each of the 60 opens adds a label line and a blank line, so the log holds 1 + 60 × 2 = 121
    // lines.
    EXPECT_EQ(log().size(), 121);
    auto *barra = janela->Memo1->verticalScrollBar();
    // A maximum above zero proves the text overflows, so value equal to maximum really means the
    // log scrolled to its end.
    EXPECT_GT(barra->maximum(), 0);
    EXPECT_EQ(barra->value(), barra->maximum());
}

} // namespace
