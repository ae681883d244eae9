/*
 * Picks the library the console binds for the session. With no "--gravar" option it is the driver
 * library by name. With the option it finds the file that name resolves to, finds the recording
 * library beside the executable, and passes the target and the absolute recording file through
 * TALORIX_ALVO and TALORIX_GRAVACAO.
 */
#include "Gravacao.h"

#include "Declaracoes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <link.h>
#include <system_error>

namespace fs = std::filesystem;

std::optional<std::string> ArquivoDeGravacao(int argc, char **argv)
{
    constexpr std::string_view Opcao = "--gravar";
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // A trailing "--gravar" gives an empty text, which `PoeGravadorNaFrente` then refuses.
        if (a == Opcao)
            return i + 1 < argc ? std::string(argv[i + 1]) : std::string();
        // The prefix compared is the option plus one character, so "--gravar=log" gives "log" and
        // "--gravarX" matches nothing.
        if (a.substr(0, Opcao.size() + 1) == "--gravar=")
            return std::string(a.substr(Opcao.size() + 1));
    }
    return std::nullopt;
}

std::string PoeGravadorNaFrente(const std::string &arquivo, std::string &erro)
{
    std::error_code ec;
    if (arquivo.empty()) {
        erro = "falta o arquivo onde gravar";
        return {};
    }
    // The library the console would bind: searched as the binding searches, by name.
    void *h = dlopen(ecf::NomeBiblioteca, RTLD_LAZY | RTLD_LOCAL);
    if (!h) {
        const char *e = dlerror();
        erro = std::string("não foi possível carregar ") + ecf::NomeBiblioteca + ": " + (e ? e : "");
        return {};
    }
    link_map *m = nullptr;
    std::string alvo;
    // The link map gives the path the loader actually used. Canonicalising it resolves symlinks,
    // and a failure leaves `alvo` empty.
    if (dlinfo(h, RTLD_DI_LINKMAP, &m) == 0 && m && m->l_name && *m->l_name)
        alvo = fs::canonical(m->l_name, ec).string();
    // The handle only served to learn the path, so it is closed right away.
    dlclose(h);
    if (alvo.empty()) {
        erro = std::string("não se sabe onde está ") + ecf::NomeBiblioteca;
        return {};
    }
    // The recording library, in its folder beside the bundled one: built or installed.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    std::string gravador;
    // The build tree's folder is tried before the installed one, and the first file that exists
    // wins.
    for (const char *p :
         {"../lib/gravador/libtalorix.so", "../" PASTA_BIBLIOTECA_INSTALADA "/gravador/libtalorix.so"})
        if (const fs::path c = exe.parent_path() / p; fs::exists(c, ec)) {
            gravador = fs::canonical(c, ec).string();
            break;
        }
    if (gravador.empty()) {
        erro = "a biblioteca de gravação não está instalada ao lado do console";
        return {};
    }
    // Both paths are canonical, so equality means the recording library would forward calls to
    // itself.
    if (gravador == alvo) {
        erro = "a biblioteca achada pelo nome é a própria biblioteca de gravação";
        return {};
    }
    setenv("TALORIX_ALVO", alvo.c_str(), 1);
    setenv("TALORIX_GRAVACAO", fs::absolute(arquivo, ec).c_str(), 1);
    return gravador;
}

std::optional<std::string> BibliotecaDaSessao(int argc, char **argv)
{
    const std::optional<std::string> arquivo = ArquivoDeGravacao(argc, argv);
    if (!arquivo)
        return ecf::NomeBiblioteca;
    std::string erro;
    const std::string gravador = PoeGravadorNaFrente(*arquivo, erro);
    if (gravador.empty()) {
        std::fprintf(stderr, "exemplo-vendrel: --gravar: %s\n", erro.c_str());
        return std::nullopt;
    }
    return gravador;
}
