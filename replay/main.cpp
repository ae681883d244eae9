// exemplo-vendrel-reproduz: replays a trace of driver calls on a driver library and
// says where the answers differ from the recording.
//
//   exemplo-vendrel-reproduz [options] TRACE
//     --biblioteca PATH   the library to replay on (default: the bundled one)
//     --banco FILE        start from a copy of this printer database (never the file itself)
//     --pasta DIR         the printer's and the files' folder, kept afterwards
//                         (default: a temporary folder, removed at the end)
//     --regras FILE       outputs expected to differ (see regras-talorix.jsonl)
//     --fixa-relogio      the bundled printer's clock at each call's recorded moment
//     --json FILE         the report as JSON as well
//
// Exit status: 0 the same answers, 1 divergences, 2 the trace, the library or an
// option could not be used, or the replay was interrupted.
#include "Caminhos.h"
#include "Declaracoes.h"
#include "Reproducao.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char *Nome = "exemplo-vendrel-reproduz";
// The console's working folder, where bare file names land.
constexpr const char *PastaTrabalho = "C:\\KORVA";

// Ctrl-C or a termination: the replay stops after the call in progress, so that the
// temporary printer is still removed.
volatile std::sig_atomic_t parar = 0;
extern "C" void Para(int)
{
    parar = 1;
}

struct Argumentos {
    std::string rastro, biblioteca, banco, pasta, regras, json;
    bool fixaRelogio = false;
};

int Uso(const char *erro)
{
    if (erro)
        std::fprintf(stderr, "%s: %s\n", Nome, erro);
    std::fprintf(
        stderr,
        "usage: %s [--biblioteca PATH] [--banco FILE] [--pasta DIR] [--regras FILE] [--fixa-relogio]\n"
        "       [--json FILE] TRACE\n",
        Nome);
    return 2;
}

// The bundled library: beside the program's own library folder, built or installed.
std::string BibliotecaEmbutida()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    for (const char *p : {"../lib/libtalorix.so", "../" PASTA_BIBLIOTECA_INSTALADA "/libtalorix.so"})
        if (const fs::path c = exe.parent_path() / p; fs::exists(c, ec))
            return c.lexically_normal().string();
    return ecf::NomeBiblioteca;
}

} // namespace

int main(int argc, char **argv)
{
    Argumentos a;
    for (int i = 1; i < argc; ++i) {
        const std::string o = argv[i];
        const auto valor = [&](std::string &destino) {
            if (i + 1 >= argc)
                return false;
            destino = argv[++i];
            return true;
        };
        bool ok = true;
        if (o == "--biblioteca")
            ok = valor(a.biblioteca);
        else if (o == "--banco")
            ok = valor(a.banco);
        else if (o == "--pasta")
            ok = valor(a.pasta);
        else if (o == "--regras")
            ok = valor(a.regras);
        else if (o == "--json")
            ok = valor(a.json);
        else if (o == "--fixa-relogio")
            a.fixaRelogio = true;
        else if (o == "--help" || o == "-h")
            return Uso(nullptr), 0;
        else if (!o.empty() && o[0] == '-')
            return Uso(("unknown option " + o).c_str());
        else if (a.rastro.empty())
            a.rastro = o;
        else
            return Uso("only one trace");
        if (!ok)
            return Uso((o + " needs a value").c_str());
    }
    if (a.rastro.empty())
        return Uso("no trace named");
    std::error_code ec;
    // The names given are the caller's: read against the folder it was started in.
    for (std::string *c : {&a.rastro, &a.banco, &a.pasta, &a.regras, &a.json})
        if (!c->empty())
            *c = fs::absolute(*c, ec).string();

    std::ifstream rastro(a.rastro);
    if (!rastro)
        return std::fprintf(stderr, "%s: cannot read the trace %s: %s\n", Nome, a.rastro.c_str(),
                            std::strerror(errno)),
               2;
    reproducao::Regras regras;
    if (!a.regras.empty() && !regras.Carrega(a.regras, [&](long n, const std::string &e) {
            std::fprintf(stderr, "%s: %s, line %ld: %s; skipped\n", Nome, a.regras.c_str(), n, e.c_str());
        }))
        return std::fprintf(stderr, "%s: cannot read the rules %s\n", Nome, a.regras.c_str()), 2;

    // The printer's folder: a new printer, or a copy of the database named, and the
    // files it writes, all apart from the user's own.
    const bool temporaria = a.pasta.empty();
    fs::path pasta;
    if (temporaria) {
        std::string modelo = (fs::temp_directory_path(ec) / "exemplo-vendrel-reproduz-XXXXXX").string();
        if (!mkdtemp(modelo.data()))
            return std::fprintf(stderr, "%s: cannot make a temporary folder\n", Nome), 2;
        pasta = modelo;
    } else {
        pasta = a.pasta;
        if (fs::exists(pasta / "exemplo-vendrel", ec))
            return std::fprintf(stderr, "%s: %s already holds a printer; name a new folder\n", Nome,
                                pasta.c_str()),
                   2;
    }
    const auto limpa = [&] {
        if (temporaria)
            fs::remove_all(pasta, ec);
    };
    // TALORIX_SCRIPT and TALORIX_TRACE, when set, steer and trace the replay itself.
    setenv("XDG_DATA_HOME", pasta.c_str(), 1);
    const fs::path dados = pasta / "exemplo-vendrel";
    fs::create_directories(dados, ec);
    if (!a.banco.empty()) {
        const fs::path banco = a.banco;
        if (!fs::copy_file(banco, dados / "impressora.db", ec)) {
            std::fprintf(stderr, "%s: cannot copy the database %s: %s\n", Nome, banco.c_str(),
                         ec.message().c_str());
            return limpa(), 2;
        }
        // Its paper roll with it, so the printer finds the roll its journal expects.
        if (const fs::path rolo = banco.parent_path() / "bobina.txt"; fs::exists(rolo, ec))
            fs::copy_file(rolo, dados / "bobina.txt", ec);
    }
    const fs::path trabalho = ecf::MapeiaCaminho(PastaTrabalho);
    fs::create_directories(trabalho, ec);
    if (chdir(trabalho.c_str()) != 0) {
        std::fprintf(stderr, "%s: cannot enter %s\n", Nome, trabalho.c_str());
        return limpa(), 2;
    }

    const std::string biblioteca = a.biblioteca.empty() ? BibliotecaEmbutida() : a.biblioteca;
    static ecf::Tabela tabela;
    const ecf::ResultadoLigacao l = ecf::Liga(tabela, biblioteca.c_str());
    if (!l.carregada) {
        std::fprintf(stderr, "%s: cannot load %s: %s\n", Nome, biblioteca.c_str(), l.erroCarga.c_str());
        return limpa(), 2;
    }
    for (const std::string &f : l.faltando)
        std::fprintf(stderr, "%s: %s lacks %s; its calls answer 0\n", Nome, biblioteca.c_str(), f.c_str());

    reproducao::Opcoes o;
    o.parar = &parar;
    std::signal(SIGINT, Para);
    std::signal(SIGTERM, Para);
    o.fixaRelogio = a.fixaRelogio;
    o.regras = a.regras.empty() ? nullptr : &regras;
    o.progresso = [](const reproducao::Relatorio &r, long linha) {
        std::fprintf(stderr, "%s: %llu calls replayed (line %ld), %llu answered otherwise\n", Nome,
                     r.chamadas, linha, r.divergentes);
    };
    const reproducao::Relatorio r = reproducao::Reproduz(rastro, tabela, o);
    for (const auto &[linha, motivo] : r.primeirasIgnoradas)
        std::fprintf(stderr, "%s: %s, line %ld: %s; skipped\n", Nome, a.rastro.c_str(), linha,
                     motivo.c_str());
    if (r.linhasIgnoradas > long(r.primeirasIgnoradas.size()))
        std::fprintf(stderr, "%s: and %ld more broken lines skipped\n", Nome,
                     r.linhasIgnoradas - long(r.primeirasIgnoradas.size()));
    r.Escreve(std::cout);
    if (!temporaria)
        std::cout << "printer and files in " << pasta.string() << '\n';
    std::cout.flush();
    int status = r.Status();
    if (!a.json.empty()) {
        std::ofstream j(a.json);
        j << r.Json(a.rastro, biblioteca);
        if (!j) {
            std::fprintf(stderr, "%s: cannot write the report %s\n", Nome, a.json.c_str());
            status = 2;
        }
    }
    limpa();
    return status;
}
