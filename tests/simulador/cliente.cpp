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
//   talorix_cliente encher N
//                            sells whole receipts (long descriptions) while no file of the process may grow
//                            past N bytes (a disk that fills), up to the first refusal;
//                            prints "cheio recibos=R banco=B log=W st3=S". Then the room
//                            comes back (the size limit is lifted) and it sells once
//                            more: "depois=V". The folder of the printer's files is
//                            $XDG_DATA_HOME/exemplo-vendrel.
//   talorix_cliente retorno  opens the port and writes RETORNO.TXT without end, by each of
//                            its writers in turn, and the fiscal memory image MF.BIN;
//                            "R\n" after each one accepted.
//   talorix_cliente retorno N
//                            the same writers once each while no file may grow past N
//                            bytes: "retorno=A,B,C,D" (their results).
//   talorix_cliente atexit antes|depois [BIBLIOTECA]
//                            an exit handler of the program's, registered before or after
//                            the library is bound (BIBLIOTECA, or the built one), sells an
//                            item and closes the port: "saida venda=V fecha=F". The
//                            program opens the port and returns from main.
#include "Declaracoes.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

ecf::Tabela tabela; // outlives main: the exit handler calls through it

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

long long Tamanho(const std::string &arquivo)
{
    struct stat st {};
    return stat(arquivo.c_str(), &st) == 0 ? (long long)st.st_size : -1;
}

// A receipt of three items with the longest description: much data for each store.
bool Recibo(ecf::Tabela &t)
{
    if (t.AbreCupom(nullptr) != 1)
        return false;
    const std::string descricao(200, 'D');
    for (int i = 0; i < 3; ++i)
        if (t.VendeItem("1", descricao.c_str(), "T1800", "I", "1", 2, "1,00", "D", "0") != 1)
            return false;
    return t.IniciaFechamentoCupom("D", "$", "0") == 1 && t.EfetuaFormaPagamento("Dinheiro", "100,00") == 1 &&
           t.TerminaFechamentoCupom("OBRIGADO") == 1;
}

int Encher(ecf::Tabela &t, long long limite)
{
    // Writing past the limit fails with EFBIG instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit r{};
    getrlimit(RLIMIT_FSIZE, &r);
    const rlim_t antes = r.rlim_cur;
    r.rlim_cur = rlim_t(limite);
    setrlimit(RLIMIT_FSIZE, &r);
    if (t.AbrePortaSerial() != 1) {
        Escreve("porta fechada\n");
        return 1;
    }
    long recibos = 0;
    while (recibos < 100000 && Recibo(t))
        ++recibos;
    int ack = 0, st1 = 0, st2 = 0, st3 = 0;
    t.RetornoImpressoraMFD(&ack, &st1, &st2, &st3);
    const char *xdg = std::getenv("XDG_DATA_HOME");
    const std::string pasta = std::string(xdg ? xdg : ".") + "/exemplo-vendrel/";
    char linha[256];
    std::snprintf(linha, sizeof linha, "cheio recibos=%ld banco=%lld log=%lld st3=%d\n", recibos,
                  Tamanho(pasta + "impressora.db"), Tamanho(pasta + "impressora.db-wal"), st3);
    Escreve(linha);
    r.rlim_cur = antes;
    setrlimit(RLIMIT_FSIZE, &r);
    t.AbreCupom(nullptr); // refused when the refusal came inside a receipt
    const int venda = t.VendeItem("1", "TESTE", "T1800", "I", "1", 2, "1,00", "D", "0");
    std::snprintf(linha, sizeof linha, "depois=%d\n", venda);
    Escreve(linha);
    t.FechaPortaSerial();
    return 0;
}

// The commands that write RETORNO.TXT.
int Retorno(ecf::Tabela &t, int qual)
{
    switch (qual) {
    case 0:
        return t.LeituraXSerial();
    case 1:
        return t.LeituraMemoriaFiscalSerialReducao("0001", "9999");
    case 2:
        return t.LeituraMemoriaFiscalSerialDataMFD("01/01/00", "31/12/99", "C");
    case 3:
        return t.LeituraLeiautesCheques();
    default:
        return t.DownloadMF("MF.BIN");
    }
}

int Retornos(ecf::Tabela &t, long long limite)
{
    if (t.AbrePortaSerial() != 1) {
        Escreve("porta ocupada\n");
        return 1;
    }
    if (limite > 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit r{};
        getrlimit(RLIMIT_FSIZE, &r);
        r.rlim_cur = rlim_t(limite);
        setrlimit(RLIMIT_FSIZE, &r);
        char linha[64];
        std::snprintf(linha, sizeof linha, "retorno=%d,%d,%d,%d\n", Retorno(t, 0), Retorno(t, 1),
                      Retorno(t, 2), Retorno(t, 3));
        Escreve(linha);
        return 0;
    }
    for (int i = 0;; i = (i + 1) % 5)
        if (Retorno(t, i) == 1)
            Escreve("R\n");
}

void AoSair()
{
    const int venda = tabela.VendeItem("1", "TESTE", "T1800", "I", "1", 2, "1,00", "D", "0");
    const int fecha = tabela.FechaPortaSerial();
    char linha[64];
    std::snprintf(linha, sizeof linha, "saida venda=%d fecha=%d\n", venda, fecha);
    Escreve(linha);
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
    ecf::Tabela &t = tabela;
    const bool saida = argc > 2 && std::strcmp(argv[1], "atexit") == 0;
    if (saida && std::strcmp(argv[2], "antes") == 0)
        std::atexit(AoSair);
    const char *biblioteca = saida && argc > 3 ? argv[3] : TALORIX_CAMINHO;
    ecf::ResultadoLigacao r = ecf::Liga(t, biblioteca);
    if (!r.ok()) {
        std::fprintf(stderr, "não foi possível ligar %s\n", biblioteca);
        return 2;
    }
    if (saida) {
        if (std::strcmp(argv[2], "depois") == 0)
            std::atexit(AoSair);
        if (t.AbrePortaSerial() != 1)
            Escreve("porta fechada\n");
        t.AbreCupom(nullptr); // refused when an earlier run left one open
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "retorno") == 0)
        return Retornos(t, argc > 2 ? std::atoll(argv[2]) : 0);
    if (argc > 2 && std::strcmp(argv[1], "encher") == 0)
        return Encher(t, std::atoll(argv[2]));
    if (argc > 1 && std::strcmp(argv[1], "porta") == 0)
        return Porta(t);
    if (argc > 1 && std::strcmp(argv[1], "vendas") == 0)
        return Vendas(t);
    if (argc > 1 && std::strcmp(argv[1], "morre") == 0)
        return Morre(t);
    std::fprintf(stderr, "uso: %s porta|vendas|morre|encher N|retorno [N]|atexit antes|depois [BIBLIOTECA]\n",
                 argv[0]);
    return 2;
}
