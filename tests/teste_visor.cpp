// The file viewer's text pane: the text it is given is the text it gives back,
// scrolling by rows of wrapped lines, selection and copy, and painting odd texts.
#include "Conversao.h"
#include "Retorno.h"
#include "VisorTexto.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <sys/stat.h>

// Readable texts in test failures.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.left(200).toStdString() << (s.size() > 200 ? "...\"" : "\"");
}

namespace {

class Visor : public ::testing::Test {
protected:
    Visor()
    {
        visor.setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 10));
        visor.resize(300, 200);
        visor.show();
    }

    void tecla(int codigo, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, codigo, mod);
        QApplication::sendEvent(&visor, &e);
    }
    void mouse(QEvent::Type tipo, QPoint ponto, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        const Qt::MouseButton botao = tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons botoes = tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(tipo, ponto, visor.viewport()->mapToGlobal(ponto), botao, botoes, mod);
        QApplication::sendEvent(visor.viewport(), &e);
    }
    void roda(int graus8)
    {
        const QPoint meio = visor.viewport()->rect().center();
        QWheelEvent e(meio, visor.viewport()->mapToGlobal(meio), QPoint(), QPoint(0, graus8), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(visor.viewport(), &e);
    }
    // Where the caret before text position `posicao` is drawn; it must be on screen.
    QPoint ponto(qsizetype posicao)
    {
        const QRect r = visor.retanguloDe(posicao);
        EXPECT_FALSE(r.isNull()) << "position " << posicao << " is not on screen";
        return r.center();
    }
    // Presses Down until `posicao` is on screen (at most `limite` times).
    void rolaAte(qsizetype posicao, int limite = 5000)
    {
        for (int i = 0; i < limite && visor.retanguloDe(posicao).isNull(); ++i)
            tecla(Qt::Key_Down);
        ASSERT_FALSE(visor.retanguloDe(posicao).isNull());
    }
    static QString area() { return QGuiApplication::clipboard()->text(); }
    static void limpaArea() { QGuiApplication::clipboard()->setText(QStringLiteral("(vazia)")); }

    VisorTexto visor;
};

// Lines of words, `n` characters in all.
QString palavras(qsizetype n)
{
    static const QString Palavras[] = {QStringLiteral("REDUÇÃO "), QStringLiteral("Z "),
                                       QStringLiteral("CRZ:00001 "), QStringLiteral("Totalizador "),
                                       QStringLiteral("R$ 1.234,56 ")};
    QString s;
    for (int i = 0; s.size() < n; ++i)
        s += Palavras[i % 5];
    s.truncate(n);
    return s;
}

// `n` characters without a space, none equal to its neighbours.
QString semEspacos(qsizetype n)
{
    QString s(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        s[i] = QChar(u'a' + char16_t(i % 26));
    return s;
}

QString linhasNumeradas(int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += QStringLiteral("linha %1\n").arg(i);
    return s;
}

// ---- text in, text out ------------------------------------------------------------

TEST_F(Visor, DevolveOTextoComoFoiDado)
{
    struct Caso {
        const char *nome;
        QString texto;
        qsizetype linhas;
    };
    const Caso casos[] = {
        {"empty", QString(), 1},
        {"one line", QStringLiteral("uma linha"), 1},
        {"LF", QStringLiteral("a\nb\n"), 3},
        {"CR LF", QStringLiteral("a\r\nb\r\n"), 3},
        {"lone CR", QStringLiteral("a\rb\rc"), 3},
        {"CR, CR LF, LF in a row", QStringLiteral("\r\r\n\n"), 4},
        {"LF CR is two ends", QStringLiteral("x\n\ry"), 3},
        {"control characters",
         QStringLiteral("A\x10"
                        "B\x1A"
                        "C") +
             QChar(0) + QStringLiteral("D\tE\x7F"),
         1},
        {"accents and C1", QStringLiteral("Ação € Ÿ ÿ") + QChar(0x81), 1},
        {"surrogate pair", QStringLiteral("clave 𝄞 fim"), 1},
        {"long line", palavras(20000), 1},
        {"long line without spaces", semEspacos(20000) + QStringLiteral("\r\n") + semEspacos(9000), 2},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        visor.defineTexto(c.texto);
        EXPECT_EQ(visor.toPlainText(), c.texto);
        EXPECT_EQ(visor.linhas(), c.linhas);
        EXPECT_EQ(visor.primeiraLinhaVisivel(), 0);

        // Select all and copy: the clipboard holds the text, line ends and all.
        limpaArea();
        tecla(Qt::Key_A, Qt::ControlModifier);
        tecla(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(area(), c.texto.isEmpty() ? QStringLiteral("(vazia)") : c.texto);
    }
}

// What the pane shows after loading a file is what the plain text pane it
// replaced showed: line ends as LF, code page 1252, NUL as 0x1A.
TEST(CarregaArquivo, MostraOTextoComoOPainelDeTextoSimples)
{
    struct Caso {
        const char *nome;
        QByteArray bytes;
        QString esperado;
    };
    const Caso casos[] = {
        {"empty", QByteArray(), QString()},
        {"CR LF", QByteArray("linha 1\r\nA\xE7\xE3o\r\n"), QStringLiteral("linha 1\nAção\n")},
        {"lone CR and LF CR", QByteArray("a\rb\r\nc\n\r"), QStringLiteral("a\nb\nc\n\n")},
        {"only line ends", QByteArray("\r\n\r\n\r"), QStringLiteral("\n\n\n")},
        {"CR at the end", QByteArray("fim\r"), QStringLiteral("fim\n")},
        {"1252 accents and its 0x80 row", QByteArray("\x80 \x8A\x9F \xC0\xC7\xE9\xFF"),
         QStringLiteral("€ ŠŸ ÀÇéÿ")},
        {"binary",
         QByteArray("AB\0\xFF"
                    "CD\0\r\n\0",
                    10),
         QStringLiteral("AB\x1A"
                        "ÿCD\x1A\n\x1A")},
        {"control characters", QByteArray("\x10\x1A\x1B[0m\t|"), QStringLiteral("\x10\x1A\x1B[0m\t|")},
    };
    QTemporaryDir pasta;
    TFormRetorno janela;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString caminho = pasta.filePath(QStringLiteral("RETORNO.TXT"));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();

        ASSERT_EQ(janela.carrega(caminho), TFormRetorno::Carga::Carregado);
        EXPECT_EQ(janela.RichEdit1->toPlainText(), c.esperado);

        QPlainTextEdit simples;
        simples.setPlainText(De1252(QByteArray(c.bytes).replace('\0', '\x1A')));
        EXPECT_EQ(janela.RichEdit1->toPlainText(), simples.toPlainText());
    }

    // A file that cannot be read leaves the text as it was.
    EXPECT_EQ(janela.carrega(pasta.filePath(QStringLiteral("NAOEXISTE.TXT"))), TFormRetorno::Carga::Ilegivel);
    EXPECT_EQ(janela.RichEdit1->toPlainText(), casos[std::size(casos) - 1].esperado);
}

// A name that is not a regular file is refused at once, without reading: a FIFO
// with no writer would block for ever, a device may never end.
TEST(CarregaArquivo, SoArquivosComuns)
{
    QTemporaryDir pasta;
    const QString fifo = pasta.filePath(QStringLiteral("FIFO.TXT"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString ligacao = pasta.filePath(QStringLiteral("ZERO.TXT"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), ligacao));

    TFormRetorno janela;
    janela.RichEdit1->defineTexto(QStringLiteral("antes"));
    for (const QString &nome : {fifo, QStringLiteral("/dev/zero"), ligacao, pasta.path()}) {
        SCOPED_TRACE(nome.toStdString());
        EXPECT_EQ(janela.carrega(nome), TFormRetorno::Carga::NaoEhArquivo);
        EXPECT_EQ(janela.RichEdit1->toPlainText(), QStringLiteral("antes"));
    }
}

TEST(CarregaArquivo, PainelDaJanela)
{
    TFormRetorno janela;
    ASSERT_NE(janela.findChild<VisorTexto *>(QStringLiteral("RichEdit1")), nullptr);
    // Named for a person: the control name stays the object's.
    EXPECT_EQ(janela.RichEdit1->accessibleName(), QStringLiteral("Arquivo"));
    EXPECT_EQ(janela.RichEdit1->font().pointSize(), janela.font().pointSize());
    // Fixed width: the files' columns line up.
    const QFontMetrics fm(janela.RichEdit1->font());
    EXPECT_EQ(fm.horizontalAdvance(QLatin1Char('i')), fm.horizontalAdvance(QLatin1Char('M')));
}

// ---- scrolling --------------------------------------------------------------------

TEST_F(Visor, RolaAteOFimEVoltaAoInicio)
{
    const int n = 1000;
    const QString texto = linhasNumeradas(n) + QStringLiteral("última");
    visor.defineTexto(texto);
    const int tela = visor.linhasNaTela();
    ASSERT_GT(tela, 3);

    tecla(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(visor.primeiraLinhaVisivel(), n + 1 - tela);
    EXPECT_FALSE(visor.retanguloDe(texto.size()).isNull());
    EXPECT_TRUE(visor.retanguloDe(0).isNull());
    // Past the end there is nothing to scroll to.
    tecla(Qt::Key_Down);
    tecla(Qt::Key_PageDown);
    roda(-120);
    EXPECT_EQ(visor.primeiraLinhaVisivel(), n + 1 - tela);

    tecla(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(visor.primeiraLinhaVisivel(), 0);
    EXPECT_FALSE(visor.retanguloDe(0).isNull());
    tecla(Qt::Key_Up);
    tecla(Qt::Key_PageUp);
    roda(120);
    EXPECT_EQ(visor.primeiraLinhaVisivel(), 0);

    // Home and End alone do the same.
    tecla(Qt::Key_End);
    EXPECT_EQ(visor.primeiraLinhaVisivel(), n + 1 - tela);
    tecla(Qt::Key_Home);
    EXPECT_EQ(visor.primeiraLinhaVisivel(), 0);

    // Steps: a row, a page that keeps one row in sight, a notch of the wheel.
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Down);
    EXPECT_EQ(visor.primeiraLinhaVisivel(), 3);
    tecla(Qt::Key_PageDown);
    EXPECT_EQ(visor.primeiraLinhaVisivel(), 3 + tela - 1);
    tecla(Qt::Key_PageUp);
    tecla(Qt::Key_Up);
    EXPECT_EQ(visor.primeiraLinhaVisivel(), 2);
    roda(-120);
    EXPECT_EQ(visor.primeiraLinhaVisivel(), 2 + QApplication::wheelScrollLines());
    roda(-60); // half a notch waits for the other half
    EXPECT_EQ(visor.primeiraLinhaVisivel(), 2 + QApplication::wheelScrollLines());
    roda(-60);
    EXPECT_EQ(visor.primeiraLinhaVisivel(), 2 + 2 * QApplication::wheelScrollLines());
    roda(240);
    EXPECT_EQ(visor.primeiraLinhaVisivel(), 2);

    // New text starts at its top.
    tecla(Qt::Key_End);
    visor.defineTexto(linhasNumeradas(10));
    EXPECT_EQ(visor.primeiraLinhaVisivel(), 0);
    // A text shorter than the pane does not scroll.
    tecla(Qt::Key_End);
    tecla(Qt::Key_Down);
    EXPECT_EQ(visor.primeiraLinhaVisivel(), 0);
}

// A wrapped line takes several rows; scrolling goes through them row by row, and
// a long line is gone through piece by piece without a row lost or repeated.
TEST_F(Visor, LinhaLongaOcupaVariasLinhasVisuais)
{
    struct Caso {
        const char *nome;
        QString linha;
    };
    const Caso casos[] = {
        {"words", palavras(300)},
        {"no spaces", semEspacos(300)},
        {"words, longer than a layout piece", palavras(12000)},
        {"no spaces, longer than a layout piece", semEspacos(12000)},
        {"tabs between words", QStringLiteral("\tX").repeated(200)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        visor.resize(300, 200);
        visor.defineTexto(QStringLiteral("curta\n") + c.linha + QStringLiteral("\n") + linhasNumeradas(50));
        EXPECT_EQ(visor.linhasVisuais(0), 1);
        const qsizetype rows = visor.linhasVisuais(1);
        EXPECT_GT(rows, 2);
        EXPECT_EQ(visor.linhasVisuais(2), 1);

        // Row by row: the top stays on the long line for exactly its rows.
        tecla(Qt::Key_Down);
        EXPECT_EQ(visor.primeiraLinhaVisivel(), 1);
        for (qsizetype i = 1; i < rows; ++i)
            tecla(Qt::Key_Down);
        EXPECT_EQ(visor.primeiraLinhaVisivel(), 1);
        tecla(Qt::Key_Down);
        EXPECT_EQ(visor.primeiraLinhaVisivel(), 2);
        // And back up through them.
        for (qsizetype i = 0; i < rows; ++i)
            tecla(Qt::Key_Up);
        EXPECT_EQ(visor.primeiraLinhaVisivel(), 1);
        tecla(Qt::Key_Up);
        EXPECT_EQ(visor.primeiraLinhaVisivel(), 0);

        // Wider, fewer rows.
        visor.resize(600, 200);
        EXPECT_LT(visor.linhasVisuais(1), rows);
        EXPECT_GE(visor.linhasVisuais(1), 1);
    }
}

TEST_F(Visor, RedimensionarMantemALinhaDoTopo)
{
    QString texto;
    for (int i = 0; i < 300; ++i)
        texto += QStringLiteral("%1 ").arg(i) + palavras(i % 7 * 40) + QLatin1Char('\n');
    visor.defineTexto(texto);
    for (int i = 0; i < 5000 && visor.primeiraLinhaVisivel() < 150; ++i)
        tecla(Qt::Key_Down);
    ASSERT_EQ(visor.primeiraLinhaVisivel(), 150);
    // Into the rows of a wrapped line.
    for (int i = 0; i < 5000 && visor.primeiraLinhaVisivel() < 153; ++i)
        tecla(Qt::Key_Down);
    tecla(Qt::Key_Down);
    ASSERT_EQ(visor.primeiraLinhaVisivel(), 153); // 153 % 7 == 6: 240 characters
    for (const int largura : {150, 500, 80, 0, 1, 40, 300}) {
        SCOPED_TRACE(largura);
        visor.resize(largura, 200);
        EXPECT_EQ(visor.primeiraLinhaVisivel(), 153);
        visor.grab();
    }
    // It scrolls on from there, through the line's rows to the line before.
    for (int i = 0; i < 20 && visor.primeiraLinhaVisivel() == 153; ++i)
        tecla(Qt::Key_Up);
    EXPECT_EQ(visor.primeiraLinhaVisivel(), 152);
}

// ---- selection and copy -------------------------------------------------------------

TEST_F(Visor, SelecaoComOMouseCopiaExatamenteOsCaracteres)
{
    const QString texto = QStringLiteral("alfa beta\r\ngama delta\nfim\rdepois");
    visor.defineTexto(texto);
    struct Faixa {
        qsizetype inicio, fim;
    };
    const Faixa faixas[] = {{0, 4}, {5, 14}, {9, 11}, {3, 27}, {0, qsizetype(texto.size())}, {26, 32}};
    for (const Faixa &f : faixas) {
        SCOPED_TRACE(testing::Message() << f.inicio << ".." << f.fim);
        const QString esperado = texto.mid(f.inicio, f.fim - f.inicio);

        // Click, then shift+click.
        limpaArea();
        mouse(QEvent::MouseButtonPress, ponto(f.inicio));
        mouse(QEvent::MouseButtonRelease, ponto(f.inicio));
        mouse(QEvent::MouseButtonPress, ponto(f.fim), Qt::ShiftModifier);
        mouse(QEvent::MouseButtonRelease, ponto(f.fim), Qt::ShiftModifier);
        EXPECT_EQ(visor.textoSelecionado(), esperado);
        tecla(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(area(), esperado);

        // Dragged backwards.
        limpaArea();
        mouse(QEvent::MouseButtonPress, ponto(f.fim));
        mouse(QEvent::MouseMove, (ponto(f.fim) + ponto(f.inicio)) / 2);
        mouse(QEvent::MouseMove, ponto(f.inicio));
        mouse(QEvent::MouseButtonRelease, ponto(f.inicio));
        tecla(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(area(), esperado);
    }

    // Below the last row is the end of the text.
    const QPoint abaixo(5, visor.viewport()->height() - 2);
    mouse(QEvent::MouseButtonPress, ponto(27));
    mouse(QEvent::MouseButtonRelease, ponto(27));
    mouse(QEvent::MouseButtonPress, abaixo, Qt::ShiftModifier);
    mouse(QEvent::MouseButtonRelease, abaixo, Qt::ShiftModifier);
    EXPECT_EQ(visor.textoSelecionado(), QStringLiteral("epois"));

    // A click without shift starts over: nothing to copy.
    limpaArea();
    mouse(QEvent::MouseButtonPress, ponto(2));
    mouse(QEvent::MouseButtonRelease, ponto(2));
    tecla(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(area(), QStringLiteral("(vazia)"));

    // A double click takes the word.
    mouse(QEvent::MouseButtonDblClick, ponto(13));
    EXPECT_EQ(visor.textoSelecionado(), QStringLiteral("gama"));
}

TEST_F(Visor, MenuDeContextoCopia)
{
    visor.defineTexto(QStringLiteral("primeira\nsegunda"));
    const auto acao = [](QMenu &menu, const char *texto) {
        for (QAction *a : menu.actions())
            if (a->text() == QLatin1String(texto))
                return a;
        ADD_FAILURE() << "no action " << texto;
        return static_cast<QAction *>(nullptr);
    };
    {
        const std::unique_ptr<QMenu> menu(visor.criaMenuContexto());
        ASSERT_NE(acao(*menu, "Copiar"), nullptr);
        EXPECT_FALSE(acao(*menu, "Copiar")->isEnabled());
        acao(*menu, "Selecionar tudo")->trigger();
    }
    EXPECT_EQ(visor.textoSelecionado(), visor.toPlainText());

    visor.seleciona(12, 3);
    limpaArea();
    const std::unique_ptr<QMenu> menu(visor.criaMenuContexto());
    ASSERT_TRUE(acao(*menu, "Copiar")->isEnabled());
    acao(*menu, "Copiar")->trigger();
    EXPECT_EQ(area(), QStringLiteral("meira\nseg"));
}

// Positions in a long line map to and from the screen across its layout pieces.
TEST_F(Visor, SelecaoDentroDeUmaLinhaLonga)
{
    const QString texto = semEspacos(9000) + QLatin1Char('\n') + palavras(9000);
    visor.defineTexto(texto);
    for (const qsizetype meio : {4096, 8192, 9001 + 4096, 9001 + 8192}) {
        SCOPED_TRACE(meio);
        rolaAte(meio + 20);
        const qsizetype inicio = meio - 20, fim = meio + 20;
        mouse(QEvent::MouseButtonPress, ponto(inicio));
        mouse(QEvent::MouseButtonRelease, ponto(inicio));
        mouse(QEvent::MouseButtonPress, ponto(fim), Qt::ShiftModifier);
        mouse(QEvent::MouseButtonRelease, ponto(fim), Qt::ShiftModifier);
        EXPECT_EQ(visor.textoSelecionado(), texto.mid(inicio, fim - inicio));
    }
}

// ---- painting -------------------------------------------------------------------------

// Odd texts paint, scroll and resize without trouble (the pixels are not checked).
TEST_F(Visor, PintaTextosEstranhos)
{
    QString cincoMega = palavras(5 * 1024 * 1024);
    QString semQuebra = semEspacos(5 * 1024 * 1024);
    semQuebra[4095] = QChar(0xD834); // a surrogate pair across a piece's end
    semQuebra[4096] = QChar(0xDD1E);
    QString controles;
    for (char16_t c = 0; c < 0x20; ++c)
        controles += QChar(c);
    controles += QStringLiteral("\x7F") + QChar(0x85) + QChar(0x2028) + QChar(0x2029) + QChar(0xFEFF) +
                 QChar(0xD800) + QStringLiteral("fim");
    const struct {
        const char *nome;
        QString texto;
    } casos[] = {
        {"empty", QString()},
        {"5 MB in one line", cincoMega},
        {"5 MB in one line without spaces", semQuebra},
        {"control characters", controles.repeated(40)},
        {"line ends only", QStringLiteral("\r\n\r\r\n\n\r").repeated(100)},
        {"tabs", QStringLiteral("\t\tX\t").repeated(500)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        visor.resize(300, 200);
        visor.defineTexto(c.texto);
        EXPECT_FALSE(visor.grab().isNull());
        tecla(Qt::Key_A, Qt::ControlModifier);
        visor.grab();
        tecla(Qt::Key_End, Qt::ControlModifier);
        visor.grab();
        // The end of the text is in sight, and its start no longer is if it is long.
        EXPECT_FALSE(visor.retanguloDe(c.texto.size()).isNull());
        if (c.texto.size() > 100000) {
            EXPECT_TRUE(visor.retanguloDe(0).isNull());
            EXPECT_EQ(visor.primeiraLinhaVisivel(), 0);
        }
        tecla(Qt::Key_PageUp);
        tecla(Qt::Key_Up);
        visor.resize(0, 200);
        visor.grab();
        tecla(Qt::Key_Down);
        tecla(Qt::Key_End);
        visor.resize(0, 0);
        visor.grab();
        tecla(Qt::Key_PageUp);
        visor.resize(120, 90);
        visor.grab();
        tecla(Qt::Key_Home);
        EXPECT_FALSE(visor.retanguloDe(0).isNull());
        EXPECT_EQ(visor.toPlainText(), c.texto);
    }
}

} // namespace
