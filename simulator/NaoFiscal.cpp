#include "Impressora.h"

namespace talorix {

void RegistraNaoFiscal() {}

} // namespace talorix
