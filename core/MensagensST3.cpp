// Texts of the status byte ST3, by code, from the printer's list of codes.
#include "CodigosST3.h"
#include "FuncoesApoio.h"

static_assert(ecf::st3::Total == TotalMensagensST3);

const char *const MensagensST3[TotalMensagensST3] = {
#define ECF_ST3_TEXTO(codigo, nome, texto) texto,
    ECF_CODIGOS_ST3(ECF_ST3_TEXTO)
#undef ECF_ST3_TEXTO
};
