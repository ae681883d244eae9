#include "Subsistemas.h"

#include "principal.h"

void RegistraVenda(TFormPrincipal &principal)
{
    Q_UNUSED(principal);
}
