// The library's exports: one C function per row of the function list, each handing
// its arguments, seen generically, to the dispatcher.
#include "Chamada.h"
#include "ListaFuncoes.h"
#include "Parametros.h"
#include "execucao/Despacho.h"

using ecf::I;
using ecf::N;
using ecf::O;
using ecf::R;
using ecf::T;

#define TALORIX_EXPORTA(nome, ...)                                                                           \
    extern "C" __attribute__((visibility("default"))) int ECF_##nome(ECF_PARAMS(__VA_ARGS__))                \
    {                                                                                                        \
        return talorix::Despacha(                                                                            \
            ecf::MontaChamada<__VA_ARGS__>(ecf::Id::nome __VA_OPT__(, ) ECF_ARGS(__VA_ARGS__)));             \
    }
ECF_FUNCOES(TALORIX_EXPORTA)
#undef TALORIX_EXPORTA
