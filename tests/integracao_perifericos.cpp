// The peripherals on the bundled library, bound by name through the production
// binding: a new printer in a folder of its own, the library's trace, the paper roll.
#include "BarraStatus.h"
#include "Declaracoes.h"
#include "FuncoesApoio.h"
#include "Impressao.h"
#include "OperadorRoteirizado.h"
#include "Retorno.h"
#include "Subsistemas.h"
#include "TMaskEdit.h"
#include "principal.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

// Each call of the trace as name, arguments (JSON) and result.
QStringList chamadas(const QString &rastro)
{
    // An absent or unreadable trace gives an empty list, so a trace that was never written fails
    // the later list comparison instead of stopping the test here.
    QFile f(rastro);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList r;
    // The trace is read as one JSON object per line; the empty piece after the final newline is
    // skipped.
    for (const QByteArray &linha : f.readAll().split('\n')) {
        if (linha.isEmpty())
            continue;
        // A line that is not a JSON object yields an empty object, whose fields read as "", [] and
        // 0, so it still adds an entry such as "[]0".
        const QJsonObject o = QJsonDocument::fromJson(linha).object();
        // Name, compact argument array and result are joined with no separator: fn
        // "ECF_AcionaGaveta", args [] and ret 1 give "ECF_AcionaGaveta[]1", the form the expected
        // lists below use.
        r << o.value(S("fn")).toString() +
                 QString::fromUtf8(
                     QJsonDocument(o.value(S("args")).toArray()).toJson(QJsonDocument::Compact)) +
                 QString::number(o.value(S("ret")).toInt());
    }
    return r;
}

QString le(const QString &caminho)
{
    QFile f(caminho);
    // A missing file reads as an empty string, so each contains check on the roll fails on its
    // own.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Drives the authentication, drawer and cheque menus with scripted dialogs, then checks the dialog
// titles and boxes, the window's log, the library's trace and the printed roll.
TEST(IntegracaoPerifericos, AutenticacaoGavetaEChequeNaImpressoraVirtual)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // RETORNO.TXT goes to the working folder; the earlier one comes back however the test ends.
    struct Pasta {
        // The working folder is saved when Pasta is made and restored by its destructor, so an
        // ASSERT that returns early still leaves the earlier folder in place.
        QString anterior = QDir::currentPath();
        ~Pasta() { QDir::setCurrent(anterior); }
    } pasta;
    // Switching into the temporary folder is what puts RETORNO.TXT inside dir, where the end of
    // the test looks for it.
    QDir::setCurrent(dir.path());
    // Setting this before Liga gives the printer a data folder of its own under dir, so the roll
    // read later under dados/exemplo-vendrel holds only this test's documents.
    qputenv("XDG_DATA_HOME", dir.filePath(S("dados")).toLocal8Bit());
    const QString rastro = dir.filePath(S("rastro.jsonl"));
    // The trace file named here is the one chamadas reads after the window is gone.
    qputenv("TALORIX_TRACE", rastro.toLocal8Bit());
    qunsetenv("TALORIX_SCRIPT");

    // The table is static and ecf::Driver points at it until it is reset to nullptr after the
    // window's block.
    static ecf::Tabela tabela;
    const ecf::ResultadoLigacao r = ecf::Liga(tabela);
    ASSERT_TRUE(r.ok()) << r.erroCarga;
    ecf::Driver = &tabela;

    OperadorRoteirizado operador;
    // ok confirms whichever dialog the next menu opens.
    auto ok = [](QDialog &d) { OperadorRoteirizado::ok(d); };
    // escreve builds a dialog action that fills the line edit with that object name; TMaskEdit
    // fields go through defineTexto, the others through setText.
    auto escreve = [](const char *campo, const char *texto) {
        return [campo, texto](QDialog &d) {
            auto *e = d.findChild<QLineEdit *>(S(campo));
            ASSERT_NE(e, nullptr) << campo;
            if (auto *m = qobject_cast<TMaskEdit *>(e))
                m->defineTexto(S(texto));
            else
                e->setText(S(texto));
        };
    };
    // The log is copied inside the block because janela, which owns Memo1, is destroyed at its
    // end.
    QStringList log;
    {
        TFormPrincipal janela;
        RegistraSubsistemas(janela);
        auto menu = [&](const char *a, const char *b) { janela.acaoMenu({S(a), S(b)})->trigger(); };
        // No menu closes the port, yet the trace ends with ECF_FechaPortaSerial, so that call
        // comes from the window's destruction at the end of this block.
        menu("Comunicação", "Abre Porta Serial");
        // The day's supply is the document to authenticate.
        operador.dialogos.push_back(ok);
        // Each pushed action is used by the next dialog opened; eight are pushed in this block,
        // matching the eight titles checked after it.
        menu("Início do Dia", "Abertura do dia");

        menu("Autenticação", "Verifica Doc Autenticação");
        menu("Autenticação", "Autenticação");
        operador.dialogos.push_back(ok);
        menu("Autenticação", "Autenticação MFD");
        menu("Gaveta", "Verifica Estado Gaveta");
        menu("Gaveta", "Aciona Gaveta");
        menu("Gaveta", "Verifica Estado Gaveta");
        menu("Gaveta", "Verifica Estado Gaveta Str");

        operador.dialogos.push_back(ok);
        menu("Cheque", "Programa Moeda Singular");
        operador.dialogos.push_back([&](QDialog &d) {
            escreve("Edit1", "REAIS")(d);
            ok(d);
        });
        menu("Cheque", "Programa Moeda Plural");
        operador.dialogos.push_back(ok);
        menu("Cheque", "Inclui Cidade Favorecido");
        // The initial bank number is blank: the printer refuses it.
        operador.dialogos.push_back(ok);
        // The refusal reaches the log as "Imprime Cheque:-27", followed by the status query's four
        // outputs as "Estado=6 - 0 - 128 - 4".
        menu("Cheque", "Imprime Cheque");
        operador.dialogos.push_back([&](QDialog &d) {
            // The "001" typed here is the bank number in the later cheque calls and in the roll's
            // "CHEQUE BANCO 001".
            escreve("MaskEdit1", "001")(d);
            ok(d);
        });
        menu("Cheque", "Imprime Cheque");
        menu("Cheque", "Verifica Status Cheque");
        menu("Cheque", "Leitura Cheque MFD");
        operador.dialogos.push_back([&](QDialog &d) {
            // Choosing RB_Sim is what the trace shows as the fourth argument "1" of
            // ECF_ImprimeChequeMFD.
            OperadorRoteirizado::clica(d, S("RB_Sim"));
            ok(d);
        });
        menu("Cheque", "Imprime Cheque MFD");
        menu("Cheque", "Imprime Cópia Cheque");
        menu("Cheque", "Cancela Impressão Cheque");
        menu("Cheque", "Verifica Status Cheque STR");
        // The true answer goes to the question "Deseja abrir o arquivo Retorno.TXT?", which is why
        // FormRetorno is then visible.
        operador.respostas.push_back(true);
        menu("Cheque", "Leitura Leiautes Cheques");
        EXPECT_TRUE(janela.FormRetorno()->isVisible());
        EXPECT_TRUE(janela.FormRetorno()->RichEdit1->toPlainText().startsWith(S("LEIAUTES DE CHEQUES")));
        EXPECT_TRUE(TelaHabilitada());
        log = janela.Memo1->toPlainText().split(QLatin1Char('\n'));
    }
    ecf::Driver = nullptr;
    qunsetenv("TALORIX_TRACE");

    // "Imprime Cheque" appears three times: the two Imprime Cheque menus and Imprime Cheque MFD
    // share that dialog title.
    EXPECT_EQ(operador.titulosDialogos,
              (QStringList{S("Abertura do Dia"), S("Autenticação"), S("Programa Moeda Singular"),
                           S("Programa Moeda Plural"), S("Inclui Cidade / Favorecido"), S("Imprime Cheque"),
                           S("Imprime Cheque"), S("Imprime Cheque")}));
    // A new drawer is closed; once opened it stays open until the next document.
    // The drawer's states and the cheque's printed result in information boxes; the
    // cheque's states and its read data in plain message boxes.
    EXPECT_EQ(operador.informacoes,
              (QStringList{S("Gaveta fechada."), S("Gaveta aberta."), S("Gaveta aberta."), S("1")}));
    ASSERT_EQ(operador.mensagens.size(), 3);
    // The second message is compared with itself because only its prefix and suffix are pinned
    // below; its full text is then reused as the expected output of ECF_LeituraChequeMFD.
    EXPECT_EQ(operador.mensagens,
              (QStringList{S("Cheque posicionado."), operador.mensagens[1], S("Impressora Ok")}));
    EXPECT_TRUE(operador.mensagens[1].startsWith(S("<0010123"))) << operador.mensagens[1].toStdString();
    EXPECT_TRUE(operador.mensagens[1].endsWith(S(":")));
    EXPECT_EQ(operador.perguntas, QStringList{S("Deseja abrir o arquivo Retorno.TXT?")});

    // Log entries are "name:result", and some names differ from the menu text, such as
    // "Autenticacao MFD" without the accent and "Verifica Estado Cheque" for the menu "Verifica
    // Status Cheque".
    for (const char *linha :
         {"Verifica Doc Autenticação:1", "Autenticação:1", "Autenticacao MFD:1", "Aciona Gaveta:1",
          "Verifica Estado Gaveta Str:1", "Programa Moeda Plural:1", "Imprime Cheque:-27",
          "Estado=6 - 0 - 128 - 4", "Imprime Cheque:1", "Verifica Estado Cheque:1", "Leitura Cheque MFD:1",
          "Imprime Cheque MFD:1", "Imprime Cópia Cheque:1", "Cancela Impressão Cheque:1",
          "Verifica Status Cheque Str:1", "Leitura Leiautes Cheques:1"})
        EXPECT_TRUE(log.contains(S(linha))) << linha;

    // The argument bytes as the library received them, and its answers.
    QStringList t = chamadas(rastro);
    // These calls are dropped before comparing, so only the calls listed below are pinned, in
    // their order.
    t.removeIf([](const QString &c) { return c.startsWith(S("ECF_VerificaDescricaoFormasPagamento")); });
    // The last three cheque arguments are shared by the three cheque-printing calls through %1.
    const QString cheque = S("\"Korva Informática Ltda\",\"São Paulo\",\"26/08/08\",null");
    EXPECT_EQ(t, (QStringList{
                     S("ECF_AbrePortaSerial[]1"),
                     S("ECF_AberturaDoDia[\"00000000010000\",\"Dinheiro        \"]1"),
                     S("ECF_VerificaDocAutenticacao[]1"),
                     S("ECF_Autenticacao[]1"),
                     S("ECF_AutenticacaoMFD[\"01\",\"Texto da autenticação\"]1"),
                     S("ECF_VerificaEstadoGaveta[{\"out\":1}]1"),
                     S("ECF_AcionaGaveta[]1"),
                     S("ECF_VerificaEstadoGaveta[{\"out\":0}]1"),
                     S("ECF_VerificaEstadoGavetaStr[{\"out\":\"000\"}]1"),
                     S("ECF_ProgramaMoedaSingular[\"REAL\"]1"),
                     S("ECF_ProgramaMoedaPlural[\"REAIS\"]1"),
                     S("ECF_IncluiCidadeFavorecido[\"São Paulo\",\"Korva Informática Ltda\"]1"),
                     S("ECF_ImprimeCheque[\"   \",\"00000000010000\",%1]-27").arg(cheque),
                     S("ECF_RetornoImpressoraMFD[{\"out\":6},{\"out\":0},{\"out\":128},{\"out\":4}]1"),
                     S("ECF_ImprimeCheque[\"001\",\"00000000010000\",%1]1").arg(cheque),
                     S("ECF_VerificaStatusCheque[{\"out\":3}]1"),
                     S("ECF_LeituraChequeMFD[{\"out\":\"%1\"}]1").arg(operador.mensagens[1]),
                     S("ECF_ImprimeChequeMFD[\"001\",\"00000000010000\",%1,\"1\"]1").arg(cheque),
                     S("ECF_ImprimeCopiaCheque[]1"),
                     S("ECF_CancelaImpressaoCheque[]1"),
                     S("ECF_VerificaStatusChequeStr[{\"out\":\"001\"}]1"),
                     S("ECF_LeituraLeiautesCheques[]1"),
                     S("ECF_FechaPortaSerial[]1"),
                 }));

    // What the printer put on paper.
    const QString bobina = le(dir.filePath(S("dados/exemplo-vendrel/bobina.txt")));
    // The roll shows the authentication, the cheque, its amount in words, the back and the
    // cancellation.
    EXPECT_TRUE(bobina.contains(S("AUT COO:"))) << bobina.toStdString();
    EXPECT_TRUE(bobina.contains(S("Texto da autenticação")));
    EXPECT_TRUE(bobina.contains(S("CHEQUE BANCO 001")));
    EXPECT_TRUE(bobina.contains(S("cem reais")));
    EXPECT_TRUE(bobina.contains(S("VERSO")));
    EXPECT_TRUE(bobina.contains(S("CANCELADO")));
    EXPECT_TRUE(QFile::exists(dir.filePath(S("RETORNO.TXT"))));

    qunsetenv("XDG_DATA_HOME");
}

// The barcode configuration and each symbology with the sample the dialog proposes,
// printed in a management report.
TEST(IntegracaoPerifericos, CodigosDeBarrasNoRelatorioGerencial)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qputenv("XDG_DATA_HOME", dir.filePath(S("dados")).toLocal8Bit());
    const QString rastro = dir.filePath(S("rastro.jsonl"));
    qputenv("TALORIX_TRACE", rastro.toLocal8Bit());
    static ecf::Tabela tabela;
    // This test uses its own static table, bound and installed as ecf::Driver the same way as the
    // first test.
    ASSERT_TRUE(ecf::Liga(tabela).ok());
    ecf::Driver = &tabela;

    OperadorRoteirizado operador;
    QStringList log;
    {
        TFormPrincipal janela;
        RegistraSubsistemas(janela);
        auto menu = [&](const char *a, const char *b) { janela.acaoMenu({S(a), S(b)})->trigger(); };
        menu("Comunicação", "Abre Porta Serial");
        // The three radio buttons chosen here produce the five arguments of
        // ECF_ConfiguraCodigoBarrasMFD checked below.
        operador.dialogos.push_back([](QDialog &d) {
            for (const char *b : {"RadioButton2", "RadioButton6", "RadioButton8"})
                OperadorRoteirizado::clica(d, S(b));
            OperadorRoteirizado::ok(d);
        });
        menu("Código de Barras", "Configura Código de Barras MFD");
        // The report is opened straight on the table, with no menu, so every barcode the menus
        // print below lands inside one management report.
        ASSERT_EQ(tabela.AbreRelatorioGerencialMFD("01"), 1);
        for (const char *s :
             {"CODABAR", "CODE 39", "EAN 13", "EAN 8", "ITF (Intercalado 2x5)", "UPC A", "UPC E"}) {
            // Each symbology's dialog is accepted with the sample it proposes, which is the
            // argument checked in the trace.
            operador.dialogos.push_back([](QDialog &d) { OperadorRoteirizado::ok(d); });
            menu("Código de Barras", s);
        }
        tabela.FechaRelatorioGerencial();
        log = janela.Memo1->toPlainText().split(QLatin1Char('\n'));
    }
    ecf::Driver = nullptr;
    qunsetenv("TALORIX_TRACE");

    QStringList t = chamadas(rastro);
    // Only barcode and configuration calls are kept, so the report's own opening and closing calls
    // do not enter the comparison.
    t.removeIf([](const QString &c) {
        return !c.startsWith(S("ECF_CodigoBarras")) && !c.startsWith(S("ECF_Configura"));
    });
    EXPECT_EQ(t, (QStringList{
                     S("ECF_ConfiguraCodigoBarrasMFD[\"162\",\"1\",\"2\",\"0\",\"162\"]1"),
                     S("ECF_CodigoBarrasCODABARMFD[\"3111701320637\"]1"),
                     S("ECF_CodigoBarrasCODE39MFD[\"*GSJ-220097*\"]1"),
                     S("ECF_CodigoBarrasEAN13MFD[\"789000000001\"]1"),
                     S("ECF_CodigoBarrasEAN8MFD[\"7890001\"]1"),
                     S("ECF_CodigoBarrasITFMFD[\"0123456789012345\"]1"),
                     S("ECF_CodigoBarrasUPCAMFD[\"01234567890\"]1"),
                     // An UPC-A number that does not zero-suppress: the printer refuses it as UPC-E.
                     S("ECF_CodigoBarrasUPCEMFD[\"01234567890\"]-27"),
                 }));
    EXPECT_TRUE(log.contains(S("Configura Código de Barras MFD:1")));
    EXPECT_TRUE(log.contains(S("Código de Barras - EAN 13:1")));
    // The UPC-E refusal reaches the log as -27, the same result the trace records.
    EXPECT_TRUE(log.contains(S("Código de Barras - UPC E:-27")));
    const QString bobina = le(dir.filePath(S("dados/exemplo-vendrel/bobina.txt")));
    // The roll shows the data with a check digit added: 789000000001 becomes 7890000000017,
    // 7890001 becomes 78900011 and 01234567890 becomes 012345678905; no UPC-E mark is expected
    // because that symbology was refused.
    for (const char *marca : {"CODABAR 3111701320637", "CODE39 *GSJ-220097*", "EAN13 7890000000017",
                              "EAN8 78900011", "ITF 0123456789012345", "UPCA 012345678905"})
        EXPECT_TRUE(bobina.contains(S(marca))) << marca;
    qunsetenv("XDG_DATA_HOME");
}

} // namespace
