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
// option could not be used, a report could not be written, or the replay was
// interrupted.
//
// The replay runs in a child process; the program itself only waits for it, hands it
// the signals that stop it, and removes the temporary folder whichever way the child
// ended (a crash of the library replayed included).
#include "Caminhos.h"
#include "Declaracoes.h"
#include "Leitor.h"
#include "Reproducao.h"

#include <cctype>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char *Nome = "exemplo-vendrel-reproduz";
// The console's working folder, where bare file names land.
constexpr const char *PastaTrabalho = "C:\\KORVA";

// The signals that stop the replay: after the call in progress, so that what it made
// is still removed.
constexpr int SinaisDeParada[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT};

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
    std::fprintf(erro ? stderr : stdout,
                 "uso: %s [--biblioteca CAMINHO] [--banco ARQUIVO] [--pasta PASTA] [--regras ARQUIVO]\n"
                 "       [--fixa-relogio] [--json ARQUIVO] RASTRO\n",
                 Nome);
    return 2;
}

template <class... A> int Erro(const char *formato, A... a)
{
    std::fprintf(stderr, "%s: ", Nome);
    std::fprintf(stderr, formato, a...);
    std::fputc('\n', stderr);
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

sigset_t Sinais()
{
    sigset_t s;
    sigemptyset(&s);
    for (int n : SinaisDeParada)
        sigaddset(&s, n);
    return s;
}

// Opens a file to read lines from, without waiting for a FIFO's writer (the reader
// waits for its lines, where a signal can stop it). Gives -1 with the reason said.
int AbreParaLer(const std::string &caminho, const char *oQue)
{
    const int fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return Erro("não foi possível ler %s %s: %s", oQue, caminho.c_str(), std::strerror(errno)), -1;
    struct stat st {};
    const char *problema = nullptr;
    if (::fstat(fd, &st) != 0)
        problema = std::strerror(errno);
    else if (S_ISDIR(st.st_mode))
        problema = "é uma pasta, não um arquivo";
    else if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode) && !S_ISSOCK(st.st_mode))
        problema = "não é um arquivo comum nem um canal (FIFO)";
    if (problema) {
        ::close(fd);
        return Erro("%s %s: %s", oQue, caminho.c_str(), problema), -1;
    }
    return fd;
}

// A name in a URI of SQLite's: every byte but the plain ones percent-encoded.
std::string Uri(const std::string &caminho)
{
    std::string r = "file:";
    for (const unsigned char c : caminho) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.') {
            r += char(c);
        } else {
            char b[4];
            std::snprintf(b, sizeof b, "%%%02X", unsigned(c));
            r += b;
        }
    }
    return r + "?mode=ro";
}

// Copies the database `origem` into `destino` as SQLite sees it, its write-ahead log
// included, through its backup interface; the original is only read. Empty when done,
// else why not.
std::string CopiaBanco(const std::string &origem, const std::string &destino)
{
    sqlite3 *o = nullptr, *d = nullptr;
    std::string erro;
    if (sqlite3_open_v2(Uri(origem).c_str(), &o, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK)
        erro = o ? sqlite3_errmsg(o) : "sem memória";
    else if (sqlite3_open_v2(destino.c_str(), &d, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
             SQLITE_OK)
        erro = d ? sqlite3_errmsg(d) : "sem memória";
    if (erro.empty()) {
        sqlite3_busy_timeout(o, 5000);
        sqlite3_backup *b = sqlite3_backup_init(d, "main", o, "main");
        if (!b) {
            erro = sqlite3_errmsg(d);
        } else {
            int rc;
            while ((rc = sqlite3_backup_step(b, 1024)) == SQLITE_OK || rc == SQLITE_BUSY ||
                   rc == SQLITE_LOCKED) {
                if (parar)
                    break;
                if (rc != SQLITE_OK)
                    sqlite3_sleep(20);
            }
            if (parar)
                erro = "interrompida";
            else if (rc != SQLITE_DONE)
                erro = sqlite3_errstr(rc);
            if (sqlite3_backup_finish(b) != SQLITE_OK && erro.empty())
                erro = sqlite3_errmsg(d);
        }
    }
    sqlite3_close(o);
    if (sqlite3_close(d) != SQLITE_OK && erro.empty())
        erro = "a cópia não pôde ser fechada";
    return erro;
}

// Writes all of `texto` to `fd`; the error of the write that failed, or 0.
int EscreveTudo(int fd, const std::string &texto)
{
    size_t feito = 0;
    while (feito < texto.size()) {
        const ssize_t n = ::write(fd, texto.data() + feito, texto.size() - feito);
        if (n > 0)
            feito += size_t(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            return n < 0 ? errno : EIO;
    }
    return 0;
}

// The report's file, opened before the replay so that a name that cannot take it is
// said at once; never the trace itself. -1 with the reason said.
int AbreRelatorio(const std::string &caminho, int rastro)
{
    const int fd = ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0)
        return Erro("não foi possível escrever o relatório %s: %s", caminho.c_str(), std::strerror(errno)),
               -1;
    struct stat sj {
    }, sr{};
    if (::fstat(fd, &sj) == 0 && ::fstat(rastro, &sr) == 0 && sj.st_dev == sr.st_dev &&
        sj.st_ino == sr.st_ino) {
        ::close(fd);
        return Erro("o relatório %s é o próprio rastro", caminho.c_str()), -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (S_ISREG(sj.st_mode) && ::ftruncate(fd, 0) != 0) {
        const int e = errno;
        ::close(fd);
        return Erro("não foi possível escrever o relatório %s: %s", caminho.c_str(), std::strerror(e)), -1;
    }
    return fd;
}

// The printer's folder: a new printer, or a copy of the database named, and the files
// it writes, all apart from the user's own; the working folder entered. 0 when ready.
int PreparaImpressora(const Argumentos &a, const fs::path &pasta, bool temporaria)
{
    // TALORIX_SCRIPT and TALORIX_TRACE, when set, steer and trace the replay itself.
    setenv("XDG_DATA_HOME", pasta.c_str(), 1);
    // A printer thrown away at the end need not survive a power cut: its store skips
    // the durable commit. One that is kept (--pasta) keeps it.
    if (temporaria)
        setenv("TALORIX_DESCARTAVEL", "1", 1);
    else
        unsetenv("TALORIX_DESCARTAVEL");
    std::error_code ec;
    const fs::path dados = pasta / "exemplo-vendrel";
    fs::create_directories(dados, ec);
    if (!a.banco.empty()) {
        const fs::path banco = a.banco;
        if (!fs::is_regular_file(banco, ec))
            return Erro("não foi possível copiar o banco %s: %s", banco.c_str(),
                        ec ? ec.message().c_str() : "não é um arquivo comum");
        if (const std::string e = CopiaBanco(banco, dados / "impressora.db"); !e.empty())
            return Erro("não foi possível copiar o banco %s: %s", banco.c_str(), e.c_str());
        // Its paper roll with it, so the printer finds the roll its journal expects.
        if (const fs::path rolo = banco.parent_path() / "bobina.txt"; fs::is_regular_file(rolo, ec))
            if (!fs::copy_file(rolo, dados / "bobina.txt", ec))
                return Erro("não foi possível copiar o rolo %s: %s", rolo.c_str(), ec.message().c_str());
    }
    const fs::path trabalho = ecf::MapeiaCaminho(PastaTrabalho);
    fs::create_directories(trabalho, ec);
    if (chdir(trabalho.c_str()) != 0)
        return Erro("não foi possível entrar em %s: %s", trabalho.c_str(), std::strerror(errno));
    return 0;
}

// What the replay says on stderr at its end: the lines skipped, the calls refused, and
// why nothing or not all of it could be replayed.
void DizOQueHouve(const Argumentos &a, const reproducao::Relatorio &r)
{
    for (const auto &[linha, motivo] : r.primeirasIgnoradas)
        std::fprintf(stderr, "%s: %s, linha %ld: %s; pulada\n", Nome, a.rastro.c_str(), linha,
                     motivo.c_str());
    if (r.linhasIgnoradas > long(r.primeirasIgnoradas.size()))
        std::fprintf(stderr, "%s: e mais %ld linhas quebradas puladas\n", Nome,
                     r.linhasIgnoradas - long(r.primeirasIgnoradas.size()));
    for (const reproducao::Recusa &c : r.primeirasRecusadas)
        std::fprintf(stderr,
                     "%s: %s, linha %ld: %s, argumento %d: o arquivo %s %s; a chamada não foi feita\n", Nome,
                     a.rastro.c_str(), c.linha, c.fn.c_str(), c.arg, c.nome.c_str(), c.motivo.c_str());
    if (r.recusadas > r.primeirasRecusadas.size())
        std::fprintf(stderr, "%s: e mais %llu chamadas recusadas por nomear um arquivo fora da pasta\n", Nome,
                     r.recusadas - r.primeirasRecusadas.size());
    if (r.interrompida)
        Erro("interrompida por um sinal antes do fim do rastro");
    else if (r.erroLeitura)
        Erro("não foi possível ler o rastro %s até o fim: %s", a.rastro.c_str(),
             std::strerror(r.erroLeitura));
    else if (r.chamadas == 0 && r.linhas == 0)
        Erro("o rastro %s está vazio: não há chamadas a reproduzir", a.rastro.c_str());
    else if (r.chamadas == 0)
        Erro("nenhuma linha do rastro %s é uma chamada que se possa reproduzir", a.rastro.c_str());
}

// The replay itself, in the child process.
int Reproduz(const Argumentos &a, const fs::path &pasta, bool temporaria)
{
    // The stop signals set the flag and interrupt a wait (no restart); they were held
    // until now, and come in from here on.
    struct sigaction sa {};
    sa.sa_handler = Para;
    sigemptyset(&sa.sa_mask);
    for (int n : SinaisDeParada)
        sigaction(n, &sa, nullptr);
    const sigset_t sinais = Sinais();
    pthread_sigmask(SIG_UNBLOCK, &sinais, nullptr);

    const int rastro = AbreParaLer(a.rastro, "o rastro");
    if (rastro < 0)
        return 2;
    reproducao::Regras regras;
    if (!a.regras.empty()) {
        const int fd = AbreParaLer(a.regras, "as regras");
        if (fd < 0)
            return 2;
        reproducao::LeitorLinhas leitor(fd, &parar, &sinais);
        const auto passo = regras.Carrega(leitor, [&](long n, const std::string &e) {
            std::fprintf(stderr, "%s: %s, linha %ld: %s; pulada\n", Nome, a.regras.c_str(), n, e.c_str());
        });
        ::close(fd);
        if (passo == reproducao::LeitorLinhas::Passo::Parado)
            return Erro("interrompida ao ler as regras");
        if (passo == reproducao::LeitorLinhas::Passo::Falha)
            return Erro("não foi possível ler as regras %s: %s", a.regras.c_str(),
                        std::strerror(leitor.erro()));
    }
    const int json = a.json.empty() ? -1 : AbreRelatorio(a.json, rastro);
    if (!a.json.empty() && json < 0)
        return 2;
    if (const int s = PreparaImpressora(a, pasta, temporaria))
        return s;

    const std::string biblioteca = a.biblioteca.empty() ? BibliotecaEmbutida() : a.biblioteca;
    static ecf::Tabela tabela;
    const ecf::ResultadoLigacao l = ecf::Liga(tabela, biblioteca.c_str());
    if (!l.carregada)
        return Erro("não foi possível carregar %s: %s", biblioteca.c_str(), l.erroCarga.c_str());
    for (const std::string &f : l.faltando)
        std::fprintf(stderr, "%s: %s não tem %s; suas chamadas respondem 0\n", Nome, biblioteca.c_str(),
                     f.c_str());

    reproducao::Opcoes o;
    o.parar = &parar;
    o.fixaRelogio = a.fixaRelogio;
    o.confina = true;
    o.regras = a.regras.empty() ? nullptr : &regras;
    o.progresso = [](const reproducao::Relatorio &r, long linha) {
        std::fprintf(stderr, "%s: %llu chamadas reproduzidas (linha %ld), %llu com outra resposta\n", Nome,
                     r.chamadas, linha, r.divergentes);
    };
    reproducao::LeitorLinhas leitor(rastro, &parar, &sinais);
    const reproducao::Relatorio r = reproducao::Reproduz(leitor, tabela, o);
    ::close(rastro);
    DizOQueHouve(a, r);

    int status = r.Status();
    std::ostringstream texto;
    r.Escreve(texto);
    if (!temporaria)
        texto << "impressora e arquivos em " << pasta.string() << '\n';
    std::fflush(stdout);
    if (const int e = EscreveTudo(STDOUT_FILENO, texto.str())) {
        Erro("não foi possível escrever o relatório na saída padrão: %s", std::strerror(e));
        status = 2;
    }
    if (json >= 0) {
        int e = EscreveTudo(json, r.Json(a.rastro, biblioteca));
        if (!e && ::fsync(json) != 0 && errno != EINVAL && errno != EROFS)
            e = errno;
        if (::close(json) != 0 && !e && errno != EINTR)
            e = errno;
        if (e) {
            Erro("não foi possível escrever o relatório %s: %s", a.json.c_str(), std::strerror(e));
            status = 2;
        }
    }
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    // The system's own messages (a read's error) in the user's language.
    std::setlocale(LC_MESSAGES, "");
    // Held from the start: a stop asked for at any moment reaches the replay.
    sigset_t esperados = Sinais();
    sigaddset(&esperados, SIGCHLD);
    pthread_sigmask(SIG_BLOCK, &esperados, nullptr);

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
            return Uso(("opção desconhecida " + o).c_str());
        else if (a.rastro.empty())
            a.rastro = o;
        else
            return Uso("só um rastro");
        if (!ok)
            return Uso((o + " precisa de um valor").c_str());
    }
    if (a.rastro.empty())
        return Uso("nenhum rastro indicado");
    std::error_code ec;
    // The names given are the caller's: read against the folder it was started in.
    for (std::string *c : {&a.rastro, &a.banco, &a.pasta, &a.regras, &a.json})
        if (!c->empty())
            *c = fs::absolute(*c, ec).string();

    const bool temporaria = a.pasta.empty();
    fs::path pasta;
    if (temporaria) {
        std::string modelo = (fs::temp_directory_path(ec) / "exemplo-vendrel-reproduz-XXXXXX").string();
        if (!mkdtemp(modelo.data()))
            return Erro("não foi possível criar uma pasta temporária: %s", std::strerror(errno));
        pasta = modelo;
    } else {
        pasta = a.pasta;
        if (fs::exists(pasta / "exemplo-vendrel", ec))
            return Erro("%s já tem uma impressora; indique uma pasta nova", pasta.c_str());
    }
    std::fflush(nullptr);
    const pid_t filho = fork();
    if (filho == 0) {
        const int s = Reproduz(a, pasta, temporaria);
        std::fflush(nullptr);
        std::exit(s);
    }
    int status = 2;
    if (filho < 0) {
        Erro("não foi possível começar a reprodução: %s", std::strerror(errno));
    } else {
        // Waits for the replay, handing it every stop signal that comes here.
        for (;;) {
            const int s = sigwaitinfo(&esperados, nullptr);
            if (s < 0)
                continue;
            if (s != SIGCHLD) {
                kill(filho, s);
                continue;
            }
            int w = 0;
            if (waitpid(filho, &w, WNOHANG) != filho)
                continue;
            if (WIFEXITED(w)) {
                status = WEXITSTATUS(w);
            } else if (WIFSIGNALED(w)) {
                const char *nome = sigabbrev_np(WTERMSIG(w));
                Erro("a reprodução terminou pelo sinal %d (SIG%s)", WTERMSIG(w), nome ? nome : "?");
            }
            break;
        }
    }
    if (temporaria)
        fs::remove_all(pasta, ec);
    return status;
}
