// What a screen reader gets of the console, through Qt's own accessibility
// interfaces: every text a window shows (labels filled from the printer's answers,
// grid cells with their row and column, the viewer's file), the indicators' state
// in words, the status bars' panels by names a person understands.
#include "BarraStatus.h"
#include "Operacao.h"
#include "Retorno.h"
#include "StatusECF.h"
#include "UltimaTransacao.h"

#include <QAccessible>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

using R = DriverFalso::Resposta;

QAccessibleInterface *Acesso(QObject *o)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(o);
    EXPECT_NE(i, nullptr) << o->objectName().toStdString();
    return i;
}

// Whether `texto` can be read from the interface: its name, description, value or text.
bool Alcanca(QAccessibleInterface *i, const QString &texto)
{
    for (QAccessible::Text k : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
        if (i->text(k).contains(texto))
            return true;
    if (QAccessibleTextInterface *t = i->textInterface())
        return t->text(0, t->characterCount()).contains(texto);
    return false;
}

// Every object reachable from `i` down the accessible tree.
void Percorre(QAccessibleInterface *i, QSet<QObject *> &vistos)
{
    if (i->object())
        vistos.insert(i->object());
    for (int k = 0; k < i->childCount(); ++k)
        if (QAccessibleInterface *f = i->child(k))
            Percorre(f, vistos);
}

// Every label the window shows, and every grid cell, is in its accessible tree and
// can be read there, a cell with its row and column; a red label says so in words.
// Returns how many texts it checked.
int VerificaJanela(QWidget &w)
{
    QSet<QObject *> vistos;
    Percorre(Acesso(&w), vistos);
    int rotulos = 0;
    for (QLabel *l : w.findChildren<QLabel *>()) {
        const QString texto = TextoMostrado(l);
        if (!l->isVisibleTo(&w) || texto.isEmpty())
            continue;
        SCOPED_TRACE(l->objectName().toStdString() + ": " + texto.toStdString());
        ++rotulos;
        EXPECT_TRUE(vistos.contains(l));
        QAccessibleInterface *i = Acesso(l);
        EXPECT_TRUE(Alcanca(i, texto)) << i->text(QAccessible::Name).toStdString();
        if (l->palette().color(QPalette::WindowText) == QColor(Qt::red)) {
            EXPECT_EQ(i->text(QAccessible::Description), S("Sim"));
        }
    }
    for (QTableWidget *t : w.findChildren<QTableWidget *>()) {
        QAccessibleTableInterface *tabela = Acesso(t)->tableInterface();
        if (!tabela) {
            ADD_FAILURE() << t->objectName().toStdString() << ": no table interface";
            continue;
        }
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < t->columnCount(); ++c) {
                const QTableWidgetItem *item = t->item(r, c);
                if (!item || item->text().isEmpty())
                    continue;
                if (item->text().trimmed().isEmpty()) {
                    // A blank cell reads as blank, as it shows: no row or column.
                    if (QAccessibleInterface *vazia = tabela->cellAt(r, c)) {
                        EXPECT_EQ(vazia->text(QAccessible::Description), QString());
                    }
                    continue;
                }
                SCOPED_TRACE(t->objectName().toStdString() + " " + std::to_string(r) + "," +
                             std::to_string(c));
                QAccessibleInterface *celula = tabela->cellAt(r, c);
                if (!celula) {
                    ADD_FAILURE() << "no cell";
                    continue;
                }
                EXPECT_EQ(celula->text(QAccessible::Name), item->text());
                const QString descricao = celula->text(QAccessible::Description);
                const QTableWidgetItem *coluna = t->horizontalHeaderItem(c);
                if (!t->horizontalHeader()->isHidden() && coluna && !coluna->text().trimmed().isEmpty()) {
                    EXPECT_TRUE(descricao.contains(coluna->text().trimmed())) << descricao.toStdString();
                }
                const QTableWidgetItem *linha = t->verticalHeaderItem(r);
                if (!t->verticalHeader()->isHidden() && linha && !linha->text().trimmed().isEmpty()) {
                    EXPECT_TRUE(descricao.contains(linha->text().trimmed())) << descricao.toStdString();
                }
                EXPECT_FALSE(descricao.isEmpty());
            }
    }
    return rotulos + int(w.findChildren<QTableWidget *>().size());
}

std::string Forma(const char *nome, const char *valor, char tef)
{
    std::string r = (std::string(nome) + std::string(16, ' ')).substr(0, 16);
    r += std::string(20, '0');
    r += (std::string(valor) + std::string(20, ' ')).substr(0, 20);
    r += tef;
    r += ',';
    return r;
}

class Acessibilidade : public Console {
protected:
    // Known answers for the status screens' queries, whatever order they come in.
    void respostasConhecidas()
    {
        auto sempre = [this](const char *fn, std::string v) {
            driver.respondeSempre(fn, R{1, {std::move(v)}});
        };
        sempre("ECF_StatusCupomFiscal", "0");
        sempre("ECF_GeraRFD", "1053TX010000000000012345MF0100000000000543212"
                              "0042270808");
        driver.respondeSempre("ECF_VerificaModeloEcf", R{1, {}});
        std::string formas = Forma("Dinheiro", "00000000000000001050", '1');
        formas.resize(3016, '\0');
        sempre("ECF_VerificaFormasPagamento", formas);
    }
};

// Every window of the console, each shown once as a command shows it, filled from
// known answers: what it shows can be read.
TEST_F(Acessibilidade, TodaJanelaSeLe)
{
    respostasConhecidas();
    SCOPED_TRACE("FormPrincipal");
    janela->StatusBar1->defineTexto(1, S("Comando Executado com sucesso!"));
    int textos = VerificaJanela(*janela);

    const int janelas = cadaJanela([&textos](QWidget &w) { textos += VerificaJanela(w); });
    EXPECT_EQ(janelas + 1, 46); // and the main window
    EXPECT_GT(textos, 150);     // the walk did reach the windows' texts

    // The answers, as a screen reader says them.
    auto nome = [](QWidget *w) { return Acesso(w)->text(QAccessible::Name); };
    auto &ecf = *janela->janela<TFormStatusECF>();
    EXPECT_EQ(nome(ecf.Textos[0]), S("Status Cupom Fiscal: 0 - Não há cupom fiscal aberto"));
    EXPECT_EQ(nome(ecf.ModeloEcf), S("Verifica Modelo do ECF: 1 - IF KX10"));
    EXPECT_EQ(nome(ecf.TextosRFD[3]), S("Gera RFD: TX010000000000012345"));
    auto &ultima = *janela->janela<TFormUltimaTransacao>();
    QAccessibleInterface *celula = Acesso(ultima.StringGrid1)->tableInterface()->cellAt(0, 1);
    ASSERT_NE(celula, nullptr);
    EXPECT_EQ(celula->text(QAccessible::Name),
              S("     10.50").replace(QLatin1Char('.'), QLocale::system().decimalPoint()));
    EXPECT_EQ(celula->text(QAccessible::Description), S("Dinheiro, Valor Recebido Cupom"));
    // A document-kind indicator: its caption, its kind, and whether it is the last one's.
    EXPECT_EQ(nome(ultima.Label[1]), S("Último Documento: CF - Cupom Fiscal: Não"));
}

// The status bars: read as status bars, each panel by its text, its place in the
// description; the control names stay. Both bars stand in one status bar of the
// window, which a screen reader's status-bar command reads whole.
TEST_F(Acessibilidade, PaineisDasBarrasDeStatus)
{
    janela->StatusBar2->defineTexto(2, S("Pouco papel"));
    struct {
        BarraStatus *barra;
        int painel;
        const char *lugar;
    } casos[] = {{janela->StatusBar1, 0, "Barra de status 1, painel 1"},
                 {janela->StatusBar1, 1, "Barra de status 1, painel 2"},
                 {janela->StatusBar2, 2, "Barra de status 2, painel 3"}};
    for (const auto &c : casos) {
        auto *l =
            c.barra->findChild<QLabel *>(c.barra->objectName() + QStringLiteral("Painel%1").arg(c.painel));
        ASSERT_NE(l, nullptr) << c.lugar;
        QAccessibleInterface *i = Acesso(l);
        EXPECT_EQ(i->text(QAccessible::Name), c.barra->texto(c.painel)) << c.lugar;
        EXPECT_EQ(i->text(QAccessible::Description), S(c.lugar));
    }
    EXPECT_EQ(
        Acesso(janela->StatusBar2->findChild<QLabel *>(S("StatusBar2Painel2")))->text(QAccessible::Name),
        S("Pouco papel"));
    for (BarraStatus *b : {janela->StatusBar1, janela->StatusBar2}) {
        QAccessibleInterface *i = Acesso(b);
        EXPECT_EQ(i->role(), QAccessible::StatusBar);
        EXPECT_EQ(i->text(QAccessible::Name),
                  b == janela->StatusBar1 ? S("Barra de status 1") : S("Barra de status 2"));
        QAccessibleInterface *area = i->parent();
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->role(), QAccessible::StatusBar);
        EXPECT_EQ(area->text(QAccessible::Name), S("Barras de status"));
    }
}

// What a person hears is never a control's internal name.
TEST_F(Acessibilidade, NomesDizemOQueAlgoE)
{
    respostasConhecidas();
    auto nome = [](QObject *o) { return Acesso(o)->text(QAccessible::Name); };
    EXPECT_EQ(nome(janela->Memo1), S("Registro de comandos"));
    EXPECT_EQ(nome(janela->menuWidget()), S("Menu principal"));
    EXPECT_EQ(janela->Memo1->objectName(), S("Memo1"));
    EXPECT_EQ(janela->menuWidget()->objectName(), S("MainMenu1"));
    // Every window's controls: no accessible name is an object name of the form
    // Memo1, RichEdit1, StringGrid1, MainMenu1.
    const QRegularExpression interno(S("^(Memo|RichEdit|StringGrid|MainMenu|Edit|Label|GroupBox)\\d+$"));
    auto verifica = [&](QWidget &w) {
        for (QWidget *c : w.findChildren<QWidget *>()) {
            QAccessibleInterface *i = QAccessible::queryAccessibleInterface(c);
            if (!i || !c->isVisibleTo(&w))
                continue;
            EXPECT_FALSE(interno.match(i->text(QAccessible::Name)).hasMatch())
                << w.objectName().toStdString() << " " << c->objectName().toStdString();
        }
    };
    verifica(*janela);
    cadaJanela(verifica);
    // A grid is named by its group's caption or its window's title.
    auto &ultima = *janela->janela<TFormUltimaTransacao>();
    EXPECT_FALSE(nome(ultima.StringGrid1).isEmpty());
    EXPECT_NE(nome(ultima.StringGrid1), S("StringGrid1"));
}
// An indicator turned red by a refused command says so in words; the screen's own
// status query turns it black, and it says that too.
TEST_F(Acessibilidade, IndicadorDizOEstado)
{
    auto &t = *janela->janela<TFormStatusECF>();
    driver.responde("ECF_AbrePortaSerial", -2);
    driver.status(6, 128, 1, 14); // "Fim de papel", "Comando não executado"
    menu({S("Comunicação"), S("Abre Porta Serial")});
    QLabel *fimPapel = t.IndicadoresStatus[0];
    ASSERT_EQ(fimPapel->text(), S("Fim de papel"));
    // The state is in the name, where a screen reader reads it, and in the description.
    auto diz = [fimPapel] {
        QAccessibleInterface *i = Acesso(fimPapel);
        EXPECT_EQ(S("Fim de papel: ") + i->text(QAccessible::Description), i->text(QAccessible::Name));
        return i->text(QAccessible::Name);
    };
    operador_.dialogos.push_back([&](QDialog &d) {
        EXPECT_EQ(diz(), S("Fim de papel: Sim"));
        EXPECT_EQ(Acesso(t.IndicadoresStatus[1])->text(QAccessible::Description), S("Não"));
        driver.responde("ECF_RetornoImpressora", R{1, {6, 0, 0}});
        OperadorRoteirizado::clica(d, S("Button2"));
        EXPECT_EQ(diz(), S("Fim de papel: Não"));
        OperadorRoteirizado::fecha(d);
    });
    menu({S("Status"), S("ECF")});
    EXPECT_TRUE(operador_.dialogos.empty());
}

// The viewer's pane reads as a read-only text: the loaded file's text, its lines,
// the caret and the selection, and the offsets under the pane's rows.
TEST(AcessibilidadeVisor, TextoDoArquivo)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("RETORNO.TXT"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("LEITURA X\r\nA\xE7\xE3o  12,50\r\n\r\nfim");
    f.close();

    TFormRetorno janela;
    janela.resize(559, 480);
    janela.show();
    ASSERT_EQ(janela.carrega(caminho), TFormRetorno::Carga::Carregado);
    VisorTexto *v = janela.RichEdit1;
    QAccessibleInterface *i = Acesso(v);
    ASSERT_NE(i, nullptr);
    QAccessibleTextInterface *t = i->textInterface();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(i->state().readOnly);
    const QString texto = S("LEITURA X\nAção  12,50\n\nfim");
    EXPECT_EQ(t->characterCount(), texto.size());
    EXPECT_EQ(t->text(0, t->characterCount()), texto);
    EXPECT_EQ(i->text(QAccessible::Value), texto);

    // Lines, each with its line end; before and after them.
    struct {
        int posicao;
        QAccessible::TextBoundaryType tipo;
        const char *antes, *em, *depois;
    } casos[] = {
        {0, QAccessible::LineBoundary, "", "LEITURA X\n", "Ação  12,50\n"},
        {14, QAccessible::LineBoundary, "LEITURA X\n", "Ação  12,50\n", "\n"},
        {22, QAccessible::LineBoundary, "Ação  12,50\n", "\n", "fim"},
        {26, QAccessible::LineBoundary, "\n", "fim", ""}, // the end of the text
        {11, QAccessible::WordBoundary, "\n", "Ação", "  "},
        {10, QAccessible::CharBoundary, "\n", "A", "ç"},
        {3, QAccessible::NoBoundary, "", "LEITURA X\nAção  12,50\n\nfim", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.posicao);
        int a = 0, b = 0;
        EXPECT_EQ(t->textBeforeOffset(c.posicao, c.tipo, &a, &b), S(c.antes));
        EXPECT_EQ(t->textAtOffset(c.posicao, c.tipo, &a, &b), S(c.em));
        EXPECT_EQ(texto.mid(a, b - a), S(c.em));
        EXPECT_EQ(t->textAfterOffset(c.posicao, c.tipo, &a, &b), S(c.depois));
    }

    // Caret and selection: the pane's, both ways.
    EXPECT_EQ(t->selectionCount(), 0);
    t->setSelection(0, 10, 14);
    EXPECT_EQ(v->textoSelecionado(), S("Ação"));
    int a = -1, b = -1;
    t->selection(0, &a, &b);
    EXPECT_EQ(std::pair(a, b), std::pair(10, 14));
    EXPECT_EQ(t->cursorPosition(), 14);
    v->seleciona(25, 22);
    EXPECT_EQ(t->cursorPosition(), 22);
    t->removeSelection(0);
    EXPECT_EQ(t->selectionCount(), 0);
    EXPECT_EQ(v->cursor(), 22);

    // The rectangle of a character and the offset at a point agree with the pane.
    const QRect r = t->characterRect(10);
    ASSERT_FALSE(r.isNull());
    EXPECT_EQ(t->offsetAtPoint(r.center() - QPoint(r.width() / 4, 0)), 10);
    EXPECT_EQ(t->offsetAtPoint(v->viewport()->mapToGlobal(QPoint(-5, -5))), -1);
}

// A long text: the reader's questions are answered from the line index, and
// scrolling to a far offset shows its row.
TEST(AcessibilidadeVisor, TextoLongo)
{
    VisorTexto v;
    v.resize(400, 300);
    v.show();
    QString texto;
    for (int n = 0; n < 20000; ++n)
        texto += QStringLiteral("linha %1\n").arg(n, 5, 10, QLatin1Char('0'));
    v.defineTexto(texto);
    QAccessibleTextInterface *t = Acesso(&v)->textInterface();
    ASSERT_NE(t, nullptr);
    const int posicao = 12345 * 12 + 3;
    int a = 0, b = 0;
    EXPECT_EQ(t->textAtOffset(posicao, QAccessible::LineBoundary, &a, &b), S("linha 12345\n"));
    EXPECT_EQ(a, 12345 * 12);
    EXPECT_TRUE(t->characterRect(posicao).isNull()); // not on screen
    t->scrollToSubstring(posicao, posicao + 5);
    EXPECT_FALSE(t->characterRect(posicao).isNull());
    EXPECT_EQ(v.primeiraLinhaVisivel(), 12345);
    // Past the end: the last rows stay at the bottom of the pane.
    t->scrollToSubstring(t->characterCount(), t->characterCount());
    EXPECT_EQ(v.primeiraLinhaVisivel(), v.linhas() - v.linhasNaTela());
}

} // namespace
