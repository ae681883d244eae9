// The printer's memory between runs: a damaged database is refused and left as it is,
// never replaced by a new printer; and the paper roll, after any crash, shows every
// document of the journal once, in order.
#include "Apoio.h"

#include <sqlite3.h>

namespace fs = std::filesystem;

namespace {

class Memoria : public Ambiente {
protected:
    fs::path Pasta() const { return dir_ / "exemplo-vendrel"; }
    fs::path Banco() const { return Pasta() / "impressora.db"; }
    fs::path Bobina() const { return Pasta() / "bobina.txt"; }

    // Runs SQL on the database with a connection of the test's own, closed after.
    void Sql(const std::string &sql)
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(Banco().c_str(), &db), SQLITE_OK);
        char *erro = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &erro), SQLITE_OK) << sql << ": " << erro;
        sqlite3_free(erro);
        sqlite3_close(db);
    }

    // The text of every journal record, in order: what the roll must show.
    std::string Jornal()
    {
        std::string r;
        sqlite3 *db = nullptr;
        sqlite3_open_v2(Banco().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db, "SELECT texto FROM mfd ORDER BY id", -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            r += reinterpret_cast<const char *>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        sqlite3_close(db);
        return r;
    }

    // What the database says of its schema, read with a connection of the test's own.
    int Versao()
    {
        int v = -1;
        sqlite3 *db = nullptr;
        sqlite3_open_v2(Banco().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            v = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
        sqlite3_close(db);
        return v;
    }

    // A printer that has been at work: a closed receipt, a Z reduction, and a receipt
    // left open with two items. Its port is closed.
    void ImpressoraUsada()
    {
        ASSERT_EQ(Ecf("AbreCupom", {""}).ret, 1);
        ASSERT_EQ(Ecf("VendeItem", {"1", "CANETA", "T1800", "I", "2", 2, "1,50", "$", "0"}).ret, 1);
        ASSERT_EQ(Ecf("FechaCupomResumido", {"Dinheiro", ""}).ret, 1);
        ASSERT_EQ(Ecf("ReducaoZ", {"", ""}).ret, 1);
        setenv("TALORIX_RELOGIO", "86400", 1);
        ASSERT_EQ(Ecf("AbreCupom", {""}).ret, 1);
        ASSERT_EQ(Ecf("VendeItem", {"2", "CAFE", "T0700", "I", "1", 2, "12,90", "$", "0"}).ret, 1);
        ASSERT_EQ(Ecf("VendeItem", {"3", "LEITE", "FF", "I", "3", 2, "4,00", "$", "0"}).ret, 1);
        ASSERT_EQ(Lib().FechaPortaSerial(), 1);
    }
    void TearDown() override
    {
        unsetenv("TALORIX_RELOGIO");
        Ambiente::TearDown();
    }
};

// Each section of the stored state damaged in turn, by a value of the wrong kind and by
// its row missing, and the database itself damaged: opening refuses with a message that
// names the database and what is wrong, and leaves every byte of it as it was. Put back
// whole, it opens as the printer it was.
TEST_F(Memoria, MemoriaDanificadaERecusadaENuncaSubstituida)
{
    ImpressoraUsada();
    ASSERT_EQ(Lib().AbrePortaSerial(), 1);
    const std::string coo = Ecf("RetornaCOO").saidas.at(0);
    ASSERT_EQ(Lib().FechaPortaSerial(), 1);
    ASSERT_FALSE(fs::exists(Banco().string() + "-wal")) << "closing moves the log into the database";
    const std::string inteiro = LeArquivo(Banco());

    struct Caso {
        std::string sql;    // the damage; empty for the bytes below
        std::string bytes;  // the file's whole content instead
        std::string motivo; // what the message must say
    };
    std::vector<Caso> casos;
    // One field of each section, given a value of the wrong kind.
    const std::pair<const char *, const char *> campos[] = {
        {"id", "loja"},         {"prog", "casasUnitario"},
        {"cont", "coo"},        {"dia", "aberto"},
        {"ac", "suprimento"},   {"ultimo", "subtotal"},
        {"ultimaZ", "crz"},     {"naoFiscal", "cooVinculado"},
        {"doc", "coo"},         {"avulsos", "grandeTotal"},
        {"item/0001", "total"}, {"item/0002", "quantidade"},
    };
    for (const auto &[secao, campo] : campos) {
        casos.push_back({std::string("UPDATE estado SET dados = json_set(dados, '$.") + campo +
                             "', 'x') WHERE secao = '" + secao + "'",
                         "", std::string("\"") + secao + "\""});
        // The last item of the receipt in progress is not missed (nothing says how many
        // there are); one before it is.
        if (std::string(secao) != "item/0002")
            casos.push_back({std::string("DELETE FROM estado WHERE secao = '") + secao + "'", "",
                             std::string("\"") + secao + "\" está ausente"});
    }
    casos.push_back(
        {"UPDATE estado SET dados = '{\"coo\": ' WHERE secao = 'cont'", "", "\"cont\" não é JSON válido"});
    casos.push_back(
        {"UPDATE estado SET dados = '[1, 2]' WHERE secao = 'dia'", "", "\"dia\" não é um objeto JSON"});
    casos.push_back({"DELETE FROM estado", "", "estado da impressora está ausente"});
    casos.push_back({"DROP TABLE estado", "", "estado da impressora está ausente"});
    casos.push_back(
        {"", inteiro.substr(0, 100) + std::string(8192, '\x5A'), "não pode ser lido como banco de dados"});

    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sql.empty() ? "damaged bytes" : c.sql);
        fs::remove(Banco().string() + "-wal");
        fs::remove(Banco().string() + "-shm");
        EscreveArquivo(Banco(), c.bytes.empty() ? inteiro : c.bytes);
        if (!c.sql.empty())
            Sql(c.sql);
        const std::string danificado = LeArquivo(Banco());
        ASSERT_TRUE(danificado != inteiro) << "the damage took";

        CapturaStderr erros;
        if (Lib().AbrePortaSerial() != 0) {
            ADD_FAILURE() << "the damaged memory was taken";
            Lib().FechaPortaSerial();
        }
        const std::string texto = erros.Texto();
        EXPECT_NE(texto.find(Banco().string()), std::string::npos) << texto;
        EXPECT_NE(texto.find(c.motivo), std::string::npos) << texto;
        EXPECT_TRUE(LeArquivo(Banco()) == danificado) << "the database was changed";
        EXPECT_EQ(Ecf("RetornaCOO").ret, 0) << "the port stays closed";
    }

    // The whole database opens as it was: the same counters, the receipt going on.
    fs::remove(Banco().string() + "-wal");
    fs::remove(Banco().string() + "-shm");
    EscreveArquivo(Banco(), inteiro);
    ASSERT_EQ(Lib().AbrePortaSerial(), 1);
    EXPECT_EQ(Ecf("RetornaCOO").saidas.at(0), coo);
    EXPECT_EQ(Ecf("SubTotal").saidas.at(0), "00000000002490");
}

// Only a database without a printer in it makes a new one: none at all, an empty file,
// or one whose tables were made but whose first store never happened.
TEST_F(Memoria, SoBancoAusenteOuVazioFazImpressoraNova)
{
    ASSERT_EQ(Ecf("AbreCupom", {""}).ret, 1);
    ASSERT_EQ(Lib().FechaPortaSerial(), 1);
    const std::string inteiro = LeArquivo(Banco());
    const std::vector<std::pair<const char *, std::string>> casos = {
        {"no file", "rm"},
        {"an empty file", ""},
        {"tables with no rows", "DELETE FROM estado; DELETE FROM mfd; DELETE FROM memoria"},
    };
    for (const auto &[nome, preparo] : casos) {
        SCOPED_TRACE(nome);
        fs::remove(Banco().string() + "-wal");
        fs::remove(Banco().string() + "-shm");
        EscreveArquivo(Banco(), preparo == "" ? "" : inteiro);
        if (preparo == "rm")
            fs::remove(Banco());
        else if (!preparo.empty())
            Sql(preparo);
        ASSERT_EQ(Lib().AbrePortaSerial(), 1);
        EXPECT_EQ(Ecf("RetornaCOO").saidas.at(0), "000000");
        EXPECT_EQ(Ecf("NumeroSerieMFD").saidas.at(0), "TX010000000000012345");
        ASSERT_EQ(Lib().FechaPortaSerial(), 1);
    }
}

// The roll as a kill leaves it between the store of a command and the append of its
// text (cut back to where the command found it, or in the middle of the text): opening
// the port appends what is missing, once. A roll started afresh, or one that does not end
// as the journal says, is left as it is.
TEST_F(Memoria, BobinaCompletadaPeloJornalAoAbrirAPorta)
{
    ASSERT_EQ(Ecf("AbreCupom", {""}).ret, 1);
    ASSERT_EQ(Ecf("VendeItem", {"1", "CANETA", "T1800", "I", "2", 2, "1,50", "$", "0"}).ret, 1);
    const std::string antes = LeArquivo(Bobina());
    ASSERT_EQ(Ecf("FechaCupomResumido", {"Dinheiro", "Volte sempre"}).ret, 1);
    ASSERT_EQ(Lib().FechaPortaSerial(), 1);
    const std::string inteira = LeArquivo(Bobina());
    ASSERT_EQ(inteira, Jornal());
    ASSERT_GT(inteira.size(), antes.size() + 10);

    struct Caso {
        const char *nome;
        size_t tamanho; // the roll cut back to this many bytes, in place
        std::string esperado;
    };
    const Caso casos[] = {
        {"killed before the append", antes.size(), inteira},
        {"killed in the middle of the append", antes.size() + 7, inteira},
        {"cut back to nothing: the whole journal of this roll again", 0, inteira},
        {"up to date", inteira.size(), inteira},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EscreveArquivo(Bobina(), inteira);
        fs::resize_file(Bobina(), c.tamanho);
        ASSERT_EQ(Lib().AbrePortaSerial(), 1);
        EXPECT_EQ(LeArquivo(Bobina()), c.esperado);
        ASSERT_EQ(Lib().FechaPortaSerial(), 1);
    }

    // Left as it is: a roll that is not the journal's, and a new roll the user started.
    EscreveArquivo(Bobina(), "outro papel\n");
    {
        CapturaStderr erros;
        ASSERT_EQ(Lib().AbrePortaSerial(), 1);
        EXPECT_NE(erros.Texto().find("bobina.txt"), std::string::npos);
    }
    EXPECT_EQ(LeArquivo(Bobina()), "outro papel\n");
    ASSERT_EQ(Lib().FechaPortaSerial(), 1);
    fs::remove(Bobina());
    ASSERT_EQ(Lib().AbrePortaSerial(), 1);
    EXPECT_FALSE(fs::exists(Bobina()));
    // The next document starts the new roll, and a crash after it is mended there too.
    ASSERT_EQ(Ecf("LeituraX").ret, 1);
    const std::string nova = LeArquivo(Bobina());
    ASSERT_FALSE(nova.empty());
    ASSERT_EQ(Lib().FechaPortaSerial(), 1);
    fs::resize_file(Bobina(), 0);
    ASSERT_EQ(Lib().AbrePortaSerial(), 1);
    EXPECT_EQ(LeArquivo(Bobina()), nova);
}

// A fiscal memory record that cannot be decoded in the middle of an export: the export is
// refused as a write the memory cannot take is, and the file an earlier export wrote is
// left byte for byte; nothing short is ever written as if it were the whole memory.
TEST_F(Memoria, LeituraIncompletaRecusaAExportacaoEGuardaOArquivoAnterior)
{
    ImpressoraUsada();
    ASSERT_EQ(Lib().AbrePortaSerial(), 1);
    ASSERT_EQ(Ecf("DownloadMF", {"C:\\KORVA\\MF.BIN"}).ret, 1);
    const fs::path arquivo = Pasta() / "drive_c" / "KORVA" / "MF.BIN";
    const std::string antes = LeArquivo(arquivo);
    ASSERT_FALSE(antes.empty());
    const std::string coo = Ecf("RetornaCOO").saidas.at(0);

    Sql("UPDATE memoria SET dados = '{\"crz\": ' WHERE crz = 1");
    {
        CapturaStderr erro;
        EXPECT_EQ(Ecf("DownloadMF", {"C:\\KORVA\\MF.BIN"}).ret, -27);
        EXPECT_NE(erro.Texto().find("registro da memória fiscal não pode ser lido"), std::string::npos);
    }
    const std::array<int, 4> status = StatusAgora();
    EXPECT_EQ(status[2] & (1 << 5), 1 << 5) << "memory error bit of ST2";
    EXPECT_EQ(status[3], 74);
    EXPECT_EQ(LeArquivo(arquivo), antes);
    EXPECT_EQ(Ecf("RetornaCOO").saidas.at(0), coo); // the printer goes on as it was
}

// A database of an earlier build (no schema version, a journal without the places of its
// texts on the roll) is brought up to this build's schema step by step when the port
// opens, its journal as it was; one of a newer build is refused and left at its version.
TEST_F(Memoria, EsquemaDeOutraVersao)
{
    ImpressoraUsada();
    const std::string jornal = Jornal();
    Sql("PRAGMA user_version = 0; PRAGMA application_id = 0; ALTER TABLE mfd DROP COLUMN bobina_dev; ALTER "
        "TABLE "
        "mfd DROP COLUMN bobina_ino; ALTER TABLE mfd DROP COLUMN bobina_ini;");
    ASSERT_EQ(Lib().AbrePortaSerial(), 1);
    EXPECT_EQ(Versao(), 2);
    EXPECT_EQ(Jornal(), jornal);
    ASSERT_EQ(Ecf("VendeItem", {"4", "PAO", "T1800", "I", "1", 2, "0,50", "$", "0"}).ret, 1);
    ASSERT_EQ(Lib().FechaPortaSerial(), 1);

    Sql("PRAGMA user_version = 7");
    {
        CapturaStderr erro;
        EXPECT_EQ(Lib().AbrePortaSerial(), 0);
        EXPECT_NE(erro.Texto().find("versão mais nova (esquema versão 7"), std::string::npos);
    }
    EXPECT_EQ(Versao(), 7);
    Sql("PRAGMA user_version = 2");
    EXPECT_EQ(Lib().AbrePortaSerial(), 1);
}

} // namespace
