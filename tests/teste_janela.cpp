// What a user meets first in every window: titles, the dialogs' show and close steps
// against the window manager's minimise and restore, the working folder, the status
// bars' panels, the menu's rows for the keyboard and for assistive technology.
#include "AumentaDescricao.h"
#include "BarraStatus.h"
#include "Caminhos.h"
#include "Dialogo.h"
#include "Inicio.h"
#include "Menu.h"
#include "Operacao.h"

#include <QAccessible>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

namespace {

using Janela = Console;

// The window manager minimises and restores a window.
void minimizaERestaura(QWidget &w)
{
    w.setWindowState(Qt::WindowMinimized);
    w.setWindowState(Qt::WindowNoState);
}

TEST(Aplicacao, TitulosSemNomeDaAplicacao)
{
    ConfiguraAplicacao();
    // With no display name of its own, the window manager shows each window's title
    // as it stands: nothing is added after "Exemplo Vendrel/C ".
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("exemplo-vendrel"));
    EXPECT_EQ(QApplication::font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(QApplication::font().pointSize(), 8);
}

// Every dialog: a minimise and restore during a showing runs neither its show nor its
// close step again. Nothing is captured again, the title given for the showing stays.
TEST_F(Janela, MinimizarNaoRepeteExibicao)
{
    int dialogos = 0;
    for (const QString &nome : janela->ordemCriacao()) {
        auto *d = qobject_cast<TDialogo *>(janela->janela(nome));
        if (!d)
            continue;
        SCOPED_TRACE(nome.toStdString());
        ++dialogos;
        const QString titulo = QStringLiteral("Título desta exibição");
        bool agiu = false;
        operador_.dialogos.push_back([&](QDialog &dlg) {
            const size_t chamadas = driver.gravadas().size();
            minimizaERestaura(dlg);
            EXPECT_TRUE(dlg.isVisible());
            EXPECT_EQ(driver.gravadas().size(), chamadas);
            EXPECT_EQ(dlg.windowTitle(), titulo);
            agiu = true;
        });
        ExibeDialogo(*d, titulo);
        EXPECT_TRUE(agiu);
        EXPECT_FALSE(d->isVisible());
    }
    EXPECT_GE(dialogos, 15);
}

// A dialog that takes the main window's input when it shows (as the captures of the
// payment-method lists do) and asks the base to give it back: a minimise and restore
// leaves the window busy, the close gives it back; without the request it stays busy.
class DialogoQueCaptura : public TDialogo {
public:
    explicit DialogoQueCaptura(bool devolve) { devolveTelaAoFechar(devolve); }

protected:
    void FormShow() override { IniciaComando(); }
};

TEST_F(Janela, DialogoDevolveATelaAoFecharQuandoPede)
{
    for (const bool devolve : {true, false}) {
        SCOPED_TRACE(devolve);
        DialogoQueCaptura d(devolve);
        bool agiu = false;
        operador_.dialogos.push_back([&](QDialog &dlg) {
            EXPECT_FALSE(TelaHabilitada());
            minimizaERestaura(dlg);
            EXPECT_FALSE(TelaHabilitada());
            agiu = true;
        });
        ExibeDialogo(d);
        EXPECT_TRUE(agiu);
        EXPECT_EQ(TelaHabilitada(), devolve);
        EXPECT_EQ(janela->cursor().shape(), devolve ? Qt::ArrowCursor : Qt::WaitCursor);
        DevolveTela();
    }
}

// The operator's text survives a minimise and restore, and is what is sent.
TEST_F(Janela, TextoDoOperadorSobreviveAoMinimizar)
{
    operador_.dialogos.push_back([](QDialog &d) {
        auto *memo = campo<QPlainTextEdit>(d, "Memo1");
        memo->setPlainText(QStringLiteral("TEXTO DO OPERADOR"));
        minimizaERestaura(d);
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("TEXTO DO OPERADOR"));
        OperadorRoteirizado::ok(d);
    });
    menu({S("Cupom Fiscal"), S("Aumenta Descrição Item")});
    EXPECT_EQ(driver.chamadas(), QStringList{S("ECF_AumentaDescricaoItem(\"TEXTO DO OPERADOR\")")});
}

// Enter presses OK in the payment dialog at every showing, the list's edit focused.
TEST_F(Janela, EnterFechaCupomEmTodaExibicao)
{
    driver.respondeSempre("ECF_VerificaDescricaoFormasPagamento",
                          DriverFalso::Resposta{1, {TabelaFormas({"Dinheiro", "Cheque"})}});
    for (int vez = 1; vez <= 3; ++vez) {
        SCOPED_TRACE(vez);
        driver.limpa();
        operador_.dialogos.push_back([](QDialog &d) {
            QLineEdit *lista = editor(d, "ComboBox1");
            lista->setFocus();
            tecla(lista, Qt::Key_Return);
            EXPECT_FALSE(d.isVisible());
        });
        menu({S("Cupom Fiscal"), S("Fecha Cupom")});
        EXPECT_EQ(driver.conta("ECF_FechaCupom"), 1);
    }
}

TEST_F(Janela, PaineisDasBarras)
{
    janela->show();
    auto painel = [](BarraStatus *b, int i) {
        return b->findChild<QLabel *>(b->objectName() + QStringLiteral("Painel%1").arg(i))->geometry();
    };
    EXPECT_EQ(painel(janela->StatusBar1, 0), QRect(0, 0, 250, 19));
    EXPECT_EQ(painel(janela->StatusBar1, 1), QRect(250, 0, 858 - 250, 19));
    EXPECT_EQ(painel(janela->StatusBar2, 0), QRect(0, 0, 250, 19));
    EXPECT_EQ(painel(janela->StatusBar2, 1), QRect(250, 0, 250, 19));
    EXPECT_EQ(painel(janela->StatusBar2, 2), QRect(500, 0, 858 - 500, 19));
}

// The menus of the bar itself, in order.
QStringList menusDaBarra()
{
    QStringList r;
    for (int i = 0; i < TotalItensMenu; ++i)
        if (ItensMenu[i].nivel == 0)
            r << QString::fromUtf8(ItensMenu[i].legenda);
    return r;
}

// The menu of the bar the keyboard is on now.
QString menuAtivo(QWidget *area)
{
    for (QMenuBar *b : area->findChildren<QMenuBar *>())
        if (QAction *a = b->activeAction())
            return a->text();
    return QString();
}

// A key where the keyboard is: the open menu, or the focused row.
void teclaNoMenu(int codigo)
{
    QWidget *alvo = QApplication::activePopupWidget();
    if (!alvo)
        alvo = QApplication::focusWidget();
    ASSERT_NE(alvo, nullptr);
    tecla(alvo, codigo);
}

TEST_F(Janela, SetasPercorremOsDezenoveMenus)
{
    janela->show();
    janela->activateWindow();
    QApplication::setActiveWindow(janela.get());
    QWidget *area = janela->menuWidget();
    ASSERT_GE(area->findChildren<QMenuBar *>().size(), 2); // the bar wraps

    // Alt alone, in the log pane, reaches the first menu.
    QKeyEvent aperta(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(janela->Memo1, &aperta);
    QKeyEvent solta(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(janela->Memo1, &solta);

    const QStringList menus = menusDaBarra();
    ASSERT_EQ(menus.size(), 19);
    QStringList adiante{menuAtivo(area)};
    for (int i = 0; i < 19; ++i) {
        teclaNoMenu(Qt::Key_Right);
        adiante << menuAtivo(area);
    }
    EXPECT_EQ(adiante, menus + QStringList{menus.first()}); // and round to the first

    QStringList atras{menuAtivo(area)};
    for (int i = 0; i < 19; ++i) {
        teclaNoMenu(Qt::Key_Left);
        atras.prepend(menuAtivo(area));
    }
    EXPECT_EQ(atras, menus + QStringList{menus.first()});
    if (QWidget *p = QApplication::activePopupWidget())
        p->close();
}

TEST_F(Janela, MenusLidosComoUmaBarra)
{
    QAccessibleInterface *barra = QAccessible::queryAccessibleInterface(janela->menuWidget());
    ASSERT_NE(barra, nullptr);
    EXPECT_EQ(barra->role(), QAccessible::MenuBar);
    QStringList lidos;
    for (int i = 0; i < barra->childCount(); ++i) {
        QAccessibleInterface *item = barra->child(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(barra->indexOfChild(item), i);
        lidos << item->text(QAccessible::Name);
    }
    EXPECT_EQ(lidos, menusDaBarra());
}

} // namespace

namespace {

// Start-up makes the main window only; each window is made at its first use, once,
// and keeps from then on what the operator left in it.
TEST_F(Janela, JanelasFeitasNoPrimeiroUso)
{
    const QStringList registradas = janela->ordemCriacao();
    ASSERT_GE(registradas.size(), 16);
    for (const QString &nome : registradas)
        EXPECT_FALSE(janela->criada(nome)) << nome.toStdString();

    QWidget *cpf = janela->janela(QStringLiteral("TFormCPF"));
    ASSERT_NE(cpf, nullptr);
    EXPECT_TRUE(janela->criada(QStringLiteral("TFormCPF")));
    EXPECT_EQ(cpf->parent(), janela.get());
    EXPECT_EQ(cpf->objectName(), QStringLiteral("FormCPF"));
    EXPECT_EQ(janela->janela(QStringLiteral("TFormCPF")), cpf);
    EXPECT_EQ(janela->janela(QStringLiteral("TFormQueNaoExiste")), nullptr);

    // What the operator typed is there at the next showing.
    operador_.dialogos.push_back([](QDialog &d) {
        campo<QPlainTextEdit>(d, "Memo1")->setPlainText(QStringLiteral("GUARDADO"));
        OperadorRoteirizado::ok(d);
    });
    menu({S("Cupom Fiscal"), S("Aumenta Descrição Item")});
    auto *descricao = janela->janela(QStringLiteral("TFormAumentaDescricao"));
    EXPECT_EQ(descricao->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->toPlainText(),
              QStringLiteral("GUARDADO"));
}

} // namespace
