// The recording library in front of a driver library: the caller sees what the
// library answers, byte for byte, and the recording holds each call as the bundled
// library's trace writes it, with its moment and length.
#include "Apoio.h"
#include "Caminhos.h"
#include "formatos/Cp1252.h"

#include <climits>
#include <dlfcn.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

class Gravador : public Ambiente {
protected:
    void TearDown() override
    {
        unsetenv("TALORIX_ALVO");
        unsetenv("TALORIX_GRAVACAO");
        unsetenv("TALORIX_RELOGIO");
        Ambiente::TearDown();
    }

    // The recorder in front of `alvo` (or of itself, with Proprio), loaded as a program
    // loads it. Each call loads a copy of its own: the recorder loads its target once
    // per process.
    static constexpr const char *Proprio = "";
    ecf::Tabela Na(const char *alvo)
    {
        const fs::path copia = dir_ / ("gravador" + std::to_string(++copias_)) / "libtalorix.so";
        if (alvo == Proprio)
            setenv("TALORIX_ALVO", copia.c_str(), 1);
        else if (alvo)
            setenv("TALORIX_ALVO", alvo, 1);
        else
            unsetenv("TALORIX_ALVO");
        setenv("TALORIX_GRAVACAO", gravacao_.c_str(), 1);
        fs::create_directories(copia.parent_path());
        fs::copy_file(GRAVADOR_CAMINHO, copia, fs::copy_options::overwrite_existing);
        ecf::Tabela t;
        const ecf::ResultadoLigacao r = ecf::Liga(t, copia.c_str());
        EXPECT_TRUE(r.ok()) << r.erroCarga;
        return t;
    }

    std::vector<nlohmann::json> Gravadas() const
    {
        std::vector<nlohmann::json> r;
        for (const std::string &l : LinhasDe(gravacao_))
            r.push_back(nlohmann::json::parse(l));
        return r;
    }

    fs::path gravacao_;
    int copias_ = 0;

    void SetUp() override
    {
        Ambiente::SetUp();
        gravacao_ = dir_ / "gravacao.jsonl";
    }
};

struct Passo {
    std::string fn;
    std::vector<Argumentos::Entrada> entradas;
};

// A sale with its queries, a refusal and the status it leaves, and a text by reference.
const std::vector<Passo> Venda = {
    {"AbreCupom", {"12345678909"}},
    {"VendeItem", {"7890001", "Leite", "T1800", "I", "2", 2, "000003,50", "$", "0"}},
    {"VendeItem", {"7890002", "Pao", "ZZ", "I", "1", 2, "000001,00", "$", "0"}},
    {"RetornoImpressoraMFD", {}},
    {"SubTotal", {}},
    {"NumeroCupom", {}},
    {"DataHoraImpressora", {}},
    {"VerificaEstadoGavetaStr", {}},
    {"IniciaFechamentoCupom", {"D", "$", "00000000"}},
    {"EfetuaFormaPagamento", {"Dinheiro", "00000000001000"}},
    {"TerminaFechamentoCupom", {"Obrigado"}},
    {"NumeroCupom", {}},
};

std::vector<Resultado> Executa(const ecf::Tabela &t)
{
    std::vector<Resultado> r;
    for (const Passo &p : Venda)
        r.push_back(Ecf(t, p.fn, p.entradas));
    return r;
}

void ReabreEm(const fs::path &pasta, const ecf::Tabela &t)
{
    ASSERT_EQ(Lib().FechaPortaSerial(), 1);
    setenv("XDG_DATA_HOME", pasta.c_str(), 1);
    ASSERT_EQ(t.AbrePortaSerial(), 1);
}

TEST_F(Gravador, NaFrenteDaBibliotecaDaMesmasRespostasEGravaCadaChamada)
{
    setenv("TALORIX_RELOGIO", "@1797500000", 1); // both printers at the same moment
    ReabreEm(dir_ / "direto", Lib());
    const std::vector<Resultado> direto = Executa(Lib());

    const ecf::Tabela g = Na(TALORIX_CAMINHO);
    ReabreEm(dir_ / "gravado", g);
    const std::vector<Resultado> gravado = Executa(g);

    ASSERT_EQ(gravado.size(), direto.size());
    for (size_t i = 0; i < direto.size(); ++i) {
        EXPECT_EQ(gravado[i].ret, direto[i].ret) << Venda[i].fn;
        EXPECT_EQ(gravado[i].saidas, direto[i].saidas) << Venda[i].fn;
    }
    EXPECT_EQ(direto[2].ret, -27) << "the refused item is part of the session";
    EXPECT_EQ(LeArquivo(dir_ / "gravado" / "exemplo-vendrel" / "bobina.txt"),
              LeArquivo(dir_ / "direto" / "exemplo-vendrel" / "bobina.txt"));

    // The port's opening, then one line per call, as the caller saw it.
    const std::vector<nlohmann::json> linhas = Gravadas();
    ASSERT_EQ(linhas.size(), Venda.size() + 1);
    EXPECT_EQ(linhas[0].at("fn"), "ECF_AbrePortaSerial");
    for (size_t i = 0; i < Venda.size(); ++i) {
        const nlohmann::json &l = linhas[i + 1];
        EXPECT_EQ(l.at("seq").get<unsigned long long>(),
                  linhas[0].at("seq").get<unsigned long long>() + i + 1);
        EXPECT_EQ(l.at("fn"), "ECF_" + Venda[i].fn);
        EXPECT_EQ(l.at("ret"), gravado[i].ret) << Venda[i].fn;
        std::vector<std::string> saidas;
        for (const nlohmann::json &a : l.at("args"))
            if (a.is_object())
                saidas.push_back(a.at("out").is_number()
                                     ? std::to_string(a.at("out").get<int>())
                                     : talorix::Cp1252DeUtf8(a.at("out").get<std::string>()));
        EXPECT_EQ(saidas, gravado[i].saidas) << Venda[i].fn;
        EXPECT_GE(l.at("dur_us").get<long long>(), 0);
        EXPECT_EQ(l.at("time").get<std::string>().size(), std::string("2026-12-17T13:24:05.123456Z").size());
    }
    EXPECT_EQ(linhas[2].at("args").at(1), "Leite");
    EXPECT_EQ(linhas[2].at("args").at(5), 2);
}

// What the caller's places hold after a call: the result, every text buffer whole
// with its guard, every text by reference read within its documented length.
struct Visto {
    int ret;
    std::vector<std::string> saidas;
    bool guardas = true;

    bool operator==(const Visto &) const = default;
};

Visto Ve(const ecf::Tabela &t, ecf::Id id, Argumentos &a)
{
    Visto v{Chama(t, id, a), {}};
    for (size_t k = 0; k < a.saidas().size(); ++k) {
        const ecf::DescrArg &d = a.descr().args[a.saidas()[k]];
        v.guardas = v.guardas && a.guardaIntacta(k);
        if (d.tipo == ecf::Tipo::TextoSaida)
            v.saidas.push_back(a.bruto(k));
        else if (d.tipo == ecf::Tipo::TextoReferencia)
            v.saidas.push_back(a.escrita(k) ? a.saida(k) : "<nula>");
        else
            v.saidas.push_back(a.saida(k));
    }
    return v;
}

TEST_F(Gravador, NaFrenteDaBibliotecaHostilOChamadorVeOsMesmosBytes)
{
    ecf::Tabela hostil;
    ASSERT_TRUE(ecf::Liga(hostil, HOSTIL_CAMINHO).ok());
    void *h = dlopen(HOSTIL_CAMINHO, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(h, nullptr);
    const auto perfil = reinterpret_cast<void (*)(int, int, int, int, int)>(dlsym(h, "HostilPerfil"));
    ASSERT_NE(perfil, nullptr);
    const ecf::Tabela g = Na(HOSTIL_CAMINHO);

    // Full buffers without a NUL, unterminated or null references, extreme numbers.
    struct Caso {
        int retorno, inteiro, byte, referenciaNula, comprimento;
    };
    const Caso casos[] = {
        {1, INT_MAX, 'X', 0, -1},
        {INT_MIN, INT_MIN, 0xFF, 1, -1},
        {-27, -1, 0x81, 0, -1},
        {1, 0, 'A', 0, 0},
    };
    int k = 0;
    for (const Caso &c : casos) {
        perfil(c.retorno, c.inteiro, c.byte, c.referenciaNula, c.comprimento);
        gravacao_ = dir_ / ("hostil-" + std::to_string(++k) + ".jsonl");
        setenv("TALORIX_GRAVACAO", gravacao_.c_str(), 1);
        for (int i = 0; i < ecf::TotalFuncoes; ++i) {
            const ecf::Id id = ecf::Id(i);
            Argumentos direto(id), gravado(id);
            const Visto semGravador = Ve(hostil, id, direto);
            const Visto comGravador = Ve(g, id, gravado);
            EXPECT_EQ(comGravador, semGravador) << ecf::Funcoes[i].nome << " byte " << c.byte;
            EXPECT_TRUE(comGravador.guardas) << ecf::Funcoes[i].nome;
        }
        // The recording holds what came back, read within each buffer.
        const std::vector<nlohmann::json> linhas = Gravadas();
        ASSERT_EQ(linhas.size(), size_t(ecf::TotalFuncoes));
        for (int i = 0; i < ecf::TotalFuncoes; ++i) {
            const ecf::DescrFuncao &d = ecf::Funcoes[i];
            EXPECT_EQ(linhas[i].at("fn"), d.nome);
            EXPECT_EQ(linhas[i].at("ret"), c.retorno);
            for (int k = 0; k < d.nargs; ++k) {
                const nlohmann::json &a = linhas[i].at("args").at(k);
                const int n = d.args[k].tamanho;
                switch (d.args[k].tipo) {
                case ecf::Tipo::InteiroSaida:
                    EXPECT_EQ(a.at("out"), c.inteiro) << d.nome;
                    break;
                case ecf::Tipo::TextoSaida:
                    EXPECT_EQ(a.at("out"),
                              talorix::Utf8De1252(std::string(
                                  c.comprimento < 0 ? size_t(n) + 1 : size_t(c.comprimento), char(c.byte))))
                        << d.nome;
                    break;
                case ecf::Tipo::TextoReferencia:
                    if (c.referenciaNula)
                        EXPECT_TRUE(a.at("out").is_null()) << d.nome;
                    else
                        EXPECT_EQ(a.at("out"),
                                  talorix::Utf8De1252(std::string(
                                      c.comprimento < 0 ? size_t(n) : size_t(c.comprimento), char(c.byte))))
                            << d.nome;
                    break;
                default:
                    break;
                }
            }
        }
    }
}

// Without a target, or with one that lacks a function, the calls answer 0 (a printer
// switched off) and stderr says why, once.
TEST_F(Gravador, SemAlvoOuSemFuncaoCadaChamadaResponde0)
{
    struct Caso {
        const char *nome;
        std::optional<std::string> alvo; // Proprio: the recorder's own path
        std::string aviso;
        int abrePorta; // the one function the incomplete library has
    };
    const fs::path outro = dir_ / "outro-gravador" / "libtalorix.so";
    fs::create_directories(outro.parent_path());
    fs::copy_file(GRAVADOR_CAMINHO, outro);
    const Caso casos[] = {
        {"sem TALORIX_ALVO", std::nullopt, "TALORIX_ALVO não indica a biblioteca", 0},
        {"biblioteca que nao existe", (dir_ / "nada.so").string(),
         "não foi possível carregar " + (dir_ / "nada.so").string(), 0},
        {"o proprio gravador", Proprio, "é o próprio gravador", 0},
        // Another build's recording library (here a copy of this one, loaded apart):
        // in front of it every call would be recorded twice.
        {"outro gravador", outro.string(), outro.string() + " é outra biblioteca de gravação", 0},
        {"biblioteca incompleta", INCOMPLETA_CAMINHO, "não tem ECF_RetornoImpressoraMFD", 1},
    };
    for (const Caso &c : casos) {
        fs::remove(gravacao_);
        CapturaStderr erro;
        const ecf::Tabela g = Na(!c.alvo ? nullptr : *c.alvo == Proprio ? Proprio : c.alvo->c_str());
        int ack = 7, st1 = 7, st2 = 7, st3 = 7;
        char cupom[7] = "xxxxxx";
        EXPECT_EQ(g.AbrePortaSerial(), c.abrePorta) << c.nome;
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(g.RetornoImpressoraMFD(&ack, &st1, &st2, &st3), 0) << c.nome;
            EXPECT_EQ(g.NumeroCupom(cupom), 0) << c.nome;
        }
        EXPECT_EQ(ack, 7) << "outputs left as they were";
        EXPECT_STREQ(cupom, "xxxxxx");
        const std::string texto = erro.Texto();
        const size_t p = texto.find(c.aviso);
        EXPECT_NE(p, std::string::npos) << c.nome << ": " << texto;
        EXPECT_EQ(texto.find(c.aviso, p + 1), std::string::npos) << c.nome << ": said once";
        EXPECT_EQ(LinhasDe(gravacao_).size(), 5u) << c.nome << ": the calls are still recorded";
    }
}

// The replay tool run as the user runs it; its exit status, output and errors.
struct Reproducao {
    int status;
    std::string saida, erro;
    nlohmann::json relatorio;
};

Reproducao RodaReproducao(const fs::path &dir, const std::string &argumentos,
                          const std::string &ambiente = "")
{
    const fs::path saida = dir / "saida.txt", erro = dir / "erro.txt", json = dir / "relatorio.json";
    fs::remove(json);
    const std::string comando =
        "env -u TALORIX_SCRIPT -u TALORIX_TRACE -u TALORIX_RELOGIO -u TALORIX_DESCARTAVEL " + ambiente + " " +
        REPRODUZ_CAMINHO + " --json " + json.string() + " " + argumentos + " >" + saida.string() + " 2>" +
        erro.string();
    const int w = std::system(comando.c_str());
    Reproducao r{WIFEXITED(w) ? WEXITSTATUS(w) : -1, LeArquivo(saida), LeArquivo(erro), nullptr};
    if (fs::exists(json))
        r.relatorio = nlohmann::json::parse(LeArquivo(json), nullptr, false);
    return r;
}

// Every file under `pasta`, by its path there, with its bytes.
std::map<std::string, std::string> Arquivos(const fs::path &pasta)
{
    std::map<std::string, std::string> r;
    for (const fs::directory_entry &e : fs::recursive_directory_iterator(pasta))
        if (e.is_regular_file())
            r[fs::relative(e.path(), pasta).string()] = LeArquivo(e.path());
    return r;
}

class Reproduz : public Gravador {
protected:
    void SetUp() override
    {
        Gravador::SetUp();
        anterior_ = fs::current_path();
    }
    void TearDown() override
    {
        fs::current_path(anterior_);
        Gravador::TearDown();
    }

    // A day at the store recorded through the recorder in front of the bundled
    // library, on a new printer of its own whose working folder is the console's.
    void GravaODia()
    {
        const ecf::Tabela g = Na(TALORIX_CAMINHO);
        ReabreEm(dir_ / "original", g);
        const fs::path trabalho = ecf::MapeiaCaminho("C:\\KORVA");
        fs::create_directories(trabalho);
        fs::current_path(trabalho);
        for (const Passo &p : Dia)
            ASSERT_EQ(Ecf(g, p.fn, p.entradas).ret, 1) << p.fn;
        ASSERT_EQ(g.FechaPortaSerial(), 1);
        fs::current_path(anterior_);
        ASSERT_TRUE(fs::exists(trabalho / "RETORNO.TXT"));
    }

    // Sale, slip, non-fiscal receipt, management report, readings, Z, a file.
    const std::vector<Passo> Dia = {
        {"AberturaDoDia", {"0", ""}},
        {"AbreCupom", {"12345678909"}},
        {"VendeItem", {"7890001", "Leite", "T1800", "I", "2", 2, "000003,50", "$", "0"}},
        {"VendeItem", {"7890002", "Caf\xE9", "T1800", "I", "1", 2, "000010,00", "$", "0"}},
        {"IniciaFechamentoCupom", {"D", "$", "00000000"}},
        {"EfetuaFormaPagamento", {"Dinheiro", "00000000000700"}},
        {"EfetuaFormaPagamento", {"Cartao Credito", "00000000001000"}},
        {"TerminaFechamentoCupom", {"Obrigado"}},
        {"AbreComprovanteNaoFiscalVinculado", {"Cartao Credito", "00000000001000", ""}},
        {"UsaComprovanteNaoFiscalVinculadoTEF", {"AUTORIZACAO 340056"}},
        {"FechaComprovanteNaoFiscalVinculado", {}},
        {"RecebimentoNaoFiscal", {"01", "00000000002000", "Dinheiro"}},
        {"RelatorioGerencial", {"RELATORIO DO DIA"}},
        {"FechaRelatorioGerencial", {}},
        {"NumeroCupom", {}},
        {"DataHoraImpressora", {}},
        {"VerificaEstadoGavetaStr", {}},
        {"RetornoImpressoraMFD", {}},
        {"LeituraX", {}},
        {"ReducaoZ", {"", ""}},
        {"DataHoraReducao", {}},
        {"LeituraMemoriaFiscalSerialReducao", {"0001", "9999"}},
    };

    fs::path anterior_;
};

TEST_F(Reproduz, DiaGravadoReproduzComAsMesmasRespostasBobinaEArquivos)
{
    GravaODia();
    const Reproducao r =
        RodaReproducao(dir_, "--fixa-relogio --pasta " + (dir_ / "nova").string() + " " + gravacao_.string());
    EXPECT_EQ(r.status, 0) << r.saida << r.erro;
    ASSERT_TRUE(r.relatorio.is_object()) << r.erro;
    EXPECT_EQ(r.relatorio.at("calls"), Dia.size() + 2);
    EXPECT_EQ(r.relatorio.at("divergent"), 0);
    EXPECT_TRUE(r.relatorio.at("first_divergence").is_null());
    EXPECT_EQ(LeArquivo(dir_ / "nova" / "exemplo-vendrel" / "bobina.txt"),
              LeArquivo(dir_ / "original" / "exemplo-vendrel" / "bobina.txt"));
    const auto arquivos = Arquivos(dir_ / "original" / "exemplo-vendrel" / "drive_c");
    EXPECT_FALSE(arquivos.empty());
    EXPECT_EQ(Arquivos(dir_ / "nova" / "exemplo-vendrel" / "drive_c"), arquivos);
}

TEST_F(Reproduz, DivergenciaNaChamadaQueOPerfilMudaEAsSeguintesContadasAParte)
{
    GravaODia();
    // The receipt's opening answers otherwise on the printer of the replay: the sale
    // that follows is refused there.
    EscreveArquivo(dir_ / "roteiro.jsonl", "{\"fn\":\"ECF_AbreCupom\",\"ret\":-2,\"times\":1}\n");
    unsigned long long seqAbertura = 0;
    for (const std::string &l : LinhasDe(gravacao_))
        if (const nlohmann::json j = nlohmann::json::parse(l); j.at("fn") == "ECF_AbreCupom")
            seqAbertura = j.at("seq");
    const Reproducao r = RodaReproducao(dir_, "--fixa-relogio " + gravacao_.string(),
                                        "TALORIX_SCRIPT=" + (dir_ / "roteiro.jsonl").string());
    EXPECT_EQ(r.status, 1) << r.saida << r.erro;
    ASSERT_TRUE(r.relatorio.is_object()) << r.erro;
    const nlohmann::json &p = r.relatorio.at("first_divergence");
    EXPECT_EQ(p.at("seq"), seqAbertura);
    EXPECT_EQ(p.at("fn"), "ECF_AbreCupom");
    EXPECT_EQ(p.at("differs_in"), nlohmann::json::array({"ret"}));
    EXPECT_EQ(p.at("recorded").at("ret"), 1);
    EXPECT_EQ(p.at("replayed").at("ret"), -2);
    // The rest of the day no longer meets the same printer: counted apart.
    unsigned long long divergentes = 0, depois = 0;
    for (const auto &[fn, c] : r.relatorio.at("divergent_by_function").items()) {
        divergentes += c.at("divergent").get<unsigned long long>();
        depois += c.at("after_first_divergence").get<unsigned long long>();
    }
    EXPECT_EQ(divergentes, r.relatorio.at("divergent").get<unsigned long long>());
    EXPECT_EQ(depois, divergentes - 1);
    EXPECT_GE(r.relatorio.at("divergent_by_function").at("ECF_VendeItem").at("after_first_divergence"), 2);
    EXPECT_NE(r.saida.find("primeira divergência: chamada " + std::to_string(seqAbertura)), std::string::npos)
        << r.saida;
}

// On a copy of the day's own printer, after its Z: the same day cannot be made again,
// and the database named is left exactly as it was.
TEST_F(Reproduz, NaCopiaDoBancoNuncaNoOriginal)
{
    GravaODia();
    const fs::path banco = dir_ / "original" / "exemplo-vendrel" / "impressora.db";
    const std::string antes = LeArquivo(banco);
    ASSERT_FALSE(antes.empty());
    const Reproducao r = RodaReproducao(dir_, "--fixa-relogio --banco " + banco.string() + " --pasta " +
                                                  (dir_ / "copia").string() + " " + gravacao_.string());
    EXPECT_EQ(r.status, 1) << r.saida << r.erro;
    EXPECT_EQ(r.relatorio.at("first_divergence").at("fn"), "ECF_AberturaDoDia") << r.saida;
    EXPECT_EQ(LeArquivo(banco), antes);
    EXPECT_TRUE(fs::exists(dir_ / "copia" / "exemplo-vendrel" / "impressora.db"));
}

// Interrupted (Ctrl-C, a termination), the replay stops after the call in progress,
// says so, ends with 2 and removes its temporary printer.
TEST_F(Reproduz, InterrompidaRemoveAImpressoraTemporaria)
{
    std::string linhas;
    for (int i = 1; i <= 50; ++i)
        linhas += R"({"seq":)" + std::to_string(i) +
                  R"(,"fn":"ECF_AbrePortaSerial","args":[],"ret":1})"
                  "\n";
    EscreveArquivo(gravacao_, linhas);
    const fs::path tmp = dir_ / "tmp";
    fs::create_directories(tmp);
    // Every answer takes 200 ms; the signal comes once the printer is there.
    const std::string comando =
        "env -u TALORIX_SCRIPT -u TALORIX_TRACE TALORIX_DEMORA=200 TMPDIR=" + tmp.string() + " " +
        REPRODUZ_CAMINHO + " --json " + (dir_ / "r.json").string() + " " + gravacao_.string() + " >" +
        (dir_ / "saida.txt").string() + " 2>&1 & p=$!; " + "while ! ls " + tmp.string() +
        "/*/exemplo-vendrel/impressora.db >/dev/null 2>&1; " + "do sleep 0.05; done; kill -INT $p; wait $p";
    const int w = std::system(("sh -c '" + comando + "'").c_str());
    ASSERT_TRUE(WIFEXITED(w));
    EXPECT_EQ(WEXITSTATUS(w), 2) << LeArquivo(dir_ / "saida.txt");
    const nlohmann::json r = nlohmann::json::parse(LeArquivo(dir_ / "r.json"));
    EXPECT_EQ(r.at("interrupted"), true);
    EXPECT_LT(r.at("calls").get<int>(), 50);
    EXPECT_NE(LeArquivo(dir_ / "saida.txt").find("interrompida"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(tmp));
}

TEST_F(Reproduz, LinhasQuebradasSaoDitasPeloNumeroEPuladas)
{
    setenv("TALORIX_RELOGIO", "@1797500000", 1);
    const ecf::Tabela g = Na(TALORIX_CAMINHO);
    ReabreEm(dir_ / "original", g);
    Ecf(g, "NumeroCupom");
    ASSERT_EQ(g.FechaPortaSerial(), 1);
    const std::vector<std::string> boas = LinhasDe(gravacao_);
    ASSERT_EQ(boas.size(), 3u);
    // Lines 2, 4, 5 and 7 are broken; the last one cut short, with no line end.
    EscreveArquivo(gravacao_, boas[0] + "\nnot json\n" + boas[1] + "\n" +
                                  R"({"seq":9,"fn":"ECF_Nenhuma","args":[],"ret":1})" + "\n" +
                                  R"({"seq":9,"fn":"ECF_NumeroCupom","args":[],"ret":1})" + "\n" + boas[2] +
                                  "\n" + boas[1].substr(0, boas[1].size() / 2));
    const Reproducao r = RodaReproducao(dir_, "--fixa-relogio " + gravacao_.string());
    EXPECT_EQ(r.status, 0) << r.saida << r.erro;
    EXPECT_EQ(r.relatorio.at("calls"), 3);
    EXPECT_EQ(r.relatorio.at("skipped_lines"), 4);
    std::vector<long> linhas;
    for (const nlohmann::json &l : r.relatorio.at("first_skipped_lines"))
        linhas.push_back(l.at("line"));
    EXPECT_EQ(linhas, (std::vector<long>{2, 4, 5, 7}));
    for (long n : linhas)
        EXPECT_NE(r.erro.find(gravacao_.string() + ", linha " + std::to_string(n) + ":"), std::string::npos)
            << r.erro;
}

TEST_F(Reproduz, RastroOuBibliotecaQueNaoServemSaemCom2)
{
    EscreveArquivo(dir_ / "quebrado.jsonl", "{\n}\n");
    EscreveArquivo(dir_ / "bom.jsonl", R"({"seq":1,"fn":"ECF_AbrePortaSerial","args":[],"ret":1})"
                                       "\n");
    struct Caso {
        const char *nome;
        std::string argumentos, aviso;
    };
    EscreveArquivo(dir_ / "vazio.jsonl", "");
    EscreveArquivo(dir_ / "brancos.jsonl", "\n  \n\n");
    const std::string bom = (dir_ / "bom.jsonl").string();
    // Nothing to replay, or nothing to write the report to, is never a silent success.
    const Caso casos[] = {
        {"sem rastro", "", "nenhum rastro indicado"},
        {"rastro que nao existe", (dir_ / "nada.jsonl").string(), "não foi possível ler o rastro"},
        {"nenhuma linha serve", (dir_ / "quebrado.jsonl").string(), "linha 1"},
        {"rastro que e uma pasta", dir_.string(), "o rastro " + dir_.string() + ": é uma pasta"},
        {"rastro vazio", (dir_ / "vazio.jsonl").string(), "está vazio"},
        {"rastro so de linhas em branco", (dir_ / "brancos.jsonl").string(), "está vazio"},
        {"rastro que e um dispositivo", "/dev/zero", "não é um arquivo comum nem um canal"},
        {"regras que sao uma pasta", "--regras " + dir_.string() + " " + bom,
         "as regras " + dir_.string() + ": é uma pasta"},
        {"regras que sao um dispositivo", "--regras /dev/zero " + bom, "não é um arquivo comum nem um canal"},
        {"regras que nao existem", "--regras " + (dir_ / "nada").string() + " " + bom,
         "não foi possível ler as regras"},
        {"relatorio que nao cabe", "--json /dev/full " + bom,
         "não foi possível escrever o relatório /dev/full"},
        {"relatorio numa pasta que nao existe", "--json " + (dir_ / "nada" / "r.json").string() + " " + bom,
         "não foi possível escrever o relatório"},
        {"biblioteca que nao existe", "--biblioteca " + (dir_ / "nada.so").string() + " " + bom,
         "não foi possível carregar"},
        {"banco que nao existe", "--banco " + (dir_ / "nada.db").string() + " " + bom,
         "não foi possível copiar o banco"},
    };
    for (const Caso &c : casos) {
        const Reproducao r = RodaReproducao(dir_, c.argumentos);
        EXPECT_EQ(r.status, 2) << c.nome << ": " << r.saida << r.erro;
        EXPECT_NE(r.erro.find(c.aviso), std::string::npos) << c.nome << ": " << r.erro;
    }
}

// A trace made at another moment: dates, times and serial numbers differ, and the
// rules shipped for the bundled printer mask them.
TEST_F(Reproduz, RegrasMascaramDatasEHoras)
{
    setenv("TALORIX_RELOGIO", "@1797500000", 1);
    const ecf::Tabela g = Na(TALORIX_CAMINHO);
    ReabreEm(dir_ / "original", g);
    for (const char *fn : {"DataHoraImpressora", "NumeroSerieMFD", "NumeroCupom", "DataHoraImpressora"})
        Ecf(g, fn);
    const std::string umaHoraDepois = "TALORIX_RELOGIO=@1797503600";
    const Reproducao sem = RodaReproducao(dir_, gravacao_.string(), umaHoraDepois);
    EXPECT_EQ(sem.status, 1) << sem.saida << sem.erro;
    EXPECT_EQ(sem.relatorio.at("divergent_by_function").at("ECF_DataHoraImpressora").at("divergent"), 2);
    EXPECT_EQ(sem.relatorio.at("divergent"), 2) << "only the clock differs";
    const Reproducao com = RodaReproducao(
        dir_, "--regras " + std::string(REGRAS_TALORIX) + " " + gravacao_.string(), umaHoraDepois);
    EXPECT_EQ(com.status, 0) << com.saida << com.erro;
    EXPECT_EQ(com.relatorio.at("calls"), 5);
}

// Lines of the port's opening and closing, and of a receipt's number, as the bundled
// printer answers them on a new printer.
const std::string AbrePorta = R"({"seq":1,"fn":"ECF_AbrePortaSerial","args":[],"ret":1})";
const std::string FechaPorta = R"({"seq":9,"fn":"ECF_FechaPortaSerial","args":[],"ret":1})";

// A value nested far deeper than any call's, in the line of the first divergence (100,000
// levels crashed the replay; 20,000 made a report the square of its depth): the line is
// broken, said by its number and skipped, the replay goes on, its report stays as small
// as the trace, and the temporary printer is gone.
TEST_F(Reproduz, LinhaAninhadaFundoDemaisEPuladaComRelatorioPequeno)
{
    const fs::path tmp = dir_ / "tmp";
    fs::create_directories(tmp);
    for (const size_t nivel : {size_t(20000), size_t(100000)}) {
        const std::string fundo = std::string(nivel, '[') + std::string(nivel, ']');
        EscreveArquivo(gravacao_, AbrePorta + "\n" + R"({"seq":2,"fn":"ECF_NumeroCupom","args":[{"out":)" +
                                      fundo + "}],\"ret\":1}\n" + FechaPorta + "\n");
        const Reproducao r = RodaReproducao(dir_, gravacao_.string(), "TMPDIR=" + tmp.string());
        EXPECT_EQ(r.status, 0) << nivel << ": " << r.saida << r.erro;
        ASSERT_TRUE(r.relatorio.is_object()) << nivel << ": " << r.erro;
        EXPECT_EQ(r.relatorio.at("calls"), 2);
        EXPECT_EQ(r.relatorio.at("skipped_lines"), 1);
        EXPECT_EQ(r.relatorio.at("first_skipped_lines").at(0).at("line"), 2);
        EXPECT_LT(fs::file_size(dir_ / "relatorio.json"), 4096u);
        EXPECT_NE(r.erro.find("linha 2: valores aninhados"), std::string::npos) << r.erro;
        EXPECT_TRUE(fs::is_empty(tmp)) << nivel;
    }
}

// A line longer than any call can need is broken, said by its number and skipped, in
// the trace and in the rules; the lines after it are still read.
TEST_F(Reproduz, LinhaLongaDemaisEPuladaNoRastroENasRegras)
{
    const std::string enorme(3 << 20, 'x');
    // The port's opening recorded with another result: the rule after the long line masks it.
    EscreveArquivo(gravacao_, std::string(R"({"seq":1,"fn":"ECF_AbrePortaSerial","args":[],"ret":7})") +
                                  "\n" + R"({"seq":2,"fn":"ECF_AbreCupom","args":[")" + enorme +
                                  R"("],"ret":1})" + "\n" + FechaPorta + "\n");
    EscreveArquivo(dir_ / "regras.jsonl", std::string(R"({"fn":"ECF_VersaoDll","args":[0],"nota":")") +
                                              enorme + "\"}\n" +
                                              R"({"fn":"ECF_AbrePortaSerial","ret":true})"
                                              "\n");
    const Reproducao r =
        RodaReproducao(dir_, "--regras " + (dir_ / "regras.jsonl").string() + " " + gravacao_.string());
    EXPECT_EQ(r.status, 0) << r.saida << r.erro;
    ASSERT_TRUE(r.relatorio.is_object()) << r.erro;
    EXPECT_EQ(r.relatorio.at("calls"), 2);
    EXPECT_EQ(r.relatorio.at("skipped_lines"), 1);
    EXPECT_NE(r.erro.find(gravacao_.string() + ", linha 2: linha com mais de"), std::string::npos) << r.erro;
    EXPECT_NE(r.erro.find("regras.jsonl, linha 1: linha com mais de"), std::string::npos) << r.erro;
    EXPECT_LT(r.erro.size() + r.saida.size(), 4096u);
}

// The output of the shell command `comando`.
std::string Saida(const std::string &comando)
{
    std::string r;
    if (std::FILE *f = popen(comando.c_str(), "r")) {
        char b[4096];
        for (size_t n; (n = std::fread(b, 1, sizeof b, f)) > 0;)
            r.append(b, n);
        pclose(f);
    }
    return r;
}

// Waiting for lines that do not come (a FIFO whose writer is idle) or for the end of one
// that never ends (a writer of zeros), the replay stops at SIGINT, SIGTERM, SIGHUP and
// SIGPIPE, ends with 2, and leaves no temporary printer behind.
TEST_F(Reproduz, SinalNaEsperaPorLinhasParaERemoveATemporaria)
{
    struct Caso {
        const char *sinal, *escritor;
    };
    const Caso casos[] = {{"INT", "sleep 60"},  {"TERM", "sleep 60"},      {"HUP", "sleep 60"},
                          {"PIPE", "sleep 60"}, {"TERM", "cat /dev/zero"}, {"INT", "cat /dev/zero"}};
    int k = 0;
    for (const Caso &c : casos) {
        const fs::path tmp = dir_ / ("tmp" + std::to_string(++k)), fifo = dir_ / ("fifo" + std::to_string(k));
        fs::create_directories(tmp);
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        // The writer opens the FIFO, gives one line and goes idle (or writes zeros);
        // the signal comes once the printer is there; 20 s without an end is a hang.
        const std::string script =
            "(echo '" + AbrePorta + "'; exec " + c.escritor + ") >" + fifo.string() + " & w=$!; " +
            "env -u TALORIX_SCRIPT -u TALORIX_TRACE TMPDIR=" + tmp.string() + " " + REPRODUZ_CAMINHO + " " +
            fifo.string() + " >/dev/null 2>&1 & p=$!; i=0; " + "while ! ls -d " + tmp.string() +
            "/*/exemplo-vendrel/drive_c/KORVA >/dev/null 2>&1 && [ $i -lt 400 ]; do sleep 0.05; i=$((i+1)); "
            "done; " +
            "sleep 0.5; kill -" + c.sinal + " $p; i=0; " +
            "while kill -0 $p 2>/dev/null && [ $i -lt 200 ]; do sleep 0.1; i=$((i+1)); done; " +
            "if kill -0 $p 2>/dev/null; then kill -9 $p; echo presa; fi; wait $p; echo status=$?; kill $w";
        const std::string saida = Saida("{ " + script + "; } 2>&1");
        EXPECT_NE(saida.find("status=2"), std::string::npos) << c.sinal << " " << c.escritor << ": " << saida;
        EXPECT_TRUE(fs::is_empty(tmp)) << c.sinal << " " << c.escritor;
    }
}

// File names that lead out of the replay's folder (a name of this machine, a climb with
// "..\" above the drive's folder) are refused at their call and reported: nothing is
// written outside, while a drive-letter name and a bare name land in the replay's folder.
TEST_F(Reproduz, ArquivosForaDaPastaDaReproducaoSaoRecusados)
{
    const fs::path fora = dir_ / "fora", nova = dir_ / "nova";
    fs::create_directories(fora);
    EscreveArquivo(fora / "vitima.txt", "do usuario");
    // From the working folder nova/exemplo-vendrel/drive_c/KORVA, four levels up is dir_.
    const std::string linhas[] = {
        AbrePorta,
        R"({"seq":2,"fn":"ECF_DownloadMF","args":[")" + (fora / "vitima.txt").string() + R"("],"ret":1})",
        R"({"seq":3,"fn":"ECF_DownloadMF","args":["..\\..\\..\\..\\fora\\vitima.txt"],"ret":1})",
        R"({"seq":4,"fn":"ECF_DownloadMF","args":["  ..\\..\\..\\..\\fora\\novo.bin"],"ret":1})",
        R"({"seq":5,"fn":"ECF_DownloadMF","args":["C:\\KORVA\\MF.BIN"],"ret":1})",
        R"({"seq":6,"fn":"ECF_DownloadMF","args":["..\\MF2.BIN"],"ret":1})",
        R"({"seq":7,"fn":"ECF_DownloadMF","args":["C:\\..\\..\\MF3.BIN"],"ret":1})",
    };
    std::string texto;
    for (const std::string &l : linhas)
        texto += l + "\n";
    EscreveArquivo(gravacao_, texto);
    const Reproducao r = RodaReproducao(dir_, "--pasta " + nova.string() + " " + gravacao_.string());
    EXPECT_EQ(r.status, 1) << r.saida << r.erro;
    ASSERT_TRUE(r.relatorio.is_object()) << r.erro;
    EXPECT_EQ(r.relatorio.at("refused_calls"), 3);
    std::vector<long> recusadas;
    for (const nlohmann::json &c : r.relatorio.at("first_refused_calls"))
        recusadas.push_back(c.at("line"));
    EXPECT_EQ(recusadas, (std::vector<long>{2, 3, 4}));
    EXPECT_EQ(r.relatorio.at("first_divergence").at("line"), 2);
    EXPECT_TRUE(r.relatorio.at("first_divergence").at("replayed").is_null());
    EXPECT_NE(r.erro.find("linha 2: ECF_DownloadMF, argumento 0: o arquivo " +
                          (fora / "vitima.txt").string() + " é um nome absoluto desta máquina"),
              std::string::npos)
        << r.erro;
    EXPECT_EQ(LeArquivo(fora / "vitima.txt"), "do usuario");
    EXPECT_EQ(Arquivos(fora).size(), 1u);
    const fs::path drive = nova / "exemplo-vendrel" / "drive_c";
    EXPECT_TRUE(fs::exists(drive / "KORVA" / "MF.BIN"));
    EXPECT_TRUE(fs::exists(drive / "MF2.BIN"));
    EXPECT_TRUE(fs::exists(drive / "MF3.BIN"));
    EXPECT_EQ(r.relatorio.at("divergent"), 3) << r.saida;
}

// A program that asks before it opens the port: the library leaves the places as the
// program filled them (blanks, -1); the recording keeps what they held before the call,
// and the replay hands the library the same, so the same library answers the same.
TEST_F(Reproduz, SaidasPreenchidasPeloChamadorReproduzemIguais)
{
    const ecf::Tabela g = Na(TALORIX_CAMINHO);
    ASSERT_EQ(Lib().FechaPortaSerial(), 1);
    int ack = -1, st1 = -1, st2 = -1, st3 = -1;
    char cupom[7] = "      ", subtotal[15] = "              ";
    g.NumeroCupom(cupom);
    g.RetornoImpressoraMFD(&ack, &st1, &st2, &st3);
    g.SubTotal(subtotal);
    int gaveta = -1;
    g.VerificaEstadoGaveta(&gaveta);
    const std::vector<nlohmann::json> linhas = Gravadas();
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_EQ(linhas[0].at("args").at(0).at("in"), "      ");
    EXPECT_EQ(linhas[1].at("args").at(0).at("in"), -1);
    const Reproducao r = RodaReproducao(dir_, gravacao_.string());
    EXPECT_EQ(r.status, 0) << r.saida << r.erro;
    EXPECT_EQ(r.relatorio.at("divergent"), 0) << r.relatorio.dump();
    setenv("XDG_DATA_HOME", dir_.c_str(), 1);
    EXPECT_EQ(Lib().AbrePortaSerial(), 1);
}

// Two threads of one program calling through the recorder at once: the recording's
// order is the order in which the library ran the calls, so it replays on a new printer
// with the same answers.
TEST_F(Reproduz, DuasThreadsGravadasReproduzemSemDivergencia)
{
    setenv("TALORIX_RELOGIO", "@1797500000", 1);
    const ecf::Tabela g = Na(TALORIX_CAMINHO);
    ReabreEm(dir_ / "original", g);
    ASSERT_EQ(Ecf(g, "AberturaDoDia", {"0", ""}).ret, 1);
    const auto vendas = [&g] {
        for (int c = 0; c < 15; ++c) {
            g.AbreCupom(nullptr);
            for (int i = 0; i < 5; ++i)
                g.VendeItem("7890001", "Leite", "T1800", "I", "1", 2, "000003,50", "$", "0");
            g.IniciaFechamentoCupom("D", "$", "0");
            g.EfetuaFormaPagamento("Dinheiro", "00000000010000");
            g.TerminaFechamentoCupom("Obrigado");
        }
    };
    const auto consultas = [&g] {
        char cupom[7], subtotal[15];
        int ack, st1, st2, st3;
        for (int i = 0; i < 150; ++i) {
            g.NumeroCupom(cupom);
            g.SubTotal(subtotal);
            g.RetornoImpressoraMFD(&ack, &st1, &st2, &st3);
        }
    };
    std::thread a(vendas), b(consultas);
    a.join();
    b.join();
    ASSERT_EQ(g.FechaPortaSerial(), 1);
    std::vector<unsigned long long> seqs;
    for (const nlohmann::json &l : Gravadas())
        seqs.push_back(l.at("seq"));
    ASSERT_GT(seqs.size(), 500u);
    for (size_t i = 1; i < seqs.size(); ++i)
        ASSERT_EQ(seqs[i], seqs[i - 1] + 1) << "the lines are in the order of their numbers";
    const Reproducao r = RodaReproducao(dir_, "--fixa-relogio " + gravacao_.string());
    EXPECT_EQ(r.status, 0) << r.saida << r.erro;
    EXPECT_EQ(r.relatorio.at("divergent"), 0) << r.relatorio.at("first_divergence").dump();
    EXPECT_EQ(r.relatorio.at("calls"), seqs.size());
}

// A printer killed with a receipt open keeps its last commands in the store's write-ahead
// log: the copy that --banco replays from holds them, and the original is left exactly
// as it was, its log included.
TEST_F(Reproduz, BancoCopiadoComOLogDeUmaImpressoraMorta)
{
    const fs::path morta = dir_ / "morta", banco = morta / "exemplo-vendrel" / "impressora.db";
    const std::string saida = Saida(
        "env -u TALORIX_SCRIPT -u TALORIX_TRACE -u TALORIX_DESCARTAVEL XDG_DATA_HOME=" + morta.string() +
        " " + TALORIX_CLIENTE + " morre");
    const size_t p = saida.find("subtotal=");
    ASSERT_NE(p, std::string::npos) << saida;
    const std::string subtotal = saida.substr(p + 9, saida.find('\n', p) - p - 9);
    ASSERT_TRUE(fs::exists(banco.string() + "-wal"));
    ASSERT_GT(fs::file_size(banco.string() + "-wal"), 0u);
    const std::string antes = LeArquivo(banco), antesLog = LeArquivo(banco.string() + "-wal");
    EscreveArquivo(gravacao_, AbrePorta + "\n" + R"({"seq":2,"fn":"ECF_SubTotal","args":[{"out":")" +
                                  subtotal + R"("}],"ret":1})" + "\n");
    const Reproducao r = RodaReproducao(dir_, "--banco " + banco.string() + " " + gravacao_.string());
    EXPECT_EQ(r.status, 0) << r.saida << r.erro;
    EXPECT_EQ(r.relatorio.at("divergent"), 0) << r.relatorio.dump();
    EXPECT_EQ(LeArquivo(banco), antes);
    EXPECT_EQ(LeArquivo(banco.string() + "-wal"), antesLog);
}

// Numbers outside the range of their place are broken lines, never cut to fit: a result
// of 2^32 + 1 is not 1, a rule's position 2^32 is not argument 0.
TEST_F(Reproduz, NumerosForaDoIntervaloSaoLinhasQuebradas)
{
    EscreveArquivo(
        gravacao_,
        AbrePorta + "\n" + R"({"seq":2,"fn":"ECF_AbrePortaSerial","args":[],"ret":4294967297})" + "\n" +
            R"({"seq":3,"fn":"ECF_VerificaEstadoGaveta","args":[{"out":4294967296}],"ret":1})" + "\n" +
            R"({"seq":4,"fn":"ECF_VerificaEstadoGaveta","args":[{"out":0,"in":-2147483649}],"ret":1})" +
            "\n" +
            R"({"seq":5,"fn":"ECF_VendeItem","args":["1","A","T1800","I","1",4294967298,"1,00","$","0"],"ret":1})" +
            "\n" + R"({"seq":-6,"fn":"ECF_FechaPortaSerial","args":[],"ret":1})" + "\n" + FechaPorta + "\n");
    EscreveArquivo(dir_ / "regras.jsonl", R"({"fn":"ECF_NumeroCupom","args":[4294967296]})"
                                          "\n");
    const Reproducao r =
        RodaReproducao(dir_, "--regras " + (dir_ / "regras.jsonl").string() + " " + gravacao_.string());
    EXPECT_EQ(r.status, 0) << r.saida << r.erro;
    ASSERT_TRUE(r.relatorio.is_object()) << r.erro;
    std::vector<long> linhas;
    for (const nlohmann::json &l : r.relatorio.at("first_skipped_lines"))
        linhas.push_back(l.at("line"));
    EXPECT_EQ(linhas, (std::vector<long>{2, 3, 4, 5, 6}));
    EXPECT_EQ(r.relatorio.at("calls"), 2);
    EXPECT_NE(r.erro.find("regras.jsonl, linha 1:"), std::string::npos) << r.erro;
}

// The smaller things a report says: a line without "seq" is named by its line, a name
// holding a NUL is shown whole, and a long recorded line is shown by its first part and
// its length; a line of a kind the replay does not know is said and skipped.
TEST_F(Reproduz, RelatorioDizLinhaSemNumeroNomeComNulELinhaLongaEmParte)
{
    const std::string longo(200000, 'z');
    EscreveArquivo(gravacao_, AbrePorta + "\n" + R"({"fn":"ECF_Abre\u0000Cupom","args":[""],"ret":1})" +
                                  "\n" + R"({"seq":3,"estado":{"papel":"fim"}})" + "\n" +
                                  R"({"fn":"ECF_AbreCupom","args":[")" + longo + R"("],"ret":77})" + "\n");
    const Reproducao r = RodaReproducao(dir_, gravacao_.string());
    EXPECT_EQ(r.status, 1) << r.saida << r.erro;
    EXPECT_NE(r.erro.find("linha 2: não há a função ECF_Abre\\x00Cupom"), std::string::npos) << r.erro;
    EXPECT_NE(r.erro.find("linha 3: linha de um tipo desconhecido"), std::string::npos) << r.erro;
    EXPECT_NE(r.saida.find("primeira divergência: linha 4 (sem número de chamada)"), std::string::npos)
        << r.saida;
    EXPECT_NE(r.saida.find("bytes)"), std::string::npos) << r.saida.substr(0, 2000);
    EXPECT_LT(r.saida.size(), 4096u);
    EXPECT_TRUE(r.relatorio.at("first_divergence").at("seq").is_null());
}

// Every text argument of every function of the list given a name outside the replay's
// folder (a name of this machine, then a climb out of the drive's folder): whatever the
// function does with it, nothing lands outside.
TEST_F(Reproduz, NenhumaFuncaoEscreveForaDaPasta)
{
    const fs::path fora = dir_ / "fora";
    fs::create_directories(fora);
    for (const std::string &nome : {(fora / "x.txt").string(), std::string("..\\..\\..\\..\\fora\\x.txt")}) {
        const nlohmann::json texto = nome;
        std::string linhas =
            AbrePorta + "\n" + R"({"seq":2,"fn":"ECF_AberturaDoDia","args":["0",""],"ret":1})" + "\n";
        for (int f = 0; f < ecf::TotalFuncoes; ++f) {
            const ecf::DescrFuncao &d = ecf::Funcoes[f];
            nlohmann::json args = nlohmann::json::array();
            for (int i = 0; i < d.nargs; ++i)
                switch (d.args[i].tipo) {
                case ecf::Tipo::TextoEntrada:
                    args.push_back(texto);
                    break;
                case ecf::Tipo::InteiroEntrada:
                    args.push_back(0);
                    break;
                case ecf::Tipo::InteiroSaida:
                    args.push_back({{"out", 0}});
                    break;
                case ecf::Tipo::TextoSaida:
                    args.push_back({{"out", ""}});
                    break;
                case ecf::Tipo::TextoReferencia:
                    args.push_back({{"out", nullptr}});
                    break;
                }
            linhas += nlohmann::json{{"fn", d.nome}, {"args", args}, {"ret", 1}}.dump() + "\n";
        }
        EscreveArquivo(gravacao_, linhas);
        const Reproducao r =
            RodaReproducao(dir_, "--pasta " + (dir_ / "nova").string() + " " + gravacao_.string());
        EXPECT_EQ(r.status, 1) << nome << ": " << r.erro;
        EXPECT_GE(r.relatorio.value("refused_calls", 0), 9) << nome;
        EXPECT_TRUE(fs::is_empty(fora)) << nome << ": " << fs::directory_iterator(fora)->path();
        fs::remove_all(dir_ / "nova");
    }
}

} // namespace
