// Replaying a trace: each line's call made again, in order, on a driver library, and
// its result and outputs compared with what the line recorded.
#pragma once
#include "Declaracoes.h"

#include <array>
#include <csignal>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace reproducao {

// Outputs whose differences are expected (dates, times, serial numbers): per
// function, the arguments (by position in the trace's "args") and whether the result.
class Regras {
public:
    // One rule per line: {"fn":"ECF_DataHoraImpressora","args":[0,1]} or
    // {"fn":"ECF_VersaoDll","ret":true}. A broken line is given to `erro` with its
    // number and skipped; false when the file cannot be read.
    bool Carrega(const std::string &arquivo, const std::function<void(long, const std::string &)> &erro);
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
    unsigned long long seq = 0; // the recording's number of the call
    long linha = 0;             // its line in the trace
    std::string fn;
    std::string gravado;           // the recorded line
    std::string reproduzido;       // the same call as it went now, in the same format
    std::vector<std::string> onde; // "ret", "args[1]"
};

struct Relatorio {
    unsigned long long chamadas = 0;    // calls replayed
    bool interrompida = false;          // stopped before the trace's end
    unsigned long long divergentes = 0; // of which answered otherwise
    long linhasIgnoradas = 0;
    std::vector<std::pair<long, std::string>> primeirasIgnoradas; // the first few, by line number
    std::optional<Divergencia> primeira;
    // Divergent calls per function, and of those the ones after the first divergence
    // (the printers no longer start from the same state there).
    struct Contagem {
        unsigned long long divergentes = 0, depoisDaPrimeira = 0;
    };
    std::map<std::string, Contagem> porFuncao;

    // 0 the same answers; 1 divergences; 2 nothing could be replayed, or not all of it.
    int Status() const { return chamadas == 0 || interrompida ? 2 : divergentes ? 1 : 0; }
    std::string Json(const std::string &rastro, const std::string &biblioteca) const;
    void Escreve(std::ostream &o) const;
};

struct Opcoes {
    // The printer's clock held at each call's recorded moment (TALORIX_RELOGIO).
    bool fixaRelogio = false;
    const Regras *regras = nullptr;
    // Called every `passoProgresso` calls with the report so far.
    unsigned long long passoProgresso = 10000;
    std::function<void(const Relatorio &, long linha)> progresso;
    // Set (by a signal handler) to stop before the next call.
    const volatile std::sig_atomic_t *parar = nullptr;
};

// Replays the trace read from `entrada` on the functions of `biblioteca` (a function
// the library lacks answers 0). Reads one line at a time: memory does not grow with
// the trace's length.
Relatorio Reproduz(std::istream &entrada, const ecf::Tabela &biblioteca, const Opcoes &opcoes);

} // namespace reproducao
