// The day cycle: day opening, X reading, Z reduction and day closing.
#include "AberturaDia.h"
#include "Comandos.h"
#include "Subsistemas.h"
#include "principal.h"

namespace {

QString S(const char *texto)
{
    return QString::fromUtf8(texto);
}

} // namespace

void RegistraDia(TFormPrincipal &principal)
{
    principal.registraJanela(S("TFormAberturaDia"),
                             [](TFormPrincipal *p) { return new TFormAberturaDia(p); });

    TFormPrincipal *p = &principal;
    DefineComandos(principal, {
                                  {{S("Início do Dia"), S("Abertura do dia")},
                                   S("Abertura do dia"),
                                   S("Abertura do Dia:"),
                                   [](const ParametrosComando &s) {
                                       return Drv().AberturaDoDia(Txt(s.Valor), Txt(s.FormaPagamento));
                                   },
                                   {&ParametrosComando::Valor, &ParametrosComando::FormaPagamento},
                                   {&ParametrosComando::Valor, &ParametrosComando::FormaPagamento},
                                   [p] {
                                       ExibeDialogo(*p->janela<TFormAberturaDia>(), S("Abertura do Dia"),
                                                    TFormAberturaDia::AlturaPagamento);
                                   }},
                              });
}
