// What the library says on stderr about the machine: a system error in the words a
// user would search for (the disk is full, the folder cannot be written...).
#pragma once
#include <string>

namespace talorix {

// The system error `erro` (an errno value) in Portuguese.
std::string MotivoDoSistema(int erro);

// Whether `erro` is the machine's lack of room for what is written: a full disk, a
// quota used up, a file at the size this process may write.
bool FaltaEspaco(int erro);

} // namespace talorix
