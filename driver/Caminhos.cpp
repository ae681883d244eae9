#include "Caminhos.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace ecf {

namespace {

bool igualSemCaixa(const std::string &a, const std::string &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Joins `parte` to `base`, preferring an existing entry whose name differs only in case.
fs::path junta(const fs::path &base, const std::string &parte)
{
    fs::path direto = base / parte;
    std::error_code ec;
    if (parte == "." || parte == ".." || fs::exists(direto, ec))
        return direto;
    fs::directory_iterator it(base.empty() ? fs::path(".") : base, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string nome = it->path().filename().string();
        if (igualSemCaixa(nome, parte))
            return base / nome;
    }
    return direto;
}

} // namespace

std::string PastaDrive(char letra)
{
    fs::path dados;
    if (const char *x = std::getenv("XDG_DATA_HOME"); x && *x)
        dados = x;
    else if (const char *h = std::getenv("HOME"); h && *h)
        dados = fs::path(h) / ".local" / "share";
    else
        dados = fs::temp_directory_path();
    return (dados / "exemplo-vendrel" /
            (std::string("drive_") + char(std::tolower(static_cast<unsigned char>(letra)))))
        .string();
}

std::string MapeiaCaminho(const std::string &caminhoWindows)
{
    std::string resto = caminhoWindows;
    fs::path base;
    // A path with a root (a drive's or this machine's) never climbs above it: ".." at
    // the root stays there, as on Windows, so "C:\KORVA\..\..\x" is "C:\x".
    bool raiz = false;
    if (resto.size() >= 2 && std::isalpha(static_cast<unsigned char>(resto[0])) && resto[1] == ':') {
        base = PastaDrive(resto[0]);
        resto = resto.substr(2);
        raiz = true;
    } else if (!resto.empty() && resto[0] == '/') {
        base = "/"; // already a path of this machine
        raiz = true;
    }
    // The parts after the base, ".." and "." taken away by name first, as Windows does.
    std::vector<std::string> partes;
    size_t i = 0;
    while (i <= resto.size()) {
        size_t j = resto.find_first_of("\\/", i);
        if (j == std::string::npos)
            j = resto.size();
        std::string parte = resto.substr(i, j - i);
        i = j + 1;
        if (parte.empty() || parte == ".")
            continue;
        if (parte != "..")
            partes.push_back(std::move(parte));
        else if (!partes.empty() && partes.back() != "..")
            partes.pop_back();
        else if (!raiz)
            partes.push_back(std::move(parte)); // a relative name may climb above the working folder
    }
    fs::path r = base;
    for (const std::string &parte : partes)
        r = r.empty() ? junta(fs::path(), parte) : junta(r, parte);
    return r.string();
}

} // namespace ecf
