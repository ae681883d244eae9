/*
 * Reads the command line before any window exists. AtendeOpcoes walks the arguments once: help and
 * version come from the Opcoes table and return their status, anything it cannot place is refused
 * with the usage on stderr and status 2, and nothing is returned when the console should start.
 * Toolkit options are matched against OpcoesQt only so that they and their values can be skipped.
 * PedePainel is a separate scan that only looks for --painel before a "--".
 */
#include "Opcoes.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#ifndef EXEMPLO_VERSAO
// Used when the build defines no version; Versao prints it after the program name.
#define EXEMPLO_VERSAO "0"
#endif

namespace {

int Ajuda();
int Versao();

// One row per option the console answers itself: a new option is one more row and its function.
struct Opcao {
    const char *longa;
    const char *curta;
    const char *descricao;
    int (*atende)();
};
// Each argument is compared with these rows before anything else, and the first match ends the
// walk with its function's status, so later arguments are never checked.
constexpr Opcao Opcoes[] = {
    {"--help", "-h", "mostra esta ajuda e sai", Ajuda},
    {"--version", "-v", "mostra a versão e sai", Versao},
};

// The options the toolkit takes from the command line (one dash or two): whether each
// is followed by a value, and whether the value may come after "=" ("-style=fusion").
struct OpcaoQt {
    const char *nome;
    bool valor;
    bool igual = false;
};
// With valor the next argument is skipped as the value; with igual the value may instead follow
// "=". -qmljsdebugger takes its value only after "=".
constexpr OpcaoQt OpcoesQt[] = {
    {"-platform", true},
    {"-platformpluginpath", true},
    {"-platformtheme", true},
    {"-plugin", true},
    {"-qwindowgeometry", true},
    {"-qwindowicon", true},
    {"-qwindowtitle", true},
    {"-session", true},
    {"-display", true},
    {"-name", true},
    {"-geometry", true},
    {"-style", true, true},
    {"-stylesheet", true, true},
    {"-qmljsdebugger", false, true},
    {"-reverse", false},
    {"-widgetcount", false},
    {"-sync", false},
    {"-nograb", false},
    {"-dograb", false},
};

void ImprimeAjuda(std::FILE *saida)
{
    std::fprintf(saida,
                 "Uso: exemplo-vendrel [OPÇÃO]\n"
                 "Console de teste e demonstração de uma impressora fiscal (ECF): cada operação\n"
                 "da biblioteca de acesso (libtalorix.so) pelo menu, com o resultado no registro.\n\n");
    for (const Opcao &o : Opcoes)
        std::fprintf(saida, "  %s, %-10s %s\n", o.curta, o.longa, o.descricao);
    std::fprintf(saida, "      --gravar ARQUIVO  abre a janela com a biblioteca de gravação na frente da\n"
                        "                        biblioteca de acesso: cada chamada vai para ARQUIVO\n"
                        "      --painel          abre também, ao lado, o painel da impressora virtual\n"
                        "                        (exemplo-vendrel-painel) sobre a mesma impressora\n");
    std::fprintf(saida, "\nSem opção, abre a janela. A biblioteca é procurada primeiro em LD_LIBRARY_PATH;\n"
                        "sem outra, a impressora virtual que acompanha o console. As opções do Qt\n"
                        "(-platform, -style, -display ...) também valem. Sem tela, rode-o numa tela\n"
                        "virtual: xvfb-run -a exemplo-vendrel\n");
}

int Ajuda()
{
    ImprimeAjuda(stdout);
    return 0;
}

int Versao()
{
    std::printf("exemplo-vendrel %s\n", EXEMPLO_VERSAO);
    return 0;
}

// The refusal: what is wrong, then the usage, and status 2.
int Recusa(const char *motivo, const char *argumento)
{
    std::fprintf(stderr, "exemplo-vendrel: %s: %s\n\n", motivo, argumento);
    ImprimeAjuda(stderr);
    return 2;
}

} // namespace

std::optional<int> AtendeOpcoes(int argc, char **argv)
{
    for (int i = 1; i < argc && argv[i]; ++i) {
        const std::string_view a = argv[i];
        if (a == "--") {
            // The console takes no other argument: whatever follows is refused.
            if (i + 1 < argc && argv[i + 1])
                return Recusa("argumento inesperado", argv[i + 1]);
            break;
        }
        bool conhecida = false;
        for (const Opcao &o : Opcoes)
            if (a == o.longa || a == o.curta)
                return o.atende();
        if (a == "--gravar") {
            if (i + 1 >= argc || !argv[i + 1] || !*argv[i + 1])
                return Recusa("falta o arquivo da opção", "--gravar");
            ++i;
            continue;
        }
        if (a == "--painel") // the window starts, and the panel beside it (PedePainel)
            continue;
        // "--gravar=" with nothing after it is refused; any other text after "=" is accepted here
        // unchecked.
        if (a.substr(0, 9) == "--gravar=") {
            if (a.size() == 9)
                return Recusa("falta o arquivo da opção", "--gravar");
            continue;
        }
        // The toolkit's options, "-style NAME" or "-style=NAME".
        std::string_view qt = a.substr(0, 2) == "--" ? a.substr(1) : a;
        for (const OpcaoQt &o : OpcoesQt) {
            const std::string_view nome = o.nome;
            if (qt == nome) {
                // Only a missing next argument is refused; an empty one is taken as the value,
                // unlike the file after --gravar.
                if (o.valor && (i + 1 >= argc || !argv[i + 1]))
                    return Recusa("falta o valor da opção", argv[i]);
                i += o.valor ? 1 : 0;
                conhecida = true;
                break;
            }
            // E.g. "-style=fusion": size 13 > 6 + 1, prefix "-style", "=" at index 6. "-style="
            // alone has size 7, fails the size test and is refused as unknown.
            if (o.igual && qt.size() > nome.size() + 1 && qt.substr(0, nome.size()) == nome &&
                qt[nome.size()] == '=') {
                conhecida = true;
                break;
            }
        }
        if (conhecida)
            continue;
        // A lone "-" is reported as an unexpected argument, not an unknown option.
        return Recusa(a.substr(0, 1) == "-" && a.size() > 1 ? "opção desconhecida" : "argumento inesperado",
                      argv[i]);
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
