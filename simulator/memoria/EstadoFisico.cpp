/*
 * Keeps a panel of simulated physical conditions in the SQLite table "fisico": named state bits, a
 * response delay, a one-shot refusal with four status values and a one-shot drawer-close request.
 * The Grava functions and Aplica write it from outside, one key per immediate transaction. A
 * request's value gets a fresh random id so it can be told apart from one already served. Leitor
 * is bound to a connection with Liga, and Atualiza polls it, rereading the table only when a
 * commit is detected. TomaRecusa and TomaFechoGaveta hand out each request once and delete only
 * the request they took. Values that do not parse are ignored, so the panel stays as it was.
 */
#include "memoria/EstadoFisico.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace talorix::fisico {

namespace {

// Empty parts are kept: "a,,b" gives {"a", "", "b"} and an empty text gives {""}, which the
// callers then reject as an empty name or a bad count.
std::vector<std::string> Partes(const std::string &s, char sep)
{
    std::vector<std::string> r;
    size_t i = 0;
    for (;;) {
        const size_t j = s.find(sep, i);
        r.push_back(s.substr(i, j == std::string::npos ? std::string::npos : j - i));
        if (j == std::string::npos)
            return r;
        i = j + 1;
    }
}

std::string SemBrancos(const std::string &s)
{
    // Only spaces and tabs are trimmed; an all-blank text becomes empty.
    const size_t i = s.find_first_not_of(" \t");
    if (i == std::string::npos)
        return {};
    return s.substr(i, s.find_last_not_of(" \t") - i + 1);
}

// A whole integer of the text, or nothing.
std::optional<long long> Inteiro(const std::string &s)
{
    if (s.empty())
        return std::nullopt;
    char *fim = nullptr;
    const long long v = std::strtoll(s.c_str(), &fim, 10);
    // Trailing characters make the text invalid, so "12x" gives nothing, while leading whitespace
    // is skipped by strtoll itself.
    if (*fim != '\0')
        return std::nullopt;
    return v;
}

// "ID:A,B,C,D" as its id and four bytes.
bool LeRecusa(const std::string &v, long long &id, std::array<int, 4> &s)
{
    // Example: "7:1,2,3,4" gives id 7 and {1, 2, 3, 4}. id is set only on success, but s may be
    // partly written before a bad byte is found.
    const size_t dois = v.find(':');
    if (dois == std::string::npos)
        return false;
    const std::optional<long long> n = Inteiro(v.substr(0, dois));
    const std::vector<std::string> b = Partes(v.substr(dois + 1), ',');
    if (!n || b.size() != 4)
        return false;
    for (size_t k = 0; k < 4; ++k) {
        const std::optional<long long> x = Inteiro(b[k]);
        if (!x || *x < -2147483648LL || *x > 2147483647LL)
            return false;
        s[k] = int(*x);
    }
    id = *n;
    return true;
}

constexpr const char *CriaTabela =
    "CREATE TABLE IF NOT EXISTS fisico(chave TEXT PRIMARY KEY, valor TEXT NOT NULL)";

// One short transaction: the table made when missing, then `chave` := `valor` (with
// "%ID" in it replaced by a new random id), or removed when `valor` is null.
bool Grava(sqlite3 *db, const char *chave, const std::string *valor, std::string &erro)
{
    // Waits up to 5 s for a lock held by another connection before reporting busy.
    sqlite3_busy_timeout(db, 5000);
    const auto falha = [&] {
        erro = sqlite3_errmsg(db);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    // IMMEDIATE takes the write lock at the start, so the table creation and the write cannot be
    // interleaved with another writer.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        erro = sqlite3_errmsg(db);
        return false;
    }
    if (sqlite3_exec(db, CriaTabela, nullptr, nullptr, nullptr) != SQLITE_OK)
        return falha();
    sqlite3_stmt *s = nullptr;
    // SQLite itself replaces "%ID" inside the statement with a random number from 1 to 10^15, so
    // every request written gets a new id.
    const char *sql = valor ? "INSERT OR REPLACE INTO fisico(chave, valor) VALUES (?1, replace(?2, '%ID', "
                              "abs(random() % 1000000000000000) + 1))"
                            : "DELETE FROM fisico WHERE chave = ?1";
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
        return falha();
    // SQLITE_STATIC is enough because chave outlives the step; the value is copied because only
    // its pointer is borrowed.
    sqlite3_bind_text(s, 1, chave, -1, SQLITE_STATIC);
    if (valor)
        sqlite3_bind_text(s, 2, valor->c_str(), int(valor->size()), SQLITE_TRANSIENT);
    const int r = sqlite3_step(s);
    sqlite3_finalize(s);
    if (r != SQLITE_DONE)
        return falha();
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        return falha();
    return true;
}

} // namespace

std::optional<unsigned> EstadosDe(const std::string &lista, std::string &erro)
{
    // "normal" alone clears every state and is checked before splitting, since it is not itself a
    // name in Nomes.
    if (SemBrancos(lista) == "normal")
        return 0u;
    unsigned m = 0;
    for (const std::string &parte : Partes(lista, ',')) {
        const std::string nome = SemBrancos(parte);
        unsigned bit = 0;
        for (const NomeEstado &n : Nomes)
            if (nome == n.nome)
                bit = n.bit;
        // A name missing from Nomes leaves bit 0; an empty part, for example from a trailing
        // comma, gets its own message.
        if (!bit) {
            erro = nome.empty() ? std::string("an empty name in the list") : "unknown state \"" + nome + "\"";
            return std::nullopt;
        }
        m |= bit;
    }
    return m;
}

// Names follow the order of Nomes, not of the given list; 0 gives an empty text, which Le reads
// back as no states.
std::string ListaDe(unsigned estados)
{
    std::string r;
    for (const NomeEstado &n : Nomes)
        if (estados & n.bit) {
            if (!r.empty())
                r += ',';
            r += n.nome;
        }
    return r;
}

bool Le(sqlite3 *db, Painel &p, std::string &erro)
{
    // Reset first so keys absent from the table fall back to their defaults.
    p = {};
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT chave, valor FROM fisico", -1, &s, nullptr) != SQLITE_OK) {
        // No table: the panel never set anything on this printer.
        sqlite3_stmt *t = nullptr;
        bool existe = true;
        // If even this check cannot run, existe stays true and the original error is reported
        // instead of treating the table as absent.
        if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'fisico'", -1,
                               &t, nullptr) == SQLITE_OK)
            existe = sqlite3_step(t) == SQLITE_ROW;
        sqlite3_finalize(t);
        if (!existe)
            return true;
        erro = sqlite3_errmsg(db);
        return false;
    }
    // Records that the table exists, which AnotaRecusa requires before it writes.
    p.tabela = true;
    int r;
    while ((r = sqlite3_step(s)) == SQLITE_ROW) {
        const auto texto = [&](int i) {
            const unsigned char *t = sqlite3_column_text(s, i);
            return t ? std::string(reinterpret_cast<const char *>(t)) : std::string();
        };
        const std::string chave = texto(0), valor = texto(1);
        // A value this build cannot read is left aside: the printer stays as it is.
        std::string nada;
        if (chave == "estados") {
            if (const std::optional<unsigned> e = valor.empty() ? 0u : EstadosDe(valor, nada))
                p.estados = *e;
        } else if (chave == "demora") {
            // Negative delays are ignored and larger ones are capped at 60000 ms.
            if (const std::optional<long long> ms = Inteiro(valor); ms && *ms >= 0)
                p.demoraMs = int(std::min(*ms, 60000LL));
        } else if (chave == "recusa") {
            std::array<int, 4> st{};
            if (long long id = 0; LeRecusa(valor, id, st)) {
                p.recusa = st;
                p.idRecusa = id;
            }
        } else if (chave == "gaveta") {
            // A drawer request holds only its id; the presence of the key is itself the request.
            if (const std::optional<long long> id = Inteiro(valor)) {
                p.fechaGaveta = true;
                p.idGaveta = *id;
            }
        }
    }
    sqlite3_finalize(s);
    if (r != SQLITE_DONE) {
        erro = sqlite3_errmsg(db);
        return false;
    }
    return true;
}

bool GravaEstados(sqlite3 *db, unsigned estados, std::string &erro)
{
    const std::string v = ListaDe(estados);
    return Grava(db, "estados", &v, erro);
}

bool GravaDemora(sqlite3 *db, int ms, std::string &erro)
{
    // A negative delay is stored as 0, since Le would ignore a negative one.
    const std::string v = std::to_string(ms < 0 ? 0 : ms);
    return Grava(db, "demora", &v, erro);
}

bool GravaRecusa(sqlite3 *db, const std::array<int, 4> &st, std::string &erro)
{
    // "%ID" becomes the new id in Grava, giving the "id:a,b,c,d" form that LeRecusa expects.
    const std::string v = "%ID:" + std::to_string(st[0]) + ',' + std::to_string(st[1]) + ',' +
                          std::to_string(st[2]) + ',' + std::to_string(st[3]);
    return Grava(db, "recusa", &v, erro);
}

bool PedeFechoGaveta(sqlite3 *db, std::string &erro)
{
    const std::string v = "%ID";
    return Grava(db, "gaveta", &v, erro);
}

bool Aplica(const std::string &arquivo, const Mudanca &m, std::string &erro)
{
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open_v2(arquivo.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
              SQLITE_OK;
    if (!ok)
        erro = db ? sqlite3_errmsg(db) : "out of memory";
    // Each write commits on its own and the chain stops at the first failure, so earlier keys may
    // already be stored when false is returned.
    ok = ok && GravaEstados(db, m.estados, erro) && GravaDemora(db, m.demoraMs, erro) &&
         (!m.recusa || GravaRecusa(db, *m.recusa, erro)) && (!m.fechaGaveta || PedeFechoGaveta(db, erro));
    sqlite3_close(db);
    return ok;
}

void Leitor::Liga(sqlite3 *db)
{
    Solta();
    db_ = db;
    // A persistent statement for data_version, whose value changes when another connection
    // commits; without it, Atualiza rereads on every call.
    if (sqlite3_prepare_v3(db_, "PRAGMA data_version", -1, SQLITE_PREPARE_PERSISTENT, &versao_, nullptr) !=
        SQLITE_OK)
        versao_ = nullptr;
    ultimaVersao_ = -1;
    // The index lives while a connection to the store (this one) is open: SQLite
    // truncates it only when it is the first connection, which cannot happen meanwhile.
    if (const char *arquivo = sqlite3_db_filename(db_, "main"); arquivo && *arquivo) {
        const std::string shm = std::string(arquivo) + "-shm";
        const int fd = ::open(shm.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        tamanhoMapa_ = PalavrasCabecalho * sizeof(unsigned long long);
        if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_size >= off_t(tamanhoMapa_)) {
            void *p = ::mmap(nullptr, tamanhoMapa_, PROT_READ, MAP_SHARED, fd, 0);
            if (p != MAP_FAILED)
                indice_ = static_cast<const volatile unsigned long long *>(p);
        }
        if (fd >= 0)
            ::close(fd);
    }
    // ultimaVersao_ is -1 here, so this first call always reads the panel.
    Atualiza();
}

void Leitor::Solta()
{
    sqlite3_finalize(versao_);
    versao_ = nullptr;
    if (indice_)
        ::munmap(const_cast<unsigned long long *>(indice_), tamanhoMapa_);
    indice_ = nullptr;
    db_ = nullptr;
    p_ = {};
    ultimaVersao_ = -1;
}

bool Leitor::Atualiza()
{
    if (!db_)
        return false;
    // Cheap first check: if the two mapped header words are unchanged since the last read, no
    // connection has committed, and SQLite is not touched.
    if (indice_) {
        const unsigned long long contador = indice_[1], soma = indice_[5];
        if (ultimaVersao_ >= 0 && contador == contadorVisto_ && soma == somaVista_)
            return false; // no commit since the last call, of any connection
        contadorVisto_ = contador;
        somaVista_ = soma;
    }
    // -2 means the version could not be read; it never matches, so the table is reread on every
    // such call.
    long long v = -2;
    if (versao_) {
        if (sqlite3_step(versao_) == SQLITE_ROW)
            v = sqlite3_column_int64(versao_, 0);
        sqlite3_reset(versao_);
    }
    if (v == ultimaVersao_ && v != -2)
        return false;
    ultimaVersao_ = v;
    const Painel antes = p_;
    Releia();
    // Only a change of states or delay is reported; newly arrived one-shot requests are already in
    // p_ and are taken through the Toma methods.
    return p_.estados != antes.estados || p_.demoraMs != antes.demoraMs;
}

void Leitor::Releia()
{
    Painel novo;
    std::string erro;
    if (!Le(db_, novo, erro)) {
        // Kept as they were: a store that cannot be read now is not a change of state.
        std::fprintf(stderr, "talorix: the panel's states cannot be read (%s); they stay as they were\n",
                     erro.c_str());
        // Forcing ultimaVersao_ to -1 makes the next Atualiza try again even if nothing else
        // commits.
        ultimaVersao_ = -1;
        return;
    }
    // A request whose id was already taken is not served twice, for example when its delete has
    // not landed yet.
    if (novo.recusa && novo.idRecusa == recusaTomada_)
        novo.recusa.reset();
    if (novo.fechaGaveta && novo.idGaveta == gavetaTomada_)
        novo.fechaGaveta = false;
    p_ = novo;
}

void Leitor::Apaga(const char *chave, long long id)
{
    // Only the request taken: one set again meanwhile (another id) stays for the next call.
    sqlite3_stmt *s = nullptr;
    // The drawer's value is the bare id and a refusal's value starts with "id:", so only the
    // request with that id is removed. The result of the step is ignored.
    if (sqlite3_prepare_v2(db_,
                           "DELETE FROM fisico WHERE chave = ?1 AND (valor = ?2 OR valor LIKE ?2 || ':%')",
                           -1, &s, nullptr) == SQLITE_OK) {
        const std::string n = std::to_string(id);
        sqlite3_bind_text(s, 1, chave, -1, SQLITE_STATIC);
        sqlite3_bind_text(s, 2, n.c_str(), int(n.size()), SQLITE_TRANSIENT);
        sqlite3_step(s);
    }
    sqlite3_finalize(s);
}

void Leitor::AnotaRecusa(int ack, int st1, int st2, int st3)
{
    // Without the table the insert would fail, so nothing is recorded; Le skips this key when it
    // reads the panel.
    if (!db_ || !p_.tabela)
        return;
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO fisico(chave, valor) VALUES ('ultima-recusa', ?1)",
                           -1, &s, nullptr) == SQLITE_OK) {
        const std::string v = std::to_string(ack) + ',' + std::to_string(st1) + ',' + std::to_string(st2) +
                              ',' + std::to_string(st3);
        sqlite3_bind_text(s, 1, v.c_str(), int(v.size()), SQLITE_TRANSIENT);
        sqlite3_step(s);
    }
    sqlite3_finalize(s);
}

std::optional<std::array<int, 4>> Leitor::TomaRecusa()
{
    if (!p_.recusa)
        return std::nullopt;
    const std::array<int, 4> r = *p_.recusa;
    // The id is remembered before the delete so that a reread cannot hand out the same refusal
    // again.
    recusaTomada_ = p_.idRecusa;
    p_.recusa.reset();
    Apaga("recusa", recusaTomada_);
    return r;
}

bool Leitor::TomaFechoGaveta()
{
    if (!p_.fechaGaveta)
        return false;
    // Same rule as TomaRecusa: remember the id, clear it locally, then delete only that request.
    gavetaTomada_ = p_.idGaveta;
    p_.fechaGaveta = false;
    Apaga("gaveta", gavetaTomada_);
    return true;
}

} // namespace talorix::fisico
