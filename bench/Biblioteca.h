// What the benchmarks of the bundled printer share: the library bound once by its path
// (TALORIX_CAMINHO, set by the build for each benchmark), and folders of their own.
#pragma once
#include "Declaracoes.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

// The bundled library, bound at the first use; a benchmark that cannot bind it ends with 2.
inline ecf::Tabela &Lib()
{
    static ecf::Tabela t;
    static const bool ok = ecf::Liga(t, TALORIX_CAMINHO).ok();
    if (!ok) {
        std::fprintf(stderr, "cannot bind %s\n", TALORIX_CAMINHO);
        std::exit(2);
    }
    return t;
}

// A new, empty folder `nome` beside the build. Benchmark folders live on the disk, not
// in a memory file system, so a commit costs what it costs a user.
inline std::filesystem::path PastaNova(const char *nome)
{
    std::filesystem::path p = std::filesystem::current_path() / nome;
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}
