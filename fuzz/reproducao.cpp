// The replay tool's readers of untrusted input: the rules' lines, the trace's lines and
// the comparison that builds the report (text and JSON), on a library of its own whose
// every function answers at once and writes its outputs within their sizes. The input is
// the rules, a line "----", then the trace; without that line, all of it is the trace.
#include "Reproducao.h"
#include "Chamada.h"
#include "Declaracoes.h"
#include "Leitor.h"
#include "Parametros.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>

using ecf::I;
using ecf::N;
using ecf::O;
using ecf::R;
using ecf::T;

namespace {

unsigned contador = 0;

// Every output written from a counter that changes from call to call, so that the
// comparison finds equal and different answers; the result as well.
int Responde(const ecf::Chamada &c)
{
    ++contador;
    static char referencia[ecf::TamanhoReferencia + 1];
    for (int i = 0; i < c.nargs; ++i) {
        const ecf::ValorArg &a = c.a[i];
        if (a.tipo == ecf::Tipo::InteiroSaida) {
            c.defineInteiro(i, int(contador % 4));
        } else if (a.tipo == ecf::Tipo::TextoSaida) {
            c.defineTexto(i, std::string(contador % 5, char('0' + contador % 10)));
        } else if (a.tipo == ecf::Tipo::TextoReferencia && a.referencia) {
            std::memset(referencia, '\xE9', sizeof referencia - 1);
            referencia[contador % sizeof referencia] = '\0';
            *a.referencia = contador % 7 ? referencia : nullptr;
        }
    }
    return int(contador % 3) - 1;
}

#define FUZZ_FUNCAO(nome, ...)                                                                               \
    int Falsa_##nome(ECF_PARAMS(__VA_ARGS__))                                                                \
    {                                                                                                        \
        return Responde(ecf::MontaChamada<__VA_ARGS__>(ecf::Id::nome __VA_OPT__(, ) ECF_ARGS(__VA_ARGS__))); \
    }
ECF_FUNCOES(FUZZ_FUNCAO)
#undef FUZZ_FUNCAO

const ecf::Tabela &Biblioteca()
{
    static const ecf::Tabela t = [] {
        ecf::Tabela r;
#define FUZZ_LIGA(nome, ...) r.nome = Falsa_##nome;
        ECF_FUNCOES(FUZZ_LIGA)
#undef FUZZ_LIGA
        // One function missing, as a library may lack one: it answers 0.
        r.VersaoDll = nullptr;
        return r;
    }();
    return t;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const std::string_view tudo(reinterpret_cast<const char *>(dados), tamanho);
    std::string_view regras, rastro = tudo;
    if (const size_t p = tudo.find("\n----\n"); p != std::string_view::npos) {
        regras = tudo.substr(0, p + 1);
        rastro = tudo.substr(p + 6);
    }
    contador = 0;
    reproducao::Regras r;
    reproducao::LeitorLinhas leitorRegras(regras);
    long erros = 0;
    r.Carrega(leitorRegras, [&erros](long, const std::string &) { ++erros; });

    reproducao::Opcoes o;
    o.regras = &r;
    o.passoProgresso = 3;
    o.progresso = [](const reproducao::Relatorio &, long) {};
    reproducao::LeitorLinhas leitor(rastro);
    const reproducao::Relatorio relatorio = reproducao::Reproduz(leitor, Biblioteca(), o);
    std::ostringstream texto;
    relatorio.Escreve(texto);
    const std::string json = relatorio.Json("rastro", "biblioteca");
    // The report is as long as what it was made from, whatever the lines held.
    if (json.size() > 64 * 1024 + 4 * tamanho || texto.str().size() > 64 * 1024 + 4 * tamanho)
        std::abort();
    return 0;
}
