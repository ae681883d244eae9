// The panel's window: the paper as it prints and the printer at a glance.
#pragma once
#include "LinhaDeComando.h"

namespace painel {

// Shows the window on the printer of `pedido.pasta` and runs it to its end (a
// QApplication exists); the exit status.
int ExecutaJanela(const Pedido &pedido);

} // namespace painel
