// The command frame, the analysis of results, the table capture, the viewer and
// the text conversion, on the real main window with the recording driver.
#include "BarraStatus.h"
#include "Caminhos.h"
#include "Console.h"
#include "Conversao.h"
#include "FuncoesApoio.h"
#include "Retorno.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <cstring>

namespace {

// Tests the console's command frame, status analysis, table capture, text conversion, path mapping
// and file viewer against the real main window and a recording driver. The Nucleo fixture wraps
// ExecutaComando so a test only picks the value the driver call returns, and lists the red
// indicators. Each test first queues answers with driver.status or driver.responde, then runs a
// command, a capture or a file offer. It then checks the status bar panels (barra1, barra2), the
// new log lines, the indicators, the enabled state and the cursor. Visualizador adds file writing
// through MapeiaCaminho and an operator stub whose queued answers stand in for the dialogs.
class Nucleo : public Console {
protected:
    // A command through the frame whose driver call answers `ret`.
    void executa(int ret, Comando c = {})
    {
        // Title and label overwrite whatever the caller set in c, so callers only choose the
        // flags; the log line becomes "Teste:" followed by ret, e.g. "Teste:-2".
        c.titulo = QStringLiteral("Teste");
        c.rotulo = QStringLiteral("Teste:");
        // The call only returns ret and touches no driver function, so the only driver call
        // recorded is the frame's own status query.
        c.chamada = [ret] { return ret; };
        ExecutaComando(c);
    }
    // Walks the indicators in index order, so expected lists must follow the MapaIndicadores
    // order, not the order in which the bits appear in a case.
    QStringList vermelhos() const
    {
        QStringList r;
        for (int i = 0; i < TotalIndicadores; ++i)
            if (IndicadorVermelho[i])
                r << QString::fromUtf8(MapaIndicadores[i].legenda);
        return r;
    }
};

// ---- analysis -------------------------------------------------------------------

struct CasoAnalise {
    // ack and the three status bytes are fed to driver.status; painel0 to painel2 are the expected
    // texts of the three barra2 panels; vermelhos holds the captions expected red, in map order.
    int ack, st1, st2, st3;
    const char *painel0, *painel1, *painel2;
    std::vector<const char *> vermelhos;
};

TEST_F(Nucleo, AnalisaStatusDeUmaFalha)
{
    // A zero st1 or st2 leaves its panel empty, while a zero st3 still shows "0-COMANDO OK".
    // Negative st1 and st2 also give empty panels, but st3 -1 gives "-1-". With st2 = 9 the panel
    // shows one text, yet both captions that the rows for 8 and for 1 light separately turn red.
    const CasoAnalise casos[] = {
        {6, 1, 0, 0, "1-Número de Parâmetros do comando inválido", "", "0-COMANDO OK", {}},
        {6, 128, 0, 0, "128-Fim de papel", "", "0-COMANDO OK", {}},
        {6, 3, 0, 0, "3-Número de Parâmetros do comando inválido", "", "0-COMANDO OK", {}},
        {6, 64, 0, 0, "64-Pouco papel", "", "0-COMANDO OK", {}},
        {6, 72, 0, 0, "72-Número de Parâmetros do comando inválido", "", "0-COMANDO OK", {}},
        {6,
         0,
         8,
         0,
         "",
         "8-Capacidade de alíquotas esgotada",
         "0-COMANDO OK",
         {"Capacidade de alíquotas esgotada"}},
        {6, 0, 128, 0, "", "128-Tipo de parâmetro de comando inválido", "0-COMANDO OK", {}},
        {6,
         2,
         9,
         17,
         "2-Cupom Fiscal Aberto",
         "9-Comando não executado",
         "17-CUPOM FISCAL SEM ITEM VENDIDO",
         {"Cupom Fiscal Aberto", "Capacidade de alíquotas esgotada", "Comando não executado"}},
        {6,
         128,
         1,
         0,
         "128-Fim de papel",
         "1-Comando não executado",
         "0-COMANDO OK",
         {"Fim de papel", "Comando não executado"}},
        {6, 16, 0, 103, "16-Impressora em erro", "", "103-PARÂMETRO DE ACRÉSCIMO OU DESCONTO INVÁLIDO", {}},
        {6, 0, 0, 113, "", "", "113-PARÂMETRO DE ACRÉSCIMO OU DESCONTO INVÁLIDO", {}},
        {6, 0, 0, 86, "", "", "86-ESTORNO DE VALOR NULO ", {}},
        {6, 0, 0, 155, "", "", "155- DESCRIÇÃO FORMA DE PAGAMENTO IGUAL JÁ PROGRAMADA", {}},
        {6, 0, 0, 208, "", "", "208-DATA DE EMBARQUE ANTERIOR A DATA DE EMISSÃO", {}},
        {6, 0, 0, 209, "", "", "209-", {}},
        {6, 0, 0, -1, "", "", "-1-", {}},
        {6, -5, -1, 0, "", "", "0-COMANDO OK", {}},
        // Values above a byte: the value and the hyphen, no text.
        {6, 256, 512, 0, "256-", "512-", "0-COMANDO OK", {}},
        {6,
         8,
         16,
         0,
         "8-Irrelevante",
         "16-Alíquota não programada",
         "0-COMANDO OK",
         {"Impressora em erro", "Alíquota não programada"}},
    };
    // Each case clears the indicators, the driver record and the log pane first, so it never sees
    // output left by the previous case.
    for (const CasoAnalise &c : casos) {
        SCOPED_TRACE(testing::Message() << c.st1 << "/" << c.st2 << "/" << c.st3);
        ApagaIndicadores();
        driver.limpa();
        janela->Memo1->setPlainText(QStringLiteral("Memo1"));
        // The status must be queued before the command, because the frame queries it only after
        // the call has failed.
        driver.status(c.ack, c.st1, c.st2, c.st3);
        // -2 is a failure, so the frame analyses the status. The log gets the label with the
        // return, a blank line, the query result, the four bytes (e.g. "Estado=6 - 1 - 0 - 0") and
        // another blank line.
        executa(-2);
        EXPECT_EQ(barra2(0), QString::fromUtf8(c.painel0));
        EXPECT_EQ(barra2(1), QString::fromUtf8(c.painel1));
        EXPECT_EQ(barra2(2), QString::fromUtf8(c.painel2));
        // After a failure analysis the message panel holds a single space.
        EXPECT_EQ(barra1(1), QStringLiteral(" "));
        QStringList esperados;
        for (const char *v : c.vermelhos)
            esperados << QString::fromUtf8(v);
        EXPECT_EQ(vermelhos(), esperados);
        EXPECT_EQ(logNovo(),
                  (QStringList{
                      QStringLiteral("Teste:-2"), QString(), QStringLiteral("RetornoImpressoraMFD:1"),
                      QStringLiteral("Estado=%1 - %2 - %3 - %4").arg(c.ack).arg(c.st1).arg(c.st2).arg(c.st3),
                      QString()}));
        // The window is re-enabled and the arrow cursor restored even though the command failed.
        EXPECT_TRUE(TelaHabilitada());
        EXPECT_EQ(janela->cursor().shape(), Qt::ArrowCursor);
    }
    // driver.limpa() wipes the record on every pass, so this count covers only the last case: one
    // status query per failing command.
    EXPECT_EQ(driver.conta("ECF_RetornoImpressoraMFD"), 1);
}

TEST_F(Nucleo, SucessoLimpaStatusENaoExecutadoMantem)
{
    // Fills the panels through a failure first; ASSERT stops here because the later checks depend
    // on these panels.
    driver.status(6, 2, 1, 7);
    executa(-1);
    ASSERT_EQ(barra2(2), QStringLiteral("7-CUPOM FISCAL ABERTO"));

    // A return of 0 changes only the message; the panels keep the earlier analysis and no new
    // query is made.
    executa(0);
    EXPECT_EQ(barra1(1), QStringLiteral("Comando não executado!"));
    EXPECT_EQ(barra2(0), QStringLiteral("2-Cupom Fiscal Aberto"));
    EXPECT_EQ(barra2(2), QStringLiteral("7-CUPOM FISCAL ABERTO"));

    // A return of 1 puts the title in panel 0 and the success message in panel 1, and empties all
    // three status panels.
    executa(1);
    EXPECT_EQ(barra1(0), QStringLiteral("Teste"));
    EXPECT_EQ(barra1(1), QStringLiteral("Comando Executado com sucesso!"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(barra2(i), QString());
    // Indicators stay red until the status window clears them.
    EXPECT_EQ(vermelhos(),
              (QStringList{QStringLiteral("Cupom Fiscal Aberto"), QStringLiteral("Comando não executado")}));
    // Neither 0 nor 1 queried the status once.
    EXPECT_EQ(driver.conta("ECF_RetornoImpressoraMFD"), 1);
}

TEST_F(Nucleo, FalhaDaConsultaDeStatus)
{
    // Here the status query itself answers 0, as the "RetornoImpressoraMFD:0" log line shows.
    driver.status(0, 0, 0, 0, 0);
    executa(-4);
    EXPECT_EQ(barra1(1), QStringLiteral("Falha na Execução do comando"));
    EXPECT_EQ(barra2(2), QStringLiteral("0-COMANDO OK"));
    EXPECT_EQ(logNovo(),
              (QStringList{QStringLiteral("Teste:-4"), QString(), QStringLiteral("RetornoImpressoraMFD:0"),
                           QStringLiteral("Estado=0 - 0 - 0 - 0"), QString()}));
    // UltimoRetorno ends as the query's 0, not the command's -4.
    EXPECT_EQ(UltimoRetorno, 0);
    EXPECT_TRUE(TelaHabilitada());
    EXPECT_EQ(janela->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(Nucleo, VariantesDoQuadro)
{
    Comando c;
    c.linhaVaziaAntes = true;
    executa(1, c);
    c = {};
    c.linhaComBranco = true;
    executa(1, c);
    c = {};
    // analisePrimeiro runs the status query and its log lines before the command's label, even for
    // a return of 3.
    c.analisePrimeiro = true;
    QStringList visto;
    // Snapshots the log when the hook runs, which falls between the analysis lines and the label
    // line.
    c.aposAnalise = [&] { visto = logNovo(); };
    driver.status(6, 0, 0, 5);
    executa(3, c);
    // The first command adds "", "Teste:1", "". The second adds "Teste:1", " ". The third adds the
    // query, "Estado=…", "", then its label and "", so the snapshot holds the first 8 lines.
    EXPECT_EQ(logNovo(),
              (QStringList{QString(), QStringLiteral("Teste:1"), QString(), QStringLiteral("Teste:1"),
                           QStringLiteral(" "), QStringLiteral("RetornoImpressoraMFD:1"),
                           QStringLiteral("Estado=6 - 0 - 0 - 5"), QString(), QStringLiteral("Teste:1"),
                           QString()}));
    // The message between analysis and log saw the analysis lines but not the log line.
    EXPECT_EQ(visto.size(), 8);
}

TEST_F(Nucleo, IniciaComandoTravaAJanelaDuranteAChamada)
{
    bool habilitada = true;
    QString estado;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    bool menuAceitou = true;
    Comando c;
    c.titulo = QStringLiteral("Titulo");
    c.rotulo = QStringLiteral("R:");
    // The window state is sampled inside the call, the only time the lock holds.
    c.chamada = [&] {
        habilitada = TelaHabilitada();
        estado = barra1(1);
        cursor = janela->cursor().shape();
        // Typing into the log pane and clicking the menu do nothing while the call runs.
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QCoreApplication::sendEvent(janela->Memo1, &tecla);
        // Clicks the centre of the first menu action. activeAction stays null only if the press
        // was ignored.
        QMenuBar *barra = janela->menuWidget()->findChild<QMenuBar *>();
        const QPoint ponto = barra->actionGeometry(barra->actions().first()).center();
        QMouseEvent clique(QEvent::MouseButtonPress, ponto, barra->mapToGlobal(ponto), Qt::LeftButton,
                           Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(barra, &clique);
        menuAceitou = barra->activeAction() != nullptr;
        return 1;
    };
    ExecutaComando(c);
    EXPECT_FALSE(habilitada);
    EXPECT_FALSE(menuAceitou);
    EXPECT_EQ(estado, QStringLiteral("Aguarde ..."));
    EXPECT_EQ(cursor, Qt::WaitCursor);
    // The whole pane shows that neither the typed key nor any status text reached the log during
    // the call.
    EXPECT_EQ(log(), (QStringList{QStringLiteral("Memo1"), QStringLiteral("R:1"), QString()}));
    EXPECT_TRUE(TelaHabilitada());
    // Input is the window's again.
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(janela->Memo1, &tecla);
    // The same key event that was ignored during the call now reaches the editor.
    EXPECT_TRUE(janela->Memo1->toPlainText().contains(QLatin1Char('x')));
}

// ---- table capture ------------------------------------------------------------

TEST_F(Nucleo, CapturaCopiaAResposta)
{
    // Builds five 5-byte records, each code padded with commas: "0700" becomes "0700,". The empty
    // code takes '\0' as its pad and becomes five NULs, for 25 bytes in all.
    std::string aliquotas;
    for (const char *cod : {"1800", "1200", "0700", "", "S050"})
        aliquotas += std::string(cod) + std::string(5 - std::strlen(cod), cod[0] ? ',' : '\0');
    // The answer is a std::string built with explicit lengths, so the embedded NULs are kept.
    driver.responde("ECF_RetornoAliquotas", DriverFalso::Resposta{1, {aliquotas}});
    CapturaTabela(1);
    // A successful capture makes exactly one driver call and no status query.
    EXPECT_EQ(driver.chamadas(), QStringList{QStringLiteral("ECF_RetornoAliquotas(out)")});
    EXPECT_EQ(barra1(0), QStringLiteral("Capturando Alíquotas"));
    EXPECT_EQ(barra1(1), QStringLiteral("Aguarde ..."));
    // Capturing writes nothing to the log; only the status bar shows progress.
    EXPECT_EQ(logNovo(), QStringList());
    EXPECT_TRUE(TelaHabilitada());
    EXPECT_EQ(UltimoRetorno, 1);
    // The record whose first byte is NUL gives no entry; the walk goes on past it.
    EXPECT_EQ(Registros(BufferAliquotas, 20, 5, 4),
              (QStringList{QStringLiteral("1800"), QStringLiteral("1200"), QStringLiteral("0700"),
                           QStringLiteral("S050")}));
}

TEST_F(Nucleo, CapturaSemRespostaCopiaAAnterior)
{
    // "Dinheiro" plus 9 spaces fills one 17-byte record, so the first 16-byte field is "Dinheiro"
    // with 8 trailing spaces, and "Cheque" starts the next record.
    std::string formas = std::string("Dinheiro") + std::string(9, ' ') + "Cheque";
    driver.responde("ECF_VerificaDescricaoFormasPagamento", DriverFalso::Resposta{1, {formas}});
    CapturaTabela(2);
    EXPECT_EQ(Campo(BufferFormasPagamento, 0, 16), QStringLiteral("Dinheiro        "));
    EXPECT_EQ(barra1(0), QStringLiteral("Capturando Meios de Pagamento"));
    // Kind 1 fails and writes nothing: the payment-method answer lands in the rates.
    driver.responde("ECF_RetornoAliquotas", -1);
    CapturaTabela(1);
    EXPECT_EQ(UltimoRetorno, -1);
    // The rates table now matches the shared scratch buffer byte for byte, and that buffer still
    // holds the previous answer.
    EXPECT_EQ(std::memcmp(BufferAliquotas, BufferRetorno, sizeof BufferAliquotas), 0);
    EXPECT_EQ(Campo(BufferAliquotas, 0, 8), QStringLiteral("Dinheiro"));
    // A failed capture does not trigger a status query, unlike a failed command.
    EXPECT_EQ(driver.conta("ECF_RetornoImpressoraMFD"), 0);
}

TEST_F(Nucleo, CapturaDeTipoInexistenteSoHabilita)
{
    // A snapshot taken to prove that kinds 0 and 9 leave the rates buffer untouched.
    char antes[sizeof BufferAliquotas];
    std::memcpy(antes, BufferAliquotas, sizeof antes);
    for (unsigned tipo : {0u, 9u}) {
        // Disabling first makes the following check prove that the capture itself re-enabled the
        // window.
        HabilitaTela(0);
        CapturaTabela(tipo);
        EXPECT_TRUE(TelaHabilitada());
    }
    // Unknown kinds make no driver call at all.
    EXPECT_EQ(driver.gravadas().size(), 0u);
    EXPECT_EQ(barra1(0), QString());
    EXPECT_EQ(std::memcmp(antes, BufferAliquotas, sizeof antes), 0);
}

TEST_F(Nucleo, CadaTipoChamaSuaFuncaoECopiaSeusBytes)
{
    struct Caso {
        unsigned tipo;
        const char *fn;
        const char *titulo;
        const char *buffer;
        int bytes;
    } casos[] = {
        {1, "ECF_RetornoAliquotas", "Capturando Alíquotas", BufferAliquotas, 300},
        {2, "ECF_VerificaDescricaoFormasPagamento", "Capturando Meios de Pagamento", BufferFormasPagamento,
         340},
        {3, "ECF_LerAliquotasComIndice", "Capturando Alíquotas", BufferAliquotasIndice, 350},
        {4, "ECF_VerificaTotalizadoresNaoFiscaisEx", "Capturando Totalizadores Não Fiscais",
         BufferTotalizadoresNF, 480},
        {5, "ECF_VerificaRelatorioGerencialProgMFD", "Capturando Relatório Gerencial",
         BufferRelatoriosGerenciais, 600},
        {6, "ECF_VerificaFormasPagamento", "Capturando Totais Formas Pagamento", BufferTotaisFormasPagamento,
         3016},
        {7, "ECF_TotaisVenda", "Capturando Totais Formas Pagamento", BufferTotaisVenda, 620},
        {8, "ECF_VerificaRecebimentoNaoFiscalMFD", "Capturando Totais Não Fiscais", BufferRecebimentosNF,
         3016},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        // An answer as long as the scratch buffer allows, different for every kind.
        std::string resposta(TamanhoBufferRetorno - 1, char('a' + c.tipo));
        driver.responde(c.fn, DriverFalso::Resposta{1, {resposta}});
        CapturaTabela(c.tipo);
        EXPECT_EQ(driver.gravadas().back().fn, c.fn);
        EXPECT_EQ(barra1(0), QString::fromUtf8(c.titulo));
        // Only the table's own size is compared, e.g. 300 bytes for kind 1, although the answer is
        // longer.
        EXPECT_EQ(std::string(c.buffer, size_t(c.bytes)), resposta.substr(0, size_t(c.bytes)));
    }
}

TEST_F(Nucleo, RespostaSemNulNaoELidaAlemDoBuffer)
{
    DriverFalso::Resposta r{1, {std::string("ABCD")}};
    r.encheBuffer = true; // all 3024 bytes, no NUL
    driver.responde("ECF_VerificaDescricaoFormasPagamento", r);
    CapturaTabela(2);
    // The last record of the walk reads only what the buffer holds.
    EXPECT_EQ(Campo(BufferFormasPagamento, 19 * 17, 16).size(), 16);
    EXPECT_EQ(Campo(BufferFormasPagamento, 339, 16).size(), 1);
    EXPECT_EQ(Campo(BufferFormasPagamento, 340, 16), QString());
    // Asking for 25 records yields 20, the number of 17-byte records that start inside 340 bytes.
    EXPECT_EQ(Registros(BufferFormasPagamento, 25, 17, 16).size(), 20);
}

// ---- text conversion ---------------------------------------------------------

TEST(Conversao, TextosParaODriver)
{
    // A null QString becomes a null pointer, while MarcaVazia becomes a non-null empty string: the
    // way to pass "" rather than nothing.
    EXPECT_EQ(static_cast<const char *>(Txt(QString())), nullptr);
    const Txt marca(MarcaVazia);
    ASSERT_NE(static_cast<const char *>(marca), nullptr);
    EXPECT_STREQ(marca, "");
    // Accented Latin letters map to their single Windows-1252 bytes.
    EXPECT_EQ(Para1252(QStringLiteral("Descrição ÁÉ")), QByteArray("Descri\xE7\xE3o \xC1\xC9"));
    EXPECT_EQ(Para1252(QStringLiteral("€ – “x”")), QByteArray("\x80 \x96 \x93x\x94"));
    // Characters the code page cannot hold become "?".
    EXPECT_EQ(Para1252(QStringLiteral("a€ЖbΩ😀c")), QByteArray("a\x80?b??c"));
    // Control characters and CR LF pass through unchanged.
    EXPECT_EQ(Para1252(QStringLiteral("\x10"
                                      "E"
                                      "\r\n")),
              QByteArray("\x10"
                         "E\r\n"));
    // The reverse direction maps 0x80 to the euro sign and passes the unassigned 0x81 through as
    // U+0081.
    EXPECT_EQ(De1252(QByteArray("Descri\xE7\xE3o \x80\x81")), QStringLiteral("Descrição €\u0081"));
    EXPECT_TRUE(EhMarca(MarcaVazia));
    EXPECT_FALSE(EhMarca(QString()));
    // MarcaVazia differs from a null QString, which is what lets EhMarca tell the two apart.
    EXPECT_NE(MarcaVazia, QString());
}

TEST(Conversao, SaidaLidaAtePrimeiroNul)
{
    // The copy writes 6 bytes into a size of 5, so the object holds one byte more than its size;
    // texto() stops at the first NUL.
    SaidaTexto s(5);
    std::memcpy(static_cast<char *>(s), "AB\0CD", 6);
    EXPECT_EQ(s.texto(), QStringLiteral("AB"));
    SaidaTexto cheia(3);
    // With no NUL anywhere, texto() returns all four bytes written, so the read is bounded by the
    // buffer itself.
    std::memset(static_cast<char *>(cheia), 'Z', 4); // no NUL at all
    EXPECT_EQ(cheia.texto(), QStringLiteral("ZZZZ"));
}

// ---- paths ---------------------------------------------------------------------

TEST(Caminhos, MapeiaUnidadeENomesSemCaixa)
{
    const QString drive = QString::fromStdString(ecf::PastaDrive('c'));
    EXPECT_TRUE(drive.endsWith(QStringLiteral("/exemplo-vendrel/drive_c")));
    // The drive folder lives under XDG_DATA_HOME.
    EXPECT_TRUE(drive.startsWith(qEnvironmentVariable("XDG_DATA_HOME")));
    // With no file present, the drive letter maps to the drive folder and backslashes become
    // slashes, keeping the case as given.
    EXPECT_EQ(QString::fromStdString(ecf::MapeiaCaminho("C:\\KORVA\\SAIDA.TXT")),
              drive + QStringLiteral("/KORVA/SAIDA.TXT"));
    QDir().mkpath(drive + QStringLiteral("/Korva"));
    QFile f(drive + QStringLiteral("/Korva/saida.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Once an entry with different case exists, each part maps to the existing name's case, and a
    // lower-case drive letter maps the same way.
    EXPECT_EQ(QString::fromStdString(ecf::MapeiaCaminho("c:\\KORVA\\SAIDA.TXT")),
              drive + QStringLiteral("/Korva/saida.txt"));
    // Names without a drive letter stay relative and only have their separators converted.
    EXPECT_EQ(QString::fromStdString(ecf::MapeiaCaminho("RETORNO.TXT")), QStringLiteral("RETORNO.TXT"));
    EXPECT_EQ(QString::fromStdString(ecf::MapeiaCaminho("sub\\A.TXT")), QStringLiteral("sub/A.TXT"));
}

// ---- viewer --------------------------------------------------------------------

class Visualizador : public Nucleo {
protected:
    // Maps the Windows path, creates its folders and writes the bytes. QFile closes on return, so
    // the file is complete before the viewer reads it.
    QString escreve(const QString &windows, const QByteArray &conteudo)
    {
        const QString local = QString::fromStdString(ecf::MapeiaCaminho(windows.toStdString()));
        QDir().mkpath(QFileInfo(local).path());
        QFile f(local);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return local;
    }
    TFormRetorno *viewer() const { return janela->FormRetorno(); }
    // A file offer: the question put to the operator and the preset Windows file name.
    OfertaArquivo sintegra{QStringLiteral("Deseja abrir o arquivo SINTEGRA.TXT?"),
                           QStringLiteral("C:\\KORVA\\SINTEGRA.TXT")};
};

TEST_F(Visualizador, OfertaAceitaCarregaOArquivo)
{
    escreve(QStringLiteral("C:\\KORVA\\SINTEGRA.TXT"), "linha 1\r\nA\xE7\xE3o\r\n");
    // The offer only asks when the return passed in is 1; with 0 no question is asked.
    UltimoRetorno = 1;
    // respostas answers the yes/no questions in order; arquivos gives the open dialog's results,
    // with nullopt meaning cancel.
    operador_.respostas = {true};
    operador_.arquivos = {std::nullopt}; // cancel: the preset name is loaded all the same
    janela->ofereceArquivo(sintegra, UltimoRetorno);
    EXPECT_EQ(operador_.perguntas, QStringList{sintegra.pergunta});
    EXPECT_EQ(operador_.nomesAbrir, QStringList{sintegra.nome});
    // The dialog opens in the folder part of the preset name.
    EXPECT_EQ(operador_.pastasAbrir, QStringList{QStringLiteral("C:\\KORVA")});
    EXPECT_EQ(viewer()->windowTitle(), sintegra.nome);
    // CR LF becomes LF and the Windows-1252 bytes are decoded.
    EXPECT_EQ(viewer()->RichEdit1->toPlainText(), QStringLiteral("linha 1\nAção\n"));
    EXPECT_TRUE(viewer()->isVisible());
    EXPECT_TRUE(operador_.erros.isEmpty());

    // A second offer while the viewer is open replaces content and title.
    const QString outro = escreve(QStringLiteral("C:\\KORVA\\OUTRO.TXT"), "outro");
    operador_.respostas = {true};
    operador_.arquivos = {outro};
    // The name picked in the dialog, not the preset, becomes the title and the content.
    janela->ofereceArquivo(sintegra, UltimoRetorno);
    EXPECT_EQ(viewer()->windowTitle(), outro);
    EXPECT_EQ(viewer()->RichEdit1->toPlainText(), QStringLiteral("outro"));
}

TEST_F(Visualizador, SemSucessoOuRespostaNaoNadaAcontece)
{
    UltimoRetorno = 0;
    operador_.respostas = {true};
    janela->ofereceArquivo(sintegra, UltimoRetorno);
    EXPECT_TRUE(operador_.perguntas.isEmpty());

    UltimoRetorno = 1;
    operador_.respostas = {false};
    janela->ofereceArquivo(sintegra, UltimoRetorno);
    EXPECT_EQ(operador_.perguntas.size(), 1);
    EXPECT_TRUE(operador_.nomesAbrir.isEmpty());
    EXPECT_FALSE(viewer()->isVisible());
}

TEST_F(Visualizador, ArquivoQueNaoAbreDaMensagemEMantemOConteudo)
{
    viewer()->RichEdit1->defineTexto(QStringLiteral("anterior"));
    UltimoRetorno = 1;
    operador_.respostas = {true};
    janela->ofereceArquivo(
        {QStringLiteral("Deseja abrir o arquivo RETORNO.TXT?"), QStringLiteral("NAOEXISTE.TXT")},
        UltimoRetorno);
    // The title is already set to the name, but the old text stays, the viewer stays hidden and
    // the window is enabled again.
    EXPECT_EQ(operador_.erros, QStringList{QStringLiteral("Cannot open file NAOEXISTE.TXT")});
    EXPECT_EQ(viewer()->windowTitle(), QStringLiteral("NAOEXISTE.TXT"));
    EXPECT_EQ(viewer()->RichEdit1->toPlainText(), QStringLiteral("anterior"));
    EXPECT_FALSE(viewer()->isVisible());
    EXPECT_TRUE(TelaHabilitada());
}

TEST_F(Visualizador, ArquivoBinarioApareceSemCortar)
{
    escreve(QStringLiteral("C:\\KORVA\\MF.BIN"), QByteArray("AB\0\xFF"
                                                            "CD",
                                                            6));
    UltimoRetorno = 1;
    operador_.respostas = {true};
    janela->ofereceArquivo({QStringLiteral("?"), QStringLiteral("C:\\KORVA\\MF.BIN")}, UltimoRetorno);
    // The NUL shows as U+001A and 0xFF as "ÿ", and the bytes after the NUL are still loaded.
    EXPECT_EQ(viewer()->RichEdit1->toPlainText(), QStringLiteral("AB\x1A"
                                                                 "ÿCD"));
}

TEST_F(Visualizador, PastaDoCat52ValeParaORestoDaExecucao)
{
    // Presets the dialog's last file name, which a nameless offer leaves in place.
    janela->OpenDialog1.nomeArquivo = QStringLiteral("ULTIMO.TXT");
    UltimoRetorno = 1;
    operador_.respostas = {true, true};
    // The third field marks an offer with no name, whose dialog opens in PastaCotepe.
    janela->ofereceArquivo({QStringLiteral("Deseja abrir o arquivo COTEPE ?"), QString(), true},
                           UltimoRetorno);
    janela->ofereceArquivo(sintegra, UltimoRetorno);
    const QString pasta = QString::fromLatin1(PastaCotepe);
    // The later offer with a preset name also opens in PastaCotepe, so that folder stays in force
    // after the first offer.
    EXPECT_EQ(operador_.pastasAbrir, (QStringList{pasta, pasta}));
    // CAT 52 sets no name: the dialog keeps the last one.
    EXPECT_EQ(operador_.nomesAbrir.first(), QStringLiteral("ULTIMO.TXT"));
    EXPECT_EQ(pasta, QStringLiteral("C:\\KORVA\\RFD\\S E F A Z - ArqDigital = [CD] & [Transmitir]"));
}

} // namespace
