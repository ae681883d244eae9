// The driver library as the console sees it: one table of function pointers, bound
// by name at start-up (or pointed at the test fake), built from ECF_FUNCOES.
#pragma once
#include "ListaFuncoes.h"

#include <string>
#include <string_view>
#include <vector>

namespace ecf {

enum class Id : int {
#define ECF_ID(nome, ...) nome,
    ECF_FUNCOES(ECF_ID)
#undef ECF_ID
        Total
};
inline constexpr int TotalFuncoes = int(Id::Total);

// Name and argument kinds of every function, indexed by Id.
extern const DescrFuncao Funcoes[TotalFuncoes];

struct Tabela {
#define ECF_CAMPO(nome, ...) Ponteiro<__VA_ARGS__> nome = nullptr;
    ECF_FUNCOES(ECF_CAMPO)
#undef ECF_CAMPO
};

// The table the console calls through. Points at the bound library, or at a fake in tests.
extern Tabela *Driver;

// Name of the library the console asks the dynamic loader for.
inline constexpr const char *NomeBiblioteca = "libtalorix.so";

struct ResultadoLigacao {
    bool carregada = false;
    std::string erroCarga;             // loader's message when the library is missing
    std::vector<std::string> faltando; // functions the library does not export
    bool ok() const { return carregada && faltando.empty(); }
};

// Whether `nome` ("ECF_...") is one of the functions a library may lack: the two
// queries only the bundled library answers (the last item sold, the journal counter).
bool EhOpcional(std::string_view nome);

// Binds every function of the list by name from `biblioteca` (a name the loader
// searches for, or a path). Fills `tabela` with what it found.
ResultadoLigacao Liga(Tabela &tabela, const char *biblioteca = NomeBiblioteca);

} // namespace ecf
