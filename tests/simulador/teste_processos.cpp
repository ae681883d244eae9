// The printer shared between processes: the port lock, and what a crash leaves. Each
// test runs the separate program talorix_cliente against the fixture's data folder.
// TALORIX_TESTE_QUEDAS and TALORIX_TESTE_SEMENTE make the run of kills longer or
// different (scripts/longo-impressora.sh).
#include "Apoio.h"

#include <nlohmann/json.hpp>
#include <random>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

class Processos : public Ambiente {};

// A talorix_cliente doing one job (see cliente.cpp), its stdout read by the test.
struct Cliente : Processo {
    explicit Cliente(const char *modo) : Processo({modo}) {}
    std::string PrimeiraLinha() { return Linha(); }
};

// The database of the fixture's printer, read as it lies on disk.
struct Base {
    sqlite3 *db = nullptr;
    explicit Base(const std::filesystem::path &dir)
    {
        sqlite3_open_v2((dir / "exemplo-vendrel" / "impressora.db").c_str(), &db, SQLITE_OPEN_READONLY,
                        nullptr);
    }
    ~Base() { sqlite3_close(db); }
    std::vector<std::string> Coluna(const char *sql)
    {
        std::vector<std::string> r;
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db);
            return r;
        }
        while (sqlite3_step(s) == SQLITE_ROW)
            r.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
        return r;
    }
};

TEST_F(Processos, SegundoProcessoNaoAbreAPortaOcupada)
{
    // The fixture holds the port: another process is refused and changes nothing.
    EXPECT_EQ(Cliente("porta").Termina(false), "abre=0 vende=0\n");
    EXPECT_EQ(Ecf("AbreCupom", {""}).ret, 1) << "the holder goes on working";
    EXPECT_EQ(Ecf("VendeItem", {"1", "TESTE", "T1800", "I", "1", 2, "1,00", "D", "0"}).ret, 1);

    // Once the port is closed, the other process may take it.
    ASSERT_EQ(Lib().FechaPortaSerial(), 1);
    EXPECT_EQ(Lib().VendeItem("1", "TESTE", "T1800", "I", "1", 2, "1,00", "D", "0"), 0)
        << "with the port closed nothing reaches the printer";
    const std::string outro = Cliente("porta").Termina(false);
    EXPECT_EQ(outro.rfind("abre=1 ", 0), 0u) << outro;
    ASSERT_EQ(Lib().AbrePortaSerial(), 1);

    // The other process sold its item in the receipt this one left open.
    Base b(dir_);
    EXPECT_EQ(b.Coluna("SELECT dados FROM mfd WHERE dados LIKE '%\"item\"%'").size(),
              outro == "abre=1 vende=1\n" ? 2u : 1u);
}

// What the printer answers about its state: identification, counters, the receipt in
// progress, the day's figures and the last Z reduction.
std::vector<std::string> Retrato()
{
    std::vector<std::string> r;
    for (const char *f :
         {"NumeroSerieMFD", "RetornaCOO", "ContadorCupomFiscalMFD", "NumeroReducoes", "SubTotal",
          "VendaBruta", "GrandeTotal", "Descontos", "TotaisVenda", "VerificaFormasPagamento",
          "DadosUltimaReducaoMFD", "StatusCupomFiscal", "DataMovimento"}) {
        const Resultado x = Ecf(f);
        r.push_back(std::string(f) + "=" + std::to_string(x.ret) + ":" +
                    (x.saidas.empty() ? "" : x.saidas[0]));
    }
    return r;
}

TEST_F(Processos, OEstadoVoltaInteiroAoReabrirAPorta)
{
    // A closed day in the fiscal memory, then a receipt left open with two items, a
    // discount and a cancelled item (after a longer receipt that was closed).
    ASSERT_EQ(Ecf("AbreCupom", {""}).ret, 1);
    for (int i = 0; i < 3; ++i) // more items than the receipt left open will have
        ASSERT_EQ(Ecf("VendeItem", {"1", "CANETA", "T1800", "I", "2", 2, "1,50", "$", "0"}).ret, 1);
    ASSERT_EQ(Ecf("IniciaFechamentoCupom", {"D", "$", "0"}).ret, 1);
    ASSERT_EQ(Ecf("EfetuaFormaPagamento", {"Dinheiro", "10,00"}).ret, 1);
    ASSERT_EQ(Ecf("TerminaFechamentoCupom", {"OBRIGADO"}).ret, 1);
    ASSERT_EQ(Ecf("ReducaoZ", {"", ""}).ret, 1);
    setenv("TALORIX_RELOGIO", "86400", 1);
    ASSERT_EQ(Ecf("AbreCupom", {""}).ret, 1);
    ASSERT_EQ(Ecf("VendeItem", {"2", "CAFE", "T0700", "I", "1", 2, "12,90", "%", "1000"}).ret, 1);
    ASSERT_EQ(Ecf("VendeItem", {"3", "LEITE", "FF", "I", "3", 2, "4,00", "$", "0"}).ret, 1);
    ASSERT_EQ(Ecf("CancelaItemGenerico", {"2"}).ret, 1);
    const std::vector<std::string> antes = Retrato();

    ASSERT_EQ(Lib().FechaPortaSerial(), 1);
    ASSERT_EQ(Lib().AbrePortaSerial(), 1);
    EXPECT_EQ(Retrato(), antes);
    // And the receipt goes on where it was.
    EXPECT_EQ(Ecf("VendeItem", {"4", "PAO", "T1800", "I", "1", 2, "0,50", "$", "0"}).ret, 1);
    unsetenv("TALORIX_RELOGIO");
}

TEST_F(Processos, QuedaEmQualquerMomentoNaoPerdeVendaAceita)
{
    ASSERT_EQ(Lib().FechaPortaSerial(), 1);
    std::mt19937 sorte(unsigned(TamanhoDaRodada("TALORIX_TESTE_SEMENTE", 20261215)));
    std::uniform_int_distribution<int> espera(0, 20000); // microseconds
    size_t aceitas = 0;
    const size_t quedas = TamanhoDaRodada("TALORIX_TESTE_QUEDAS", 30);
    for (size_t i = 0; i < quedas; ++i) {
        Cliente c("vendas");
        ASSERT_GT(c.pid, 0);
        // Killed at a random moment once it is selling, however slow its start.
        const std::string primeira = c.PrimeiraLinha();
        ASSERT_EQ(primeira, "V\n") << "the lock died with the process";
        usleep(useconds_t(espera(sorte)));
        const std::string s = primeira + c.Termina(true);
        aceitas += size_t(std::count(s.begin(), s.end(), '\n'));

        // After each crash: the database is whole, every sale the process saw accepted
        // is in the journal (at most one more, stored but not yet reported), and the
        // day's totals agree with the journal.
        Base b(dir_);
        EXPECT_EQ(b.Coluna("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
        const std::vector<std::string> itens =
            b.Coluna("SELECT dados FROM mfd WHERE dados LIKE '%\"item\"%'");
        EXPECT_GE(itens.size(), aceitas) << "after crash " << i;
        EXPECT_LE(itens.size(), aceitas + size_t(i) + 1) << "after crash " << i;
        long long somaJournal = 0;
        for (const std::string &d : itens)
            somaJournal += nlohmann::json::parse(d).value("total", 0LL);
        const std::vector<std::string> ac = b.Coluna("SELECT dados FROM estado WHERE secao = 'ac'");
        ASSERT_EQ(ac.size(), 1u);
        const nlohmann::json acumulado = nlohmann::json::parse(ac[0]);
        long long somaEstado = 0;
        for (long long v : acumulado.at("porAliquota"))
            somaEstado += v;
        EXPECT_EQ(somaEstado, somaJournal) << "after crash " << i;

        // Once the port opens again, the roll shows every document of the journal once,
        // in order, whatever moment the kill chose.
        std::string jornal;
        for (const std::string &t : b.Coluna("SELECT texto FROM mfd ORDER BY id"))
            jornal += t;
        ASSERT_EQ(Lib().AbrePortaSerial(), 1);
        EXPECT_EQ(LeArquivo(dir_ / "exemplo-vendrel" / "bobina.txt"), jornal) << "after crash " << i;
        ASSERT_EQ(Lib().FechaPortaSerial(), 1);
    }

    // The printer opens again in this process, with every sale.
    ASSERT_EQ(Lib().AbrePortaSerial(), 1);
}

} // namespace
