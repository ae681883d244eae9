// The trace: when TALORIX_TRACE names a file, one JSON line per call is appended to it.
// Writing never holds a call up: a file that cannot be opened or written without
// waiting (a FIFO no one reads, a full pipe, a reader that went away) is reported once
// on stderr, and what cannot be written at once is dropped, a whole line at a time.
#pragma once
#include "Chamada.h"

#include <optional>
#include <string>

namespace talorix {

class Rastro {
public:
    // `variavel` names the setting in the messages on stderr.
    explicit Rastro(const char *variavel = "TALORIX_TRACE") : variavel_(variavel) {}
    ~Rastro();
    Rastro(const Rastro &) = delete;
    Rastro &operator=(const Rastro &) = delete;

    // Follows the variable's value: opens the file it names (appending), closes the
    // previous one, or stops tracing when it is unset or empty. Cheap when unchanged.
    void Atualiza(const char *valor);

    // Whether lines are being written somewhere.
    bool Ativo() const { return fd_ >= 0; }

    // Appends the line of call number `seq` of the process, which returned `ret`:
    // {"seq":12,"fn":"ECF_...","args":[...],"ret":1}, written at once.
    void Registra(unsigned long long seq, const ecf::Chamada &c, int ret);
    // The same line with one more member `mais` ("painel":{...}) after "ret", when not empty.
    void RegistraCom(unsigned long long seq, const ecf::Chamada &c, int ret, const std::string &mais);

    // The same line with the moment the call began (UTC, microseconds) and how long
    // it took: ...,"ret":1,"time":"2026-12-17T13:24:05.123456Z","dur_us":812}.
    struct Momento {
        long long inicioUs; // microseconds since the epoch
        long long duracaoUs;
    };
    void Registra(unsigned long long seq, const ecf::Chamada &c, int ret, const Momento &m);

    // What the caller's outputs held before the call, for the recording library: an
    // integer, or a text (code page 1252) read up to its NUL within the buffer. Each
    // output that held something gets it as "in" beside its "out": {"out":3,"in":-1}.
    struct Antes {
        bool tem[ecf::MaxArgs]{};
        int inteiro[ecf::MaxArgs]{};
        std::string texto[ecf::MaxArgs];
    };
    void Registra(unsigned long long seq, const ecf::Chamada &c, int ret, const Momento &m,
                  const Antes &antes);

private:
    void Escreve(std::string texto);
    // Writes what it can of `texto` from `feito` on without waiting; false when the file
    // cannot take any more (then tracing has stopped, or the reader is behind).
    bool EscreveSemEsperar(const std::string &texto, size_t &feito);
    void Para(const char *motivo, int erro);
    void AvisaPerda(); // once per file

    const char *variavel_;
    std::optional<std::string> valor_; // the variable as last seen
    int fd_ = -1;
    bool canal_ = false;       // a FIFO or a socket: a reader may be slow or go away
    std::string pendente_;     // the rest of a line a slow reader took only in part
    bool avisouPerda_ = false; // lines dropped, said once per file
};

} // namespace talorix
