// The printer's physical states set from the front panel's command line while a program
// drives the printer: what the next call answers, the receipt that waits for paper, the
// trace and its replay, and the panel's own arguments and report.
#include "Apoio.h"

#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

constexpr int Recusado = -27;
using Entradas = std::vector<Argumentos::Entrada>;
using St = std::array<int, 4>;

struct Saida {
    int status;
    std::string saida, erro;
};

class Fisico : public Ambiente {
protected:
    fs::path Pasta() const { return dir_ / "exemplo-vendrel"; }
    std::string Bobina() const { return LeArquivo(Pasta() / "bobina.txt"); }

    // The panel's command line on this test's printer, as a script runs it.
    Saida Painel(const std::string &argumentos, bool comPasta = true) const
    {
        const fs::path saida = dir_ / "painel.out", erro = dir_ / "painel.err";
        const std::string comando = std::string(PAINEL_CAMINHO) +
                                    (comPasta ? " --pasta " + Pasta().string() : "") + " " + argumentos +
                                    " >" + saida.string() + " 2>" + erro.string();
        const int w = std::system(comando.c_str());
        return {WIFEXITED(w) ? WEXITSTATUS(w) : -1, LeArquivo(saida), LeArquivo(erro)};
    }
    void Define(const std::string &argumentos) const
    {
        const Saida s = Painel(argumentos);
        ASSERT_EQ(s.status, 0) << argumentos << ": " << s.erro;
    }
    // --mostra as name -> value.
    std::map<std::string, std::string> Mostra() const
    {
        const Saida s = Painel("--mostra");
        EXPECT_EQ(s.status, 0) << s.erro;
        std::map<std::string, std::string> r;
        for (size_t i = 0; i < s.saida.size();) {
            const size_t fim = s.saida.find('\n', i);
            const std::string linha = s.saida.substr(i, fim - i);
            const size_t dois = linha.find(": ");
            EXPECT_NE(dois, std::string::npos) << linha;
            if (dois != std::string::npos)
                r[linha.substr(0, dois)] = linha.substr(dois + 2);
            i = fim == std::string::npos ? s.saida.size() : fim + 1;
        }
        return r;
    }
};

const Entradas Item{"7890001", "Caneta azul", "T1800", "I", "1", 2, "2,50", "$", "0"};

// Each state, set from the command line: what a command that prints, a query and the
// status query answer at the next calls, and the status once it is cleared.
TEST_F(Fisico, CadaEstadoRespondeComSeusBytesNaProximaChamada)
{
    struct Caso {
        const char *estado;
        int abreCupom;   // result of a command that prints
        St depois;       // status after it
        St aposConsulta; // status after a query, the state still set
    };
    const Caso casos[] = {
        {"pouco-papel", 1, {6, 64 | 2, 0, 0}, {6, 64 | 2, 0, 0}},
        {"sem-papel", Recusado, {6, 128, 1, 11}, {6, 128, 0, 0}},
        {"tampa-aberta", Recusado, {6, 8, 1, 12}, {6, 8, 0, 0}},
        {"erro-mecanismo", Recusado, {6, 8, 1, 10}, {6, 8, 0, 0}},
        {"erro-relogio", Recusado, {6, 32, 1, 57}, {6, 32, 0, 0}},
        {"erro-memoria", Recusado, {6, 0, 32 | 1, 61}, {6, 0, 32, 0}},
        {"memoria-fiscal-cheia", 1, {6, 2, 64, 0}, {6, 2, 64, 0}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.estado);
        Define(std::string("--estado ") + c.estado);
        const size_t antes = Bobina().size();
        EXPECT_EQ(Ecf("AbreCupom", {""}).ret, c.abreCupom);
        EXPECT_EQ(StatusAgora(), c.depois);
        if (c.abreCupom != 1)
            EXPECT_EQ(Bobina().size(), antes) << "a refused command prints nothing";
        EXPECT_EQ(Ecf("NumeroCupom").ret, 1);
        EXPECT_EQ(StatusAgora(), c.aposConsulta);
        EXPECT_EQ(Mostra()["estados"], c.estado);
        Define("--estado normal");
        if (c.abreCupom == 1)
            EXPECT_EQ(Ecf("CancelaCupom").ret, 1);
        EXPECT_EQ(Ecf("NumeroCupom").ret, 1);
        EXPECT_EQ(StatusAgora(), (St{6, 0, 0, 0}));
    }
}

// With the fiscal memory full the Z reduction is refused and nothing of it is stored;
// once the state is cleared it goes through with the same counters.
TEST_F(Fisico, MemoriaFiscalCheiaRecusaAReducaoZ)
{
    ASSERT_EQ(Ecf("LeituraX").ret, 1);
    Define("--estado memoria-fiscal-cheia");
    const size_t antes = Bobina().size();
    EXPECT_EQ(Ecf("ReducaoZ", {"", ""}).ret, Recusado);
    EXPECT_EQ(StatusAgora(), (St{6, 0, 64 | 1, 51}));
    EXPECT_EQ(Bobina().size(), antes);
    EXPECT_EQ(Mostra()["crz"], "0000");
    Define("--estado normal");
    EXPECT_EQ(Ecf("ReducaoZ", {"", ""}).ret, 1);
    EXPECT_EQ(Mostra()["crz"], "0001");
}

// The flags queries follow the sensors too: "pouco papel" in the third flags, "no room
// in the fiscal memory" in the fiscal flags.
TEST_F(Fisico, FlagsSeguemOsSensores)
{
    const auto bit = [](const char *fn, int b) { return (std::stoi(Ecf(fn).saidas.at(0)) >> b) & 1; };
    EXPECT_EQ(bit("FlagsFiscais3MFD", 0), 0);
    EXPECT_EQ(bit("FlagsFiscais", 6), 0);
    Define("--estado pouco-papel,memoria-fiscal-cheia");
    EXPECT_EQ(bit("FlagsFiscais3MFD", 0), 1);
    EXPECT_EQ(bit("FlagsFiscais", 6), 1);
    Define("--estado normal");
    EXPECT_EQ(bit("FlagsFiscais3MFD", 0), 0);
    EXPECT_EQ(bit("FlagsFiscais", 6), 0);
}

// Several states at once: the status reports all of their sensors, the refusal the
// one that stops the printer first.
TEST_F(Fisico, EstadosJuntosSomamSeusBits)
{
    Define("--estado pouco-papel,tampa-aberta,memoria-fiscal-cheia");
    EXPECT_EQ(Ecf("AbreCupom", {""}).ret, Recusado);
    EXPECT_EQ(StatusAgora(), (St{6, 64 | 8, 64 | 1, 12}));
    EXPECT_EQ(Mostra()["estados"], "pouco-papel,tampa-aberta,memoria-fiscal-cheia");
    // The list replaces the states: what is not listed is cleared.
    Define("--estado sem-papel");
    EXPECT_EQ(Ecf("AbreCupom", {""}).ret, Recusado);
    EXPECT_EQ(StatusAgora(), (St{6, 128, 1, 11}));
}

// Switched off: every call answers 0 and writes nothing, the status query too, as
// before the port is opened; the port stays held, and switched on again the printer
// goes on where it was.
TEST_F(Fisico, DesligadaRespondeZeroEGuardaAPorta)
{
    ASSERT_EQ(Ecf("AbreCupom", {""}).ret, 1);
    Define("--estado desligada");
    EXPECT_EQ(Ecf("VendeItem", Item).ret, 0);
    St s{-1, -1, -1, -1};
    EXPECT_EQ(Lib().RetornoImpressoraMFD(&s[0], &s[1], &s[2], &s[3]), 0);
    EXPECT_EQ(s, (St{-1, -1, -1, -1})) << "nothing written";
    const Resultado n = Ecf("NumeroCupom");
    EXPECT_EQ(n.ret, 0);
    EXPECT_EQ(Lib().AbrePortaSerial(), 0) << "the printer does not answer the opening either";
    const std::map<std::string, std::string> m = Mostra();
    EXPECT_NE(m.at("porta-pid"), "0") << "the port stays with this process";
    EXPECT_EQ(m.at("porta-pid"), std::to_string(getpid()));

    Define("--estado normal");
    EXPECT_EQ(Ecf("VendeItem", Item).ret, 1) << "the receipt opened before goes on";
    EXPECT_EQ(StatusAgora(), (St{6, 2, 0, 0}));
}

// Out of paper in the middle of a receipt: each command that prints is refused, the
// receipt stays open with what it had, and once paper is back it closes with all of its
// items and totals; the journal and the roll hold the receipt once, whole.
TEST_F(Fisico, SemPapelNoMeioDoCupomFechaComOsTotaisQuandoOPapelVolta)
{
    ASSERT_EQ(Ecf("AbreCupom", {""}).ret, 1);
    ASSERT_EQ(Ecf("VendeItem", Item).ret, 1);
    const std::string coo = Ecf("NumeroCupom").saidas.at(0);
    Define("--estado sem-papel");
    const size_t antes = Bobina().size();
    EXPECT_EQ(Ecf("VendeItem", {"7890002", "Caderno", "T1200", "I", "2", 2, "4,00", "$", "0"}).ret, Recusado);
    EXPECT_EQ(StatusAgora(), (St{6, 128 | 2, 1, 11})) << "the receipt is still open";
    EXPECT_EQ(Ecf("IniciaFechamentoCupom", {"D", "$", "0"}).ret, Recusado);
    EXPECT_EQ(Bobina().size(), antes);
    EXPECT_EQ(Mostra()["documento"], "cupom fiscal, COO " + coo);

    Define("--estado normal");
    ASSERT_EQ(Ecf("VendeItem", {"7890002", "Caderno", "T1200", "I", "2", 2, "4,00", "$", "0"}).ret, 1);
    ASSERT_EQ(Ecf("IniciaFechamentoCupom", {"D", "$", "0"}).ret, 1);
    ASSERT_EQ(Ecf("EfetuaFormaPagamento", {"Dinheiro", "20,00"}).ret, 1);
    ASSERT_EQ(Ecf("TerminaFechamentoCupom", {"Obrigado"}).ret, 1);
    EXPECT_EQ(StatusAgora(), (St{6, 0, 0, 0}));
    const std::string papel = Bobina();
    EXPECT_NE(papel.find("Caneta azul"), std::string::npos);
    EXPECT_EQ(papel.find("Caderno"), papel.rfind("Caderno")) << "the refused sale was not printed";
    EXPECT_NE(papel.find("TOTAL R$                                   10,50"), std::string::npos) << papel;
    EXPECT_NE(papel.find("TROCO                                       9,50"), std::string::npos) << papel;
    EXPECT_EQ(Ecf("NumeroCupom").saidas.at(0), coo) << "one receipt, its COO kept";
    EXPECT_EQ(Mostra()["documento"], "nenhum");
}

// The next refusal, set by hand: the next command answers it exactly, once; the status
// queries and the ones after it do not see it.
TEST_F(Fisico, ProximaRecusaUmaVezComOsBytesDados)
{
    Define("--proxima-recusa 6,4,1,1");
    EXPECT_EQ(Mostra()["proxima-recusa"], "6,4,1,1");
    EXPECT_EQ(StatusAgora(), (St{6, 0, 0, 0})) << "a status query does not take it";
    const size_t antes = Bobina().size();
    EXPECT_EQ(Ecf("LeituraX").ret, Recusado);
    EXPECT_EQ(StatusAgora(), (St{6, 4, 1, 1}));
    EXPECT_EQ(Bobina().size(), antes);
    EXPECT_EQ(Mostra()["proxima-recusa"], "nenhuma");
    EXPECT_EQ(Mostra()["ultima-recusa"], "ACK 6, ST1 4, ST2 1, ST3 1 - COMANDO INVÁLIDO");
    EXPECT_EQ(Ecf("LeituraX").ret, 1);
    EXPECT_EQ(StatusAgora(), (St{6, 0, 0, 0}));
    // Set twice before a call: the last one.
    Define("--proxima-recusa 6,0,2,0");
    Define("--proxima-recusa 6,0,8,5");
    EXPECT_EQ(Ecf("NumeroCupom").ret, Recusado);
    EXPECT_EQ(StatusAgora(), (St{6, 0, 8, 5}));
    EXPECT_EQ(Ecf("NumeroCupom").ret, 1);
}

// The drawer opened by command stays open until a person closes it on the panel.
TEST_F(Fisico, GavetaFechadaPeloPainel)
{
    ASSERT_EQ(Ecf("AcionaGaveta").ret, 1);
    EXPECT_EQ(Ecf("VerificaEstadoGaveta").saidas.at(0), "0") << "open";
    EXPECT_EQ(Mostra()["gaveta"], "aberta");
    Define("--gaveta fechada");
    EXPECT_EQ(Ecf("VerificaEstadoGaveta").saidas.at(0), "1") << "closed";
    EXPECT_EQ(Mostra()["gaveta"], "fechada");
    // Closing a closed drawer changes nothing.
    Define("--gaveta fechada");
    EXPECT_EQ(Ecf("VerificaEstadoGaveta").saidas.at(0), "1");
    ASSERT_EQ(Ecf("AcionaGaveta").ret, 1);
    EXPECT_EQ(Ecf("VerificaEstadoGaveta").saidas.at(0), "0");
}

// Each change is written to the trace at the call where it took effect; replayed on
// the bundled printer, the session gives the same answers, the refusals included.
TEST_F(Fisico, RastroGuardaCadaMudancaEAReproducaoARepete)
{
    const fs::path rastro = dir_ / "rastro.jsonl";
    setenv("TALORIX_TRACE", rastro.c_str(), 1);
    ASSERT_EQ(Lib().AbrePortaSerial(), 1);
    ASSERT_EQ(Ecf("AbreCupom", {""}).ret, 1);
    ASSERT_EQ(Ecf("VendeItem", Item).ret, 1);
    Define("--estado sem-papel,pouco-papel --demora 1");
    EXPECT_EQ(Ecf("VendeItem", Item).ret, Recusado);
    StatusAgora();
    Define("--estado pouco-papel --demora 0");
    ASSERT_EQ(Ecf("VendeItem", Item).ret, 1);
    Define("--proxima-recusa 6,0,16,14");
    EXPECT_EQ(Ecf("VendeItem", Item).ret, Recusado);
    StatusAgora();
    ASSERT_EQ(Ecf("AcionaGaveta").ret, 1);
    Define("--gaveta fechada --estado normal");
    Ecf("VerificaEstadoGaveta");
    Define("--estado desligada");
    EXPECT_EQ(Ecf("VendeItem", Item).ret, 0);
    Define("--estado normal");
    ASSERT_EQ(Ecf("CancelaCupom").ret, 1);
    Lib().FechaPortaSerial();
    unsetenv("TALORIX_TRACE");

    std::vector<nlohmann::json> comPainel;
    for (const std::string &l : LinhasDe(rastro))
        if (nlohmann::json j = nlohmann::json::parse(l); j.contains("painel"))
            comPainel.push_back(j);
    ASSERT_EQ(comPainel.size(), 6u);
    const auto painel = [&](size_t i) { return comPainel[i].at("painel"); };
    EXPECT_EQ(comPainel[0].at("fn"), "ECF_VendeItem");
    EXPECT_EQ(painel(0), (nlohmann::json{{"estados", "pouco-papel,sem-papel"}, {"demora", 1}}));
    EXPECT_EQ(painel(1), (nlohmann::json{{"estados", "pouco-papel"}, {"demora", 0}}));
    EXPECT_EQ(comPainel[2].at("ret"), Recusado);
    EXPECT_EQ(painel(2).at("recusa"), (nlohmann::json{6, 0, 16, 14}));
    EXPECT_EQ(comPainel[3].at("fn"), "ECF_VerificaEstadoGaveta");
    EXPECT_EQ(painel(3), (nlohmann::json{{"estados", "normal"}, {"demora", 0}, {"gaveta", "fechada"}}));
    EXPECT_EQ(painel(4).at("estados"), "desligada");
    EXPECT_EQ(comPainel[4].at("ret"), 0);
    EXPECT_EQ(painel(5).at("estados"), "normal");

    const std::string comando = "env -u TALORIX_TRACE -u TALORIX_SCRIPT " + std::string(REPRODUZ_CAMINHO) +
                                " --regras " + REGRAS_TALORIX + " " + rastro.string() + " >" +
                                (dir_ / "r.out").string() + " 2>&1";
    const int w = std::system(comando.c_str());
    EXPECT_EQ(WIFEXITED(w) ? WEXITSTATUS(w) : -1, 0) << LeArquivo(dir_ / "r.out");
}

// A session without any state set traces and replays as before: no line names the
// panel, even with a panel's table in the store.
TEST_F(Fisico, SemEstadoNadaMudaNoRastro)
{
    Define("--estado normal");
    const fs::path rastro = dir_ / "rastro.jsonl";
    setenv("TALORIX_TRACE", rastro.c_str(), 1);
    ASSERT_EQ(Lib().AbrePortaSerial(), 1);
    ASSERT_EQ(Ecf("AbreCupom", {""}).ret, 1);
    ASSERT_EQ(Ecf("VendeItem", Item).ret, 1);
    ASSERT_EQ(Ecf("CancelaCupom").ret, 1);
    unsetenv("TALORIX_TRACE");
    const std::string texto = LeArquivo(rastro);
    EXPECT_EQ(texto.find("painel"), std::string::npos) << texto;
    // Replayed on a new printer whose store already holds the panel's table with
    // nothing set (a panel that was there before the printer first started): the same
    // answers.
    const fs::path soPainel = dir_ / "so-painel.db";
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(soPainel.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE fisico(chave TEXT PRIMARY KEY, valor TEXT NOT NULL);"
                           "INSERT INTO fisico VALUES ('estados', ''), ('demora', '0');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::string comando = "env -u TALORIX_TRACE -u TALORIX_SCRIPT " + std::string(REPRODUZ_CAMINHO) +
                                " --regras " + REGRAS_TALORIX + " --banco " + soPainel.string() + " " +
                                rastro.string() + " >" + (dir_ / "r.out").string() + " 2>&1";
    const int w = std::system(comando.c_str());
    EXPECT_EQ(WIFEXITED(w) ? WEXITSTATUS(w) : -1, 0) << LeArquivo(dir_ / "r.out");
}

// The panel's arguments: each mistake, and a printer whose data cannot be used, end
// with status 2 and a message; --help lists every option and state.
TEST_F(Fisico, ArgumentosErradosSaemCom2)
{
    struct Caso {
        const char *argumentos;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"--estado sem-tinta", "estado desconhecido \"sem-tinta\""},
        {"--estado sem-papel,,pouco-papel", "estado desconhecido \"\""},
        {"--estado", "falta o valor de --estado"},
        {"--gaveta aberta", "--gaveta aceita só \"fechada\""},
        {"--demora -5", "--demora pede milissegundos"},
        {"--demora 60001", "--demora pede milissegundos"},
        {"--demora 1e3", "--demora pede milissegundos"},
        {"--proxima-recusa 6,4,1", "--proxima-recusa pede ACK,ST1,ST2,ST3"},
        {"--proxima-recusa 6,4,1,256", "--proxima-recusa pede ACK,ST1,ST2,ST3"},
        {"--proxima-recusa 6,a,1,1", "--proxima-recusa pede ACK,ST1,ST2,ST3"},
        {"--exporta 12", "--exporta pede COO[-COO] e o arquivo"},
        {"--exporta 15-12 x.png", "não é um COO nem uma faixa"},
        {"--exporta 0 x.png", "não é um COO nem uma faixa"},
        {"--exporta 12 x.jpg", "deve terminar em .png"},
        {"--mostra --estado normal", "--estado não pode ser usada"},
        {"--mostra=sim", "--mostra não leva valor"},
        {"--cor azul", "opção desconhecida: --cor"},
        {"solto", "argumento inesperado: solto"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.argumentos);
        const Saida s = Painel(c.argumentos);
        EXPECT_EQ(s.status, 2);
        EXPECT_NE(s.erro.find(c.mensagem), std::string::npos) << s.erro;
    }
    // Data that cannot be used: no printer there, a file that is not a printer's store.
    EXPECT_EQ(Painel("--pasta " + (dir_ / "nada").string() + " --mostra", false).status, 2);
    fs::create_directories(dir_ / "outra");
    EscreveArquivo(dir_ / "outra" / "impressora.db", "isto não é um banco de dados");
    const Saida estranha = Painel("--pasta " + (dir_ / "outra").string() + " --estado sem-papel", false);
    EXPECT_EQ(estranha.status, 2);
    EXPECT_NE(estranha.erro.find("danificado"), std::string::npos) << estranha.erro;

    const Saida ajuda = Painel("--help");
    EXPECT_EQ(ajuda.status, 0);
    for (const char *t :
         {"--pasta", "--estado", "--gaveta fechada", "--demora", "--proxima-recusa", "--exporta", "--mostra",
          "pouco-papel", "sem-papel", "tampa-aberta", "erro-mecanismo", "desligada", "erro-relogio",
          "memoria-fiscal-cheia", "erro-memoria", "normal"})
        EXPECT_NE(ajuda.saida.find(t), std::string::npos) << t;
}

// --mostra: the counters, the day, the physical states and the port's holder.
TEST_F(Fisico, MostraUmNomeValorPorLinha)
{
    ASSERT_EQ(Ecf("AbreCupom", {""}).ret, 1);
    ASSERT_EQ(Ecf("VendeItem", Item).ret, 1);
    Define("--estado pouco-papel --demora 0");
    std::map<std::string, std::string> m = Mostra();
    EXPECT_EQ(m["coo"], "000001");
    EXPECT_EQ(m["ccf"], "000001");
    EXPECT_EQ(m["crz"], "0000");
    EXPECT_EQ(m["dia"], "aberto");
    EXPECT_EQ(m["documento"], "cupom fiscal, COO 000001");
    EXPECT_EQ(m["venda-bruta-dia"], "2,50");
    EXPECT_EQ(m["estados"], "pouco-papel");
    EXPECT_EQ(m["gaveta"], "fechada");
    EXPECT_EQ(m["numero-serie"], "TX010000000000012345");
    EXPECT_EQ(m["porta-pid"], std::to_string(getpid()));
    EXPECT_FALSE(m["porta"].empty());
    Lib().FechaPortaSerial();
    m = Mostra();
    EXPECT_EQ(m["porta"], "livre");
    EXPECT_EQ(m["porta-pid"], "0");
    ASSERT_EQ(Lib().AbrePortaSerial(), 1);
}

// Two panels setting states at once, while the program calls: each change is taken
// whole, and the last one wins.
TEST_F(Fisico, DoisPaineisAoMesmoTempo)
{
    const std::string p = std::string(PAINEL_CAMINHO) + " --pasta " + Pasta().string();
    const std::string comando = "for i in 1 2 3 4 5 6 7 8; do " + p + " --estado pouco-papel & " + p +
                                " --demora 0 --proxima-recusa 6,0,1,2 & done; wait";
    const int w = std::system(comando.c_str());
    ASSERT_TRUE(WIFEXITED(w));
    for (int i = 0; i < 20; ++i)
        Ecf("NumeroCupom");
    const std::map<std::string, std::string> m = Mostra();
    EXPECT_EQ(m.at("estados"), "pouco-papel");
    EXPECT_EQ(m.at("demora"), "0");
    EXPECT_EQ(StatusAgora()[1] & 64, 64);
}

} // namespace
