// The virtual printer's exports by date, through its C functions: a journal download
// by date on a journal of 100,000 records, all printed within one month.
//
//  - The widest range the console can send (01/01/00 to 31/12/99) against a range of
//    that month: both hold the same records, so the cost must be the same, whatever the
//    number of days the range spans.
//  - Against writing the same bytes with plain buffered writes.
//
// The journal is made of real records: a day of receipts printed through the library,
// then copied over and over in the database with later COOs, as a long month would
// have printed them.
//
// Both the wall clock and the thread's CPU clock are reported; the ratios are judged on
// the CPU clock: neither side waits for the disk (nothing is synchronised), and on a
// machine shared with other work the wall clock mostly measures the others.
#include "Biblioteca.h"
#include "Declaracoes.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sqlite3.h>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int Registros = 100000;

void Falha(const char *o_que)
{
    std::fprintf(stderr, "%s\n", o_que);
    std::exit(2);
}

fs::path Raiz()
{
    static const fs::path r = PastaNova("bench-faixas");
    return r;
}

void Executa(sqlite3 *db, const std::string &sql)
{
    char *erro = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &erro) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), erro ? erro : "?");
        std::exit(2);
    }
}

long long Numero(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *s = nullptr;
    long long v = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        v = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return v;
}

// The printer with its journal of `Registros` records, its port open (made once).
void Prepara()
{
    static bool pronto = false;
    if (pronto)
        return;
    pronto = true;
    setenv("XDG_DATA_HOME", Raiz().c_str(), 1);
    ecf::Tabela &t = Lib();
    if (t.AbrePortaSerial() != 1)
        Falha("cannot open the printer");
    // A day of receipts of five items each, with their payments.
    for (int c = 0; c < 100; ++c) {
        t.AbreCupom(nullptr);
        for (int i = 0; i < 5; ++i)
            t.VendeItem("7891234567895", "CANETA ESFEROGRAFICA AZUL", "T1800", "I", "1", 2, "1,50", "D", "0");
        t.IniciaFechamentoCupom("D", "$", "0");
        t.EfetuaFormaPagamento("Dinheiro", "100,00");
        t.TerminaFechamentoCupom("OBRIGADO, VOLTE SEMPRE");
    }
    t.FechaPortaSerial();

    // The day copied with later COOs until the journal holds `Registros` records; the
    // printer's document counter follows.
    const fs::path banco = Raiz() / "exemplo-vendrel" / "impressora.db";
    sqlite3 *db = nullptr;
    if (sqlite3_open(banco.c_str(), &db) != SQLITE_OK)
        Falha("cannot open the printer's database");
    const long long dia = Numero(db, "SELECT count(*) FROM mfd");
    const long long ultimo = Numero(db, "SELECT max(coo) FROM mfd");
    if (dia <= 0 || ultimo <= 0)
        Falha("the printer printed nothing");
    Executa(db, "BEGIN");
    for (long long k = 1; dia * (k + 1) <= Registros; ++k)
        Executa(db, "INSERT INTO mfd(coo, tipo, dia, data, hora, texto, dados) SELECT coo + " +
                        std::to_string(k * ultimo) +
                        ", tipo, dia, data, hora, texto, dados FROM mfd WHERE id <= " + std::to_string(dia) +
                        " ORDER BY id");
    Executa(db, "INSERT INTO mfd(coo, tipo, dia, data, hora, texto, dados) SELECT coo + " +
                    std::to_string(Registros / dia * ultimo) +
                    ", tipo, dia, data, hora, texto, dados FROM mfd "
                    "WHERE id <= " +
                    std::to_string(Registros % dia) + " ORDER BY id");
    const long long coo = Numero(db, "SELECT max(coo) FROM mfd");
    Executa(db, "UPDATE estado SET dados = json_set(dados, '$.coo', " + std::to_string(coo) +
                    ") WHERE secao = 'cont'");
    Executa(db, "COMMIT");
    if (Numero(db, "SELECT count(*) FROM mfd") != Registros)
        Falha("the journal was not made");
    sqlite3_close(db);
    if (t.AbrePortaSerial() != 1)
        Falha("cannot open the printer again");
}

// The range of this month, "dd/mm/yy".
std::pair<std::string, std::string> EsteMes()
{
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    tm.tm_mday = 1;
    char ini[16], fim[16];
    std::strftime(ini, sizeof ini, "%d/%m/%y", &tm);
    tm.tm_mon += 1;
    tm.tm_mday = 0; // the day before the next month's first
    std::mktime(&tm);
    std::strftime(fim, sizeof fim, "%d/%m/%y", &tm);
    return {ini, fim};
}

const char *const Destino = "C:\\B6\\MFD.BIN";

fs::path DestinoReal()
{
    return Raiz() / "exemplo-vendrel" / "drive_c" / "B6" / "MFD.BIN";
}

void Faixa(benchmark::State &state)
{
    Prepara();
    const auto [ini, fim] =
        state.range(0) ? std::pair<std::string, std::string>{"01/01/00", "31/12/99"} : EsteMes();
    for (auto _ : state)
        if (Lib().DownloadMFD(Destino, "1", ini.c_str(), fim.c_str(), "0") != 1) {
            state.SkipWithError("the printer refused the download");
            break;
        }
    state.counters["bytes"] = double(fs::file_size(DestinoReal()));
}
BENCHMARK(Faixa)
    ->Name("BM_FaixaDatas")
    ->ArgName("larga")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The same bytes the download writes, written with plain buffered writes to a file
// beside it.
void EscritaSimples(benchmark::State &state)
{
    Prepara();
    if (!fs::exists(DestinoReal()) && Lib().DownloadMFD(Destino, "0", "", "", "0") != 1)
        Falha("the printer refused the download");
    std::ifstream in(DestinoReal(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const fs::path saida = DestinoReal().parent_path() / "SIMPLES.BIN";
    for (auto _ : state) {
        FILE *f = std::fopen(saida.c_str(), "wb");
        if (!f) {
            state.SkipWithError("cannot write");
            break;
        }
        // Record by record, as an export writes them.
        for (size_t p = 0; p < bytes.size(); p += 512)
            std::fwrite(bytes.data() + p, 1, std::min<size_t>(512, bytes.size() - p), f);
        std::fclose(f);
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(EscritaSimples)
    ->Name("BM_EscritaSimples")
    ->Iterations(3)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// For reference, not a target: the floor under any export of these records, a bare
// query of the journal's rows whose columns are written as they come.
void LeituraSimples(benchmark::State &state)
{
    Prepara();
    const fs::path banco = Raiz() / "exemplo-vendrel" / "impressora.db";
    const fs::path saida = DestinoReal().parent_path() / "LEITURA.BIN";
    fs::create_directories(saida.parent_path()); // it may run before the downloads
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(banco.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        Falha("cannot read the printer's database");
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, "SELECT coo, tipo, data, hora, texto, dados FROM mfd ORDER BY id", -1, &s,
                       nullptr);
    for (auto _ : state) {
        FILE *f = std::fopen(saida.c_str(), "wb");
        if (!f) {
            state.SkipWithError("cannot write");
            break;
        }
        while (sqlite3_step(s) == SQLITE_ROW)
            for (int c = 1; c < 6; ++c)
                std::fwrite(sqlite3_column_text(s, c), 1, size_t(sqlite3_column_bytes(s, c)), f);
        sqlite3_reset(s);
        std::fclose(f);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
}
BENCHMARK(LeituraSimples)
    ->Name("BM_LeituraSimples")
    ->Iterations(3)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
