// Authentication, cash drawer, cheque station and barcodes.
#include "Subsistemas.h"

#include "principal.h"

void RegistraPerifericos(TFormPrincipal &principal)
{
    (void)principal;
}
