// The stateful virtual printer: how one call of a driver function runs.
//
// Every function of the list has a handler, registered by the unit of its subsystem
// (Cupom.cpp, NaoFiscal.cpp, Dia.cpp, Consultas.cpp, Arquivos.cpp, Perifericos.cpp).
// A handler reads its arguments and the state from an Operacao, writes its outputs,
// and returns 1 when the printer executed the command, or Recusa(...) when it refused.
//
//  - A command (Tipo::Comando) works on a copy of the state. When it returns 1 the
//    copy, with what it printed, is stored in one transaction and only then becomes
//    the printer's state and reaches the paper roll. A refused command changes nothing.
//  - A query (Tipo::Consulta) reads the state and changes nothing.
//
// Before the port is opened every function returns 0, as a printer that is not
// connected; while another process holds the port, opening it returns 0.
#pragma once
#include "Chamada.h"
#include "CodigosST3.h"
#include "memoria/Banco.h"
#include "memoria/Estado.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace talorix {

// The one code a refused command returns; the status query then tells why.
inline constexpr int Recusado = -27;

// ST1 and ST2 bits (see the console's status texts).
namespace st1 {
inline constexpr int Parametros = 1 << 0;  // number of parameters invalid
inline constexpr int CupomAberto = 1 << 1; // a fiscal receipt is open (set by Recusa)
inline constexpr int ComandoInexistente = 1 << 2;
// The printer in error (the cover open, the mechanism jammed): the bit the console's
// "Impressora em erro" indicator follows.
inline constexpr int ImpressoraEmErro = 1 << 3;
inline constexpr int EmErro = 1 << 4;
inline constexpr int Relogio = 1 << 5;
inline constexpr int PoucoPapel = 1 << 6;
inline constexpr int FimPapel = 1 << 7;
} // namespace st1
namespace st2 {
inline constexpr int NaoExecutado = 1 << 0;
inline constexpr int CnpjNaoCadastrado = 1 << 1;
inline constexpr int CancelamentoNaoPermitido = 1 << 2;
inline constexpr int AliquotasEsgotadas = 1 << 3;
inline constexpr int AliquotaNaoProgramada = 1 << 4;
inline constexpr int ErroMemoria = 1 << 5;
inline constexpr int MemoriaFiscalCheia = 1 << 6;
inline constexpr int TipoParametro = 1 << 7; // type of a parameter invalid
} // namespace st2
// ST3: the reason of a refusal, one code (the list shared with the console).
namespace st3 = ecf::st3;

class Operacao {
public:
    Operacao(const ecf::Chamada &c, Estado &e, Banco *banco);

    const ecf::Chamada &chamada() const { return c_; }
    ecf::Id id() const { return c_.id; }

    // The state: a copy for a command, to change freely; the printer's own for a query.
    Estado &e;

    // Argument i: a text input in UTF-8 (null reads as empty), its raw 1252 bytes,
    // whether it was null, an integer input.
    std::string texto(int i) const;
    std::string bruto(int i) const;
    bool nulo(int i) const;
    int inteiro(int i) const;

    // Writes output argument i: an integer output takes `n`; a text output (or a text
    // by reference) takes `utf8`, converted to 1252 and cut to the documented size.
    void saida(int i, long long n) const;
    void saida(int i, const std::string &utf8) const;

    // Refuses the command: the status query will report ACK 6, ST1 (with the "receipt
    // open" bit added while a fiscal receipt is open), ST2 and ST3. Returns Recusado.
    int Recusa(int st3, int st2 = st2::NaoExecutado, int st1 = 0);

    // Prints lines (each ending in "\n", at most 48 columns, UTF-8) as part of the
    // document with COO `coo` of kind `tipo`; the journal and the paper roll get them
    // when the command is accepted.
    // `dados`, when given, is what the lines mean as JSON (an item sold: code,
    // description, quantity, price, rate ...), kept with them in a record of their own
    // for the files that the printer writes from its journal. The attributes that the
    // escapes of the texts in `linhas` asked for (Quebra) go with them, and `barras`,
    // when given, is the barcode printed as its line `barras->linha`.
    void Imprime(const std::string &linhas, int coo, const std::string &tipo, const std::string &dados = {},
                 const BarrasImpressas *barras = nullptr);
    // Records a Z reduction in the fiscal memory with this command.
    void GravaReducao(const Reducao &z);

    // The journal and the fiscal memory as stored so far (not what this command adds).
    Banco &banco() const { return *banco_; }

    const std::vector<RegistroMfd> &impresso() const { return impresso_; }
    const Reducao *reducao() const { return temZ_ ? &z_ : nullptr; }
    int st1() const { return st1_; }
    int st2() const { return st2_; }
    int st3() const { return st3_; }

private:
    const ecf::Chamada &c_;
    Banco *banco_;
    std::vector<RegistroMfd> impresso_;
    bool temZ_ = false;
    Reducao z_;
    int st1_ = 0, st2_ = 0, st3_ = 0;
};

using Manipulador = int (*)(Operacao &);
enum class Tipo { Comando, Consulta };

// Registers the handler of function `id`. Each subsystem unit has one function that
// registers its handlers; Impressora.cpp calls them all once.
void Registra(ecf::Id id, Manipulador m, Tipo t);
void RegistraCupom();
void RegistraNaoFiscal();
void RegistraDia();
void RegistraConsultas();
void RegistraArquivos();
void RegistraPerifericos();

// Runs call `c` on the virtual printer: fills its outputs and gives its result code.
// No exception leaves it (see FalhaInesperada).
int Comporta(const ecf::Chamada &c);

// What a call that met an error no handler expected (out of memory, a fault of the
// program) answers: a line on stderr, and the call refused as the printer refuses a
// command (ST2 "not executed", ST3 56 for memory, 2 for anything else), or 0 for the
// opening of the port, which leaves it closed. A command works on a copy of the state
// that becomes the printer's only once stored, so the printer stays as it was before.
int FalhaInesperada(const ecf::Chamada &c, std::exception_ptr x) noexcept;

// What the printer's physical states (memoria/EstadoFisico.h, a bit each) make it answer,
// the rule of comandos/Fisico.cpp. A command it would have accepted, printing (`imprime`)
// and writing a Z reduction into its fiscal memory (`reducao`) or not, is refused with
// these bytes, or let through (nothing).
struct RecusaFisica {
    int st1, st2, st3;
};
std::optional<RecusaFisica> RecusaDoEstado(unsigned estados, bool imprime, bool reducao);
// The physical states set now (0 with the port closed).
unsigned EstadosFisicos();
// The bits a state keeps set in every status the printer reports, as its sensors do.
int St1DoEstado(unsigned estados);
int St2DoEstado(unsigned estados);

// The status the last call left, for ECF_RetornoImpressoraMFD and ECF_RetornoImpressora.
struct Status {
    int ack = 6, st1 = 0, st2 = 0, st3 = 0;
};
// Physical states (Fisico.h) keep their sensors' bits set in it.
Status StatusAtual();

// What the panel changed that took effect in the call just made, as the trace
// keeps it ("painel":{...}), or empty; taken once.
std::string TomaMudancaDoPainel();
// The answers' delay the panel set, in milliseconds; < 0 when it set none.
int DemoraDoPainel();

// The printer's data folder: $XDG_DATA_HOME/exemplo-vendrel (read when the port opens).
std::string PastaDados();

// Closes the port as FechaPortaSerial does, at the end of the process or when the
// library is unloaded. The printer's objects outlive it, so a later call (from an exit
// handler of the caller's) finds the port closed and answers 0, or opens it again.
void FechaAoSair();

} // namespace talorix
