// Paste gestures in the console's text areas under a real X server, where the clipboard and
// the primary selection belong to the desktop: with nothing to paste they must do nothing
// (the toolkit's own paste code dies then), with text they paste it as before.
#include "Console.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace {

QString S(const char *s)
{
    return QString::fromUtf8(s);
}

void enviaTecla(QWidget *alvo, Qt::Key tecla, Qt::KeyboardModifiers mods)
{
    QKeyEvent aperta(QEvent::KeyPress, tecla, mods);
    QApplication::sendEvent(alvo, &aperta);
    QKeyEvent solta(QEvent::KeyRelease, tecla, mods);
    QApplication::sendEvent(alvo, &solta);
}

// A middle click, Ctrl+V and Shift+Insert, as the desktop delivers them, at the end of the text.
enum class Gesto { BotaoMeio, CtrlV, ShiftInsert };
const Gesto Gestos[] = {Gesto::BotaoMeio, Gesto::CtrlV, Gesto::ShiftInsert};

void faz(QPlainTextEdit *area, Gesto g)
{
    area->setFocus();
    area->moveCursor(QTextCursor::End);
    switch (g) {
    case Gesto::BotaoMeio: {
        QWidget *v = area->viewport();
        // Below the last line: the toolkit places the cursor at the end before pasting.
        const QPointF p(4, v->height() - 4);
        const QPointF g = v->mapToGlobal(p);
        QMouseEvent aperta(QEvent::MouseButtonPress, p, g, Qt::MiddleButton, Qt::MiddleButton, {});
        QApplication::sendEvent(v, &aperta);
        QMouseEvent solta(QEvent::MouseButtonRelease, p, g, Qt::MiddleButton, {}, {});
        QApplication::sendEvent(v, &solta);
        break;
    }
    case Gesto::CtrlV:
        enviaTecla(area, Qt::Key_V, Qt::ControlModifier);
        break;
    case Gesto::ShiftInsert:
        enviaTecla(area, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    }
    QCoreApplication::processEvents();
}

// Leaves the clipboard and the selection with no owner, as on a desktop where nothing has
// been copied yet or the program that copied has quit.
void esvaziaAreas()
{
    QClipboard *c = QGuiApplication::clipboard();
    c->clear(QClipboard::Clipboard);
    c->clear(QClipboard::Selection);
    QCoreApplication::processEvents();
}

// Runs every gesture on an area with nothing to paste, then with text on the clipboard and
// in the selection; returns what the area holds after each step.
struct Resultado {
    QString antes, vazio, cheio;
};

Resultado experimenta(QPlainTextEdit *area)
{
    Resultado r;
    r.antes = area->toPlainText();
    esvaziaAreas();
    for (Gesto g : Gestos)
        faz(area, g);
    r.vazio = area->toPlainText();

    QClipboard *c = QGuiApplication::clipboard();
    c->setText(QStringLiteral("<copiado>"), QClipboard::Clipboard);
    c->setText(QStringLiteral("<selecionado>"), QClipboard::Selection);
    for (Gesto g : Gestos)
        faz(area, g);
    r.cheio = area->toPlainText();
    esvaziaAreas();
    return r;
}

void confere(const Resultado &r)
{
    EXPECT_EQ(r.vazio, r.antes);
    EXPECT_EQ(r.cheio, r.antes + S("<selecionado><copiado><copiado>"));
}

class Colagem : public Console {};

TEST_F(Colagem, LogPaneSurvivesAnEmptyClipboardAndPastesText)
{
    ASSERT_TRUE(QGuiApplication::clipboard()->supportsSelection()) << "needs an X server";
    janela->show();
    confere(experimenta(janela->Memo1));
}

// Every dialog whose memo the operator types into.
const QStringList Dialogos[] = {
    {"Cupom Fiscal", "Aumenta Descrição Item"},
    {"Relatório Gerencial", "Relatório Gerencial"},
    {"Cheque", "Imprime Cheque"},
    {"Comprovantes", "Fecha Recebimento Não Fiscal MFD"},
    {"Status", "ECF"},
};

TEST_F(Colagem, DialogMemosSurviveAnEmptyClipboardAndPasteText)
{
    janela->show();
    for (const QStringList &caminho : Dialogos) {
        SCOPED_TRACE(caminho.join(QLatin1Char('/')).toStdString());
        bool visto = false;
        operador_.dialogos.push_back([&](QDialog &d) {
            for (QPlainTextEdit *area : d.findChildren<QPlainTextEdit *>()) {
                if (area->isReadOnly() || !area->isVisible())
                    continue;
                visto = true;
                confere(experimenta(area));
            }
            OperadorRoteirizado::fecha(d);
        });
        menu(caminho);
        EXPECT_TRUE(visto) << "no memo the operator can type into";
    }
}

} // namespace
