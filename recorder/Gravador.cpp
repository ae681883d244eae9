// The recording library: a libtalorix.so with every function of the list that hands
// each call, unchanged, to the library TALORIX_ALVO names, and appends what went in
// and what came back to the file TALORIX_GRAVACAO names, in the bundled library's
// trace format plus the moment and the length of the call. Put in front of any
// driver library, it records the session of any program that loads the library by
// name.
#include "Chamada.h"
#include "ListaFuncoes.h"
#include "Parametros.h"
#include "execucao/Rastro.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <mutex>
#include <string>

using ecf::I;
using ecf::N;
using ecf::O;
using ecf::R;
using ecf::T;

extern "C" int ECF_AbrePortaSerial();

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
        std::fprintf(stderr, "%s: TALORIX_ALVO names no library to record; every call answers 0\n", Prefixo);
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
        std::fprintf(stderr, "%s: TALORIX_ALVO: cannot load %s: %s; every call answers 0\n", Prefixo, caminho,
                     e ? e : "");
        return a;
    }
    // The recorder itself (found again by its name) would call itself without end.
    if (dlsym(h, "ECF_AbrePortaSerial") == reinterpret_cast<void *>(&ECF_AbrePortaSerial)) {
        std::fprintf(stderr, "%s: TALORIX_ALVO: %s is the recorder itself; every call answers 0\n", Prefixo,
                     caminho);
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
        std::fprintf(stderr, "%s: %s lacks %s; those calls answer 0\n", Prefixo, caminho, faltando.c_str());
    return a;
}

const Alvo &ODoAlvo()
{
    static const Alvo a = Carrega();
    return a;
}

struct Gravacao {
    std::mutex trava;
    std::atomic<unsigned long long> seq{0};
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
    char *antes[ecf::MaxArgs];
    for (int i = 0; i < c.nargs; ++i)
        if (c.a[i].tipo == ecf::Tipo::TextoReferencia && c.a[i].referencia) {
            antes[i] = *c.a[i].referencia;
            *c.a[i].referencia = MarcaReferencia;
        }
    Gravacao &g = Unica();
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
        std::lock_guard trava(g.trava);
        const char *arquivo = std::getenv("TALORIX_GRAVACAO");
        if (!arquivo || !*arquivo) {
            if (!g.avisouPadrao)
                std::fprintf(stderr,
                             "%s: TALORIX_GRAVACAO is not set; recording to %s in the working folder\n",
                             Prefixo, ArquivoPadrao);
            g.avisouPadrao = true;
            arquivo = ArquivoPadrao;
        }
        g.rastro.Atualiza(arquivo);
        g.rastro.Registra(
            seq, lida, ret,
            {Microssegundos(inicio), std::chrono::duration_cast<std::chrono::microseconds>(duracao).count()});
    } catch (...) {
        // The call was made: a line that cannot be written does not change it.
        std::fprintf(stderr, "%s: the line of call %llu (%s) could not be written\n", Prefixo, seq, c.nome());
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
