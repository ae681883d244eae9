#include "Declaracoes.h"

#include <dlfcn.h>

namespace ecf {

const DescrFuncao Funcoes[TotalFuncoes] = {
#define ECF_DESCR(nome, ...) {"ECF_" #nome, Assinatura<__VA_ARGS__>::args, Assinatura<__VA_ARGS__>::nargs},
    ECF_FUNCOES(ECF_DESCR)
#undef ECF_DESCR
};

Tabela *Driver = nullptr;

ResultadoLigacao Liga(Tabela &tabela, const char *biblioteca)
{
    ResultadoLigacao r;
    void *h = dlopen(biblioteca, RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char *e = dlerror();
        r.erroCarga = e ? e : "";
        return r;
    }
    r.carregada = true;
#define ECF_LIGA(nome, ...)                                                                                  \
    tabela.nome = reinterpret_cast<decltype(tabela.nome)>(dlsym(h, "ECF_" #nome));                           \
    if (!tabela.nome)                                                                                        \
        r.faltando.push_back("ECF_" #nome);
    ECF_FUNCOES(ECF_LIGA)
#undef ECF_LIGA
    return r;
}

} // namespace ecf
