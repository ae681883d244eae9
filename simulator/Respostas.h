// What the healthy virtual printer answers to each query: one entry per function,
// with the value of each of its outputs.
#pragma once
#include "Declaracoes.h"
#include "Saidas.h"

#include <string>
#include <vector>

namespace talorix {

struct Resposta {
    // One value per output of the function, in argument order. A text may hold the
    // clock marks {data} (today, DDMMYY), {hora} (now, HHMMSS) and {ontem} (yesterday).
    std::vector<Valor> saidas;
    int retorno = 1;
};

// The answer of function `id`; null when the printer has no outputs to give for it.
const Resposta *RespostaDe(ecf::Id id);

// `texto` with the clock marks replaced by the system clock's local date and time.
std::string ComRelogio(std::string texto);

} // namespace talorix
