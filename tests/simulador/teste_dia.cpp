// The fiscal day through the library's functions: opening, X reading, Z reduction and
// day closing, a day whose date has passed, and the readings of the fiscal memory,
// printed on the paper roll or written to RETORNO.TXT.
#include "Apoio.h"

#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int Recusado = -27;
constexpr int St2NaoExecutado = 1, St2TipoParametro = 128;

// The printer's date `dias` days from now: as the console sends it ("dd/mm/yy") and
// as the paper shows it ("dd/mm/yyyy").
std::string Data(int dias, const char *formato)
{
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    tm.tm_mday += dias;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    std::mktime(&tm);
    char b[16];
    std::strftime(b, sizeof b, formato, &tm);
    return b;
}
std::string Enviada(int dias)
{
    return Data(dias, "%d/%m/%y");
}
std::string Impressa(int dias)
{
    return Data(dias, "%d/%m/%Y");
}

// Cents as the paper shows them.
std::string Dinheiro(long long c)
{
    return std::to_string(c / 100) + "," + (c % 100 < 10 ? "0" : "") + std::to_string(c % 100);
}

// Occurrences of `parte` in `texto`.
int Conta(const std::string &texto, const std::string &parte)
{
    int n = 0;
    for (size_t p = texto.find(parte); p != std::string::npos; p = texto.find(parte, p + 1))
        ++n;
    return n;
}

// The line of `texto` that starts with `inicio`, blanks squeezed to one ("COO: 000004"
// for "COO:   000004"); empty when there is none.
std::string LinhaDe(const std::string &texto, const std::string &inicio, size_t desde = 0)
{
    size_t p = texto.find("\n" + inicio, desde);
    if (p == std::string::npos)
        return {};
    ++p;
    const std::string linha = texto.substr(p, texto.find('\n', p) - p);
    std::string r;
    for (char c : linha)
        if (c != ' ' || (!r.empty() && r.back() != ' '))
            r += c;
    return r;
}

// Every line of `texto` that starts with `inicio`, blanks squeezed as LinhaDe does.
std::vector<std::string> Linhas(const std::string &texto, const std::string &inicio)
{
    std::vector<std::string> r;
    for (size_t p = texto.find("\n" + inicio); p != std::string::npos; p = texto.find("\n" + inicio, p + 1))
        r.push_back(LinhaDe(texto, inicio, p));
    return r;
}

class Dia : public Ambiente {
protected:
    void TearDown() override
    {
        unsetenv("TALORIX_RELOGIO");
        if (!volta_.empty())
            EXPECT_EQ(chdir(volta_.c_str()), 0);
        Ambiente::TearDown();
    }

    fs::path Bobina() const { return dir_ / "exemplo-vendrel" / "bobina.txt"; }
    std::string Papel() const { return fs::exists(Bobina()) ? LeArquivo(Bobina()) : std::string(); }

    // What the roll got since `antes` (the roll's text at some earlier moment).
    std::string Novo(const std::string &antes) const { return Papel().substr(antes.size()); }

    // Runs `nome` and expects it accepted; gives what it printed.
    std::string Aceito(const std::string &nome, const std::vector<Argumentos::Entrada> &entradas = {})
    {
        const std::string antes = Papel();
        EXPECT_EQ(Ecf(nome, entradas).ret, 1) << nome;
        EXPECT_EQ(StatusAgora(), (std::array<int, 4>{6, 0, 0, 0})) << nome;
        return Novo(antes);
    }

    // Runs `nome` and expects it refused with ST2 and ST3, printing nothing.
    void Recusa(const std::string &nome, const std::vector<Argumentos::Entrada> &entradas, int st2, int st3)
    {
        const std::string antes = Papel();
        EXPECT_EQ(Ecf(nome, entradas).ret, Recusado) << nome;
        EXPECT_EQ(StatusAgora(), (std::array<int, 4>{6, 0, st2, st3})) << nome;
        EXPECT_EQ(Papel(), antes) << nome << " printed while refused";
    }

    void Relogio(int dias) { setenv("TALORIX_RELOGIO", std::to_string(dias * 86400).c_str(), 1); }

    // Runs the test in its own working folder, where RETORNO.TXT goes.
    fs::path PastaDeTrabalho()
    {
        volta_ = fs::current_path();
        const fs::path p = dir_ / "trabalho";
        fs::create_directories(p);
        EXPECT_EQ(chdir(p.c_str()), 0);
        return p / "RETORNO.TXT";
    }

private:
    fs::path volta_;
};

// A whole first day and the start of a second: the opening prints an X reading and a
// supply, the Z records and prints the day's figures and counters, the printer stays
// blocked until the date changes, and the next day starts from zero.
TEST_F(Dia, DoisDiasComAberturaLeituraXReducaoZ)
{
    const std::string abertura = Aceito("AberturaDoDia", {"00000000012345", "Dinheiro"});
    ASSERT_EQ(Conta(abertura, "LEITURA X"), 1) << abertura;
    EXPECT_LT(abertura.find("LEITURA X"), abertura.find("COMPROVANTE NÃO-FISCAL"));
    EXPECT_EQ(LinhaDe(abertura, "SUPRIMENTO", abertura.find("COMPROVANTE NÃO-FISCAL")), "SUPRIMENTO 123,45");
    EXPECT_EQ(LinhaDe(abertura, "Dinheiro", abertura.find("COMPROVANTE NÃO-FISCAL")), "Dinheiro 123,45");
    EXPECT_NE(abertura.find("COO:000002"), std::string::npos) << "the supply takes the COO after the X";

    // A second opening of a day with movement is refused, naming the cause.
    Recusa("AberturaDoDia", {"00000000010000", "Dinheiro"}, St2NaoExecutado, 62);

    const std::string x = Aceito("LeituraX");
    EXPECT_EQ(LinhaDe(x, "SUPRIMENTO"), "SUPRIMENTO 123,45");
    EXPECT_EQ(LinhaDe(x, "Dinheiro"), "Dinheiro 123,45");
    EXPECT_EQ(LinhaDe(x, "COO INICIAL"), "COO INICIAL: 000001 COO FINAL: 000003");
    EXPECT_EQ(LinhaDe(x, "GNF: "), "GNF: 000003 NFC: 0000") << "X, supply and X are non-fiscal operations";
    EXPECT_EQ(LinhaDe(x, "MOVIMENTO DO DIA"), "MOVIMENTO DO DIA: " + Impressa(0));

    const std::string z = Aceito("ReducaoZ", {"25/08/08", "10:35:11"});
    EXPECT_NE(z.find("REDUÇÃO Z"), std::string::npos);
    EXPECT_NE(z.find("COO:000004"), std::string::npos);
    EXPECT_EQ(LinhaDe(z, "COO INICIAL"), "COO INICIAL: 000001 COO FINAL: 000004");
    EXPECT_EQ(LinhaDe(z, "CRZ:"), "CRZ: 0001 CRO: 0001");
    EXPECT_EQ(LinhaDe(z, "SUPRIMENTO"), "SUPRIMENTO 123,45");
    EXPECT_EQ(LinhaDe(z, "MOVIMENTO DO DIA"), "MOVIMENTO DO DIA: " + Impressa(0));

    // The rest of the day is blocked, for every document and for a second Z.
    Recusa("LeituraX", {}, St2NaoExecutado, 63);
    Recusa("AberturaDoDia", {"00000000000000", "Dinheiro"}, St2NaoExecutado, 63);
    Recusa("ReducaoZ", {"", ""}, St2NaoExecutado, 63);
    Recusa("FechamentoDoDia", {}, St2NaoExecutado, 63);

    // The next day: the figures start from zero, every payment method still listed.
    Relogio(1);
    const std::string x2 = Aceito("AberturaDoDia", {"00000000000000", ""});
    EXPECT_EQ(Conta(x2, "COMPROVANTE NÃO-FISCAL"), 0) << "no supply of a zero amount";
    EXPECT_EQ(LinhaDe(x2, "SUPRIMENTO"), "SUPRIMENTO 0,00");
    for (const char *forma : {"Dinheiro", "Cheque", "Cartao Credito", "Cartao Debito"})
        EXPECT_EQ(LinhaDe(x2, forma), std::string(forma) + " 0,00");
    EXPECT_EQ(LinhaDe(x2, "COO INICIAL"), "COO INICIAL: 000005 COO FINAL: 000005");
    EXPECT_EQ(LinhaDe(x2, "MOVIMENTO DO DIA"), "MOVIMENTO DO DIA: " + Impressa(1));

    const std::string z2 = Aceito("FechamentoDoDia");
    EXPECT_EQ(LinhaDe(z2, "CRZ:"), "CRZ: 0002 CRO: 0001");
    EXPECT_EQ(LinhaDe(z2, "COO INICIAL"), "COO INICIAL: 000005 COO FINAL: 000006");
    Recusa("LeituraX", {}, St2NaoExecutado, 63);
}

// A day of sales: the X reading and the Z print what the status queries tell, per
// rate and per payment method; a Z with a receipt open is refused; the Z's record is
// what the console reads of the last reduction, and the new day starts from zero.
TEST_F(Dia, DiaDeVendas)
{
    using E = std::vector<Argumentos::Entrada>;
    auto item = [](const char *descricao, const char *aliquota, const char *preco) {
        return E{"7890001", descricao, aliquota, "I", "1", 2, preco, "$", "0"};
    };
    // A step of a receipt: accepted (the status tells the receipt is open).
    auto passo = [](const char *f, const E &entradas = {}) {
        EXPECT_EQ(Ecf(f, entradas).ret, 1) << f << " " << ::testing::PrintToString(StatusAgora());
    };
    Aceito("AberturaDoDia", {"00000000010000", "Dinheiro"});
    // Receipt 1: 18% with a discount, ISS and exempt, in cash.
    passo("AbreCupom", {""});
    passo("VendeItem", item("Caneta", "T1800", "3,00"));
    passo("DescontoSobreItemVendido", {"1", "$", "00000050"});
    passo("VendeItem", item("Servico", "S0500", "10,00"));
    passo("VendeItem", item("Arroz", "II", "5,00"));
    Aceito("FechaCupomResumido", {"Dinheiro", ""});
    // Receipt 2: an item cancelled, tax substitution, by cheque.
    passo("AbreCupom", {""});
    passo("VendeItem", item("Caderno", "T1200", "4,00"));
    passo("CancelaItemAnterior");
    passo("VendeItem", item("Sabao", "FF", "2,00"));
    Aceito("FechaCupomResumido", {"Cheque", ""});

    // A receipt open: no X, no Z, no day closing, no reading.
    passo("AbreCupom", {""});
    const std::string antes = Papel();
    for (const char *f : {"LeituraX", "FechamentoDoDia", "LeituraXSerial"}) {
        EXPECT_EQ(Ecf(f).ret, Recusado) << f;
        EXPECT_EQ(StatusAgora(), (std::array<int, 4>{6, 2, St2NaoExecutado, 7})) << f;
    }
    EXPECT_EQ(Ecf("ReducaoZ", {"", ""}).ret, Recusado);
    EXPECT_EQ(StatusAgora(), (std::array<int, 4>{6, 2, St2NaoExecutado, 7}));
    EXPECT_EQ(Ecf("LeituraMemoriaFiscalReducao", {"0001", "9999"}).ret, Recusado);
    EXPECT_EQ(StatusAgora(), (std::array<int, 4>{6, 2, St2NaoExecutado, 7}));
    EXPECT_EQ(Papel(), antes);
    Aceito("CancelaCupom");

    auto valor = [](const char *f) { return std::stoll(Ecf(f).saidas.at(0)); };
    const long long bruta = valor("VendaBruta"), gt = valor("GrandeTotal");
    EXPECT_EQ(bruta, 2400) << "every item sold, the cancelled one too";

    const std::string x = Aceito("LeituraX");
    EXPECT_EQ(Linhas(x, "01T"), std::vector<std::string>{"01T 18,00% 2,50 0,45"});
    EXPECT_EQ(Linhas(x, "02T"), std::vector<std::string>{"02T 12,00% 0,00 0,00"});
    EXPECT_EQ(Linhas(x, "05S"), std::vector<std::string>{"05S 5,00% 10,00 0,50"});
    EXPECT_EQ(LinhaDe(x, "I1 ISENTO"), "I1 ISENTO 5,00");
    EXPECT_EQ(LinhaDe(x, "F1 SUBSTITUI"), "F1 SUBSTITUIÇÃO TRIBUTÁRIA 2,00");
    EXPECT_EQ(LinhaDe(x, "TOTAL ICMS"), "TOTAL ICMS 0,45");
    EXPECT_EQ(LinhaDe(x, "DESCONTO ICMS"), "DESCONTO ICMS 0,50");
    EXPECT_EQ(LinhaDe(x, "VENDA LÍQUIDA"), "VENDA LÍQUIDA 19,50");
    EXPECT_EQ(LinhaDe(x, "VENDA BRUTA DIÁRIA"), "VENDA BRUTA DIÁRIA " + Dinheiro(bruta));
    EXPECT_EQ(LinhaDe(x, "Dinheiro"), "Dinheiro 117,50") << "supply and receipt 1";
    EXPECT_EQ(LinhaDe(x, "Cheque"), "Cheque 2,00");
    EXPECT_EQ(LinhaDe(x, "CCF:"), "CCF: 000003 CFC: 0001");

    const std::string z = Aceito("ReducaoZ", {Enviada(0), "23:59:59"});
    EXPECT_EQ(LinhaDe(z, "VENDA BRUTA DIÁRIA"), "VENDA BRUTA DIÁRIA " + Dinheiro(bruta));
    EXPECT_EQ(LinhaDe(z, "TOTALIZADOR GERAL"), "TOTALIZADOR GERAL " + Dinheiro(gt));

    // What the console cuts from the last reduction's record.
    Argumentos a(IdDe("ECF_DadosUltimaReducaoMFD"));
    ASSERT_EQ(Chama(IdDe("ECF_DadosUltimaReducaoMFD"), a), 1);
    const std::string r = a.bruto(0);
    EXPECT_EQ(r.substr(1, 1), "0") << "made by command";
    EXPECT_EQ(r.substr(8, 5), "00001") << "CRZ";
    EXPECT_EQ(std::stoi(r.substr(13, 7)), 7) << "COO of the Z: X, supply, 3 receipts, X, Z";
    EXPECT_EQ(std::stoi(r.substr(27, 7)), 3) << "CCF";
    EXPECT_EQ(std::stoll(r.substr(315, 18)), gt);
    EXPECT_EQ(std::stoll(r.substr(334, 14)), 250) << "first rate";
    EXPECT_EQ(std::stoll(r.substr(559, 14)), 500) << "exempt ICMS";
    EXPECT_EQ(std::stoll(r.substr(1147, 14)), 10000) << "supplies";
    EXPECT_EQ(r.substr(1272, 6), Data(0, "%d%m%y")) << "movement date";

    // The fiscal memory reading of the day, taken while the printer is blocked.
    const std::string lmf = Aceito("LeituraMemoriaFiscalDataMFD", {Enviada(0), Enviada(0), "S"});
    EXPECT_EQ(LinhaDe(lmf, "0001 "), "0001 " + Impressa(0) + " 000007 24,00");
    EXPECT_EQ(LinhaDe(lmf, "T 18,00%"), "T 18,00% 2,50 0,45");
    EXPECT_EQ(LinhaDe(lmf, "S 5,00%"), "S 5,00% 10,00 0,50");
    EXPECT_EQ(LinhaDe(lmf, "VENDA LÍQUIDA"), "VENDA LÍQUIDA 19,50");

    // The new day: nothing accumulated, the grand total kept.
    Relogio(1);
    EXPECT_EQ(valor("VendaBruta"), 0);
    EXPECT_EQ(valor("GrandeTotal"), gt);
    const std::string x2 = Aceito("LeituraX");
    EXPECT_EQ(LinhaDe(x2, "GT INICIAL"), "GT INICIAL " + Dinheiro(gt));
    EXPECT_EQ(LinhaDe(x2, "Dinheiro"), "Dinheiro 0,00");
    EXPECT_EQ(Linhas(x2, "01T"), std::vector<std::string>{"01T 18,00% 0,00 0,00"});
}

// A day left open past midnight: documents wait for its Z (66), which closes the old
// day under its own date and leaves today free.
TEST_F(Dia, ReducaoPendenteFechaODiaAntigo)
{
    Aceito("LeituraX");
    Relogio(1);
    Recusa("LeituraX", {}, St2NaoExecutado, 66);
    Recusa("AberturaDoDia", {"00000000010000", "Dinheiro"}, St2NaoExecutado, 66);

    const std::string z = Aceito("ReducaoZ", {Enviada(1), "08:00:00"});
    EXPECT_EQ(LinhaDe(z, "MOVIMENTO DO DIA"), "MOVIMENTO DO DIA: " + Impressa(0));
    EXPECT_EQ(LinhaDe(z, "COO INICIAL"), "COO INICIAL: 000001 COO FINAL: 000002");

    // Today opens at once; a supply with no method named goes in cash.
    const std::string x = Aceito("AberturaDoDia", {"00000000000700", ""});
    EXPECT_EQ(LinhaDe(x, "MOVIMENTO DO DIA"), "MOVIMENTO DO DIA: " + Impressa(1));
    EXPECT_EQ(LinhaDe(x, "Dinheiro", x.find("COMPROVANTE NÃO-FISCAL")), "Dinheiro 7,00");

    // The fiscal memory files the old day under its movement date, not the Z's date.
    const std::string lmf = Aceito("LeituraMemoriaFiscalData", {Enviada(0), Enviada(0)});
    EXPECT_EQ(Linhas(lmf, "CRZ:"), std::vector<std::string>{"CRZ: 0001 CRO: 0001"}) << lmf;
    const std::string vazio = Aceito("LeituraMemoriaFiscalData", {Enviada(1), Enviada(1)});
    EXPECT_NE(vazio.find("NENHUMA REDUÇÃO Z NO INTERVALO"), std::string::npos) << vazio;
}

// A Z of a day without movement is made, as printers make it, and blocks the day; the
// fiscal memory keeps it across a reopening of the port.
TEST_F(Dia, ReducaoSemMovimentoFicaNaMemoriaFiscal)
{
    const std::string z = Aceito("ReducaoZ", {"", ""});
    EXPECT_EQ(LinhaDe(z, "COO INICIAL"), "COO INICIAL: 000001 COO FINAL: 000001");
    EXPECT_EQ(LinhaDe(z, "VENDA BRUTA DIÁRIA"), "VENDA BRUTA DIÁRIA 0,00");
    Recusa("AberturaDoDia", {"00000000010000", "Dinheiro"}, St2NaoExecutado, 63);

    ASSERT_EQ(Lib().FechaPortaSerial(), 1);
    ASSERT_EQ(Lib().AbrePortaSerial(), 1);
    Recusa("LeituraX", {}, St2NaoExecutado, 63);
    const std::string lmf = Aceito("LeituraMemoriaFiscalReducao", {"0001", "9999"});
    EXPECT_EQ(LinhaDe(lmf, "CRZ:"), "CRZ: 0001 CRO: 0001");
    EXPECT_EQ(LinhaDe(lmf, "MOVIMENTO:"), "MOVIMENTO: " + Impressa(0));
}

// Arguments are checked as the printer checks them; a refusal prints nothing and
// names its cause.
TEST_F(Dia, ArgumentosRecusados)
{
    struct Caso {
        const char *funcao;
        std::vector<Argumentos::Entrada> entradas;
        int st2, st3;
    };
    const std::vector<Caso> casos = {
        {"AberturaDoDia", {"0000000001000x", "Dinheiro"}, St2TipoParametro, 4},
        {"AberturaDoDia", {"00000000010000", "Vale Refeicao"}, St2NaoExecutado, 20},
        {"ReducaoZ", {"32/08/08", "10:35:11"}, St2TipoParametro, 177},
        {"ReducaoZ", {"29/02/09", "10:35:11"}, St2TipoParametro, 177},
        {"ReducaoZ", {"25/08/08", "24:00:00"}, St2TipoParametro, 100},
        {"ReducaoZ", {"25/08/08", "10h35"}, St2TipoParametro, 100},
        {"LeituraMemoriaFiscalData", {"  /  /  ", Enviada(0)}, St2TipoParametro, 52},
        {"LeituraMemoriaFiscalData", {Enviada(0), "31/04/24"}, St2TipoParametro, 53},
        {"LeituraMemoriaFiscalData", {Enviada(0), Enviada(-1)}, St2NaoExecutado, 53},
        {"LeituraMemoriaFiscalDataMFD", {Enviada(0), Enviada(0), "X"}, St2TipoParametro, 4},
        {"LeituraMemoriaFiscalReducao", {"0000", "9999"}, St2NaoExecutado, 54},
        {"LeituraMemoriaFiscalReducao", {"00a1", "9999"}, St2TipoParametro, 54},
        {"LeituraMemoriaFiscalReducao", {"0001", "0000"}, St2NaoExecutado, 55},
        {"LeituraMemoriaFiscalReducao", {"0005", "0004"}, St2NaoExecutado, 55},
        {"LeituraMemoriaFiscalReducaoMFD", {"0001", "9999", ""}, St2TipoParametro, 4},
        {"LeituraMemoriaFiscalSerialReducao", {"0001", "    "}, St2TipoParametro, 55},
        {"LeituraMemoriaFiscalSerialData", {"01/01/24", "31/12/2x"}, St2TipoParametro, 53},
    };
    const fs::path retorno = PastaDeTrabalho();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.funcao);
        Recusa(c.funcao, c.entradas, c.st2, c.st3);
    }
    EXPECT_FALSE(fs::exists(retorno)) << "a refused serial reading wrote its file";
    // Nothing refused took a COO: the next document is the first.
    EXPECT_NE(Aceito("LeituraX").find("COO:000001"), std::string::npos);
}

// The fiscal memory readings over three days: the range chooses the records, the kind
// chooses the detail, the printed reading is a document of its own and the serial one
// replaces RETORNO.TXT (code page 1252, CR LF) and prints nothing.
TEST_F(Dia, LeiturasDaMemoriaFiscal)
{
    const fs::path retorno = PastaDeTrabalho();
    Aceito("AberturaDoDia", {"00000000005000", "Cheque"});
    Aceito("ReducaoZ", {"", ""}); // CRZ 1, COO 3, supply of 50,00
    Relogio(1);
    Aceito("ReducaoZ", {"", ""}); // CRZ 2, a day without movement, COO 4
    Relogio(2);
    Aceito("LeituraX");
    Aceito("ReducaoZ", {"", ""}); // CRZ 3, COO 6
    Relogio(3);

    // Printed, by date, simplified: one line per record in the range, its own COO.
    const std::string s = Aceito("LeituraMemoriaFiscalDataMFD", {Enviada(1), Enviada(2), "S"});
    EXPECT_NE(s.find("SIMPLIFICADA"), std::string::npos);
    EXPECT_NE(s.find("COO:000007"), std::string::npos);
    EXPECT_EQ(LinhaDe(s, "0001 "), "");
    EXPECT_EQ(LinhaDe(s, "0002 "), "0002 " + Impressa(1) + " 000004 0,00");
    EXPECT_EQ(LinhaDe(s, "0003 "), "0003 " + Impressa(2) + " 000006 0,00");
    EXPECT_EQ(LinhaDe(s, "REDUÇÕES NO PERÍODO"), "REDUÇÕES NO PERÍODO 0002");
    EXPECT_EQ(Conta(s, "TOTALIZADORES FISCAIS"), 0);

    // Printed, by reduction, complete: every record with its figures.
    const std::string c = Aceito("LeituraMemoriaFiscalReducaoMFD", {"0001", "0002", "c"});
    EXPECT_NE(c.find("COMPLETA"), std::string::npos);
    EXPECT_NE(c.find("COO:000008"), std::string::npos);
    EXPECT_EQ(Conta(c, "TOTALIZADORES FISCAIS"), 2);
    EXPECT_EQ(Linhas(c, "CRZ:"), (std::vector<std::string>{"CRZ: 0001 CRO: 0001", "CRZ: 0002 CRO: 0001"}));
    EXPECT_EQ(LinhaDe(c, "SUPRIMENTO"), "SUPRIMENTO 50,00");
    EXPECT_EQ(LinhaDe(c, "COO INICIAL"), "COO INICIAL: 000001 COO FINAL: 000003");

    // Serial: the same reading in RETORNO.TXT, nothing printed and no COO taken.
    const std::string antes = Papel();
    ASSERT_EQ(Ecf("LeituraMemoriaFiscalSerialReducao", {"0001", "9999"}).ret, 1);
    EXPECT_EQ(Papel(), antes);
    const std::string arquivo = LeArquivo(retorno);
    EXPECT_NE(arquivo.find("LEITURA DA MEM\xD3RIA FISCAL\r\n"), std::string::npos) << "1252 and CR LF";
    EXPECT_EQ(Conta(arquivo, "\n"), Conta(arquivo, "\r\n"));
    EXPECT_EQ(Conta(arquivo, "TOTALIZADORES FISCAIS"), 3) << "a plain reading is complete";
    EXPECT_NE(arquivo.find("COO:000008"), std::string::npos) << "the serial reading takes no COO";

    // A shorter reading replaces the file whole.
    ASSERT_EQ(Ecf("LeituraMemoriaFiscalSerialDataMFD", {Enviada(5), Enviada(6), "S"}).ret, 1);
    const std::string vazio = LeArquivo(retorno);
    EXPECT_NE(vazio.find("NENHUMA REDU\xC7\xC3O Z NO INTERVALO"), std::string::npos) << vazio;
    EXPECT_EQ(Conta(vazio, "CRZ"), 0);
    EXPECT_LT(vazio.size(), arquivo.size());
}

// The serial X reading writes today's figures to RETORNO.TXT and leaves the printer as
// it was: no document, no day opened, nothing printed.
TEST_F(Dia, LeituraXSerial)
{
    const fs::path retorno = PastaDeTrabalho();
    EscreveArquivo(retorno, std::string(20000, '#'));
    Aceito("AberturaDoDia", {"00000000002500", "Cartao Debito"});
    const std::string antes = Papel();
    ASSERT_EQ(Ecf("LeituraXSerial").ret, 1);
    EXPECT_EQ(Papel(), antes);
    const std::string arquivo = LeArquivo(retorno);
    EXPECT_EQ(arquivo.find('#'), std::string::npos) << "the old file was not replaced whole";
    EXPECT_NE(arquivo.find("LEITURA X\r\n"), std::string::npos);
    EXPECT_NE(arquivo.find("Cartao Debito"), std::string::npos);
    EXPECT_EQ(LinhaDe(arquivo, "SUPRIMENTO"), "SUPRIMENTO 25,00\r");

    // On a closed day it opens nothing: the day's Z is still allowed and then blocks.
    Aceito("ReducaoZ", {"", ""});
    ASSERT_EQ(Ecf("LeituraXSerial").ret, 1);
    Recusa("LeituraX", {}, St2NaoExecutado, 63);
}

} // namespace
