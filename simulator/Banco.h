// The printer's non-volatile memory: one SQLite database holding the state, the
// electronic journal (the printed text of every document) and the fiscal memory (one
// record per Z reduction). Each accepted command is written as one transaction.
#pragma once
#include "Estado.h"

#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace talorix {

// What one command printed, as the journal keeps it.
struct RegistroMfd {
    int coo = 0;
    std::string tipo;       // "CF", "CNF", "CCD", "RG", "LX", "RZ", "CHQ", "AUT" ...
    std::string data, hora; // DDMMYY, HHMMSS
    std::string texto;      // lines ending in "\n", UTF-8
    std::string dados;      // what the record means, as JSON (an item sold...), or empty
};

// DDMMYY as the number YYYYMMDD, to compare dates (years 00-99 are 2000-2099).
int DiaOrdenavel(const std::string &ddmmyy);

class Banco {
public:
    // Opens (creating it and its folder if needed) the database at `arquivo`; null
    // with `erro` set when it cannot.
    static std::unique_ptr<Banco> Abre(const std::string &arquivo, std::string &erro);
    ~Banco();
    Banco(const Banco &) = delete;
    Banco &operator=(const Banco &) = delete;

    // The stored state; false when none is stored yet (a new printer).
    bool Carrega(Estado &e);

    // One transaction: the new state (only the sections that differ from `antes`, the
    // state as stored before the command; all of them without it), what the command
    // printed and, for a Z reduction, its fiscal memory record. False (and nothing
    // written) on any failure.
    bool Grava(const Estado &e, const Estado *antes, const std::vector<RegistroMfd> &mfd, const Reducao *z);

    // Journal records of the documents with COO in [ini, fim], in order.
    std::vector<RegistroMfd> MfdPorCoo(int ini, int fim);
    // Journal records printed on the days [ini, fim] (YYYYMMDD), in order.
    std::vector<RegistroMfd> MfdPorData(int ini, int fim);
    // Fiscal memory records with CRZ in [ini, fim], or whose movement day is in
    // [ini, fim] (YYYYMMDD), in order.
    std::vector<Reducao> ReducoesPorCrz(int ini, int fim);
    std::vector<Reducao> ReducoesPorData(int ini, int fim);

private:
    explicit Banco(sqlite3 *db);
    bool Executa(const char *sql);
    sqlite3_stmt *Prepara(const char *sql);
    std::vector<RegistroMfd> LeMfd(sqlite3_stmt *s, int ini, int fim);
    long long PrimeiroIdComCoo(int coo);
    std::vector<Reducao> LeReducoes(sqlite3_stmt *s, int ini, int fim);

    sqlite3 *db_;
    sqlite3_stmt *gravaSecao_ = nullptr, *apagaSecao_ = nullptr, *gravaMfd_ = nullptr, *gravaZ_ = nullptr;
    sqlite3_stmt *mfdCoo_ = nullptr, *cooDoId_ = nullptr, *ultimoId_ = nullptr, *mfdData_ = nullptr,
                 *zCrz_ = nullptr, *zData_ = nullptr;
};

} // namespace talorix
