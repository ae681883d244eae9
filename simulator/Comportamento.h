// The printer's behaviour: what a call does and answers when no script rule takes
// its place. This version is a healthy printer that accepts everything; a stateful
// printer replaces this one function.
#pragma once
#include "Chamada.h"

namespace talorix {

// Runs call `c` on the virtual printer: fills its outputs and gives its result code.
int Comporta(const ecf::Chamada &c);

} // namespace talorix
