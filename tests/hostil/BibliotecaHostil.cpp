// A driver library at its worst, for the tests: every function of the list, each
// answering as badly as a driver may without breaking the calling convention. Every
// text output buffer is filled to its last byte with no NUL; every text by reference
// points at a text of exactly the readable length with no NUL, freed at the next call,
// or at nothing; every integer output and every result is whatever the test chose,
// out-of-range values included. Text inputs are read to their NUL, so an input the
// console did not terminate shows up under the address sanitizer.
#include "Chamada.h"
#include "ListaFuncoes.h"
#include "Parametros.h"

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
};
Perfil perfil;

// The text of the last answer by reference; valid until the next call, as the contract says.
char *referencia = nullptr;
volatile size_t lidos = 0;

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
                std::memset(a.saidaTexto, perfil.byte, size_t(a.tamanho) + 1);
            break;
        case ecf::Tipo::TextoReferencia:
            if (!a.referencia)
                break;
            if (perfil.referenciaNula) {
                *a.referencia = nullptr;
            } else {
                referencia = static_cast<char *>(std::malloc(ecf::TamanhoReferencia));
                std::memset(referencia, perfil.byte, ecf::TamanhoReferencia);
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
                                                                    int referenciaNula)
{
    perfil = {retorno, inteiro, static_cast<unsigned char>(byte), referenciaNula != 0};
}

#define HOSTIL_EXPORTA(nome, ...)                                                                            \
    extern "C" __attribute__((visibility("default"))) int ECF_##nome(ECF_PARAMS(__VA_ARGS__))                \
    {                                                                                                        \
        return Responde(ecf::MontaChamada<__VA_ARGS__>(ecf::Id::nome __VA_OPT__(, ) ECF_ARGS(__VA_ARGS__))); \
    }
ECF_FUNCOES(HOSTIL_EXPORTA)
#undef HOSTIL_EXPORTA
