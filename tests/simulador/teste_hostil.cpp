// Arguments no console would send: every function, called many times in a random
// order with long texts, every byte, attribute escapes before accented letters,
// malformed numbers and dates, null pointers and extreme integers, answers within its
// buffers with 1, 0 or the refusal code; what reaches the roll and the journal is whole
// UTF-8, and the printer's memory stays readable. TALORIX_TESTE_RODADAS and
// TALORIX_TESTE_SEMENTE make the run longer or different (scripts/longo-impressora.sh).
#include "Apoio.h"

#include <random>
#include <unistd.h>

namespace {

class Hostil : public Ambiente {
protected:
    void SetUp() override
    {
        Ambiente::SetUp();
        // Files the printer writes under bare names land in the test's folder.
        anterior_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
    }
    void TearDown() override
    {
        std::filesystem::current_path(anterior_);
        Ambiente::TearDown();
    }
    std::filesystem::path anterior_;
};

TEST_F(Hostil, ArgumentosEstranhosNuncaPassamDoBuffer)
{
    std::string todos;
    for (int b = 1; b < 256; ++b)
        if (b != '/' && b != '\\') // file names stay in the test's folder
            todos += char(b);
    const std::vector<Argumentos::Entrada> valores = {std::string(),
                                                      std::string("0"),
                                                      std::string("-1"),
                                                      std::string(40, '9'),
                                                      std::string(100000, 'A'),
                                                      todos,
                                                      std::string("31/02/26"),
                                                      std::string("\x10"),
                                                      std::string("Re\x10\xE7"
                                                                  "al"),
                                                      std::string("\x10\xC1\x10\xE3o \x10"
                                                                  "E"),
                                                      std::string("1,2,3"),
                                                      std::string("  "),
                                                      std::string("T1800"),
                                                      std::string("Dinheiro"),
                                                      std::string("1"),
                                                      std::string("00000000010000"),
                                                      std::string("%s%n"),
                                                      nullptr,
                                                      0,
                                                      -1,
                                                      1,
                                                      63,
                                                      2147483647,
                                                      -2147483647 - 1};
    const unsigned long semente = TamanhoDaRodada("TALORIX_TESTE_SEMENTE", 4242);
    std::mt19937 sorte{unsigned(semente)};
    std::uniform_int_distribution<size_t> qual(0, valores.size() - 1);
    const unsigned long rodadas = TamanhoDaRodada("TALORIX_TESTE_RODADAS", 20);
    for (unsigned long rodada = 0; rodada < rodadas; ++rodada) {
        for (int f = 0; f < ecf::TotalFuncoes; ++f) {
            const ecf::Id id = ecf::Id(f);
            if (id == ecf::Id::AbrePortaSerial || id == ecf::Id::FechaPortaSerial)
                continue;
            Argumentos a(id);
            std::vector<Argumentos::Entrada> entradas;
            for (int i = 0; i < a.descr().nargs; ++i) {
                const ecf::Tipo t = a.descr().args[i].tipo;
                if (t != ecf::Tipo::TextoEntrada && t != ecf::Tipo::InteiroEntrada)
                    continue;
                // A text where a text goes, an integer where an integer goes.
                Argumentos::Entrada v;
                do
                    v = valores[qual(sorte)];
                while (std::holds_alternative<int>(v) != (t == ecf::Tipo::InteiroEntrada));
                entradas.push_back(v);
            }
            a.entradas(entradas);
            const int ret = Chama(id, a);
            EXPECT_TRUE(ret == 1 || ret == 0 || ret == -27)
                << a.descr().nome << " gave " << ret << " (seed " << semente << ", round " << rodada << ")";
            for (size_t k = 0; k < a.saidas().size(); ++k)
                EXPECT_TRUE(a.guardaIntacta(k)) << a.descr().nome << " wrote past output " << k;
        }
    }
    EXPECT_TRUE(Utf8Valido(LeArquivo(dir_ / "exemplo-vendrel" / "bobina.txt")));
    // The memory survives: the port opens again on the same state.
    const std::string coo = Ecf("RetornaCOO").saidas.at(0);
    ASSERT_EQ(Lib().FechaPortaSerial(), 1);
    ASSERT_EQ(Lib().AbrePortaSerial(), 1);
    EXPECT_EQ(Ecf("RetornaCOO").saidas.at(0), coo);
}

} // namespace
