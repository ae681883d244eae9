// The reduction range dialog of the fiscal memory readings (see SeLData.h): two
// four-digit reduction numbers, "0001" and "9999" at first, kept from one showing
// to the next.
#pragma once
#include "SeLData.h"

class TFormSelReducao : public TFormFaixaLeitura {
    Q_OBJECT
public:
    explicit TFormSelReducao(TFormPrincipal *principal);
};
