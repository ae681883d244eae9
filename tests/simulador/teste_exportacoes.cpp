// The library's surface: exactly the functions of the list, each answering like a
// healthy printer within the sizes it documents.
#include "Apoio.h"

#include <elf.h>
#include <set>

namespace {

// Names of the symbols the shared object defines for others to bind (its dynamic
// symbol table), read from the file itself.
std::set<std::string> SimbolosExportados(const char *caminho)
{
    const std::string img = LeArquivo(caminho);
    std::set<std::string> r;
    if (img.size() < sizeof(Elf64_Ehdr) || img.compare(0, SELFMAG, ELFMAG) != 0 ||
        img[EI_CLASS] != ELFCLASS64) {
        ADD_FAILURE() << caminho << " is not a 64-bit ELF file";
        return r;
    }
    const auto *cab = reinterpret_cast<const Elf64_Ehdr *>(img.data());
    const auto *secoes = reinterpret_cast<const Elf64_Shdr *>(img.data() + cab->e_shoff);
    for (int s = 0; s < cab->e_shnum; ++s) {
        if (secoes[s].sh_type != SHT_DYNSYM)
            continue;
        const char *nomes = img.data() + secoes[secoes[s].sh_link].sh_offset;
        const auto *sim = reinterpret_cast<const Elf64_Sym *>(img.data() + secoes[s].sh_offset);
        for (size_t k = 0; k < secoes[s].sh_size / sizeof(Elf64_Sym); ++k)
            if (sim[k].st_shndx != SHN_UNDEF && sim[k].st_name != 0 &&
                ELF64_ST_BIND(sim[k].st_info) != STB_LOCAL)
                r.insert(nomes + sim[k].st_name);
    }
    return r;
}

class Exportacoes : public Ambiente {};

TEST_F(Exportacoes, SaoExatamenteAsFuncoesDaLista)
{
    std::set<std::string> lista;
    for (const ecf::DescrFuncao &d : ecf::Funcoes)
        lista.insert(d.nome);
    ASSERT_EQ(lista.size(), size_t(ecf::TotalFuncoes)) << "a name appears twice in the list";

    EXPECT_EQ(SimbolosExportados(TALORIX_CAMINHO), lista);

    ecf::Tabela t;
    ecf::ResultadoLigacao r = ecf::Liga(t, TALORIX_CAMINHO);
    EXPECT_TRUE(r.carregada) << r.erroCarga;
    EXPECT_TRUE(r.faltando.empty());
}

// Every function executes (1) and writes every output it has, NUL-terminated within
// the documented size, never touching a byte past the buffer.
TEST_F(Exportacoes, TodaFuncaoExecutaEPreencheSuasSaidasSemPassarDoTamanho)
{
    for (int f = 0; f < ecf::TotalFuncoes; ++f) {
        const ecf::Id id = ecf::Id(f);
        SCOPED_TRACE(ecf::Funcoes[f].nome);
        Argumentos a(id);
        EXPECT_EQ(Chama(id, a), 1);
        for (size_t k = 0; k < a.saidas().size(); ++k) {
            SCOPED_TRACE("output " + std::to_string(k + 1));
            EXPECT_TRUE(a.escrita(k));
            EXPECT_TRUE(a.guardaIntacta(k));
            const int i = a.saidas()[k];
            const ecf::DescrArg &d = a.descr().args[i];
            if (d.tipo == ecf::Tipo::TextoSaida || d.tipo == ecf::Tipo::TextoReferencia) {
                EXPECT_FALSE(a.saida(k).empty());
                EXPECT_LE(a.saida(k).size(), size_t(d.tamanho));
            }
        }
    }
}

TEST_F(Exportacoes, PonteirosNulosSaoIgnorados)
{
    for (int f = 0; f < ecf::TotalFuncoes; ++f) {
        SCOPED_TRACE(ecf::Funcoes[f].nome);
        Argumentos a(ecf::Id(f), true);
        EXPECT_EQ(Chama(ecf::Id(f), a), 1);
    }
}

} // namespace
