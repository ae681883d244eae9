/*
 * Runs tables of command cases on one console. confere resets the state each case is compared
 * with, installs its script and any fixture-wide answers, chooses its menu entry, and compares
 * dialogs, questions, driver calls, log and status bars with the case. It then drops unused script
 * so the next case starts clean. roda applies confere to each case in order.
 */
#include "TabelaComandos.h"

#include "BarraStatus.h"
#include "Dialogo.h"

#include <QPlainTextEdit>
#include <algorithm>
#include <cctype>

void PrintTo(const CasoComando &c, std::ostream *os)
{
    // A null or empty case name falls back to the menu path, for example "Cupom/Abre".
    if (c.caso && *c.caso)
        *os << c.caso;
    else
        *os << c.menu.join(QLatin1Char('/')).toStdString();
}

std::string NomeCaso(const ::testing::TestParamInfo<CasoComando> &i)
{
    std::string nome;
    // "Abre cupom (1)" gives "Abrecupom1"; a name with no letters or digits gives "Caso" plus the
    // index.
    for (const char *c = i.param.caso; c && *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            nome += *c;
    return nome.empty() ? "Caso" + std::to_string(i.index) : nome;
}

QStringList TabelaComandos::chamadasConferidas() const
{
    QStringList r;
    for (const ChamadaGravada &g : driver.gravadas())
        if (!omitidas.contains(QString::fromStdString(g.fn)))
            r << g.texto();
    return r;
}

void TabelaComandos::confere(const CasoComando &c)
{
    SCOPED_TRACE("case: " + ::testing::PrintToString(c));
    OperadorRoteirizado &o = *operador;
    UltimoRetorno = ultimoRetorno;
    // The log goes back to the single start-up line, which logNovo skips.
    janela->Memo1->setPlainText(QStringLiteral("Memo1"));
    janela->StatusBar1->defineTexto(0, QString());
    janela->StatusBar1->defineTexto(1, QString());
    o.titulosDialogos.clear();
    o.perguntas.clear();
    o.nomesAbrir.clear();
    o.erros.clear();
    driver.limpa();
    if (antesDeCada)
        antesDeCada();
    // Queued before prepara runs, so the case's own first dialog comes ahead of any prepara adds.
    if (c.operador)
        o.dialogos.push_back(c.operador);
    Roteiro roteiro{driver, o, *janela};
    if (c.prepara)
        c.prepara(roteiro);

    menu(c.menu);

    EXPECT_EQ(o.titulosDialogos, c.mostrado) << "dialogs shown";
    EXPECT_EQ(o.perguntas, c.perguntas) << "questions asked";
    EXPECT_EQ(o.nomesAbrir, c.abertos) << "names preset in the file-open dialogs";
    EXPECT_EQ(o.erros, c.erros) << "error boxes";
    EXPECT_EQ(chamadasConferidas(), c.chamadas) << "driver calls";
    if (confereThreads) {
        for (const ChamadaGravada &g : driver.gravadas()) {
            EXPECT_EQ(g.aoLado, aoLado.contains(QString::fromStdString(g.fn)))
                << g.fn << (g.aoLado ? " ran beside the event loop" : " ran in the program's thread");
        }
    }
    const QStringList linhasLog = linhas ? linhas() : logNovo();
    EXPECT_EQ(linhasLog, c.log) << "log lines after \"Memo1\"";
    EXPECT_EQ(barra1(0), c.barra0) << "first status bar, panel 0";
    EXPECT_EQ(barra1(1), c.barra1) << "first status bar, panel 1";
    if (confereBarra2) {
        const QStringList segundaBarra = {barra2(0), barra2(1), barra2(2)};
        // An empty barra2 stands for three empty panels.
        EXPECT_EQ(segundaBarra, c.barra2.isEmpty() ? QStringList(3) : c.barra2) << "second status bar";
    } else {
        EXPECT_TRUE(c.barra2.isEmpty()) << "the table does not check the second status bar";
    }
    if (tituloVisor) {
        EXPECT_EQ(tituloVisor(), c.visor) << "viewer shown";
    } else {
        EXPECT_TRUE(c.visor.isEmpty()) << "the table has no viewer";
    }
    // However the command ended, the main window takes input again, with its usual cursor.
    EXPECT_TRUE(TelaHabilitada()) << "main window disabled";
    EXPECT_EQ(janela->cursor().shape(), Qt::ArrowCursor) << "main window's cursor";
    // Script left unused means the case expected dialogs or questions that never came.
    EXPECT_TRUE(o.dialogos.empty()) << o.dialogos.size() << " scripted dialog(s) not shown";
    EXPECT_TRUE(o.respostas.empty()) << o.respostas.size() << " scripted answer(s) not asked for";
    // What the case scripted and did not use would leak into the next one.
    o.dialogos.clear();
    o.respostas.clear();
    o.arquivos.clear();
    // Standing answers from antesDeCada are dropped too; antesDeCada sets them again before the
    // next case.
    driver.esquece();
}

void TabelaComandos::roda(const std::vector<CasoComando> &casos)
{
    // No reset between cases beyond confere's, so dialogs keep what earlier cases did in them.
    for (const CasoComando &c : casos)
        confere(c);
}
