/*
 * Reads lines, one at a time, either from a file descriptor or from a text held in memory. Enche
 * refills the block, and Proxima scans it for line ends, carrying a line across refills. A line
 * longer than LimiteLinha is dropped as soon as it passes the limit, and the rest of it is skipped
 * up to its end. When a stop flag and its signals are given, they are blocked while the flag is
 * checked and are let in only during ppoll, so a stop can never fall between the check and the
 * wait.
 */
#include "Leitor.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace reproducao {

namespace {
// Each read takes at most 64 KiB, and a line may span many such blocks.
constexpr size_t TamanhoBloco = 64 * 1024;
}

LeitorLinhas::LeitorLinhas(int fd, const volatile std::sig_atomic_t *parar, const sigset_t *sinais)
    : fd_(fd), parar_(parar), sinais_(sinais), buffer_(TamanhoBloco)
{
}

LeitorLinhas::LeitorLinhas(std::string_view texto) : memoria_(texto) {}

bool LeitorLinhas::Enche()
{
    // On a false return pos_ equals fim_, so the next Proxima comes back here: a text in memory
    // answers Fim again, and a descriptor is read again.
    pos_ = fim_ = 0;
    if (fd_ < 0) {
        // The text in memory is given in one piece, then it ends.
        if (lido_ || memoria_.empty())
            return passo_ = Passo::Fim, false;
        lido_ = true;
        dados_ = memoria_.data();
        fim_ = memoria_.size();
        return true;
    }
    for (;;) {
        // The signals come in only inside the wait, after the flag was looked at.
        sigset_t antes;
        // The signals are blocked before the flag is read, and ppoll puts the earlier mask back
        // only for the time it waits. A signal that comes after the check therefore interrupts the
        // wait with EINTR, and the loop reads the flag again.
        if (sinais_)
            pthread_sigmask(SIG_BLOCK, sinais_, &antes);
        if (parar_ && *parar_) {
            if (sinais_)
                pthread_sigmask(SIG_SETMASK, &antes, nullptr);
            return passo_ = Passo::Parado, false;
        }
        pollfd p{fd_, POLLIN, 0};
        const int r = ppoll(&p, 1, nullptr, sinais_ ? &antes : nullptr);
        // errno is kept before the mask is restored, so the error seen is the one ppoll gave.
        const int erroPoll = errno;
        if (sinais_)
            pthread_sigmask(SIG_SETMASK, &antes, nullptr);
        if (r < 0) {
            if (erroPoll == EINTR)
                continue;
            erro_ = erroPoll;
            return passo_ = Passo::Falha, false;
        }
        // The revents field is not looked at. The read itself tells data, end (0) or error.
        const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
        if (n > 0) {
            dados_ = buffer_.data();
            fim_ = size_t(n);
            return true;
        }
        if (n == 0)
            return passo_ = Passo::Fim, false;
        // EAGAIN, on a descriptor that does not block, goes back to waiting in ppoll.
        if (errno == EINTR || errno == EAGAIN)
            continue;
        erro_ = errno;
        return passo_ = Passo::Falha, false;
    }
}

LeitorLinhas::Passo LeitorLinhas::Proxima(std::string &linha)
{
    linha.clear();
    bool longa = false, algum = false;
    for (;;) {
        if (pos_ == fim_ && !Enche()) {
            // A last line without its line end is still a line; a stop or a failure
            // is said as such, whatever was read of the line.
            if (passo_ != Passo::Fim || !algum)
                return passo_;
            ++numero_;
            return longa ? (linha.clear(), Passo::Longa) : Passo::Linha;
        }
        algum = true;
        const char *inicio = dados_ + pos_;
        const void *nl = std::memchr(inicio, '\n', fim_ - pos_);
        const size_t n = nl ? size_t(static_cast<const char *>(nl) - inicio) : fim_ - pos_;
        if (!longa) {
            // Once the line passes LimiteLinha, its memory is released and `longa` makes the
            // following chunks be skipped until a '\n' is found.
            if (linha.size() + n > LimiteLinha) {
                longa = true;
                linha.clear();
                linha.shrink_to_fit();
            } else {
                linha.append(inicio, n);
            }
        }
        pos_ += n;
        if (nl) {
            // This steps past the '\n'. A '\r' before it stays in the line.
            ++pos_;
            ++numero_;
            return longa ? Passo::Longa : Passo::Linha;
        }
    }
}

} // namespace reproducao
