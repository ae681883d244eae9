#include "Despacho.h"

#include "Impressora.h"
#include "Rastro.h"
#include "Roteiro.h"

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

int Despacha(const ecf::Chamada &c)
{
    EstadoDespacho &e = Unico();
    std::lock_guard trava(e.trava);
    const unsigned long long seq = ++e.seq;
    // Read at every call, so a test can switch files with setenv between calls.
    e.roteiro.Atualiza(std::getenv("TALORIX_SCRIPT"));
    e.rastro.Atualiza(std::getenv("TALORIX_TRACE"));
    const int ret = e.roteiro.Executa(c, Comporta);
    e.rastro.Registra(seq, c, ret);
    return ret;
}

} // namespace talorix
