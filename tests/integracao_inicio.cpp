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

} // namespace
