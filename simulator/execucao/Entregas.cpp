/*
 * Queues complete temporary files for the current call and later renames or deletes them.
 * GravaArquivoInteiro checks that the destination is replaceable, writes the bytes into a locked
 * temporary from CriaTemporario, syncs and closes it, then queues it with EntregaAoAceitar. An
 * Entregas object empties the queue when built and when destroyed, so only a Nomeia call made
 * during its life renames the queued files; all others are deleted. RemoveSobras deletes
 * temporary-named files whose lock no process still holds.
 */
#include "execucao/Entregas.h"

#include "Caminhos.h"
#include "formatos/Mensagens.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace talorix {

namespace fs = std::filesystem;

namespace {

// trava is the descriptor holding the file's flock, or -1; closing it releases the lock.
struct Pendente {
    std::string temporario, destino;
    int trava;
};

// The files complete in the call in progress; never destroyed, like the printer.
std::vector<Pendente> &Pendentes()
{
    static std::vector<Pendente> &p = *new std::vector<Pendente>;
    return p;
}

// Deletes every queued temporary and releases its lock, so a call that ends without Nomeia leaves
// no new file.
void Descarta()
{
    for (const Pendente &p : Pendentes()) {
        std::remove(p.temporario.c_str());
        if (p.trava >= 0)
            ::close(p.trava);
    }
    Pendentes().clear();
}

// Whether `nome` is one of the printer's temporary names: ...talorix-XXXXXX.
bool EhTemporario(const std::string &nome)
{
    const std::string sufixo = SufixoTemporario;
    // With ".talorix-" (9 characters), n is 15: "a.txt.talorix-Ab12Cd" (20) qualifies, but
    // ".talorix-Ab12Cd" alone (15) does not, since the name must be longer than n.
    const size_t n = sufixo.size() + 6;
    if (nome.size() <= n || nome.compare(nome.size() - n, sufixo.size(), sufixo) != 0)
        return false;
    for (size_t i = nome.size() - 6; i < nome.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(nome[i])))
            return false;
    return true;
}

// Removes the leftover at `caminho` unless a writer still holds it.
void RemoveSeSobra(const fs::path &caminho)
{
    // O_NONBLOCK keeps the open from waiting on a pipe or device, and O_NOFOLLOW refuses a link.
    const int fd = ::open(caminho.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st {};
    // The exclusive non-blocking flock fails while a writer's lock descriptor is open, so a file
    // still being written is kept.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(caminho.c_str());
    ::close(fd);
}

} // namespace

bool Substituivel(const std::string &destino)
{
    struct stat proprio {
    }, alvo{};
    // lstat sees the entry itself, so a dangling link passes here and then fails stat below; only
    // a missing entry is replaceable when lstat fails.
    if (::lstat(destino.c_str(), &proprio) != 0)
        return errno == ENOENT;
    return ::stat(destino.c_str(), &alvo) == 0 && S_ISREG(alvo.st_mode) &&
           (alvo.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

int CriaTemporario(const std::string &destino, mode_t modo, std::string &nome, int &trava)
{
    nome = destino + SufixoTemporario + "XXXXXX";
    // mkostemp overwrites the trailing XXXXXX in nome's buffer with the unique characters.
    const int fd = ::mkostemp(nome.data(), O_CLOEXEC);
    if (fd < 0) {
        nome.clear();
        trava = -1;
        return -1;
    }
    // The lock lives in a descriptor of its own, so it outlasts the writing.
    trava = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (trava >= 0)
        ::flock(trava, LOCK_EX | LOCK_NB);
    ::fchmod(fd, modo);
    return fd;
}

void EntregaAoAceitar(std::string temporario, std::string destino, int trava)
{
    Pendentes().push_back({std::move(temporario), std::move(destino), trava});
}

bool GravaArquivoInteiro(const std::string &caminhoWindows, std::string_view bytes)
{
    const std::string destino = ecf::MapeiaCaminho(caminhoWindows);
    if (!Substituivel(destino))
        return false;
    std::error_code ec;
    if (const fs::path pasta = fs::path(destino).parent_path(); !pasta.empty())
        fs::create_directories(pasta, ec);
    std::string nome;
    int trava = -1;
    const int fd = CriaTemporario(destino, 0644, nome, trava);
    if (fd < 0)
        return false;
    bool ok = true;
    // A write interrupted by a signal is retried, and a write of zero bytes counts as a failure,
    // so the loop cannot spin forever.
    for (size_t feito = 0; ok && feito < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + feito, bytes.size() - feito);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        feito += ok ? size_t(n) : 0;
    }
    // On the disk before it takes the destination's name.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::unlink(nome.c_str());
        if (trava >= 0)
            ::close(trava);
        return false;
    }
    // The lock descriptor now belongs to the queue and is closed by Nomeia or Descarta.
    EntregaAoAceitar(std::move(nome), destino, trava);
    return true;
}

Entregas::Entregas()
{
    Descarta();
}

Entregas::~Entregas()
{
    Descarta();
}

bool Entregas::Nomeia(const char *funcao)
{
    bool ok = true;
    for (Pendente &p : Pendentes()) {
        // The destination is checked again at rename time because it may have changed since the
        // write; a successful rename clears temporario so the removal loop skips it.
        if (Substituivel(p.destino) && std::rename(p.temporario.c_str(), p.destino.c_str()) == 0) {
            p.temporario.clear();
        } else {
            // errno is saved first because fprintf and the second Substituivel call may change it.
            const int erro = errno;
            ok = false;
            std::fprintf(stderr, "talorix: %s: %s não pôde tomar o seu nome: %s\n", funcao, p.destino.c_str(),
                         Substituivel(p.destino) ? MotivoDoSistema(erro).c_str()
                                                 : "outra coisa tomou o lugar do arquivo");
        }
    }
    for (Pendente &p : Pendentes())
        if (!p.temporario.empty())
            std::remove(p.temporario.c_str());
    for (Pendente &p : Pendentes())
        if (p.trava >= 0)
            ::close(p.trava);
    Pendentes().clear();
    return ok;
}

void RemoveSobras(const std::string &pasta)
{
    std::error_code ec;
    const auto opcoes = fs::directory_options::skip_permission_denied;
    // A bounded walk: a drive of the printer holds its own files, not a whole disk.
    size_t vistos = 0;
    // The data folder walk stops at its first error or after 200000 entries.
    for (fs::recursive_directory_iterator it(pasta, opcoes, ec), fim; !ec && it != fim && vistos < 200000;
         it.increment(ec), ++vistos)
        if (EhTemporario(it->path().filename().string()) && it->is_regular_file(ec) && !it->is_symlink(ec))
            RemoveSeSobra(it->path());
    // The error is cleared so that a failed data folder walk does not stop the working folder
    // walk, which shares the counter up to 400000.
    ec.clear();
    for (fs::directory_iterator it(".", opcoes, ec), fim; !ec && it != fim && vistos < 400000;
         it.increment(ec), ++vistos)
        if (EhTemporario(it->path().filename().string()) && it->is_regular_file(ec) && !it->is_symlink(ec))
            RemoveSeSobra(it->path());
}

} // namespace talorix
