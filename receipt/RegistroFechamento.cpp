#include "Subsistemas.h"

#include "principal.h"

void RegistraFechamento(TFormPrincipal &principal)
{
    Q_UNUSED(principal);
}
