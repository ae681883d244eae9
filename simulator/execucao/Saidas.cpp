/*
 * Finds a function's output arguments and writes one value into one of them, reading a text as an
 * integer or writing an integer as its decimal text when the output's kind asks for it.
 */
#include "execucao/Saidas.h"

#include "formatos/Cp1252.h"

#include <cstdlib>

namespace talorix {

std::vector<int> Saidas(const ecf::DescrFuncao &d)
{
    std::vector<int> r;
    for (int i = 0; i < d.nargs; ++i)
        if (EhSaida(d.args[i].tipo))
            r.push_back(i);
    return r;
}

void Escreve(const ecf::Chamada &c, int arg, const Valor &v)
{
    if (c.a[arg].tipo == ecf::Tipo::InteiroSaida) {
        if (const int *n = std::get_if<int>(&v))
            c.defineInteiro(arg, *n);
        else
            c.defineInteiro(arg, int(std::strtol(std::get<std::string>(v).c_str(), nullptr, 10)));
    } else if (const std::string *s = std::get_if<std::string>(&v)) {
        c.defineTexto(arg, Cp1252DeUtf8(*s));
    } else {
        c.defineTexto(arg, std::to_string(std::get<int>(v)));
    }
}

} // namespace talorix
