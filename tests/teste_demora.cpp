// A driver call that takes long: the program keeps painting and shows it is busy,
// while no window takes input or closes; a quick call is just waited for.
#include "Console.h"
#include "Operacao.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Counts the key presses that reach a widget.
class ContaTeclas : public QObject {
public:
    std::atomic<int> teclas{0};
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress)
            ++teclas;
        return false;
    }
};

using Demora = Console;

// Waits, in the driver's thread, until `pronto` or a generous limit.
void espera(const std::atomic<bool> &pronto)
{
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!pronto && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

TEST_F(Demora, ChamadaLongaPintaSemEntrada)
{
    janela->show();
    ContaTeclas conta;
    janela->Memo1->installEventFilter(&conta);
    std::atomic<bool> lacoRodou{false};
    std::atomic<bool> cursorDeEspera{false};
    std::atomic<bool> fechouDuranteChamada{false};
    // Made here, in the program's thread; posted from the driver's.
    auto *teclaA = new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    auto *fechar = new QCloseEvent;
    driver.aoChamar = [&](const std::string &fn) {
        if (fn != "ECF_LeituraX")
            return;
        // From the driver's thread: a key for the log pane, a close request for the
        // window, and an event that only the program's own loop can run.
        QCoreApplication::postEvent(janela->Memo1, teclaA);
        QCoreApplication::postEvent(janela.get(), fechar);
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                cursorDeEspera = QGuiApplication::overrideCursor() &&
                                 QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
                fechouDuranteChamada = !janela->isVisible();
                lacoRodou = true;
            },
            Qt::QueuedConnection);
        espera(lacoRodou);
    };
    menu({S("Leituras Fiscais"), S("Leitura X")});

    EXPECT_TRUE(lacoRodou);      // the program ran its loop during the call
    EXPECT_TRUE(cursorDeEspera); // and showed it was busy
    EXPECT_FALSE(fechouDuranteChamada);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(conta.teclas, 0); // the key was dropped, not kept for later
    QCoreApplication::processEvents();
    EXPECT_EQ(conta.teclas, 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(TelaHabilitada());
    EXPECT_EQ(janela->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(logNovo(), (QStringList{S("Leitura X:1"), QString()}));
    EXPECT_EQ(barra1(1), S("Comando Executado com sucesso!"));
    janela->Memo1->removeEventFilter(&conta);
}

// A short command on a slow printer holds the program's thread while the printer
// answers: the close box clicked and the key pressed meanwhile wait in the queue, and
// are dropped when the call returns instead of ending the console or reaching the
// log pane afterwards. So for the call itself ("Abre Porta Serial") and for the
// status query after a refusal ("Cancela Cupom" refused).
TEST_F(Demora, ChamadaCurtaLentaDescartaEntrada)
{
    struct Caso {
        const char *nome;
        QStringList menu;
        const char *comando; // the command's call, which answers `retorno`
        int retorno;
        const char *lenta; // the slow call
        QStringList log;
    };
    const Caso casos[] = {
        {"porta serial",
         {S("Comunicação"), S("Abre Porta Serial")},
         "ECF_AbrePortaSerial",
         1,
         "ECF_AbrePortaSerial",
         {S("Abrir Porta:1"), QString()}},
        {"consulta de status depois de uma recusa",
         {S("Cancelamentos"), S("Cancela Cupom")},
         "ECF_CancelaCupom",
         -27,
         "ECF_RetornoImpressoraMFD",
         {S("Cancela Cupom:-27"), QString(), S("RetornoImpressoraMFD:1"), S("Estado=6 - 2 - 1 - 23"),
          QString()}},
    };
    janela->show();
    ContaTeclas conta;
    janela->Memo1->installEventFilter(&conta);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const int linhas = int(log().size());
        driver.responde(c.comando, c.retorno);
        if (c.retorno != 1)
            driver.status(6, 2, 1, 23);
        bool postou = false;
        driver.aoChamar = [&](const std::string &fn) {
            if (fn != c.lenta)
                return;
            // In the program's thread, which the call holds: as the window system
            // queues the operator's key and close box until the program reads them
            // (the close box's request goes to the window, which closes the widget).
            QCoreApplication::postEvent(janela->Memo1,
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, S("a")));
            QCoreApplication::postEvent(janela->windowHandle(), new QCloseEvent);
            postou = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        };
        menu(c.menu);
        driver.aoChamar = nullptr;
        ASSERT_TRUE(postou);
        QCoreApplication::processEvents();
        EXPECT_TRUE(janela->isVisible());
        EXPECT_EQ(conta.teclas, 0);
        EXPECT_TRUE(TelaHabilitada());
        EXPECT_EQ(log().mid(linhas), c.log);
    }
    janela->Memo1->removeEventFilter(&conta);
}

// Quick calls: nothing of the above, the result as the driver gave it.
TEST_F(Demora, ChamadaRapidaNaoMostraEspera)
{
    std::atomic<bool> lacoRodou{false};
    driver.aoChamar = [&](const std::string &) {
        QMetaObject::invokeMethod(
            qApp, [&] { lacoRodou = true; }, Qt::QueuedConnection);
    };
    driver.responde("ECF_LeituraX", 0);
    menu({S("Leituras Fiscais"), S("Leitura X")});
    EXPECT_FALSE(lacoRodou);
    EXPECT_EQ(logNovo(), (QStringList{S("Leitura X:0"), QString()}));
    QCoreApplication::processEvents();
}

} // namespace
