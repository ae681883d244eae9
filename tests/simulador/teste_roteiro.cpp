// The script: rules from TALORIX_SCRIPT that change what chosen calls return and answer.
#include "Apoio.h"

#include <chrono>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Fixture for script tests. Roteiriza leaves TALORIX_SCRIPT set after it returns, so every later
// Chama in the same test runs under that script. Tests that need the printer's plain behaviour
// call unsetenv first.
class Roteiro : public Ambiente {
protected:
    // Writes the rules, one a line, and points the variable at them.
    std::filesystem::path Roteiriza(const std::vector<std::string> &linhas,
                                    const std::string &nome = "roteiro.jsonl")
    {
        // Each rule is followed by "\n", so rule k sits on file line k+1. The warning test relies
        // on this when it matches "path:n:" against the list index.
        std::string texto;
        for (const std::string &l : linhas)
            texto += l + "\n";
        // The name parameter lets one test keep several scripts in dir_ at once;
        // RelidoQuandoAVariavelMuda switches between a.jsonl and b.jsonl.
        const auto p = dir_ / nome;
        EscreveArquivo(p, texto);
        // With overwrite set to 1 the variable always names the newest file. The tests expect a
        // changed value to make the library read the rules again and restart their counts.
        setenv("TALORIX_SCRIPT", p.c_str(), 1);
        // The path is returned so callers can look for it in stderr or point the variable back at
        // it later.
        return p;
    }
};

// Which calls a rule takes, and what they return. The calls are queries, which the
// printer always executes (1), so what differs is the rules' doing.
TEST_F(Roteiro, RetornoPorRegraEVezes)
{
    struct Caso {
        const char *nome;
        std::vector<std::string> regras;
        std::vector<std::pair<const char *, int>> chamadas; // function and expected result, in order
    };
    // Trace of the fourth case. The effectless rule with times 2 takes calls 1 and 2, which get
    // the normal result 1. The next rule returns -2 once, on call 3. With both rules spent, call 4
    // gets 1 again.
    const Caso casos[] = {
        {"times: the next n calls, then spent",
         {R"({"fn":"ECF_NumeroCupom","ret":-2,"times":2})"},
         {{"ECF_NumeroCupom", -2}, {"ECF_NumeroCupom", -2}, {"ECF_NumeroCupom", 1}, {"ECF_NumeroCupom", 1}}},
        {"without times: every call",
         {R"({"fn":"ECF_NumeroCupom","ret":0})"},
         {{"ECF_NumeroCupom", 0}, {"ECF_NumeroCupom", 0}, {"ECF_NumeroCupom", 0}}},
        {"file order: the first rule not spent",
         {R"({"fn":"ECF_NumeroCupom","ret":-5,"times":1})", R"({"fn":"ECF_NumeroCupom","ret":-6})"},
         {{"ECF_NumeroCupom", -5}, {"ECF_NumeroCupom", -6}, {"ECF_NumeroCupom", -6}}},
        {"a rule without effects only counts calls",
         {R"({"fn":"ECF_NumeroCupom","times":2})", R"({"fn":"ECF_NumeroCupom","ret":-2,"times":1})"},
         {{"ECF_NumeroCupom", 1}, {"ECF_NumeroCupom", 1}, {"ECF_NumeroCupom", -2}, {"ECF_NumeroCupom", 1}}},
        {"each function has its own rules and counts",
         {R"({"fn":"ECF_NumeroCupom","ret":-2,"times":1})", R"({"fn":"ECF_SubTotal","ret":-3,"times":1})"},
         {{"ECF_SubTotal", -3},
          {"ECF_GrandeTotal", 1},
          {"ECF_NumeroCupom", -2},
          {"ECF_SubTotal", 1},
          {"ECF_NumeroCupom", 1}}},
        {"any integer result",
         {R"({"fn":"ECF_VerificaModeloEcf","ret":57})", R"({"fn":"ECF_NumeroCupom","ret":-2147483648})"},
         {{"ECF_VerificaModeloEcf", 57}, {"ECF_NumeroCupom", -2147483648}}},
        {"a rule's result stands in for a refusal: the command does not run",
         {R"({"fn":"ECF_EfetuaFormaPagamento","ret":1,"times":1})"},
         {{"ECF_EfetuaFormaPagamento", 1}, {"ECF_EfetuaFormaPagamento", -27}}},
    };
    // n gives each case its own file name: roteiro1.jsonl, roteiro2.jsonl, and so on. Reusing a
    // name would leave the variable's value unchanged.
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Roteiriza(c.regras, "roteiro" + std::to_string(++n) + ".jsonl"); // a new value: read afresh
        for (size_t i = 0; i < c.chamadas.size(); ++i)
            EXPECT_EQ(Chama(c.chamadas[i].first).ret, c.chamadas[i].second) << "call " << i + 1;
    }
    // With no script active, "000000" shows that none of the seven cases changed the printer's
    // state. That includes the payment call a rule answered with 1.
    unsetenv("TALORIX_SCRIPT");
    EXPECT_EQ(Chama("ECF_RetornaCOO").saidas, (std::vector<std::string>{"000000"}))
        << "no rule opened anything";
}

// What a rule writes into the outputs, against the printer's normal answer.
TEST_F(Roteiro, ValoresDeSaida)
{
    // 300 characters is longer than ecf::TamanhoReferencia, so the by-reference case must
    // truncate.
    const std::string longo(300, 'a');
    struct Caso {
        const char *nome;
        std::string regra;
        const char *fn;
        int ret;
        // Per output: the expected text (an integer in decimal); nullopt for the
        // printer's normal answer.
        std::vector<std::optional<std::string>> saidas;
    };
    // Worked truncations: "1234567890" into ECF_NumeroCupom keeps its first six characters,
    // "123456". "10" into the one-character ECF_StatusCupomFiscal output keeps "1".
    const Caso casos[] = {
        {"text cut to the documented size",
         R"({"fn":"ECF_NumeroCupom","out":["1234567890"]})",
         "ECF_NumeroCupom",
         1,
         {"123456"}},
        {"integer into a text output",
         R"({"fn":"ECF_NumeroCupom","out":[42]})",
         "ECF_NumeroCupom",
         1,
         {"42"}},
        {"UTF-8 to 1252, \"?\" for what 1252 lacks",
         R"({"fn":"ECF_SimboloMoeda","out":["€ç日"]})",
         "ECF_SimboloMoeda",
         1,
         {"\x80\xE7?"}},
        {"one-character output",
         R"({"fn":"ECF_StatusCupomFiscal","out":["10"]})",
         "ECF_StatusCupomFiscal",
         1,
         {"1"}},
        {"integer output",
         R"({"fn":"ECF_VerificaEstadoGaveta","out":[0]})",
         "ECF_VerificaEstadoGaveta",
         1,
         {"0"}},
        {"digits into an integer output",
         R"({"fn":"ECF_VerificaEstadoGaveta","out":["-2"]})",
         "ECF_VerificaEstadoGaveta",
         1,
         {"-2"}},
        {"text by reference cut to its size",
         R"({"fn":"ECF_VerificaEstadoGavetaStr","out":[")" + longo + R"("]})",
         "ECF_VerificaEstadoGavetaStr",
         1,
         {longo.substr(0, ecf::TamanhoReferencia)}},
        {"null keeps the normal answer; without ret the normal result",
         R"({"fn":"ECF_DataHoraReducao","out":[null,"111111"]})",
         "ECF_DataHoraReducao",
         1,
         {std::nullopt, "111111"}},
        {"a short list keeps the last outputs' answers",
         R"({"fn":"ECF_COO","out":["000009"]})",
         "ECF_COO",
         1,
         {"000009", std::nullopt}},
        {"ret with out: only the given outputs written",
         R"({"fn":"ECF_COO","ret":0,"out":["000001"]})",
         "ECF_COO",
         0,
         {"000001", std::string(7, 'x')}},
        {"ret alone writes nothing",
         R"({"fn":"ECF_RetornoImpressora","ret":-1})",
         "ECF_RetornoImpressora",
         -1,
         {std::to_string(Argumentos::Sentinela), std::to_string(Argumentos::Sentinela),
          std::to_string(Argumentos::Sentinela)}},
        {"status query overwritten by out",
         R"({"fn":"ECF_RetornoImpressoraMFD","out":[21,null,null,9]})",
         "ECF_RetornoImpressoraMFD",
         1,
         {"21", std::nullopt, std::nullopt, "9"}},
    };
    // Same scheme as above: a fresh file name per case, so each case's rule is read anew.
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The script is cleared first, so `normal` holds the printer's own outputs. value_or falls
        // back to these wherever a case expects nullopt.
        unsetenv("TALORIX_SCRIPT");
        const Resultado normal = Chama(c.fn);
        Roteiriza({c.regra}, "roteiro" + std::to_string(++n) + ".jsonl");
        // Argumentos prefills outputs with Argumentos::Sentinela. "ret alone writes nothing"
        // expects all three sentinels to survive, and every output must also pass guardaIntacta.
        Argumentos a(IdDe(c.fn));
        EXPECT_EQ(Chama(IdDe(c.fn), a), c.ret);
        ASSERT_EQ(a.saidas().size(), c.saidas.size());
        for (size_t k = 0; k < c.saidas.size(); ++k) {
            SCOPED_TRACE("output " + std::to_string(k + 1));
            EXPECT_EQ(a.saida(k), c.saidas[k].value_or(normal.saidas[k]));
            EXPECT_TRUE(a.guardaIntacta(k));
        }
    }
}

// A rule's status array becomes what later status queries report, until the next command that is
// not a query. ECF_RetornoImpressoraMFD shows all four values, ECF_RetornoImpressora the first
// three.
TEST_F(Roteiro, StatusInformadoPelasConsultas)
{
    using V = std::vector<std::string>;
    Roteiriza({R"({"fn":"ECF_NumeroCupom","ret":-2,"status":[6,2,1,17],"times":1})",
               R"({"fn":"ECF_SubTotal","status":[6,0,8,0],"times":1})"});
    EXPECT_EQ(Chama("ECF_NumeroCupom").ret, -2);
    EXPECT_EQ(Chama("ECF_RetornoImpressoraMFD").saidas, (V{"6", "2", "1", "17"}));
    EXPECT_EQ(Chama("ECF_RetornoImpressora").saidas, (V{"6", "2", "1"}));
    EXPECT_EQ(Chama("ECF_RetornoImpressoraMFD").saidas, (V{"6", "2", "1", "17"}))
        << "queries change no status";

    EXPECT_EQ(Chama("ECF_NumeroCupom").ret, 1) << "the rule is spent";
    // Once the rule is spent, ECF_NumeroCupom runs normally and the printer reports 6,0,0,0 again.
    EXPECT_EQ(Chama("ECF_RetornoImpressoraMFD").saidas, (V{"6", "0", "0", "0"}))
        << "a new command, a new status";
    EXPECT_EQ(Chama("ECF_RetornoImpressora").saidas, (V{"6", "0", "0"}));

    // Without ret: the call runs as usual and leaves its status.
    EXPECT_EQ(Chama("ECF_SubTotal").ret, 1);
    // The ECF_SubTotal rule has no ret, so the call returns its usual 1. Its status [6,0,8,0]
    // still replaces the printer's.
    EXPECT_EQ(Chama("ECF_RetornoImpressoraMFD").saidas, (V{"6", "0", "8", "0"}));

    // On a status query the rule's status is its own answer.
    Roteiriza({R"({"fn":"ECF_RetornoImpressora","status":[21,64,0,0],"times":1})"}, "consulta.jsonl");
    // The query answers from the rule's status. The following MFD query reports 21,64,0,0, so that
    // status also stands for the status queries after it.
    EXPECT_EQ(Chama("ECF_RetornoImpressora").saidas, (V{"21", "64", "0"}));
    EXPECT_EQ(Chama("ECF_RetornoImpressoraMFD").saidas, (V{"21", "64", "0", "0"}));
}

// Each line that is not a rule is reported with the file and its line number; the
// rules around it still apply, and empty lines pass silently.
TEST_F(Roteiro, LinhasInvalidasSaoAvisadasEIgnoradas)
{
    const std::vector<std::string> linhas = {
        R"({"fn":"ECF_AbreCupom","ret":-2})",
        "",
        R"({"fn":"ECF_AbreCupom","ret":)",
        R"([{"fn":"ECF_AbreCupom"}])",
        R"({"fn":"ECF_Inexistente","ret":1})",
        R"({"fn":"ECF_AbreCupom","times":0})",
        R"({"fn":"ECF_AbreCupom","status":[6,2,1]})",
        R"({"fn":"ECF_NumeroCupom","out":["1","2"]})",
        R"({"fn":"ECF_AbreCupom","ret":"2"})",
        R"({"fn":"ECF_AbreCupom","stauts":[6,2,1,17]})",
        R"({"fn":"ECF_VerificaEstadoGaveta","out":["fechada"]})",
        "   \t",
        R"({"ret":1})",
        R"({"fn":"ECF_AbreCupom","ret":1.5})",
        R"({"fn":"ECF_CancelaCupom","ret":-4})",
    };
    // These are 1-based file line numbers, matching the "path:n:" prefix of each warning.
    const std::vector<int> invalidas = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14};
    const auto p = Roteiriza(linhas);

    // Capture starts before the first call, which is the one that reads the script. The text is
    // taken right after that call, so all warnings come from that single read.
    CapturaStderr erro;
    EXPECT_EQ(Chama("ECF_AbreCupom").ret, -2);
    const std::string texto = erro.Texto();
    EXPECT_EQ(Chama("ECF_CancelaCupom").ret, -4);
    EXPECT_EQ(Chama("ECF_NumeroCupom").saidas[0].size(), 6u) << "the broken rule did not apply";

    for (size_t n = 1; n <= linhas.size(); ++n) {
        const bool avisada = texto.find(p.string() + ":" + std::to_string(n) + ":") != std::string::npos;
        const bool invalida = std::find(invalidas.begin(), invalidas.end(), int(n)) != invalidas.end();
        EXPECT_EQ(avisada, invalida) << "line " << n << ": " << linhas[n - 1] << "\n" << texto;
    }
    // The newline count equals the number of invalid lines. So each warning is exactly one line,
    // and nothing else goes to stderr.
    EXPECT_EQ(std::count(texto.begin(), texto.end(), '\n'), long(invalidas.size())) << texto;
}

// A missing file gives no rules, so all three calls return 1. The path must appear once, not three
// times, while the variable's value stays the same.
TEST_F(Roteiro, ArquivoAusenteEAvisadoUmaVez)
{
    const auto p = dir_ / "nao-existe.jsonl";
    setenv("TALORIX_SCRIPT", p.c_str(), 1);
    CapturaStderr erro;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Chama("ECF_NumeroCupom").ret, 1);
    const std::string texto = erro.Texto();
    const size_t pos = texto.find(p.string());
    ASSERT_NE(pos, std::string::npos) << texto;
    EXPECT_EQ(texto.find(p.string(), pos + 1), std::string::npos) << texto;
}

// The file is read again when the variable's value changes, and its counts restart.
TEST_F(Roteiro, RelidoQuandoAVariavelMuda)
{
    // Trace: under a, -2 then 1, because times 1 is spent. Under b, -3. Under a again, -2 then 1,
    // so its count restarted. With the variable unset, 1.
    const auto a = Roteiriza({R"({"fn":"ECF_NumeroCupom","ret":-2,"times":1})"}, "a.jsonl");
    const auto b = Roteiriza({R"({"fn":"ECF_NumeroCupom","ret":-3})"}, "b.jsonl");
    setenv("TALORIX_SCRIPT", a.c_str(), 1);
    EXPECT_EQ(Chama("ECF_NumeroCupom").ret, -2);
    EXPECT_EQ(Chama("ECF_NumeroCupom").ret, 1);
    setenv("TALORIX_SCRIPT", b.c_str(), 1);
    EXPECT_EQ(Chama("ECF_NumeroCupom").ret, -3);
    setenv("TALORIX_SCRIPT", a.c_str(), 1);
    EXPECT_EQ(Chama("ECF_NumeroCupom").ret, -2);
    EXPECT_EQ(Chama("ECF_NumeroCupom").ret, 1);
    unsetenv("TALORIX_SCRIPT");
    EXPECT_EQ(Chama("ECF_NumeroCupom").ret, 1);
}

// What a rule made the call write is what the trace shows.
TEST_F(Roteiro, RastroMostraOQueARegraFez)
{
    // The out text holds a non-ASCII character plus "\r\n". The trace must show it exactly as
    // given, with the line end escaped in JSON.
    Roteiriza({R"({"fn":"ECF_SimboloMoeda","ret":-2,"out":["€\r\n"]})"});
    const auto rastro = dir_ / "rastro.jsonl";
    setenv("TALORIX_TRACE", rastro.c_str(), 1);
    // The four-byte buffer is the call's output, which the trace records as "out".
    char simbolo[4] = "";
    EXPECT_EQ(Lib().SimboloMoeda(simbolo), -2);
    const std::vector<std::string> linhas = LinhasDe(rastro);
    ASSERT_EQ(linhas.size(), 1u);
    // Only the end of the trace line is compared, from the "fn" field onward; the fields before it
    // are not checked.
    const std::string sufixo = R"(,"fn":"ECF_SimboloMoeda","args":[{"out":"€\r\n"}],"ret":-2})";
    ASSERT_GE(linhas[0].size(), sufixo.size());
    EXPECT_EQ(linhas[0].substr(linhas[0].size() - sufixo.size()), sufixo);
}

// The script is read only from a regular file of a sane size: a FIFO (which would
// block), a device (which may never end), a folder or an outsize file is named on
// stderr and gives no script; a link to a regular file is read.
TEST_F(Roteiro, SoArquivoRegularDeTamanhoRazoavel)
{
    const auto fifo = dir_ / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const auto grande = dir_ / "grande.jsonl";
    EscreveArquivo(grande, "");
    // (4u << 20) + 1 is 4,194,305 bytes, one byte over 4 MiB. Its warning is expected to contain
    // "mais que".
    std::filesystem::resize_file(grande, (4u << 20) + 1);
    const auto regras = Roteiriza({R"({"fn":"ECF_NumeroCupom","ret":-2})"});
    const auto ligacao = dir_ / "ligacao.jsonl";
    std::filesystem::create_symlink(regras, ligacao);
    // Each path is paired with a word its stderr warning must contain, next to the path itself.
    const std::pair<std::filesystem::path, const char *> casos[] = {
        {fifo, "FIFO"},
        {"/dev/zero", "dispositivo"},
        {dir_, "pasta"},
        {grande, "mais que"},
    };
    for (const auto &[arquivo, motivo] : casos) {
        SCOPED_TRACE(arquivo);
        setenv("TALORIX_SCRIPT", arquivo.c_str(), 1);
        CapturaStderr erros;
        // alarm is cleared right after the call, so only a read that blocks for 30 seconds fires
        // it.
        alarm(30); // a read that blocks ends the test program rather than hanging it
        EXPECT_EQ(Ecf("NumeroCupom").ret, 1) << "no script";
        alarm(0);
        const std::string texto = erros.Texto();
        EXPECT_NE(texto.find(arquivo.string()), std::string::npos) << texto;
        EXPECT_NE(texto.find(motivo), std::string::npos) << texto;
        unsetenv("TALORIX_SCRIPT");
        // After each rejected file, clearing the variable still gives the normal result, 1.
        EXPECT_EQ(Ecf("NumeroCupom").ret, 1);
    }
    // The link points at a script whose rule returns -2. Getting -2 shows the check is made on the
    // link's target.
    setenv("TALORIX_SCRIPT", ligacao.c_str(), 1);
    EXPECT_EQ(Ecf("NumeroCupom").ret, -2);
}

} // namespace

namespace {

// TALORIX_DEMORA makes every answer take at least that long, whatever the call; the
// answer itself does not change.
TEST_F(Roteiro, DemoraEmCadaResposta)
{
    // 120 ms is the expected minimum, checked for a query and for ECF_LeituraX. Only ret != 0 is
    // checked here, since LeituraX's own result is not fixed by this test.
    setenv("TALORIX_DEMORA", "120", 1);
    for (const char *fn : {"ECF_NumeroCupom", "ECF_LeituraX"}) {
        const auto t0 = std::chrono::steady_clock::now();
        const int ret = Chama(fn).ret;
        const auto passou = std::chrono::steady_clock::now() - t0;
        EXPECT_GE(passou, std::chrono::milliseconds(120)) << fn;
        EXPECT_NE(ret, 0) << fn;
    }
    unsetenv("TALORIX_DEMORA");
    // With TALORIX_DEMORA cleared, the query returns its usual 1.
    EXPECT_EQ(Chama("ECF_NumeroCupom").ret, 1);
}

} // namespace
