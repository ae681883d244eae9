// Every export is a boundary: whatever a caller sends, the call answers and the calling
// program goes on. The cases run in processes of their own, so an abort is seen as such
// and not as the end of this program.
#include "Apoio.h"

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The attribute escape before an accented letter, in code page 1252 as the console sends it.
const std::string EscapeAcento = "Re\x10\xE7"
                                 "al";

// Runs `corpo` in a child process with its stderr in `erros`; gives how it ended: "0"
// for a clean end, the exit code (99: an exception came out of the library), or the
// signal that ended it.
std::string EmOutroProcesso(const std::function<int()> &corpo, const fs::path &erros = "/dev/null")
{
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = open(erros.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0)
            dup2(fd, 2);
        int r = 0;
        try {
            r = corpo();
        } catch (...) {
            r = 99; // an exception came out of the library: a C caller would have ended
        }
        std::fflush(nullptr);
        _exit(r);
    }
    int st = 0;
    waitpid(pid, &st, 0);
    if (WIFSIGNALED(st))
        return "ended by signal " + std::to_string(WTERMSIG(st));
    return std::to_string(WEXITSTATUS(st));
}

struct Passo {
    const char *fn;
    std::vector<Argumentos::Entrada> entradas;
};

// The states the functions need to reach the paper, made once and copied for each case.
enum class Preparo { Nova, Cupom, Totalizado, Pago, Cartao, Vinculado, Recebimento, Gerencial };

const std::map<Preparo, std::vector<Passo>> &Preparos()
{
    static const Passo abre{"AbreCupom", {""}};
    static const Passo item{"VendeItem", {"123", "Caneta", "T1800", "I", "1", 2, "30,00", "$", "0"}};
    static const Passo subtotal{"IniciaFechamentoCupom", {"D", "$", "0"}};
    static const std::map<Preparo, std::vector<Passo>> p = {
        {Preparo::Nova, {}},
        {Preparo::Cupom, {abre, item}},
        {Preparo::Totalizado, {abre, item, subtotal}},
        {Preparo::Pago, {abre, item, subtotal, {"EfetuaFormaPagamento", {"Dinheiro", "30,00"}}}},
        {Preparo::Cartao,
         {abre,
          item,
          subtotal,
          {"EfetuaFormaPagamento", {"Cartao Credito", "30,00"}},
          {"TerminaFechamentoCupom", {"Obrigado"}}}},
        {Preparo::Vinculado,
         {abre,
          item,
          subtotal,
          {"EfetuaFormaPagamento", {"Cartao Credito", "30,00"}},
          {"TerminaFechamentoCupom", {"Obrigado"}},
          {"AbreComprovanteNaoFiscalVinculado", {"Cartao Credito", "", ""}}}},
        {Preparo::Recebimento, {{"AbreRecebimentoNaoFiscalMFD", {"", "", ""}}}},
        {Preparo::Gerencial, {{"AbreRelatorioGerencial", {}}}},
    };
    return p;
}

// Arguments under which a function's texts reach the paper, each text in turn replaced
// by the escape before an accent. A function not listed gets "0" in every input. The
// lines of reports and slips refuse an escape whose letter is not one of A-Z (so do the
// fields a function checks, such as the unit and the amounts): those samples only
// bring the call as far as that check.
struct Amostra {
    Preparo preparo;
    std::vector<Argumentos::Entrada> entradas;
    bool imprime = true; // some text with the escape before an accent is printed
};
const std::map<std::string, Amostra> &Amostras()
{
    using P = Preparo;
    static const std::map<std::string, Amostra> a = {
        {"ECF_AbreCupom", {P::Nova, {"12345678909"}}},
        {"ECF_AbreCupomMFD", {P::Nova, {"12345678909", "Maria", "Rua A, 1"}}},
        {"ECF_IdentificaConsumidor", {P::Cupom, {"Maria", "Rua A, 1", "12345678909"}}},
        {"ECF_AumentaDescricaoItem", {P::Cupom, {"Descricao longa"}}},
        {"ECF_UsaUnidadeMedida", {P::Cupom, {"LT"}, false}},
        {"ECF_VendeItem", {P::Cupom, {"7890001", "Pao", "T1800", "I", "1", 2, "1,00", "$", "0"}}},
        {"ECF_VendeItemTresDecimais",
         {P::Cupom, {"11", "Queijo", "T1800", "0002", "00001,255", "A", "1000"}}},
        {"ECF_VendeItemDepartamento",
         {P::Cupom, {"22", "Feijao", "II", "000003000", "0000500", "0000000010", "0000000020", "05", "KG"}}},
        {"ECF_EfetuaFormaPagamentoDescricaoForma", {P::Totalizado, {"Dinheiro", "30,00", "Troco"}}},
        {"ECF_EfetuaFormaPagamentoMFD", {P::Totalizado, {"Cartao Credito", "30,00", "3", "Visa"}}},
        {"ECF_TerminaFechamentoCupom", {P::Pago, {"Obrigado"}}},
        {"ECF_FechaCupom", {P::Cupom, {"Dinheiro", "D", "$", "0", "30,00", "Obrigado"}}},
        {"ECF_FechaCupomResumido", {P::Cupom, {"Dinheiro", "Obrigado"}}},
        {"ECF_CancelaCupomMFD", {P::Cupom, {"12345678909", "Joao", "Rua B"}}},
        {"ECF_AbreComprovanteNaoFiscalVinculadoMFD",
         {P::Cartao, {"Cartao Credito", "", "", "12345678909", "Fulano", "Rua A"}}},
        {"ECF_UsaComprovanteNaoFiscalVinculadoTEF", {P::Vinculado, {"Texto do comprovante"}, false}},
        {"ECF_RelatorioGerencialTEF", {P::Nova, {"Texto"}, false}},
        {"ECF_UsaRelatorioGerencialMFDTEF", {P::Gerencial, {"Texto"}, false}},
        {"ECF_UsaRelatorioGerencialMFD", {P::Gerencial, {"Texto"}, false}},
        {"ECF_RelatorioGerencial", {P::Nova, {"Texto"}, false}},
        {"ECF_EnviarTextoCNF", {P::Gerencial, {"Texto"}, false}},
        {"ECF_AbreRecebimentoNaoFiscalMFD", {P::Nova, {"12345678909", "Fulano", "Rua A, 1"}}},
        {"ECF_CancelaRecebimentoNaoFiscalMFD", {P::Recebimento, {"12345678909", "Fulano", "Rua A"}}},
        {"ECF_AberturaDoDia", {P::Nova, {"00000000001000", "Dinheiro"}, false}},
        {"ECF_Suprimento", {P::Nova, {"00000000001000", "Dinheiro"}, false}},
        {"ECF_AutenticacaoMFD", {P::Cartao, {"01", "Autenticado"}}},
        {"ECF_AutenticacaoStr", {P::Cartao, {"Autenticado"}}},
        {"ECF_ProgramaMoedaSingular", {P::Nova, {"Real"}}},
        {"ECF_ProgramaMoedaPlural", {P::Nova, {"Reais"}}},
        {"ECF_IncluiCidadeFavorecido", {P::Nova, {"Campinas", "Loja Azul"}}},
        {"ECF_ImprimeCheque", {P::Nova, {"341", "12,34", "Favorecido", "Santos", "26/08/08", "Mensagem"}}},
        {"ECF_ImprimeChequeMFD",
         {P::Nova, {"237", "5,00", "Favorecido", "Santos", "01/01/10", "Endosso", "1"}}},
    };
    return a;
}

class Fronteira : public Ambiente {
protected:
    // A copy of the printer made by `preparo`, as the data folder of `pasta`.
    void Copia(Preparo preparo, const fs::path &pasta) const
    {
        fs::create_directories(pasta);
        fs::copy(modelos_ / std::to_string(int(preparo)) / "exemplo-vendrel", pasta / "exemplo-vendrel",
                 fs::copy_options::recursive);
    }
    // Makes each printer once, in a folder of its own, its port closed.
    void FazModelos()
    {
        ASSERT_EQ(Lib().FechaPortaSerial(), 1);
        modelos_ = dir_ / "modelos";
        for (const auto &[preparo, passos] : Preparos()) {
            const fs::path pasta = modelos_ / std::to_string(int(preparo));
            setenv("XDG_DATA_HOME", pasta.c_str(), 1);
            ASSERT_EQ(Lib().AbrePortaSerial(), 1);
            for (const Passo &p : passos)
                ASSERT_EQ(Ecf(p.fn, p.entradas).ret, 1) << p.fn;
            ASSERT_EQ(Lib().FechaPortaSerial(), 1);
            fs::remove(pasta / "exemplo-vendrel" / "impressora.trava");
        }
        setenv("XDG_DATA_HOME", dir_.c_str(), 1);
    }
    fs::path modelos_;
};

// What a process that called the library left: the roll and every journal record are
// whole UTF-8, and every trace line is JSON. Gives what is wrong, or "".
std::string ConfereRastros(const fs::path &pasta)
{
    if (!Utf8Valido(LeArquivo(pasta / "exemplo-vendrel" / "bobina.txt")))
        return "the roll holds a broken character";
    sqlite3 *db = nullptr;
    std::string erro;
    sqlite3_open_v2((pasta / "exemplo-vendrel" / "impressora.db").c_str(), &db, SQLITE_OPEN_READONLY,
                    nullptr);
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT texto, dados FROM mfd", -1, &s, nullptr) != SQLITE_OK)
        erro = "the journal cannot be read";
    while (s && erro.empty() && sqlite3_step(s) == SQLITE_ROW)
        for (int i = 0; i < 2; ++i)
            if (!Utf8Valido(reinterpret_cast<const char *>(sqlite3_column_text(s, i))))
                erro = "the journal holds a broken character";
    sqlite3_finalize(s);
    sqlite3_close(db);
    for (const std::string &l : LinhasDe(pasta / "rastro.jsonl"))
        if (erro.empty() && !nlohmann::json::accept(l))
            erro = "a trace line is not JSON: " + l;
    return erro;
}

TEST_F(Fronteira, EscapeAntesDeAcentoEmCadaTextoDeCadaFuncao)
{
    FazModelos();
    for (const auto &[nome, amostra] : Amostras())
        IdDe(nome); // every sample names a function of the list
    size_t casos = 0;
    std::map<std::string, int> aceitos; // cases the printer executed, by function
    for (int f = 0; f < ecf::TotalFuncoes; ++f) {
        const ecf::Id id = ecf::Id(f);
        const ecf::DescrFuncao &d = ecf::Funcoes[f];
        const auto achada = Amostras().find(d.nome);
        const Amostra amostra = achada != Amostras().end() ? achada->second : Amostra{Preparo::Nova, {}};
        // The inputs, the sample's or "0" and 0, and which of them are texts.
        std::vector<Argumentos::Entrada> entradas = amostra.entradas;
        std::vector<size_t> textos;
        for (int i = 0, k = 0; i < d.nargs; ++i) {
            const ecf::Tipo t = d.args[i].tipo;
            if (t != ecf::Tipo::TextoEntrada && t != ecf::Tipo::InteiroEntrada)
                continue;
            if (size_t(k) >= entradas.size())
                entradas.push_back(t == ecf::Tipo::TextoEntrada ? Argumentos::Entrada(std::string("0"))
                                                                : Argumentos::Entrada(0));
            if (t == ecf::Tipo::TextoEntrada)
                textos.push_back(size_t(k));
            ++k;
        }
        for (const size_t k : textos) {
            ++casos;
            const fs::path pasta = dir_ / "casos" / (std::string(d.nome) + "-" + std::to_string(k));
            Copia(amostra.preparo, pasta);
            std::vector<Argumentos::Entrada> estas = entradas;
            estas[k] = EscapeAcento;
            const std::string fim = EmOutroProcesso([&] {
                setenv("XDG_DATA_HOME", pasta.c_str(), 1);
                setenv("TALORIX_TRACE", (pasta / "rastro.jsonl").c_str(), 1);
                fs::current_path(pasta); // files named bare land here
                if (Lib().AbrePortaSerial() != 1)
                    return 10;
                Argumentos a(id);
                a.entradas(estas);
                const int ret = Chama(id, a);
                if (ret != 1 && ret != 0 && ret != -27)
                    return 11;
                for (size_t s = 0; s < a.saidas().size(); ++s)
                    if (!a.guardaIntacta(s))
                        return 12;
                if (Lib().FechaPortaSerial() != 1)
                    return 13;
                return ret == 1 ? 1 : 0;
            });
            EXPECT_TRUE(fim == "0" || fim == "1") << d.nome << ", text input " << k + 1 << ": " << fim;
            if (fim == "1")
                ++aceitos[d.nome];
            if (fim == "0" || fim == "1") {
                EXPECT_EQ(ConfereRastros(pasta), "") << d.nome << ", text input " << k + 1;
            }
            fs::remove_all(pasta);
        }
    }
    EXPECT_GT(casos, 200u) << "every text input of every function";
    for (const auto &[nome, amostra] : Amostras())
        if (amostra.imprime) {
            EXPECT_GT(aceitos[nome], 0)
                << nome << " printed none of its texts: its sample no longer reaches the paper";
        }
}

// A currency name with the escape before an accent is stored; every later cheque
// prints it, after a restart too, as plain text (the escape and its letter dropped).
TEST_F(Fronteira, MoedaComEscapeAntesDeAcentoImprimeCheques)
{
    ASSERT_EQ(Lib().FechaPortaSerial(), 1);
    const std::string fim = EmOutroProcesso([] {
        if (Lib().AbrePortaSerial() != 1 || Ecf("IncluiCidadeFavorecido", {"Campinas", ""}).ret != 1 ||
            Ecf("ProgramaMoedaSingular", {EscapeAcento}).ret != 1 ||
            Ecf("ProgramaMoedaPlural", {"Re\x10\xE7"
                                        "ais"})
                    .ret != 1 ||
            Lib().FechaPortaSerial() != 1)
            return 10;
        if (Lib().AbrePortaSerial() != 1)
            return 11;
        return Ecf("ImprimeCheque", {"341", "1,00", "", "", "26/08/08", ""}).ret == 1 &&
                       Ecf("ImprimeCheque", {"341", "2,00", "", "", "26/08/08", ""}).ret == 1
                   ? 0
                   : 12;
    });
    ASSERT_EQ(fim, "0");
    const std::string rolo = LeArquivo(dir_ / "exemplo-vendrel" / "bobina.txt");
    EXPECT_TRUE(Utf8Valido(rolo));
    EXPECT_NE(rolo.find("um real"), std::string::npos) << rolo;
    EXPECT_NE(rolo.find("dois reais"), std::string::npos) << rolo;
    EXPECT_EQ(rolo.find('\x10'), std::string::npos);
    EXPECT_EQ(ConfereRastros(dir_), "");
}

// Out of memory in the middle of a command: the call is refused with its status and a
// line on stderr, the receipt is as it was, and the printer goes on.
TEST_F(Fronteira, FaltaDeMemoriaRecusaEDeixaOEstadoComoEstava)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer reserves more address space than the limit allows";
#endif
    ASSERT_EQ(Ecf("AbreCupom", {""}).ret, 1);
    ASSERT_EQ(Ecf("VendeItem", {"1", "Caneta", "T1800", "I", "1", 2, "1,00", "$", "0"}).ret, 1);
    ASSERT_EQ(Lib().FechaPortaSerial(), 1);
    const fs::path erros = dir_ / "erros.txt";
    const std::string fim = EmOutroProcesso(
        [] {
            if (Lib().AbrePortaSerial() != 1)
                return 10;
            // A description far larger than the memory left to the process.
            const std::string enorme(96u << 20, 'A');
            rlimit antes{};
            getrlimit(RLIMIT_AS, &antes);
            long paginas = 0;
            if (std::FILE *f = std::fopen("/proc/self/statm", "r")) {
                if (std::fscanf(f, "%ld", &paginas) != 1)
                    paginas = 0;
                std::fclose(f);
            }
            rlimit limite = antes;
            limite.rlim_cur = rlim_t(paginas) * rlim_t(sysconf(_SC_PAGESIZE)) + (48u << 20);
            if (paginas == 0 || setrlimit(RLIMIT_AS, &limite) != 0)
                return 11;
            const int ret = Lib().VendeItem("2", enorme.c_str(), "T1800", "I", "1", 2, "1,00", "$", "0");
            setrlimit(RLIMIT_AS, &antes);
            if (ret != -27)
                return 12;
            if (StatusAgora() != std::array<int, 4>{6, 2, 1, 56})
                return 13;
            return Lib().FechaPortaSerial() == 1 ? 0 : 14;
        },
        erros);
    ASSERT_EQ(fim, "0");
    const std::string texto = LeArquivo(erros);
    EXPECT_NE(texto.find("ECF_VendeItem"), std::string::npos) << texto;
    EXPECT_NE(texto.find("falta memória"), std::string::npos) << texto;

    // The receipt holds the one item sold before, and takes the next as its second.
    ASSERT_EQ(Lib().AbrePortaSerial(), 1);
    EXPECT_EQ(Ecf("SubTotal").saidas.at(0), "00000000000100");
    ASSERT_EQ(Ecf("VendeItem", {"3", "Lapis", "T1800", "I", "1", 2, "2,00", "$", "0"}).ret, 1);
    EXPECT_EQ(Ecf("SubTotal").saidas.at(0), "00000000000300");
}

} // namespace
