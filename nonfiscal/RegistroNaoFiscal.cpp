// Linked slips, card responses and TEF reports, non-fiscal receipts, supply and
// withdrawal, management reports.
#include "Subsistemas.h"

#include "principal.h"

void RegistraNaoFiscal(TFormPrincipal &principal)
{
    (void)principal;
}
