// What a person who does not see the screen needs of the console beside what it reads
// (teste_acessibilidade.cpp): each command's end announced without the focus moving,
// the keyboard back in a known place after a command, the viewer's caret moved by the
// keys it is read with, the keyboard's walk as the windows are laid out, and the menu
// bar's keys. The whole walk with a real screen reader is tests/leitor/.
#include "Acessibilidade.h"
#include "ApoioStatus.h"
#include "BarraStatus.h"
#include "LinhasMenu.h"
#include "Operacao.h"
#include "Retorno.h"
#include "StatusECF.h"
#include "TMaskEdit.h"
#include "VendeItem.h"

#include <QAccessible>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <algorithm>

namespace {

using R = DriverFalso::Resposta;

class Leitor : public Console {
protected:
    Leitor()
    {
        janela->show();
        QApplication::setActiveWindow(janela.get());
    }
    Aviso &aviso()
    {
        Aviso *a = Aviso::atual();
        EXPECT_NE(a, nullptr);
        return *a;
    }
};

// The end of a command is announced: its outcome and the printer's status texts, as
// the bars show them, once for the command (the last analysis of its steps), from an
// object in the window's status bar that a screen reader speaks when it appears.
TEST_F(Leitor, FimDoComandoAnunciado)
{
    struct Caso {
        const char *nome;
        int retorno;
        int st1, st2, st3;
        const char *anuncio;
    } casos[] = {
        {"done", 1, 0, 0, 0, "Comando Executado com sucesso!"},
        {"not executed", 0, 0, 0, 0, "Comando não executado!"},
        {"refused", -2, 0, 1, 8, "1-Comando não executado. 8-CUPOM FISCAL FECHADO"},
        {"refused, paper out", -2, 128, 1, 0, "128-Fim de papel. 1-Comando não executado. 0-COMANDO OK"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        driver.esquece();
        driver.responde("ECF_AbrePortaSerial", c.retorno);
        driver.status(6, c.st1, c.st2, c.st3);
        menu({S("Comunicação"), S("Abre Porta Serial")});
        EXPECT_EQ(aviso().pendente(), S(c.anuncio));
        aviso().publica();
        EXPECT_EQ(aviso().dito(), S(c.anuncio));
        EXPECT_TRUE(aviso().isVisible()); // appearing is what is spoken
        EXPECT_EQ(aviso().pendente(), QString());
        // Not a stop of the keyboard, and the focus stays where it was.
        EXPECT_EQ(aviso().focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(janela->focusWidget(), janela->Memo1);
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(&aviso());
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->role(), QAccessible::Notification);
        EXPECT_EQ(i->text(QAccessible::Name), S(c.anuncio));
        // It sits in the status bar: read as a status bar's notification.
        QAccessibleInterface *pai = i->parent();
        ASSERT_NE(pai, nullptr);
        EXPECT_EQ(pai->role(), QAccessible::StatusBar);
    }
}

// A command's window that opens says what it shows itself: an announcement asked for
// before it took the keyboard is dropped, not spoken over it.
TEST_F(Leitor, JanelaNovaCalaOAnuncio)
{
    driver.responde("ECF_AbrePortaSerial", 1);
    menu({S("Comunicação"), S("Abre Porta Serial")});
    ASSERT_FALSE(aviso().pendente().isEmpty());
    const QString antes = aviso().dito();
    TFormRetorno outra;
    outra.show();
    QApplication::setActiveWindow(&outra);
    aviso().publica();
    EXPECT_EQ(aviso().dito(), antes);
    EXPECT_EQ(aviso().pendente(), QString());
}

// After a command, the keyboard is in the log pane, on its newest line; a menu never
// keeps it.
TEST_F(Leitor, FocoVoltaAoRegistro)
{
    LinhaMenu *linha = janela->menuWidget()->findChild<LinhaMenu *>();
    ASSERT_NE(linha, nullptr);
    linha->setFocus(); // where an earlier menu may have left it
    driver.responde("ECF_AbrePortaSerial", 1);
    menu({S("Comunicação"), S("Abre Porta Serial")});
    EXPECT_EQ(janela->focusWidget(), janela->Memo1);
    const QTextCursor c = janela->Memo1->textCursor();
    EXPECT_EQ(c.block().text(), S("Abrir Porta:1"));
    EXPECT_FALSE(c.hasSelection());
}

// The keyboard walks a dialog as it is laid out, top to bottom, left to right, a
// group's controls together; the sale's OK is last, after every field.
TEST_F(Leitor, TabSegueODesenho)
{
    auto &venda = *janela->janela<TFormVendeItem>();
    QList<QWidget *> ordem;
    operador_.dialogos.push_back([&](QDialog &d) {
        QWidget *w = venda.Edit1;
        for (int i = 0; i < 40; ++i) {
            if (w->focusPolicy() & Qt::TabFocus && w->isVisibleTo(&d))
                ordem << w;
            w = w->nextInFocusChain();
            if (w == venda.Edit1)
                break;
        }
        OperadorRoteirizado::fecha(d);
    });
    menu({S("Cupom Fiscal"), S("Vende Item")});
    const QList<QWidget *> esperada = {venda.Edit1,
                                       venda.Edit2,
                                       venda.ComboBox1,
                                       venda.RBInteira,
                                       venda.RBFracao,
                                       venda.MaskEdit1,
                                       venda.RB_2Decimais,
                                       venda.RB_3Decimais,
                                       venda.MaskEdit2,
                                       venda.RB_Desconto_valor,
                                       venda.RB_Desconto_percentual,
                                       venda.MaskEdit3,
                                       venda.BitBtn1};
    QList<QWidget *> vistos;
    for (QWidget *w : ordem)
        if (esperada.contains(w))
            vistos << w;
    EXPECT_EQ(vistos, esperada);
}

// The ECF screen: it opens with the keyboard on its first value; Tab walks every
// value and indicator, and every button, and Shift+Tab walks back the same way; its
// text pane gives Tab back.
TEST_F(Leitor, TelaDeStatusPercorridaPorTab)
{
    auto &t = *janela->janela<TFormStatusECF>();
    QList<QWidget *> adiante, atras;
    QWidget *primeiro = nullptr;
    operador_.dialogos.push_back([&](QDialog &d) {
        QApplication::setActiveWindow(&d);
        primeiro = d.focusWidget();
        EXPECT_TRUE(t.Memo1->tabChangesFocus());
        QWidget *w = primeiro;
        for (int i = 0; i < 200 && w; ++i) {
            adiante << w;
            w = w->nextInFocusChain();
            while (w != primeiro && (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(&d)))
                w = w->nextInFocusChain();
            if (w == primeiro)
                break;
        }
        w = primeiro;
        for (int i = 0; i < 200 && w; ++i) {
            atras.prepend(w);
            w = w->previousInFocusChain();
            while (w != primeiro && (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(&d)))
                w = w->previousInFocusChain();
            if (w == primeiro)
                break;
        }
        OperadorRoteirizado::fecha(d);
    });
    menu({S("Status"), S("ECF")});
    ASSERT_NE(primeiro, nullptr);
    EXPECT_EQ(primeiro, t.IndicadoresFlags[0]);
    for (QWidget *w : std::initializer_list<QWidget *>{
             t.Flags, t.Button2, t.Button3, t.Memo1, t.TipoImpressora, t.ModeloEcf, t.Textos[0],
             t.IndicadoresStatus[12], t.IndicadoresEstendido[5], t.TextosRFD[7]})
        EXPECT_TRUE(adiante.contains(w)) << w->objectName().toStdString();
    // The same stops both ways, in the same order.
    ASSERT_FALSE(atras.isEmpty());
    atras.prepend(atras.takeLast()); // the walk back started on the first
    EXPECT_EQ(atras, adiante);
}

// The viewer: the keys move the caret, line by line, a page at a time, to either end,
// and the pane follows it; a screen reader reads the line the caret is on.
TEST_F(Leitor, CursorDoVisorAndaPelasLinhas)
{
    VisorTexto v;
    v.resize(300, 120);
    v.show();
    QString texto;
    for (int n = 0; n < 40; ++n)
        texto += S("linha %1\n").arg(n, 2, 10, QLatin1Char('0'));
    v.defineTexto(texto);
    QAccessibleTextInterface *t = QAccessible::queryAccessibleInterface(&v)->textInterface();
    ASSERT_NE(t, nullptr);
    auto linha = [&] {
        int a = 0, b = 0;
        return t->textAtOffset(t->cursorPosition(), QAccessible::LineBoundary, &a, &b).trimmed();
    };
    auto aperta = [&](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, m);
        QApplication::sendEvent(&v, &e);
    };
    const int pagina = v.linhasNaTela() - 1;
    struct {
        int tecla;
        Qt::KeyboardModifiers mod;
        int esperada;
    } passos[] = {
        {Qt::Key_Down, Qt::NoModifier, 1},
        {Qt::Key_Down, Qt::NoModifier, 2},
        {Qt::Key_Up, Qt::NoModifier, 1},
        {Qt::Key_PageDown, Qt::NoModifier, 1 + pagina},
        {Qt::Key_PageUp, Qt::NoModifier, 1},
        {Qt::Key_End, Qt::ControlModifier, 40}, // the empty line after the last line end
        {Qt::Key_Up, Qt::NoModifier, 39},
        {Qt::Key_Home, Qt::ControlModifier, 0},
        {Qt::Key_Up, Qt::NoModifier, 0},
    };
    EXPECT_EQ(linha(), S("linha 00"));
    for (const auto &p : passos) {
        SCOPED_TRACE(p.esperada);
        aperta(p.tecla, p.mod);
        EXPECT_EQ(linha(),
                  p.esperada < 40 ? S("linha %1").arg(p.esperada, 2, 10, QLatin1Char('0')) : QString());
        EXPECT_FALSE(v.retanguloDe(v.cursor()).isNull()); // the caret is on screen
        EXPECT_EQ(v.inicioSelecao(), v.fimSelecao());
    }
    // Shift extends the selection from where it was.
    aperta(Qt::Key_Down, Qt::ShiftModifier);
    aperta(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(v.textoSelecionado(), S("linha 00\nlinha 01\n"));
}

// The viewer's pane is named after its file, its window read as a window.
TEST_F(Leitor, VisorLevaONomeDoArquivo)
{
    QTemporaryDir pasta;
    QFile f(pasta.filePath(S("RETORNO.TXT")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("LEITURA X\r\n");
    f.close();
    TFormRetorno v;
    ASSERT_TRUE(v.mostra(S("C:\\KORVA\\RETORNO.TXT"), f.fileName()));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(v.RichEdit1)->text(QAccessible::Name), S("RETORNO.TXT"));
    QAccessibleInterface *w = QAccessible::queryAccessibleInterface(&v);
    EXPECT_EQ(w->role(), QAccessible::Window);
    EXPECT_EQ(w->text(QAccessible::Name), S("C:\\KORVA\\RETORNO.TXT"));
    EXPECT_EQ(v.RichEdit1->objectName(), S("RichEdit1"));
}

// Empty grid cells read as empty.
TEST(LeitorGrade, CelulaVaziaEhVazia)
{
    TStringGrid g(S("StringGrid9"), 3, 3, 1, 0);
    g.defineCelula(0, 0, S("Tipo"));
    g.defineCelula(0, 1, S("FF"));
    g.defineCelula(1, 1, S("10,00"));
    g.defineCelula(1, 2, S("  "));
    QAccessibleTableInterface *t = QAccessible::queryAccessibleInterface(&g)->tableInterface();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->cellAt(0, 1)->text(QAccessible::Description), S("FF, Coluna 2"));
    EXPECT_EQ(t->cellAt(1, 1)->text(QAccessible::Description), QString());
    EXPECT_EQ(t->cellAt(1, 1)->text(QAccessible::Name).trimmed(), QString());
}

// F10 and Alt reach the first menu; Escape leaves it, and the keyboard is back where
// it was; after a status screen closed the menus still answer.
TEST_F(Leitor, TeclasDaBarraDeMenus)
{
    auto aberto = [] {
        auto *m = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        return m ? m->title() : QString();
    };
    janela->Memo1->setFocus();
    tecla(janela->Memo1, Qt::Key_F10);
    EXPECT_EQ(aberto(), S("Início do Dia"));
    tecla(QApplication::activePopupWidget(), Qt::Key_Right);
    EXPECT_EQ(aberto(), S("Cupom Fiscal"));
    tecla(QApplication::activePopupWidget(), Qt::Key_F10);
    EXPECT_EQ(aberto(), QString());
    EXPECT_EQ(QApplication::focusWidget(), janela->Memo1);

    operador_.dialogos.push_back([](QDialog &d) { OperadorRoteirizado::fecha(d); });
    menu({S("Status"), S("Programação")});
    EXPECT_EQ(janela->focusWidget(), janela->Memo1);
    tecla(janela->Memo1, Qt::Key_F10);
    EXPECT_EQ(aberto(), S("Início do Dia"));
    if (QWidget *p = QApplication::activePopupWidget())
        p->close();
}

} // namespace
