/*
 * Gives the range dialog four-digit reduction fields that write ReducaoInicial and ReducaoFinal,
 * filled once, at construction, with the full range.
 */
#include "SelReducao.h"

#include "TMaskEdit.h"

TFormSelReducao::TFormSelReducao(TFormPrincipal *principal)
    : TFormFaixaLeitura(principal, {"Seleciona faixa de redução", "Redução Inicial", "Redução Final", "!9999",
                                    &ParametrosComando::ReducaoInicial, &ParametrosComando::ReducaoFinal})
{
    MaskEdit1->defineTexto(QStringLiteral("0001"));
    MaskEdit2->defineTexto(QStringLiteral("9999"));
}
