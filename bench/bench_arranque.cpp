// Start-up to idle: building, showing and painting the main window (every other
// window is registered and made at its first use), against a bare QMainWindow with
// the same menu and a text pane. The build's CPU time is
// measured over and over in this process, and once in a fresh process per variant,
// where the first build also pays for what Qt sets up on first use (the font
// database); that fresh run, this program started again with --variante=..., also
// gives the peak memory.
#include "ApoioBench.h"
#include "Menu.h"
#include "Subsistemas.h"
#include "principal.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

// A bare main window with the same menu (every entry of the program's table, in one
// bar) and a log pane.
QMainWindow *criaJanelaNua()
{
    auto *w = new QMainWindow;
    w->setWindowTitle(QStringLiteral("Janela nua"));
    QList<QMenu *> pais;
    for (int i = 0; i < TotalItensMenu; ++i) {
        const ItemMenu &item = ItensMenu[i];
        const QString legenda = QString::fromUtf8(item.legenda);
        const bool submenu = i + 1 < TotalItensMenu && ItensMenu[i + 1].nivel > item.nivel;
        pais.resize(item.nivel);
        if (submenu) {
            QMenu *m = item.nivel == 0 ? w->menuBar()->addMenu(legenda) : pais.last()->addMenu(legenda);
            pais << m;
        } else if (item.nivel == 0) {
            w->menuBar()->addAction(legenda);
        } else {
            pais.last()->addAction(legenda);
        }
    }
    auto *texto = new QPlainTextEdit(w);
    texto->setPlainText(QStringLiteral("Memo1"));
    w->setCentralWidget(texto);
    return w;
}

QMainWindow *criaPrincipal()
{
    auto *janela = new TFormPrincipal;
    RegistraSubsistemas(*janela);
    return janela;
}

using Criador = QMainWindow *(*)();

Criador criadorDe(const std::string &variante)
{
    if (variante == "principal")
        return criaPrincipal;
    if (variante == "nua")
        return criaJanelaNua;
    return nullptr;
}

// Destroys a window and the objects it handed to deferred deletion, so the next
// iteration starts from the same state.
void destroi(QMainWindow *w)
{
    delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void BM_Arranque(benchmark::State &state, Criador cria)
{
    UsaDriverInerte();
    for (auto _ : state) {
        // Start to idle: built, shown and painted, the event loop with nothing left to do.
        const double t0 = TempoCpu();
        QMainWindow *w = cria();
        w->show();
        QCoreApplication::processEvents();
        const double t1 = TempoCpu();
        benchmark::DoNotOptimize(w);
        if (w->menuWidget() == nullptr || w->centralWidget() == nullptr) {
            state.SkipWithError("the window has no menu or no central widget");
            destroi(w);
            break;
        }
        destroi(w);
        state.SetIterationTime(t1 - t0);
    }
}
BENCHMARK_CAPTURE(BM_Arranque, principal, criaPrincipal)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_Arranque, nua, criaJanelaNua)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

// ---- peak memory, one child process per variant ------------------------------

constexpr const char *OpcaoVariante = "--variante=";

// What a child run gives back: its peak resident size and the CPU time of the build
// in a process where nothing was built before.
struct Medida {
    long picoKiB = -1;
    double construcaoMs = -1;
};

Medida executaFilho(const std::string &variante)
{
    Medida m;
    int tubo[2];
    if (pipe(tubo) != 0)
        return m;
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_adddup2(&acoes, tubo[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&acoes, tubo[0]);
    posix_spawn_file_actions_addclose(&acoes, tubo[1]);
    const std::string opcao = OpcaoVariante + variante;
    char programa[] = "/proc/self/exe";
    std::vector<char *> args{programa, const_cast<char *>(opcao.c_str()), nullptr};
    pid_t pid = -1;
    const int erro = posix_spawn(&pid, programa, &acoes, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&acoes);
    close(tubo[1]);
    if (erro != 0) {
        close(tubo[0]);
        return m;
    }
    std::string saida;
    char buf[256];
    for (ssize_t n; (n = read(tubo[0], buf, sizeof buf)) != 0;) {
        if (n < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        saida.append(buf, size_t(n));
    }
    close(tubo[0]);
    int status = 0;
    struct rusage uso {};
    while (wait4(pid, &status, 0, &uso) < 0)
        if (errno != EINTR)
            return m;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return m;
    double ms = -1;
    if (std::sscanf(saida.c_str(), "construcao_ms=%lf", &ms) != 1)
        return m;
    m.picoKiB = uso.ru_maxrss; // KiB on Linux
    m.construcaoMs = ms;
    return m;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Each iteration runs both variants, one after the other, so both see the same
// load on the machine; the counters are the medians over the iterations.
void BM_MemoriaPico(benchmark::State &state)
{
    std::vector<double> picoPrincipal, picoNua, frioPrincipal, frioNua;
    for (auto _ : state) {
        const Medida p = executaFilho("principal");
        const Medida n = executaFilho("nua");
        if (p.picoKiB <= 0 || n.picoKiB <= 0) {
            state.SkipWithError("a child run failed");
            return;
        }
        picoPrincipal.push_back(double(p.picoKiB));
        picoNua.push_back(double(n.picoKiB));
        frioPrincipal.push_back(p.construcaoMs);
        frioNua.push_back(n.construcaoMs);
    }
    const double mp = mediana(picoPrincipal), mn = mediana(picoNua);
    state.counters["pico_principal_KiB"] = mp;
    state.counters["pico_nua_KiB"] = mn;
    state.counters["razao_pico"] = mp / mn;
    const double fp = mediana(frioPrincipal), fn = mediana(frioNua);
    state.counters["frio_principal_ms"] = fp;
    state.counters["frio_nua_ms"] = fn;
    state.counters["razao_frio"] = fp / fn;
}
BENCHMARK(BM_MemoriaPico)->Iterations(7)->Unit(benchmark::kMillisecond);

// The child: the application as the console starts it, one window built, its
// build time on standard output; the parent reads the peak resident size.
int rodaFilho(int argc, char **argv, const std::string &variante)
{
    Criador cria = criadorDe(variante);
    if (!cria)
        return 2;
    AplicacaoBench app(argc, argv);
    UsaDriverInerte();
    const double t0 = TempoCpu();
    QMainWindow *w = cria();
    w->show();
    QCoreApplication::processEvents();
    const double t1 = TempoCpu();
    std::printf("construcao_ms=%.3f\n", (t1 - t0) * 1e3);
    std::fflush(stdout);
    delete w;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && std::strncmp(argv[1], OpcaoVariante, std::strlen(OpcaoVariante)) == 0)
        return rodaFilho(argc, argv, argv[1] + std::strlen(OpcaoVariante));
    AplicacaoBench app(argc, argv);
    return RodaBenchmarks(argc, argv);
}
