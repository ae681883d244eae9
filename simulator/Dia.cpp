#include "Impressora.h"

namespace talorix {

void RegistraDia() {}

} // namespace talorix
