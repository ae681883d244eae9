// A day at the store made through the console with "--gravar", the recording library
// in front of the bundled library, then replayed by exemplo-vendrel-reproduz on a new
// bundled printer with the clock standing at the recording's moments: the same
// answers, the same paper roll and the same files.
#include "Caminhos.h"
#include "Declaracoes.h"
#include "FuncoesApoio.h"
#include "Gravacao.h"
#include "Inicio.h"
#include "OperadorRoteirizado.h"
#include "Subsistemas.h"
#include "TMaskEdit.h"
#include "principal.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <gtest/gtest.h>
#include <map>

namespace {

using O = OperadorRoteirizado;

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

// Every file under `pasta`, by its path there, with its bytes.
std::map<QString, QByteArray> arquivos(const QString &pasta)
{
    // Keys are paths relative to `pasta` and std::map keeps them sorted, so comparing two results
    // checks the same set of files with the same bytes whatever order the directory walk used.
    // Hidden files are included and subfolders are walked.
    std::map<QString, QByteArray> r;
    for (QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString caminho = it.next();
        QFile f(caminho);
        r[QDir(pasta).relativeFilePath(caminho)] =
            f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?");
    }
    return r;
}

QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    // A missing or unreadable file gives an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(IntegracaoGravacao, DiaPeloConsoleGravadoEReproduzidoSemDivergencias)
{
    QTemporaryDir dir;
    const QString original = dir.filePath(S("original")), nova = dir.filePath(S("nova"));
    const QString gravacao = dir.filePath(S("dia.jsonl"));
    // The printer's data and its mapped drive go under `original`, which is why the checks below
    // look for the files there.
    qputenv("XDG_DATA_HOME", original.toLocal8Bit());
    qunsetenv("TALORIX_TRACE");
    qunsetenv("TALORIX_SCRIPT");
    qunsetenv("TALORIX_RELOGIO");
    // EntraPastaTrabalho changes the working folder, so the old one is kept to be restored once
    // the window is gone.
    const QString anterior = QDir::currentPath();

    // As the console starts with "--gravar": the recording library bound by its path.
    const QByteArray arquivo = gravacao.toLocal8Bit();
    const char *args[] = {"exemplo-vendrel", "--gravar", arquivo.constData()};
    const std::optional<std::string> biblioteca = BibliotecaDaSessao(3, const_cast<char **>(args));
    ASSERT_TRUE(biblioteca);
    ASSERT_TRUE(EntraPastaTrabalho());
    // Static so the table stays alive for as long as ecf::Driver points at it.
    static ecf::Tabela tabela;
    ASSERT_TRUE(ecf::Liga(tabela, biblioteca->c_str()).ok());
    ecf::Driver = &tabela;

    O operador;
    auto ok = [](QDialog &d) { O::ok(d); };
    // Builds a dialog action that types `t` into the masked field `campo` and then presses OK.
    auto valor = [](const char *campo, const char *t) {
        return [campo, t](QDialog &d) {
            d.findChild<TMaskEdit *>(S(campo))->defineTexto(S(t));
            O::ok(d);
        };
    };
    // Picks entry 2 of the payment combo and types the amount, for the card payments and the card
    // slip.
    auto cartao = [](const char *t) {
        return [t](QDialog &d) {
            d.findChild<QComboBox *>(S("ComboBox1"))->setCurrentIndex(2);
            d.findChild<TMaskEdit *>(S("MaskEdit1"))->defineTexto(S(t));
            O::ok(d);
        };
    };
    QStringList falhas;
    {
        // The window lives in this block so it is destroyed before the driver pointer is cleared
        // and the working folder is restored.
        TFormPrincipal janela;
        RegistraSubsistemas(janela);
        // Dialog actions are queued before the trigger because each modal dialog the command opens
        // takes the next queued action.
        auto menu = [&](std::initializer_list<const char *> caminho, std::vector<O::AcaoDialogo> acoes = {}) {
            for (O::AcaoDialogo &acao : acoes)
                operador.dialogos.push_back(std::move(acao));
            QStringList c;
            for (const char *p : caminho)
                c << S(p);
            QAction *a = janela.acaoMenu(c);
            // ASSERT only leaves this lambda, so a missing menu entry fails the test while the
            // later commands still run.
            ASSERT_NE(a, nullptr) << c.join(S("/")).toStdString();
            a->trigger();
            EXPECT_TRUE(TelaHabilitada()) << c.last().toStdString();
            // Any command whose last return code is not 1 is collected by name and reported once
            // at the end, instead of stopping the day part way through.
            if (UltimoRetorno != 1)
                falhas << c.last();
        };
        const char *cupom = "Cupom Fiscal", *tef = "Comprovante Crédito e Débito (TEF)",
                   *comp = "Comprovantes", *rel = "Relatório Gerencial";
        menu({"Comunicação", "Abre Porta Serial"});
        menu({"Início do Dia", "Abertura do dia"}, {ok});
        // A sale paid half in cash, half by card, and the card's slip.
        menu({cupom, "Abre Cupom"}, {ok});
        menu({cupom, "Vende Item"}, {ok});
        menu({cupom, "Totaliza Cupom MFD"});
        menu({cupom, "Efetua Forma de Pagamento"}, {valor("MaskEdit1", "000000000000,50")});
        menu({cupom, "Efetua Forma de Pagamento"}, {cartao("000000000000,50")});
        menu({cupom, "Termina Fechamento Cupom"}, {ok});
        menu({tef, "Abre Comprovante Não Fiscal Vinculado"}, {cartao("000000000000,50")});
        menu({tef, "Usa Comprovante Não Fiscal Vinculado TEF"}, {ok});
        menu({tef, "Fecha Comprovante Não Fiscal Vinculado"});
        // A non-fiscal receipt, a management report, the readings and the Z.
        menu({comp, "Suprimento"}, {ok});
        menu({comp, "Recebimento Não Fiscal"}, {valor("MaskEdit2", "01")});
        menu({rel, "Relatório Gerencial"}, {ok});
        menu({rel, "Fecha Relatório Gerencial"});
        menu({"Leituras Fiscais", "Leitura X"});
        menu({"Encerramento do Dia", "Redução Z"}, {[](QDialog &d) {
                 d.findChild<QDateEdit *>(S("DateTimePicker1"))->setDate(QDate::currentDate());
                 d.findChild<QTimeEdit *>(S("DateTimePicker2"))->setTime(QTime::currentTime());
                 O::ok(d);
             }});
        // Files: the serial X reading and the type 60 records, not opened afterwards.
        menu({"Movimento Gravado ECF", "Leitura X Serial"});
        menu({"Sintegra", "Registros Tipo 60"});
        // The status screens the day's end is checked with.
        menu({"Status", "Contadores"});
    }
    ecf::Driver = nullptr;
    QDir::setCurrent(anterior);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(S(", ")).toStdString();

    const QString drive = S("/exemplo-vendrel/drive_c");
    EXPECT_TRUE(QFileInfo::exists(original + drive + S("/KORVA/RETORNO.TXT")));
    EXPECT_TRUE(QFileInfo::exists(original + drive + S("/KORVA/SINTEGRA.TXT")));

    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // These variables are removed so the replay tool starts only from its arguments and not from
    // settings left in this process.
    for (const char *v :
         {"TALORIX_ALVO", "TALORIX_GRAVACAO", "TALORIX_TRACE", "TALORIX_SCRIPT", "TALORIX_RELOGIO"})
        ambiente.remove(S(v));
    p.setProcessEnvironment(ambiente);
    const QString relatorio = dir.filePath(S("relatorio.json"));
    // The replay tool is found in the console executable's folder. It replays the recording into a
    // fresh data folder `nova` with the clock fixed, and writes its report as JSON.
    p.start(QFileInfo(S(CONSOLE_EXE)).path() + S("/exemplo-vendrel-reproduz"),
            {S("--fixa-relogio"), S("--pasta"), nova, S("--json"), relatorio, gravacao});
    // Waits up to 120 seconds; a replay that does not finish fails here.
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString()
                               << p.readAllStandardError().toStdString();
    const QJsonObject r = QJsonDocument::fromJson(conteudo(relatorio)).object();
    // More than 30 calls shows that the recording really captured the day.
    EXPECT_GT(r.value(S("calls")).toInt(), 30);
    EXPECT_EQ(r.value(S("divergent")).toInt(), 0);
    EXPECT_EQ(r.value(S("skipped_lines")).toInt(), 0);
    EXPECT_EQ(conteudo(nova + S("/exemplo-vendrel/bobina.txt")),
              conteudo(original + S("/exemplo-vendrel/bobina.txt")));
    // Without this check, two empty paper rolls would also count as equal.
    EXPECT_FALSE(conteudo(original + S("/exemplo-vendrel/bobina.txt")).isEmpty());
    // Every file the commands wrote on the mapped drive must match byte for byte, including
    // RETORNO.TXT and SINTEGRA.TXT.
    EXPECT_EQ(arquivos(nova + drive), arquivos(original + drive));
    // Cleared so that later tests in this process do not see them.
    qunsetenv("TALORIX_ALVO");
    qunsetenv("TALORIX_GRAVACAO");
}

} // namespace
