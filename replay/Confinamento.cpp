#include "Confinamento.h"

#include "Caminhos.h"

#include <array>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace reproducao {

namespace {

// The file arguments, by function; the other functions name none (the files of fixed
// names, "RETORNO.TXT" and the like, are bare names and stay in the working folder).
struct ArquivosDe {
    ecf::Id id;
    std::vector<int> args;
};
const ArquivosDe Tabela[] = {
    {ecf::Id::RelatorioSintegraMFD, {1}},
    {ecf::Id::DownloadSB, {0}},
    {ecf::Id::DownloadMFD, {0}},
    {ecf::Id::DownloadMF, {0}},
    {ecf::Id::FormatoDadosMFD, {0, 1}},
    {ecf::Id::CapturaDocumentos, {3}},
    {ecf::Id::TabelaMercadoriasServicos3404, {0}},
    {ecf::Id::ReproduzirMemoriaFiscalMFD, {3, 4}},
    {ecf::Id::TEF_ImprimirRespostaCartao, {0}},
};

// Whether `p` is `raiz` or lies under it (both absolute and normal).
bool Dentro(const fs::path &p, const fs::path &raiz)
{
    auto a = p.begin(), b = raiz.begin();
    for (; b != raiz.end(); ++a, ++b) {
        if (b->empty())
            continue; // the empty last part of a folder's name ending in "/"
        if (a == p.end() || *a != *b)
            return false;
    }
    return true;
}

std::string Aparado(const std::string &s)
{
    const size_t i = s.find_first_not_of(" \t");
    if (i == std::string::npos)
        return {};
    return s.substr(i, s.find_last_not_of(" \t") - i + 1);
}

} // namespace

const std::vector<int> &ArgumentosDeArquivo(ecf::Id id)
{
    static const std::array<std::vector<int>, ecf::TotalFuncoes> porFuncao = [] {
        std::array<std::vector<int>, ecf::TotalFuncoes> r;
        for (const ArquivosDe &a : Tabela)
            r[size_t(a.id)] = a.args;
        return r;
    }();
    return porFuncao[size_t(id)];
}

std::string ForaDaPasta(const std::string &texto)
{
    // The library reads the text up to its first NUL, and may take the blanks around it
    // away: both forms must stay inside.
    const std::string nome = texto.substr(0, texto.find('\0'));
    for (const std::string &n : {nome, Aparado(nome)}) {
        if (n.empty())
            continue;
        const bool drive = n.size() >= 2 && std::isalpha(static_cast<unsigned char>(n[0])) && n[1] == ':';
        if (!drive && n[0] == '/')
            return "é um nome absoluto desta máquina";
        std::error_code ec;
        const fs::path raiz = fs::absolute(ecf::PastaDrive(drive ? n[0] : 'c'), ec).lexically_normal();
        const fs::path mapeado = fs::absolute(ecf::MapeiaCaminho(n), ec).lexically_normal();
        if (!Dentro(mapeado, raiz))
            return "sai da pasta do drive " + std::string(1, char(std::toupper(drive ? n[0] : 'c'))) + ":";
        // A link on the way would lead out as well.
        std::error_code ecReal, ecRaiz;
        const fs::path real = fs::weakly_canonical(mapeado, ecReal),
                       raizReal = fs::weakly_canonical(raiz, ecRaiz);
        if (ecReal || ecRaiz || !Dentro(real, raizReal))
            return "leva para fora da pasta da reprodução";
    }
    return {};
}

} // namespace reproducao
