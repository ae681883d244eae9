// The script: when TALORIX_SCRIPT names a file, its lines are rules that change what
// chosen calls return and answer, one JSON object a line:
//
//   {"fn":"ECF_VendeItem","ret":-2,"status":[6,2,1,17],"times":1}
//
//   fn      the exported name the rule applies to. Rules are tried in file order; the
//           first one for the function that is not spent applies, and only that one.
//   times   the rule applies to the next n calls of the function (n >= 1), then it is
//           spent; without it the rule applies to every call.
//   ret     returned instead of running the printer's behaviour: the call changes
//           nothing else (no output written) but what "out" and "status" give.
//   out     values of the function's outputs, its output arguments only, in argument
//           order: integers or texts; null leaves that output as the call left it, and
//           the list may stop short of the last outputs. A text is UTF-8 here and goes
//           to the caller in code page 1252 ("?" for a character 1252 cannot hold), cut
//           to the output's documented size; an integer output also takes a text of
//           digits, a text output also takes an integer (its digits).
//   status  [ACK, ST1, ST2, ST3]: the printer's status after this call. Every
//           ECF_RetornoImpressoraMFD reports the four, and every ECF_RetornoImpressora
//           the first three, until a call of any other function, which brings back the
//           printer's own status unless its own rule sets another. On a status query
//           itself the rule's status is reported by that very call. A status query
//           that reports a rule's status returns 1, even with the port not open.
//
// A rule without "ret" runs the printer's behaviour and returns its result, then writes
// its "out" values over the outputs and sets its status. A rule with none of the three
// only counts calls: {"fn":"ECF_VendeItem","times":2} lets two sales through untouched
// before the rules after it are tried.
//
// Empty lines (blanks only) are skipped. Any other line that is not a valid rule
// (not JSON, not an object, an unknown function or key, a value of the wrong kind, more
// "out" values than outputs) is reported on stderr with the file name and line number
// and ignored. A file that cannot be read, that is not a regular file (a FIFO, a
// device, a folder) or that is larger than 4 MiB is reported once and the script is
// empty.
// The file is read at the first call and again whenever the variable's value changes
// (which also restarts the counts of "times"); editing the file alone is not noticed.
#pragma once
#include "execucao/Saidas.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace talorix {

class Roteiro {
public:
    using Comportamento = int (*)(const ecf::Chamada &);

    // Follows the variable's value, reading the file it names when the value changes.
    void Atualiza(const char *valor);

    // Runs call `c`: the rule that applies, if any, and `comporta`, the printer's
    // behaviour, as the rule says. Gives the call's result.
    int Executa(const ecf::Chamada &c, Comportamento comporta);

private:
    struct Regra {
        int id;
        std::optional<int> ret;
        std::vector<std::optional<Valor>> saidas;
        std::optional<std::array<int, 4>> status;
        int vezes = -1; // calls left; -1 for every call
    };

    static constexpr long long TamanhoMaximo = 4 << 20;

    void Le(const std::string &arquivo);
    // The file's bytes, or nothing with `erro` set.
    static std::optional<std::string> Conteudo(const std::string &arquivo, std::string &erro);
    static std::optional<Regra> Interpreta(const std::string &linha, std::string &erro);

    std::optional<std::string> valor_; // the variable as last seen
    std::vector<Regra> regras_;
    std::optional<std::array<int, 4>> status_; // set by the last rule with "status"
};

} // namespace talorix
