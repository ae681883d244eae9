// One call of a driver function, seen generically: its Id and a view of each
// argument by kind. The bundled library and the test fake receive calls through
// it, so the trace, the script and the recording need no per-function code.
#pragma once
#include "Declaracoes.h"

#include <cstring>
#include <string>

namespace ecf {

struct ValorArg {
    Tipo tipo = Tipo::InteiroEntrada;
    int tamanho = 0;               // text out: characters the buffer holds before its NUL
    const char *entrada = nullptr; // text in (may be null)
    int inteiro = 0;               // integer in
    int *saidaInteiro = nullptr;   // integer out (may be null if the caller passed none)
    char *saidaTexto = nullptr;    // text out buffer of tamanho + 1 bytes
    char **referencia = nullptr;   // text out by reference
};

inline constexpr int MaxArgs = 24;

struct Chamada {
    Id id{};
    int nargs = 0;
    ValorArg a[MaxArgs];

    const DescrFuncao &descr() const { return Funcoes[int(id)]; }
    const char *nome() const { return descr().nome; }

    // The text of input argument i as bytes; a null pointer reads as empty.
    std::string texto(int i) const { return a[i].entrada ? std::string(a[i].entrada) : std::string(); }
    bool nulo(int i) const { return a[i].entrada == nullptr; }
    int inteiro(int i) const { return a[i].inteiro; }

    // Writes an integer output, if the caller gave a place for it.
    void defineInteiro(int i, int v) const
    {
        if (a[i].saidaInteiro)
            *a[i].saidaInteiro = v;
    }
    // Writes a text output, cut to the buffer's documented size and NUL-terminated.
    void defineTexto(int i, const std::string &v) const
    {
        const ValorArg &x = a[i];
        if (x.tipo == Tipo::TextoSaida && x.saidaTexto) {
            size_t n = std::min(v.size(), size_t(x.tamanho));
            std::memcpy(x.saidaTexto, v.data(), n);
            x.saidaTexto[n] = '\0';
        } else if (x.tipo == Tipo::TextoReferencia && x.referencia) {
            thread_local std::string guardado[MaxArgs];
            guardado[i] = v.substr(0, size_t(x.tamanho));
            *x.referencia = guardado[i].data();
        }
    }
    // The text an output holds now, read within its buffer.
    std::string saida(int i) const
    {
        const ValorArg &x = a[i];
        if (x.tipo == Tipo::TextoSaida && x.saidaTexto)
            return std::string(x.saidaTexto, strnlen(x.saidaTexto, size_t(x.tamanho) + 1));
        if (x.tipo == Tipo::TextoReferencia && x.referencia && *x.referencia)
            return std::string(*x.referencia, strnlen(*x.referencia, size_t(x.tamanho)));
        return {};
    }
};

namespace detalhe {
inline void preenche(ValorArg &v, const char *x)
{
    v.entrada = x;
}
inline void preenche(ValorArg &v, int x)
{
    v.inteiro = x;
}
inline void preenche(ValorArg &v, int *x)
{
    v.saidaInteiro = x;
}
inline void preenche(ValorArg &v, char *x)
{
    v.saidaTexto = x;
}
inline void preenche(ValorArg &v, char **x)
{
    v.referencia = x;
}
} // namespace detalhe

// Builds the generic view of a call of function `id` from its typed arguments.
template <class... K> Chamada MontaChamada(Id id, Raw<K>... v)
{
    static_assert(sizeof...(K) <= MaxArgs);
    Chamada c;
    c.id = id;
    c.nargs = int(sizeof...(K));
    const DescrArg *d = Assinatura<K...>::args;
    int i = 0;
    ((c.a[i].tipo = d[i].tipo, c.a[i].tamanho = d[i].tamanho, detalhe::preenche(c.a[i], v), ++i), ...);
    return c;
}

} // namespace ecf
