/*
 * Keeps the printer's state, electronic journal and fiscal memory in one SQLite database. Abre
 * creates the tables and prepares every statement once, so later calls only bind, step and reset
 * them. Grava writes a command's changed state sections, its journal records and an optional Z
 * record in one transaction, and rolls all of it back on any failure. The readers share the
 * prepared statements, so each resets its statement before returning. MfdPorCoo relies on journal
 * rows being appended in COO order and finds its row range with a binary search over row ids
 * instead of an index.
 */
#include "Banco.h"

#include <filesystem>
#include <limits>
#include <sqlite3.h>

namespace talorix {

// Reads the DDMMYY prefix of `d`: fewer than six characters, or any non-digit among the first six,
// gives 0. For example "150324" gives (2000 + 24) * 10000 + 3 * 100 + 15 = 20240315.
int DiaOrdenavel(const std::string &d)
{
    if (d.size() < 6)
        return 0;
    for (int i = 0; i < 6; ++i)
        if (d[i] < '0' || d[i] > '9')
            return 0;
    auto par = [&](int i) { return (d[i] - '0') * 10 + (d[i + 1] - '0'); };
    return (2000 + par(4)) * 10000 + par(2) * 100 + par(0);
}

std::unique_ptr<Banco> Banco::Abre(const std::string &arquivo, std::string &erro)
{
    std::error_code ec;
    // The error is left in ec and not checked; if the folder is still missing, sqlite3_open_v2
    // fails below and reports it.
    std::filesystem::create_directories(std::filesystem::path(arquivo).parent_path(), ec);
    sqlite3 *db = nullptr;
    // CREATE makes a new database file when none exists; FULLMUTEX serializes use of the one
    // connection across threads.
    if (sqlite3_open_v2(arquivo.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can return a handle even on failure; it carries the message and must
        // still be closed. A null handle means allocation failed.
        erro = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    // From here b owns db. Every early return below destroys b, and its destructor finalizes the
    // statements prepared so far and closes db.
    std::unique_ptr<Banco> b(new Banco(db));
    // Waits up to 5000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(db, 5000);
    // WAL with a full sync at each commit: an accepted command survives a crash of
    // the process and of the machine.
    const char *esquema =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS estado(secao TEXT PRIMARY KEY, dados TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS mfd(id INTEGER PRIMARY KEY, coo INTEGER NOT NULL, tipo TEXT "
        "NOT NULL, dia INTEGER NOT NULL, data TEXT NOT NULL, hora TEXT NOT NULL, texto TEXT NOT NULL, dados "
        "TEXT NOT NULL DEFAULT '');"
        // No index on the journal: each index is one more page written by every
        // command. Records are appended in COO order, so a COO range is found by a
        // binary search on the row number, and reading by date is an export.
        "DROP INDEX IF EXISTS mfd_coo;"
        "DROP INDEX IF EXISTS mfd_dia;"
        "CREATE TABLE IF NOT EXISTS memoria(crz INTEGER PRIMARY KEY, dia INTEGER NOT NULL, dados "
        "TEXT NOT NULL);"
        "CREATE INDEX IF NOT EXISTS memoria_dia ON memoria(dia);";
    if (!b->Executa(esquema)) {
        erro = sqlite3_errmsg(db);
        return nullptr;
    }
    // Prepared once and reused for the life of the connection; the ? placeholders are bound by
    // position in Grava and in the readers.
    b->gravaSecao_ = b->Prepara("INSERT OR REPLACE INTO estado(secao, dados) VALUES (?, ?)");
    b->apagaSecao_ = b->Prepara("DELETE FROM estado WHERE secao = ?");
    b->gravaMfd_ =
        b->Prepara("INSERT INTO mfd(coo, tipo, dia, data, hora, texto, dados) VALUES (?, ?, ?, ?, ?, ?, ?)");
    b->gravaZ_ = b->Prepara("INSERT OR REPLACE INTO memoria(crz, dia, dados) VALUES (?, ?, ?)");
    b->mfdCoo_ = b->Prepara(
        "SELECT coo, tipo, data, hora, texto, dados FROM mfd WHERE id >= ? AND id < ? ORDER BY id");
    // Ids can have gaps, so this finds the first existing row at or after a given id for the
    // binary search in PrimeiroIdComCoo.
    b->cooDoId_ = b->Prepara("SELECT id, coo FROM mfd WHERE id >= ? ORDER BY id LIMIT 1");
    // Gives NULL on an empty journal, which sqlite3_column_int64 reads as 0.
    b->ultimoId_ = b->Prepara("SELECT max(id) FROM mfd");
    b->mfdData_ = b->Prepara(
        "SELECT coo, tipo, data, hora, texto, dados FROM mfd WHERE dia BETWEEN ? AND ? ORDER BY id");
    b->zCrz_ = b->Prepara("SELECT dados FROM memoria WHERE crz BETWEEN ? AND ? ORDER BY crz");
    b->zData_ = b->Prepara("SELECT dados FROM memoria WHERE dia BETWEEN ? AND ? ORDER BY crz");
    if (!b->gravaSecao_ || !b->apagaSecao_ || !b->gravaMfd_ || !b->gravaZ_ || !b->mfdCoo_ || !b->cooDoId_ ||
        !b->ultimoId_ || !b->mfdData_ || !b->zCrz_ || !b->zData_) {
        erro = sqlite3_errmsg(db);
        return nullptr;
    }
    return b;
}

Banco::Banco(sqlite3 *db) : db_(db) {}

Banco::~Banco()
{
    for (sqlite3_stmt *s : {gravaSecao_, apagaSecao_, gravaMfd_, gravaZ_, mfdCoo_, cooDoId_, ultimoId_,
                            mfdData_, zCrz_, zData_})
        sqlite3_finalize(s);
    sqlite3_close(db_);
}

bool Banco::Executa(const char *sql)
{
    // Runs each statement in sql in turn and stops at the first error, whose message stays
    // readable through sqlite3_errmsg.
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

sqlite3_stmt *Banco::Prepara(const char *sql)
{
    sqlite3_stmt *s = nullptr;
    // Null on any error, so Abre can check all statements together after preparing them.
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
        return nullptr;
    return s;
}

bool Banco::Carrega(Estado &e)
{
    // Rows are collected first, and the whole state is then rebuilt at once by DesserializaSecoes.
    sqlite3_stmt *s = Prepara("SELECT secao, dados FROM estado");
    if (!s)
        return false;
    std::vector<std::pair<std::string, std::string>> secoes;
    while (sqlite3_step(s) == SQLITE_ROW) {
        const char *nome = reinterpret_cast<const char *>(sqlite3_column_text(s, 0));
        const char *dados = reinterpret_cast<const char *>(sqlite3_column_text(s, 1));
        // A row with a NULL column is skipped.
        if (nome && dados)
            secoes.emplace_back(nome, dados);
    }
    sqlite3_finalize(s);
    // No rows means no state was ever stored, so this returns false before any parsing.
    return !secoes.empty() && DesserializaSecoes(secoes, e);
}

namespace {

// Runs a prepared statement to its end and resets it for the next use.
bool Passo(sqlite3_stmt *s)
{
    // Reset and clear_bindings run even on failure, so a statement is never left mid-way or
    // holding stale values for its next use. The result is true only when the statement finished.
    const int r = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return r == SQLITE_DONE;
}

void Texto(sqlite3_stmt *s, int i, const std::string &t)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so t may be destroyed after binding; the
    // explicit length keeps embedded NULs.
    sqlite3_bind_text(s, i, t.data(), int(t.size()), SQLITE_TRANSIENT);
}

std::string Coluna(sqlite3_stmt *s, int i)
{
    const unsigned char *t = sqlite3_column_text(s, i);
    // A NULL column gives an empty string. The byte count is read after sqlite3_column_text
    // because that conversion can change it.
    return t ? std::string(reinterpret_cast<const char *>(t), size_t(sqlite3_column_bytes(s, i)))
             : std::string();
}

} // namespace

bool Banco::Grava(const Estado &e, const Estado *antes, const std::vector<RegistroMfd> &mfd, const Reducao *z)
{
    // IMMEDIATE takes the write lock at the start, so a busy database fails here, after the busy
    // timeout, rather than part-way through the writes.
    if (!Executa("BEGIN IMMEDIATE"))
        return false;
    bool ok = true;
    for (const auto &[nome, dados] : SecoesAlteradas(e, antes)) {
        // An empty text marks a section to delete, as SecoesAlteradas reports for items no longer
        // in the document.
        sqlite3_stmt *s = dados.empty() ? apagaSecao_ : gravaSecao_;
        Texto(s, 1, nome);
        if (!dados.empty())
            Texto(s, 2, dados);
        if (!(ok = Passo(s)))
            break;
    }
    // The loop stops at the first failed insert, and ok then carries the failure on to the
    // rollback.
    for (const RegistroMfd &r : mfd) {
        if (!ok)
            break;
        sqlite3_bind_int(gravaMfd_, 1, r.coo);
        Texto(gravaMfd_, 2, r.tipo);
        // The sortable day is stored beside the original text, so MfdPorData can compare days as
        // numbers.
        sqlite3_bind_int(gravaMfd_, 3, DiaOrdenavel(r.data));
        Texto(gravaMfd_, 4, r.data);
        Texto(gravaMfd_, 5, r.hora);
        Texto(gravaMfd_, 6, r.texto);
        Texto(gravaMfd_, 7, r.dados);
        ok = Passo(gravaMfd_);
    }
    // Written last, and only when everything before succeeded; INSERT OR REPLACE overwrites a
    // record with the same CRZ.
    if (ok && z) {
        sqlite3_bind_int(gravaZ_, 1, z->crz);
        sqlite3_bind_int(gravaZ_, 2, DiaOrdenavel(z->dataMovimento));
        Texto(gravaZ_, 3, SerializaReducao(*z));
        ok = Passo(gravaZ_);
    }
    if (ok && Executa("COMMIT"))
        return true;
    // Reached on any failure, including a failed COMMIT, so nothing of this command stays written.
    Executa("ROLLBACK");
    return false;
}

std::vector<RegistroMfd> Banco::LeMfd(sqlite3_stmt *s, int ini, int fim)
{
    std::vector<RegistroMfd> r;
    sqlite3_bind_int(s, 1, ini);
    sqlite3_bind_int(s, 2, fim);
    while (sqlite3_step(s) == SQLITE_ROW)
        r.push_back(
            {sqlite3_column_int(s, 0), Coluna(s, 1), Coluna(s, 2), Coluna(s, 3), Coluna(s, 4), Coluna(s, 5)});
    // The bindings are left in place; the next call rebinds both parameters before stepping.
    sqlite3_reset(s);
    return r;
}

std::vector<Reducao> Banco::LeReducoes(sqlite3_stmt *s, int ini, int fim)
{
    std::vector<Reducao> r;
    sqlite3_bind_int(s, 1, ini);
    sqlite3_bind_int(s, 2, fim);
    while (sqlite3_step(s) == SQLITE_ROW) {
        Reducao z;
        if (DesserializaReducao(Coluna(s, 0), z)) // a record that cannot be read is skipped
            r.push_back(std::move(z));
    }
    sqlite3_reset(s);
    return r;
}

long long Banco::PrimeiroIdComCoo(int coo)
{
    // The first row whose COO is at least `coo`: rows only ever grow in COO.
    long long lo = 1, hi = 1;
    // hi starts one past the last id. On an empty journal hi stays 1 and the loop is skipped, so
    // the result is 1.
    if (sqlite3_step(ultimoId_) == SQLITE_ROW)
        hi = sqlite3_column_int64(ultimoId_, 0) + 1;
    sqlite3_reset(ultimoId_);
    while (lo < hi) {
        const long long meio = lo + (hi - lo) / 2;
        sqlite3_bind_int64(cooDoId_, 1, meio);
        // If no row exists at or after meio, id stays hi and the upper half is dropped.
        long long id = hi;
        int cooDoMeio = 0;
        if (sqlite3_step(cooDoId_) == SQLITE_ROW) {
            id = sqlite3_column_int64(cooDoId_, 0);
            cooDoMeio = sqlite3_column_int(cooDoId_, 1);
        }
        sqlite3_reset(cooDoId_);
        // lo = id + 1 also skips any gap between meio and the row found. Example: ids 1 to 4 with
        // COO 10, 11, 12, 13 and coo 12 start with hi = 5; meio 3 has COO 12, so hi = 3; meio 2
        // has COO 11, so lo = 3, which is returned. If every COO is below coo, the result is one
        // past the last id.
        if (id >= hi || cooDoMeio >= coo)
            hi = meio;
        else
            lo = id + 1;
    }
    return lo;
}

std::vector<RegistroMfd> Banco::MfdPorCoo(int ini, int fim)
{
    // An empty range returns at once without touching the statements.
    if (fim < ini)
        return {};
    const long long de = PrimeiroIdComCoo(ini);
    // fim + 1 would overflow for the largest int, so in that case the read goes to the end of the
    // journal instead.
    const long long ate = fim == std::numeric_limits<int>::max() ? std::numeric_limits<long long>::max()
                                                                 : PrimeiroIdComCoo(fim + 1);
    std::vector<RegistroMfd> r;
    // The id range is half-open, [de, ate), matching id >= ? AND id < ? in the statement.
    sqlite3_bind_int64(mfdCoo_, 1, de);
    sqlite3_bind_int64(mfdCoo_, 2, ate);
    while (sqlite3_step(mfdCoo_) == SQLITE_ROW)
        r.push_back({sqlite3_column_int(mfdCoo_, 0), Coluna(mfdCoo_, 1), Coluna(mfdCoo_, 2),
                     Coluna(mfdCoo_, 3), Coluna(mfdCoo_, 4), Coluna(mfdCoo_, 5)});
    sqlite3_reset(mfdCoo_);
    return r;
}
std::vector<RegistroMfd> Banco::MfdPorData(int ini, int fim)
{
    // ini and fim are YYYYMMDD days, compared with the dia column that DiaOrdenavel filled when
    // the record was written.
    return LeMfd(mfdData_, ini, fim);
}
std::vector<Reducao> Banco::ReducoesPorCrz(int ini, int fim)
{
    return LeReducoes(zCrz_, ini, fim);
}
std::vector<Reducao> Banco::ReducoesPorData(int ini, int fim)
{
    return LeReducoes(zData_, ini, fim);
}

} // namespace talorix
