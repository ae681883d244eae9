// The command frame: "Comunicação" → "Abre Porta Serial" triggered through its menu
// entry on the shown main window, with a driver whose functions do nothing, so the
// time is the frame's own: title, begin, call, analysis, log lines and painting.
// Measured (CPU time: the painting happens in this thread) on a fresh log pane and
// on one that already holds 100,000 lines.
#include "ApoioBench.h"
#include "BarraStatus.h"
#include "FuncoesApoio.h"
#include "Subsistemas.h"
#include "principal.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <benchmark/benchmark.h>

namespace {

// Counts the paint events a widget receives.
class ContaPinturas : public QObject {
public:
    int pinturas = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++pinturas;
        return false;
    }
};

// One command as the operator gives it: the menu entry fires, then the event loop
// runs once, painting what the command changed.
void executa(QAction *acao)
{
    acao->trigger();
    QCoreApplication::processEvents();
}

// Fills the log pane the way the frame writes it: each command leaves its result
// line and an empty one.
void preencheRegistro(int linhas)
{
    for (int i = 0; i + 1 < linhas; i += 2) {
        Registra(QStringLiteral("Abrir Porta:1"));
        Registra(QString());
    }
    if (linhas % 2)
        Registra(QStringLiteral("Abrir Porta:1"));
}

void BM_Comando(benchmark::State &state)
{
    const int linhasAntes = int(state.range(0));
    UsaDriverInerte();
    TFormPrincipal janela;
    RegistraSubsistemas(janela);
    janela.show();
    QCoreApplication::processEvents();
    QAction *acao = janela.acaoMenu({QStringLiteral("Comunicação"), QStringLiteral("Abre Porta Serial")});
    if (!acao) {
        state.SkipWithError("the menu has no Comunicação / Abre Porta Serial entry");
        return;
    }
    // A few commands first, so one-time costs (first paint of each text) fall
    // outside the measurement; then the pane is set to the state under test.
    for (int i = 0; i < 20; ++i)
        executa(acao);
    if (linhasAntes > 0) {
        janela.Memo1->clear();
        preencheRegistro(linhasAntes);
    } else {
        janela.Memo1->setPlainText(QStringLiteral("Memo1"));
    }
    QCoreApplication::processEvents();
    const int blocosAntes = janela.Memo1->blockCount();
    ContaPinturas pinturas;
    janela.Memo1->viewport()->installEventFilter(&pinturas);

    for (auto _ : state)
        executa(acao);

    // The frame really ran: every command logged its two lines, reported success,
    // and the log pane was painted.
    const int esperado = blocosAntes + 2 * int(state.iterations());
    if (janela.Memo1->blockCount() != esperado) {
        state.SkipWithError("the log pane does not hold two new lines per command");
        return;
    }
    if (janela.StatusBar1->texto(1) != QStringLiteral("Comando Executado com sucesso!")) {
        state.SkipWithError("the status bar does not report the command's success");
        return;
    }
    if (pinturas.pinturas == 0) {
        state.SkipWithError("the log pane was never painted");
        return;
    }
    state.counters["linhas_antes"] = double(blocosAntes);
    state.counters["pinturas_por_comando"] = double(pinturas.pinturas) / double(state.iterations());
    state.counters["comandos_por_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
// A fixed count of commands keeps the pane near its starting size in both cases:
// 1,000 commands add 2,000 lines.
BENCHMARK(BM_Comando)
    ->ArgName("linhas")
    ->Arg(0)
    ->Arg(100000)
    ->Iterations(1000)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    AplicacaoBench app(argc, argv);
    return RodaBenchmarks(argc, argv);
}
