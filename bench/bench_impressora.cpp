// The virtual printer behind libtalorix.so, through its C functions.
//
//  - An accepted item sale against a bare SQLite commit of one row with the same
//    durability settings (WAL, full sync), in the same folder and the same run.
//  - The Z reduction and the status answers on a day of 100 receipts and on a day of
//    10,000: they must not grow with the day.
//
// Timed by the wall clock: a stored command waits for the disk, not for the CPU.
#include "Biblioteca.h"
#include "Declaracoes.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path Raiz()
{
    static const fs::path r = PastaNova("bench-impressora");
    return r;
}

// Points the printer's data folder at `pasta` and opens the port there.
void AbreEm(const fs::path &pasta)
{
    setenv("XDG_DATA_HOME", pasta.c_str(), 1);
    Lib().FechaPortaSerial();
    if (Lib().AbrePortaSerial() != 1) {
        std::fprintf(stderr, "cannot open the printer in %s\n", pasta.c_str());
        std::exit(2);
    }
}

int Vende()
{
    return Lib().VendeItem("7891234567895", "CANETA AZUL", "T1800", "I", "1", 2, "1,00", "D", "0");
}

void FechaCupom()
{
    Lib().IniciaFechamentoCupom("D", "$", "0");
    Lib().EfetuaFormaPagamento("Dinheiro", "100,00");
    Lib().TerminaFechamentoCupom("OBRIGADO");
}

void VendaAceita(benchmark::State &state)
{
    const fs::path pasta = Raiz() / "venda";
    fs::remove_all(pasta);
    AbreEm(pasta);
    Lib().AbreCupom(nullptr);
    int itens = 0;
    for (auto _ : state) {
        if (Vende() != 1) {
            state.SkipWithError("the printer refused the sale");
            break;
        }
        // Receipts of 20 items, as a shop sells; closing one is not what is measured.
        if (++itens % 20 == 0) {
            state.PauseTiming();
            FechaCupom();
            Lib().AbreCupom(nullptr);
            state.ResumeTiming();
        }
    }
    FechaCupom();
    Lib().FechaPortaSerial();
}
BENCHMARK(VendaAceita)
    ->Name("BM_VendaAceita")
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

void CommitSqlite(benchmark::State &state)
{
    const fs::path pasta = Raiz() / "nua";
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    sqlite3 *db = nullptr;
    sqlite3_open((pasta / "nua.db").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE t(id INTEGER PRIMARY KEY, v TEXT NOT NULL);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t(v) VALUES ('CANETA AZUL 1,00')", -1, &s, nullptr);
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
}
BENCHMARK(CommitSqlite)
    ->Name("BM_CommitSqlite")
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// A printer whose open day holds `recibos` receipts of one item, built once and kept
// with its port closed; each use copies it.
fs::path Dia(int recibos)
{
    static std::map<int, fs::path> prontos;
    if (auto i = prontos.find(recibos); i != prontos.end())
        return i->second;
    const fs::path pasta = Raiz() / ("dia-" + std::to_string(recibos));
    fs::remove_all(pasta);
    AbreEm(pasta);
    for (int i = 0; i < recibos; ++i) {
        Lib().AbreCupom(nullptr);
        Vende();
        FechaCupom();
    }
    Lib().FechaPortaSerial();
    prontos[recibos] = pasta;
    return pasta;
}

// A fresh copy of that day, its port open.
void CopiaDia(int recibos)
{
    const fs::path copia = Raiz() / "copia";
    fs::remove_all(copia);
    // The database only: the paper roll of the day is not the printer's memory.
    fs::create_directories(copia / "exemplo-vendrel");
    fs::copy_file(Dia(recibos) / "exemplo-vendrel" / "impressora.db",
                  copia / "exemplo-vendrel" / "impressora.db");
    // The copy's pages go to the disk now, not during the measured command (a larger
    // day would otherwise pay for writing back a larger copy).
    ::sync();
    AbreEm(copia);
}

std::string Agora(const char *formato)
{
    char b[16];
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    std::strftime(b, sizeof b, formato, &tm);
    return b;
}

void ReducaoZ(benchmark::State &state)
{
    const int recibos = int(state.range(0));
    Dia(recibos);
    const std::string data = Agora("%d/%m/%y"), hora = Agora("%H:%M:%S");
    for (auto _ : state) {
        state.PauseTiming();
        CopiaDia(recibos);
        // The printer at work, as before any Z: an X reading first, so what is measured
        // is the Z and not the database's first use after the port opened.
        Lib().LeituraX();
        state.ResumeTiming();
        if (Lib().ReducaoZ(data.c_str(), hora.c_str()) != 1) {
            state.SkipWithError("the printer refused the Z reduction");
            break;
        }
    }
    Lib().FechaPortaSerial();
}
BENCHMARK(ReducaoZ)
    ->Name("BM_ReducaoZ")
    ->ArgName("recibos")
    ->Arg(100)
    ->Arg(10000)
    ->Iterations(20)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// What the status screens ask, one round.
void Consultas()
{
    static char b[3024], c[64], d[64];
    int n = 0, a = 0, s1 = 0, s2 = 0;
    ecf::Tabela &t = Lib();
    t.RetornoImpressoraMFD(&a, &s1, &s2, &n);
    t.FlagsFiscais(&n);
    t.StatusCupomFiscal(c);
    t.VerificaZPendente(c);
    t.RetornaCOO(c);
    t.COO(c, d);
    t.ContadorCupomFiscalMFD(c);
    t.GrandeTotal(c);
    t.VendaBruta(c);
    t.Descontos(c);
    t.Cancelamentos(c);
    t.SubTotal(c);
    t.DataMovimento(c);
    t.InicioFimGTsMFD(c, d);
    t.TotaisVenda(b);
    t.VerificaFormasPagamento(b);
    t.VerificaRecebimentoNaoFiscalMFD(b);
    t.DadosUltimaReducaoMFD(b);
    benchmark::DoNotOptimize(b);
}

void Status(benchmark::State &state)
{
    CopiaDia(int(state.range(0)));
    for (auto _ : state)
        Consultas();
    Lib().FechaPortaSerial();
}
BENCHMARK(Status)
    ->Name("BM_Status")
    ->ArgName("recibos")
    ->Arg(100)
    ->Arg(10000)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
