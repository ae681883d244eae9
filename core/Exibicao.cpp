/*
 * Decides, before the GUI toolkit starts, whether any platform it would pick can reach a display.
 * Plataformas builds the ordered platform list from the session environment, QT_QPA_PLATFORM and a
 * "-platform" argument, each later source replacing the earlier one. ExibicaoDisponivel walks that
 * list: it probes an X server through libxcb loaded at run time, checks that a Wayland socket
 * exists, and accepts any other name without a probe. The reasons from failed probes are joined
 * with "; " and handed back, and AvisaSemExibicao prints them with a suggestion to run under
 * xvfb-run -a.
 */
#include "Exibicao.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace {

// An unset variable and an empty one both give "".
std::string Variavel(const char *nome)
{
    const char *v = std::getenv(nome);
    return v ? v : "";
}

// The value of a toolkit option ("-platform NAME", "--platform NAME"), the last one given.
std::string Argumento(int argc, char **argv, std::string_view opcao)
{
    std::string valor;
    // The bound i + 1 < argc means an option given as the last argument has no value and is
    // ignored.
    for (int i = 1; i + 1 < argc && argv[i]; ++i) {
        std::string_view a = argv[i];
        // "--platform" becomes "-platform" by dropping one dash, so both spellings match the
        // single-dash name.
        if (a.substr(0, 2) == "--")
            a.remove_prefix(1);
        // ++i consumes the value so it is never read as an option itself; a later occurrence
        // overwrites an earlier one.
        if (a == opcao)
            valor = argv[++i] ? argv[i] : "";
    }
    return valor;
}

std::string Minusculas(std::string t)
{
    // Only ASCII letters are lowered; other bytes, including UTF-8 ones, pass unchanged.
    for (char &c : t)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return t;
}

// The platforms the toolkit tries, in order, as it chooses them.
std::vector<std::string> Plataformas(int argc, char **argv)
{
    std::string nomes = "xcb";
    const bool sessaoWayland =
        !Variavel("WAYLAND_DISPLAY").empty() || Variavel("XDG_SESSION_TYPE") == "wayland";
    // A GNOME session keeps "xcb" alone even under Wayland; e.g.
    // XDG_CURRENT_DESKTOP="ubuntu:GNOME" lowers to a string containing "gnome".
    const bool gnome = Minusculas(Variavel("XDG_CURRENT_DESKTOP")).find("gnome") != std::string::npos ||
                       Minusculas(Variavel("XDG_SESSION_DESKTOP")).find("gnome") != std::string::npos;
    if (sessaoWayland && !gnome)
        nomes = "wayland;xcb";
    if (const std::string v = Variavel("QT_QPA_PLATFORM"); !v.empty())
        nomes = v;
    if (const std::string a = Argumento(argc, argv, "-platform"); !a.empty())
        nomes = a;
    std::vector<std::string> lista;
    // The bound inicio <= size lets the last piece be read. For "wayland;xcb": fim=7 gives
    // "wayland", inicio=8; then find fails, fim=11 gives "xcb", inicio=12 ends the loop. Empty
    // pieces are dropped.
    for (size_t inicio = 0; inicio <= nomes.size();) {
        const size_t fim = std::min(nomes.find(';', inicio), nomes.size());
        // "xcb:opção=valor": the platform's own options follow its name.
        std::string nome = nomes.substr(inicio, fim - inicio);
        // With no ':' the find returns npos and the whole name is kept.
        nome = nome.substr(0, nome.find(':'));
        if (!nome.empty())
            lista.push_back(nome);
        inicio = fim + 1;
    }
    return lista;
}

// An X server that takes a connection, asked through the X library the toolkit uses.
bool ServidorX(const std::string &tela, std::string &motivo)
{
    if (tela.empty()) {
        motivo = "DISPLAY não está definido";
        return false;
    }
    // Loaded at run time, so the program starts even where libxcb is absent; RTLD_LOCAL keeps its
    // symbols out of later lookups.
    void *xcb = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (!xcb) {
        motivo = "a biblioteca do X (libxcb.so.1) não está instalada";
        return false;
    }
    using Conecta = void *(*)(const char *, int *);
    using TemErro = int (*)(void *);
    using Desconecta = void (*)(void *);
    const auto conecta = reinterpret_cast<Conecta>(dlsym(xcb, "xcb_connect"));
    const auto temErro = reinterpret_cast<TemErro>(dlsym(xcb, "xcb_connection_has_error"));
    const auto desconecta = reinterpret_cast<Desconecta>(dlsym(xcb, "xcb_disconnect"));
    bool ok = false;
    if (conecta && temErro && desconecta) {
        void *conexao = conecta(tela.c_str(), nullptr);
        // xcb_connect can return a non-null connection in an error state, so the error check is
        // needed, and every non-null connection is released.
        ok = conexao && temErro(conexao) == 0;
        if (conexao)
            desconecta(conexao);
    }
    // Closed only after disconnecting, since the function pointers are invalid once the library is
    // unloaded.
    dlclose(xcb);
    if (!ok)
        motivo = "o servidor X de DISPLAY=" + tela + " não aceita a conexão";
    return ok;
}

// A Wayland compositor's socket: WAYLAND_DISPLAY (wayland-0 when unset), a path or a
// name in XDG_RUNTIME_DIR.
bool SoqueteWayland(std::string &motivo)
{
    std::string nome = Variavel("WAYLAND_DISPLAY");
    if (nome.empty())
        nome = "wayland-0";
    const std::string pasta = Variavel("XDG_RUNTIME_DIR");
    // An absolute name is used as it stands; a relative one needs XDG_RUNTIME_DIR, e.g.
    // /run/user/1000 plus wayland-0. Without it the path stays empty and the probe fails.
    const std::string caminho = nome[0] == '/' ? nome : pasta.empty() ? std::string() : pasta + "/" + nome;
    struct stat s {};
    // The path must exist and be a socket; a regular file of that name does not count.
    if (!caminho.empty() && stat(caminho.c_str(), &s) == 0 && S_ISSOCK(s.st_mode))
        return true;
    motivo = "não há compositor Wayland em " + (caminho.empty() ? nome : caminho);
    return false;
}

} // namespace

// The first usable platform wins. Reasons pile up only while every earlier platform has failed.
bool ExibicaoDisponivel(int argc, char **argv, std::string *motivo)
{
    std::string porque;
    for (const std::string &p : Plataformas(argc, argv)) {
        std::string m;
        if (p == "xcb") {
            // A "-display" argument takes precedence over DISPLAY.
            std::string tela = Argumento(argc, argv, "-display");
            if (tela.empty())
                tela = Variavel("DISPLAY");
            if (ServidorX(tela, m))
                return true;
        } else if (p.rfind("wayland", 0) == 0) {
            if (SoqueteWayland(m))
                return true;
        } else {
            // offscreen, minimal, vnc, the framebuffer ones: no display to ask for.
            return true;
        }
        // With "wayland;xcb" both failing, the text becomes the Wayland reason, then "; ", then
        // the X reason.
        porque += (porque.empty() ? "" : "; ") + m;
    }
    // motivo is written only on failure.
    if (motivo)
        *motivo = porque;
    return false;
}

void AvisaSemExibicao(const char *programa, const char *comando, const std::string &motivo)
{
    // A null or empty comando falls back to programa in the suggested command line.
    std::fprintf(stderr,
                 "%s: não há tela onde abrir a janela (%s).\n"
                 "Rode-o numa tela virtual: xvfb-run -a %s\n",
                 programa, motivo.c_str(), comando && *comando ? comando : programa);
}
