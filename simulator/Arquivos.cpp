#include "Impressora.h"

namespace talorix {

void RegistraArquivos() {}

} // namespace talorix
