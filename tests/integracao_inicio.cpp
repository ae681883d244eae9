// The console's start-up as an operator meets it from a terminal: the program itself,
// started in a folder of the test's own, with the environment the operator gives it.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Saida {
    bool terminou = false; // ended by itself
    int status = -1;
    QString erro; // stderr
};

// Starts the console in `pasta` with `variaveis` added to the environment (a display
// of its own, nothing on screen) and waits until it ends, or, when `linha` is given,
// until stderr holds a line starting with it, then ends it.
Saida roda(const QString &pasta, const QStringList &variaveis, const QString &linha = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LD_LIBRARY_PATH"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), pasta + QStringLiteral("/dados"));
    for (const QString &v : variaveis)
        env.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(pasta);
    p.start(QStringLiteral(CONSOLE_EXE), {});
    Saida s;
    if (!p.waitForStarted(30000))
        return s;
    QByteArray erro;
    auto temLinha = [&] { // the whole line, up to its end
        const QString t = QLatin1Char('\n') + QString::fromLocal8Bit(erro);
        const qsizetype i = linha.isEmpty() ? -1 : t.indexOf(QLatin1Char('\n') + linha);
        return i >= 0 && t.indexOf(QLatin1Char('\n'), i + 1) > 0;
    };
    for (int i = 0; i < 600 && p.state() != QProcess::NotRunning && !temLinha(); ++i) {
        p.waitForReadyRead(100);
        erro += p.readAllStandardError();
    }
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(30000);
    } else {
        s.terminou = true;
        s.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }
    erro += p.readAllStandardError();
    s.erro = QString::fromLocal8Bit(erro);
    return s;
}

const QString Inicio = QStringLiteral("exemplo-vendrel: biblioteca ");

// The start-up line that names the library (Qt may say things before it).
QString LinhaDaBiblioteca(const QString &erro)
{
    const QStringList l =
        erro.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^") + Inicio));
    return l.size() == 1 ? l.first() : QString();
}

// A relative folder in LD_LIBRARY_PATH is taken from where the console was started:
// the library there is bound (here one without the printer's functions, so the
// console ends with status 2 instead of opening its window on another printer).
TEST(Inicio, LdLibraryPathRelativoLigaABibliotecaQueNomeia)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(QDir(pasta.path()).mkpath(QStringLiteral("vendor")));
    const QString copia = pasta.filePath(QStringLiteral("vendor/libtalorix.so"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PASTA_INCOMPLETA "/libtalorix.so"), copia));

    const Saida s = roda(pasta.path(), {QStringLiteral("LD_LIBRARY_PATH=vendor")});
    ASSERT_TRUE(s.terminou) << s.erro.toStdString();
    EXPECT_EQ(s.status, 2) << s.erro.toStdString();
    EXPECT_EQ(LinhaDaBiblioteca(s.erro), Inicio + copia) << s.erro.toStdString();
    EXPECT_TRUE(s.erro.contains(QStringLiteral("ECF_VendeItem"))) << s.erro.toStdString();
}

// Without LD_LIBRARY_PATH the bundled printer answers, and the first line says so with
// its full path: the library folder beside the program's.
TEST(Inicio, LinhaDeInicioNomeiaABibliotecaEmbutida)
{
    QTemporaryDir pasta;
    const Saida s = roda(pasta.path(), {}, Inicio);
    EXPECT_FALSE(s.terminou) << s.erro.toStdString();
    const QString embutida =
        QDir::cleanPath(QStringLiteral(CONSOLE_EXE) + QStringLiteral("/../../lib/libtalorix.so"));
    EXPECT_EQ(LinhaDaBiblioteca(s.erro), Inicio + embutida) << s.erro.toStdString();
}

// "--help" and "--version" print and end, as a Linux program does: no window is
// opened, so they answer with no display at all.
TEST(Inicio, AjudaEVersaoSemJanela)
{
    QTemporaryDir pasta;
    for (const char *opcao : {"--help", "-h", "--version", "-v"}) {
        SCOPED_TRACE(opcao);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(v));
        env.insert(QStringLiteral("XDG_DATA_HOME"), pasta.path());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(CONSOLE_EXE), {QString::fromLatin1(opcao)});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QString saida = QString::fromLocal8Bit(p.readAllStandardOutput());
        if (QByteArray(opcao).startsWith("--h") || QByteArray(opcao) == "-h") {
            EXPECT_TRUE(saida.startsWith(QStringLiteral("Uso: exemplo-vendrel"))) << saida.toStdString();
            for (const char *o : {"--help", "--version"})
                EXPECT_TRUE(saida.contains(QString::fromLatin1(o))) << o;
        } else {
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^exemplo-vendrel \\d+\\.\\d+\\.\\d+\\n$"))
                            .match(saida)
                            .hasMatch())
                << saida.toStdString();
        }
        // Nothing was bound: the library is not looked for.
        EXPECT_FALSE(p.readAllStandardError().contains("biblioteca"));
    }
}

// The console started with `argumentos` and no display at all (no X, no Wayland, no
// platform asked for), until it ends or a minute has passed.
struct Fim {
    bool terminou = false;
    int status = -1; // -2: ended by a signal
    QString saida, erro;
};
Fim semTela(const QString &pasta, const QStringList &argumentos, const QStringList &variaveis = {},
            const QString &programa = QStringLiteral(CONSOLE_EXE))
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *v :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "LD_LIBRARY_PATH"})
        env.remove(QString::fromLatin1(v));
    env.insert(QStringLiteral("XDG_DATA_HOME"), pasta);
    for (const QString &v : variaveis)
        env.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
    p.setProcessEnvironment(env);
    p.start(programa, argumentos);
    Fim f;
    f.terminou = p.waitForFinished(60000);
    if (!f.terminou) {
        p.kill();
        p.waitForFinished(30000);
    } else {
        f.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }
    f.saida = QString::fromLocal8Bit(p.readAllStandardOutput());
    f.erro = QString::fromLocal8Bit(p.readAllStandardError());
    return f;
}

// With no display the console says so, and how to run it, and ends with 2 instead
// of the toolkit's abort: no X at all, and an X display that no server holds.
TEST(Inicio, SemTelaDizComoRodarESaiCom2)
{
    QTemporaryDir pasta;
    const QStringList casos[] = {
        {}, {QStringLiteral("DISPLAY=:987")}, {QStringLiteral("QT_QPA_PLATFORM=xcb")}};
    for (const QStringList &variaveis : casos) {
        SCOPED_TRACE(variaveis.join(QLatin1Char(' ')).toStdString());
        const Fim f = semTela(pasta.path(), {}, variaveis);
        ASSERT_TRUE(f.terminou);
        EXPECT_EQ(f.status, 2) << f.erro.toStdString();
        EXPECT_TRUE(f.erro.startsWith(QStringLiteral("exemplo-vendrel: não há tela onde abrir a janela")))
            << f.erro.toStdString();
        EXPECT_TRUE(f.erro.contains(QStringLiteral("xvfb-run -a ") + QStringLiteral(CONSOLE_EXE)))
            << f.erro.toStdString();
        // Said before anything else: no library is bound, no toolkit message.
        EXPECT_FALSE(f.erro.contains(QStringLiteral("biblioteca"))) << f.erro.toStdString();
        EXPECT_FALSE(f.erro.contains(QStringLiteral("qt."))) << f.erro.toStdString();
    }
}

// The printer's front panel says the same, in its own name.
TEST(Inicio, PainelSemTelaDizComoRodarESaiCom2)
{
    QTemporaryDir pasta;
    const Fim f = semTela(pasta.path(), {}, {QStringLiteral("DISPLAY=:987")}, QStringLiteral(PAINEL_EXE));
    ASSERT_TRUE(f.terminou);
    EXPECT_EQ(f.status, 2) << f.erro.toStdString();
    EXPECT_TRUE(f.erro.startsWith(QStringLiteral("exemplo-vendrel-painel: não há tela onde abrir a janela")))
        << f.erro.toStdString();
    EXPECT_TRUE(f.erro.contains(QStringLiteral("xvfb-run -a ") + QStringLiteral(PAINEL_EXE)))
        << f.erro.toStdString();
}

// An unknown option, an option without its value and an argument the console takes
// none of are refused with the usage and 2, before any window: so even with no display.
TEST(Inicio, OpcaoDesconhecidaOuSemValorRecusadaComOUso)
{
    QTemporaryDir pasta;
    struct Caso {
        QStringList argumentos;
        const char *motivo;
    };
    const Caso casos[] = {
        {{QStringLiteral("--bogus")}, "opção desconhecida: --bogus"},
        {{QStringLiteral("-x")}, "opção desconhecida: -x"},
        {{QStringLiteral("--gravar=a.jsonl"), QStringLiteral("--bogus")}, "opção desconhecida: --bogus"},
        {{QStringLiteral("--bogus"), QStringLiteral("--help")}, "opção desconhecida: --bogus"},
        {{QStringLiteral("sobra")}, "argumento inesperado: sobra"},
        {{QStringLiteral("--"), QStringLiteral("sobra")}, "argumento inesperado: sobra"},
        {{QStringLiteral("--gravar")}, "falta o arquivo da opção: --gravar"},
        {{QStringLiteral("--gravar=")}, "falta o arquivo da opção: --gravar"},
        {{QStringLiteral("--gravar"), QString()}, "falta o arquivo da opção: --gravar"},
        {{QStringLiteral("-platform")}, "falta o valor da opção: -platform"},
        {{QStringLiteral("-platform=offscreen")}, "opção desconhecida: -platform=offscreen"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.argumentos.join(QLatin1Char(' ')).toStdString());
        const Fim f = semTela(pasta.path(), c.argumentos);
        ASSERT_TRUE(f.terminou);
        EXPECT_EQ(f.status, 2) << f.erro.toStdString();
        EXPECT_TRUE(f.erro.startsWith(QStringLiteral("exemplo-vendrel: ") + QString::fromUtf8(c.motivo)))
            << f.erro.toStdString();
        EXPECT_TRUE(f.erro.contains(QStringLiteral("\nUso: exemplo-vendrel"))) << f.erro.toStdString();
        EXPECT_TRUE(f.saida.isEmpty()) << f.saida.toStdString();
    }
}

// What the console and the toolkit take is not refused: the window opens (offscreen,
// asked for by the toolkit's own option, with no display in the environment).
TEST(Inicio, OpcoesDoQtEGravacaoAceitas)
{
    QTemporaryDir pasta;
    const QStringList casos[] = {
        {QStringLiteral("-platform"), QStringLiteral("offscreen")},
        {QStringLiteral("--platform"), QStringLiteral("offscreen"), QStringLiteral("-style=Fusion")},
        {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-reverse"),
         QStringLiteral("--")},
        // the printer's panel beside the window (with no display it says so and ends)
        {QStringLiteral("--painel"), QStringLiteral("-platform"), QStringLiteral("offscreen")},
    };
    for (const QStringList &argumentos : casos) {
        SCOPED_TRACE(argumentos.join(QLatin1Char(' ')).toStdString());
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LD_LIBRARY_PATH"})
            env.remove(QString::fromLatin1(v));
        env.insert(QStringLiteral("XDG_DATA_HOME"), pasta.path());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(CONSOLE_EXE), argumentos);
        ASSERT_TRUE(p.waitForStarted(30000));
        QByteArray erro;
        for (int i = 0; i < 600 && p.state() != QProcess::NotRunning && !erro.contains("biblioteca "); ++i) {
            p.waitForReadyRead(100);
            erro += p.readAllStandardError();
        }
        EXPECT_EQ(p.state(), QProcess::Running) << erro.toStdString();
        EXPECT_TRUE(erro.contains("exemplo-vendrel: biblioteca ")) << erro.toStdString();
        p.kill();
        p.waitForFinished(30000);
    }
}

} // namespace
