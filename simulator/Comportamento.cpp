#include "Comportamento.h"

#include "Respostas.h"

#include <cstring>

namespace talorix {

int Comporta(const ecf::Chamada &c)
{
    const Resposta *r = RespostaDe(c.id);
    size_t k = 0; // output index
    for (int i = 0; i < c.nargs; ++i) {
        const ecf::ValorArg &a = c.a[i];
        if (!EhSaida(a.tipo))
            continue;
        // The whole buffer is cleared first, so a fixed-layout reader finds NULs, not an
        // earlier answer, after a short one.
        if (a.tipo == ecf::Tipo::TextoSaida && a.saidaTexto)
            std::memset(a.saidaTexto, 0, size_t(a.tamanho) + 1);
        if (r && k < r->saidas.size()) {
            const Valor &v = r->saidas[k];
            if (const std::string *s = std::get_if<std::string>(&v))
                Escreve(c, i, ComRelogio(*s));
            else
                Escreve(c, i, v);
        }
        ++k;
    }
    return r ? r->retorno : 1;
}

} // namespace talorix
