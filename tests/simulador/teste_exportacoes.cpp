// The library's surface: exactly the functions of the list, each answering within the
// sizes it documents, and nothing at all while the port is not open.
#include "Apoio.h"

#include <algorithm>
#include <elf.h>
#include <set>
#include <utility>

using ecf::I;
using ecf::N;
using ecf::O;
using ecf::R;
using ecf::T;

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

// The results a call may give: executed, not executed, or refused (the status query
// tells why). The model query answers with the model code itself.
bool ResultadoValido(ecf::Id id, int ret)
{
    return ret == 1 || ret == 0 || ret == -27 || (id == ecf::Id::VerificaModeloEcf && ret > 0);
}

// Runs the test in the test's own folder, so the files a call writes by a bare name
// go there.
class NaPasta {
public:
    explicit NaPasta(const std::filesystem::path &p) : antes_(std::filesystem::current_path())
    {
        std::filesystem::current_path(p);
    }
    ~NaPasta() { std::filesystem::current_path(antes_); }

private:
    std::filesystem::path antes_;
};

// Every function, called in the list's order with default arguments (so each finds the
// printer as the calls before it left it), gives a valid result and stays within its
// outputs: a text output NUL-terminated within its documented size, never a byte past
// its buffer; and when it executed, every output written.
TEST_F(Exportacoes, TodaFuncaoRespondeDentroDoTamanho)
{
    NaPasta pasta(dir_);
    for (int f = 0; f < ecf::TotalFuncoes; ++f) {
        const ecf::Id id = ecf::Id(f);
        if (id == ecf::Id::FechaPortaSerial)
            continue; // the port stays open for the functions after it
        SCOPED_TRACE(ecf::Funcoes[f].nome);
        Argumentos a(id);
        const int ret = Chama(id, a);
        EXPECT_TRUE(ResultadoValido(id, ret)) << ret;
        for (size_t k = 0; k < a.saidas().size(); ++k) {
            SCOPED_TRACE("output " + std::to_string(k + 1));
            EXPECT_TRUE(a.guardaIntacta(k));
            const ecf::DescrArg &d = a.descr().args[a.saidas()[k]];
            if (d.tipo == ecf::Tipo::TextoSaida || ret == 1)
                EXPECT_TRUE(a.escrita(k));
            if (d.tipo == ecf::Tipo::TextoSaida || d.tipo == ecf::Tipo::TextoReferencia)
                EXPECT_LE(a.saida(k).size(), size_t(d.tamanho));
        }
    }
}

// With every pointer null (text inputs read as empty, outputs have no place) no
// function fails otherwise than by its result.
TEST_F(Exportacoes, PonteirosNulosSaoIgnorados)
{
    NaPasta pasta(dir_);
    for (int f = 0; f < ecf::TotalFuncoes; ++f) {
        const ecf::Id id = ecf::Id(f);
        if (id == ecf::Id::FechaPortaSerial)
            continue;
        SCOPED_TRACE(ecf::Funcoes[f].nome);
        Argumentos a(id, true);
        const int ret = Chama(id, a);
        EXPECT_TRUE(ResultadoValido(id, ret)) << ret;
    }
}

// Places for one call of any function through any binding of the library: "0" for
// each text input, 0 for each integer input, a sentinel in each integer output, "x"
// all over each text output's buffer, no text by reference.
class Lugares {
public:
    explicit Lugares(ecf::Id id) : d_(ecf::Funcoes[int(id)]), inteiros_(size_t(d_.nargs), Sentinela)
    {
        for (int i = 0; i < d_.nargs; ++i)
            buffers_.emplace_back(
                d_.args[i].tipo == ecf::Tipo::TextoSaida ? size_t(d_.args[i].tamanho) + 1 : 0, 'x');
        refs_.assign(size_t(d_.nargs), nullptr);
    }

    template <class K> ecf::Raw<K> Para(int i)
    {
        constexpr ecf::Tipo t = ecf::Arg<K>::tipo;
        if constexpr (t == ecf::Tipo::TextoEntrada)
            return "0";
        else if constexpr (t == ecf::Tipo::InteiroEntrada)
            return 0;
        else if constexpr (t == ecf::Tipo::InteiroSaida)
            return &inteiros_[size_t(i)];
        else if constexpr (t == ecf::Tipo::TextoSaida)
            return buffers_[size_t(i)].data();
        else
            return &refs_[size_t(i)];
    }

    // Whether every output is as it was before the call.
    bool Intocadas() const
    {
        for (int i = 0; i < d_.nargs; ++i) {
            const size_t k = size_t(i);
            switch (d_.args[i].tipo) {
            case ecf::Tipo::InteiroSaida:
                if (inteiros_[k] != Sentinela)
                    return false;
                break;
            case ecf::Tipo::TextoSaida:
                if (std::count(buffers_[k].begin(), buffers_[k].end(), 'x') != long(buffers_[k].size()))
                    return false;
                break;
            case ecf::Tipo::TextoReferencia:
                if (refs_[k])
                    return false;
                break;
            default:
                break;
            }
        }
        return true;
    }

private:
    static constexpr int Sentinela = -123456789;
    const ecf::DescrFuncao &d_;
    std::vector<int> inteiros_;
    std::vector<std::vector<char>> buffers_;
    std::vector<char *> refs_;
};

template <class... K> int Invoca(ecf::Ponteiro<K...> f, Lugares &l)
{
    return [&]<size_t... Is>(std::index_sequence<Is...>)
    {
        return f(l.template Para<K>(int(Is))...);
    }
    (std::make_index_sequence<sizeof...(K)>{});
}

int ChamaEm(const ecf::Tabela &t, ecf::Id id, Lugares &l)
{
    switch (id) {
#define EXPORTACOES_CASO(nome, ...)                                                                          \
    case ecf::Id::nome:                                                                                      \
        return Invoca<__VA_ARGS__>(t.nome, l);
        ECF_FUNCOES(EXPORTACOES_CASO)
#undef EXPORTACOES_CASO
    default:
        break;
    }
    ADD_FAILURE() << "no such function " << int(id);
    return -999;
}

// Every function but the port's own, on a printer whose port is not open: 0, and not
// a byte of any output touched.
void NadaSemPorta(const ecf::Tabela &t)
{
    for (int f = 0; f < ecf::TotalFuncoes; ++f) {
        const ecf::Id id = ecf::Id(f);
        if (id == ecf::Id::AbrePortaSerial || id == ecf::Id::FechaPortaSerial)
            continue;
        SCOPED_TRACE(ecf::Funcoes[f].nome);
        Lugares l(id);
        EXPECT_EQ(ChamaEm(t, id, l), 0);
        EXPECT_TRUE(l.Intocadas()) << "a printer not connected leaves the caller's places as they were";
    }
}

// A printer never connected (a fresh copy of the library, so no earlier test opened
// its port) and one whose port was closed answer nothing until the port opens.
TEST_F(Exportacoes, SemPortaAbertaNadaResponde)
{
    NaPasta pasta(dir_);
    {
        SCOPED_TRACE("before the port is opened");
        const auto copia = dir_ / "libtalorix-nova.so";
        std::filesystem::copy_file(TALORIX_CAMINHO, copia);
        ecf::Tabela nova;
        ASSERT_TRUE(ecf::Liga(nova, copia.c_str()).ok());
        NadaSemPorta(nova);
        EXPECT_EQ(nova.FechaPortaSerial(), 0) << "nothing to close";
    }
    {
        SCOPED_TRACE("after the port is closed");
        ASSERT_EQ(Lib().FechaPortaSerial(), 1);
        NadaSemPorta(Lib());
        EXPECT_EQ(Lib().FechaPortaSerial(), 0) << "already closed";
    }
    // Opened again, the same printer answers as before.
    ASSERT_EQ(Lib().AbrePortaSerial(), 1);
    EXPECT_EQ(Ecf("NumeroReducoes").ret, 1);
    EXPECT_EQ(Ecf("NumeroReducoes").saidas, (std::vector<std::string>{"000000"}));
}

} // namespace
