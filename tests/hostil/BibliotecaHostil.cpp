// A driver library at its worst, for the tests: every function of the list, each
// answering as badly as a driver may without breaking the calling convention. Every
// text output buffer is filled to its last byte with no NUL (or holds a text shorter
// than any layout); every text by reference points at a text of exactly the readable
// length with no NUL (or a short one), freed at the next call, or at nothing; every
// integer output and every result is whatever the test chose, out-of-range values
// included. Text inputs are read to their NUL, so an input the
// console did not terminate shows up under the address sanitizer.
#include "Chamada.h"
#include "ListaFuncoes.h"
#include "Parametros.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using ecf::I;
using ecf::N;
using ecf::O;
using ecf::R;
using ecf::T;

namespace {

struct Perfil {
    int retorno = 1;
    int inteiro = 0;
    unsigned char byte = 'X';
    bool referenciaNula = false;
    int comprimento = -1; // texts of this many bytes and their NUL; -1: full, no NUL
};
Perfil perfil;

// The text of the last answer by reference; valid until the next call, as the contract says.
char *referencia = nullptr;
volatile size_t lidos = 0;

// A text answer in a place of `n` bytes: full with no NUL, or short and terminated.
void escreve(char *destino, size_t n)
{
    if (perfil.comprimento < 0) {
        std::memset(destino, perfil.byte, n);
        return;
    }
    const size_t k = std::min(size_t(perfil.comprimento), n - 1);
    std::memset(destino, perfil.byte, k);
    destino[k] = '\0';
}

int Responde(const ecf::Chamada &c)
{
    std::free(referencia);
    referencia = nullptr;
    for (int i = 0; i < c.nargs; ++i) {
        const ecf::ValorArg &a = c.a[i];
        switch (a.tipo) {
        case ecf::Tipo::TextoEntrada:
            if (a.entrada)
                lidos = lidos + std::strlen(a.entrada);
            break;
        case ecf::Tipo::InteiroEntrada:
            break;
        case ecf::Tipo::InteiroSaida:
            if (a.saidaInteiro)
                *a.saidaInteiro = perfil.inteiro;
            break;
        case ecf::Tipo::TextoSaida:
            if (a.saidaTexto)
                escreve(a.saidaTexto, size_t(a.tamanho) + 1);
            break;
        case ecf::Tipo::TextoReferencia:
            if (!a.referencia)
                break;
            if (perfil.referenciaNula) {
                *a.referencia = nullptr;
            } else {
                const size_t n =
                    perfil.comprimento < 0
                        ? size_t(ecf::TamanhoReferencia)
                        : std::min(size_t(perfil.comprimento), size_t(ecf::TamanhoReferencia)) + 1;
                referencia = static_cast<char *>(std::malloc(n));
                escreve(referencia, n);
                *a.referencia = referencia;
            }
            break;
        }
    }
    return perfil.retorno;
}

} // namespace

// How every function answers from now on.
extern "C" __attribute__((visibility("default"))) void HostilPerfil(int retorno, int inteiro, int byte,
                                                                    int referenciaNula, int comprimento)
{
    perfil = {retorno, inteiro, static_cast<unsigned char>(byte), referenciaNula != 0, comprimento};
}

#define HOSTIL_EXPORTA(nome, ...)                                                                            \
    extern "C" __attribute__((visibility("default"))) int ECF_##nome(ECF_PARAMS(__VA_ARGS__))                \
    {                                                                                                        \
        return Responde(ecf::MontaChamada<__VA_ARGS__>(ecf::Id::nome __VA_OPT__(, ) ECF_ARGS(__VA_ARGS__))); \
    }
ECF_FUNCOES(HOSTIL_EXPORTA)
#undef HOSTIL_EXPORTA
