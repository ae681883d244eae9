// Lines of a trace or of a rules file, read one at a time with a bounded length, from a
// file descriptor or from a text in memory. A wait for input (a FIFO whose writer is
// idle) ends as soon as a stop is asked for: the signals that ask for it are let in
// only while the reader waits, so none of them is lost between the check and the wait.
#pragma once
#include <csignal>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace reproducao {

// The longest line read. The widest call of the function list (its largest text
// outputs, before and after the call, every byte written as a 6-character escape) takes
// under 40 KB; a line holds that and the texts the program passed in, which for a
// printer are at most some thousand characters. A line 1 MiB long is more than 25
// times the widest call and keeps the memory of one line, parsed, at a few MiB.
inline constexpr size_t LimiteLinha = size_t(1) << 20;

class LeitorLinhas {
public:
    // Reads `fd` (not owned). `parar`, when given, is set by the handler of the signals
    // in `sinais`, which the caller has installed.
    LeitorLinhas(int fd, const volatile std::sig_atomic_t *parar = nullptr, const sigset_t *sinais = nullptr);
    // Reads the text itself.
    explicit LeitorLinhas(std::string_view texto);

    enum class Passo {
        Linha, // a line, in `linha`, without its line end
        Longa, // a line longer than LimiteLinha: skipped whole, `linha` empty
        Fim,   // the end of the input
        Parado,
        Falha, // a read error, erro() says which
    };
    Passo Proxima(std::string &linha);

    long numero() const { return numero_; } // of the last line given
    int erro() const { return erro_; }

private:
    bool Enche(); // false at the end, on a stop or on a failure (passo_ says which)

    int fd_ = -1;
    const volatile std::sig_atomic_t *parar_ = nullptr;
    const sigset_t *sinais_ = nullptr;
    std::vector<char> buffer_;
    std::string_view memoria_;
    const char *dados_ = nullptr;
    bool lido_ = false;
    size_t pos_ = 0, fim_ = 0;
    long numero_ = 0;
    int erro_ = 0;
    Passo passo_ = Passo::Fim;
};

} // namespace reproducao
