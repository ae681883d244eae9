// Fiscal memory readings and the fiscal data files: the range dialogs, Sintegra and
// the summary map, the downloads and the journal formatting, document capture, the
// goods table, the fiscal memory reproduction and CAT 52, each with its offer of
// the file written.
#include "BarraStatus.h"
#include "CapturaDocumentos.h"
#include "DadosMFD.h"
#include "Download.h"
#include "GeraRegistroCAT52.h"
#include "MenuArquivos.h"
#include "Operacao.h"
#include "ReproduzirMFMFD.h"
#include "Retorno.h"
#include "SeLData.h"
#include "SelReducao.h"
#include "Sintegra.h"
#include "TMaskEdit.h"
#include "TabelaComandos.h"
#include "TabelaMercadoriasServicos.h"

#include "Caminhos.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using O = OperadorRoteirizado;

// The second status-bar text after a command that returned 1; a return of 0 gives NaoExecutado
// below, and a refusal leaves a single blank instead.
const QString Sucesso = S("Comando Executado com sucesso!");
const QString NaoExecutado = S("Comando não executado!");
const QString PerguntaRetorno = S("Deseja abrir o arquivo RETORNO.TXT?");
const QString PerguntaSintegra = S("Deseja abrir o arquivo SINTEGRA.TXT?");
// The status query the program makes after a refused command; it appears in the expected calls
// right after the refused one and never after a return of 0 or 1.
const QString ConsultaStatus = S("ECF_RetornoImpressoraMFD(out, out, out, out)");
// The log lines that status query writes; the numbers match those queued by recusa, and the
// trailing empty string is the blank line the query leaves behind it.
const QStringList LinhasStatus = {S("RetornoImpressoraMFD:1"), S("Estado=6 - 0 - 1 - 18"), QString()};

// Today's date in the two-digit-year form that fills the eight positions of the "!99/99/00" date
// mask, so it can be compared with what the dialogs start with and pass on.
QString hoje()
{
    return QDate::currentDate().toString(S("dd/MM/yy"));
}

// A refusal of the printer: the command's code, then a status query that succeeds.
void recusa(DriverFalso &d, const char *fn, int ret = -27)
{
    // Queues `ret` as the next answer to `fn`; the status reply must be queued too, because a
    // refused command triggers the query right after it and the expected log depends on that
    // reply.
    d.responde(fn, ret);
    d.status(6, 0, 1, 18);
}

// A control of a dialog clicked as the operator clicks it.
void clica(QDialog &d, const char *nome)
{
    // A real click emits the button's signals, so the dialog's own handlers run (enabling groups,
    // switching masks), which setChecked on a radio button might not reproduce the same way.
    campo<QAbstractButton>(d, nome)->click();
}

// The files and readings a real printer takes seconds to make.
const QStringList ChamadasLongas = {
    S("ECF_LeituraMemoriaFiscalData"),
    S("ECF_LeituraMemoriaFiscalDataMFD"),
    S("ECF_LeituraMemoriaFiscalReducao"),
    S("ECF_LeituraMemoriaFiscalReducaoMFD"),
    S("ECF_LeituraMemoriaFiscalSerialData"),
    S("ECF_LeituraMemoriaFiscalSerialDataMFD"),
    S("ECF_LeituraMemoriaFiscalSerialReducao"),
    S("ECF_LeituraMemoriaFiscalSerialReducaoMFD"),
    S("ECF_LeituraXSerial"),
    S("ECF_MapaResumoMFD"),
    S("ECF_RegistrosTipo60"),
    S("ECF_RelatorioTipo60Analitico"),
    S("ECF_RelatorioTipo60AnaliticoMFD"),
    S("ECF_RelatorioTipo60Mestre"),
    S("ECF_RelatorioSintegraMFD"),
    S("ECF_DownloadSB"),
    S("ECF_DownloadMFD"),
    S("ECF_DownloadMF"),
    S("ECF_FormatoDadosMFD"),
    S("ECF_CapturaDocumentos"),
    S("ECF_TabelaMercadoriasServicos3404"),
    S("ECF_ReproduzirMemoriaFiscalMFD"),
    S("ECF_GeraRegistrosCAT52MFD"),
};

// Each test gets a fresh instance, but the cases inside one roda call share it, so files written
// and values typed in one case are still there for the next.
class Arquivos : public TabelaComandos {
protected:
    // The constructor body runs after trabalho_ has made its temporary folder, so the current
    // folder can be switched to it here.
    Arquivos()
    {
        // Bare names ("RETORNO.TXT") are in the working folder: one of the test's own.
        anterior_ = QDir::currentPath();
        // Files the program names without a folder, such as RETORNO.TXT, are then created and read
        // inside the temporary folder, never in the folder the test runner started in.
        QDir::setCurrent(trabalho_.path());
        // A previous command's success stands in UltimoRetorno: no offer may take it for its own.
        ultimoRetorno = 1;
        // Hides the viewer and clears its title before each case, so a viewer left open by an
        // earlier case cannot satisfy the next case's .visor expectation.
        antesDeCada = [this] {
            visor().hide();
            visor().setWindowTitle(QString());
        };
        // A hidden viewer reads as no title at all, so only a viewer shown by the current case
        // counts.
        tituloVisor = [this] { return visor().isVisible() ? visor().windowTitle() : QString(); };
        // What a real printer takes seconds for runs beside the event loop; the status
        // queries and the quick calls in the program's thread.
        confereThreads = true;
        // Only the calls listed in ChamadasLongas are expected off the program's thread; any other
        // call made there, or any listed call made on it, is what confereThreads checks for.
        aoLado = ChamadasLongas;
    }
    // The body runs before the members are destroyed, so the runner's folder is current again by
    // the time trabalho_ deletes the temporary one.
    ~Arquivos() override { QDir::setCurrent(anterior_); }

    // Writes a file where the Windows-style name maps to.
    static void escreve(const QString &windows, const QByteArray &conteudo = "conteúdo")
    {
        // The same mapping the program applies to its Windows-style paths, so the file lands
        // exactly where the program will look for it.
        const QString local = QString::fromStdString(ecf::MapeiaCaminho(windows.toStdString()));
        // Folders such as the one mapped from C:\KORVA do not exist in a fresh temporary folder;
        // they are created before the file is opened.
        QDir().mkpath(QFileInfo(local).path());
        QFile f(local);
        // A fatal assertion inside a helper returns only from the helper; the calling case goes on
        // and fails later on the missing content.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    // Where the Windows-style name maps to: the path the file-open dialog gives for it.
    static QString local(const QString &windows)
    {
        // Used where a test must hand over or compare the path a file-open dialog would really
        // give, not the Windows-style name.
        return QString::fromStdString(ecf::MapeiaCaminho(windows.toStdString()));
    }
    static void apaga(const QString &windows)
    {
        // The result is ignored: a file that is already absent is the state wanted.
        QFile::remove(QString::fromStdString(ecf::MapeiaCaminho(windows.toStdString())));
    }
    // The viewer the offers load files into; the main window owns it.
    TFormRetorno &visor() { return *janela->FormRetorno(); }

private:
    // Deleted with its content when the test ends, after the destructor has switched the current
    // folder back.
    QTemporaryDir trabalho_;
    // The folder current before the test, restored by the destructor.
    QString anterior_;
};

TEST_F(Arquivos, JanelasFeitasNoInicioNaOrdemDoPrograma)
{
    // The order expected is the program's own creation order for these nine dialogs.
    const QStringList nossas = {S("TFormSeLData"),
                                S("TFormSelReducao"),
                                S("TFormSintegra"),
                                S("TFormDownload"),
                                S("TFormDadosMFD"),
                                S("TFormCapturaDocumentos"),
                                S("TFormTabelaMercadoriasServicos"),
                                S("TFormReproduzirMFMFD"),
                                S("TFormGeraRegistrosCAT52MFD")};
    QStringList feitas = janela->ordemCriacao();
    feitas.removeIf([&](const QString &n) { return !nossas.contains(n); });
    EXPECT_EQ(feitas, nossas);
    for (const QString &n : nossas) {
        QWidget *w = janela->janela(n);
        ASSERT_NE(w, nullptr) << n.toStdString();
        // The class name is compared as well as the lookup name, so a dialog of the wrong class
        // registered under the right name fails here.
        EXPECT_EQ(w->metaObject()->className(), n);
        // Parented to the main window, so each is destroyed with it and stays over it when shown.
        EXPECT_EQ(w->parent(), janela.get());
        // Made at start-up but shown only when their menu entry runs.
        EXPECT_FALSE(w->isVisible());
    }
}

// The dialogs given by their outer size: framed (a border of 4 on each side and the
// title bar), each is that size.
TEST_F(Arquivos, TamanhosExternosDosDialogos)
{
    // Each case pairs a dialog's lookup name with its expected outer size.
    const struct {
        const char *janela;
        QSize externo;
    } casos[] = {
        {"TFormSintegra", {696, 480}},
        {"TFormCapturaDocumentos", {456, 417}},
        {"TFormTabelaMercadoriasServicos", {381, 180}},
        {"TFormReproduzirMFMFD", {399, 454}},
        {"TFormGeraRegistrosCAT52MFD", {401, 160}},
    };
    // SCOPED_TRACE puts the dialog's name on any failure inside this iteration.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.janela);
        QWidget *w = janela->janela(S(c.janela));
        ASSERT_NE(w, nullptr);
        // Width grows by 8 for the two side borders and height by 27 for the borders and title
        // bar; for TFormSintegra the client area must therefore be 688 by 453 to give 696 by 480.
        EXPECT_EQ(w->size() + QSize(8, 27), c.externo);
    }
}

// The menu handlers by their names: each does what its menu entry does.
TEST_F(Arquivos, ManipuladoresDoMenuPorNome)
{
    const QString movimento = S("Movimento Gravado ECF");
    // Each case names a handler, the function itself and the menu path it belongs to, so the two
    // ways of running it can be compared.
    const struct {
        const char *nome;
        void (*manipulador)(TFormPrincipal &);
        QStringList menu;
    } casos[] = {
        {"LeituraXSerial1Click", LeituraXSerial1Click, {movimento, S("Leitura X Serial")}},
        {"MapaResumoMFD1Click", MapaResumoMFD1Click, {S("Status"), S("Mapa Resumo MFD")}},
        {"RegistrosTipo601Click", RegistrosTipo601Click, {S("Sintegra"), S("Registros Tipo 60")}},
        {"RegistrosTipo60Mestre1Click",
         RegistrosTipo60Mestre1Click,
         {S("Sintegra"), S("RelatórioTipo 60 Mestre")}},
        {"RegistrosTipo60Analtico1Click",
         RegistrosTipo60Analtico1Click,
         {S("Sintegra"), S("Relatório Tipo 60 Analítico")}},
        {"RegistrosTipo60AnalticoMFD1Click",
         RegistrosTipo60AnalticoMFD1Click,
         {S("Sintegra"), S("Relatório Tipo 60 Analítico MFD")}},
        {"RelatrioSintegraMFD1Click",
         RelatrioSintegraMFD1Click,
         {S("Sintegra"), S("Relatório Sintegra MFD")}},
        {"Download1Click", Download1Click, {movimento, S("Download")}},
        {"FormatoDadosMFD1Click", FormatoDadosMFD1Click, {movimento, S("Formato Dados MFD")}},
        {"CapturaDocumentosMFD1Click", CapturaDocumentosMFD1Click, {movimento, S("Captura Documentos MFD")}},
        {"abelaMercadoriaseServios1Click",
         abelaMercadoriaseServios1Click,
         {S("COTEPE"), S("Tabela Mercadorias e Serviços")}},
        {"ReproduzirMemriaFiscalMFD1Click",
         ReproduzirMemriaFiscalMFD1Click,
         {S("COTEPE"), S("Reproduzir Memória Fiscal MFD")}},
        {"GeraRegistrosCAT52MFD1Click",
         GeraRegistrosCAT52MFD1Click,
         {S("COTEPE"), S("Gera Registros CAT 52 MFD")}},
    };
    // The menu run and the direct call share the dialogs and the viewer, so the second run starts
    // from whatever state the first left behind.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // What a run shows: the driver calls, the dialogs, the questions and the log.
        auto efeito = [&](const std::function<void()> &roda) {
            driver.limpa();
            operador_.titulosDialogos.clear();
            operador_.perguntas.clear();
            // The log is set to a known text before each run, so both runs start from the same log
            // content.
            janela->Memo1->setPlainText(S("Memo1"));
            roda();
            return QStringList{driver.chamadas().join(S("|")), operador_.titulosDialogos.join(S("|")),
                               operador_.perguntas.join(S("|")), logNovo().join(S("|"))};
        };
        // Runs the entry through the menu by its captions, as an operator would.
        const QStringList peloMenu = efeito([&] { menu(c.menu); });
        // Guards against the comparison on the next line passing merely because both runs did
        // nothing.
        EXPECT_FALSE(peloMenu.join(QString()).isEmpty());
        // Calling the handler directly must give the same calls, dialogs, questions and log lines
        // as the menu entry.
        EXPECT_EQ(efeito([&] { c.manipulador(*janela); }), peloMenu);
    }
}

// ---- fiscal memory readings ----------------------------------------------------

const QString LMF = S("Leituras Fiscais"), Memoria = S("Leitura da Memória Fiscal");
// Menu captions and dialog titles shared by the cases below; they must match the program's text
// exactly.
const QString Movimento = S("Movimento Gravado ECF"), Serial = S("Leitura Memória Fiscal Serial");
// The window titles of the two range dialogs, used as the expected shown dialogs.
const QString FaixaData = S("Seleciona faixa de data"), FaixaReducao = S("Seleciona faixa de redução");

// OK, after checking whether the group "Tipo" is shown.
O::AcaoDialogo okComTipo(bool visivel)
{
    // The group is visible for the MFD variants only; OK is pressed after the check so the command
    // still runs.
    return [visivel](QDialog &d) {
        EXPECT_EQ(campo<QGroupBox>(d, "GBTipo")->isVisible(), visivel);
        O::ok(d);
    };
}

TEST_F(Arquivos, LeiturasDaMemoriaFiscal)
{
    const QString data = hoje();
    // The date dialog opens with today in both fields, so a dialog left untouched passes today
    // twice.
    const QString porData = S("ECF_LeituraMemoriaFiscalData(\"%1\", \"%1\")").arg(data);
    // The cases run in order on one instance, so the dialog values typed or chosen in one case are
    // what the next case starts from unless it changes them.
    roda({
        {.caso = "por data, diálogo intocado: a data de hoje duas vezes",
         .menu = {LMF, Memoria, S("Por Data")},
         .operador = okComTipo(false),
         .mostrado = {FaixaData},
         .chamadas = {porData},
         .log = {S("Leitura da Memória Fiscal por Data:1"), QString()},
         .barra0 = S("LMF por Data"),
         .barra1 = Sucesso},
        {.caso = "por data com brancos e o fim antes do início: passam como estão; a recusa é analisada",
         .menu = {LMF, Memoria, S("Por Data")},
         .prepara =
             [](Roteiro &a) {
                 // The refused call is followed by the status query, which is why ConsultaStatus
                 // and LinhasStatus appear in this case's expectations.
                 recusa(a.driver, "ECF_LeituraMemoriaFiscalData");
                 a.operador.dialogos.push_back([](QDialog &d) {
                     // "3112" fills the day and month and leaves the year's two positions blank,
                     // so the call receives "31/12/  "; nothing in the dialog rejects an
                     // incomplete date or an end before the start.
                     substitui(editor(d, "MaskEdit1"), S("3112"));
                     substitui(editor(d, "MaskEdit2"), S("010108"));
                     O::ok(d);
                 });
             },
         .mostrado = {FaixaData},
         .chamadas = {S("ECF_LeituraMemoriaFiscalData(\"31/12/  \", \"01/01/08\")"), ConsultaStatus},
         .log = QStringList{S("Leitura da Memória Fiscal por Data:-27"), QString()} + LinhasStatus,
         .barra0 = S("LMF por Data"),
         .barra1 = S(" ")},
        {.caso = "por data MFD, completa",
         .menu = {LMF, Memoria, S("Por Data MFD")},
         .operador =
             [](QDialog &d) {
                 // The kind group shows for the MFD variant of the date range.
                 EXPECT_TRUE(campo<QGroupBox>(d, "GBTipo")->isVisible());
                 // The dates typed last time are gone: today's again.
                 EXPECT_EQ(campo<TMaskEdit>(d, "MaskEdit1")->texto(), hoje());
                 // The choice persists: the next case presses OK without touching the group and
                 // the call still carries "C", while the dates are back to today.
                 clica(d, "RBCompleta");
                 O::ok(d);
             },
         .mostrado = {FaixaData},
         .chamadas = {S("ECF_LeituraMemoriaFiscalDataMFD(\"%1\", \"%1\", \"C\")").arg(data)},
         .log = {S("Leitura da Memória Fiscal por Data MFD:1"), QString()},
         .barra0 = S("LMF por Data MFD"),
         .barra1 = Sucesso},
        {.caso = "o tipo escolhido fica para a leitura seguinte",
         .menu = {LMF, Memoria, S("Por Data MFD")},
         .operador = O::ok,
         .mostrado = {FaixaData},
         .chamadas = {S("ECF_LeituraMemoriaFiscalDataMFD(\"%1\", \"%1\", \"C\")").arg(data)},
         .log = {S("Leitura da Memória Fiscal por Data MFD:1"), QString()},
         .barra0 = S("LMF por Data MFD"),
         .barra1 = Sucesso},
        {.caso = "por redução com os valores iniciais",
         .menu = {LMF, Memoria, S("Por Redução")},
         .operador = okComTipo(false),
         .mostrado = {FaixaReducao},
         .chamadas = {S("ECF_LeituraMemoriaFiscalReducao(\"0001\", \"9999\")")},
         .log = {S("Leitura da Memória Fiscal por Reducao:1"), QString()},
         .barra0 = S("LMF por Reducao"),
         .barra1 = Sucesso},
        {.caso = "por redução MFD, simples",
         .menu = {LMF, Memoria, S("Por Redução MFD")},
         .operador =
             [](QDialog &d) {
                 // The reduction dialog also shows the kind group for its MFD variant; Simples,
                 // still checked, gives "S".
                 EXPECT_TRUE(campo<QGroupBox>(d, "GBTipo")->isVisible());
                 // Two digits typed into the four-position "!9999" field come out as "  12",
                 // digits at the right; that value stays in the dialog, so the later serial cases
                 // pass "  12" without typing it.
                 substitui(editor(d, "MaskEdit2"), S("12"));
                 O::ok(d);
             },
         .mostrado = {FaixaReducao},
         .chamadas = {S("ECF_LeituraMemoriaFiscalReducaoMFD(\"0001\", \"  12\", \"S\")")},
         .log = {S("Leitura da Memória Fiscal por Reducao:1"), QString()},
         .barra0 = S("LMF por Reducao"),
         .barra1 = Sucesso},
        {.caso = "por redução fechada pela caixa: nada chamado nem registrado",
         .menu = {LMF, Memoria, S("Por Redução")},
         .mostrado = {FaixaReducao}},
        {.caso = "leitura X serial: sem linha vazia, oferta aceita",
         .menu = {Movimento, S("Leitura X Serial")},
         .prepara =
             [](Roteiro &a) {
                 // RETORNO.TXT goes into the working folder so the accepted offer has content to
                 // load into the viewer.
                 escreve(S("RETORNO.TXT"), "LEITURA X");
                 a.operador.respostas = {true};
             },
         .perguntas = {PerguntaRetorno},
         .abertos = {S("RETORNO.TXT")},
         .chamadas = {S("ECF_LeituraXSerial()")},
         .log = {S("Leitura X Serial:1")},
         .barra0 = S("Leitura X Serial"),
         .barra1 = Sucesso,
         .visor = S("RETORNO.TXT")},
        {.caso = "serial por data: a reserva da redução fica na sua janela, a de data recebe o tipo",
         .menu = {Movimento, Serial, S("Por Data MFD")},
         .prepara =
             [](Roteiro &a) {
                 // The date range dialog gets OK; the kind "C" chosen in an earlier case is still
                 // selected, which is why the call ends with "C".
                 a.operador.dialogos.push_back(O::ok);
                 // RETORNO.TXT written by the previous case is still in the working folder, so the
                 // preset name loads a real file.
                 a.operador.respostas = {true};
                 a.operador.arquivos = {std::nullopt}; // cancelled: the preset name is loaded
             },
         .mostrado = {FaixaData},
         .perguntas = {PerguntaRetorno},
         .abertos = {S("RETORNO.TXT")},
         .chamadas = {S("ECF_LeituraMemoriaFiscalSerialDataMFD(\"%1\", \"%1\", \"C\")").arg(data)},
         .log = {S("Leitura da Memória Fiscal Serial por Data MFD:1"), QString()},
         .barra0 = S("LMF Serial por Data MFD"),
         .barra1 = Sucesso,
         .visor = S("RETORNO.TXT")},
        {.caso = "serial respondida Não: nada se abre",
         .menu = {Movimento, Serial, S("Por Data")},
         .operador = O::ok,
         .mostrado = {FaixaData},
         .perguntas = {PerguntaRetorno},
         .chamadas = {S("ECF_LeituraMemoriaFiscalSerialData(\"%1\", \"%1\")").arg(data)},
         .log = {S("Leitura da Memória Fiscal Serial por Data:1"), QString()},
         .barra0 = S("LMF Serial por Data"),
         .barra1 = Sucesso},
        {.caso = "serial que devolve 0: não pergunta",
         .menu = {Movimento, Serial, S("Por Redução")},
         .prepara =
             [](Roteiro &a) {
                 // A return of 0 gives the "not executed" text with no status query and no
                 // question about the file.
                 a.driver.responde("ECF_LeituraMemoriaFiscalSerialReducao", 0);
                 // OK with the reduction values left from earlier cases: "0001" and "  12".
                 a.operador.dialogos.push_back(O::ok);
             },
         .mostrado = {FaixaReducao},
         .chamadas = {S("ECF_LeituraMemoriaFiscalSerialReducao(\"0001\", \"  12\")")},
         .log = {S("Leitura da Memória Fiscal Serial por Reducao:0"), QString()},
         .barra0 = S("LMF Serial por Reducao"),
         .barra1 = NaoExecutado},
        {.caso = "serial recusada: a consulta de status que dá 1 não faz oferecer o arquivo",
         .menu = {Movimento, Serial, S("Por Redução MFD")},
         .prepara =
             [](Roteiro &a) {
                 // The status query answers with success, yet the offer must follow the command's
                 // own -27 result and stay silent.
                 recusa(a.driver, "ECF_LeituraMemoriaFiscalSerialReducaoMFD");
                 a.operador.dialogos.push_back([](QDialog &d) {
                     clica(d, "RBCompleta");
                     O::ok(d);
                 });
             },
         .mostrado = {FaixaReducao},
         .chamadas = {S("ECF_LeituraMemoriaFiscalSerialReducaoMFD(\"0001\", \"  12\", \"C\")"),
                      ConsultaStatus},
         .log = QStringList{S("Leitura da Memória Fiscal Serial por Reducao:-27"), QString()} + LinhasStatus,
         .barra0 = S("LMF Serial por Reducao"),
         .barra1 = S(" ")},
        {.caso = "serial fechada pela caixa: nem chamada nem oferta",
         .menu = {Movimento, Serial, S("Por Data")},
         .mostrado = {FaixaData}},
    });
}

TEST_F(Arquivos, DialogosDeFaixa)
{
    // One row per range dialog: its class, title, label captions and the mask both fields use.
    struct Faixa {
        const char *classe, *titulo, *inicio, *fim, *mascara;
    };
    const Faixa faixas[] = {
        {"TFormSeLData", "Seleciona faixa de data", "Data Início", "Data Fim", "!99/99/00;1;_"},
        {"TFormSelReducao", "Seleciona faixa de redução", "Redução Inicial", "Redução Final", "!9999"},
    };
    // Both dialogs share TFormFaixaLeitura, so the same fields are checked on each.
    for (const Faixa &f : faixas) {
        SCOPED_TRACE(f.classe);
        // Looked up by class name and cast to the shared base to reach the common controls.
        auto &d = *qobject_cast<TFormFaixaLeitura *>(janela->janela(S(f.classe)));
        EXPECT_EQ(d.windowTitle(), S(f.titulo));
        EXPECT_EQ(d.Label1->text(), S(f.inicio));
        EXPECT_EQ(d.Label1->buddy(), d.MaskEdit1);
        EXPECT_EQ(d.Label2->text(), S(f.fim));
        EXPECT_EQ(d.Label2->buddy(), d.MaskEdit2);
        for (TMaskEdit *m : {d.MaskEdit1, d.MaskEdit2}) {
            EXPECT_EQ(m->mascara(), S(f.mascara));
            // The date mask "!99/99/00" covers eight characters (dd/mm/yy); the reduction mask
            // covers four digits.
            EXPECT_EQ(m->maxLength(), QString::fromLatin1(f.mascara).startsWith(S("!99/")) ? 8 : 4);
        }
        EXPECT_EQ(d.GBTipo->title(), S("Tipo"));
        EXPECT_EQ(d.RBSimples->text(), S("Simples"));
        EXPECT_TRUE(d.RBSimples->isChecked());
        EXPECT_EQ(d.RBCompleta->text(), S("Completa"));
        // The OK button sits to the right of the first field and on roughly the same row.
        EXPECT_GT(d.BitBtn1->x(), d.MaskEdit1->x() + d.MaskEdit1->width() - 1);
        EXPECT_LT(qAbs(d.BitBtn1->y() - d.MaskEdit1->y()), d.MaskEdit1->height());
        // The OK button is the only push button, so each dialog offers no separate cancel button.
        EXPECT_EQ(d.findChildren<QPushButton *>().size(), 1);
    }
    // The reduction dialog's initial range spans the whole of 0001 to 9999.
    auto &reducao = *janela->janela<TFormSelReducao>();
    EXPECT_EQ(reducao.MaskEdit1->texto(), S("0001"));
    EXPECT_EQ(reducao.MaskEdit2->texto(), S("9999"));

    // Any height but 142 shows the group; the reading kind is written with the group hidden too.
    ParametrosComando &p = janela->Parametros;
    // 142 is the height at which the dialog is shown without the kind group; 185 and 200 both show
    // it.
    for (int altura : {142, 185, 200}) {
        SCOPED_TRACE(altura);
        // Reset to a marker first, so the check after the call proves ExibeDialogo wrote the value
        // itself.
        p.TipoLeitura = MarcaVazia;
        operador_.dialogos.push_back(okComTipo(altura != 142));
        // Returns true because the queued action pressed OK.
        EXPECT_TRUE(ExibeDialogo(reducao, QString(), altura));
        // "S" because Simples is checked by default; it is written even at 142, where the group
        // stays hidden.
        EXPECT_EQ(p.TipoLeitura, S("S"));
    }
}

// ---- Sintegra and the summary map ---------------------------------------------

const QString Sintegra = S("Sintegra");
// %1 is the output file and %2 the CEP; every other argument is a default from the Sintegra
// dialog, as CamposDoSintegra checks.
const QString ChamadaSintegra =
    S("ECF_RelatorioSintegraMFD(63, \"%1\", \"06\", \"08\", \"KORVA INFORMATICA LTDA\", "
      "\"RUA DAS ACACIAS\", \"713\", \" \", \"VILA MARIANA\", \"SAO PAULO SP\", "
      "\"%2\", \"(11)5081-2200\", \"(11)5081-2201\", \"Nome do Contato\")");

TEST_F(Arquivos, SintegraEMapaResumo)
{
    // The Mestre report runs between two keyboard locks; the expected calls are this list, with
    // the status query inserted after a refusal.
    const QStringList travaMestreTrava = {S("ECF_TEF_TravarTeclado()"), S("ECF_RelatorioTipo60Mestre()"),
                                          S("ECF_TEF_TravarTeclado()")};
    const QString tituloSintegra = S("Relatório Sintegra MFD");
    roda({
        {.caso = "mapa resumo: sem linha vazia, pergunta com seu texto",
         .menu = {S("Status"), S("Mapa Resumo MFD")},
         .prepara =
             [](Roteiro &a) {
                 // The question's text spells the name "Retorno.TXT" while the file loaded is
                 // RETORNO.TXT, so both are checked separately.
                 escreve(S("RETORNO.TXT"), "MAPA RESUMO");
                 a.operador.respostas = {true};
             },
         .perguntas = {S("Deseja abrir o arquivo Retorno.TXT?")},
         .abertos = {S("RETORNO.TXT")},
         .chamadas = {S("ECF_MapaResumoMFD()")},
         .log = {S("Mapa Resumo MFD:1")},
         .barra0 = S("Mapa Resumo MFD"),
         .barra1 = Sucesso,
         .visor = S("RETORNO.TXT")},
        {.caso = "registros tipo 60 respondido Não",
         .menu = {Sintegra, S("Registros Tipo 60")},
         .perguntas = {PerguntaSintegra},
         .chamadas = {S("ECF_RegistrosTipo60()")},
         .log = {S("Registros Tipo 60:1")},
         .barra0 = S("Registros Tipo 60"),
         .barra1 = Sucesso},
        {.caso = "tipo 60 analítico aceito",
         .menu = {Sintegra, S("Relatório Tipo 60 Analítico")},
         .prepara =
             [](Roteiro &a) {
                 // SINTEGRA.TXT goes in the working folder, where the Tipo 60 reports' offer loads
                 // it from.
                 escreve(S("SINTEGRA.TXT"), "60A");
                 a.operador.respostas = {true};
             },
         .perguntas = {PerguntaSintegra},
         .abertos = {S("SINTEGRA.TXT")},
         .chamadas = {S("ECF_RelatorioTipo60Analitico()")},
         .log = {S("Registros Tipo 60 Analítico:1")},
         .barra0 = S("Registros Tipo 60 Analítico"),
         .barra1 = Sucesso,
         .visor = S("SINTEGRA.TXT")},
        {.caso = "tipo 60 analítico MFD recusado: sem oferta",
         .menu = {Sintegra, S("Relatório Tipo 60 Analítico MFD")},
         .prepara = [](Roteiro &a) { recusa(a.driver, "ECF_RelatorioTipo60AnaliticoMFD"); },
         .chamadas = {S("ECF_RelatorioTipo60AnaliticoMFD()"), ConsultaStatus},
         .log = QStringList{S("Registros Tipo 60 Analítico MFD:-27")} + LinhasStatus,
         .barra0 = S("Registros Tipo 60 Analítico MFD"),
         .barra1 = S(" ")},
        {.caso = "tipo 60 mestre aceito: o relatório roda uma vez só",
         .menu = {Sintegra, S("RelatórioTipo 60 Mestre")},
         .prepara =
             [](Roteiro &a) {
                 // The report runs once even though the offer follows it; a second run would show
                 // up as an extra call in travaMestreTrava's place.
                 escreve(S("SINTEGRA.TXT"), "60M");
                 a.operador.respostas = {true};
             },
         .perguntas = {PerguntaSintegra},
         .abertos = {S("SINTEGRA.TXT")},
         .chamadas = travaMestreTrava,
         .log = {S("Travar Teclado1"), S("Registros Tipo 60 Mestre:1"), S("Travar Teclado1")},
         .barra0 = S("Registros Tipo 60 Mestre"),
         .barra1 = Sucesso,
         .visor = S("SINTEGRA.TXT")},
        {.caso = "tipo 60 mestre recusado com o teclado travado: sem oferta",
         .menu = {Sintegra, S("RelatórioTipo 60 Mestre")},
         .prepara = [](Roteiro &a) { recusa(a.driver, "ECF_RelatorioTipo60Mestre"); },
         .chamadas = {travaMestreTrava[0], travaMestreTrava[1], ConsultaStatus, travaMestreTrava[2]},
         .log = QStringList{S("Travar Teclado1"), S("Registros Tipo 60 Mestre:-27")} + LinhasStatus +
                QStringList{S("Travar Teclado1")},
         .barra0 = S("Registros Tipo 60 Mestre"),
         .barra1 = S(" ")},
        {.caso = "tipo 60 mestre feito com a segunda trava recusada: oferece o que foi escrito",
         .menu = {Sintegra, S("RelatórioTipo 60 Mestre")},
         .prepara =
             [](Roteiro &a) {
                 // Answers queued for the same function are taken in order: the first lock returns
                 // 1, the second 0.
                 a.driver.responde("ECF_TEF_TravarTeclado", 1);
                 // The failed second lock is logged as "Travar Teclado0" but does not cancel the
                 // offer, which follows the report's result.
                 a.driver.responde("ECF_TEF_TravarTeclado", 0);
             },
         .perguntas = {PerguntaSintegra},
         .chamadas = travaMestreTrava,
         .log = {S("Travar Teclado1"), S("Registros Tipo 60 Mestre:1"), S("Travar Teclado0")},
         .barra0 = S("Registros Tipo 60 Mestre"),
         .barra1 = Sucesso},
        {.caso = "sintegra MFD com os valores iniciais",
         .menu = {Sintegra, tituloSintegra},
         .prepara =
             [](Roteiro &a) {
                 // The default output path of the Sintegra dialog, written so the accepted offer
                 // can load it.
                 escreve(S("C:\\KORVA\\SINTEGRA.TXT"), "10");
                 a.operador.dialogos.push_back(O::ok);
                 a.operador.respostas = {true};
             },
         .mostrado = {tituloSintegra},
         .perguntas = {PerguntaSintegra},
         .abertos = {S("C:\\KORVA\\SINTEGRA.TXT")},
         .chamadas = {ChamadaSintegra.arg(S("C:\\KORVA\\SINTEGRA.TXT"), S("04017-030"))},
         .log = {S("Relatório Sintegra MFD:1"), QString()},
         .barra0 = S("Relatorio Sintegra MFD"),
         .barra1 = Sucesso,
         .visor = S("C:\\KORVA\\SINTEGRA.TXT")},
        {.caso = "sintegra MFD em outro arquivo, CEP de cinco dígitos: oferece o arquivo escrito",
         .menu = {Sintegra, tituloSintegra},
         .prepara =
             [](Roteiro &a) {
                 // The file the report is redirected to in this case; it must exist for the
                 // accepted offer to load it.
                 escreve(S("C:\\KORVA\\JUNHO.TXT"), "10 de junho");
                 a.operador.dialogos.push_back([](QDialog &d) {
                     // The new name stays in the dialog, so the refused case after this one passes
                     // JUNHO.TXT without typing it.
                     substitui(editor(d, "Edit1"), S("C:\\KORVA\\JUNHO.TXT"));
                     // The CEP field is cleared by selecting all and pressing Delete, the way an
                     // operator would, before new digits are typed.
                     QLineEdit *cep = editor(d, "MaskEdit3");
                     cep->setFocus();
                     cep->selectAll();
                     tecla(cep, Qt::Key_Delete);
                     // Five digits in the "00000\-999" mask leave the last three positions blank,
                     // so the call receives "01310-   ".
                     digita(cep, S("01310"));
                     O::ok(d);
                 });
                 // The question names only the file's name, "JUNHO.TXT", not its folder.
                 a.operador.respostas = {true};
             },
         .mostrado = {tituloSintegra},
         .perguntas = {S("Deseja abrir o arquivo JUNHO.TXT?")},
         .abertos = {S("C:\\KORVA\\JUNHO.TXT")},
         .chamadas = {ChamadaSintegra.arg(S("C:\\KORVA\\JUNHO.TXT"), S("01310-   "))},
         .log = {S("Relatório Sintegra MFD:1"), QString()},
         .barra0 = S("Relatorio Sintegra MFD"),
         .barra1 = Sucesso,
         .visor = S("C:\\KORVA\\JUNHO.TXT")},
        {.caso = "sintegra MFD recusado: o diálogo guardou o que foi digitado; sem oferta",
         .menu = {Sintegra, tituloSintegra},
         .prepara =
             [](Roteiro &a) {
                 // The refused call carries the path and CEP typed in the previous case, proving
                 // the dialog kept them.
                 recusa(a.driver, "ECF_RelatorioSintegraMFD");
                 a.operador.dialogos.push_back(O::ok);
             },
         .mostrado = {tituloSintegra},
         .chamadas = {ChamadaSintegra.arg(S("C:\\KORVA\\JUNHO.TXT"), S("01310-   ")), ConsultaStatus},
         .log = QStringList{S("Relatório Sintegra MFD:-27"), QString()} + LinhasStatus,
         .barra0 = S("Relatorio Sintegra MFD"),
         .barra1 = S(" ")},
        {.caso = "sintegra MFD fechado pela caixa: nada escrito",
         .menu = {Sintegra, tituloSintegra},
         .mostrado = {tituloSintegra}},
    });
}

TEST_F(Arquivos, CamposDoSintegra)
{
    // Looked up by class rather than by name; the default values checked here are the ones
    // ChamadaSintegra expects.
    TFormSintegra &d = *janela->janela<TFormSintegra>();
    EXPECT_EQ(d.windowTitle(), S("Relatório Sintegra MFD"));
    struct Linha {
        QLineEdit *campo;
        const char *rotulo, *mascara, *texto;
        int limite;
    };
    const Linha linhas[] = {
        {d.Edit1, "Arquivo:", nullptr, "C:\\KORVA\\SINTEGRA.TXT", 32767},
        {d.MaskEdit1, "Mês Inicial:", "99", "06", 2},
        {d.MaskEdit2, "Ano Inicial:", "99", "08", 2},
        {d.Edit2, "Razão Social:", nullptr, "KORVA INFORMATICA LTDA", 35},
        {d.Edit3, "Endereço:", nullptr, "RUA DAS ACACIAS", 34},
        {d.Edit4, "Número:", nullptr, "713", 5},
        {d.Edit5, "Complemento:", nullptr, " ", 22},
        {d.Edit6, "Bairro:", nullptr, "VILA MARIANA", 15},
        {d.Edit7, "Cidade:", nullptr, "SAO PAULO SP", 30},
        {d.MaskEdit3, "CEP:", "00000\\-999;1;_", "04017-030", 9},
        {d.MaskEdit4, "Telefone:", "!\\(99\\)0000-0000;1;_", "(11)5081-2200", 13},
        {d.MaskEdit5, "Fax:", "!\\(99\\)0000-0000;1;_", "(11)5081-2201", 13},
        {d.Edit8, "Contato:", nullptr, "Nome do Contato", 32767},
    };
    // Starts below any field position, so the first field, even at y 0, passes the top-to-bottom
    // check.
    int y = -1;
    for (const Linha &l : linhas) {
        SCOPED_TRACE(l.rotulo);
        EXPECT_GT(l.campo->y(), y); // top to bottom
        y = l.campo->y();
        QLabel *r = nullptr;
        // The label is found by its buddy, not its name; if several labels point at the same
        // field, the last one found is kept.
        for (QLabel *c : d.findChildren<QLabel *>())
            if (c->buddy() == l.campo)
                r = c;
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->text(), S(l.rotulo));
        EXPECT_LT(r->x(), l.campo->x()); // to its left
        // 32767 is QLineEdit's default maximum length, so those two fields have no limit of their
        // own.
        EXPECT_EQ(l.campo->maxLength(), l.limite);
        // Masked fields are compared through mascara and texto; the plain ones through their text.
        if (l.mascara) {
            auto *m = qobject_cast<TMaskEdit *>(l.campo);
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->mascara(), S(l.mascara));
            EXPECT_EQ(m->texto(), S(l.texto));
        } else {
            EXPECT_EQ(l.campo->text(), S(l.texto));
        }
    }
    // The OK button is the default, so Enter in any field confirms the dialog.
    EXPECT_TRUE(d.BitBtn1->isDefault());
    EXPECT_EQ(d.findChildren<QPushButton *>().size(), 1);
}

// ---- downloads and journal formatting ---------------------------------------

const QString Download = S("Download"), FormatoDados = S("Formato Dados MFD");
// The formatting and the download of the image use this path; whether the file exists decides if a
// download comes first.
const QString ImagemMFD = S("C:\\KORVA\\MFD.BIN");

TEST_F(Arquivos, DownloadsEFormatoDosDados)
{
    const QString data = hoje();
    const QString downloads = S("Download binarios"), dados = S("Dados MFD");
    const QString serie = S("ECF_NumeroSerieMFD(out)");
    // Checks all three download boxes; a download runs only for a box that is checked.
    auto marcaTodas = [](QDialog &d) {
        for (const char *c : {"CheckBox1", "CheckBox2", "CheckBox3"})
            campo<QCheckBox>(d, c)->setChecked(true);
    };
    roda({
        {.caso = "download sem caixa marcada: só fecha",
         .menu = {Movimento, Download},
         .operador = O::ok,
         .mostrado = {downloads}},
        {.caso = "as três imagens, na ordem, cada uma com sua análise; a do meio recusada",
         .menu = {Movimento, Download},
         .prepara =
             [&](Roteiro &a) {
                 // Only the middle download is refused; its status query comes between it and the
                 // third download, which still runs.
                 recusa(a.driver, "ECF_DownloadMFD");
                 a.operador.dialogos.push_back([&](QDialog &d) {
                     marcaTodas(d);
                     O::ok(d);
                 });
             },
         .mostrado = {downloads},
         .chamadas = {S("ECF_DownloadSB(\"C:\\KORVA\\SB.BIN\")"),
                      S("ECF_DownloadMFD(\"C:\\KORVA\\MFD.TXT\", \"0\", null, null, \"0\")"), ConsultaStatus,
                      S("ECF_DownloadMF(\"C:\\KORVA\\MF.BIN\")")},
         .log = QStringList{S("Download Software Basico:1"), S("Download Memoria de Fita-Detalhe:-27")} +
                LinhasStatus + QStringList{S("Download Memoria Fiscal:1")},
         .barra0 = S("Download Memoria Fiscal"),
         .barra1 = Sucesso},
        {.caso = "COO e depois Total: o tipo 0 passa, os campos vazios com a máscara que ficou",
         .menu = {Movimento, Download},
         .operador =
             [](QDialog &d) {
                 // Choosing COO gives both fields the six-digit mask and "999999" as the end
                 // value.
                 clica(d, "RadioButton3");
                 EXPECT_EQ(campo<TMaskEdit>(d, "MaskEdit2")->texto(), S("999999"));
                 // Total disables the fields but keeps the mask they got, so the empty values
                 // reach the call as six blanks each instead of null.
                 clica(d, "RB_Total");
                 EXPECT_FALSE(campo<TMaskEdit>(d, "MaskEdit1")->isEnabled());
                 // Unchecking the first and third boxes leaves only the MFD download to run.
                 campo<QCheckBox>(d, "CheckBox1")->setChecked(false);
                 campo<QCheckBox>(d, "CheckBox3")->setChecked(false);
                 O::ok(d);
             },
         .mostrado = {downloads},
         .chamadas = {S("ECF_DownloadMFD(\"C:\\KORVA\\MFD.TXT\", \"0\", \"      \", \"      \", \"0\")")},
         .log = {S("Download Memoria de Fita-Detalhe:1")},
         .barra0 = S("Download Memoria de Fita-Detalhe"),
         .barra1 = Sucesso},
        {.caso = "Data: a máscara de data e hoje nos dois campos",
         .menu = {Movimento, Download},
         .operador =
             [](QDialog &d) {
                 // Data sets the date mask and fills both fields with today, passing kind "1".
                 clica(d, "RadioButton2");
                 EXPECT_EQ(campo<TMaskEdit>(d, "MaskEdit1")->mascara(), S("!99/99/00;1;_"));
                 O::ok(d);
             },
         .mostrado = {downloads},
         .chamadas = {S("ECF_DownloadMFD(\"C:\\KORVA\\MFD.TXT\", \"1\", \"%1\", \"%1\", \"0\")").arg(data)},
         .log = {S("Download Memoria de Fita-Detalhe:1")},
         .barra0 = S("Download Memoria de Fita-Detalhe"),
         .barra1 = Sucesso},
        {.caso = "formato sem a imagem: baixa a fita inteira antes, nome pelo número de série de cinco "
                 "caracteres",
         .menu = {Movimento, FormatoDados},
         .prepara =
             [](Roteiro &a) {
                 // Removing the image forces the whole tape to be downloaded before the
                 // formatting.
                 apaga(ImagemMFD);
                 escreve(S("C:\\KORVA\\AB123.TXT"), "FITA");
                 // The serial number query returns 1 and the text "AB123", which becomes the
                 // proposed output name C:\KORVA\AB123.TXT.
                 a.driver.responde("ECF_NumeroSerieMFD", DriverFalso::Resposta{1, {std::string("AB123")}});
                 a.operador.dialogos.push_back([](QDialog &d) {
                     EXPECT_EQ(editor(d, "Edit1")->text(), S("C:\\KORVA\\AB123.TXT"));
                     // Begun by the show step: the main window waits under the dialog.
                     EXPECT_FALSE(TelaHabilitada());
                     O::ok(d);
                 });
                 // Accepting the offer loads the output file written just before.
                 a.operador.respostas = {true};
             },
         .mostrado = {dados},
         .perguntas = {S("Deseja abrir o arquivo C:\\KORVA\\AB123.TXT ?")},
         .abertos = {S("C:\\KORVA\\AB123.TXT")},
         .chamadas = {serie, S("ECF_DownloadMFD(\"C:\\KORVA\\MFD.BIN\", \"0\", \" \", \" \", \"0\")"),
                      S("ECF_FormatoDadosMFD(\"C:\\KORVA\\MFD.BIN\", \"C:\\KORVA\\AB123.TXT\", \"0\", \"0\", "
                        "\"      \", "
                        "\"      \", \"0\")")},
         .log = {S("Download MFD:1"), S("Formato Dados MFD:1"), QString()},
         .barra0 = S("Formato Dados MFD"),
         .barra1 = Sucesso,
         .visor = S("C:\\KORVA\\AB123.TXT")},
        {.caso = "formato com a imagem presente: sem download; COO; número de série que falha",
         .menu = {Movimento, FormatoDados},
         .prepara =
             [](Roteiro &a) {
                 // With the image present no download runs, whatever it contains.
                 escreve(ImagemMFD, "antiga");
                 // A failed serial number query leaves the name empty, so the output becomes
                 // "C:\KORVA\.TXT" and the question names it.
                 a.driver.responde("ECF_NumeroSerieMFD", 0);
                 a.operador.dialogos.push_back([](QDialog &d) {
                     clica(d, "RadioButton3");
                     O::ok(d);
                 });
             },
         .mostrado = {dados},
         .perguntas = {S("Deseja abrir o arquivo C:\\KORVA\\.TXT ?")},
         .chamadas =
             {serie,
              S("ECF_FormatoDadosMFD(\"C:\\KORVA\\MFD.BIN\", \"C:\\KORVA\\.TXT\", \"0\", \"2\", \"000001\", "
                "\"999999\", \"0\")")},
         .log = {S("Formato Dados MFD:1"), QString()},
         .barra0 = S("Formato Dados MFD"),
         .barra1 = Sucesso},
        {.caso = "formato recusado: sem oferta, análise depois das linhas",
         .menu = {Movimento, FormatoDados},
         .prepara =
             [](Roteiro &a) {
                 // The answer `..\..\x/y` loses its dots, backslashes and slash, leaving "xy", so
                 // the output stays inside C:\KORVA as xy.TXT.
                 a.driver.responde("ECF_NumeroSerieMFD",
                                   DriverFalso::Resposta{1, {std::string("..\\..\\x/y")}});
                 // The status query after the refusal comes after the formatting call, as the last
                 // expected call shows.
                 recusa(a.driver, "ECF_FormatoDadosMFD");
                 a.operador.dialogos.push_back(O::ok);
             },
         .mostrado = {dados},
         .chamadas = {serie,
                      S("ECF_FormatoDadosMFD(\"C:\\KORVA\\MFD.BIN\", \"C:\\KORVA\\xy.TXT\", \"0\", \"2\", "
                        "\"000001\", "
                        "\"999999\", \"0\")"),
                      ConsultaStatus},
         .log = QStringList{S("Formato Dados MFD:-27"), QString()} + LinhasStatus,
         .barra0 = S("Formato Dados MFD"),
         .barra1 = S(" ")},
        {.caso = "formato fechado pela caixa: só o número de série, a janela volta",
         .menu = {Movimento, FormatoDados},
         .mostrado = {dados},
         .chamadas = {serie},
         .barra0 = S("Número de Série"),
         .barra1 = S("Aguarde ...")},
    });
}

// Only the initial state of a fresh instance is checked first; the menu runs at the end change the
// dialog.
TEST_F(Arquivos, CamposDosDownloads)
{
    TFormDownload &d = *janela->janela<TFormDownload>();
    EXPECT_EQ(d.windowTitle(), S("Download binarios"));
    EXPECT_EQ(d.size(), QSize(409, 429));
    struct Secao {
        QGroupBox *grupo;
        const char *titulo;
        QCheckBox *caixa;
        QLineEdit *campo;
        const char *caminho;
    };
    for (const Secao &s :
         {Secao{d.GroupBox1, "Software Básico", d.CheckBox1, d.Edit1, "C:\\KORVA\\SB.BIN"},
          Secao{d.GroupBox2, "Memória de Fita-Detalhe", d.CheckBox2, d.Edit2, "C:\\KORVA\\MFD.TXT"},
          Secao{d.GroupBox3, "Memória Fiscal", d.CheckBox3, d.Edit3, "C:\\KORVA\\MF.BIN"}}) {
        SCOPED_TRACE(s.titulo);
        EXPECT_EQ(s.grupo->title(), S(s.titulo));
        EXPECT_EQ(s.caixa->text(), S("Fazer o download do arquivo"));
        EXPECT_FALSE(s.caixa->isChecked());
        EXPECT_TRUE(s.grupo->isAncestorOf(s.campo));
        EXPECT_EQ(s.campo->text(), S(s.caminho));
    }
    // The "Tipo" range group lives inside the MFD section, the only download that takes a range.
    EXPECT_TRUE(d.GroupBox2->isAncestorOf(d.GroupBox4));
    EXPECT_LT(d.GroupBox1->y(), d.GroupBox2->y());
    EXPECT_LT(d.GroupBox2->y(), d.GroupBox3->y());

    TFormDadosMFD &m = *janela->janela<TFormDadosMFD>();
    EXPECT_EQ(m.windowTitle(), S("Dados MFD"));
    EXPECT_EQ(m.size(), QSize(386, 224));
    EXPECT_EQ(m.Label3->text(), S("Arquivo de saída:"));
    EXPECT_EQ(m.Label3->buddy(), m.Edit1);

    // The range of both at first: "Total", fields disabled and without a mask.
    for (TFormFaixaDownload *f :
         {static_cast<TFormFaixaDownload *>(&d), static_cast<TFormFaixaDownload *>(&m)}) {
        SCOPED_TRACE(f->windowTitle().toStdString());
        EXPECT_EQ(f->GroupBox4->title(), S("Tipo"));
        EXPECT_EQ(f->RB_Total->text(), S("Total"));
        EXPECT_TRUE(f->RB_Total->isChecked());
        EXPECT_EQ(f->RadioButton2->text(), S("Data"));
        EXPECT_EQ(f->RadioButton3->text(), S("COO"));
        // "0" matches Total, the button checked at first.
        EXPECT_EQ(f->TipoDownload, S("0"));
        EXPECT_EQ(f->Label1->text(), S("Início"));
        EXPECT_EQ(f->Label1->buddy(), f->MaskEdit1);
        EXPECT_EQ(f->Label2->text(), S("Fim"));
        EXPECT_EQ(f->Label2->buddy(), f->MaskEdit2);
        for (TMaskEdit *c : {f->MaskEdit1, f->MaskEdit2}) {
            EXPECT_FALSE(c->isEnabled());
            EXPECT_EQ(c->mascara(), QString());
            // The download dialog's fields start empty, those of the data dialog with six blanks.
            EXPECT_EQ(c->texto(), f == &d ? QString() : S("      "));
        }
    }
    // A name typed over the proposed one is replaced at the next showing.
    driver.respondeSempre("ECF_NumeroSerieMFD", DriverFalso::Resposta{1, {std::string("TX0100")}});
    // The action changes the name but does not press OK, so no formatting runs.
    operador_.dialogos.push_back([](QDialog &dlg) { substitui(editor(dlg, "Edit1"), S("C:\\OUTRO.TXT")); });
    menu({Movimento, FormatoDados});
    operador_.dialogos.push_back(
        [](QDialog &dlg) { EXPECT_EQ(editor(dlg, "Edit1")->text(), S("C:\\KORVA\\TX0100.TXT")); });
    menu({Movimento, FormatoDados});
    // After both showings the main window is enabled again.
    EXPECT_TRUE(TelaHabilitada());

    // An answer that fills the whole buffer, with no NUL: read within the buffer.
    driver.respondeSempre("ECF_NumeroSerieMFD", DriverFalso::Resposta{1, {std::string(40, 'Z')}, true});
    operador_.dialogos.push_back([](QDialog &dlg) {
        const QString nome = editor(dlg, "Edit1")->text();
        EXPECT_TRUE(nome.startsWith(S("C:\\KORVA\\ZZZZ")));
        // The folder prefix "C:\KORVA\" is 9 characters and ".TXT" 4, so however long the driver's
        // text, the name taken from it is at most TamanhoNumeroSerie plus one characters.
        EXPECT_LE(nome.size(), 9 + TFormDadosMFD::TamanhoNumeroSerie + 1 + 4);
    });
    menu({Movimento, FormatoDados});
}

// ---- capture, goods table, reproduction, CAT 52 -----------------------------------

const QString Captura = S("Captura Documentos MFD"), Cotepe = S("COTEPE");
// The question for the default capture output; the cases that decline still expect it.
const QString PerguntaSaida = S("Deseja abrir o arquivo C:\\KORVA\\SAIDA.TXT ?");
// %1 is the kind with its two range values, %2 the "show on screen" flag.
const QString ChamadaCaptura = S("ECF_CapturaDocumentos(%1, \"C:\\KORVA\\SAIDA.TXT\", \"%2\")");

// A capture case that clicks `botoes` in order, then OK, and declines the offer.
CasoComando captura(const char *caso, std::vector<const char *> botoes, const QString &faixa,
                    const char *exibe = "0")
{
    return {.caso = caso,
            .menu = {Movimento, Captura},
            .prepara =
                [botoes](Roteiro &a) {
                    // Buttons are clicked in the order given, so later clicks can depend on groups
                    // enabled by earlier ones.
                    a.operador.dialogos.push_back([botoes](QDialog &d) {
                        for (const char *b : botoes)
                            clica(d, b);
                        O::ok(d);
                    });
                },
            .mostrado = {Captura},
            .perguntas = {PerguntaSaida},
            .chamadas = {ChamadaCaptura.arg(faixa, S(exibe))},
            .log = {S("Captura Documentos:1"), QString()},
            .barra0 = S("Captura Documentos"),
            .barra1 = Sucesso};
}

TEST_F(Arquivos, CapturaTabelaReproducaoECat52)
{
    const QString data = hoje();
    const QString tabela = S("Tabela de Mercadorias e Serviços"),
                  reproduz = S("Reproduzir Memória Fiscal MFD");
    const QString cat52 = S("Gera Registros CAT 52");
    const QString reproducao = S("ECF_ReproduzirMemoriaFiscalMFD(\"%1\", \"      \", \"      \", "
                                 "\"C:\\KORVA\\ARQUIVO.TXT\", \"C:\\KORVA\\MF.BIN\")");
    // A reproduction with MF.BIN there, "Binário" set back to it and the kind `botao` chosen.
    auto reproducaoCom = [&](const char *caso, const char *botao, const char *tipo) -> CasoComando {
        return {.caso = caso,
                .menu = {Cotepe, S("Reproduzir Memória Fiscal MFD")},
                .prepara =
                    [botao](Roteiro &a) {
                        // With MF.BIN present the reproduction runs without a download first.
                        escreve(S("C:\\KORVA\\MF.BIN"), "MF");
                        a.operador.dialogos.push_back([botao](QDialog &d) {
                            // The case without MF.BIN leaves C:\OUTRA\MF.BIN in Edit2; setting it
                            // back makes the call's last argument match `reproducao`.
                            substitui(editor(d, "Edit2"), S("C:\\KORVA\\MF.BIN"));
                            clica(d, botao);
                            O::ok(d);
                        });
                    },
                .mostrado = {reproduz},
                .perguntas = {S("Deseja abrir o arquivo C:\\KORVA\\ARQUIVO.TXT ?")},
                .chamadas = {reproducao.arg(S(tipo))},
                .log = {S("Reproduzir Memória Fiscal MFD:1"), QString()},
                .barra0 = reproduz,
                .barra1 = Sucesso};
    };
    // The order matters: the parameters case takes the COO range left by the fita-detalhe case
    // before it, and the later cases start from the choices earlier ones made.
    roda({
        captura("leitura X: tipo 0, faixa vazia", {}, S("\"0\", null, null")),
        captura("logo após o início: leitura MF com CRZ e simplificada pré-escolhidos, campos sem máscara",
                {"RB_LMF"}, S("\"1\", null, null")),
        captura("fita-detalhe por COO, exibida na tela", {"RB_FitaDetalhe", "RB_COO", "CheckBox1"},
                S("\"5\", \"000001\", \"999999\""), "1"),
        captura("parâmetros depois de uma faixa da fita: levam essa faixa", {"RB_Parametros", "CheckBox1"},
                S("\"7\", \"000001\", \"999999\"")),
        captura("leitura MF por CRZ, completa", {"RB_LMF", "RB_CRZ", "RB_Completa"},
                S("\"2\", \"0001\", \"9999\"")),
        captura("leitura MF por data, simplificada", {"RB_LMF", "RB_Data", "RB_Simples"},
                S("\"3\", \"%1\", \"%1\"").arg(data)),
        captura("fita-detalhe por data", {"RB_FitaDetalhe", "RB_FD_Data"},
                S("\"6\", \"%1\", \"%1\"").arg(data)),
        {.caso = "captura aceita: abre SAIDA.TXT",
         .menu = {Movimento, Captura},
         .prepara =
             [](Roteiro &a) {
                 // The capture's output file, loaded into the viewer when the offer is accepted.
                 escreve(S("C:\\KORVA\\SAIDA.TXT"), "X");
                 a.operador.dialogos.push_back([](QDialog &d) {
                     // Leitura X is clicked again because earlier cases left another kind
                     // selected.
                     clica(d, "RB_LeituraX");
                     O::ok(d);
                 });
                 a.operador.respostas = {true};
             },
         .mostrado = {Captura},
         .perguntas = {PerguntaSaida},
         .abertos = {S("C:\\KORVA\\SAIDA.TXT")},
         .chamadas = {ChamadaCaptura.arg(S("\"0\", null, null"), S("0"))},
         .log = {S("Captura Documentos:1"), QString()},
         .barra0 = S("Captura Documentos"),
         .barra1 = Sucesso,
         .visor = S("C:\\KORVA\\SAIDA.TXT")},
        {.caso = "tabela de mercadorias com as datas vazias",
         .menu = {Cotepe, S("Tabela Mercadorias e Serviços")},
         .prepara =
             [](Roteiro &a) {
                 // The table's date fields are blank, so both dates reach the call as "  /  /  ".
                 a.operador.dialogos.push_back(O::ok);
                 a.operador.respostas = {true};
             },
         .mostrado = {tabela},
         .perguntas = {PerguntaSaida},
         .abertos = {S("C:\\KORVA\\SAIDA.TXT")},
         .chamadas = {S(
             "ECF_TabelaMercadoriasServicos3404(\"C:\\KORVA\\SAIDA.TXT\", \"  /  /  \", \"  /  /  \")")},
         .log = {S("Tabelas de Mercadorias e Serviços:1"), QString()},
         .barra0 = S("Tabelas de Mercadorias e Serviços"),
         .barra1 = Sucesso,
         .visor = S("C:\\KORVA\\SAIDA.TXT")},
        {.caso = "tabela de mercadorias em outro arquivo, recusada",
         .menu = {Cotepe, S("Tabela Mercadorias e Serviços")},
         .prepara =
             [](Roteiro &a) {
                 recusa(a.driver, "ECF_TabelaMercadoriasServicos3404");
                 a.operador.dialogos.push_back([](QDialog &d) {
                     // A path whose folders do not exist still goes to the library as typed.
                     substitui(editor(d, "Edit1"), S("C:\\NAO\\EXISTE\\T.TXT"));
                     // "010608" fills the start date as "01/06/08"; it stays in the dialog for the
                     // next case.
                     substitui(editor(d, "MaskEdit1"), S("010608"));
                     O::ok(d);
                 });
             },
         .mostrado = {tabela},
         .chamadas =
             {S("ECF_TabelaMercadoriasServicos3404(\"C:\\NAO\\EXISTE\\T.TXT\", \"01/06/08\", \"  /  /  \")"),
              ConsultaStatus},
         .log = QStringList{S("Tabelas de Mercadorias e Serviços:-27"), QString()} + LinhasStatus,
         .barra0 = S("Tabelas de Mercadorias e Serviços"),
         .barra1 = S(" ")},
        {.caso = "tabela num nome fora da página 1252: oferece o arquivo com o nome que a biblioteca recebeu",
         .menu = {Cotepe, S("Tabela Mercadorias e Serviços")},
         .prepara =
             [](Roteiro &a) {
                 // The library receives the name with "?" in place of a character outside code
                 // page 1252, so the file is written under that name for the offer to find.
                 escreve(S("C:\\KORVA\\Tabela ?.TXT"), "TABELA");
                 a.operador.dialogos.push_back([](QDialog &d) {
                     // The typed name holds the Greek letter; the call, the question and the file
                     // opened all show "?" instead.
                     substitui(editor(d, "Edit1"), S("C:\\KORVA\\Tabela Ω.TXT"));
                     O::ok(d);
                 });
                 a.operador.respostas = {true};
             },
         .mostrado = {tabela},
         .perguntas = {S("Deseja abrir o arquivo C:\\KORVA\\Tabela ?.TXT ?")},
         .abertos = {S("C:\\KORVA\\Tabela ?.TXT")},
         .chamadas = {S(
             "ECF_TabelaMercadoriasServicos3404(\"C:\\KORVA\\Tabela ?.TXT\", \"01/06/08\", \"  /  /  \")")},
         .log = {S("Tabelas de Mercadorias e Serviços:1"), QString()},
         .barra0 = S("Tabelas de Mercadorias e Serviços"),
         .barra1 = Sucesso,
         .visor = S("C:\\KORVA\\Tabela ?.TXT")},
        {.caso = "reprodução sem MF.BIN: baixa a memória fiscal antes, com o caminho fixo",
         .menu = {Cotepe, S("Reproduzir Memória Fiscal MFD")},
         .prepara =
             [](Roteiro &a) {
                 // Without MF.BIN the memory is downloaded first, always to C:\KORVA\MF.BIN,
                 // whatever Edit2 holds.
                 apaga(S("C:\\KORVA\\MF.BIN"));
                 a.operador.dialogos.push_back([](QDialog &d) {
                     // The reproduction itself is given the Edit2 path, C:\OUTRA\MF.BIN, while the
                     // download wrote to the fixed path.
                     substitui(editor(d, "Edit2"), S("C:\\OUTRA\\MF.BIN"));
                     O::ok(d);
                 });
             },
         .mostrado = {reproduz},
         .perguntas = {S("Deseja abrir o arquivo C:\\KORVA\\ARQUIVO.TXT ?")},
         .chamadas =
             {S("ECF_DownloadMF(\"C:\\KORVA\\MF.BIN\")"),
              S("ECF_ReproduzirMemoriaFiscalMFD(\"3\", \"      \", \"      \", \"C:\\KORVA\\ARQUIVO.TXT\", "
                "\"C:\\OUTRA\\MF.BIN\")")},
         .log = {S("Download MF:1"), S("Reproduzir Memória Fiscal MFD:1"), QString()},
         .barra0 = reproduz,
         .barra1 = Sucesso},
        reproducaoCom("reprodução com MF.BIN presente: sem download; o primeiro botão de tipo 2",
                      "RadioButton3", "2"),
        reproducaoCom("o segundo botão de tipo 2 também passa 2", "RadioButton4", "2"),
        reproducaoCom("LMF simplificada em texto", "RadioButton1", "0"),
        {.caso = "CAT 52 com a data vazia; aceito e cancelado no diálogo de abrir: nada se carrega",
         .menu = {Cotepe, S("Gera Registros CAT 52 MFD")},
         .prepara =
             [](Roteiro &a) {
                 // The date is left blank, so the call passes "  /  /    " for the ten-position
                 // date.
                 a.operador.dialogos.push_back(O::ok);
                 a.operador.respostas = {true};
                 // The file-open dialog is cancelled after the question is accepted.
                 a.operador.arquivos = {std::nullopt};
             },
         .mostrado = {cat52},
         .perguntas = {S("Deseja abrir o arquivo COTEPE ?")},
         .abertos = {S("Tabela ?.TXT")}, // the name the last offer left in the dialog, as a name
         .chamadas = {S("ECF_GeraRegistrosCAT52MFD(null, \"  /  /    \")")},
         .log = {S("Gera Registros CAT 52 MFD:1"), QString()},
         .barra0 = S("Gera Registros CAT 52 MFD"),
         .barra1 = Sucesso},
    });
}

TEST_F(Arquivos, PastaDoCat52FicaParaAsOfertasSeguintes)
{
    // The folder the CAT 52 records are expected in; the file-open dialogs of later offers should
    // start there.
    const QString pasta = QString::fromLatin1(PastaCotepe);
    const QString registros = pasta + S("\\TX0100_20080625.TXT");
    // A records file for the date typed below, written so the file picked in the dialog can be
    // loaded.
    escreve(registros, "E01");
    // The capture's default output, loaded by the second offer.
    escreve(S("C:\\KORVA\\SAIDA.TXT"), "SAIDA");
    // "25062008" fills the four-digit-year mask as "25/06/2008", the date the call receives.
    operador_.dialogos = {[](QDialog &d) {
                              substitui(editor(d, "MaskEdit1"), S("25062008"));
                              O::ok(d);
                          },
                          O::ok};
    // Both offers are accepted: the CAT 52 one, then the capture one.
    operador_.respostas = {true, true};
    // The first file-open dialog picks the records file; the second is cancelled, so the capture's
    // preset output is loaded.
    operador_.arquivos = {local(registros), std::nullopt}; // the file picked: a local path
    menu({Cotepe, S("Gera Registros CAT 52 MFD")});
    // value(0) gives an empty string if no call was made, so a missing call fails the comparison
    // instead of crashing.
    EXPECT_EQ(driver.chamadas().value(0), S("ECF_GeraRegistrosCAT52MFD(null, \"25/06/2008\")"));
    EXPECT_EQ(visor().windowTitle(), local(registros));
    EXPECT_EQ(visor().RichEdit1->toPlainText(), S("E01"));
    menu({Movimento, Captura});
    // Both file-open dialogs started in the CAT 52 folder: the folder of that offer is kept for
    // the capture's offer after it.
    EXPECT_EQ(operador_.pastasAbrir, (QStringList{pasta, pasta}));
    EXPECT_EQ(visor().windowTitle(), S("C:\\KORVA\\SAIDA.TXT"));
    EXPECT_EQ(visor().RichEdit1->toPlainText(), S("SAIDA"));
}

TEST_F(Arquivos, CamposDaCapturaEDosOutros)
{
    TFormCapturaDocumentos &c = *janela->janela<TFormCapturaDocumentos>();
    EXPECT_EQ(c.windowTitle(), S("Captura Documentos MFD"));
    struct Botao {
        QRadioButton *b;
        const char *legenda;
        bool escolhido;
    };
    // One button per group starts checked: Leitura X, CRZ, Simplificada and COO.
    for (const Botao &b : {Botao{c.RB_LeituraX, "Leitura X", true}, Botao{c.RB_LMF, "Leitura MF", false},
                           Botao{c.RB_FitaDetalhe, "Fita-Detalhe", false},
                           Botao{c.RB_Parametros, "Leitura de Parâmetros", false},
                           Botao{c.RB_CRZ, "CRZ", true}, Botao{c.RB_Data, "Data", false},
                           Botao{c.RB_Simples, "Simplificada", true}, Botao{c.RB_Completa, "Completa", false},
                           Botao{c.RB_COO, "COO", true}, Botao{c.RB_FD_Data, "Data", false}}) {
        SCOPED_TRACE(b.legenda);
        EXPECT_EQ(b.b->text(), S(b.legenda));
        EXPECT_EQ(b.b->isChecked(), b.escolhido);
    }
    EXPECT_EQ(c.GroupBox1->title(), S("Documento"));
    EXPECT_EQ(c.GroupBox2->title(), S("LMF"));
    EXPECT_EQ(c.GroupBox3->title(), S("LMF"));
    EXPECT_EQ(c.GroupBox4->title(), S("Fita-Detalhe"));
    EXPECT_EQ(c.CheckBox1->text(), S("Exibe na tela"));
    // All four range fields start with no mask and no text.
    for (TMaskEdit *m : {c.MaskEdit1, c.MaskEdit2, c.MaskEdit3, c.MaskEdit4}) {
        EXPECT_EQ(m->mascara(), QString());
        EXPECT_EQ(m->texto(), QString());
    }
    // Each showing disables the three range groups again; the choices stay.
    struct Estado {
        const char *botao;
        bool lmf, fitaDetalhe;
    };
    // The first showing only checks the reset; each later one clicks a kind and checks which range
    // groups it enables.
    for (const Estado &e : {Estado{nullptr, false, false}, Estado{"RB_LMF", true, false},
                            Estado{"RB_FitaDetalhe", false, true}, Estado{"RB_Parametros", false, false}}) {
        SCOPED_TRACE(e.botao ? e.botao : "ao mostrar");
        operador_.dialogos.push_back([&](QDialog &d) {
            EXPECT_FALSE(c.GroupBox2->isEnabled());
            EXPECT_FALSE(c.GroupBox4->isEnabled());
            // With no button given, only the reset on showing is checked.
            if (e.botao)
                clica(d, e.botao);
            // The two LMF groups are enabled together, only for Leitura MF.
            EXPECT_EQ(c.GroupBox2->isEnabled(), e.lmf);
            EXPECT_EQ(c.GroupBox3->isEnabled(), e.lmf);
            EXPECT_EQ(c.GroupBox4->isEnabled(), e.fitaDetalhe);
        });
        menu({Movimento, Captura});
    }
    // The last kind clicked is still chosen after the dialog closes.
    EXPECT_TRUE(c.RB_Parametros->isChecked());
    // None of the four showings pressed OK, so no driver call was made.
    EXPECT_EQ(driver.chamadas(), QStringList()); // closed by the close box: nothing

    TFormTabelaMercadoriasServicos &t = *janela->janela<TFormTabelaMercadoriasServicos>();
    EXPECT_EQ(t.windowTitle(), S("Tabela de Mercadorias e Serviços"));
    EXPECT_EQ(t.Label1->text(), S("Arquivo de saída:"));
    EXPECT_EQ(t.Label1->buddy(), t.Edit1);
    EXPECT_EQ(t.Edit1->text(), S("C:\\KORVA\\SAIDA.TXT"));
    // Both table dates use the two-digit-year date mask, eight characters long.
    for (TMaskEdit *m : {t.MaskEdit1, t.MaskEdit2}) {
        EXPECT_EQ(m->mascara(), S("!99/99/00;1;_"));
        EXPECT_EQ(m->maxLength(), 8);
    }
    EXPECT_EQ(t.Label2->text(), S("Início"));
    EXPECT_EQ(t.Label3->text(), S("Fim"));

    TFormReproduzirMFMFD &r = *janela->janela<TFormReproduzirMFMFD>();
    EXPECT_EQ(r.windowTitle(), S("Reproduzir Memória Fiscal MFD"));
    // Captions of the five kinds in order; the third and fourth both begin with 2 and pass "2".
    const QStringList tipos = {S("0 - LMF Simplificada (TEXTO)"), S("1 - LMF Completa (TEXTO)"),
                               S("2- LMF Completa  (COTEPE)"), S("2 - MFD (COTEPE)"), S("3 - TDM (COTEPE)")};
    QStringList legendas;
    for (QRadioButton *b : {r.RadioButton1, r.RadioButton2, r.RadioButton3, r.RadioButton4, r.RadioButton5})
        legendas << b->text();
    EXPECT_EQ(legendas, tipos);
    // The fifth kind is selected at first, giving "3", which the download-first reproduction case
    // passes.
    EXPECT_TRUE(r.RadioButton5->isChecked());
    EXPECT_EQ(r.TipoReproducao, S("3"));
    EXPECT_EQ(r.GroupBox2->title(), S("Faixa"));
    EXPECT_EQ(r.GroupBox3->title(), S("Arquivos"));
    EXPECT_EQ(r.Label3->text(), S("Texto"));
    EXPECT_EQ(r.Label3->buddy(), r.Edit1);
    EXPECT_EQ(r.Label4->text(), S("Binário"));
    EXPECT_EQ(r.Label4->buddy(), r.Edit2);

    TFormGeraRegistrosCAT52MFD &g = *janela->janela<TFormGeraRegistrosCAT52MFD>();
    EXPECT_EQ(g.windowTitle(), S("Gera Registros CAT 52"));
    EXPECT_EQ(g.GroupBox2->title(), S("Data Movimento"));
    // The CAT 52 date uses a four-digit year, so the field is ten characters long and starts with
    // only the separators.
    EXPECT_EQ(g.MaskEdit1->mascara(), S("!99/99/0000;1;_"));
    EXPECT_EQ(g.MaskEdit1->maxLength(), 10);
    EXPECT_EQ(g.MaskEdit1->texto(), S("  /  /    "));
}

// ---- the offer of a file that is not there -----------------------------------------

// What is written to stderr while `f` runs.
QString Erros(const std::function<void()> &f)
{
    // If the temporary file cannot be opened, `f` is not run and the result is empty.
    QTemporaryFile t;
    if (!t.open())
        return {};
    // Anything already buffered for stderr is written out first, so it does not end up in the
    // captured text.
    std::fflush(stderr);
    // The original stderr descriptor is saved to restore it after `f`.
    const int antes = ::dup(2);
    ::dup2(t.handle(), 2);
    // Anything `f` writes to descriptor 2 now goes into the temporary file.
    f();
    // Flushed again before restoring, so buffered output from `f` reaches the file rather than the
    // real stderr.
    std::fflush(stderr);
    ::dup2(antes, 2);
    ::close(antes);
    // The descriptor shares its offset with the writes made through stderr, so it is rewound
    // before reading.
    t.seek(0);
    return QString::fromLocal8Bit(t.readAll());
}

TEST_F(Arquivos, OfertaDeArquivoQueNaoSeLe)
{
    // The viewer open on an earlier file: a file that cannot be read is named in an
    // error box, always with the same text, and the viewer goes away instead of showing
    // the earlier text under the new name. Why it could not be read goes to stderr.
    escreve(S("RETORNO.TXT"), "LEITURA X");
    // A folder named like a text file: the name exists but cannot be read as a file.
    QDir().mkpath(local(S("C:\\KORVA\\PASTA.TXT")));
    const QString fifo = local(S("C:\\KORVA\\FIFO.TXT"));
    // A named pipe; the mode lets only the owner read and write it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString dispositivo = local(S("C:\\KORVA\\DISP.TXT")); // a name for /dev/null
    // A symbolic link, so the chosen name is an ordinary path that resolves to a device.
    ASSERT_TRUE(QFile::link(S("/dev/null"), dispositivo));
    struct Caso {
        const char *caso;
        QString escolhido;
        QString motivo;
    };
    // Each case pairs a path that cannot be loaded with the reason expected on stderr.
    for (const Caso &c :
         {Caso{"ausente", local(S("C:\\KORVA\\NAOHA.TXT")), QString::fromLocal8Bit(std::strerror(ENOENT))},
          Caso{"uma pasta", local(S("C:\\KORVA\\PASTA.TXT")), S("é uma pasta")},
          Caso{"um dispositivo", dispositivo, S("é um dispositivo")},
          Caso{"um pipe", fifo, S("é um pipe")}}) {
        SCOPED_TRACE(c.caso);
        operador_.erros.clear();
        // The viewer is first opened on RETORNO.TXT, so there is earlier text that must not stay
        // on show under the new name.
        operador_.respostas = {true};
        menu({Movimento, S("Leitura X Serial")});
        ASSERT_TRUE(visor().isVisible());
        EXPECT_EQ(visor().RichEdit1->toPlainText(), S("LEITURA X"));

        // The capture succeeds, so its offer is made.
        driver.responde("ECF_CapturaDocumentos", 1);
        operador_.dialogos.push_back(O::ok);
        operador_.respostas = {true};
        // The file-open dialog returns the unreadable path.
        operador_.arquivos = {c.escolhido};
        const QString erros = Erros([&] { menu({Movimento, Captura}); });
        // The error box text is the same for every case; only the path changes.
        EXPECT_EQ(operador_.erros, QStringList{S("Cannot open file ") + c.escolhido});
        // The stderr line carries the program's prefix, the path and the case's reason.
        EXPECT_TRUE(erros.contains(S("exemplo-vendrel: não foi possível abrir ") + c.escolhido + S(": ") +
                                   c.motivo + S("\n")))
            << erros.toStdString();
        // The viewer is hidden rather than left showing the earlier text.
        EXPECT_FALSE(visor().isVisible());
        // The command went on with its analysis and gave the main window back.
        EXPECT_EQ(barra1(1), Sucesso);
        // The main window is enabled again after the error box.
        EXPECT_TRUE(TelaHabilitada());
    }
}

} // namespace
