#include "Caminhos.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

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
    if (resto.size() >= 2 && std::isalpha(static_cast<unsigned char>(resto[0])) && resto[1] == ':') {
        base = PastaDrive(resto[0]);
        resto = resto.substr(2);
    } else if (!resto.empty() && resto[0] == '/') {
        base = "/"; // already a path of this machine
    }
    fs::path r = base;
    size_t i = 0;
    while (i <= resto.size()) {
        size_t j = resto.find_first_of("\\/", i);
        if (j == std::string::npos)
            j = resto.size();
        std::string parte = resto.substr(i, j - i);
        if (!parte.empty())
            r = r.empty() ? junta(fs::path(), parte) : junta(r, parte);
        i = j + 1;
    }
    return r.string();
}

} // namespace ecf
