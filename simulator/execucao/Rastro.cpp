#include "execucao/Rastro.h"

#include "formatos/Cp1252.h"
#include "formatos/Mensagens.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace talorix {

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
        std::fprintf(stderr, "talorix: %s: %s não pode ser aberto: %s; as chamadas não são registradas\n",
                     variavel_, novo->c_str(), MotivoDoSistema(erro).c_str());
        return;
    }
    struct stat st {};
    canal_ = ::fstat(fd_, &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
}

void Rastro::Para(const char *motivo, int erro)
{
    std::fprintf(stderr, "talorix: %s: %s: %s %s; nenhuma linha mais é gravada nele\n", variavel_,
                 valor_ ? valor_->c_str() : "", motivo, MotivoDoSistema(erro).c_str());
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
    Para("não pode ser gravado:", erro);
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
            AvisaPerda();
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
    } else {
        AvisaPerda();
    }
}

void Rastro::AvisaPerda()
{
    if (fd_ < 0 || avisouPerda_)
        return;
    std::fprintf(stderr, "talorix: %s: %s: o leitor está atrasado; linhas são descartadas enquanto isso\n",
                 variavel_, valor_->c_str());
    avisouPerda_ = true;
}

namespace {

// The line is written by hand, as a JSON library would dump it (no blanks, quotes,
// backslashes and control characters escaped, the rest of the UTF-8 as is): it is
// made at every call, and a recording must cost the caller little.
void Texto(std::string &s, std::string_view utf8)
{
    s += '"';
    for (const char ch : utf8) {
        switch (ch) {
        case '"':
            s += "\\\"";
            break;
        case '\\':
            s += "\\\\";
            break;
        case '\b':
            s += "\\b";
            break;
        case '\f':
            s += "\\f";
            break;
        case '\n':
            s += "\\n";
            break;
        case '\r':
            s += "\\r";
            break;
        case '\t':
            s += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(ch) < 0x20) {
                char b[8];
                std::snprintf(b, sizeof b, "\\u%04x", unsigned(static_cast<unsigned char>(ch)));
                s += b;
            } else {
                s += ch;
            }
        }
    }
    s += '"';
}

// The closing of an output's object, with what the place held before the call.
void Fecha(std::string &s, const Rastro::Antes *antes, int i, ecf::Tipo tipo)
{
    if (antes && antes->tem[i]) {
        s += ",\"in\":";
        if (tipo == ecf::Tipo::InteiroSaida)
            s += std::to_string(antes->inteiro[i]);
        else
            Texto(s, Utf8De1252(antes->texto[i]));
    }
    s += '}';
}

void Saida(std::string &s, const std::string *texto, const Rastro::Antes *antes, int i)
{
    s += "{\"out\":";
    if (texto)
        Texto(s, *texto);
    else
        s += "null";
    Fecha(s, antes, i, ecf::Tipo::TextoSaida);
}

void Argumento(std::string &s, const ecf::Chamada &c, int i, const Rastro::Antes *antes)
{
    const ecf::ValorArg &a = c.a[i];
    switch (a.tipo) {
    case ecf::Tipo::TextoEntrada:
        if (a.entrada)
            Texto(s, Utf8De1252(a.entrada));
        else
            s += "null";
        return;
    case ecf::Tipo::InteiroEntrada:
        s += std::to_string(a.inteiro);
        return;
    case ecf::Tipo::InteiroSaida:
        if (a.saidaInteiro) {
            s += "{\"out\":" + std::to_string(*a.saidaInteiro);
            Fecha(s, antes, i, a.tipo);
        } else {
            s += "null";
        }
        return;
    case ecf::Tipo::TextoSaida:
        if (a.saidaTexto) {
            const std::string t = Utf8De1252(c.saida(i));
            Saida(s, &t, antes, i);
        } else {
            s += "null";
        }
        return;
    case ecf::Tipo::TextoReferencia:
        if (!a.referencia) {
            s += "null";
        } else if (*a.referencia) {
            const std::string t = Utf8De1252(c.saida(i));
            Saida(s, &t, nullptr, i);
        } else {
            // The variable may be left unset when a script rule skipped the call.
            Saida(s, nullptr, nullptr, i);
        }
        return;
    }
    s += "null";
}

// {"seq":12,"fn":"ECF_...","args":[...],"ret":1, without its closing brace.
std::string Linha(unsigned long long seq, const ecf::Chamada &c, int ret,
                  const Rastro::Antes *antes = nullptr)
{
    std::string s;
    s.reserve(256);
    s += "{\"seq\":";
    s += std::to_string(seq);
    s += ",\"fn\":";
    Texto(s, c.nome());
    s += ",\"args\":[";
    for (int i = 0; i < c.nargs; ++i) {
        if (i)
            s += ',';
        Argumento(s, c, i, antes);
    }
    s += "],\"ret\":";
    s += std::to_string(ret);
    return s;
}

std::string Iso8601(long long us)
{
    const std::time_t s = std::time_t(us / 1000000);
    std::tm t{};
    gmtime_r(&s, &t);
    char b[96];
    std::snprintf(b, sizeof b, "%04d-%02d-%02dT%02d:%02d:%02d.%06dZ", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, int(us % 1000000));
    return b;
}

} // namespace

void Rastro::Registra(unsigned long long seq, const ecf::Chamada &c, int ret)
{
    RegistraCom(seq, c, ret, {});
}

void Rastro::RegistraCom(unsigned long long seq, const ecf::Chamada &c, int ret, const std::string &mais)
{
    if (fd_ < 0)
        return;
    Escreve(Linha(seq, c, ret) + (mais.empty() ? std::string() : ',' + mais) + "}\n");
}

void Rastro::Registra(unsigned long long seq, const ecf::Chamada &c, int ret, const Momento &m)
{
    if (fd_ < 0)
        return;
    Escreve(Linha(seq, c, ret) + ",\"time\":\"" + Iso8601(m.inicioUs) +
            "\",\"dur_us\":" + std::to_string(m.duracaoUs) + "}\n");
}

void Rastro::Registra(unsigned long long seq, const ecf::Chamada &c, int ret, const Momento &m,
                      const Antes &antes)
{
    if (fd_ < 0)
        return;
    Escreve(Linha(seq, c, ret, &antes) + ",\"time\":\"" + Iso8601(m.inicioUs) +
            "\",\"dur_us\":" + std::to_string(m.duracaoUs) + "}\n");
}

} // namespace talorix
