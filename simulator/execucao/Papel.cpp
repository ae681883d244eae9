#include "execucao/Papel.h"

#include "execucao/Impressora.h"
#include "formatos/Mensagens.h"
#include "formatos/Valores.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace talorix {

namespace {

// Byte length of the first `colunas` characters of a UTF-8 text.
size_t Prefixo(std::string_view s, size_t colunas)
{
    size_t i = 0, n = 0;
    while (i < s.size() && n < colunas) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
            ++i;
        ++n;
    }
    return i;
}

} // namespace

size_t BytesDoCaractere(std::string_view s, size_t i)
{
    size_t j = i + 1;
    while (j < s.size() && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80)
        ++j;
    return j - i;
}

std::string Corta(std::string_view s, size_t colunas)
{
    return std::string(s.substr(0, Prefixo(s, colunas)));
}

size_t Largura(std::string_view s)
{
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

std::string Linha(std::string_view esq, std::string_view dir)
{
    std::string r(esq.substr(0, Prefixo(esq, Colunas)));
    if (!dir.empty()) {
        dir = dir.substr(0, Prefixo(dir, Colunas));
        const size_t usado = Largura(r), d = Largura(dir);
        if (usado + 1 + d > Colunas) {
            r = r.substr(0, Prefixo(r, Colunas > d + 1 ? Colunas - d - 1 : 0));
        }
        r.append(Colunas - Largura(r) - d, ' ');
        r += dir;
    }
    while (!r.empty() && r.back() == ' ')
        r.pop_back();
    return r + "\n";
}

std::string Centro(std::string_view t)
{
    t = t.substr(0, Prefixo(t, Colunas));
    return Linha(std::string((Colunas - Largura(t)) / 2, ' ') + std::string(t));
}

std::string Traco(char c)
{
    return std::string(Colunas, c) + "\n";
}

std::string Quebra(std::string_view t)
{
    std::string r, linha;
    auto fecha = [&] {
        while (Largura(linha) > Colunas) {
            // Break at the last blank that fits, or mid-word when a word fills the line.
            size_t n = Prefixo(linha, Colunas);
            const size_t branco = linha.rfind(' ', n);
            const bool entrePalavras = branco != std::string::npos && branco > 0;
            if (entrePalavras)
                n = branco;
            r += Linha(linha.substr(0, n));
            linha.erase(0, entrePalavras ? n + 1 : n);
        }
        r += Linha(linha);
        linha.clear();
    };
    for (size_t i = 0; i < t.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (c == 0x10) { // attribute escape: 0x10 and its letter, a whole character
            if (i + 1 < t.size())
                i += BytesDoCaractere(t, i + 1);
        } else if (c == '\r' && i + 1 < t.size() && t[i + 1] == '\n') {
            ++i;
            fecha();
        } else if (c == '\n' || c == '\r') {
            fecha();
        } else if (c == '\\' && i + 1 < t.size() && t[i + 1] == 'n') {
            ++i;
            fecha();
        } else if (c < 0x20 || c == 0x7F) {
            linha += ' ';
        } else {
            linha += char(c);
        }
    }
    if (!linha.empty() || r.empty())
        fecha();
    return r;
}

std::string Proprietario(const Estado &e)
{
    std::string r;
    for (const std::string &l : e.id.cliche)
        r += Centro(l);
    r += Linha("CNPJ " + e.id.cnpj, "IE " + e.id.ie);
    r += Linha("IM " + e.id.im);
    r += Traco();
    return r;
}

std::string Cabecalho(const Estado &e, int coo, std::string_view titulo)
{
    std::string r = Proprietario(e);
    r += Linha(DataImpressa(Hoje()) + " " + HoraImpressa(Agora()), "COO:" + Num(coo, 6));
    if (!titulo.empty())
        r += Centro(titulo);
    return r;
}

std::string Rodape(const Estado &e)
{
    std::string r = Traco();
    r += Linha(e.id.marca + " " + e.id.tipo + " " + e.id.modelo, "ECF:" + Num(e.id.caixa, 3));
    r += Linha("LOJA:" + Num(e.id.loja, 4) + " FAB:" + e.id.serie);
    r += Linha("VERSAO:" + e.id.firmware, DataImpressa(Hoje()) + " " + HoraImpressa(Agora()));
    r += "\n";
    return r;
}

std::string Bobina::Arquivo()
{
    return PastaDados() + "/bobina.txt";
}

namespace {

// Opens the roll without waiting (a FIFO with no one at its other end never holds the
// printer up) and only when it is a regular file: the descriptor, or -1 with `erro`.
int AbreRolo(const std::string &arquivo, int modo, int &erro)
{
    const int fd = ::open(arquivo.c_str(), modo | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        erro = errno;
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        erro = EINVAL;
        return -1;
    }
    // A regular file's writes do not wait anyway; the flag goes so none is cut short.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace

LugarNaBobina Bobina::Proximo()
{
    const std::string arquivo = Arquivo();
    struct stat noDisco {
    }, nosso{};
    if (f_ && (arquivo != aberto_ || stat(arquivo.c_str(), &noDisco) != 0 || fstat(fileno(f_), &nosso) != 0 ||
               noDisco.st_ino != nosso.st_ino || noDisco.st_dev != nosso.st_dev))
        Fecha();
    if (!f_) {
        int erro = 0;
        const int fd = AbreRolo(arquivo, O_WRONLY | O_APPEND | O_CREAT, erro);
        f_ = fd >= 0 ? ::fdopen(fd, "ab") : nullptr;
        if (fd >= 0 && !f_) {
            erro = errno;
            ::close(fd);
        }
        aberto_ = arquivo;
        if (!f_) {
            // Said once for this roll and this reason; the journal keeps the text.
            const std::string motivo = erro == EINVAL
                                           ? "não é um arquivo comum (uma pasta, um FIFO, um dispositivo...)"
                                           : MotivoDoSistema(erro);
            if (avisado_ != arquivo + motivo) {
                avisado_ = arquivo + motivo;
                std::fprintf(
                    stderr,
                    "talorix: %s: a bobina não pode ser gravada: %s; o papel fica sem o texto, que a "
                    "fita-detalhe guarda\n",
                    arquivo.c_str(), motivo.c_str());
            }
        } else {
            avisado_.clear();
        }
    }
    if (!f_ || fstat(fileno(f_), &nosso) != 0)
        return {};
    return {(long long)nosso.st_dev, (long long)nosso.st_ino, (long long)nosso.st_size};
}

LugarNaBobina Bobina::NoDisco()
{
    struct stat st {};
    if (stat(Arquivo().c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return {(long long)st.st_dev, (long long)st.st_ino, (long long)st.st_size};
}

std::string Bobina::Final(size_t n)
{
    std::string r;
    int erro = 0;
    const int fd = AbreRolo(Arquivo(), O_RDONLY, erro);
    if (fd < 0)
        return r;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        const off_t de = st.st_size > off_t(n) ? st.st_size - off_t(n) : 0;
        r.resize(size_t(st.st_size - de));
        const ssize_t lidos = ::pread(fd, r.data(), r.size(), de);
        r.resize(lidos > 0 ? size_t(lidos) : 0);
    }
    ::close(fd);
    return r;
}

void Bobina::Anexa(const std::string &texto)
{
    if (!f_)
        Proximo();
    if (f_) {
        std::fwrite(texto.data(), 1, texto.size(), f_);
        std::fflush(f_);
    }
}

void Bobina::Fecha()
{
    if (f_)
        std::fclose(f_);
    f_ = nullptr;
    aberto_.clear();
}

} // namespace talorix
