/*
 * Binds the driver's functions from a shared library by their "ECF_" names with dlopen and dlsym,
 * and builds the table of function names and argument kinds from ECF_FUNCOES. Liga fills every
 * field of the table. For the optional functions a library lacks, it puts a stub returning 0 in
 * their place. Any other function that is not found goes into the missing list.
 */
#include "Declaracoes.h"

#include <dlfcn.h>
#include <string_view>

namespace ecf {

// The rows come out in list order, as the Id values do, so Funcoes[int(Id::X)] describes X.
const DescrFuncao Funcoes[TotalFuncoes] = {
#define ECF_DESCR(nome, ...) {"ECF_" #nome, Assinatura<__VA_ARGS__>::args, Assinatura<__VA_ARGS__>::nargs},
    ECF_FUNCOES(ECF_DESCR)
#undef ECF_DESCR
};

// Stays null until it is pointed at a bound table or a fake, and it must be set before any call
// through it.
Tabela *Driver = nullptr;

namespace {

// The functions that only the bundled library has: the console asks for them, but a
// vendor's library without them still binds. In their place a call is "not executed".
constexpr std::string_view Opcionais[] = {"ECF_UltimoItemVendido", "ECF_ContadorFitaDetalheMFD"};

template <class F> struct Ausente;
template <class... A> struct Ausente<int (*)(A...)> {
    // Has the pointer's exact signature, ignores its arguments and returns 0.
    static int naoExecutado(A...) { return 0; }
};

} // namespace

bool EhOpcional(std::string_view nome)
{
    for (std::string_view o : Opcionais)
        if (o == nome)
            return true;
    return false;
}

ResultadoLigacao Liga(Tabela &tabela, const char *biblioteca)
{
    ResultadoLigacao r;
    // RTLD_NOW resolves every symbol at load time, so unresolved dependencies fail here.
    void *h = dlopen(biblioteca, RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char *e = dlerror();
        // dlerror may return null, and then the stored message is empty.
        r.erroCarga = e ? e : "";
        return r;
    }
    r.carregada = true;
// A missing function that is not optional stays null, which makes ok() false.
#define ECF_LIGA(nome, ...)                                                                                  \
    tabela.nome = reinterpret_cast<decltype(tabela.nome)>(dlsym(h, "ECF_" #nome));                           \
    if (!tabela.nome) {                                                                                      \
        if (EhOpcional("ECF_" #nome))                                                                        \
            tabela.nome = &Ausente<decltype(tabela.nome)>::naoExecutado;                                     \
        else                                                                                                 \
            r.faltando.push_back("ECF_" #nome);                                                              \
    }
    ECF_FUNCOES(ECF_LIGA)
#undef ECF_LIGA
    return r;
}

} // namespace ecf
