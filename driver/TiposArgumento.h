// Kinds of the driver functions' arguments, shared by the console, the bundled
// library, the test fake and the trace. No Qt here: the library links without it.
#pragma once

namespace ecf {

enum class Tipo { TextoEntrada, InteiroEntrada, InteiroSaida, TextoSaida, TextoReferencia };

struct T {}; // text in: NUL-terminated code page 1252, null = empty
struct I {}; // integer in, by value
struct N {}; // integer out: caller-owned int
template <int n> struct O {
};           // text out: caller buffer of n characters plus the NUL
struct R {}; // text out by reference: address of the caller's char pointer

template <class K> struct Arg;
template <> struct Arg<T> {
    using raw = const char *;
    static constexpr Tipo tipo = Tipo::TextoEntrada;
    static constexpr int tamanho = 0;
};
template <> struct Arg<I> {
    using raw = int;
    static constexpr Tipo tipo = Tipo::InteiroEntrada;
    static constexpr int tamanho = 0;
};
template <> struct Arg<N> {
    using raw = int *;
    static constexpr Tipo tipo = Tipo::InteiroSaida;
    static constexpr int tamanho = 0;
};
template <int n> struct Arg<O<n>> {
    using raw = char *;
    static constexpr Tipo tipo = Tipo::TextoSaida;
    static constexpr int tamanho = n;
};
// The library points the caller's variable at a NUL-terminated text of its own,
// valid until the next call; at most TamanhoReferencia characters are read.
inline constexpr int TamanhoReferencia = 256;
template <> struct Arg<R> {
    using raw = char **;
    static constexpr Tipo tipo = Tipo::TextoReferencia;
    static constexpr int tamanho = TamanhoReferencia;
};

template <class K> using Raw = typename Arg<K>::raw;
template <class... K> using Ponteiro = int (*)(Raw<K>...);

struct DescrArg {
    Tipo tipo;
    int tamanho;
};
struct DescrFuncao {
    const char *nome; // exported name, "ECF_" + operation
    const DescrArg *args;
    int nargs;
};

template <class... K> struct Assinatura {
    static constexpr DescrArg args[sizeof...(K) ? sizeof...(K) : 1] = {{Arg<K>::tipo, Arg<K>::tamanho}...};
    static constexpr int nargs = sizeof...(K);
};

} // namespace ecf
