// The trace: one JSON line per call, byte for byte, while TALORIX_TRACE names a file.
#include "Apoio.h"

#include <fcntl.h>
#include <fstream>
#include <iconv.h>
#include <nlohmann/json.hpp>
#include <numeric>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

class Rastro : public Ambiente {};

unsigned long long SeqDe(const std::string &linha)
{
    return nlohmann::json::parse(linha).at("seq");
}

std::string ComSeq(unsigned long long seq, const std::string &resto)
{
    return "{\"seq\":" + std::to_string(seq) + "," + resto;
}

TEST_F(Rastro, LinhasExatasPorTipoDeArgumento)
{
    const auto arquivo = dir_ / "rastro.jsonl";
    setenv("TALORIX_TRACE", arquivo.c_str(), 1);

    // Text in: attribute escape 0x10, CR LF, 1252 accents and the euro sign; a null
    // pointer; an integer in. (The printer refuses this sale: no receipt is open.)
    const int venda = Lib().VendeItem("78900000012345",
                                      "Descri\xE7\xE3o do produto\x10"
                                      "B\r\nlinha 2 \x80",
                                      nullptr, "I", "0001", 2, "000001,00", "$", "");
    EXPECT_EQ(venda, -27);
    // Integer outputs, one of them null.
    int ack = 0, st2 = 0, st3 = 0;
    EXPECT_EQ(Lib().RetornoImpressoraMFD(&ack, nullptr, &st2, &st3), 1);
    // A negative integer in, no outputs.
    const int corte = Lib().AtivaDesativaCorteProximoMFD(-1);
    // Text outputs: the trace shows what the library wrote; a null buffer.
    char data[7] = "", hora[7] = "", horaReducao[7] = "";
    EXPECT_EQ(Lib().DataHoraImpressora(data, hora), 1);
    EXPECT_EQ(Lib().DataHoraReducao(nullptr, horaReducao), 1);
    // Text by reference, and a null reference.
    char *gaveta = nullptr;
    EXPECT_EQ(Lib().VerificaEstadoGavetaStr(&gaveta), 1);
    ASSERT_NE(gaveta, nullptr);
    const std::string textoGaveta = gaveta;
    EXPECT_EQ(Lib().VerificaEstadoGavetaStr(nullptr), 1);
    // No arguments at all.
    EXPECT_EQ(Lib().AbrePortaSerial(), 1);

    const std::vector<std::string> linhas = LinhasDe(arquivo);
    ASSERT_EQ(linhas.size(), 8u);
    const unsigned long long s = SeqDe(linhas[0]);
    const std::vector<std::string> esperadas = {
        ComSeq(s,
               R"("fn":"ECF_VendeItem","args":["78900000012345","Descrição do produto\u0010B\r\nlinha 2 €",)"
               R"(null,"I","0001",2,"000001,00","$",""],"ret":-27})"),
        ComSeq(s + 1, R"("fn":"ECF_RetornoImpressoraMFD","args":[{"out":)" + std::to_string(ack) +
                          R"(},null,{"out":)" + std::to_string(st2) + R"(},{"out":)" + std::to_string(st3) +
                          R"(}],"ret":1})"),
        ComSeq(s + 2,
               R"("fn":"ECF_AtivaDesativaCorteProximoMFD","args":[-1],"ret":)" + std::to_string(corte) + "}"),
        ComSeq(s + 3, R"("fn":"ECF_DataHoraImpressora","args":[{"out":")" + std::string(data) +
                          R"("},{"out":")" + std::string(hora) + R"("}],"ret":1})"),
        ComSeq(s + 4, R"("fn":"ECF_DataHoraReducao","args":[null,{"out":")" + std::string(horaReducao) +
                          R"("}],"ret":1})"),
        ComSeq(s + 5,
               R"("fn":"ECF_VerificaEstadoGavetaStr","args":[{"out":")" + textoGaveta + R"("}],"ret":1})"),
        ComSeq(s + 6, R"("fn":"ECF_VerificaEstadoGavetaStr","args":[null],"ret":1})"),
        ComSeq(s + 7, R"("fn":"ECF_AbrePortaSerial","args":[],"ret":1})"),
    };
    EXPECT_EQ(linhas, esperadas);
    EXPECT_EQ(LeArquivo(arquivo).back(), '\n');
    EXPECT_EQ(std::string(data).size(), 6u);
    EXPECT_EQ(std::string(horaReducao).size(), 6u);
}

// Every byte of a text in reaches the trace as its code page 1252 character; the five
// bytes 1252 leaves undefined as U+0081, U+008D, U+008F, U+0090 and U+009D.
TEST_F(Rastro, TodoByteDoTextoComoCodePage1252)
{
    const auto arquivo = dir_ / "rastro.jsonl";
    setenv("TALORIX_TRACE", arquivo.c_str(), 1);
    std::string bytes;
    for (int b = 1; b < 256; ++b)
        bytes += char(b);
    Lib().AumentaDescricaoItem(bytes.c_str()); // accepted or not, the trace shows the text
    const std::vector<std::string> linhas = LinhasDe(arquivo);
    ASSERT_EQ(linhas.size(), 1u);
    const std::string lido = nlohmann::json::parse(linhas[0]).at("args").at(0);

    const std::set<int> indefinidos{0x81, 0x8D, 0x8F, 0x90, 0x9D};
    iconv_t cd = iconv_open("UTF-8", "CP1252");
    ASSERT_NE(cd, iconv_t(-1));
    std::string esperado;
    for (int b = 1; b < 256; ++b) {
        if (indefinidos.count(b)) {
            esperado += "\xC2";
            esperado += char(b);
            continue;
        }
        char entrada = char(b), saida[8];
        char *pe = &entrada, *ps = saida;
        size_t ne = 1, ns = sizeof saida;
        ASSERT_NE(iconv(cd, &pe, &ne, &ps, &ns), size_t(-1)) << "byte " << b;
        esperado.append(saida, size_t(ps - saida));
    }
    iconv_close(cd);
    EXPECT_EQ(lido, esperado);
}

// seq counts every call of the process, traced or not, across changes of file.
TEST_F(Rastro, TrocaDeArquivoSemReiniciarSeq)
{
    const auto a = dir_ / "a.jsonl", b = dir_ / "b.jsonl";
    setenv("TALORIX_TRACE", a.c_str(), 1);
    Lib().AbrePortaSerial();
    Lib().FechaPortaSerial();
    setenv("TALORIX_TRACE", b.c_str(), 1);
    Lib().AbrePortaSerial();
    unsetenv("TALORIX_TRACE");
    Lib().AbrePortaSerial();
    setenv("TALORIX_TRACE", "", 1);
    Lib().AbrePortaSerial();
    setenv("TALORIX_TRACE", a.c_str(), 1);
    Lib().FechaPortaSerial();

    const std::vector<std::string> la = LinhasDe(a), lb = LinhasDe(b);
    ASSERT_EQ(la.size(), 3u);
    ASSERT_EQ(lb.size(), 1u);
    const unsigned long long s = SeqDe(la[0]);
    EXPECT_EQ(SeqDe(la[1]), s + 1);
    EXPECT_EQ(SeqDe(lb[0]), s + 2);
    EXPECT_EQ(SeqDe(la[2]), s + 5) << "the untraced calls still count";
}

TEST_F(Rastro, ArquivoQueNaoAbreEAvisadoUmaVez)
{
    const auto arquivo = dir_ / "nao-existe" / "rastro.jsonl";
    setenv("TALORIX_TRACE", arquivo.c_str(), 1);
    CapturaStderr erro;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Lib().AbrePortaSerial(), 1);
    const std::string texto = erro.Texto();
    const size_t p = texto.find(arquivo.string());
    ASSERT_NE(p, std::string::npos) << texto;
    EXPECT_EQ(texto.find(arquivo.string(), p + 1), std::string::npos) << texto;
}

// Calls from several threads run one at a time: every call has its own whole line
// and its own seq, and a rule's count of calls is shared exactly.
TEST_F(Rastro, ChamadasConcorrentesTemLinhasInteiras)
{
    constexpr int Threads = 4, Chamadas = 500, Recusadas = 777;
    const auto arquivo = dir_ / "rastro.jsonl", roteiro = dir_ / "roteiro.jsonl";
    EscreveArquivo(roteiro,
                   R"({"fn":"ECF_NumeroCupom","ret":-2,"times":)" + std::to_string(Recusadas) + "}\n");
    setenv("TALORIX_SCRIPT", roteiro.c_str(), 1);
    setenv("TALORIX_TRACE", arquivo.c_str(), 1);
    std::vector<std::thread> ts;
    std::vector<int> recusadas(Threads, 0);
    for (int t = 0; t < Threads; ++t)
        ts.emplace_back([&recusadas, t] {
            for (int i = 0; i < Chamadas; ++i) {
                char cupom[7] = "";
                recusadas[t] += Lib().NumeroCupom(cupom) == -2;
            }
        });
    for (std::thread &t : ts)
        t.join();

    EXPECT_EQ(std::accumulate(recusadas.begin(), recusadas.end(), 0), Recusadas);
    const std::vector<std::string> linhas = LinhasDe(arquivo);
    ASSERT_EQ(linhas.size(), size_t(Threads * Chamadas));
    std::set<unsigned long long> seqs;
    for (const std::string &l : linhas) {
        nlohmann::json j = nlohmann::json::parse(l, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << l;
        EXPECT_EQ(j.at("fn"), "ECF_NumeroCupom");
        seqs.insert(j.at("seq").get<unsigned long long>());
    }
    EXPECT_EQ(seqs.size(), linhas.size());
    EXPECT_EQ(*seqs.rbegin() - *seqs.begin() + 1, linhas.size());
}

// A trace that cannot take lines without waiting never holds the calls up. Each case
// runs in a child process whose alarm ends it if a call hangs, so a hang fails the
// test instead of the suite; the child's stderr must say what happened, once.
using RastroSemEspera = Rastro;

// Calls that succeed on an open port, `n` times; exits 0 when every one did and `ok`.
[[noreturn]] void ChamaESai(int n, bool ok = true)
{
    alarm(20);
    for (int i = 0; i < n; ++i)
        ok = Lib().AbrePortaSerial() == 1 && ok;
    std::fflush(stderr);
    std::_Exit(ok ? 0 : 1);
}

TEST_F(RastroSemEspera, FifoSemLeitorNaoPrendeAsChamadas)
{
    const auto fifo = dir_ / "rastro.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    setenv("TALORIX_TRACE", fifo.c_str(), 1);
    EXPECT_EXIT(ChamaESai(5), ::testing::ExitedWithCode(0), "rastro\\.fifo.*FIFO sem leitor");
}

TEST_F(RastroSemEspera, LeitorQueNaoLeNaoPrendeAsChamadas)
{
    // The reader opens the FIFO and never reads: once the pipe is full, lines are
    // dropped and the calls go on. Lines longer than the pipe writes at once (4096
    // bytes) may go in part: their rest goes first at the next call, so once the
    // reader has caught up every line it got is whole.
    const auto fifo = dir_ / "rastro.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    setenv("TALORIX_TRACE", fifo.c_str(), 1);
    const auto linhas = dir_ / "lidas.jsonl";
    const auto filho = [&] {
        alarm(20);
        const int leitor = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        const long capacidade = fcntl(leitor, F_GETPIPE_SZ);
        bool ok = leitor >= 0 && capacidade > 0;
        const std::string texto(5000, 'x');
        const long chamadas = 3 * capacidade / 5000 + 10;
        for (long i = 0; i < chamadas && ok; ++i)
            ok = Lib().AumentaDescricaoItem(texto.c_str()) != 0;
        std::string lido;
        const auto le = [&] {
            char b[4096];
            for (ssize_t n; (n = read(leitor, b, sizeof b)) > 0;)
                lido.append(b, size_t(n));
        };
        le();
        ok = ok && Lib().AbrePortaSerial() == 1; // the rest of a line taken in part, then this one
        le();
        std::ofstream(linhas) << lido;
        std::fflush(stderr);
        std::_Exit(ok && !lido.empty() ? 0 : 1);
    };
    EXPECT_EXIT(filho(), ::testing::ExitedWithCode(0), "rastro\\.fifo.*o leitor está atrasado");
    const std::string lido = LeArquivo(linhas);
    ASSERT_FALSE(lido.empty());
    EXPECT_EQ(lido.back(), '\n');
    const std::vector<std::string> ls = LinhasDe(linhas);
    ASSERT_GE(ls.size(), 2u);
    unsigned long long anterior = 0;
    for (size_t i = 0; i < ls.size(); ++i) {
        const nlohmann::json j = nlohmann::json::parse(ls[i], nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << ls[i].substr(0, 80) << "...";
        EXPECT_EQ(j.at("fn"), i + 1 < ls.size() ? "ECF_AumentaDescricaoItem" : "ECF_AbrePortaSerial");
        EXPECT_GT(j.at("seq").get<unsigned long long>(), anterior);
        anterior = j.at("seq");
    }
}

TEST_F(RastroSemEspera, LeitorQueSaiNaoEncerraOPrograma)
{
    // The reader goes away after the first line: no SIGPIPE ends the program; the
    // write error is reported once and tracing stops.
    const auto fifo = dir_ / "rastro.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    setenv("TALORIX_TRACE", fifo.c_str(), 1);
    const auto filho = [&] {
        alarm(20);
        const int leitor = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        bool ok = Lib().AbrePortaSerial() == 1;
        close(leitor);
        ChamaESai(3, ok);
    };
    EXPECT_EXIT(filho(), ::testing::ExitedWithCode(0),
                "rastro\\.fifo: não pode ser gravado: o leitor fechou o canal");
}

} // namespace
