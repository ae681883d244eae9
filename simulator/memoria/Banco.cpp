#include "memoria/Banco.h"

#include "formatos/Mensagens.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sqlite3.h>
#include <string_view>
#include <sys/stat.h>

namespace talorix {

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

namespace {

// Runs a prepared statement to its end and resets it for the next use.
bool Passo(sqlite3_stmt *s)
{
    const int r = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return r == SQLITE_DONE;
}

void Texto(sqlite3_stmt *s, int i, const std::string &t)
{
    sqlite3_bind_text(s, i, t.data(), int(t.size()), SQLITE_TRANSIENT);
}

std::string Coluna(sqlite3_stmt *s, int i)
{
    const unsigned char *t = sqlite3_column_text(s, i);
    return t ? std::string(reinterpret_cast<const char *>(t), size_t(sqlite3_column_bytes(s, i)))
             : std::string();
}

} // namespace

std::string PapelDe(const RegistroMfd &r)
{
    if (r.atributos.empty() && r.barras.empty())
        return {};
    nlohmann::json j = nlohmann::json::object();
    if (!r.atributos.empty()) {
        nlohmann::json &a = j["atributos"] = nlohmann::json::array();
        for (const Atributo &t : r.atributos)
            a.push_back({t.linha, t.coluna, t.estado});
    }
    if (!r.barras.empty()) {
        nlohmann::json &b = j["barras"] = nlohmann::json::array();
        for (const BarrasImpressas &x : r.barras)
            b.push_back({{"linha", x.linha},
                         {"simbologia", x.simbologia},
                         {"dados", x.dados},
                         {"altura", x.config.altura},
                         {"largura", x.config.largura},
                         {"posicao", x.config.posicao},
                         {"fonte", x.config.fonte},
                         {"margem", x.config.margem}});
    }
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::unique_ptr<Banco> Banco::Abre(const std::string &arquivo, std::string &erro)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(arquivo).parent_path(), ec);
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(arquivo.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        const int sistema = db ? sqlite3_system_errno(db) : ENOMEM;
        erro = sistema ? MotivoDoSistema(sistema) : sqlite3_errmsg(db);
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<Banco> b(new Banco(db, arquivo));
    sqlite3_busy_timeout(db, 5000);
    return b;
}

namespace {

// The schema, one step per version; a database records the last step it has taken in
// PRAGMA user_version. A step is run once, in a transaction with its version.
constexpr const char *Versoes[] = {
    // 1: the state, the journal and the fiscal memory. No index on the journal: each index
    // is one more page written by every command. Records are appended in COO order, so a
    // COO range is found by a binary search on the row number, and reading by date is an
    // export.
    "CREATE TABLE IF NOT EXISTS estado(secao TEXT PRIMARY KEY, dados TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS mfd(id INTEGER PRIMARY KEY, coo INTEGER NOT NULL, tipo TEXT NOT NULL, "
    "dia INTEGER NOT NULL, data TEXT NOT NULL, hora TEXT NOT NULL, texto TEXT NOT NULL, dados TEXT NOT NULL "
    "DEFAULT '');"
    "DROP INDEX IF EXISTS mfd_coo;"
    "DROP INDEX IF EXISTS mfd_dia;"
    "CREATE TABLE IF NOT EXISTS memoria(crz INTEGER PRIMARY KEY, dia INTEGER NOT NULL, dados TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS memoria_dia ON memoria(dia);",
    // 2: each journal record remembers where its text went on the paper roll.
    "ALTER TABLE mfd ADD COLUMN bobina_dev INTEGER;"
    "ALTER TABLE mfd ADD COLUMN bobina_ino INTEGER;"
    "ALTER TABLE mfd ADD COLUMN bobina_ini INTEGER;",
};
constexpr int VersaoAtual = int(std::size(Versoes));
// The tables of a printer made before the database carried its mark.
const std::set<std::string> TabelasAntigas = {"estado", "mfd", "memoria"};

// The one integer that a pragma gives; -1 when it cannot be read.
int Pragma(sqlite3 *db, const char *sql)
{
    int v = -1;
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        v = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    return v;
}

int VersaoDe(sqlite3 *db)
{
    return Pragma(db, "PRAGMA user_version");
}

// The write-ahead log stays small: moved into the database every 128 pages (half a
// megabyte) and cut back to that size after it is moved, so that a disk that fills is
// filled by the printer's data, not by its log.
constexpr const char *Duravel =
    "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA wal_autocheckpoint=128; "
    "PRAGMA journal_size_limit=524288;";
constexpr const char *Descartavel =
    "PRAGMA journal_mode=WAL; PRAGMA synchronous=OFF; PRAGMA wal_autocheckpoint=128; "
    "PRAGMA journal_size_limit=524288;";

} // namespace

std::string Banco::Falhou()
{
    const int codigo = sqlite3_errcode(db_) & 0xff;
    const int sistema = sqlite3_system_errno(db_);
    semEspaco_ = codigo == SQLITE_FULL || (codigo == SQLITE_IOERR && FaltaEspaco(sistema));
    if (codigo == SQLITE_CORRUPT || codigo == SQLITE_NOTADB || codigo == SQLITE_FORMAT ||
        codigo == SQLITE_ERROR || codigo == SQLITE_MISMATCH || codigo == SQLITE_CONSTRAINT) {
        causa_ = Causa::Conteudo;
        return Erro();
    }
    causa_ = Causa::Sistema;
    if (codigo == SQLITE_FULL)
        return MotivoDoSistema(FaltaEspaco(sistema) ? sistema : ENOSPC);
    if (codigo == SQLITE_READONLY && sistema == 0)
        return MotivoDoSistema(EROFS);
    if (codigo == SQLITE_BUSY || codigo == SQLITE_LOCKED)
        return "o banco de dados está ocupado por outro programa";
    if (codigo == SQLITE_NOMEM)
        return MotivoDoSistema(ENOMEM);
    if (sistema != 0)
        return MotivoDoSistema(sistema);
    return Erro();
}

std::optional<Banco::Memoria> Banco::Carrega(Estado &e, std::string &erro)
{
    // Reads only: what is found damaged, or another program's, is left exactly as it was.
    std::vector<std::string> tabelas;
    std::vector<std::pair<std::string, std::string>> secoes;
    causa_ = Causa::Conteudo;
    const auto le = [&](const char *sql, auto linha) {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) {
            erro = Falhou();
            return false;
        }
        int r;
        while ((r = sqlite3_step(s)) == SQLITE_ROW)
            linha(s);
        if (r != SQLITE_DONE)
            erro = Falhou();
        sqlite3_finalize(s);
        return r == SQLITE_DONE;
    };
    if (!le("SELECT name FROM sqlite_master WHERE type = 'table'",
            [&](sqlite3_stmt *s) { tabelas.push_back(Coluna(s, 0)); })) {
        if (causa_ == Causa::Conteudo)
            erro = "não pode ser lido como banco de dados (" + erro + ")";
        return std::nullopt;
    }
    const int marca = Pragma(db_, "PRAGMA application_id");
    if (marca != IdDaImpressora && marca != 0) {
        char id[16];
        std::snprintf(id, sizeof id, "0x%08X", unsigned(marca));
        causa_ = Causa::Alheio;
        erro = std::string("é o banco de dados de outro programa (application_id ") + id +
               "), não a memória desta impressora";
        return std::nullopt;
    }
    // The front panel's table alone (its states set before the printer first started)
    // is still a new printer.
    std::erase(tabelas, std::string("fisico"));
    if (tabelas.empty())
        return Memoria::Nova;
    const auto tem = [&](const char *t) {
        return std::find(tabelas.begin(), tabelas.end(), t) != tabelas.end();
    };
    if (marca == 0) {
        // Unmarked: an earlier build's printer has its three tables and nothing else (but
        // the paper's, which a build that kept it beside the journal may have added).
        std::string alheias;
        for (const std::string &t : tabelas)
            if (!TabelasAntigas.count(t) && t != "papel" && t.rfind("sqlite_", 0) != 0)
                alheias += (alheias.empty() ? "" : ", ") + t;
        for (const std::string &t : TabelasAntigas)
            if (!tem(t.c_str()))
                alheias += (alheias.empty() ? "falta a tabela " : ", falta a tabela ") + t;
        if (!alheias.empty()) {
            causa_ = Causa::Alheio;
            erro = "é o banco de dados de outro programa (" + alheias + "), não a memória desta impressora";
            return std::nullopt;
        }
    }
    if (const int v = VersaoDe(db_); v > VersaoAtual) {
        erro = "foi feito por uma versão mais nova (esquema versão " + std::to_string(v) +
               ", esta conhece até " + std::to_string(VersaoAtual) + ")";
        return std::nullopt;
    }
    if (!tem("estado")) {
        erro = "a tabela do estado da impressora está ausente";
        return std::nullopt;
    }
    if (!le("SELECT secao, dados FROM estado",
            [&](sqlite3_stmt *s) { secoes.emplace_back(Coluna(s, 0), Coluna(s, 1)); })) {
        if (causa_ == Causa::Conteudo)
            erro = "o estado da impressora não pode ser lido (" + erro + ")";
        return std::nullopt;
    }
    if (secoes.empty()) {
        // A database whose first store never happened is a new printer, unless it
        // holds documents or reductions: then the state is what was lost.
        long long registros = 0;
        for (const std::string tabela : {"mfd", "memoria"})
            if (tem(tabela.c_str()) && !le(("SELECT count(*) FROM " + tabela).c_str(), [&](sqlite3_stmt *s) {
                    registros += sqlite3_column_int64(s, 0);
                })) {
                if (causa_ == Causa::Conteudo)
                    erro = "os seus registros não podem ser lidos (" + erro + ")";
                return std::nullopt;
            }
        if (registros == 0)
            return Memoria::Nova;
        erro = "o estado da impressora está ausente, mas a fita-detalhe e a memória fiscal guardam " +
               std::to_string(registros) + " registros";
        return std::nullopt;
    }
    erro = DesserializaSecoes(secoes, e);
    if (!erro.empty())
        return std::nullopt;
    versaoDados_ = VersaoDosDados();
    return Memoria::Guardada;
}

bool Banco::Prepara(std::string &erro)
{
    // WAL with a full sync at each commit: an accepted command survives a crash of
    // the process and of the machine. A printer made to be thrown away afterwards (the
    // replay tool's temporary one, TALORIX_DESCARTAVEL=1) skips the sync: it need not
    // survive a power cut.
    const char *descartavel = std::getenv("TALORIX_DESCARTAVEL");
    const bool sincroniza = !descartavel || std::string_view(descartavel) != "1";
    if (!Executa(sincroniza ? Duravel : Descartavel)) {
        erro = Falhou();
        return false;
    }
    int versao = VersaoDe(db_);
    if (versao < 0) {
        erro = Falhou();
        return false;
    }
    if (versao == 0) {
        // Made before the schema recorded its version: its journal tells which steps it had.
        if (sqlite3_stmt *s = nullptr;
            sqlite3_prepare_v2(db_, "SELECT bobina_ini FROM mfd LIMIT 0", -1, &s, nullptr) == SQLITE_OK) {
            sqlite3_finalize(s);
            if (!Executa(Versoes[0])) {
                erro = Falhou();
                return false;
            }
            versao = 2;
        }
    }
    const std::string marca = "PRAGMA application_id = " + std::to_string(IdDaImpressora) + ";";
    for (; versao < VersaoAtual; ++versao) {
        const std::string passo = std::string("BEGIN IMMEDIATE;") + Versoes[versao] + marca +
                                  "PRAGMA user_version = " + std::to_string(versao + 1) + ";COMMIT;";
        if (!Executa(passo.c_str())) {
            erro = "passo " + std::to_string(versao + 1) + " do esquema: " + Falhou();
            Executa("ROLLBACK");
            return false;
        }
    }
    // How the paper shows a journal record beyond its text (PapelDe), for the records that
    // have something to show, by the record's row. A table of its own, outside the schema
    // steps: the journal reads the same without it, so an earlier build still opens it.
    if (!Executa("CREATE TABLE IF NOT EXISTS papel(id INTEGER PRIMARY KEY, marcas TEXT NOT NULL)")) {
        erro = Falhou();
        return false;
    }
    // An earlier build's printer, recognised by Carrega, is marked once.
    if (Pragma(db_, "PRAGMA application_id") != IdDaImpressora && !Executa(marca.c_str())) {
        erro = Falhou();
        return false;
    }
    gravaSecao_ = Prepara("INSERT OR REPLACE INTO estado(secao, dados) VALUES (?, ?)");
    apagaSecao_ = Prepara("DELETE FROM estado WHERE secao = ?");
    gravaMfd_ = Prepara("INSERT INTO mfd(coo, tipo, dia, data, hora, texto, dados, bobina_dev, bobina_ino, "
                        "bobina_ini) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    gravaPapel_ = Prepara("INSERT INTO papel(id, marcas) VALUES (last_insert_rowid(), ?)");
    gravaZ_ = Prepara("INSERT OR REPLACE INTO memoria(crz, dia, dados) VALUES (?, ?, ?)");
    mfdCoo_ =
        Prepara("SELECT coo, tipo, data, hora, texto, dados FROM mfd WHERE id >= ? AND id < ? ORDER BY id");
    cooDoId_ = Prepara("SELECT id, coo FROM mfd WHERE id >= ? ORDER BY id LIMIT 1");
    ultimoId_ = Prepara("SELECT max(id) FROM mfd");
    mfdData_ =
        Prepara("SELECT coo, tipo, data, hora, texto, dados FROM mfd WHERE dia BETWEEN ? AND ? ORDER BY id");
    zCrz_ = Prepara("SELECT dados FROM memoria WHERE crz BETWEEN ? AND ? ORDER BY crz");
    zData_ = Prepara("SELECT dados FROM memoria WHERE dia BETWEEN ? AND ? ORDER BY crz");
    leVersao_ = Prepara("PRAGMA data_version");
    leSecao_ = Prepara("SELECT dados FROM estado WHERE secao = ?");
    if (!gravaSecao_ || !apagaSecao_ || !gravaMfd_ || !gravaPapel_ || !gravaZ_ || !mfdCoo_ || !cooDoId_ ||
        !ultimoId_ || !mfdData_ || !zCrz_ || !zData_ || !leVersao_ || !leSecao_) {
        erro = Falhou();
        return false;
    }
    preparado_ = true;
    return true;
}

Banco::Banco(sqlite3 *db, const std::string &arquivo) : db_(db), arquivo_(arquivo)
{
    struct stat st {};
    if (::stat(arquivo.c_str(), &st) == 0)
        dispositivo_ = (long long)st.st_dev, inode_ = (long long)st.st_ino;
}

Banco::~Banco()
{
    for (sqlite3_stmt *s : {gravaSecao_, apagaSecao_, gravaMfd_, gravaPapel_, gravaZ_, mfdCoo_, cooDoId_,
                            ultimoId_, mfdData_, zCrz_, zData_, leVersao_, leSecao_})
        sqlite3_finalize(s);
    // A database only read (found damaged) is closed as it was: not even its
    // write-ahead log is moved into it.
    if (!preparado_)
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db_);
}

bool Banco::Executa(const char *sql)
{
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string Banco::Erro() const
{
    return sqlite3_errmsg(db_);
}

sqlite3_stmt *Banco::Prepara(const char *sql)
{
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
        return nullptr;
    return s;
}

long long Banco::VersaoDosDados()
{
    if (!leVersao_)
        return Pragma(db_, "PRAGMA data_version");
    long long v = -1;
    if (sqlite3_step(leVersao_) == SQLITE_ROW)
        v = sqlite3_column_int64(leVersao_, 0);
    sqlite3_reset(leVersao_);
    return v;
}

bool Banco::MesmoArquivo() const
{
    struct stat st {};
    return ::stat(arquivo_.c_str(), &st) == 0 && (long long)st.st_dev == dispositivo_ &&
           (long long)st.st_ino == inode_;
}

bool Banco::Confere(const Estado &antes, const std::vector<std::pair<std::string, std::string>> &secoes)
{
    std::map<std::string, std::string> lido;
    for (auto &[nome, dados] : SecoesAlteradas(antes, nullptr))
        lido[nome] = std::move(dados);
    std::vector<std::string> nomes{"cont"};
    for (const auto &s : secoes)
        nomes.push_back(s.first);
    for (const std::string &nome : nomes) {
        Texto(leSecao_, 1, nome);
        std::string guardado;
        const int r = sqlite3_step(leSecao_);
        if (r == SQLITE_ROW)
            guardado = Coluna(leSecao_, 0);
        sqlite3_reset(leSecao_);
        sqlite3_clear_bindings(leSecao_);
        if ((r != SQLITE_ROW && r != SQLITE_DONE) || guardado != lido[nome])
            return false;
    }
    return true;
}

bool Banco::Transacao(const std::vector<std::pair<std::string, std::string>> &secoes, const Estado *antes,
                      const std::vector<RegistroMfd> &mfd, const Reducao *z, const std::string &reducao,
                      const LugarNaBobina &bobina)
{
    // What the paper shows beyond the text, made before the transaction (it allocates).
    std::vector<std::string> papeis;
    for (const RegistroMfd &r : mfd)
        papeis.push_back(PapelDe(r));
    if (!Executa("BEGIN IMMEDIATE"))
        return falha_ = Falhou(), false;
    // Whatever ends this function before the commit takes the transaction back, the
    // failure described first.
    struct Desfaz {
        Banco *b;
        bool feito = false;
        ~Desfaz()
        {
            if (!feito) {
                if (b->falha_.empty())
                    b->falha_ = b->Falhou();
                b->Executa("ROLLBACK");
            }
        }
    } desfaz{this};
    falha_.clear();
    semEspaco_ = false;
    // Another connection wrote since this one last read: only what it did not touch
    // may be written over.
    const long long versao = VersaoDosDados();
    if (antes && versao != versaoDados_ && !Confere(*antes, secoes)) {
        perdida_ = true;
        causa_ = Causa::Conteudo;
        falha_ =
            "outro processo alterou a memória da impressora enquanto esta porta estava aberta; nada mais é "
            "gravado por esta porta até que seja aberta de novo";
        return false;
    }
    for (const auto &[nome, dados] : secoes) {
        sqlite3_stmt *s = dados.empty() ? apagaSecao_ : gravaSecao_;
        Texto(s, 1, nome);
        if (!dados.empty())
            Texto(s, 2, dados);
        if (!Passo(s))
            return false;
    }
    long long inicio = bobina.inicio;
    for (size_t i = 0; i < mfd.size(); ++i) {
        const RegistroMfd &r = mfd[i];
        sqlite3_bind_int(gravaMfd_, 1, r.coo);
        Texto(gravaMfd_, 2, r.tipo);
        sqlite3_bind_int(gravaMfd_, 3, DiaOrdenavel(r.data));
        Texto(gravaMfd_, 4, r.data);
        Texto(gravaMfd_, 5, r.hora);
        Texto(gravaMfd_, 6, r.texto);
        Texto(gravaMfd_, 7, r.dados);
        if (inicio >= 0) {
            sqlite3_bind_int64(gravaMfd_, 8, bobina.dispositivo);
            sqlite3_bind_int64(gravaMfd_, 9, bobina.inode);
            sqlite3_bind_int64(gravaMfd_, 10, inicio);
            inicio += (long long)r.texto.size();
        }
        if (!Passo(gravaMfd_))
            return false;
        if (!papeis[i].empty()) {
            Texto(gravaPapel_, 1, papeis[i]);
            if (!Passo(gravaPapel_))
                return false;
        }
    }
    if (z) {
        sqlite3_bind_int(gravaZ_, 1, z->crz);
        sqlite3_bind_int(gravaZ_, 2, DiaOrdenavel(z->dataMovimento));
        Texto(gravaZ_, 3, reducao);
        if (!Passo(gravaZ_))
            return false;
    }
    if (!Executa("COMMIT"))
        return false;
    desfaz.feito = true;
    versaoDados_ = versao;
    return true;
}

bool Banco::Grava(const Estado &e, const Estado *antes, const std::vector<RegistroMfd> &mfd, const Reducao *z,
                  const LugarNaBobina &bobina)
{
    if (!perdida_ && !MesmoArquivo()) {
        perdida_ = true;
        causa_ = Causa::Sistema;
        falha_ =
            "o arquivo " + arquivo_ +
            " foi apagado ou trocado enquanto a porta estava aberta; nada mais é gravado por esta porta até "
            "que seja aberta de novo";
    }
    if (perdida_)
        return false;
    // Everything that may fail for want of memory is made before the transaction.
    const std::vector<std::pair<std::string, std::string>> secoes = SecoesAlteradas(e, antes);
    const std::string reducao = z ? SerializaReducao(*z) : std::string();
    if (Transacao(secoes, antes, mfd, z, reducao, bobina))
        return true;
    if (perdida_ || !semEspaco_)
        return false;
    // The disk is full: the log, moved into the database and emptied, gives its room
    // back, and the store is tried once more.
    Executa("PRAGMA wal_checkpoint(TRUNCATE)");
    const std::string primeira = falha_;
    if (Transacao(secoes, antes, mfd, z, reducao, bobina))
        return true;
    if (falha_.empty())
        falha_ = primeira;
    return false;
}

std::optional<std::string> Banco::FaltaNaBobina(const LugarNaBobina &rolo, const std::string &final)
{
    if (rolo.inicio < 0)
        return std::string(); // no roll: the next document starts a new one
    const long long tamanho = rolo.inicio;
    // The roll ends with the last bytes of `t`.
    const auto terminaCom = [&](std::string_view t) {
        if (tamanho > 0 && final.empty())
            return false; // the roll could not be read
        const size_t n = std::min(t.size(), final.size());
        return final.compare(final.size() - n, n, t.substr(t.size() - n)) == 0;
    };
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT texto, bobina_dev, bobina_ino, bobina_ini FROM mfd ORDER BY id DESC",
                           -1, &s, nullptr) != SQLITE_OK)
        return std::nullopt;
    // The records missing from the roll, newest first, back to the one the roll ends in.
    std::vector<std::string> faltam;
    size_t bytes = 0;
    std::optional<std::string> r;
    const auto junta = [&](std::string inicio) {
        for (auto it = faltam.rbegin(); it != faltam.rend(); ++it)
            inicio += *it;
        return inicio;
    };
    for (;;) {
        if (sqlite3_step(s) != SQLITE_ROW) {
            // The journal ends (or cannot be read) before the roll's end was found.
            if (faltam.empty())
                r = std::string();
            break;
        }
        std::string texto = Coluna(s, 0);
        const bool nesteRolo = sqlite3_column_type(s, 3) != SQLITE_NULL &&
                               sqlite3_column_int64(s, 1) == rolo.dispositivo &&
                               sqlite3_column_int64(s, 2) == rolo.inode;
        const long long ini = sqlite3_column_int64(s, 3), fim = ini + (long long)texto.size();
        if (!nesteRolo) {
            // The last record went to another roll: this one was started afresh.
            if (faltam.empty())
                r = std::string();
            break;
        }
        if (fim <= tamanho) { // wholly on the roll
            if (faltam.empty())
                r = std::string();
            else if (fim == tamanho && terminaCom(texto))
                r = junta({});
            break;
        }
        if (ini < tamanho) { // the roll ends inside this record
            if (terminaCom(std::string_view(texto).substr(0, size_t(tamanho - ini))))
                r = junta(texto.substr(size_t(tamanho - ini)));
            break;
        }
        bytes += texto.size();
        faltam.push_back(std::move(texto));
        if (ini == 0 && tamanho == 0) { // the roll was new: nothing before to compare
            r = junta({});
            break;
        }
        if (faltam.size() > 100000 || bytes > (64u << 20))
            break; // far more than a crash keeps from the roll
    }
    sqlite3_finalize(s);
    return r;
}

void Banco::ConfereFim(sqlite3_stmt *s, int passo)
{
    if (passo == SQLITE_DONE) {
        sqlite3_reset(s);
        return;
    }
    const std::string erro = Erro();
    sqlite3_reset(s);
    throw FalhaLeitura("lendo a memória da impressora: " + erro);
}

std::vector<RegistroMfd> Banco::LeMfd(sqlite3_stmt *s, int ini, int fim)
{
    std::vector<RegistroMfd> r;
    sqlite3_bind_int(s, 1, ini);
    sqlite3_bind_int(s, 2, fim);
    int passo;
    while ((passo = sqlite3_step(s)) == SQLITE_ROW)
        r.push_back(
            {sqlite3_column_int(s, 0), Coluna(s, 1), Coluna(s, 2), Coluna(s, 3), Coluna(s, 4), Coluna(s, 5)});
    ConfereFim(s, passo);
    return r;
}

std::vector<Reducao> Banco::LeReducoes(sqlite3_stmt *s, int ini, int fim)
{
    std::vector<Reducao> r;
    sqlite3_bind_int(s, 1, ini);
    sqlite3_bind_int(s, 2, fim);
    int passo;
    while ((passo = sqlite3_step(s)) == SQLITE_ROW) {
        Reducao z;
        if (!DesserializaReducao(Coluna(s, 0), z)) {
            sqlite3_reset(s);
            throw FalhaLeitura("um registro da memória fiscal não pode ser lido");
        }
        r.push_back(std::move(z));
    }
    ConfereFim(s, passo);
    return r;
}

long long Banco::PrimeiroIdComCoo(int coo)
{
    // The first row whose COO is at least `coo`: rows only ever grow in COO.
    long long lo = 1, hi = 1;
    int passo = sqlite3_step(ultimoId_);
    if (passo == SQLITE_ROW) {
        hi = sqlite3_column_int64(ultimoId_, 0) + 1;
        passo = sqlite3_step(ultimoId_);
    }
    ConfereFim(ultimoId_, passo);
    while (lo < hi) {
        const long long meio = lo + (hi - lo) / 2;
        sqlite3_bind_int64(cooDoId_, 1, meio);
        long long id = hi;
        int cooDoMeio = 0;
        passo = sqlite3_step(cooDoId_);
        if (passo == SQLITE_ROW) {
            id = sqlite3_column_int64(cooDoId_, 0);
            cooDoMeio = sqlite3_column_int(cooDoId_, 1);
            sqlite3_reset(cooDoId_);
        } else {
            ConfereFim(cooDoId_, passo);
        }
        if (id >= hi || cooDoMeio >= coo)
            hi = meio;
        else
            lo = id + 1;
    }
    return lo;
}

std::vector<RegistroMfd> Banco::MfdPorCoo(int ini, int fim)
{
    if (fim < ini)
        return {};
    const long long de = PrimeiroIdComCoo(ini);
    const long long ate = fim == std::numeric_limits<int>::max() ? std::numeric_limits<long long>::max()
                                                                 : PrimeiroIdComCoo(fim + 1);
    std::vector<RegistroMfd> r;
    sqlite3_bind_int64(mfdCoo_, 1, de);
    sqlite3_bind_int64(mfdCoo_, 2, ate);
    int passo;
    while ((passo = sqlite3_step(mfdCoo_)) == SQLITE_ROW)
        r.push_back({sqlite3_column_int(mfdCoo_, 0), Coluna(mfdCoo_, 1), Coluna(mfdCoo_, 2),
                     Coluna(mfdCoo_, 3), Coluna(mfdCoo_, 4), Coluna(mfdCoo_, 5)});
    ConfereFim(mfdCoo_, passo);
    return r;
}
std::vector<RegistroMfd> Banco::MfdPorData(int ini, int fim)
{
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
