/*
 * Test helpers for the library: binding it once, preparing arguments for any function in the list,
 * calling it by id, and reading its outputs back, plus file, environment, stderr and child-process
 * utilities. An Argumentos is built from a function's descriptor, optionally given inputs with
 * entradas, then passed to Chama. Chama calls Para once per argument to hand the function the
 * right pointer or value. Afterwards saida, bruto, escrita and guardaIntacta read the same
 * per-argument vectors. Ambiente and AmbienteComPasta give each test a fresh temporary data folder
 * and an open port; Processo runs the client program with its stdout piped back.
 */
#include "Apoio.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char **environ;

using ecf::I;
using ecf::N;
using ecf::O;
using ecf::R;
using ecf::T;

// Binds on the first call through a function-local static, so the binding happens once. A failed
// binding aborts the whole run, because every later call would go through an unbound table.
ecf::Tabela &Lib()
{
    static ecf::Tabela tabela;
    static const bool ligada = [] {
        ecf::ResultadoLigacao r = ecf::Liga(tabela, TALORIX_CAMINHO);
        if (!r.ok()) {
            ADD_FAILURE() << "cannot bind " << TALORIX_CAMINHO << ": " << r.erroCarga << " ("
                          << r.faltando.size() << " functions missing)";
            std::abort();
        }
        return true;
    }();
    (void)ligada;
    return tabela;
}

ecf::Id IdDe(const std::string &nome)
{
    // The position in Funcoes is the Id, so a linear match on the exported name gives it directly.
    for (int i = 0; i < ecf::TotalFuncoes; ++i)
        if (nome == ecf::Funcoes[i].nome)
            return ecf::Id(i);
    ADD_FAILURE() << nome << " is not in the function list";
    std::abort();
}

Argumentos::Argumentos(ecf::Id id, bool nulos)
    : d_(ecf::Funcoes[int(id)]), nulos_(nulos), inteiros_(size_t(d_.nargs), 0), buffers_(size_t(d_.nargs)),
      refs_(size_t(d_.nargs), nullptr)
{
    // Only outputs are recorded in saidas_, in argument order. For a text output with tamanho 14,
    // the buffer is 15 'x' bytes followed by Guarda guard bytes. Because the filler has no NUL,
    // escrita can tell whether the call terminated it.
    for (int i = 0; i < d_.nargs; ++i) {
        switch (d_.args[i].tipo) {
        case ecf::Tipo::InteiroSaida:
            saidas_.push_back(i);
            inteiros_[i] = Sentinela;
            break;
        case ecf::Tipo::TextoSaida:
            saidas_.push_back(i);
            buffers_[i].assign(size_t(d_.args[i].tamanho) + 1, 'x');
            buffers_[i].insert(buffers_[i].end(), Guarda, ByteGuarda);
            break;
        case ecf::Tipo::TextoReferencia:
            saidas_.push_back(i);
            break;
        default:
            break;
        }
    }
}

void Argumentos::entradas(const std::vector<Entrada> &valores)
{
    // Inputs are reset on each call and filled only at input positions. For argument kinds
    // (TextoEntrada, InteiroSaida, InteiroEntrada) with values {"a", 5}, slot 0 gets "a" and slot
    // 2 gets 5. Leftover values are counted by the check below.
    entradas_.assign(size_t(d_.nargs), std::nullopt);
    size_t k = 0;
    for (int i = 0; i < d_.nargs && k < valores.size(); ++i)
        if (d_.args[i].tipo == ecf::Tipo::TextoEntrada || d_.args[i].tipo == ecf::Tipo::InteiroEntrada)
            entradas_[size_t(i)] = valores[k++];
    EXPECT_EQ(k, valores.size()) << d_.nome << ": more inputs than the function takes";
}

template <class K> ecf::Raw<K> Argumentos::Para(int i)
{
    // The case is chosen at compile time from the argument's declared kind. A given string is
    // passed as a pointer into entradas_, valid until entradas is called again. A nullptr, or an
    // int given for a text input, passes null. A value of the wrong kind given for an integer
    // input passes 0.
    constexpr ecf::Tipo t = ecf::Arg<K>::tipo;
    const std::optional<Entrada> *dado =
        size_t(i) < entradas_.size() && entradas_[size_t(i)] ? &entradas_[size_t(i)] : nullptr;
    if constexpr (t == ecf::Tipo::TextoEntrada) {
        if (dado) {
            if (const std::string *s = std::get_if<std::string>(&**dado))
                return s->c_str();
            return nullptr;
        }
        return nulos_ ? nullptr : "0";
    } else if constexpr (t == ecf::Tipo::InteiroEntrada) {
        if (dado)
            if (const int *n = std::get_if<int>(&**dado))
                return *n;
        return 0;
    } else if constexpr (t == ecf::Tipo::InteiroSaida)
        return nulos_ ? nullptr : &inteiros_[i];
    else if constexpr (t == ecf::Tipo::TextoSaida)
        return nulos_ ? nullptr : buffers_[i].data();
    else
        return nulos_ ? nullptr : &refs_[i];
}

std::string Argumentos::saida(size_t k) const
{
    const int i = saidas_.at(k);
    switch (d_.args[i].tipo) {
    case ecf::Tipo::InteiroSaida:
        return std::to_string(inteiros_[i]);
    case ecf::Tipo::TextoSaida:
        // The length is bounded by tamanho + 1, so a buffer never terminated reads as all its
        // filler bytes and never as guard bytes.
        return std::string(buffers_[i].data(), strnlen(buffers_[i].data(), size_t(d_.args[i].tamanho) + 1));
    default: // a text by reference is read to its NUL or its documented length
        return refs_[i] ? std::string(refs_[i], strnlen(refs_[i], size_t(ecf::TamanhoReferencia)))
                        : std::string();
    }
}

std::string Argumentos::bruto(size_t k) const
{
    const int i = saidas_.at(k);
    // Includes the NUL and any 'x' filler left after it, exactly as the buffer lies.
    return std::string(buffers_[i].data(), size_t(d_.args[i].tamanho) + 1);
}

bool Argumentos::escrita(size_t k) const
{
    const int i = saidas_.at(k);
    switch (d_.args[i].tipo) {
    case ecf::Tipo::InteiroSaida:
        return inteiros_[i] != Sentinela;
    case ecf::Tipo::TextoSaida:
        // strnlen returns tamanho + 1 only when no NUL was found in the buffer, meaning the output
        // was not written.
        return strnlen(buffers_[i].data(), size_t(d_.args[i].tamanho) + 1) <= size_t(d_.args[i].tamanho);
    default:
        return refs_[i] != nullptr;
    }
}

bool Argumentos::guardaIntacta(size_t k) const
{
    const int i = saidas_.at(k);
    if (d_.args[i].tipo != ecf::Tipo::TextoSaida)
        return true;
    // Guard bytes start right after the tamanho + 1 bytes the function may use.
    for (size_t j = size_t(d_.args[i].tamanho) + 1; j < buffers_[i].size(); ++j)
        if (buffers_[i][j] != ByteGuarda)
            return false;
    return true;
}

namespace {

template <class... K> struct Invocador {
    // The pack expansion pairs each argument kind K with its index, so argument i receives
    // Para<K_i>(i).
    template <size_t... Is> static int Chama(ecf::Ponteiro<K...> f, Argumentos &a, std::index_sequence<Is...>)
    {
        return f(a.template Para<K>(int(Is))...);
    }
};

} // namespace

int Chama(ecf::Id id, Argumentos &a)
{
    return Chama(Lib(), id, a);
}

int Chama(const ecf::Tabela &t, ecf::Id id, Argumentos &a)
{
    switch (id) {
// ECF_FUNCOES expands this once per listed function, giving one case per Id. Each case calls that
// function's pointer in t with an index sequence of its arity.
#define TESTE_CASO(nome, ...)                                                                                \
    case ecf::Id::nome:                                                                                      \
        return Invocador<__VA_ARGS__>::Chama(                                                                \
            t.nome, a, std::make_index_sequence<ecf::Assinatura<__VA_ARGS__>::nargs>{});
        ECF_FUNCOES(TESTE_CASO)
#undef TESTE_CASO
    default:
        break;
    }
    // The failure is recorded and the test goes on; -999 is what the caller gets back.
    ADD_FAILURE() << "no such function " << int(id);
    return -999;
}

Resultado Chama(const std::string &nome)
{
    Argumentos a(IdDe(nome));
    // No entradas call is made, so text inputs get "0" and integer inputs get 0.
    Resultado r{Chama(IdDe(nome), a), {}};
    for (size_t k = 0; k < a.saidas().size(); ++k)
        r.saidas.push_back(a.saida(k));
    return r;
}

Resultado Ecf(const std::string &nome, const std::vector<Argumentos::Entrada> &entradas)
{
    return Ecf(Lib(), nome, entradas);
}

Resultado Ecf(const ecf::Tabela &t, const std::string &nome, const std::vector<Argumentos::Entrada> &entradas)
{
    // rfind at position 0 tests for the prefix: "VendeItem" becomes "ECF_VendeItem", and
    // "ECF_VendeItem" is kept as is.
    const ecf::Id id = IdDe(nome.rfind("ECF_", 0) == 0 ? nome : "ECF_" + nome);
    Argumentos a(id);
    a.entradas(entradas);
    Resultado r{Chama(t, id, a), {}};
    for (size_t k = 0; k < a.saidas().size(); ++k)
        r.saidas.push_back(a.saida(k));
    return r;
}

std::array<int, 4> StatusAgora()
{
    // Any slot the call leaves unwritten stays -1.
    std::array<int, 4> s{-1, -1, -1, -1};
    Lib().RetornoImpressoraMFD(&s[0], &s[1], &s[2], &s[3]);
    return s;
}

std::string LeArquivo(const std::filesystem::path &p)
{
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    // A file that cannot be opened gives an empty string.
    s << f.rdbuf();
    return s.str();
}

bool Utf8Valido(std::string_view s)
{
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length. For "é", the bytes are C3 A9: C3 >>
        // 5 is 6, so the length is 2, and A9 & C0 is 80, a valid continuation. A stray
        // continuation byte, or a byte from F8 up, gives 0 and is rejected.
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size())
            return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += n;
    }
    return true;
}

unsigned long TamanhoDaRodada(const char *variavel, unsigned long padrao)
{
    const char *v = std::getenv(variavel);
    // "abc", "0" or an unset variable all parse to 0 and fall back to padrao.
    const unsigned long n = v ? std::strtoul(v, nullptr, 10) : 0;
    return n > 0 ? n : padrao;
}

std::vector<std::string> LinhasDe(const std::filesystem::path &p)
{
    std::vector<std::string> r;
    std::istringstream s(LeArquivo(p));
    // getline drops each '\n'. A last line without a newline is still kept, and a trailing newline
    // adds no empty line.
    for (std::string l; std::getline(s, l);)
        r.push_back(l);
    return r;
}

void EscreveArquivo(const std::filesystem::path &p, const std::string &conteudo)
{
    std::ofstream(p, std::ios::binary) << conteudo;
}

CapturaStderr::CapturaStderr()
{
    char modelo[] = "/tmp/talorix-stderr-XXXXXX";
    // mkstemp replaces the XXXXXX in modelo, so arquivo_ gets the real name. Flushing first sends
    // text already buffered to the old stderr. The temporary descriptor is closed once fd 2 refers
    // to the file.
    int fd = mkstemp(modelo);
    arquivo_ = modelo;
    std::fflush(stderr);
    salvo_ = dup(2);
    dup2(fd, 2);
    close(fd);
}

CapturaStderr::~CapturaStderr()
{
    Texto();
}

std::string CapturaStderr::Texto()
{
    // Restoration runs only once. The destructor's later call finds salvo_ at -1 and reads a
    // removed file, giving an empty string.
    if (salvo_ >= 0) {
        std::fflush(stderr);
        dup2(salvo_, 2);
        close(salvo_);
        salvo_ = -1;
    }
    std::string t = LeArquivo(arquivo_);
    std::filesystem::remove(arquivo_);
    return t;
}

void Ambiente::SetUp()
{
    unsetenv("TALORIX_TRACE");
    unsetenv("TALORIX_SCRIPT");
    char modelo[] = "/tmp/talorix-teste-XXXXXX";
    // XDG_DATA_HOME must be set before the port opens, so the library keeps its files in this
    // test's folder.
    ASSERT_NE(mkdtemp(modelo), nullptr);
    dir_ = modelo;
    // A new printer in the test's own data folder, its port open and its status healthy.
    setenv("XDG_DATA_HOME", dir_.c_str(), 1);
    ASSERT_EQ(Lib().AbrePortaSerial(), 1);
}

void Ambiente::TearDown()
{
    unsetenv("TALORIX_TRACE");
    unsetenv("TALORIX_SCRIPT");
    Lib().FechaPortaSerial(); // lets the library close the trace and its database before the folder goes
    std::filesystem::remove_all(dir_);
}

void AmbienteComPasta::SetUp()
{
    Ambiente::SetUp();
    // The old directory is restored in TearDown before Ambiente::TearDown removes dir_, so the
    // process is never left inside a deleted folder.
    anterior_ = std::filesystem::current_path();
    std::filesystem::create_directories(dir_ / "trabalho");
    std::filesystem::current_path(dir_ / "trabalho");
}

void AmbienteComPasta::TearDown()
{
    std::filesystem::current_path(anterior_);
    Ambiente::TearDown();
}

Processo::Processo(const std::vector<std::string> &args, const std::filesystem::path &erros) : erros_(erros)
{
    // The child's stdout is the pipe's write end, and its copy of the read end is closed. Stderr
    // goes to erros_ when a path is given and is otherwise inherited. If pipe fails, pid and
    // saida_ stay -1.
    int p[2];
    if (pipe(p) != 0)
        return;
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_adddup2(&acoes, p[1], 1);
    posix_spawn_file_actions_addclose(&acoes, p[0]);
    if (!erros_.empty())
        posix_spawn_file_actions_addopen(&acoes, 2, erros_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char *> argv{const_cast<char *>(TALORIX_CLIENTE)};
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    if (posix_spawn(&pid, TALORIX_CLIENTE, &acoes, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&acoes);
    // The parent closes its write end, so reads reach end of file once the child exits.
    close(p[1]);
    saida_ = p[0];
}

Processo::~Processo()
{
    // Only a child never reaped is killed, so a process that ended through Termina is not waited
    // on twice.
    if (pid > 0 && estado < 0)
        Termina(true);
}

std::string Processo::Linha(int segundos)
{
    std::string r;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
    char c;
    while (std::chrono::steady_clock::now() < limite) {
        // Polling in 100 ms slices rechecks the deadline. Reading one byte at a time consumes
        // nothing past the newline, leaving later lines in the pipe for the next call.
        pollfd p{saida_, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0)
            continue;
        if (read(saida_, &c, 1) != 1)
            break;
        r += c;
        if (c == '\n')
            break;
    }
    return r;
}

std::string Processo::Termina(bool matar)
{
    if (pid <= 0)
        return {};
    if (matar)
        kill(pid, SIGKILL);
    int st = 0;
    // After the child is reaped, whatever it wrote that Linha did not read is drained up to end of
    // file.
    waitpid(pid, &st, 0);
    estado = st;
    std::string r;
    char b[4096];
    for (ssize_t n; (n = read(saida_, b, sizeof b)) > 0;)
        r.append(b, size_t(n));
    close(saida_);
    return r;
}

std::string Processo::Erros() const
{
    return LeArquivo(erros_);
}
