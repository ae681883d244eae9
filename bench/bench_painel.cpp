// What following the front panel costs a call. At each call the library looks at the
// header of its store's write-ahead log index (impressora.db-shm, which every commit
// rewrites) and, only when it changed, asks the store whether another connection
// changed it (PRAGMA data_version) and reads the panel's table. Measured here, on a
// printer's store while the library holds the port: that look, as the library takes
// it, against an accepted item sale and a query through the library (each of which
// includes it), in the same folder and run; and the question itself, what a call
// after a commit pays.
//
// CPU time of the thread: none of them waits for the disk when it is measured (the
// sale's wait for its commit is the disk's, not the call's cost).
#include "Biblioteca.h"
#include "Declaracoes.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sqlite3.h>
#include <sys/mman.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A printer of its own beside the build, its port open, a receipt open.
fs::path Pasta()
{
    static const fs::path p = [] {
        const fs::path pasta = PastaNova("bench-painel");
        setenv("XDG_DATA_HOME", pasta.c_str(), 1);
        if (Lib().AbrePortaSerial() != 1 || Lib().AbreCupom(nullptr) != 1) {
            std::fprintf(stderr, "cannot open the printer in %s\n", pasta.c_str());
            std::exit(2);
        }
        return pasta / "exemplo-vendrel";
    }();
    return p;
}

void VendaDoPainel(benchmark::State &state)
{
    Pasta();
    int itens = 0;
    for (auto _ : state) {
        if (Lib().VendeItem("7891234567895", "CANETA AZUL", "T1800", "I", "1", 2, "1,00", "D", "0") != 1) {
            state.SkipWithError("the printer refused the sale");
            break;
        }
        if (++itens % 20 == 0) {
            state.PauseTiming();
            Lib().IniciaFechamentoCupom("D", "$", "0");
            Lib().EfetuaFormaPagamento("Dinheiro", "100,00");
            Lib().TerminaFechamentoCupom("OBRIGADO");
            Lib().AbreCupom(nullptr);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(VendaDoPainel)
    ->Name("BM_PainelVenda")
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void ConsultaDoPainel(benchmark::State &state)
{
    Pasta();
    char coo[7];
    for (auto _ : state)
        benchmark::DoNotOptimize(Lib().NumeroCupom(coo));
}
BENCHMARK(ConsultaDoPainel)
    ->Name("BM_PainelConsulta")
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// The look the library takes at each call: the index header's change counter and
// checksum, from a shared mapping, against the ones seen at the last call. (A call after
// a commit of any connection, its own included, asks the question too: each sale
// measured above pays it once.)
void Verificacao(benchmark::State &state)
{
    const fs::path shm = Pasta() / "impressora.db-shm";
    const int fd = ::open(shm.c_str(), O_RDONLY | O_CLOEXEC);
    void *p = fd >= 0 ? ::mmap(nullptr, 48, PROT_READ, MAP_SHARED, fd, 0) : MAP_FAILED;
    if (p == MAP_FAILED) {
        state.SkipWithError("the store has no write-ahead log index");
        return;
    }
    const volatile unsigned long long *indice = static_cast<const volatile unsigned long long *>(p);
    unsigned long long contadorVisto = 0, somaVista = 0;
    long long mudancas = 0;
    for (auto _ : state) {
        const unsigned long long contador = indice[1], soma = indice[5];
        if (contador != contadorVisto || soma != somaVista) {
            contadorVisto = contador;
            somaVista = soma;
            ++mudancas;
        }
    }
    benchmark::DoNotOptimize(mudancas);
    ::munmap(p, 48);
    ::close(fd);
}
BENCHMARK(Verificacao)
    ->Name("BM_PainelVerificacao")
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kNanosecond);

// The question asked when the header changed: a prepared statement, stepped and reset,
// on a connection to the store in WAL mode.
void Pergunta(benchmark::State &state)
{
    const fs::path banco = Pasta() / "impressora.db";
    sqlite3 *db = nullptr;
    sqlite3_open_v2(banco.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v3(db, "PRAGMA data_version", -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    long long v = 0;
    for (auto _ : state) {
        if (sqlite3_step(s) == SQLITE_ROW)
            v += sqlite3_column_int64(s, 0);
        sqlite3_reset(s);
    }
    benchmark::DoNotOptimize(v);
    sqlite3_finalize(s);
    sqlite3_close(db);
}
BENCHMARK(Pergunta)
    ->Name("BM_PainelPergunta")
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
