// The printer's non-volatile memory: one SQLite database holding the state, the
// electronic journal (the printed text of every document) and the fiscal memory (one
// record per Z reduction). Each accepted command is written as one transaction.
#pragma once
#include "memoria/Estado.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace talorix {

// Where the print of a line changes: from column `coluna` (0-based, in characters) of
// line `linha` (0-based) of a record's text to the line's end, `estado` holds: ""
// normal, "B" bold, "V" double width, "BV" both. A line no attribute names is normal.
struct Atributo {
    int linha = 0, coluna = 0;
    std::string estado;
};

// A barcode printed as line `linha` of a record's text: its symbology ("EAN13", "EAN8",
// "UPCA", "UPCE", "ITF", "CODE39", "CODABAR"), the data as printed (with its check
// digit), and the settings of the barcode configuration it was printed with.
struct BarrasImpressas {
    int linha = 0;
    std::string simbologia, dados;
    CodigoBarras config;
};

// What one command printed, as the journal keeps it.
struct RegistroMfd {
    int coo = 0;
    std::string tipo;       // "CF", "CNF", "CCD", "RG", "LX", "RZ", "CHQ", "AUT" ...
    std::string data, hora; // DDMMYY, HHMMSS
    std::string texto;      // lines ending in "\n", UTF-8
    std::string dados;      // what the record means, as JSON (an item sold...), or empty
    // How the paper shows the text beyond its characters: kept in the journal beside it
    // (PapelDe), never in the text, the roll or the files written from the journal.
    std::vector<Atributo> atributos;
    std::vector<BarrasImpressas> barras;
};
// A record's attributes and barcodes as the journal keeps them (JSON), empty when it
// has none.
std::string PapelDe(const RegistroMfd &r);

// Where a record's text went on the paper roll: the roll's file (device and inode) and
// the offset where the text starts.
struct LugarNaBobina {
    long long dispositivo = 0, inode = 0;
    long long inicio = -1; // < 0: not on a roll
};

// A read of the journal or the fiscal memory that could not go to its end (an I/O or busy
// error, a record that cannot be decoded): what was read is not the whole answer, so the
// command that asked refuses, as when the memory cannot take a write.
class FalhaLeitura : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// DDMMYY as the number YYYYMMDD, to compare dates (years 00-99 are 2000-2099).
int DiaOrdenavel(const std::string &ddmmyy);

// The mark of the printer's database (SQLite's application_id): "TLRX".
inline constexpr int IdDaImpressora = 0x544C5258;

// Why the memory could not be opened, read or written: what it holds (damaged), whose
// it is (another program's database), or the machine (a full disk, a folder that cannot
// be written, a read-only mount...), which is never called damage.
enum class Causa { Conteudo, Alheio, Sistema };

class Banco {
public:
    // Opens (creating it and its folder if needed) the database at `arquivo`, reading
    // and writing nothing yet; null with `erro` set when it cannot (always the machine's
    // cause).
    static std::unique_ptr<Banco> Abre(const std::string &arquivo, std::string &erro);
    ~Banco();
    Banco(const Banco &) = delete;
    Banco &operator=(const Banco &) = delete;

    // Reads the stored state into `e`, writing nothing. Gives Nova when the database
    // holds no printer yet (a new or empty file, or one whose first store never
    // happened), Guardada with the state, or nothing with `erro` saying what is wrong
    // and causa() why: such a database is closed as it was found. A database that does
    // not carry the printer's mark is another program's, unless it is an earlier
    // build's (the printer's tables and no other), which Prepara marks.
    enum class Memoria { Nova, Guardada };
    std::optional<Memoria> Carrega(Estado &e, std::string &erro);

    // Makes the database ready for commands (its tables, created or brought up to this
    // build, and its mark); after Carrega only. False with `erro` set when it cannot.
    bool Prepara(std::string &erro);

    // Why the last Carrega, Prepara or Grava failed.
    Causa causa() const { return causa_; }

    // One transaction: the new state (only the sections that differ from `antes`, the
    // state as stored before the command; all of them without it), what the command
    // printed and, for a Z reduction, its fiscal memory record. Each record keeps where
    // its text goes on the roll, the first starting at `bobina`. False (and nothing
    // written) on any failure, with falha() saying why. A full disk first has the
    // write-ahead log moved into the database and emptied, and the store tried once more.
    // A state this process did not read is never written over: when another connection
    // changed a section that this one would write (or the counters), or the database
    // file was removed or replaced, every store is refused until the port opens again.
    bool Grava(const Estado &e, const Estado *antes, const std::vector<RegistroMfd> &mfd, const Reducao *z,
               const LugarNaBobina &bobina = {});

    // What the journal holds that the roll `rolo` (its file and its size now, in
    // inicio) lacks at its end: the text of the last records, or of the end of one, that
    // a crash kept from it. `final` is the roll's last bytes, which must be the journal's
    // text just before what is missing. Empty when the roll is up to date, or when the
    // journal's last record went to another roll (this one was started afresh); nothing
    // when the roll does not end as the journal says it should.
    const std::string &falha() const { return falha_; }

    std::optional<std::string> FaltaNaBobina(const LugarNaBobina &rolo, const std::string &final);

    // The reads below give everything asked for or throw FalhaLeitura.
    // Journal records of the documents with COO in [ini, fim], in order.
    std::vector<RegistroMfd> MfdPorCoo(int ini, int fim);
    // Journal records printed on the days [ini, fim] (YYYYMMDD), in order.
    std::vector<RegistroMfd> MfdPorData(int ini, int fim);
    // Fiscal memory records with CRZ in [ini, fim], or whose movement day is in
    // [ini, fim] (YYYYMMDD), in order.
    std::vector<Reducao> ReducoesPorCrz(int ini, int fim);
    std::vector<Reducao> ReducoesPorData(int ini, int fim);

    // The connection itself, for the physical states' table (Fisico.h).
    sqlite3 *conexao() const { return db_; }

private:
    Banco(sqlite3 *db, const std::string &arquivo);
    bool Executa(const char *sql);
    std::string Erro() const;
    // The last failure of the database, its cause set: the machine's words for a system
    // error, SQLite's for the rest.
    std::string Falhou();
    long long VersaoDosDados();
    bool MesmoArquivo() const;
    // Whether every section that `secoes` writes, and the counters, are stored as in `antes`.
    bool Confere(const Estado &antes, const std::vector<std::pair<std::string, std::string>> &secoes);
    bool Transacao(const std::vector<std::pair<std::string, std::string>> &secoes, const Estado *antes,
                   const std::vector<RegistroMfd> &mfd, const Reducao *z, const std::string &reducao,
                   const LugarNaBobina &bobina);
    sqlite3_stmt *Prepara(const char *sql);
    std::vector<RegistroMfd> LeMfd(sqlite3_stmt *s, int ini, int fim);
    long long PrimeiroIdComCoo(int coo);
    // After a read loop: its last step must have been the end; the statement is reset.
    void ConfereFim(sqlite3_stmt *s, int passo);
    std::vector<Reducao> LeReducoes(sqlite3_stmt *s, int ini, int fim);

    sqlite3 *db_;
    std::string arquivo_;
    long long dispositivo_ = -1, inode_ = -1; // the database file as opened
    long long versaoDados_ = -1;              // PRAGMA data_version after this connection's last read
    bool perdida_ = false;                    // another writer, or the file gone: no more stores
    bool semEspaco_ = false;                  // the last failure was a full disk
    Causa causa_ = Causa::Conteudo;
    std::string falha_;
    bool preparado_ = false;
    sqlite3_stmt *leVersao_ = nullptr, *leSecao_ = nullptr;
    sqlite3_stmt *gravaSecao_ = nullptr, *apagaSecao_ = nullptr, *gravaMfd_ = nullptr, *gravaPapel_ = nullptr,
                 *gravaZ_ = nullptr;
    sqlite3_stmt *mfdCoo_ = nullptr, *cooDoId_ = nullptr, *ultimoId_ = nullptr, *mfdData_ = nullptr,
                 *zCrz_ = nullptr, *zData_ = nullptr;
};

} // namespace talorix
