// What the printer answers in each physical state (memoria/EstadoFisico.h): the
// refusals with their status bytes and the ST3 code of the shared list, and the
// sensors' bits every status keeps while a state lasts.
#include "execucao/Impressora.h"
#include "memoria/EstadoFisico.h"

namespace talorix {

std::optional<RecusaFisica> RecusaDoEstado(unsigned estados, bool imprime, bool reducao)
{
    using namespace fisico;
    // The working memory refuses every command; the fiscal memory, full, what would
    // write a record into it.
    if (estados & ErroMemoria)
        return RecusaFisica{0, st2::ErroMemoria | st2::NaoExecutado, st3::ErroMemoriaTrabalho};
    if (reducao && (estados & MemoriaFiscalCheia))
        return RecusaFisica{0, st2::MemoriaFiscalCheia | st2::NaoExecutado, st3::MemoriaFiscalLotada};
    if (!imprime)
        return std::nullopt;
    // What prints: the mechanism first, then the cover over the paper, then the paper,
    // then the clock every document carries.
    if (estados & ErroMecanismo)
        return RecusaFisica{st1::ImpressoraEmErro, st2::NaoExecutado, st3::ImpressoraEmErro};
    if (estados & TampaAberta)
        return RecusaFisica{st1::ImpressoraEmErro, st2::NaoExecutado, st3::ImpressoraCabecaLevantada};
    if (estados & SemPapel)
        return RecusaFisica{st1::FimPapel, st2::NaoExecutado, st3::ImpressoraSemPapel};
    if (estados & ErroRelogio)
        return RecusaFisica{st1::Relogio, st2::NaoExecutado, st3::RelogioIncorreto};
    return std::nullopt;
}

int St1DoEstado(unsigned estados)
{
    using namespace fisico;
    int r = 0;
    if (estados & PoucoPapel)
        r |= st1::PoucoPapel;
    if (estados & SemPapel)
        r |= st1::FimPapel;
    if (estados & (TampaAberta | ErroMecanismo))
        r |= st1::ImpressoraEmErro;
    if (estados & ErroRelogio)
        r |= st1::Relogio;
    return r;
}

int St2DoEstado(unsigned estados)
{
    using namespace fisico;
    int r = 0;
    if (estados & MemoriaFiscalCheia)
        r |= st2::MemoriaFiscalCheia;
    if (estados & ErroMemoria)
        r |= st2::ErroMemoria;
    return r;
}

} // namespace talorix
