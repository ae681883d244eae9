// The status and information screens of the "Status" menu.
#include "Subsistemas.h"

#include "principal.h"

void RegistraStatus(TFormPrincipal &principal)
{
    (void)principal;
}
