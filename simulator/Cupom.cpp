#include "Impressora.h"

namespace talorix {

void RegistraCupom() {}

} // namespace talorix
