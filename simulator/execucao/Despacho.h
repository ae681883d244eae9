// The one way in: every exported function hands its call here.
#pragma once
#include "Chamada.h"

namespace talorix {

// Runs one call: the script's rule, the printer's behaviour, then the trace line.
// Calls from several threads are run one at a time. No exception leaves it: an
// unexpected error refuses the call (see FalhaInesperada).
int Despacha(const ecf::Chamada &c) noexcept;

} // namespace talorix
