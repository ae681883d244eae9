#include "Opcoes.h"

#include <cstdio>
#include <cstring>

#ifndef EXEMPLO_VERSAO
#define EXEMPLO_VERSAO "0"
#endif

namespace {

int Ajuda();
int Versao();

// One row per option: a new option is one more row and its function.
struct Opcao {
    const char *longa;
    const char *curta;
    const char *descricao;
    int (*atende)();
};
constexpr Opcao Opcoes[] = {
    {"--help", "-h", "mostra esta ajuda e sai", Ajuda},
    {"--version", "-v", "mostra a versão e sai", Versao},
};

int Ajuda()
{
    std::printf("Uso: exemplo-vendrel [OPÇÃO]\n"
                "Console de teste e demonstração de uma impressora fiscal (ECF): cada operação\n"
                "da biblioteca de acesso (libtalorix.so) pelo menu, com o resultado no registro.\n\n");
    for (const Opcao &o : Opcoes)
        std::printf("  %s, %-10s %s\n", o.curta, o.longa, o.descricao);
    std::printf("      --gravar ARQUIVO  abre a janela com a biblioteca de gravação na frente da\n"
                "                        biblioteca de acesso: cada chamada vai para ARQUIVO\n"
                "      --painel          abre também, ao lado, o painel da impressora virtual\n"
                "                        (exemplo-vendrel-painel) sobre a mesma impressora\n");
    std::printf("\nSem opção, abre a janela. A biblioteca é procurada primeiro em LD_LIBRARY_PATH;\n"
                "sem outra, a impressora virtual que acompanha o console.\n");
    return 0;
}

int Versao()
{
    std::printf("exemplo-vendrel %s\n", EXEMPLO_VERSAO);
    return 0;
}

} // namespace

std::optional<int> AtendeOpcoes(int argc, char **argv)
{
    for (int i = 1; i < argc && argv[i]; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            break;
        for (const Opcao &o : Opcoes)
            if (std::strcmp(argv[i], o.longa) == 0 || std::strcmp(argv[i], o.curta) == 0)
                return o.atende();
    }
    return std::nullopt;
}

bool PedePainel(int argc, char **argv)
{
    for (int i = 1; i < argc && argv[i]; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            break;
        if (std::strcmp(argv[i], "--painel") == 0)
            return true;
    }
    return false;
}
