// Support for the library's tests: the library bound through the console's binding,
// places for the arguments of any function of the list, and the process's
// environment, files and stderr.
#pragma once
#include "Declaracoes.h"

#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <variant>
#include <vector>

// The library under test, bound once from its build path.
ecf::Tabela &Lib();

// Id of the function exported as `nome` ("ECF_..."); fails the test when the list lacks it.
ecf::Id IdDe(const std::string &nome);

// Places for every argument of one function, built from its kinds in the list: a short
// text for each text input, 0 for each integer input, a sentinel in each integer
// output, and for each text output a buffer of its size plus the NUL, filled with "x"
// and followed by guard bytes that a call must never touch.
class Argumentos {
public:
    static constexpr int Sentinela = -123456789;
    static constexpr int Guarda = 32;
    static constexpr char ByteGuarda = '\x5A';

    // With `nulos`, every pointer (text inputs and all outputs) is null.
    explicit Argumentos(ecf::Id id, bool nulos = false);

    template <class K> ecf::Raw<K> Para(int i);

    // Input values, in the order of the function's input arguments (text inputs and
    // integer inputs, outputs skipped): a text (its bytes go as given), an integer, or
    // nullptr for a null text. Inputs not given keep their defaults.
    using Entrada = std::variant<std::string, int, std::nullptr_t>;
    void entradas(const std::vector<Entrada> &valores);

    const ecf::DescrFuncao &descr() const { return d_; }
    // Argument index of each output, in order.
    const std::vector<int> &saidas() const { return saidas_; }
    // Output k as text: an integer in decimal; a text up to its first NUL within its
    // buffer (size + 1 bytes); a text by reference up to its NUL or its documented length.
    std::string saida(size_t k) const;
    // The whole buffer of text output k (size + 1 bytes), NULs and all, as a reader
    // of a fixed layout sees it.
    std::string bruto(size_t k) const;
    // Whether output k was written: an integer changed, a text NUL-terminated within
    // its buffer, a reference set.
    bool escrita(size_t k) const;
    // Whether the guard bytes after text output k are untouched.
    bool guardaIntacta(size_t k) const;

private:
    const ecf::DescrFuncao &d_;
    bool nulos_;
    std::vector<int> saidas_;
    std::vector<int> inteiros_;
    std::vector<std::vector<char>> buffers_;
    std::vector<char *> refs_;
    std::vector<std::optional<Entrada>> entradas_;
};

// Calls function `id` of the library (or of the library bound in `t`) with the places in `a`.
int Chama(ecf::Id id, Argumentos &a);
int Chama(const ecf::Tabela &t, ecf::Id id, Argumentos &a);

// Calls the function exported as `nome` with default places; gives its result and
// its outputs as text (Argumentos::saida).
struct Resultado {
    int ret;
    std::vector<std::string> saidas;
};
Resultado Chama(const std::string &nome);

// Calls the function exported as `nome` ("ECF_VendeItem" or just "VendeItem") with the
// given inputs (see Argumentos::entradas); gives its result and outputs as text.
Resultado Ecf(const std::string &nome, const std::vector<Argumentos::Entrada> &entradas = {});
Resultado Ecf(const ecf::Tabela &t, const std::string &nome,
              const std::vector<Argumentos::Entrada> &entradas = {});

// What the status query reports now: ACK, ST1, ST2, ST3.
std::array<int, 4> StatusAgora();

std::string LeArquivo(const std::filesystem::path &p);
// Whether `s` is whole UTF-8 (no character cut).
bool Utf8Valido(std::string_view s);
// The size of a random run: the environment variable `variavel` when set to a number
// above 0 (scripts/longo-impressora.sh sets them for a longer run), else `padrao`.
unsigned long TamanhoDaRodada(const char *variavel, unsigned long padrao);
std::vector<std::string> LinhasDe(const std::filesystem::path &p);
void EscreveArquivo(const std::filesystem::path &p, const std::string &conteudo);

// Collects what is written to stderr (file descriptor 2) while it lives.
class CapturaStderr {
public:
    CapturaStderr();
    ~CapturaStderr();
    // Stops collecting and gives the text.
    std::string Texto();

private:
    int salvo_ = -1;
    std::filesystem::path arquivo_;
};

// Each test starts with neither variable set, a printer whose status is healthy, and a
// temporary folder of its own.
class Ambiente : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path dir_;
};

// The same, with bare file names landing in a working folder of the test's own.
class AmbienteComPasta : public Ambiente {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    std::filesystem::path anterior_;
};

// A run of talorix_cliente, the tests' second process, with `args`: its stdout read as
// it comes, its stderr kept in the file `erros` (the test's own stderr when empty).
// Killed when it is dropped still running.
class Processo {
public:
    explicit Processo(const std::vector<std::string> &args, const std::filesystem::path &erros = {});
    ~Processo();
    Processo(const Processo &) = delete;
    Processo &operator=(const Processo &) = delete;
    // The next line it writes, waiting at most `segundos` (what came, maybe nothing, when
    // none ended in time).
    std::string Linha(int segundos = 60);
    // Everything it wrote once it ended (killed first with `matar`).
    std::string Termina(bool matar);
    std::string Erros() const;

    pid_t pid = -1;
    int estado = -1; // as waitpid gives it, once ended

private:
    int saida_ = -1;
    std::filesystem::path erros_;
};
