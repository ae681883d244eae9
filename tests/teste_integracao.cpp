// The console on the bundled library, bound by name through the production
// binding, with the library's trace and script.
#include "BarraStatus.h"
#include "Caminhos.h"
#include "Declaracoes.h"
#include "FuncoesApoio.h"
#include "Gravacao.h"
#include "Impressao.h"
#include "Inicio.h"
#include "OperadorRoteirizado.h"
#include "Retorno.h"
#include "Subsistemas.h"
#include "TMaskEdit.h"
#include "principal.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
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
        RegistraSubsistemas(janela);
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

// A whole sale through the menu, on the bundled library: every call the console
// makes, with its argument bytes, as the library's trace records it.
TEST(Integracao, VendaCompletaNoRastro)
{
    QTemporaryDir dir;
    const QString rastro = dir.filePath(QStringLiteral("venda.jsonl"));
    qputenv("TALORIX_TRACE", rastro.toLocal8Bit());
    qunsetenv("TALORIX_SCRIPT");
    static ecf::Tabela tabela;
    ASSERT_TRUE(ecf::Liga(tabela).ok());
    ecf::Driver = &tabela;

    OperadorRoteirizado operador;
    auto ok = [](QDialog &d) { OperadorRoteirizado::ok(d); };
    {
        TFormPrincipal janela;
        RegistraSubsistemas(janela);
        auto menu = [&](const QString &a, const QString &b) { janela.acaoMenu({a, b})->trigger(); };
        const QString cupom = QStringLiteral("Cupom Fiscal");
        menu(QStringLiteral("Comunicação"), QStringLiteral("Abre Porta Serial"));
        operador.dialogos.push_back(ok);
        menu(QStringLiteral("Início do Dia"), QStringLiteral("Abertura do dia"));
        operador.dialogos.push_back(ok);
        menu(cupom, QStringLiteral("Abre Cupom"));
        // Three items, one in each form; each sale dialog sells on OK and stays open.
        for (const char *venda : {"Vende Item", "Vende Item 3 decimais", "Vende Item Departamento"}) {
            operador.dialogos.push_back([](QDialog &d) {
                OperadorRoteirizado::ok(d);
                EXPECT_TRUE(d.isVisible());
            });
            menu(cupom, QString::fromUtf8(venda));
        }
        operador.dialogos.push_back(ok);
        menu(cupom, QStringLiteral("Inicia Fechamento do Cupom"));
        // Two payments of 1,00 (the dialog keeps the amount typed for the first): the
        // first method as offered, then one typed in. The printer takes no payment
        // once the total (3,00 less the 1,00 discount) is paid.
        operador.dialogos.push_back([](QDialog &d) {
            d.findChild<TMaskEdit *>(QStringLiteral("MaskEdit1"))
                ->defineTexto(QStringLiteral("000000000001,00"));
            OperadorRoteirizado::ok(d);
        });
        menu(cupom, QStringLiteral("Efetua Forma de Pagamento"));
        operador.dialogos.push_back([](QDialog &d) {
            d.findChild<QComboBox *>(QStringLiteral("ComboBox1"))->setEditText(QStringLiteral("Cheque"));
            OperadorRoteirizado::ok(d);
        });
        menu(cupom, QStringLiteral("Efetua Forma de Pagamento"));
        operador.dialogos.push_back(ok);
        menu(cupom, QStringLiteral("Termina Fechamento Cupom"));
        EXPECT_TRUE(TelaHabilitada());
        EXPECT_EQ(janela.StatusBar1->texto(1), QStringLiteral("Comando Executado com sucesso!"));
    }
    ecf::Driver = nullptr;
    qunsetenv("TALORIX_TRACE");

    // The calls, with the answers of the captures left out (their layout is the
    // library's own business).
    QStringList chamadas;
    for (const QString &linha : linhas(rastro)) {
        const QJsonObject o = QJsonDocument::fromJson(linha.toUtf8()).object();
        QJsonArray args = o.value(QStringLiteral("args")).toArray();
        const QString fn = o.value(QStringLiteral("fn")).toString();
        if (fn == QStringLiteral("ECF_RetornoAliquotas") ||
            fn == QStringLiteral("ECF_VerificaDescricaoFormasPagamento"))
            args = QJsonArray{QStringLiteral("...")};
        chamadas << fn + QString::fromUtf8(QJsonDocument(args).toJson(QJsonDocument::Compact)) +
                        QString::number(o.value(QStringLiteral("ret")).toInt());
    }
    const QString formas = QStringLiteral("ECF_VerificaDescricaoFormasPagamento[\"...\"]1");
    const QString aliquotas = QStringLiteral("ECF_RetornoAliquotas[\"...\"]1");
    EXPECT_EQ(
        chamadas,
        (QStringList{
            QStringLiteral("ECF_AbrePortaSerial[]1"),
            formas,
            QStringLiteral("ECF_AberturaDoDia[\"00000000010000\",\"Dinheiro        \"]1"),
            QStringLiteral("ECF_AbreCupom[\"1234567890\"]1"),
            aliquotas,
            QStringLiteral("ECF_VendeItem[\"78900000012345\",\"Descrição do produto\",\"1800\",\"I\","
                           "\"0001\",2,\"000001,00\",\"$\",\"00000000\"]1"),
            aliquotas,
            QStringLiteral("ECF_VendeItemTresDecimais[\"78900000012345\",\"Descrição do produto com "
                           "201 caracteres\",\"1800\",\"0001\",\"00001,000\",\"A\",\"0000\"]1"),
            aliquotas,
            QStringLiteral("ECF_VendeItemDepartamento[\"12345678901234567901234567890123456790123456789"
                           "\",\"Descrição do produto com 201 caracteres\",\"1800\",\"000001000\","
                           "\"0001000\",\"0000000000\",\"0000000000\",\"00\",\"UN\"]1"),
            QStringLiteral("ECF_IniciaFechamentoCupom[\"D\",\"$\",\"00000100\"]1"),
            formas,
            QStringLiteral("ECF_EfetuaFormaPagamento[\"Dinheiro        \",\"00000000000100\"]1"),
            formas,
            QStringLiteral("ECF_EfetuaFormaPagamento[\"Cheque\",\"00000000000100\"]1"),
            QStringLiteral("ECF_TerminaFechamentoCupom[\"\\u0010EVolte Sempre\\r\\n\\u0010BObrigado pela "
                           "preferencia!\"]1"),
            QStringLiteral("ECF_FechaPortaSerial[]1"),
        }));
    // The promotional message's bytes as the trace line holds them: 0x10, CR and LF escaped.
    EXPECT_TRUE(
        linhas(rastro)
            .at(linhas(rastro).size() - 2)
            .contains(QStringLiteral("\"\\u0010EVolte Sempre\\r\\n\\u0010BObrigado pela preferencia!\"")));
}

// "--gravar ARQUIVO": the recording library bound in place of the library found by
// name, which it forwards to; every call of the session in the file.
TEST(Integracao, GravarPoeOGravadorNaFrenteDaBibliotecaQueSeriaUsada)
{
    struct Caso {
        std::vector<const char *> args;
        std::optional<std::string> arquivo;
    };
    const Caso casos[] = {
        {{"exemplo-vendrel"}, std::nullopt},
        {{"exemplo-vendrel", "--gravar", "a.jsonl"}, "a.jsonl"},
        {{"exemplo-vendrel", "--gravar=b.jsonl"}, "b.jsonl"},
        {{"exemplo-vendrel", "--gravar"}, ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ArquivoDeGravacao(int(c.args.size()), const_cast<char **>(c.args.data())), c.arquivo)
            << c.args.size();
    const char *semArquivo[] = {"exemplo-vendrel", "--gravar"};
    EXPECT_EQ(BibliotecaDaSessao(2, const_cast<char **>(semArquivo)), std::nullopt);

    QTemporaryDir dir;
    const QByteArray arquivo = dir.filePath(QStringLiteral("sessao.jsonl")).toLocal8Bit();
    const char *args[] = {"exemplo-vendrel", "--gravar", arquivo.constData()};
    const std::optional<std::string> biblioteca = BibliotecaDaSessao(3, const_cast<char **>(args));
    ASSERT_TRUE(biblioteca);
    EXPECT_TRUE(QString::fromStdString(*biblioteca).endsWith(QStringLiteral("/lib/gravador/libtalorix.so")));
    const QString embutida =
        QFileInfo(QFileInfo(QStringLiteral(CONSOLE_EXE)).path() + QStringLiteral("/../lib/libtalorix.so"))
            .canonicalFilePath();
    EXPECT_EQ(QString::fromLocal8Bit(qgetenv("TALORIX_ALVO")), embutida);

    static ecf::Tabela tabela;
    ASSERT_TRUE(ecf::Liga(tabela, biblioteca->c_str()).ok());
    char cupom[7] = "";
    EXPECT_EQ(tabela.AbrePortaSerial(), 1);
    EXPECT_EQ(tabela.NumeroCupom(cupom), 1);
    EXPECT_EQ(tabela.FechaPortaSerial(), 1);
    const QStringList t = linhas(QString::fromLocal8Bit(arquivo));
    ASSERT_EQ(t.size(), 3);
    EXPECT_TRUE(
        t[1].startsWith(QStringLiteral("{\"seq\":2,\"fn\":\"ECF_NumeroCupom\",\"args\":[{\"out\":\"") +
                        QString::fromLatin1(cupom) + QStringLiteral("\"}],\"ret\":1,\"time\":\"")))
        << t[1].toStdString();
    qunsetenv("TALORIX_ALVO");
    qunsetenv("TALORIX_GRAVACAO");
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

// The two queries only the bundled library answers may be missing from a library:
// it still binds, and each answers "not executed".
TEST(Integracao, FuncoesOpcionaisPodemFaltar)
{
    static ecf::Tabela tabela;
    const ecf::ResultadoLigacao r = ecf::Liga(
        tabela, (QStringLiteral(PASTA_INCOMPLETA) + QStringLiteral("/libtalorix.so")).toLocal8Bit());
    ASSERT_TRUE(r.carregada) << r.erroCarga;
    // Everything but the two it exports and the two a library may lack.
    EXPECT_EQ(int(r.faltando.size()), ecf::TotalFuncoes - 4);
    for (const char *nome : {"ECF_UltimoItemVendido", "ECF_ContadorFitaDetalheMFD", "ECF_AbrePortaSerial"})
        EXPECT_EQ(std::count(r.faltando.begin(), r.faltando.end(), std::string(nome)), 0) << nome;
    ASSERT_NE(tabela.UltimoItemVendido, nullptr);
    ASSERT_NE(tabela.ContadorFitaDetalheMFD, nullptr);
    char item[5] = "xxxx", cfd[7] = "yyyyyy";
    EXPECT_EQ(tabela.UltimoItemVendido(item), 0);
    EXPECT_EQ(tabela.ContadorFitaDetalheMFD(cfd), 0);
    EXPECT_STREQ(item, "xxxx"); // untouched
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

// The console works in the folder "C:\KORVA" maps to: a bare name the library writes
// ("RETORNO.TXT") is the file the file-open dialog proposes, and the offer opens it.
TEST(Integracao, PastaDeTrabalhoEhADoDialogo)
{
    const QString inicial = QDir::currentPath();
    ASSERT_TRUE(EntraPastaTrabalho());
    const QString pasta = QString::fromStdString(ecf::MapeiaCaminho("C:\\KORVA"));
    EXPECT_EQ(QDir::currentPath(), QDir(pasta).canonicalPath());
    QFile::remove(QStringLiteral("RETORNO.TXT"));

    qunsetenv("TALORIX_TRACE");
    qunsetenv("TALORIX_SCRIPT");
    static ecf::Tabela tabela;
    ASSERT_TRUE(ecf::Liga(tabela).ok());
    ecf::Driver = &tabela;
    OperadorRoteirizado operador;
    {
        TFormPrincipal janela;
        RegistraSubsistemas(janela);
        ASSERT_EQ(tabela.AbrePortaSerial(), 1);
        ASSERT_EQ(tabela.LeituraXSerial(), 1);
        // The dialog's preset, in its initial folder, is the file just written.
        const QFileInfo proposto(
            QDir(QString::fromStdString(ecf::MapeiaCaminho(janela.OpenDialog1.pastaInicial.toStdString())))
                .filePath(janela.OpenDialog1.nomeArquivo));
        ASSERT_TRUE(proposto.isFile()) << proposto.filePath().toStdString();
        EXPECT_EQ(proposto.canonicalFilePath(), QFileInfo(QStringLiteral("RETORNO.TXT")).canonicalFilePath());

        // The offer, with the dialog cancelled, loads the preset name.
        UltimoRetorno = 1;
        operador.respostas.push_back(true);
        janela.ofereceArquivo(
            {QStringLiteral("Deseja abrir o arquivo RETORNO.TXT?"), QStringLiteral("RETORNO.TXT")},
            UltimoRetorno);
        EXPECT_TRUE(operador.erros.isEmpty());
        EXPECT_TRUE(janela.FormRetorno()->isVisible());
        EXPECT_TRUE(janela.FormRetorno()->RichEdit1->toPlainText().contains(QStringLiteral("LEITURA X")));

        // A typed name of a file that is not there gets the viewer's own message, naming
        // the file as the dialog gave it: in the folder it showed.
        operador.respostas.push_back(true);
        operador.arquivos.push_back(QStringLiteral("NAOEXISTE.TXT"));
        janela.ofereceArquivo(
            {QStringLiteral("Deseja abrir o arquivo RETORNO.TXT?"), QStringLiteral("RETORNO.TXT")},
            UltimoRetorno);
        EXPECT_EQ(operador.erros, QStringList{QStringLiteral("Cannot open file ") +
                                              QDir(pasta).filePath(QStringLiteral("NAOEXISTE.TXT"))});
        tabela.FechaPortaSerial();
    }
    ecf::Driver = nullptr;
    QDir::setCurrent(inicial);
}
