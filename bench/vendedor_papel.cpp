// The second process of the panel's live benchmark: binds the built libtalorix.so,
// opens the port and sells N receipts of one item; after each receipt's closing call
// returns it writes "COO NANOSECONDS" (the realtime clock) on one line of stdout.
#include "Declaracoes.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

int main(int argc, char **argv)
{
    const int n = argc > 1 ? std::atoi(argv[1]) : 1000;
    static ecf::Tabela t;
    if (!ecf::Liga(t, TALORIX_CAMINHO).ok() || t.AbrePortaSerial() != 1) {
        std::fprintf(stderr, "vendedor_papel: the printer cannot be opened\n");
        return 2;
    }
    for (int i = 0; i < n; ++i) {
        t.AbreCupom(nullptr);
        t.VendeItem("7891234567895", "CANETA AZUL", "T1800", "I", "1", 2, "1,00", "D", "0");
        t.IniciaFechamentoCupom("D", "$", "0");
        t.EfetuaFormaPagamento("Dinheiro", "100,00");
        const int ok = t.TerminaFechamentoCupom("OBRIGADO");
        timespec agora{};
        clock_gettime(CLOCK_REALTIME, &agora);
        char coo[8] = {};
        t.RetornaCOO(coo);
        char linha[64];
        const int k = std::snprintf(linha, sizeof linha, "%s %lld\n", ok == 1 ? coo : "0",
                                    (long long)agora.tv_sec * 1000000000LL + agora.tv_nsec);
        if (write(1, linha, size_t(k)) != k)
            return 1;
    }
    t.FechaPortaSerial();
    return 0;
}
