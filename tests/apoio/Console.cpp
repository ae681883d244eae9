/*
 * Test harness around the main window. The constructor clears UltimoRetorno and the indicators
 * before building the window, registers the subsystems, then clears the driver. menu triggers an
 * action by its menu path, log splits the main window's pane into lines, and the status-bar
 * readers return panel texts. cadaJanela visits every registered window in creation order and
 * fills those that have Preenche. It then either shows the window to the check or hands it, as a
 * dialog, to the scripted operator.
 */
#include "Console.h"
#include "Subsistemas.h"

#include "AcumuladoresDiarios.h"
#include "BarraStatus.h"
#include "Contadores.h"
#include "Dialogo.h"
#include "StatusProgramacao.h"
#include "UltimaTransacao.h"

#include <algorithm>

Console::Console()
{
    UltimoRetorno = 0;
    ApagaIndicadores();
    janela = std::make_unique<TFormPrincipal>();
    RegistraSubsistemas(*janela);
    driver.limpa();
}

Console::~Console()
{
    // The window is destroyed before UltimoRetorno is cleared.
    janela.reset();
    UltimoRetorno = 0;
}

void Console::menu(const QStringList &caminho)
{
    QAction *a = janela->acaoMenu(caminho);
    // On failure the assertion returns from this function, so trigger is never reached on a null
    // action. The message shows the path joined by '/'.
    ASSERT_NE(a, nullptr) << caminho.join(QLatin1Char('/')).toStdString();
    a->trigger();
}

QStringList Console::log() const
{
    // Each line of the main window's pane is one element; a trailing newline yields a final empty
    // element.
    return janela->Memo1->toPlainText().split(QLatin1Char('\n'));
}
int Console::cadaJanela(const std::function<void(QWidget &)> &olha)
{
    int janelas = 0;
    for (const QString &nome : janela->ordemCriacao()) {
        SCOPED_TRACE(nome.toStdString());
        QWidget *w = janela->janela(nome);
        if (!w) {
            ADD_FAILURE() << "no window";
            continue;
        }
        ++janelas;
        // These windows are filled only by their menu commands, so the harness calls Preenche
        // before looking at them.
        if (auto *t = qobject_cast<TFormUltimaTransacao *>(w))
            t->Preenche();
        else if (auto *t = qobject_cast<TFormStatusProgramacao *>(w))
            t->Preenche();
        else if (auto *t = qobject_cast<TFormAcumuladoresDiarios *>(w))
            t->Preenche();
        else if (auto *t = qobject_cast<TFormContadores *>(w))
            t->Preenche();
        auto *d = qobject_cast<QDialog *>(w);
        if (!d) {
            w->show();
            olha(*w);
            w->hide();
            continue;
        }
        bool visto = false;
        // The callback captures visto by reference; it checks the dialog, records that it ran, and
        // closes the dialog so that ExibeDialogo can return.
        operador_.dialogos.push_back([&](QDialog &dlg) {
            olha(dlg);
            visto = true;
            OperadorRoteirizado::fecha(dlg);
        });
        ExibeDialogo(*d);
        // Fails the test if the dialog was shown without reaching the operator's callback.
        EXPECT_TRUE(visto);
        // Cleared so that no callback holding a reference to this loop's visto outlives it.
        operador_.dialogos.clear();
    }
    // Counts only the windows that were found; missing names are reported and skipped.
    return janelas;
}

QString Console::barra1(int painel) const
{
    return janela->StatusBar1->texto(painel);
}
QString Console::barra2(int painel) const
{
    return janela->StatusBar2->texto(painel);
}
