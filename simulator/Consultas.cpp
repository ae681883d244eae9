#include "Impressora.h"

namespace talorix {

void RegistraConsultas() {}

} // namespace talorix
