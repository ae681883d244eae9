#include "execucao/Impressora.h"

#include "Caminhos.h"
#include "execucao/Entregas.h"
#include "execucao/Papel.h"
#include "execucao/Saidas.h"
#include "formatos/Cp1252.h"
#include "formatos/Mensagens.h"
#include "formatos/Valores.h"
#include "memoria/EstadoFisico.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>

namespace talorix {

namespace {

struct Registro {
    Manipulador m = nullptr;
    Tipo t = Tipo::Consulta;
};

std::array<Registro, ecf::TotalFuncoes> &Tabela()
{
    static std::array<Registro, ecf::TotalFuncoes> t{};
    return t;
}

void RegistraTodos()
{
    static std::once_flag uma;
    std::call_once(uma, [] {
        RegistraCupom();
        RegistraNaoFiscal();
        RegistraDia();
        RegistraConsultas();
        RegistraArquivos();
        RegistraPerifericos();
    });
}

// The printer as this process sees it: whether it holds the port, the lock that
// keeps other processes out (the data folder itself, which no file beside the database
// can stand in for), the database and the state.
struct Maquina {
    bool aberta = false;
    int trava = -1;
    std::unique_ptr<Banco> banco;
    Estado e;
    Status status;
    Bobina bobina;
    fisico::Leitor fisico;
    std::string mudanca; // what the panel changed in this call, for its trace line
    // The states and the delay last written to the trace, kept while the port is closed.
    unsigned estadosVistos = 0;
    int demoraVista = -1;
    std::string falhaDita; // the last store failure said on stderr, said once
};

Maquina &M()
{
    // Never destroyed: a call from the caller's own exit handlers, after this library's
    // static objects are gone, still finds it (FechaAoSair has closed the port).
    static Maquina &m = *new Maquina;
    return m;
}

void FechaPorta(Maquina &m)
{
    m.bobina.Fecha();
    m.fisico.Solta();
    m.banco.reset();
    if (m.trava >= 0) {
        flock(m.trava, LOCK_UN);
        close(m.trava);
        m.trava = -1;
    }
    m.aberta = false;
}

// Brings the paper roll up to date with the journal: what a crash between the store of
// a command and the append of its text kept from the roll is appended now.
void AtualizaBobina(Maquina &m)
{
    const LugarNaBobina rolo = Bobina::NoDisco();
    const std::optional<std::string> falta = m.banco->FaltaNaBobina(rolo, Bobina::Final(4096));
    if (!falta) {
        std::fprintf(
            stderr,
            "talorix: %s/bobina.txt não termina como a fita-detalhe diz que deveria; a bobina fica como "
            "está\n",
            PastaDados().c_str());
        return;
    }
    if (falta->empty())
        return;
    m.bobina.Proximo();
    m.bobina.Anexa(*falta);
}

// The trace's record of what the panel set, as it took effect at a call: the states and
// the delay as they are now, the refusal this call took, the drawer it closed.
std::string MudancaDoPainel(const fisico::Painel &p, const std::array<int, 4> *recusa, bool gaveta)
{
    Maquina &m = M();
    m.estadosVistos = p.estados;
    m.demoraVista = p.demoraMs;
    const std::string lista = fisico::ListaDe(p.estados);
    std::string s = "\"painel\":{\"estados\":\"" + (lista.empty() ? std::string("normal") : lista) +
                    "\",\"demora\":" + std::to_string(p.demoraMs < 0 ? 0 : p.demoraMs);
    if (recusa)
        s += ",\"recusa\":[" + std::to_string((*recusa)[0]) + ',' + std::to_string((*recusa)[1]) + ',' +
             std::to_string((*recusa)[2]) + ',' + std::to_string((*recusa)[3]) + ']';
    if (gaveta)
        s += ",\"gaveta\":\"fechada\"";
    return s + '}';
}

// The drawer closed by a person: stored as the printer's own state.
void FechaGaveta(Maquina &m)
{
    if (!m.e.gavetaAberta)
        return;
    Estado copia = m.e;
    copia.gavetaAberta = false;
    if (m.banco->Grava(copia, &m.e, {}, nullptr))
        m.e = std::move(copia);
}

// The process holding the flock on the file `fd` names, as "N (name)", from the
// kernel's list of locks; empty when it cannot be told.
std::string QuemTrava(int fd)
{
    struct stat st {};
    if (fstat(fd, &st) != 0)
        return {};
    std::ifstream locks("/proc/locks");
    for (std::string linha; std::getline(locks, linha);) {
        std::istringstream campos(linha);
        std::string num, tipo, modo, acesso, pid, lugar;
        if (!(campos >> num >> tipo >> modo >> acesso >> pid >> lugar) || tipo != "FLOCK")
            continue;
        unsigned maior = 0, menor = 0;
        unsigned long long inode = 0;
        if (std::sscanf(lugar.c_str(), "%x:%x:%llu", &maior, &menor, &inode) != 3 ||
            inode != (unsigned long long)st.st_ino || maior != major(st.st_dev) || menor != minor(st.st_dev))
            continue;
        std::ifstream comm("/proc/" + pid + "/comm");
        std::string nome;
        std::getline(comm, nome);
        return pid + (nome.empty() ? "" : " (" + nome + ")");
    }
    return {};
}

// Takes the printer's lock, the data folder itself: a folder that someone replaced
// between the opening and the lock is let go and taken again. Gives the descriptor, or
// -1 with `motivo` saying why.
int TomaTrava(const std::string &pasta, std::string &motivo)
{
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        const int fd = open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            motivo =
                errno == ENOTDIR ? "a pasta de dados é um arquivo, não uma pasta" : MotivoDoSistema(errno);
            return -1;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int erro = errno;
            const std::string quem = erro == EWOULDBLOCK ? QuemTrava(fd) : std::string();
            close(fd);
            motivo = erro != EWOULDBLOCK ? MotivoDoSistema(erro)
                     : quem.empty()
                         ? "a impressora está em uso por outro processo (a porta está ocupada)"
                         : "a impressora está em uso pelo processo " + quem + " (a porta está ocupada)";
            return -1;
        }
        struct stat nosso {
        }, caminho{};
        if (fstat(fd, &nosso) == 0 && stat(pasta.c_str(), &caminho) == 0 && nosso.st_ino == caminho.st_ino &&
            nosso.st_dev == caminho.st_dev)
            return fd;
        close(fd);
    }
    motivo = "a pasta de dados foi trocada por outra enquanto a porta abria";
    return -1;
}

// Opens the port: takes the printer's lock (another process holding it means the
// printer is busy: 0), then loads the state, or makes and stores a new printer when the
// database holds none. A damaged memory, or another program's database, is refused and
// left as it is: replacing it would restart the counters while the journal keeps the
// old documents. Every refusal says on stderr, once, what is wrong and where.
int AbrePorta(Maquina &m)
{
    FechaPorta(m);
    const std::string pasta = PastaDados();
    const auto recusa = [&](const std::string &onde, const std::string &oque) {
        std::fprintf(stderr, "talorix: a porta serial não foi aberta: %s: %s\n", onde.c_str(), oque.c_str());
        FechaPorta(m);
        return 0;
    };
    std::error_code ec;
    std::filesystem::create_directories(pasta, ec);
    if (struct stat st{}; stat(pasta.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
        return recusa(pasta, "a pasta de dados é um arquivo, não uma pasta");
    if (ec)
        return recusa(pasta, "a pasta de dados não pode ser criada: " + MotivoDoSistema(ec.value()));
    std::string motivo;
    m.trava = TomaTrava(pasta, motivo);
    if (m.trava < 0)
        return recusa(pasta, motivo);
    if (access(pasta.c_str(), W_OK) != 0)
        return recusa(pasta, "a pasta de dados não pode ser gravada: " + MotivoDoSistema(errno));
    const std::string arquivo = pasta + "/impressora.db";
    std::string erro;
    // What a refusal says of the memory: damage only when its content is damaged.
    const auto recusaMemoria = [&](bool intacto) {
        switch (m.banco ? m.banco->causa() : Causa::Sistema) {
        case Causa::Sistema:
            return recusa(arquivo, "a memória da impressora não pode ser aberta: " + erro);
        case Causa::Alheio:
            return recusa(arquivo, erro + "; o arquivo fica como estava");
        case Causa::Conteudo:
            break;
        }
        return recusa(arquivo, "a memória da impressora está danificada: " + erro +
                                   (intacto ? "; o banco de dados fica como estava" : ""));
    };
    m.banco = Banco::Abre(arquivo, erro);
    if (!m.banco)
        return recusaMemoria(true);
    Estado e;
    const std::optional<Banco::Memoria> memoria = m.banco->Carrega(e, erro);
    if (!memoria)
        return recusaMemoria(true);
    if (!m.banco->Prepara(erro))
        return recusaMemoria(false);
    if (*memoria == Banco::Memoria::Nova) {
        e = NovaImpressora();
        if (!m.banco->Grava(e, nullptr, {}, nullptr)) {
            erro = "a impressora nova não pôde ser guardada (" + m.banco->falha() + ")";
            return recusaMemoria(false);
        }
    }
    // A printer switched off on its panel does not answer the opening either.
    m.fisico.Liga(m.banco->conexao());
    if (m.fisico.estados() != m.estadosVistos || m.fisico.painel().demoraMs != m.demoraVista)
        m.mudanca = MudancaDoPainel(m.fisico.painel(), nullptr, false);
    if (m.fisico.estados() & fisico::Desligada) {
        FechaPorta(m);
        return 0;
    }
    m.e = std::move(e);
    AtualizaBobina(m);
    RemoveSobras(pasta);
    m.aberta = true;
    m.status = {};
    m.falhaDita.clear();
    return 1;
}

bool EhConsultaDeStatus(ecf::Id id)
{
    return id == ecf::Id::RetornoImpressoraMFD || id == ecf::Id::RetornoImpressora;
}

} // namespace

Operacao::Operacao(const ecf::Chamada &c, Estado &estado, Banco *banco) : e(estado), c_(c), banco_(banco)
{
    EsqueceAtributos(); // what an earlier call broke into lines and did not print
}

std::string Operacao::texto(int i) const
{
    return Utf8De1252(bruto(i));
}
std::string Operacao::bruto(int i) const
{
    return i < c_.nargs ? c_.texto(i) : std::string();
}
bool Operacao::nulo(int i) const
{
    return i >= c_.nargs || c_.nulo(i);
}
int Operacao::inteiro(int i) const
{
    return i < c_.nargs ? c_.inteiro(i) : 0;
}

void Operacao::saida(int i, long long n) const
{
    if (i >= c_.nargs)
        return;
    if (c_.a[i].tipo == ecf::Tipo::InteiroSaida)
        c_.defineInteiro(i, int(n));
    else
        c_.defineTexto(i, std::to_string(n));
}

void Operacao::saida(int i, const std::string &utf8) const
{
    if (i < c_.nargs)
        Escreve(c_, i, utf8);
}

int Operacao::Recusa(int st3, int st2, int st1)
{
    st1_ = st1, st2_ = st2, st3_ = st3;
    return Recusado;
}

void Operacao::Imprime(const std::string &linhas, int coo, const std::string &tipo, const std::string &dados,
                       const BarrasImpressas *barras)
{
    std::vector<Atributo> atributos = AtributosDe(linhas);
    if (dados.empty() && !impresso_.empty() && impresso_.back().coo == coo && impresso_.back().tipo == tipo &&
        impresso_.back().dados.empty()) {
        RegistroMfd &r = impresso_.back();
        const int antes = int(std::count(r.texto.begin(), r.texto.end(), '\n'));
        for (Atributo &a : atributos)
            r.atributos.push_back({a.linha + antes, a.coluna, std::move(a.estado)});
        if (barras)
            r.barras.push_back(*barras), r.barras.back().linha += antes;
        r.texto += linhas;
        return;
    }
    impresso_.push_back({coo, tipo, Hoje(), Agora(), linhas, dados, std::move(atributos), {}});
    if (barras)
        impresso_.back().barras.push_back(*barras);
}

void Operacao::GravaReducao(const Reducao &z)
{
    z_ = z;
    temZ_ = true;
}

void Registra(ecf::Id id, Manipulador m, Tipo t)
{
    Tabela()[size_t(id)] = {m, t};
}

std::string PastaDados()
{
    return std::filesystem::path(ecf::PastaDrive('c')).parent_path().string();
}

Status StatusAtual()
{
    Maquina &m = M();
    Status s = m.status;
    if (m.aberta) {
        s.st1 |= St1DoEstado(m.fisico.estados());
        s.st2 |= St2DoEstado(m.fisico.estados());
    }
    return s;
}

std::string TomaMudancaDoPainel()
{
    return std::exchange(M().mudanca, std::string());
}

unsigned EstadosFisicos()
{
    const Maquina &m = M();
    return m.aberta ? m.fisico.estados() : 0;
}

int DemoraDoPainel()
{
    const Maquina &m = M();
    return m.aberta ? m.fisico.painel().demoraMs : -1;
}

void FechaAoSair()
{
    FechaPorta(M());
}

namespace {

// Runs the command's handler; a read of the memory that stopped short refuses it as a
// write the memory could not take does, before anything is stored or printed.
int AteOFimDaLeitura(const ecf::Chamada &c, const Registro &r, Operacao &op, int &s1, int &s2, int &s3)
{
    try {
        const int ret = r.m(op);
        s1 = op.st1(), s2 = op.st2(), s3 = op.st3();
        return ret;
    } catch (const FalhaLeitura &f) {
        std::fprintf(stderr, "talorix: %s: %s; recusado\n", c.nome(), f.what());
        s1 = 0, s2 = st2::ErroMemoria, s3 = st3::ErroGravacaoMfd;
        return Recusado;
    }
}

int Executa(Maquina &m, const ecf::Chamada &c)
{
    // What the panel set, read again only when the store says it changed.
    const bool mudou = m.aberta && m.fisico.Atualiza();
    const bool desligada = m.aberta && (m.fisico.estados() & fisico::Desligada);
    if (mudou && (desligada || c.id == ecf::Id::AbrePortaSerial))
        m.mudanca = MudancaDoPainel(m.fisico.painel(), nullptr, false);
    if (c.id == ecf::Id::AbrePortaSerial)
        return desligada ? 0 : AbrePorta(m); // switched off: the port stays held, nothing answers
    if (!m.aberta)
        return 0; // not connected: nothing answers, the caller's buffers stay as they were
    if (desligada) {
        if (c.id == ecf::Id::FechaPortaSerial)
            FechaPorta(m);
        return 0;
    }
    const bool gaveta = m.fisico.TomaFechoGaveta();
    if (gaveta)
        FechaGaveta(m);
    std::optional<std::array<int, 4>> recusa;
    if (!EhConsultaDeStatus(c.id) && c.id != ecf::Id::FechaPortaSerial)
        recusa = m.fisico.TomaRecusa();
    if (mudou || gaveta || recusa)
        m.mudanca = MudancaDoPainel(m.fisico.painel(), recusa ? &*recusa : nullptr, gaveta);
    // Text outputs are cleared whole first, so a fixed-layout reader finds NULs, not
    // an earlier answer, after a short one.
    for (int i = 0; i < c.nargs; ++i)
        if (c.a[i].tipo == ecf::Tipo::TextoSaida && c.a[i].saidaTexto)
            std::memset(c.a[i].saidaTexto, 0, size_t(c.a[i].tamanho) + 1);
    if (c.id == ecf::Id::FechaPortaSerial) {
        FechaPorta(m);
        return 1;
    }
    if (recusa) {
        // Refused by hand, before the printer does anything: exactly these bytes.
        m.status = {(*recusa)[0], (*recusa)[1], (*recusa)[2], (*recusa)[3]};
        m.fisico.AnotaRecusa(m.status.ack, m.status.st1, m.status.st2, m.status.st3);
        return Recusado;
    }

    // A file a command writes takes its name only once the command is accepted.
    Entregas entregas;
    const Registro r = Tabela()[size_t(c.id)];
    int ret;
    int s1 = 0, s2 = 0, s3 = 0;
    if (!r.m) {
        // A function without a handler is a command this printer does not know.
        ret = Recusado;
        s1 = st1::ComandoInexistente, s2 = st2::NaoExecutado, s3 = st3::ComandoInvalido;
    } else if (r.t == Tipo::Consulta) {
        Operacao op(c, m.e, m.banco.get());
        ret = AteOFimDaLeitura(c, r, op, s1, s2, s3);
        if (ret == 1 && !entregas.Nomeia(c.nome())) {
            ret = Recusado;
            s1 = 0, s2 = st2::NaoExecutado, s3 = st3::ComandoNaoEfetivado;
        }
    } else {
        Estado copia = m.e;
        Operacao op(c, copia, m.banco.get());
        ret = AteOFimDaLeitura(c, r, op, s1, s2, s3);
        // A state of the printer (no paper, the cover open...) refuses what it cannot do;
        // the copy is dropped, so the document goes on where it was once it is cleared.
        if (const std::optional<RecusaFisica> f =
                ret == 1 ? RecusaDoEstado(m.fisico.estados(), !op.impresso().empty(), op.reducao() != nullptr)
                         : std::nullopt) {
            ret = Recusado;
            s1 = f->st1, s2 = f->st2, s3 = f->st3;
            for (int i = 0; i < c.nargs; ++i)
                if (c.a[i].tipo == ecf::Tipo::TextoSaida && c.a[i].saidaTexto)
                    std::memset(c.a[i].saidaTexto, 0, size_t(c.a[i].tamanho) + 1);
        }
        if (ret == 1) {
            std::string papel;
            for (const RegistroMfd &p : op.impresso()) {
                copia.bytesMfd += (long long)p.texto.size();
                papel += p.texto;
            }
            const LugarNaBobina lugar = papel.empty() ? LugarNaBobina{} : m.bobina.Proximo();
            if (m.banco->Grava(copia, &m.e, op.impresso(), op.reducao(), lugar)) {
                // Stored: from here on nothing may fail the command.
                m.e = std::move(copia);
                m.falhaDita.clear();
                if (!papel.empty())
                    m.bobina.Anexa(papel);
                entregas.Nomeia(c.nome());
            } else {
                ret = Recusado; // the memory could not take it: nothing changed
                s1 = 0, s2 = st2::ErroMemoria, s3 = st3::ErroGravacaoMfd;
                if (m.banco->falha() != m.falhaDita) {
                    // Said once, until a store succeeds or the reason changes.
                    m.falhaDita = m.banco->falha();
                    std::fprintf(stderr, "talorix: %s: a memória da impressora não aceitou o comando: %s\n",
                                 c.nome(), m.falhaDita.c_str());
                }
            }
        }
    }
    if (!EhConsultaDeStatus(c.id)) {
        const bool cupomAberto = m.e.doc.tipo == TipoDocumento::CupomFiscal;
        m.status = {6, s1 | (cupomAberto ? st1::CupomAberto : 0), s2, s3};
        if (ret == 1 || ret == 0)
            m.status = {6, cupomAberto ? st1::CupomAberto : 0, 0, st3::ComandoOk};
        else
            m.fisico.AnotaRecusa(m.status.ack, m.status.st1, m.status.st2, m.status.st3);
    }
    return ret;
}

} // namespace

int Comporta(const ecf::Chamada &c)
{
    RegistraTodos();
    try {
        return Executa(M(), c);
    } catch (...) {
        return FalhaInesperada(c, std::current_exception());
    }
}

int FalhaInesperada(const ecf::Chamada &c, std::exception_ptr x) noexcept
{
    char motivo[256] = "erro desconhecido";
    int codigo = st3::ErroDesconhecido;
    try {
        if (x)
            std::rethrow_exception(x);
    } catch (const std::bad_alloc &) {
        std::snprintf(motivo, sizeof motivo, "falta memória");
        codigo = st3::ErroAlocacao;
    } catch (const std::exception &e) {
        std::snprintf(motivo, sizeof motivo, "%s", e.what());
    } catch (...) {
    }
    std::fprintf(stderr, "talorix: %s: erro inesperado (%s); recusado, a impressora está como estava antes\n",
                 c.nome(), motivo);
    Maquina &m = M();
    if (c.id == ecf::Id::AbrePortaSerial) {
        FechaPorta(m);
        return 0;
    }
    const bool cupomAberto = m.aberta && m.e.doc.tipo == TipoDocumento::CupomFiscal;
    m.status = {6, cupomAberto ? st1::CupomAberto : 0, st2::NaoExecutado, codigo};
    return Recusado;
}

} // namespace talorix
