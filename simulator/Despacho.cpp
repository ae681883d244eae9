#include "Despacho.h"

#include "Impressora.h"
#include "Rastro.h"
#include "Roteiro.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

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
    static EstadoDespacho e;
    return e;
}

} // namespace

int Despacha(const ecf::Chamada &c) noexcept
{
    // The caller is someone else's program: no exception goes back to it.
    try {
        EstadoDespacho &e = Unico();
        std::lock_guard trava(e.trava);
        const unsigned long long seq = ++e.seq;
        int ret;
        try {
            // Read at every call, so a test can switch files with setenv between calls.
            e.roteiro.Atualiza(std::getenv("TALORIX_SCRIPT"));
            e.rastro.Atualiza(std::getenv("TALORIX_TRACE"));
            ret = e.roteiro.Executa(c, Comporta);
        } catch (...) {
            ret = FalhaInesperada(c, std::current_exception());
        }
        try {
            e.rastro.Registra(seq, c, ret);
        } catch (...) {
            // The call was made: a trace line that cannot be written does not change it.
            std::fprintf(stderr, "talorix: TALORIX_TRACE: the line of call %llu (%s) could not be written\n",
                         seq, c.nome());
        }
        return ret;
    } catch (...) {
        // Not even the lock between threads could be taken: nothing ran.
        std::fprintf(stderr, "talorix: %s: unexpected error; refused, the printer is as it was before it\n",
                     c.nome());
        return Recusado;
    }
}

} // namespace talorix
