#include "execucao/Papel.h"

#include "execucao/Impressora.h"
#include "formatos/Mensagens.h"
#include "formatos/Valores.h"

#include <algorithm>
#include <cctype>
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

namespace {

// A line that Quebra made with attributes: its text (ending in "\n") and where they change.
struct LinhaMarcada {
    std::string texto;
    std::vector<Atributo> trechos; // linha unused
};
using Bloco = std::vector<LinhaMarcada>; // the lines of one text, in order
thread_local std::vector<Bloco> aguardando;

// The state after escape letter `c` in state `estado`.
std::string Aplica(std::string estado, unsigned char c)
{
    c = static_cast<unsigned char>(std::toupper(c));
    if (c == 'N')
        return {};
    if ((c == 'B' || c == 'V') && estado.find(char(c)) == std::string::npos) {
        estado += char(c);
        std::sort(estado.begin(), estado.end());
    }
    return estado;
}

} // namespace

std::string Quebra(std::string_view t)
{
    std::string r, linha;
    // The attributes: the state at the start of `linha`, the state now, and where (byte
    // offsets in `linha`) the state changes in it.
    std::string inicial, estado;
    std::vector<std::pair<size_t, std::string>> mudancas;
    Bloco bloco;
    bool marcado = false;
    // Most texts have no escape: nothing of the attributes is kept for them.
    const bool comEscapes = t.find('\x10') != std::string_view::npos;
    // One line of output: the first `n` bytes of `linha`; `pula` bytes more (a blank) are dropped.
    auto emite = [&](size_t n, size_t pula) {
        const std::string pronta = Linha(linha.substr(0, n));
        r += pronta;
        if (!comEscapes) {
            linha.erase(0, n + pula);
            return;
        }
        LinhaMarcada m{pronta, {}};
        const int largura = int(Largura(pronta)) - 1;
        std::string agora = inicial;
        if (!agora.empty())
            m.trechos.push_back({0, 0, agora});
        size_t k = 0;
        for (; k < mudancas.size() && (mudancas[k].first < n || (pula == 0 && n == linha.size())); ++k) {
            agora = mudancas[k].second;
            const int coluna = int(Largura(std::string_view(linha).substr(0, mudancas[k].first)));
            if (coluna >= largura)
                continue;
            if (!m.trechos.empty() && m.trechos.back().coluna == coluna)
                m.trechos.pop_back();
            if (!m.trechos.empty() ? m.trechos.back().estado != agora : !agora.empty())
                m.trechos.push_back({0, coluna, agora});
        }
        mudancas.erase(mudancas.begin(), mudancas.begin() + long(k));
        for (auto &[lugar, _] : mudancas)
            lugar = lugar > n + pula ? lugar - n - pula : 0;
        inicial = agora;
        marcado = marcado || !m.trechos.empty();
        bloco.push_back(std::move(m));
        linha.erase(0, n + pula);
    };
    auto fecha = [&] {
        while (Largura(linha) > Colunas) {
            // Break at the last blank that fits, or mid-word when a word fills the line.
            size_t n = Prefixo(linha, Colunas);
            const size_t branco = linha.rfind(' ', n);
            const bool entrePalavras = branco != std::string::npos && branco > 0;
            if (entrePalavras)
                n = branco;
            emite(n, entrePalavras ? 1 : 0);
        }
        emite(linha.size(), 0);
        inicial = estado;
    };
    for (size_t i = 0; i < t.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (c == 0x10) { // attribute escape: 0x10 and its letter, a whole character
            if (i + 1 < t.size()) {
                estado = Aplica(estado, static_cast<unsigned char>(t[i + 1]));
                if (mudancas.empty() ? estado != inicial : estado != mudancas.back().second) {
                    if (!mudancas.empty() && mudancas.back().first == linha.size())
                        mudancas.pop_back();
                    mudancas.emplace_back(linha.size(), estado);
                }
                i += BytesDoCaractere(t, i + 1);
            }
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
    if (marcado)
        aguardando.push_back(std::move(bloco));
    return r;
}

std::vector<Atributo> AtributosDe(const std::string &linhas)
{
    std::vector<Atributo> r;
    if (aguardando.empty())
        return r;
    // The lines of `linhas`, as offsets of their starts.
    std::vector<size_t> inicios;
    for (size_t i = 0; i < linhas.size(); i = linhas.find('\n', i) + 1) {
        inicios.push_back(i);
        if (linhas.find('\n', i) == std::string::npos)
            break;
    }
    size_t de = 0; // the first line a text may be found at
    std::vector<Bloco> resto;
    for (Bloco &b : aguardando) {
        // Where the most of the text is found, whole or the start of it that the command
        // kept (a message cut to its last allowed line); the first such place.
        size_t melhor = 0, onde = 0;
        for (size_t k = de; k < inicios.size(); ++k) {
            size_t n = 0, p = inicios[k];
            while (n < b.size() && k + n < inicios.size() &&
                   linhas.compare(p, b[n].texto.size(), b[n].texto) == 0)
                p += b[n++].texto.size();
            if (n > melhor)
                melhor = n, onde = k;
        }
        if (melhor == 0) {
            resto.push_back(std::move(b)); // printed by a later call of this command, or never
            continue;
        }
        for (size_t j = 0; j < melhor; ++j)
            for (const Atributo &a : b[j].trechos)
                r.push_back({int(onde + j), a.coluna, a.estado});
        de = onde + melhor;
    }
    aguardando = std::move(resto);
    return r;
}

void EsqueceAtributos()
{
    aguardando.clear();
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
