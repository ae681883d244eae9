#include "execucao/Papel.h"

#include "execucao/Impressora.h"
#include "formatos/Valores.h"

#include <cstdio>
#include <sys/stat.h>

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

LugarNaBobina Bobina::Proximo()
{
    const std::string arquivo = Arquivo();
    struct stat noDisco {
    }, nosso{};
    if (f_ && (arquivo != aberto_ || stat(arquivo.c_str(), &noDisco) != 0 || fstat(fileno(f_), &nosso) != 0 ||
               noDisco.st_ino != nosso.st_ino || noDisco.st_dev != nosso.st_dev))
        Fecha();
    if (!f_) {
        f_ = std::fopen(arquivo.c_str(), "abe");
        aberto_ = arquivo;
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
    std::FILE *f = std::fopen(Arquivo().c_str(), "rbe");
    if (!f)
        return r;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long tamanho = std::ftell(f);
        const long de = tamanho > long(n) ? tamanho - long(n) : 0;
        if (tamanho > 0 && std::fseek(f, de, SEEK_SET) == 0) {
            r.resize(size_t(tamanho - de));
            r.resize(std::fread(r.data(), 1, r.size(), f));
        }
    }
    std::fclose(f);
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
