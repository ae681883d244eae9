#include "Rastro.h"

#include "Cp1252.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace talorix {

using Json = nlohmann::ordered_json;

Rastro::~Rastro()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void Rastro::Atualiza(const char *valor)
{
    std::optional<std::string> novo;
    if (valor && *valor)
        novo = valor;
    if (novo == valor_)
        return;
    valor_ = novo;
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    pendente_.clear();
    avisouPerda_ = false;
    if (!novo)
        return;
    // Without waiting, even to open: a FIFO that no one reads refuses at once (ENXIO)
    // instead of holding the first call until a reader comes.
    fd_ = ::open(novo->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd_ < 0) { // reported once: the value is not looked at again until it changes
        const int erro = errno;
        std::fprintf(stderr, "talorix: %s: cannot open %s: %s%s; not traced\n", variavel_, novo->c_str(),
                     std::strerror(erro), erro == ENXIO ? " (a FIFO with no reader)" : "");
        return;
    }
    struct stat st {};
    canal_ = ::fstat(fd_, &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
}

void Rastro::Para(const char *motivo, int erro)
{
    std::fprintf(stderr, "talorix: %s: %s: %s %s; no more lines are written to it\n", variavel_,
                 valor_ ? valor_->c_str() : "", motivo, std::strerror(erro));
    ::close(fd_);
    fd_ = -1;
    pendente_.clear();
}

bool Rastro::EscreveSemEsperar(const std::string &texto, size_t &feito)
{
    // A reader of a FIFO that went away would end the calling program with SIGPIPE:
    // the signal is held for the write and the one it raised is taken back.
    sigset_t sigpipe, antes, pendentes;
    bool segurou = false, jaPendente = false;
    if (canal_) {
        sigemptyset(&sigpipe);
        sigaddset(&sigpipe, SIGPIPE);
        sigpending(&pendentes);
        jaPendente = sigismember(&pendentes, SIGPIPE) == 1;
        segurou = pthread_sigmask(SIG_BLOCK, &sigpipe, &antes) == 0;
    }
    int erro = 0;
    while (feito < texto.size()) {
        const ssize_t n = ::write(fd_, texto.data() + feito, texto.size() - feito);
        if (n > 0) {
            feito += size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        erro = n < 0 ? errno : EIO;
        break;
    }
    if (segurou) {
        if (erro == EPIPE && !jaPendente) {
            const timespec agora{};
            sigtimedwait(&sigpipe, nullptr, &agora);
        }
        pthread_sigmask(SIG_SETMASK, &antes, nullptr);
    }
    if (erro == 0)
        return true;
    if (erro == EAGAIN || erro == EWOULDBLOCK)
        return false; // the reader is behind: nothing waits for it
    Para("cannot write:", erro);
    return false;
}

void Rastro::Escreve(std::string texto)
{
    // The rest of a line a reader took in part goes first, so lines stay whole; while
    // it cannot, new lines are dropped.
    if (!pendente_.empty()) {
        size_t feito = 0;
        const bool tudo = EscreveSemEsperar(pendente_, feito);
        pendente_.erase(0, feito);
        if (!tudo) {
            if (fd_ >= 0 && !avisouPerda_) {
                std::fprintf(stderr, "talorix: %s: %s: the reader is behind; lines are dropped meanwhile\n",
                             variavel_, valor_->c_str());
                avisouPerda_ = true;
            }
            return;
        }
    }
    // One write per line, in append mode: lines stay whole even if another process
    // traces into the same file.
    size_t feito = 0;
    if (EscreveSemEsperar(texto, feito))
        return;
    if (fd_ < 0)
        return;
    if (feito > 0) {
        texto.erase(0, feito);
        pendente_ = std::move(texto);
    } else if (!avisouPerda_) {
        std::fprintf(stderr, "talorix: %s: %s: the reader is behind; lines are dropped meanwhile\n", variavel_,
                     valor_->c_str());
        avisouPerda_ = true;
    }
}

namespace {

Json Argumento(const ecf::Chamada &c, int i)
{
    const ecf::ValorArg &a = c.a[i];
    switch (a.tipo) {
    case ecf::Tipo::TextoEntrada:
        return a.entrada ? Json(Utf8De1252(a.entrada)) : Json(nullptr);
    case ecf::Tipo::InteiroEntrada:
        return a.inteiro;
    case ecf::Tipo::InteiroSaida:
        return a.saidaInteiro ? Json{{"out", *a.saidaInteiro}} : Json(nullptr);
    case ecf::Tipo::TextoSaida:
        return a.saidaTexto ? Json{{"out", Utf8De1252(c.saida(i))}} : Json(nullptr);
    case ecf::Tipo::TextoReferencia:
        if (!a.referencia)
            return nullptr;
        // The variable may be left unset when a script rule skipped the call.
        return Json{{"out", *a.referencia ? Json(Utf8De1252(c.saida(i))) : Json(nullptr)}};
    }
    return nullptr;
}

} // namespace

namespace {

Json Linha(unsigned long long seq, const ecf::Chamada &c, int ret)
{
    Json args = Json::array();
    for (int i = 0; i < c.nargs; ++i)
        args.push_back(Argumento(c, i));
    Json linha;
    linha["seq"] = seq;
    linha["fn"] = c.nome();
    linha["args"] = std::move(args);
    linha["ret"] = ret;
    return linha;
}

std::string Iso8601(long long us)
{
    const std::time_t s = std::time_t(us / 1000000);
    std::tm t{};
    gmtime_r(&s, &t);
    char b[96];
    std::snprintf(b, sizeof b, "%04d-%02d-%02dT%02d:%02d:%02d.%06dZ", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec, int(us % 1000000));
    return b;
}

} // namespace

void Rastro::Registra(unsigned long long seq, const ecf::Chamada &c, int ret)
{
    if (fd_ < 0)
        return;
    Escreve(Linha(seq, c, ret).dump() + '\n');
}

void Rastro::Registra(unsigned long long seq, const ecf::Chamada &c, int ret, const Momento &m)
{
    if (fd_ < 0)
        return;
    Json linha = Linha(seq, c, ret);
    linha["time"] = Iso8601(m.inicioUs);
    linha["dur_us"] = m.duracaoUs;
    Escreve(linha.dump() + '\n');
}

} // namespace talorix
