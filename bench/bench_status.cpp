// The status screens on the bundled printer: each entry of the "Status" menu opened
// on the shown main window (its queries, captures, filling and showing), on a day of
// 100 receipts and on a day of 10,000. A screen must cost the same whatever the day
// holds: the printer answers from its state, not from its journal.
//
// Timed by the thread's CPU clock: the printer runs in this thread and answers from
// memory, and on a machine shared with other work the wall clock mostly measures the
// others. A printer that read its journal for an answer would show here as well.
#include "ApoioBench.h"
#include "Declaracoes.h"
#include "FuncoesApoio.h"
#include "Operador.h"
#include "Subsistemas.h"
#include "principal.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char *const Telas[8] = {
    "Programação", "Valores da Última Transação", "Acumuladores Diários",  "Contadores", "ECF",
    "Diversos",    "Valores após a Redução Z",    "Dados Última Redução Z"};

ecf::Tabela &Biblioteca()
{
    static ecf::Tabela t;
    static const bool ok = ecf::Liga(t, TALORIX_CAMINHO).ok();
    if (!ok) {
        std::fprintf(stderr, "cannot bind %s\n", TALORIX_CAMINHO);
        std::exit(2);
    }
    return t;
}

// Shows each screen and closes it at once, as an operator who only looks.
class OperadorQueFecha : public Operador {
public:
    int exibeModal(QDialog &dialogo) override
    {
        dialogo.show();
        dialogo.close();
        return QDialog::Rejected;
    }
};

// The printer's folder for a day of `recibos` receipts of one item, built once. The
// screens only ask, so the day is never changed by what is measured. Built in memory
// where the machine has a memory file system: the building is not what is measured.
fs::path Dia(int recibos)
{
    static std::map<int, fs::path> prontos;
    if (auto i = prontos.find(recibos); i != prontos.end())
        return i->second;
    const fs::path raiz = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::current_path();
    const fs::path pasta = raiz / ("bench-status-" + std::to_string(::getpid())) / std::to_string(recibos);
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    setenv("XDG_DATA_HOME", pasta.c_str(), 1);
    ecf::Tabela &t = Biblioteca();
    t.FechaPortaSerial();
    bool ok = t.AbrePortaSerial() == 1 && t.AberturaDoDia("00000000010000", "Dinheiro") == 1;
    for (int i = 0; ok && i < recibos; ++i)
        ok = t.AbreCupom("") == 1 &&
             t.VendeItem("7891234567895", "CANETA AZUL", "1800", "I", "0001", 2, "000001,00", "$",
                         "00000000") == 1 &&
             t.FechaCupomResumido("Dinheiro", "OBRIGADO") == 1;
    t.FechaPortaSerial();
    if (!ok) {
        std::fprintf(stderr, "the printer refused to build a day of %d receipts\n", recibos);
        std::exit(2);
    }
    prontos[recibos] = pasta;
    return pasta;
}

void RemoveDias()
{
    const fs::path raiz = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::current_path();
    fs::remove_all(raiz / ("bench-status-" + std::to_string(::getpid())));
}

// Opens the printer on the day of `recibos` receipts.
bool AbreDia(int recibos)
{
    setenv("XDG_DATA_HOME", Dia(recibos).c_str(), 1);
    Biblioteca().FechaPortaSerial();
    return Biblioteca().AbrePortaSerial() == 1;
}

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// One screen, opened in turns on the small day and on the large one: each round
// opens the port on a day and shows the screen `Bloco` times, so a change in the
// machine's load falls on both days alike. The figures are the medians of all the
// showings on each day.
constexpr int Bloco = 20;

void BM_TelaStatus(benchmark::State &state)
{
    const char *entrada = Telas[state.range(0)];
    Dia(100);
    Dia(10000);
    ecf::Driver = &Biblioteca();
    OperadorQueFecha operador;
    DefineOperador(&operador);
    std::map<int, std::vector<double>> tempos;
    int menosLinhas = 1 << 30; // the fewest log lines a showing wrote
    {
        TFormPrincipal janela;
        RegistraSubsistemas(janela);
        janela.show();
        QCoreApplication::processEvents();
        QAction *acao = janela.acaoMenu({QStringLiteral("Status"), QString::fromUtf8(entrada)});
        for (auto _ : state) {
            for (int recibos : {100, 10000}) {
                if (!acao || !AbreDia(recibos)) {
                    state.SkipWithError("the screen's menu entry is missing or the port did not open");
                    break;
                }
                // The first showing on a newly opened port is not counted.
                acao->trigger();
                QCoreApplication::processEvents();
                for (int i = 0; i < Bloco; ++i) {
                    const double t0 = TempoCpu();
                    acao->trigger();
                    QCoreApplication::processEvents();
                    tempos[recibos].push_back(TempoCpu() - t0);
                    menosLinhas = std::min(menosLinhas, janela.Memo1->blockCount() - 1);
                    janela.Memo1->setPlainText(QStringLiteral("Memo1")); // the log pane at one size
                }
            }
        }
        // Every showing asked the printer (and logged it), and the main window is back.
        if (menosLinhas < 1)
            state.SkipWithError("a showing of the screen logged no query");
        if (!TelaHabilitada())
            state.SkipWithError("the main window was not given back");
        Biblioteca().FechaPortaSerial();
    }
    DefineOperador(nullptr);
    ecf::Driver = nullptr;
    const double pequeno = Mediana(tempos[100]), grande = Mediana(tempos[10000]);
    state.counters["pequeno_ms"] = pequeno * 1e3;
    state.counters["grande_ms"] = grande * 1e3;
    state.counters["razao"] = pequeno > 0 ? grande / pequeno : 0;
}

BENCHMARK(BM_TelaStatus)->ArgName("tela")->DenseRange(0, 7)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    AplicacaoBench app(argc, argv);
    const int r = RodaBenchmarks(argc, argv);
    RemoveDias();
    return r;
}
