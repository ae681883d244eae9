// Fiscal memory readings and the fiscal data files: Sintegra, downloads, journal
// formatting, document capture, COTEPE.
#include "Subsistemas.h"

#include "principal.h"

void RegistraArquivos(TFormPrincipal &principal)
{
    (void)principal;
}
