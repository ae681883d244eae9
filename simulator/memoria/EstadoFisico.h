// The printer's physical states as its store keeps them: what a person or a script sets on its front panel
// (the paper near its end or out, the cover open, a mechanism error, the power off, a clock or memory fault),
// the next refusal set by hand, the drawer closed by hand and the answers' delay. They are not fiscal state:
// they live in a table of their own, "fisico", in the printer's store, written by the panel (or the replay)
// in one short transaction each, and read by the library at a call only when the store says another
// connection changed it (PRAGMA data_version). A store without the table is a printer
// in its normal state. What each state makes the printer answer is the commands'
// rule (comandos/Fisico.cpp).
//
// The table holds one row a setting, each value a text:
//   estados   the states set, by name, comma-separated ("sem-papel,tampa-aberta")
//   demora    the answers' delay in milliseconds
//   recusa    "ID:ACK,ST1,ST2,ST3", the next command's refusal; the library removes it
//             when a call has taken it
//   gaveta    "ID", a request to close the drawer; removed when done
//   ultima-recusa  "ACK,ST1,ST2,ST3" of the last call refused, written by the library
//             for the panel's display, only on a printer whose store has the table
// ID is a random number that tells one request from the next.
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace talorix::fisico {

enum : unsigned {
    PoucoPapel = 1u << 0,
    SemPapel = 1u << 1,
    TampaAberta = 1u << 2,
    ErroMecanismo = 1u << 3,
    Desligada = 1u << 4,
    ErroRelogio = 1u << 5,
    MemoriaFiscalCheia = 1u << 6,
    ErroMemoria = 1u << 7,
};
struct NomeEstado {
    unsigned bit;
    const char *nome;
};
inline constexpr NomeEstado Nomes[] = {
    {PoucoPapel, "pouco-papel"},
    {SemPapel, "sem-papel"},
    {TampaAberta, "tampa-aberta"},
    {ErroMecanismo, "erro-mecanismo"},
    {Desligada, "desligada"},
    {ErroRelogio, "erro-relogio"},
    {MemoriaFiscalCheia, "memoria-fiscal-cheia"},
    {ErroMemoria, "erro-memoria"},
};

// The states of a comma-separated list of names ("normal" alone: none); nothing, with
// `erro` naming the first unknown name, when the list is not one.
std::optional<unsigned> EstadosDe(const std::string &lista, std::string &erro);
// The names of the states set in `estados`, in the order of Nomes, comma-separated
// (empty for none).
std::string ListaDe(unsigned estados);

// What the table holds.
struct Painel {
    unsigned estados = 0;
    int demoraMs = -1; // < 0: not set (TALORIX_DEMORA applies)
    std::optional<std::array<int, 4>> recusa;
    long long idRecusa = 0;
    bool fechaGaveta = false;
    long long idGaveta = 0;
    bool tabela = false; // the store has the table (a panel was used on this printer)
};

// Reads the table; a store without it reads as a printer in its normal state. False
// with `erro` set when it cannot be read.
bool Le(sqlite3 *db, Painel &p, std::string &erro);

// The writer's side (the panel, the replay): each in one transaction. False with
// `erro` set when the store could not take it.
bool GravaEstados(sqlite3 *db, unsigned estados, std::string &erro);
bool GravaDemora(sqlite3 *db, int ms, std::string &erro);
bool GravaRecusa(sqlite3 *db, const std::array<int, 4> &status, std::string &erro);
bool PedeFechoGaveta(sqlite3 *db, std::string &erro);

// What the trace recorded of the panel at a call ("painel":{...}), set again on the
// store at `arquivo` before that call is replayed; a store not made yet (the port never
// opened) is made holding only the table, which the library takes for a new printer.
struct Mudanca {
    unsigned estados = 0;
    int demoraMs = 0;
    std::optional<std::array<int, 4>> recusa;
    bool fechaGaveta = false;
};
bool Aplica(const std::string &arquivo, const Mudanca &m, std::string &erro);

// The library's side: follows the table through the printer's own connection.
class Leitor {
public:
    Leitor() = default;
    ~Leitor() { Solta(); }
    Leitor(const Leitor &) = delete;
    Leitor &operator=(const Leitor &) = delete;

    // Starts following `db` (the port was opened): reads the table at once.
    void Liga(sqlite3 *db);
    // Stops following (before the connection is closed).
    void Solta();

    // At each call: reads the table again when another connection changed the store.
    // Gives whether the states or the delay changed since the last call.
    //
    // Asking the store (PRAGMA data_version) takes a read transaction, and its file
    // locks cost more than a query of the printer's state in memory. So the question is
    // asked only when the header of the store's write-ahead log index (the first bytes
    // of impressora.db-shm, which every commit of any connection rewrites; SQLite's
    // documented file format) differs from the one seen at the last call: its change
    // counter and its checksum over the whole header, read from a shared mapping, cost
    // nothing next to a call. Without that file (another
    // journal mode) the question is asked at every call.
    bool Atualiza();

    const Painel &painel() const { return p_; }
    unsigned estados() const { return p_.estados; }

    // The next refusal, taken by this call: removed from the table, not given again.
    std::optional<std::array<int, 4>> TomaRecusa();
    // The request to close the drawer, taken by this call.
    bool TomaFechoGaveta();
    // A call was refused with this status: kept for the panel's display when a panel
    // was ever used on this printer (the table exists); nothing written otherwise.
    void AnotaRecusa(int ack, int st1, int st2, int st3);

private:
    void Releia();
    void Apaga(const char *chave, long long id);

    sqlite3 *db_ = nullptr;
    sqlite3_stmt *versao_ = nullptr;
    // The write-ahead log index's header, mapped, and its bytes at the last question.
    // The header's 48 bytes as 64-bit words: word 1 holds the change counter, word 5
    // the checksum of the words before it.
    static constexpr int PalavrasCabecalho = 6;
    const volatile unsigned long long *indice_ = nullptr;
    size_t tamanhoMapa_ = 0;
    unsigned long long contadorVisto_ = 0, somaVista_ = 0;
    long long ultimaVersao_ = -1;
    Painel p_;
    long long recusaTomada_ = 0, gavetaTomada_ = 0; // ids already taken
};

} // namespace talorix::fisico
