// Recording and replaying, on the bundled printer.
//
//  - An accepted item sale through the recording library in front of the bundled
//    library, against the same sale called directly, in the same run.
//  - The replay tool on a trace of receipts (sales, payments, queries) recorded by
//    the recording library, on its temporary printer (which skips the durable commit),
//    against making the same calls directly on a new durable printer; the replay must
//    give the same answers. And the tool's peak memory on a trace ten times shorter,
//    which must be the same.
//
// The sale is timed by the wall clock, its two sides interleaved: a stored command waits
// for the disk. The replay runs as a program of its own after the direct calls; it is
// judged by the wall clock, as what it saves is the wait for the disk (the CPU time of
// each side is printed beside it).
#include "Declaracoes.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path Raiz()
{
    static const fs::path r = [] {
        fs::path p = fs::current_path() / "bench-gravacao";
        fs::remove_all(p);
        fs::create_directories(p);
        return p;
    }();
    return r;
}

ecf::Tabela Liga(const char *caminho)
{
    ecf::Tabela t;
    if (!ecf::Liga(t, caminho).ok()) {
        std::fprintf(stderr, "cannot bind %s\n", caminho);
        std::exit(2);
    }
    return t;
}

ecf::Tabela &Direta()
{
    static ecf::Tabela t = Liga(TALORIX_CAMINHO);
    return t;
}

// The recording library in front of the bundled one, recording to the bench folder.
ecf::Tabela &Gravada()
{
    static ecf::Tabela t = [] {
        setenv("TALORIX_ALVO", TALORIX_CAMINHO, 1);
        setenv("TALORIX_GRAVACAO", (Raiz() / "gravacao.jsonl").c_str(), 1);
        return Liga(GRAVADOR_CAMINHO);
    }();
    return t;
}

// A new printer in `pasta`, its port open through `t`.
void AbreEm(ecf::Tabela &t, const fs::path &pasta)
{
    t.FechaPortaSerial();
    fs::remove_all(pasta);
    setenv("XDG_DATA_HOME", pasta.c_str(), 1);
    if (t.AbrePortaSerial() != 1) {
        std::fprintf(stderr, "cannot open the printer in %s\n", pasta.c_str());
        std::exit(2);
    }
}

int Vende(ecf::Tabela &t)
{
    return t.VendeItem("7891234567895", "CANETA AZUL", "T1800", "I", "1", 2, "1,00", "D", "0");
}

void FechaCupom(ecf::Tabela &t)
{
    t.IniciaFechamentoCupom("D", "$", "0");
    t.EfetuaFormaPagamento("Dinheiro", "100,00");
    t.TerminaFechamentoCupom("OBRIGADO");
}

// The accepted sale of bench_impressora, through `t`.
void Venda(benchmark::State &state)
{
    ecf::Tabela &t = state.range(0) ? Gravada() : Direta();
    AbreEm(t, Raiz() / "venda");
    t.AbreCupom(nullptr);
    int itens = 0;
    for (auto _ : state) {
        if (Vende(t) != 1) {
            state.SkipWithError("the printer refused the sale");
            break;
        }
        if (++itens % 20 == 0) {
            state.PauseTiming();
            FechaCupom(t);
            t.AbreCupom(nullptr);
            state.ResumeTiming();
        }
    }
    FechaCupom(t);
    t.FechaPortaSerial();
}
BENCHMARK(Venda)
    ->Name("BM_VendaGravada")
    ->ArgName("gravada")
    ->Arg(0)
    ->Arg(1)
    ->MinTime(2.0)
    ->Repetitions(9)
    ->DisplayAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// For reference: what recording adds to a call that stores nothing (the number of the
// receipt), so the recorder's own cost shows apart from the disk's.
void Consulta(benchmark::State &state)
{
    ecf::Tabela &t = state.range(0) ? Gravada() : Direta();
    AbreEm(t, Raiz() / "consulta");
    char cupom[7];
    for (auto _ : state)
        benchmark::DoNotOptimize(t.NumeroCupom(cupom));
    t.FechaPortaSerial();
}
BENCHMARK(Consulta)
    ->Name("BM_ConsultaGravada")
    ->ArgName("gravada")
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// One receipt of a shop's day: 8 items, the queries a point of sale makes, the payment.
// 16 calls.
void Recibo(ecf::Tabela &t)
{
    char cupom[7], subtotal[15], data[7], hora[7];
    int ack, st1, st2, st3;
    t.AbreCupom(nullptr);
    for (int i = 0; i < 8; ++i)
        Vende(t);
    t.SubTotal(subtotal);
    FechaCupom(t);
    t.NumeroCupom(cupom);
    t.RetornoImpressoraMFD(&ack, &st1, &st2, &st3);
    t.DataHoraImpressora(data, hora);
}
constexpr int ChamadasPorRecibo = 16;

// The trace of `chamadas` calls, recorded once through the recording library.
fs::path Rastro(long chamadas)
{
    const fs::path arquivo = Raiz() / ("rastro-" + std::to_string(chamadas) + ".jsonl");
    if (fs::exists(arquivo))
        return arquivo;
    ecf::Tabela &t = Gravada();
    setenv("TALORIX_GRAVACAO", arquivo.c_str(), 1);
    AbreEm(t, Raiz() / "gravando");
    for (long i = 0; i < chamadas / ChamadasPorRecibo; ++i)
        Recibo(t);
    setenv("TALORIX_GRAVACAO", (Raiz() / "gravacao.jsonl").c_str(), 1);
    t.FechaPortaSerial();
    return arquivo;
}

struct Medida {
    double segundos;
    double cpu; // user and system seconds
    long picoKiB;
};

double Segundos(const timeval &t)
{
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

// CPU seconds of this thread so far.
double CpuDaThread()
{
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return Segundos(u.ru_utime) + Segundos(u.ru_stime);
}

// The replay tool on `rastro`, on a new printer of its own, its clock at the recorded
// moments: its wall time, CPU time and peak memory.
Medida Reproduz(const fs::path &rastro)
{
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t p = fork();
    if (p == 0) {
        freopen("/dev/null", "w", stdout);
        execl(REPRODUZ_CAMINHO, REPRODUZ_CAMINHO, "--fixa-relogio", rastro.c_str(),
              static_cast<char *>(nullptr));
        _exit(127);
    }
    int w = 0;
    rusage uso{};
    wait4(p, &w, 0, &uso);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // 0 the same answers; anything else is not the replay measured here.
    if (!WIFEXITED(w) || WEXITSTATUS(w) != 0) {
        std::fprintf(stderr, "the replay of %s ended with %d\n", rastro.c_str(), w);
        return {-1, -1, -1};
    }
    return {s, Segundos(uso.ru_utime) + Segundos(uso.ru_stime), uso.ru_maxrss};
}

void Reproducao(benchmark::State &state)
{
    unsetenv("TALORIX_DESCARTAVEL"); // the direct calls keep the durable commit
    const long chamadas = 100000;
    const fs::path longo = Rastro(chamadas), curto = Rastro(chamadas / 10);
    double direta = 0, reproduzida = 0, cpuDireta = 0, cpuReproduzida = 0;
    long picoLongo = 0, picoCurto = 0;
    for (auto _ : state) {
        // The same calls, directly, on a new printer.
        ecf::Tabela &t = Direta();
        AbreEm(t, Raiz() / "direta");
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = CpuDaThread();
        for (long i = 0; i < chamadas / ChamadasPorRecibo; ++i)
            Recibo(t);
        cpuDireta = CpuDaThread() - c0;
        direta = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        t.FechaPortaSerial();
        const Medida l = Reproduz(longo), c = Reproduz(curto);
        if (l.segundos < 0 || c.segundos < 0) {
            state.SkipWithError("the replay failed");
            break;
        }
        reproduzida = l.segundos;
        cpuReproduzida = l.cpu;
        picoLongo = l.picoKiB;
        picoCurto = c.picoKiB;
        state.SetIterationTime(reproduzida);
    }
    state.counters["chamadas"] = double(chamadas);
    state.counters["direta_s"] = direta;
    state.counters["reproducao_s"] = reproduzida;
    state.counters["direta_cpu_s"] = cpuDireta;
    state.counters["reproducao_cpu_s"] = cpuReproduzida;
    state.counters["pico_longo_KiB"] = double(picoLongo);
    state.counters["pico_curto_KiB"] = double(picoCurto);
}
BENCHMARK(Reproducao)->Name("BM_Reproducao")->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
