// The printer when the machine misbehaves: files beside the database deleted or
// swapped, another writer, a full disk that frees, a roll that is a pipe, kills during
// the writing of files, another program's database, a call at the very end of the
// process. Processes other than the test are talorix_cliente; a full disk is a limit on
// the size of the files a process may write (RLIMIT_FSIZE), so no filesystem is mounted.
// TALORIX_TESTE_QUEDAS and TALORIX_TESTE_SEMENTE make the run of kills longer or
// different (scripts/longo-impressora.sh).
#include "Apoio.h"

#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <random>
#include <regex>
#include <set>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace fs = std::filesystem;

namespace {

class Falhas : public AmbienteComPasta {
protected:
    fs::path Pasta() const { return dir_ / "exemplo-vendrel"; }
    fs::path Banco() const { return Pasta() / "impressora.db"; }
    fs::path Erros() const { return dir_ / "erros.txt"; }

    // The one answer of a query on the database, read with a connection of the test's own.
    std::string Sql(const std::string &sql, const fs::path &banco = {})
    {
        sqlite3 *db = nullptr;
        std::string r;
        if (sqlite3_open((banco.empty() ? Banco() : banco).c_str(), &db) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << banco;
            return r;
        }
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
        for (int passo; s && (passo = sqlite3_step(s)) != SQLITE_DONE;) {
            if (passo != SQLITE_ROW) {
                ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
                break;
            }
            if (const unsigned char *t = sqlite3_column_text(s, 0))
                r += (r.empty() ? "" : "\n") + std::string(reinterpret_cast<const char *>(t));
        }
        sqlite3_finalize(s);
        sqlite3_close(db);
        return r;
    }

    // The printer's temporary files anywhere in the test's folder.
    std::vector<std::string> Temporarios() const
    {
        std::vector<std::string> r;
        for (const fs::directory_entry &e : fs::recursive_directory_iterator(dir_))
            if (e.path().filename().string().find(".talorix-") != std::string::npos)
                r.push_back(e.path().string());
        return r;
    }

    void Vende(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(Ecf("AbreCupom", {""}).ret, 1);
            ASSERT_EQ(Ecf("VendeItem", {"1", "TESTE", "T1800", "I", "1", 2, "1,00", "$", "0"}).ret, 1);
            ASSERT_EQ(Ecf("FechaCupomResumido", {"Dinheiro", ""}).ret, 1);
        }
    }
};

size_t Ocorrencias(const std::string &texto, const std::string &parte)
{
    size_t n = 0;
    for (size_t i = texto.find(parte); i != std::string::npos; i = texto.find(parte, i + 1))
        ++n;
    return n;
}

// The files beside the database deleted, as a technician clears a "stale lock", while
// this process holds the port: no other process opens it, says who holds it, and the
// numbers this one issues stay its own.
TEST_F(Falhas, ArquivosAoLadoDoBancoApagadosNaoDaoASegundaPorta)
{
    Vende();
    for (const char *nome : {"impressora.trava", "bobina.txt"})
        fs::remove(Pasta() / nome);
    {
        Processo outro({"porta"}, Erros());
        EXPECT_EQ(outro.Termina(false), "abre=0 vende=0\n");
        const std::string erros = outro.Erros();
        EXPECT_EQ(Ocorrencias(erros, "talorix:"), 1u) << erros;
        EXPECT_NE(erros.find("em uso pelo processo " + std::to_string(getpid()) + " (teste_simulador)"),
                  std::string::npos)
            << erros;
        EXPECT_NE(erros.find(Pasta().string()), std::string::npos) << erros;
    }
    // A seller started meanwhile never sells, while this process goes on.
    Processo vendedor({"vendas"}, Erros());
    EXPECT_EQ(vendedor.Linha(), "porta ocupada\n");
    Vende(3);
    vendedor.Termina(true);
    EXPECT_EQ(Sql("SELECT count(*) FROM (SELECT coo FROM mfd WHERE dados LIKE '%\"abreCupom\"%' GROUP BY coo "
                  "HAVING count(*) > 1)"),
              "0");
    EXPECT_EQ(Sql("SELECT count(*) FROM mfd WHERE dados LIKE '%\"abreCupom\"%'"), "4");
    EXPECT_EQ(Sql("SELECT count(*) FROM mfd WHERE dados LIKE '%\"item\"%'"), "4");
    EXPECT_EQ(Ecf("GrandeTotal").saidas.at(0), "000000000000000400");
}

// Each process refuses to write a state it did not read: another connection changing
// the counters, or the database file replaced by a copy, makes every later store of
// this port refuse (said once) until the port opens again and reads what is there.
TEST_F(Falhas, EstadoQueEstaPortaNaoLeuNuncaESobrescrito)
{
    Vende();
    const std::string coo = Ecf("RetornaCOO").saidas.at(0);
    Sql("UPDATE estado SET dados = json_set(dados, '$.coo', json_extract(dados, '$.coo') + 5) WHERE secao = "
        "'cont'");
    const std::string alterado = Sql("SELECT dados FROM estado WHERE secao = 'cont'");
    {
        CapturaStderr erros;
        EXPECT_EQ(Ecf("AbreCupom", {""}).ret, -27);
        EXPECT_EQ(StatusAgora()[3], 74);
        EXPECT_EQ(Ecf("LeituraX").ret, -27);
        const std::string texto = erros.Texto();
        EXPECT_EQ(Ocorrencias(texto, "outro processo alterou a memória"), 1u) << texto;
    }
    EXPECT_EQ(Sql("SELECT dados FROM estado WHERE secao = 'cont'"), alterado) << "written over";
    ASSERT_EQ(Lib().AbrePortaSerial(), 1);
    EXPECT_EQ(std::stoi(Ecf("RetornaCOO").saidas.at(0)), std::stoi(coo) + 5);
    Vende();

    // The database file replaced under the open port: nothing goes to the file that
    // is gone.
    fs::copy_file(Banco(), dir_ / "copia.db");
    fs::rename(dir_ / "copia.db", Banco());
    {
        CapturaStderr erros;
        EXPECT_EQ(Ecf("AbreCupom", {""}).ret, -27);
        EXPECT_NE(erros.Texto().find("foi apagado ou trocado"), std::string::npos);
    }
    ASSERT_EQ(Lib().AbrePortaSerial(), 1);
    Vende();
    EXPECT_EQ(Sql("SELECT count(*) FROM mfd WHERE dados LIKE '%\"item\"%'"), "3");
}

// Kills at random moments while RETORNO.TXT is written by each of its writers, and while
// a fiscal memory image is exported: each file is the one that was there or a whole new
// one, never a part; and what a kill left under a temporary name is gone once the port
// opens again.
TEST_F(Falhas, RetornoInteiroOuOAnteriorAposQuedas)
{
    setenv("TALORIX_RELOGIO", "@1767182400", 1); // a fixed clock: each reading the same bytes
    // Many reductions make the readings long.
    for (int dia = 0; dia < 20; ++dia) {
        setenv("TALORIX_RELOGIO", std::to_string(1767182400 + dia * 86400).insert(0, "@").c_str(), 1);
        Vende();
        ASSERT_EQ(Ecf("ReducaoZ", {"", ""}).ret, 1);
    }
    std::set<std::string> inteiros;
    const auto grava = [&](int qual) {
        switch (qual) {
        case 0:
            return Ecf("LeituraXSerial").ret;
        case 1:
            return Ecf("LeituraMemoriaFiscalSerialReducao", {"0001", "9999"}).ret;
        case 2:
            return Ecf("LeituraMemoriaFiscalSerialDataMFD", {"01/01/00", "31/12/99", "C"}).ret;
        default:
            return Ecf("LeituraLeiautesCheques").ret;
        }
    };
    for (int qual = 0; qual < 4; ++qual) {
        ASSERT_EQ(grava(qual), 1) << qual;
        inteiros.insert(LeArquivo("RETORNO.TXT"));
        ASSERT_EQ(grava(qual), 1) << qual;
        ASSERT_EQ(inteiros.count(LeArquivo("RETORNO.TXT")), 1u) << "the same reading twice: " << qual;
    }
    ASSERT_EQ(inteiros.size(), 4u);
    ASSERT_EQ(Ecf("DownloadMF", {"MF.BIN"}).ret, 1);
    const std::string imagem = LeArquivo("MF.BIN");
    fs::remove("MF.BIN");
    const std::string antes = "ANTES\r\n";
    EscreveArquivo("RETORNO.TXT", antes);
    inteiros.insert(antes);
    ASSERT_EQ(Lib().FechaPortaSerial(), 1);

    std::mt19937 sorte(unsigned(TamanhoDaRodada("TALORIX_TESTE_SEMENTE", 20261218)));
    std::uniform_int_distribution<int> espera(0, 30000); // microseconds
    const size_t quedas = TamanhoDaRodada("TALORIX_TESTE_QUEDAS", 20);
    for (size_t i = 0; i < quedas; ++i) {
        Processo p({"retorno"}, Erros());
        ASSERT_EQ(p.Linha(), "R\n") << p.Erros();
        usleep(useconds_t(espera(sorte)));
        p.Termina(true);
        const std::string agora = LeArquivo("RETORNO.TXT");
        ASSERT_EQ(inteiros.count(agora), 1u) << "after kill " << i << ": " << agora.size() << " bytes";
        if (fs::exists("MF.BIN")) {
            ASSERT_TRUE(LeArquivo("MF.BIN") == imagem) << "after kill " << i;
        }
        ASSERT_EQ(Lib().AbrePortaSerial(), 1);
        EXPECT_EQ(Temporarios(), std::vector<std::string>{}) << "after kill " << i;
        ASSERT_EQ(Lib().FechaPortaSerial(), 1);
    }

    // On a full disk each writer is refused and leaves the file as it was.
    EscreveArquivo("RETORNO.TXT", antes);
    Processo cheio({"retorno", "256"}, Erros());
    EXPECT_EQ(cheio.Termina(false), "retorno=-27,-27,-27,-27\n") << cheio.Erros();
    EXPECT_EQ(LeArquivo("RETORNO.TXT"), antes);
    EXPECT_EQ(Temporarios(), std::vector<std::string>{});
    ASSERT_EQ(Lib().AbrePortaSerial(), 1);
    unsetenv("TALORIX_RELOGIO");
}

// A temporary file of the printer's that a kill left (the name it gives them, in the
// working folder, a drive and the data folder) is removed when the port opens; a file
// that only looks like one, and one still locked by its writer, stay.
TEST_F(Falhas, SobrasDeExportacoesInterrompidasSaoRemovidas)
{
    ASSERT_EQ(Lib().FechaPortaSerial(), 1);
    const fs::path drive = Pasta() / "drive_c" / "CAT52";
    fs::create_directories(drive);
    const std::vector<fs::path> sobras = {"SINTEGRA.TXT.talorix-a1B2c3", drive / "X.TXT.talorix-ZZZZZZ",
                                          Pasta() / "RETORNO.TXT.talorix-000000"};
    const std::vector<fs::path> ficam = {"RELATORIO.talorix-abc", "NOTAS.TXT.q1w2e3",
                                         drive / "talorix-abcdef", "EM.USO.talorix-AAAAAA"};
    for (const fs::path &p : sobras)
        EscreveArquivo(p, "meio arquivo");
    for (const fs::path &p : ficam)
        EscreveArquivo(p, "do usuário");
    const int emUso = open("EM.USO.talorix-AAAAAA", O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(emUso, LOCK_EX), 0);

    ASSERT_EQ(Lib().AbrePortaSerial(), 1);
    for (const fs::path &p : sobras)
        EXPECT_FALSE(fs::exists(p)) << p;
    for (const fs::path &p : ficam)
        EXPECT_EQ(LeArquivo(p), "do usuário") << p;
    close(emUso);
}

// A download refused because the memory cannot take the command (the disk filled, or
// here another writer changed the counters, between the file and the store) leaves no
// file, and counts nothing.
TEST_F(Falhas, DownloadRecusadoNaoDeixaArquivo)
{
    Vende();
    ASSERT_EQ(Ecf("ReducaoZ", {"", ""}).ret, 1);
    Sql("UPDATE estado SET dados = json_set(dados, '$.cfd', 7) WHERE secao = 'cont'");
    {
        CapturaStderr erros;
        EXPECT_EQ(Ecf("DownloadMFD", {"MFD.BIN", "0", "", "", "0"}).ret, -27);
    }
    EXPECT_EQ(StatusAgora()[3], 74);
    EXPECT_FALSE(fs::exists("MFD.BIN"));
    EXPECT_EQ(Temporarios(), std::vector<std::string>{});
    EXPECT_EQ(Sql("SELECT json_extract(dados, '$.cfd') FROM estado WHERE secao = 'cont'"), "7");
    ASSERT_EQ(Lib().AbrePortaSerial(), 1);
    // Accepted, it keeps its file.
    ASSERT_EQ(Ecf("DownloadMFD", {"MFD.BIN", "0", "", "", "0"}).ret, 1);
    EXPECT_TRUE(fs::is_regular_file("MFD.BIN"));
}

// A roll that is a FIFO (or anything but a regular file) never holds the port up: the
// port opens at once, the sales go on, the roll is said once on stderr and passed over.
TEST_F(Falhas, BobinaQueNaoEArquivoNaoPrendeAPorta)
{
    ASSERT_EQ(Lib().FechaPortaSerial(), 1);
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "folder");
        const fs::path bobina = Pasta() / "bobina.txt";
        fs::remove_all(bobina);
        if (fifo)
            ASSERT_EQ(mkfifo(bobina.c_str(), 0644), 0);
        else
            fs::create_directory(bobina);
        Processo p({"vendas"}, Erros());
        // A hang shows as no line at all (the wait is far longer than a sale takes).
        EXPECT_EQ(p.Linha(30), "V\n");
        EXPECT_EQ(p.Linha(30), "V\n");
        EXPECT_EQ(p.Linha(30), "V\n");
        p.Termina(true);
        const std::string erros = p.Erros();
        EXPECT_EQ(Ocorrencias(erros, "bobina.txt"), 1u) << erros;
        EXPECT_NE(erros.find(fifo ? "é um FIFO" : "é uma pasta"), std::string::npos) << erros;
        EXPECT_NE(erros.find("a bobina não pode ser gravada"), std::string::npos) << erros;
        EXPECT_EQ(fifo ? fs::is_fifo(bobina) : fs::is_directory(bobina), true);
    }
    fs::remove_all(Pasta() / "bobina.txt");
    ASSERT_EQ(Lib().AbrePortaSerial(), 1);
}

// A disk that fills: the printer sells until its data, not its log, fills the room; it
// then refuses with the memory error and sells again as soon as there is room, in the
// same process.
TEST_F(Falhas, DiscoCheioEnchidoPelosDadosESeLibera)
{
    ASSERT_EQ(Lib().FechaPortaSerial(), 1);
    constexpr long long limite = 1 << 20;
    Processo p({"encher", std::to_string(limite)}, Erros());
    const std::string saida = p.Termina(false);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(saida, m,
                                  std::regex("cheio recibos=(\\d+) banco=(\\d+) log=(-?\\d+) st3=(\\d+)\n")))
        << saida << p.Erros();
    const long long banco = std::stoll(m[2]), log = std::stoll(m[3]);
    EXPECT_GT(banco, limite * 3 / 4) << "the log filled the room first: " << saida;
    EXPECT_LE(log, limite) << saida;
    EXPECT_EQ(m[4], "74");
    EXPECT_NE(saida.find("depois=1\n"), std::string::npos) << saida << p.Erros();
    const std::string erros = p.Erros();
    EXPECT_NE(erros.find("sem espaço"), std::string::npos) << erros;
    EXPECT_EQ(erros.find("danificada"), std::string::npos) << erros;
    // What was accepted is all there.
    EXPECT_EQ(Sql("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(Sql("SELECT count(*) FROM mfd WHERE dados LIKE '%\"fimCupom\"%'"), m[1].str());
    ASSERT_EQ(Lib().AbrePortaSerial(), 1);
}

// Another program's database in the printer's place, even one with a table named
// "estado", is refused and left byte for byte; the printer's own carries its mark, and
// an earlier build's (the printer's tables, no mark) is recognised once and marked.
TEST_F(Falhas, BancoDeOutroProgramaFicaIntacto)
{
    Vende();
    ASSERT_EQ(Lib().FechaPortaSerial(), 1);
    EXPECT_EQ(Sql("PRAGMA application_id"), std::to_string(0x544C5258));
    const std::string nosso = LeArquivo(Banco());
    struct Caso {
        const char *nome, *sql;
    };
    const Caso casos[] = {
        {"a table named estado",
         "CREATE TABLE estado(id INTEGER PRIMARY KEY, uf TEXT); INSERT INTO estado(uf) "
         "VALUES ('SP')"},
        {"an empty estado table", "CREATE TABLE estado(secao TEXT PRIMARY KEY, dados TEXT NOT NULL)"},
        {"the printer's tables and one more",
         "CREATE TABLE estado(secao TEXT PRIMARY KEY, dados TEXT NOT NULL); CREATE TABLE mfd(id INTEGER "
         "PRIMARY "
         "KEY); CREATE TABLE memoria(crz INTEGER PRIMARY KEY); CREATE TABLE clientes(nome TEXT)"},
        {"another program's mark", "PRAGMA application_id = 1234; CREATE TABLE x(y)"},
        {"another program's mark, no tables", "PRAGMA application_id = 1234"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        fs::remove(Banco());
        Sql(std::string(c.sql) + ";");
        const std::string alheio = LeArquivo(Banco());
        ASSERT_FALSE(alheio.empty());
        CapturaStderr erros;
        EXPECT_EQ(Lib().AbrePortaSerial(), 0);
        const std::string texto = erros.Texto();
        EXPECT_NE(texto.find("é o banco de dados de outro programa"), std::string::npos) << texto;
        EXPECT_NE(texto.find(Banco().string()), std::string::npos) << texto;
        EXPECT_EQ(Ocorrencias(texto, "talorix:"), 1u) << texto;
        EXPECT_TRUE(LeArquivo(Banco()) == alheio) << "changed";
        EXPECT_FALSE(fs::exists(Banco().string() + "-wal"));
    }

    // An earlier build's printer: no mark.
    fs::remove(Banco());
    EscreveArquivo(Banco(), nosso);
    Sql("PRAGMA application_id = 0");
    ASSERT_EQ(Lib().AbrePortaSerial(), 1);
    EXPECT_EQ(Ecf("GrandeTotal").saidas.at(0), "000000000000000100");
    ASSERT_EQ(Lib().FechaPortaSerial(), 1);
    EXPECT_EQ(Sql("PRAGMA application_id"), std::to_string(0x544C5258));
}

// Every refusal to open the port says once on stderr what is wrong and where, in the
// words a user would search for; a full disk is never called damage.
TEST_F(Falhas, CadaRecusaDeAbrirDizPorQue)
{
    ASSERT_EQ(Lib().FechaPortaSerial(), 1);
    // The data folder is a file.
    const fs::path outra = dir_ / "arquivo";
    fs::create_directories(outra);
    EscreveArquivo(outra / "exemplo-vendrel", "não sou uma pasta");
    setenv("XDG_DATA_HOME", outra.c_str(), 1);
    {
        CapturaStderr erros;
        EXPECT_EQ(Lib().AbrePortaSerial(), 0);
        const std::string texto = erros.Texto();
        EXPECT_EQ(Ocorrencias(texto, "talorix:"), 1u) << texto;
        EXPECT_NE(texto.find((outra / "exemplo-vendrel").string() + ": a pasta de dados é um arquivo"),
                  std::string::npos)
            << texto;
    }
    setenv("XDG_DATA_HOME", dir_.c_str(), 1);

    // A full disk when the port opens: the new printer cannot be stored.
    fs::remove_all(Pasta());
    {
        Processo p({"encher", "8192"}, Erros());
        EXPECT_EQ(p.Linha(), "porta fechada\n");
        p.Termina(true);
        const std::string erros = p.Erros();
        EXPECT_EQ(Ocorrencias(erros, "a porta serial não foi aberta"), 1u) << erros;
        EXPECT_NE(erros.find("sem espaço"), std::string::npos) << erros;
        EXPECT_EQ(erros.find("danificada"), std::string::npos) << erros;
        EXPECT_NE(erros.find(Banco().string()), std::string::npos) << erros;
    }
    fs::remove_all(Pasta());
    ASSERT_EQ(Lib().AbrePortaSerial(), 1);
}

// A program that calls the library from its own exit handlers, registered before or
// after it bound the library, directly or through the recording library: the call does
// its work or answers 0, and the program ends normally.
TEST_F(Falhas, ChamadaDeUmaRotinaDeSaidaNuncaDerrubaOPrograma)
{
    ASSERT_EQ(Lib().FechaPortaSerial(), 1);
    const fs::path gravador = dir_ / "gravador" / "libtalorix.so";
    fs::create_directories(gravador.parent_path());
    fs::copy_file(GRAVADOR_CAMINHO, gravador);
    setenv("TALORIX_ALVO", TALORIX_CAMINHO, 1);
    setenv("TALORIX_GRAVACAO", (dir_ / "gravacao.jsonl").c_str(), 1);
    for (const char *quando : {"antes", "depois"})
        for (const std::string &biblioteca : {std::string(TALORIX_CAMINHO), gravador.string()}) {
            SCOPED_TRACE(std::string(quando) + " " + biblioteca);
            Processo p({"atexit", quando, biblioteca}, Erros());
            const std::string saida = p.Termina(false);
            EXPECT_TRUE(WIFEXITED(p.estado) && WEXITSTATUS(p.estado) == 0)
                << "status " << p.estado << p.Erros();
            // Registered after the library was bound, the handler runs before the library's
            // own end and finds the port open; registered before (or before the recording
            // library bound its target), it runs after the end closed the port, and is
            // answered 0.
            if (std::string(quando) == "depois" && biblioteca == TALORIX_CAMINHO)
                EXPECT_EQ(saida, "saida venda=1 fecha=1\n");
            else
                EXPECT_TRUE(saida == "saida venda=1 fecha=1\n" || saida == "saida venda=0 fecha=0\n")
                    << saida;
            // What it sold was stored whole, and the port opens again.
            ASSERT_EQ(Lib().AbrePortaSerial(), 1);
            EXPECT_EQ(Sql("PRAGMA integrity_check"), "ok");
            ASSERT_EQ(Lib().FechaPortaSerial(), 1);
        }
    unsetenv("TALORIX_ALVO");
    unsetenv("TALORIX_GRAVACAO");
    ASSERT_EQ(Lib().AbrePortaSerial(), 1);
}

} // namespace
