// The console on the bundled library, bound by name through the production
// binding, with the library's trace and script.
#include "BarraStatus.h"
#include "Declaracoes.h"
#include "FuncoesApoio.h"
#include "OperadorRoteirizado.h"
#include "principal.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList linhas(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList r = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (!r.isEmpty() && r.last().isEmpty())
        r.removeLast();
    return r;
}

TEST(Integracao, AbrePortaSerialNaBibliotecaEmbutida)
{
    QTemporaryDir dir;
    const QString rastro = dir.filePath(QStringLiteral("rastro.jsonl"));
    const QString roteiro = dir.filePath(QStringLiteral("roteiro.jsonl"));
    {
        QFile f(roteiro);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\"fn\":\"ECF_AbrePortaSerial\",\"ret\":-2,\"status\":[6,2,1,17],\"times\":1}\n");
    }
    qputenv("TALORIX_TRACE", rastro.toLocal8Bit());
    qputenv("TALORIX_SCRIPT", roteiro.toLocal8Bit());

    // The same search the program makes: by name, from the executable's library folder.
    static ecf::Tabela tabela;
    const ecf::ResultadoLigacao r = ecf::Liga(tabela);
    ASSERT_TRUE(r.carregada) << r.erroCarga;
    ASSERT_TRUE(r.faltando.empty()) << r.faltando.front();
    ecf::Driver = &tabela;

    OperadorRoteirizado operador;
    {
        TFormPrincipal janela;
        janela.acaoMenu({QStringLiteral("Comunicação"), QStringLiteral("Abre Porta Serial")})->trigger();
        EXPECT_EQ(janela.Memo1->toPlainText().split(QLatin1Char('\n')),
                  (QStringList{QStringLiteral("Memo1"), QStringLiteral("RetornoImpressoraMFD:1"),
                               QStringLiteral("Estado=6 - 2 - 1 - 17"), QString(),
                               QStringLiteral("Abrir Porta:1"), QString()}));
        EXPECT_EQ(janela.StatusBar2->texto(0), QStringLiteral("2-Cupom Fiscal Aberto"));
        EXPECT_EQ(janela.StatusBar2->texto(1), QStringLiteral("1-Comando não executado"));
        EXPECT_EQ(janela.StatusBar2->texto(2), QStringLiteral("17-CUPOM FISCAL SEM ITEM VENDIDO"));
        EXPECT_EQ(janela.StatusBar1->texto(1), QStringLiteral(" "));

        // The rule is spent: the second opening succeeds.
        janela.acaoMenu({QStringLiteral("Comunicação"), QStringLiteral("Abre Porta Serial")})->trigger();
        EXPECT_EQ(janela.StatusBar1->texto(1), QStringLiteral("Comando Executado com sucesso!"));
    }
    ecf::Driver = nullptr;

    const QStringList t = linhas(rastro);
    ASSERT_EQ(t.size(), 4); // open, status, open, close at the window's end
    EXPECT_EQ(t[0], QStringLiteral("{\"seq\":1,\"fn\":\"ECF_AbrePortaSerial\",\"args\":[],\"ret\":-2}"));
    EXPECT_EQ(t[1], QStringLiteral(
                        "{\"seq\":2,\"fn\":\"ECF_RetornoImpressoraMFD\",\"args\":[{\"out\":6},{\"out\":2},"
                        "{\"out\":1},{\"out\":17}],\"ret\":1}"));
    EXPECT_EQ(t[2], QStringLiteral("{\"seq\":3,\"fn\":\"ECF_AbrePortaSerial\",\"args\":[],\"ret\":1}"));
    EXPECT_EQ(t[3], QStringLiteral("{\"seq\":4,\"fn\":\"ECF_FechaPortaSerial\",\"args\":[],\"ret\":1}"));
    qunsetenv("TALORIX_TRACE");
    qunsetenv("TALORIX_SCRIPT");
}

struct Saida {
    int status;
    QString erro;
};

Saida roda(const QString &programa, const QString &pastaBiblioteca)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!pastaBiblioteca.isEmpty())
        env.insert(QStringLiteral("LD_LIBRARY_PATH"), pastaBiblioteca);
    p.setProcessEnvironment(env);
    p.start(programa, {});
    if (!p.waitForFinished(60000)) {
        p.kill();
        return {-1, QStringLiteral("did not end")};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2,
            QString::fromLocal8Bit(p.readAllStandardError())};
}

TEST(Integracao, BibliotecaSemFuncoesEncerraComStatus2)
{
    const Saida s = roda(QStringLiteral(CONSOLE_EXE), QStringLiteral(PASTA_INCOMPLETA));
    EXPECT_EQ(s.status, 2) << s.erro.toStdString();
    EXPECT_TRUE(s.erro.contains(QStringLiteral("libtalorix.so"))) << s.erro.toStdString();
    EXPECT_TRUE(s.erro.contains(QStringLiteral("ECF_VendeItem"))) << s.erro.toStdString();
    EXPECT_TRUE(s.erro.contains(QStringLiteral("ECF_RetornoImpressoraMFD"))) << s.erro.toStdString();
    EXPECT_FALSE(s.erro.contains(QStringLiteral("ECF_AbrePortaSerial,"))) << s.erro.toStdString();
}

TEST(Integracao, SemBibliotecaEncerraComStatus2)
{
    // A copy of the program with no library folder beside it.
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("bin"));
    const QString copia = dir.filePath(QStringLiteral("bin/exemplo-vendrel"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(CONSOLE_EXE), copia));
    const Saida s = roda(copia, QString());
    EXPECT_EQ(s.status, 2) << s.erro.toStdString();
    EXPECT_TRUE(s.erro.contains(QStringLiteral("libtalorix.so"))) << s.erro.toStdString();
}

} // namespace
