#include "Subsistemas.h"

#include "principal.h"

void RegistraDia(TFormPrincipal &principal)
{
    Q_UNUSED(principal);
}
