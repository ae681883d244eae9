// Replaying a trace: each line's call made again, in order, on a driver library, and
// its result and outputs compared with what the line recorded. The lines come from an
// untrusted file: each is checked whole (its length, its nesting, the kind and range of
// every value) before anything of it reaches the library.
#pragma once
#include "Declaracoes.h"
#include "Leitor.h"

#include <array>
#include <csignal>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace reproducao {

// The deepest nesting of arrays and objects a line may have. A call's line nests three
// deep ({"args":[{"out":...}]}); deeper lines are broken, and no reader of the replay
// (comparison, report) ever meets a value that deep.
inline constexpr int MaxProfundidade = 16;

// Outputs whose differences are expected (dates, times, serial numbers): per
// function, the arguments (by position in the trace's "args") and whether the result.
class Regras {
public:
    // One rule per line: {"fn":"ECF_DataHoraImpressora","args":[0,1]} or
    // {"fn":"ECF_VersaoDll","ret":true}. A broken line is given to `erro` with its
    // number and skipped. Gives how the reading ended (Fim when it went to the end).
    LeitorLinhas::Passo Carrega(LeitorLinhas &leitor,
                                const std::function<void(long, const std::string &)> &erro);
    // One line: empty when it is a rule (or blank), else what is wrong with it.
    std::string CarregaLinha(const std::string &linha);
    bool Ignora(ecf::Id id, int arg) const;
    bool IgnoraRetorno(ecf::Id id) const;

private:
    struct Mascara {
        bool ret = false;
        std::vector<int> args;
    };
    std::array<std::optional<Mascara>, ecf::TotalFuncoes> porFuncao_{};
};

struct Divergencia {
    std::optional<unsigned long long> seq; // the recording's number of the call, when the line has one
    long linha = 0;                        // its line in the trace
    std::string fn;
    std::string gravado;           // the recorded line
    std::string reproduzido;       // the same call as it went now, in the same format; empty if refused
    std::vector<std::string> onde; // "ret", "args[1]"
    std::string recusa;            // why the call was not made, when it was refused
};

// A call refused because a file it names falls outside the replay's folder.
struct Recusa {
    long linha = 0;
    std::string fn;
    int arg = 0;
    std::string nome; // the name, as the report shows it
    std::string motivo;
};

struct Relatorio {
    unsigned long long chamadas = 0;    // calls replayed (refused ones included)
    bool interrompida = false;          // stopped before the trace's end
    int erroLeitura = 0;                // errno of a read of the trace that failed
    unsigned long long divergentes = 0; // of which answered otherwise
    long linhas = 0;                    // lines that are not blank
    long linhasIgnoradas = 0;
    std::vector<std::pair<long, std::string>> primeirasIgnoradas; // the first few, by line number
    unsigned long long recusadas = 0; // calls not made: a file name outside the folder
    std::vector<Recusa> primeirasRecusadas;
    std::optional<Divergencia> primeira;
    // Divergent calls per function, and of those the ones after the first divergence
    // (the printers no longer start from the same state there).
    struct Contagem {
        unsigned long long divergentes = 0, depoisDaPrimeira = 0;
    };
    std::map<std::string, Contagem> porFuncao;

    // 0 the same answers; 1 divergences; 2 nothing could be replayed, or not all of it.
    int Status() const { return chamadas == 0 || interrompida || erroLeitura ? 2 : divergentes ? 1 : 0; }
    std::string Json(const std::string &rastro, const std::string &biblioteca) const;
    void Escreve(std::ostream &o) const;
};

struct Opcoes {
    // The printer's clock held at each call's recorded moment (TALORIX_RELOGIO).
    bool fixaRelogio = false;
    const Regras *regras = nullptr;
    // Calls whose file names leave the replay's folder are refused (see Confinamento.h);
    // the working folder is the current one.
    bool confina = false;
    // Called every `passoProgresso` calls with the report so far.
    unsigned long long passoProgresso = 10000;
    std::function<void(const Relatorio &, long linha)> progresso;
    // Set (by a signal handler) to stop before the next call.
    const volatile std::sig_atomic_t *parar = nullptr;
};

// Replays the trace read by `entrada` on the functions of `biblioteca` (a function
// the library lacks answers 0). Reads one line at a time: memory does not grow with
// the trace's length.
Relatorio Reproduz(LeitorLinhas &entrada, const ecf::Tabela &biblioteca, const Opcoes &opcoes);

// `texto` as a message shows it: control characters (a NUL included) escaped, and cut
// at `maximo` bytes, with its length, when longer.
std::string Visivel(std::string_view texto, size_t maximo = 120);

} // namespace reproducao
