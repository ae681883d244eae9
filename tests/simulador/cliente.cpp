// A second process for the library's tests: it binds the built libtalorix.so on its
// own and does one job, reporting on stdout.
//
//   talorix_cliente porta    opens the port, then tries a sale; prints both results
//                            ("abre=N vende=N") and closes the port if it opened it.
//   talorix_cliente vendas   opens the port and sells without end: receipts of three
//                            items of 1,00, paid in cash. After each item the printer
//                            accepted it prints "V\n" (so the line reaches the reader
//                            only after the sale is stored).
//   talorix_cliente morre    opens the day and a receipt, sells an item of 12,90,
//                            prints "subtotal=TEXT" and kills itself (SIGKILL) with
//                            the receipt open: its last commands stay in the store's
//                            write-ahead log.
#include "Declaracoes.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

void Escreve(const char *s)
{
    // One write a line, so a kill never leaves half a line in the pipe.
    ssize_t n = write(1, s, std::strlen(s));
    (void)n;
}

int Porta(ecf::Tabela &t)
{
    const int abre = t.AbrePortaSerial();
    const int vende = t.VendeItem("1", "TESTE", "T1800", "I", "1", 2, "1,00", "D", "0");
    char linha[64];
    std::snprintf(linha, sizeof linha, "abre=%d vende=%d\n", abre, vende);
    Escreve(linha);
    if (abre == 1)
        t.FechaPortaSerial();
    return 0;
}

int Vendas(ecf::Tabela &t)
{
    if (t.AbrePortaSerial() != 1) {
        Escreve("porta ocupada\n");
        return 1;
    }
    for (;;) {
        // Whatever state a kill left, these steps bring the receipt to its end: the
        // ones that do not apply are refused.
        t.AbreCupom(nullptr);
        for (int i = 0; i < 3; ++i)
            if (t.VendeItem("1", "TESTE", "T1800", "I", "1", 2, "1,00", "D", "0") == 1)
                Escreve("V\n");
        t.IniciaFechamentoCupom("D", "$", "0");
        t.EfetuaFormaPagamento("Dinheiro", "100,00");
        t.TerminaFechamentoCupom("OBRIGADO");
    }
}

int Morre(ecf::Tabela &t)
{
    if (t.AbrePortaSerial() != 1 || t.AberturaDoDia("0", "") != 1 || t.AbreCupom(nullptr) != 1 ||
        t.VendeItem("7890001", "Leite", "T1800", "I", "1", 2, "000012,90", "$", "0") != 1) {
        Escreve("recusado\n");
        return 1;
    }
    char subtotal[15] = "";
    t.SubTotal(subtotal);
    char linha[64];
    std::snprintf(linha, sizeof linha, "subtotal=%s\n", subtotal);
    Escreve(linha);
    raise(SIGKILL);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    ecf::Tabela t;
    ecf::ResultadoLigacao r = ecf::Liga(t, TALORIX_CAMINHO);
    if (!r.ok()) {
        std::fprintf(stderr, "cannot bind %s\n", TALORIX_CAMINHO);
        return 2;
    }
    if (argc > 1 && std::strcmp(argv[1], "porta") == 0)
        return Porta(t);
    if (argc > 1 && std::strcmp(argv[1], "vendas") == 0)
        return Vendas(t);
    if (argc > 1 && std::strcmp(argv[1], "morre") == 0)
        return Morre(t);
    std::fprintf(stderr, "usage: %s porta|vendas|morre\n", argv[0]);
    return 2;
}
