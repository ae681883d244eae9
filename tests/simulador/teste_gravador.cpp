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
#include <sys/wait.h>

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
    const Caso casos[] = {
        {"sem TALORIX_ALVO", std::nullopt, "TALORIX_ALVO names no library", 0},
        {"biblioteca que nao existe", (dir_ / "nada.so").string(),
         "cannot load " + (dir_ / "nada.so").string(), 0},
        {"o proprio gravador", Proprio, "is the recorder itself", 0},
        {"biblioteca incompleta", INCOMPLETA_CAMINHO, "lacks ECF_RetornoImpressoraMFD", 1},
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
    const std::string comando = "env -u TALORIX_SCRIPT -u TALORIX_TRACE -u TALORIX_RELOGIO " + ambiente +
                                " " + REPRODUZ_CAMINHO + " --json " + json.string() + " " + argumentos +
                                " >" + saida.string() + " 2>" + erro.string();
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
    EXPECT_NE(r.saida.find("first divergence: call " + std::to_string(seqAbertura)), std::string::npos)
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
    EXPECT_NE(LeArquivo(dir_ / "saida.txt").find("interrupted"), std::string::npos);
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
        EXPECT_NE(r.erro.find(gravacao_.string() + ", line " + std::to_string(n) + ":"), std::string::npos)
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
    const Caso casos[] = {
        {"sem rastro", "", "no trace named"},
        {"rastro que nao existe", (dir_ / "nada.jsonl").string(), "cannot read the trace"},
        {"nenhuma linha serve", (dir_ / "quebrado.jsonl").string(), "line 1"},
        {"biblioteca que nao existe",
         "--biblioteca " + (dir_ / "nada.so").string() + " " + (dir_ / "bom.jsonl").string(), "cannot load"},
        {"banco que nao existe",
         "--banco " + (dir_ / "nada.db").string() + " " + (dir_ / "bom.jsonl").string(),
         "cannot copy the database"},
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

} // namespace
