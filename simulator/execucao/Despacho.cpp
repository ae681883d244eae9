#include "execucao/Despacho.h"

#include "execucao/Impressora.h"
#include "execucao/Rastro.h"
#include "execucao/Roteiro.h"
#include "formatos/Valores.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace talorix {

namespace {

struct EstadoDespacho {
    std::mutex trava;
    unsigned long long seq = 0; // calls in this process, never restarted
    Roteiro roteiro;
    Rastro rastro;
};

EstadoDespacho &Unico()
{
    // Never destroyed: the caller's exit handlers may call after this library's static
    // objects are gone (see Fim).
    static EstadoDespacho &e = *new EstadoDespacho;
    return e;
}

// Whether any call came: a library only loaded (to find where it is) makes nothing.
std::atomic<bool> chamada{false};

// At the end of the process, or when the library is unloaded, the port is closed and the
// trace with it, as the caller would close them; what is called after that still runs.
struct Fim {
    ~Fim()
    {
        if (!chamada)
            return;
        try {
            EstadoDespacho &e = Unico();
            std::lock_guard trava(e.trava);
            FechaAoSair();
            e.rastro.Atualiza(nullptr);
        } catch (...) {
        }
    }
} fim;

// TALORIX_DEMORA=<milliseconds>: every answer takes that long, as a real printer's
// Z reduction or journal download does. Read at every call; unset, empty or not a
// number, no delay; at most a minute. A delay set on the printer's panel (`doPainel`,
// >= 0) takes its place.
void Demora(int doPainel)
{
    if (doPainel >= 0) {
        if (doPainel > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min(doPainel, 60000)));
        return;
    }
    const char *v = std::getenv("TALORIX_DEMORA");
    if (!v || !*v)
        return;
    char *fim = nullptr;
    const long ms = std::strtol(v, &fim, 10);
    if (*fim != '\0' || ms <= 0)
        return;
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, 60000L)));
}

} // namespace

int Despacha(const ecf::Chamada &c) noexcept
{
    // The caller is someone else's program: no exception goes back to it.
    chamada = true;
    try {
        EstadoDespacho &e = Unico();
        std::lock_guard trava(e.trava);
        const unsigned long long seq = ++e.seq;
        FixaRelogioDaChamada(true);
        int ret;
        try {
            // Read at every call, so a test can switch files with setenv between calls.
            e.roteiro.Atualiza(std::getenv("TALORIX_SCRIPT"));
            e.rastro.Atualiza(std::getenv("TALORIX_TRACE"));
            ret = e.roteiro.Executa(c, Comporta);
            Demora(DemoraDoPainel());
        } catch (...) {
            ret = FalhaInesperada(c, std::current_exception());
        }
        FixaRelogioDaChamada(false);
        // Taken whether or not traced, so it never lands on a later call's line.
        const std::string painel = TomaMudancaDoPainel();
        try {
            e.rastro.RegistraCom(seq, c, ret, painel);
        } catch (...) {
            // The call was made: a trace line that cannot be written does not change it.
            std::fprintf(stderr,
                         "talorix: TALORIX_TRACE: a linha da chamada %llu (%s) não pôde ser gravada\n", seq,
                         c.nome());
        }
        return ret;
    } catch (...) {
        // Not even the lock between threads could be taken: nothing ran.
        std::fprintf(stderr, "talorix: %s: erro inesperado; recusado, a impressora está como estava antes\n",
                     c.nome());
        return Recusado;
    }
}

} // namespace talorix
