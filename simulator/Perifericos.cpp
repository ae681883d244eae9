#include "Impressora.h"

namespace talorix {

void RegistraPerifericos() {}

} // namespace talorix
