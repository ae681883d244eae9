// The recording library: a libtalorix.so with every function of the list that hands
// each call, unchanged, to the library TALORIX_ALVO names, and appends what went in
// and what came back to the file TALORIX_GRAVACAO names, in the bundled library's
// trace format plus the moment and the length of the call. Put in front of any
// driver library, it records the session of any program that loads the library by
// name.
//
// Each call is numbered, made and written under one lock: the recording's order is the
// order in which the target ran the calls, whatever the threads of the caller. What
// each output held before the call is recorded beside what it holds after ("in"), so
// a replay hands the library the same starting bytes.
#include "Chamada.h"
#include "ListaFuncoes.h"
#include "Parametros.h"
#include "execucao/Rastro.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <string>

using ecf::I;
using ecf::N;
using ecf::O;
using ecf::R;
using ecf::T;

extern "C" int ECF_AbrePortaSerial();

// Every recording library exports this mark (see gravador.map), so that one put in
// front of another, of any build, knows it and does not record every call twice.
extern "C" __attribute__((visibility("default"))) const char TALORIX_GRAVADOR[] = "talorix gravador";

namespace {

constexpr const char *Prefixo = "talorix (gravador)";
// Where the calls are recorded when TALORIX_GRAVACAO is unset: the working folder.
constexpr const char *ArquivoPadrao = "talorix-gravacao.jsonl";

// The library behind the recorder and its functions, null where it lacks one.
struct Alvo {
    ecf::Tabela f;
};

// Loads the target once, at the first call. Its own symbols come first when it looks
// one up (RTLD_DEEPBIND), so a target that calls its own functions never reaches the
// recorder's namesakes; the address sanitizer cannot run with that flag, and there
// the target is loaded local only.
Alvo Carrega()
{
    Alvo a;
    const char *caminho = std::getenv("TALORIX_ALVO");
    if (!caminho || !*caminho) {
        std::fprintf(stderr, "%s: TALORIX_ALVO não indica a biblioteca a gravar; toda chamada responde 0\n",
                     Prefixo);
        return a;
    }
    int modo = RTLD_NOW | RTLD_LOCAL;
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#if defined(__has_feature)
#if !__has_feature(address_sanitizer) && !__has_feature(thread_sanitizer)
    modo |= RTLD_DEEPBIND;
#endif
#else
    modo |= RTLD_DEEPBIND;
#endif
#endif
    void *h = dlopen(caminho, modo);
    if (!h) {
        const char *e = dlerror();
        std::fprintf(stderr, "%s: TALORIX_ALVO: não foi possível carregar %s: %s; toda chamada responde 0\n",
                     Prefixo, caminho, e ? e : "");
        return a;
    }
    // The recorder itself (found again by its name) would call itself without end;
    // another recording library would record every call a second time.
    if (dlsym(h, "ECF_AbrePortaSerial") == reinterpret_cast<void *>(&ECF_AbrePortaSerial)) {
        std::fprintf(stderr, "%s: TALORIX_ALVO: %s é o próprio gravador; toda chamada responde 0\n", Prefixo,
                     caminho);
        return a;
    }
    if (dlsym(h, "TALORIX_GRAVADOR")) {
        std::fprintf(stderr,
                     "%s: TALORIX_ALVO: %s é outra biblioteca de gravação, não a de uma impressora; toda "
                     "chamada responde 0\n",
                     Prefixo, caminho);
        return a;
    }
    std::string faltando;
#define GRAVADOR_LIGA(nome, ...)                                                                             \
    a.f.nome = reinterpret_cast<decltype(a.f.nome)>(dlsym(h, "ECF_" #nome));                                 \
    if (!a.f.nome)                                                                                           \
        faltando += (faltando.empty() ? "" : ", ") + std::string("ECF_" #nome);
    ECF_FUNCOES(GRAVADOR_LIGA)
#undef GRAVADOR_LIGA
    if (!faltando.empty())
        std::fprintf(stderr, "%s: %s não tem %s; essas chamadas respondem 0\n", Prefixo, caminho,
                     faltando.c_str());
    return a;
}

const Alvo &ODoAlvo()
{
    static const Alvo a = Carrega();
    return a;
}

struct Gravacao {
    // Recursive: a target loaded without its own symbols first (under the sanitizers)
    // may call a function of its own through the recorder.
    std::recursive_mutex trava;
    unsigned long long seq = 0;
    talorix::Rastro rastro{"TALORIX_GRAVACAO"};
    bool avisouPadrao = false;
};

Gravacao &Unica()
{
    static Gravacao g;
    return g;
}

long long Microssegundos(std::chrono::system_clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count();
}

// A text by reference the target left alone: the caller's variable keeps its value,
// and the recording says no text came back. This address marks it during the call.
char MarcaReferencia[1] = "";

// Forwards one call: `chama` runs it on the target's function with the caller's own
// arguments (or answers 0 when the target lacks it), then the call is recorded.
template <class F> int Encaminha(const ecf::Chamada &c, F chama) noexcept
{
    Gravacao &g = Unica();
    std::lock_guard trava(g.trava);
    // What the caller's outputs hold before the call (on the stack: a call the target
    // makes through the recorder during this one has its own).
    talorix::Rastro::Antes preenchido;
    for (int i = 0; i < c.nargs; ++i) {
        const ecf::ValorArg &a = c.a[i];
        if (a.tipo == ecf::Tipo::InteiroSaida && a.saidaInteiro && *a.saidaInteiro != 0) {
            preenchido.tem[i] = true;
            preenchido.inteiro[i] = *a.saidaInteiro;
        } else if (a.tipo == ecf::Tipo::TextoSaida && a.saidaTexto && a.saidaTexto[0] != '\0') {
            preenchido.tem[i] = true;
            preenchido.texto[i].assign(a.saidaTexto, strnlen(a.saidaTexto, size_t(a.tamanho) + 1));
        }
    }
    char *antes[ecf::MaxArgs];
    for (int i = 0; i < c.nargs; ++i)
        if (c.a[i].tipo == ecf::Tipo::TextoReferencia && c.a[i].referencia) {
            antes[i] = *c.a[i].referencia;
            *c.a[i].referencia = MarcaReferencia;
        }
    const unsigned long long seq = ++g.seq;
    const auto inicio = std::chrono::system_clock::now();
    const auto t0 = std::chrono::steady_clock::now();
    const int ret = chama();
    const auto duracao = std::chrono::steady_clock::now() - t0;

    // What the recording reads: the caller's places, except the references left
    // alone, which read as none.
    ecf::Chamada lida = c;
    char *devolvida[ecf::MaxArgs];
    for (int i = 0; i < c.nargs; ++i)
        if (c.a[i].tipo == ecf::Tipo::TextoReferencia && c.a[i].referencia) {
            devolvida[i] = *c.a[i].referencia;
            if (devolvida[i] == MarcaReferencia) {
                *c.a[i].referencia = antes[i];
                devolvida[i] = nullptr;
            }
            lida.a[i].referencia = &devolvida[i];
        }
    try {
        const char *arquivo = std::getenv("TALORIX_GRAVACAO");
        if (!arquivo || !*arquivo) {
            if (!g.avisouPadrao)
                std::fprintf(stderr,
                             "%s: TALORIX_GRAVACAO não está definida; gravando em %s na pasta de trabalho\n",
                             Prefixo, ArquivoPadrao);
            g.avisouPadrao = true;
            arquivo = ArquivoPadrao;
        }
        g.rastro.Atualiza(arquivo);
        g.rastro.Registra(
            seq, lida, ret,
            {Microssegundos(inicio), std::chrono::duration_cast<std::chrono::microseconds>(duracao).count()},
            preenchido);
    } catch (...) {
        // The call was made: a line that cannot be written does not change it.
        std::fprintf(stderr, "%s: a linha da chamada %llu (%s) não pôde ser escrita\n", Prefixo, seq,
                     c.nome());
    }
    return ret;
}

} // namespace

#define GRAVADOR_EXPORTA(nome, ...)                                                                          \
    extern "C" __attribute__((visibility("default"))) int ECF_##nome(ECF_PARAMS(__VA_ARGS__))                \
    {                                                                                                        \
        const auto f = ODoAlvo().f.nome;                                                                     \
        return Encaminha(ecf::MontaChamada<__VA_ARGS__>(ecf::Id::nome __VA_OPT__(, ) ECF_ARGS(__VA_ARGS__)), \
                         [&] { return f ? f(ECF_ARGS(__VA_ARGS__)) : 0; });                                  \
    }
ECF_FUNCOES(GRAVADOR_EXPORTA)
#undef GRAVADOR_EXPORTA
