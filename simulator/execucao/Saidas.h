// The outputs of a call, counted in argument order over the integer outputs, the
// text outputs and the texts by reference, and how one value is written into one.
// Shared by the printer's canned answers and the script's "out" values.
#pragma once
#include "Chamada.h"

#include <string>
#include <variant>
#include <vector>

namespace talorix {

// An output value: an integer, or a text in UTF-8 (converted to 1252 when written).
using Valor = std::variant<int, std::string>;

inline bool EhSaida(ecf::Tipo t)
{
    return t == ecf::Tipo::InteiroSaida || t == ecf::Tipo::TextoSaida || t == ecf::Tipo::TextoReferencia;
}

// Argument index of each output of `d`, in order.
std::vector<int> Saidas(const ecf::DescrFuncao &d);

// Writes `v` into argument `arg` of the call, if the caller gave a place for it: an
// integer output takes an integer (a text of digits is read as one), a text output a
// text (an integer as its decimal digits), cut to the documented size.
void Escreve(const ecf::Chamada &c, int arg, const Valor &v);

} // namespace talorix
