// The bundled library's exports, bound by name as the console binds them, called in
// any order with any arguments. The input is a series of calls: one byte picks the
// function, then each argument takes its bytes (a text: a length byte, 255 for a null
// pointer, then its bytes; an integer: four bytes). Every text output buffer is exactly
// as large as the function's contract says, and each answer must end within it; every
// text by reference must end within the readable length.
#include "Chamada.h"
#include "Declaracoes.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace {

ecf::Tabela tabela;
// What the text output buffers hold before the call.
constexpr char Enchimento = '\xAA';

void confere(bool condicao)
{
    if (!condicao)
        std::abort();
}

class Leitor {
public:
    Leitor(const uint8_t *dados, size_t tamanho) : p_(dados), fim_(dados + tamanho) {}
    bool fim() const { return p_ >= fim_; }
    uint8_t byte() { return p_ < fim_ ? *p_++ : 0; }
    int inteiro()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = v << 8 | byte();
        return int(v);
    }
    // A text argument; path separators become "_" so that no file lands outside the
    // run's own folder.
    bool texto(std::string &t)
    {
        const uint8_t n = byte();
        if (n == 255)
            return false;
        t.clear();
        for (int i = 0; i < n && p_ < fim_; ++i) {
            const char c = char(*p_++);
            t += c == '/' || c == '\\' ? '_' : c == '\0' ? ' ' : c;
        }
        return true;
    }

private:
    const uint8_t *p_;
    const uint8_t *fim_;
};

// The arguments of one call, owned here for the call's length.
struct Argumentos {
    std::string textos[ecf::MaxArgs];
    bool nulos[ecf::MaxArgs] = {};
    int inteiros[ecf::MaxArgs] = {};
    std::vector<char> buffers[ecf::MaxArgs];
    char *referencias[ecf::MaxArgs] = {};
};

template <class... K> void chama(ecf::Ponteiro<K...> funcao, Leitor &leitor)
{
    Argumentos a;
    const ecf::DescrArg *d = ecf::Assinatura<K...>::args;
    constexpr int n = int(sizeof...(K));
    for (int i = 0; i < n; ++i) {
        switch (d[i].tipo) {
        case ecf::Tipo::TextoEntrada:
            a.nulos[i] = !leitor.texto(a.textos[i]);
            break;
        case ecf::Tipo::InteiroEntrada:
            a.inteiros[i] = leitor.inteiro();
            break;
        case ecf::Tipo::TextoSaida:
            a.buffers[i].assign(size_t(d[i].tamanho) + 1, Enchimento);
            break;
        default:
            break;
        }
    }
    int i = 0;
    auto valor = [&](auto tipo) {
        using Raw = decltype(tipo);
        const int k = i++;
        if constexpr (std::is_same_v<Raw, const char *>)
            return a.nulos[k] ? nullptr : a.textos[k].c_str();
        else if constexpr (std::is_same_v<Raw, int>)
            return a.inteiros[k];
        else if constexpr (std::is_same_v<Raw, int *>)
            return &a.inteiros[k];
        else if constexpr (std::is_same_v<Raw, char *>)
            return a.buffers[k].data();
        else
            return &a.referencias[k];
    };
    // The arguments in order (a braced list evaluates left to right).
    std::tuple<ecf::Raw<K>...> valores{valor(ecf::Raw<K>{})...};
    std::apply(funcao, valores);
    for (int k = 0; k < n; ++k) {
        // A buffer the library wrote into holds its NUL within the buffer; one it left
        // alone (a refused call) still holds the caller's filling.
        if (d[k].tipo == ecf::Tipo::TextoSaida &&
            std::any_of(a.buffers[k].begin(), a.buffers[k].end(), [](char c) { return c != Enchimento; }))
            confere(std::memchr(a.buffers[k].data(), 0, a.buffers[k].size()) != nullptr);
        if (d[k].tipo == ecf::Tipo::TextoReferencia && a.referencias[k])
            confere(std::strlen(a.referencias[k]) <= size_t(ecf::TamanhoReferencia));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The library's files (its printer, its journal, the files it writes) in a folder of
    // this run's own, and the working folder there too.
    char modelo[] = "/tmp/fuzz-simulador-XXXXXX";
    const char *pasta = mkdtemp(modelo);
    confere(pasta != nullptr);
    setenv("XDG_DATA_HOME", pasta, 1);
    unsetenv("TALORIX_TRACE");
    unsetenv("TALORIX_SCRIPT");
    confere(chdir(pasta) == 0);
    const ecf::ResultadoLigacao r = ecf::Liga(tabela, TALORIX_CAMINHO);
    confere(r.ok());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    Leitor leitor(dados, tamanho);
    for (int chamadas = 0; chamadas < 16 && !leitor.fim(); ++chamadas) {
        const int id = leitor.byte() % ecf::TotalFuncoes;
        int atual = 0;
#define FUZZ_CHAMA(nome, ...)                                                                                \
    if (atual++ == id)                                                                                       \
        chama<__VA_ARGS__>(tabela.nome, leitor);
        using namespace ecf;
        ECF_FUNCOES(FUZZ_CHAMA)
#undef FUZZ_CHAMA
    }
    return 0;
}
