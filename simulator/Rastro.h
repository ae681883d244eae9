// The trace: when TALORIX_TRACE names a file, one JSON line per call is appended to it.
#pragma once
#include "Chamada.h"

#include <optional>
#include <string>

namespace talorix {

class Rastro {
public:
    ~Rastro();

    // Follows the variable's value: opens the file it names (appending), closes the
    // previous one, or stops tracing when it is unset or empty. Cheap when unchanged.
    void Atualiza(const char *valor);

    // Appends the line of call number `seq` of the process, which returned `ret`:
    // {"seq":12,"fn":"ECF_...","args":[...],"ret":1}, written and flushed at once.
    void Registra(unsigned long long seq, const ecf::Chamada &c, int ret);

private:
    std::optional<std::string> valor_; // the variable as last seen
    int fd_ = -1;
};

} // namespace talorix
