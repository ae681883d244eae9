#include "Subsistemas.h"

#include "principal.h"

void RegistraOpcoesCupom(TFormPrincipal &principal)
{
    Q_UNUSED(principal);
}
