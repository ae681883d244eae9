// Whether the windows can be shown, asked before the toolkit starts: from the
// platform the toolkit would take and what that platform needs.
#include "Exibicao.h"

#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// The variables each case starts without: the constructor below unsets all seven, so the process's
// own values never reach a case.
const char *const Variaveis[] = {
    "DISPLAY",         "WAYLAND_DISPLAY",     "QT_QPA_PLATFORM",    "XDG_SESSION_TYPE",
    "XDG_RUNTIME_DIR", "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP"};

// The variables of one case, and the process's own given back at the end.
class Ambiente {
public:
    // Saves the current values of the seven, unsets them, then sets only the case's own.
    explicit Ambiente(const std::map<std::string, std::string> &valores)
    {
        for (const char *v : Variaveis) {
            if (const char *atual = std::getenv(v))
                antes_[v] = atual;
            unsetenv(v);
        }
        for (const auto &[nome, valor] : valores)
            setenv(nome.c_str(), valor.c_str(), 1);
    }
    // Unsets all seven and puts back only those that were set before, so a variable absent at the
    // start is absent again.
    ~Ambiente()
    {
        for (const char *v : Variaveis)
            unsetenv(v);
        for (const auto &[nome, valor] : antes_)
            setenv(nome.c_str(), valor.c_str(), 1);
    }

private:
    std::map<std::string, std::string> antes_;
};

struct Caso {
    const char *nome;
    std::map<std::string, std::string> ambiente;
    std::vector<const char *> argumentos; // after the program's name
    bool disponivel;
    const char *motivo = ""; // a piece of the reason, when none
};

TEST(Exibicao, PlataformaEOQueElaPrecisa)
{
    QTemporaryDir runtime; // a runtime folder with no compositor's socket in it
    const std::string pasta = runtime.path().toStdString();
    // The argument wins over the variable: "-display :986" is named in the reason although DISPLAY
    // is ":0", and "-platform xcb" fails although QT_QPA_PLATFORM says offscreen. In a ";" list, a
    // later usable platform is enough.
    const Caso casos[] = {
        {"nada: o X, sem DISPLAY", {}, {}, false, "DISPLAY"},
        {"DISPLAY sem servidor", {{"DISPLAY", ":987"}}, {}, false, "DISPLAY=:987"},
        {"-display sem servidor, antes de DISPLAY", {{"DISPLAY", ":0"}}, {"-display", ":986"}, false, ":986"},
        {"offscreen pela variável", {{"QT_QPA_PLATFORM", "offscreen"}}, {}, true},
        {"minimal com opções", {{"QT_QPA_PLATFORM", "minimal:enable_fonts"}}, {}, true},
        {"offscreen pelo argumento", {}, {"-platform", "offscreen"}, true},
        {"offscreen com dois traços", {}, {"--platform", "offscreen"}, true},
        {"o argumento vale sobre a variável",
         {{"QT_QPA_PLATFORM", "offscreen"}},
         {"-platform", "xcb"},
         false,
         "DISPLAY"},
        {"xcb pedido sem DISPLAY", {{"QT_QPA_PLATFORM", "xcb"}}, {}, false, "DISPLAY"},
        {"a segunda da lista serve", {{"QT_QPA_PLATFORM", "xcb;offscreen"}}, {}, true},
        {"sessão Wayland sem compositor nem X",
         {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_RUNTIME_DIR", pasta}},
         {},
         false,
         "Wayland"},
        {"WAYLAND_DISPLAY sem soquete", {{"WAYLAND_DISPLAY", pasta + "/wayland-9"}}, {}, false, "wayland-9"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const Ambiente ambiente(c.ambiente);
        // argv as main would receive it: the program's name first and a null pointer last, which
        // the count passed below leaves out.
        std::vector<char *> argv = {const_cast<char *>("programa")};
        for (const char *a : c.argumentos)
            argv.push_back(const_cast<char *>(a));
        argv.push_back(nullptr);
        std::string motivo;
        EXPECT_EQ(ExibicaoDisponivel(int(argv.size()) - 1, argv.data(), &motivo), c.disponivel) << motivo;
        if (!c.disponivel) {
            // The reason must contain the case's fragment, such as ":986" or "wayland-9"; the
            // whole reason is printed when it does not.
            EXPECT_NE(motivo.find(c.motivo), std::string::npos) << motivo;
        }
    }
}

} // namespace
