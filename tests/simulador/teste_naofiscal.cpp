// Non-fiscal documents on the virtual printer: linked slips of card payments with
// their copies and reversal, card responses, non-fiscal receipts with supply and
// withdrawal, management reports; the refusals with their status bytes, the counters,
// the day's figures and the paper roll.
#include "Apoio.h"

#include <cstdlib>

namespace {

constexpr int Recusado = -27;
constexpr int NaoExecutado = 1, CancelamentoNaoPermitido = 4, TipoParametro = 128;

using Entradas = std::vector<Argumentos::Entrada>;

// One call, what it must return and, when refused, its ST3 and ST2.
struct Passo {
    std::string nome;
    Entradas entradas;
    int ret = 1;
    int st3 = 0;
    int st2 = NaoExecutado;
};

Passo Recusa(const std::string &nome, const Entradas &entradas, int st3, int st2 = NaoExecutado)
{
    return {nome, entradas, Recusado, st3, st2};
}

// A line of the 48-column paper (ASCII): `esq` at the left, `dir` at the right.
std::string Lin(const std::string &esq, const std::string &dir)
{
    return esq + std::string(48 - esq.size() - dir.size(), ' ') + dir;
}

std::string Seis(long long n)
{
    std::string s = std::to_string(n);
    return std::string(6 - s.size(), '0') + s;
}

size_t Ocorrencias(const std::string &texto, const std::string &parte)
{
    size_t n = 0;
    for (size_t p = texto.find(parte); p != std::string::npos; p = texto.find(parte, p + 1))
        ++n;
    return n;
}

class NaoFiscal : public Ambiente {
protected:
    std::string Bobina() const { return LeArquivo(dir_ / "exemplo-vendrel" / "bobina.txt"); }
    // What the roll got from `antes` on.
    std::string Novo(size_t antes) const { return Bobina().substr(antes); }

    // Runs the steps in order; a refused one must leave its status bytes (no fiscal
    // receipt is open in these steps, so ST1 is 0).
    void Executa(const std::vector<Passo> &passos)
    {
        for (size_t k = 0; k < passos.size(); ++k) {
            const Passo &p = passos[k];
            SCOPED_TRACE("step " + std::to_string(k + 1) + ": " + p.nome);
            ASSERT_EQ(Ecf(p.nome, p.entradas).ret, p.ret) << ::testing::PrintToString(StatusAgora());
            if (p.ret == Recusado) {
                EXPECT_EQ(StatusAgora(), (std::array<int, 4>{6, 0, p.st2, p.st3}));
            }
        }
    }

    // A query answering one number.
    static long long Numero(const std::string &consulta)
    {
        const Resultado r = Ecf(consulta);
        EXPECT_EQ(r.ret, 1) << consulta;
        return std::stoll(r.saidas.at(0));
    }
    static std::string Texto(const std::string &consulta) { return Ecf(consulta).saidas.at(0); }

    // The day's amount of payment method `i` (records of 58 bytes, the amount at 16).
    static long long PorForma(size_t i)
    {
        return std::stoll(Ecf("VerificaFormasPagamento").saidas.at(0).substr(i * 58 + 16, 20));
    }
    // The day's amount of the first non-fiscal totalizer (description 19, amount 15).
    static long long PrimeiroTotalizador()
    {
        return std::stoll(Ecf("VerificaRecebimentoNaoFiscalMFD").saidas.at(0).substr(19, 15));
    }

    // A fiscal receipt of 30,00 paid with 10,00 in cash and 20,00 by credit card (or
    // with the given payments). Gives its COO.
    int CupomComCartao(const std::vector<std::pair<std::string, std::string>> &pagamentos = {
                           {"Dinheiro", "00000000001000"}, {"Cartao Credito", "00000000002000"}})
    {
        std::vector<Passo> p = {{"AbreCupom", {""}},
                                {"VendeItem", {"123", "Caneta", "T1800", "I", "1", 2, "30,00", "$", "0"}},
                                {"IniciaFechamentoCupom", {"D", "$", "0"}}};
        for (const auto &[forma, valor] : pagamentos)
            p.push_back({"EfetuaFormaPagamento", {forma, valor}});
        p.push_back({"TerminaFechamentoCupom", {"Obrigado"}});
        Executa(p);
        return int(Numero("RetornaCOO"));
    }
};

// A slip refers to a card payment of the last receipt, once; the refusals name why.
TEST_F(NaoFiscal, VinculadoDoPagamentoComCartao)
{
    const int coo = CupomComCartao();
    const long long gnf = Numero("NumeroOperacoesNaoFiscais"), cdc = Numero("ContadorComprovantesCreditoMFD");
    const std::string abre = "AbreComprovanteNaoFiscalVinculado";
    Executa({
        Recusa(abre, {"Dinheiro", "00000000002000", ""}, 29),                  // method without TEF
        Recusa(abre, {"Vale", "00000000002000", ""}, 20),                      // unknown method
        Recusa(abre, {"Cartao Debito", "00000000002000", ""}, 28),             // no such payment
        Recusa(abre, {"Cartao Credito", "00000000003000", ""}, 28),            // more than was paid
        Recusa(abre, {"Cartao Credito", "00000000002000", Seis(coo + 7)}, 28), // another receipt
        Recusa(abre, {"Cartao Credito", "20,0x", ""}, 4, TipoParametro),
        Recusa("UsaComprovanteNaoFiscalVinculadoTEF", {"texto"}, 101),
        Recusa("FechaComprovanteNaoFiscalVinculado", {}, 101),
    });
    EXPECT_EQ(Numero("RetornaCOO"), coo); // refusals change nothing

    const size_t antes = Bobina().size();
    Executa({
        {abre, {"Cartao Credito", "00000000002000", Seis(coo)}},
        Recusa(abre, {"Cartao Credito", "00000000002000", ""}, 31),
        Recusa("AbreRelatorioGerencial", {}, 82),
        {"UsaComprovanteNaoFiscalVinculadoTEF",
         {"\x10"
          "BTERM: 32700424\x10"
          "N           LOTE:00056\r\n\x10"
          "VVENDA CREDITO A VISTA\x10"
          "N\r\n"}},
        Recusa("UsaComprovanteNaoFiscalVinculadoTEF", {"fim\x10"}, 84, TipoParametro),
    });
    EXPECT_EQ(Texto("StatusComprovanteNaoFiscalVinculado"), "1");
    Executa({{"FechaComprovanteNaoFiscalVinculado", {}}});
    EXPECT_EQ(Texto("StatusComprovanteNaoFiscalVinculado"), "0");

    const std::string papel = Novo(antes);
    EXPECT_NE(papel.find("COMPROVANTE CREDITO OU DEBITO"), std::string::npos) << papel;
    EXPECT_NE(papel.find(Lin("COO DO DOCUMENTO VINCULADO:", Seis(coo))), std::string::npos) << papel;
    EXPECT_NE(papel.find("R$ 20,00"), std::string::npos) << papel;
    EXPECT_NE(papel.find("TERM: 32700424           LOTE:00056\n"), std::string::npos) << papel;
    EXPECT_NE(papel.find("\nVENDA CREDITO A VISTA\n"), std::string::npos) << papel;
    EXPECT_EQ(papel.find('\x10'), std::string::npos) << "attribute escapes print as plain text";
    EXPECT_EQ(Numero("RetornaCOO"), coo + 1);
    EXPECT_EQ(Numero("NumeroOperacoesNaoFiscais"), gnf + 1);
    EXPECT_EQ(Numero("ContadorComprovantesCreditoMFD"), cdc + 1);
    EXPECT_EQ(Texto("TipoUltimoDocumento"), "CCD");

    // The payment has its slip: no second one, with or without the amount.
    Executa({Recusa(abre, {"Cartao Credito", "00000000002000", ""}, 28),
             Recusa(abre, {"Cartao Credito", "", ""}, 28)});
}

// Two card payments take a slip each; a blank amount takes the whole payment, and the
// MFD form prints the consumer.
TEST_F(NaoFiscal, UmVinculadoPorPagamento)
{
    CupomComCartao({{"Cartao Credito", "00000000001000"}, {"Cartao Debito", "00000000002000"}});
    const size_t antes = Bobina().size();
    Executa({
        {"AbreComprovanteNaoFiscalVinculadoMFD",
         {"Cartao Debito", "", "      ", "12345678909", "Fulano", "Rua A"}},
        {"FechaComprovanteNaoFiscalVinculado", {}},
        {"AbreComprovanteNaoFiscalVinculado", {"cartao credito", "00000000001000", ""}},
        {"TEF_FechaRelatorio", {}},
        Recusa("AbreComprovanteNaoFiscalVinculado", {"Cartao Credito", "", ""}, 28),
        Recusa("AbreComprovanteNaoFiscalVinculado", {"Cartao Debito", "", ""}, 28),
    });
    const std::string papel = Novo(antes);
    EXPECT_EQ(Ocorrencias(papel, "COMPROVANTE CREDITO OU DEBITO"), 2u);
    EXPECT_NE(papel.find("R$ 20,00"), std::string::npos) << papel;
    EXPECT_NE(papel.find("CPF/CNPJ CONSUMIDOR: 12345678909"), std::string::npos) << papel;
    EXPECT_NE(papel.find("NOME: Fulano"), std::string::npos) << papel;
    EXPECT_EQ(Numero("ContadorComprovantesCreditoMFD"), 2);

    // A cancelled receipt takes no slip.
    CupomComCartao();
    Executa(
        {{"CancelaCupom", {}}, Recusa("AbreComprovanteNaoFiscalVinculado", {"Cartao Credito", "", ""}, 28)});
}

// The second copy and the reprint come right after the slip, once each, with its
// text; the reversal once per slip.
TEST_F(NaoFiscal, SegundaViaReimpressaoEEstorno)
{
    Executa({Recusa("SegundaViaNaoFiscalVinculadoMFD", {}, 80),
             Recusa("ReimpressaoNaoFiscalVinculadoMFD", {}, 32),
             Recusa("EstornoNaoFiscalVinculadoMFD", {"", "", ""}, 152)});
    CupomComCartao();
    const long long gnf = Numero("NumeroOperacoesNaoFiscais");
    const size_t antes = Bobina().size();
    Executa({
        {"AbreComprovanteNaoFiscalVinculado", {"Cartao Credito", "00000000002000", ""}},
        {"UsaComprovanteNaoFiscalVinculadoTEF", {"AUTORIZACAO 340056"}},
        {"FechaComprovanteNaoFiscalVinculado", {}},
        {"SegundaViaNaoFiscalVinculadoMFD", {}},
        Recusa("SegundaViaNaoFiscalVinculadoMFD", {}, 80),
        {"ReimpressaoNaoFiscalVinculadoMFD", {}},
        Recusa("ReimpressaoNaoFiscalVinculadoMFD", {}, 32),
        {"EstornoNaoFiscalVinculadoMFD", {"12345678909", "Fulano", ""}},
        Recusa("EstornoNaoFiscalVinculadoMFD", {"", "", ""}, 82), // the reversal is open
        {"UsaComprovanteNaoFiscalVinculadoTEF", {"ESTORNO APROVADO"}},
        {"FechaComprovanteNaoFiscalVinculado", {}},
        Recusa("EstornoNaoFiscalVinculadoMFD", {"", "", ""}, 152),
        Recusa("SegundaViaNaoFiscalVinculadoMFD", {}, 80),
    });
    const std::string papel = Novo(antes);
    EXPECT_EQ(Ocorrencias(papel, "AUTORIZACAO 340056"), 3u) << "the slip and its two copies\n" << papel;
    EXPECT_NE(papel.find("SEGUNDA VIA"), std::string::npos);
    EXPECT_NE(papel.find("REIMPRESSÃO"), std::string::npos);
    EXPECT_NE(papel.find("ESTORNO DE COMPROVANTE CREDITO OU DEBITO"), std::string::npos);
    EXPECT_NE(papel.find("ESTORNO APROVADO"), std::string::npos);
    EXPECT_EQ(Numero("NumeroOperacoesNaoFiscais"), gnf + 4);
    EXPECT_EQ(Numero("ContadorComprovantesCreditoMFD"), 1);
    EXPECT_EQ(Texto("TipoUltimoDocumento"), "ECD");

    // A copy is refused once another document followed the slip.
    CupomComCartao();
    Executa({{"AbreComprovanteNaoFiscalVinculado", {"Cartao Credito", "", ""}},
             {"FechaComprovanteNaoFiscalVinculado", {}},
             {"Sangria", {"00000000000100"}},
             Recusa("SegundaViaNaoFiscalVinculadoMFD", {}, 80),
             Recusa("ReimpressaoNaoFiscalVinculadoMFD", {}, 32)});
}

// A card response file prints in a slip opened for it (its 029 fields only), or in
// the open report as it is; a file that cannot be read is refused.
TEST_F(NaoFiscal, RespostaDeCartao)
{
    const std::filesystem::path tef = dir_ / "exemplo-vendrel" / "drive_c" / "TEF";
    std::filesystem::create_directories(tef / "PASTA.001");
    EscreveArquivo(tef / "RESP.001", "000-000 = CRT\r\n028-000 = 2\r\n029-001 = \"COMPROVANTE TEF\"\r\n"
                                     "029-002 = \"VALOR APROVADO R$ 20,00\"\r\n999-999 = 0\r\n");
    EscreveArquivo(tef / "LIVRE.TXT", "LINHA UM\r\nLINHA DOIS\r\n");
    const std::string imprime = "TEF_ImprimirRespostaCartao";
    const int coo = CupomComCartao();
    Executa({
        Recusa(imprime, {"C:\\TEF\\FALTA.001", "Cartao Credito", "0", "00000000002000"}, 18),
        Recusa(imprime, {"C:\\TEF\\PASTA.001", "Cartao Credito", "0", "00000000002000"}, 18),
        Recusa(imprime, {"", "Cartao Credito", "0", "00000000002000"}, 18),
        Recusa(imprime, {"C:\\TEF\\RESP.001", "Dinheiro", "0", "00000000002000"}, 29),
    });
    EXPECT_EQ(Numero("RetornaCOO"), coo);

    size_t antes = Bobina().size();
    Executa({{imprime, {"C:\\TEF\\RESP.001", "Cartao Credito", "0", "00000000002000"}},
             {imprime,
              {"c:\\tef\\resp.001", "Cartao Credito", "0", "00000000002000"}}, // a second copy, same slip
             {"TEF_FechaRelatorio", {}},
             Recusa("TEF_FechaRelatorio", {}, 101)});
    std::string papel = Novo(antes);
    EXPECT_EQ(Ocorrencias(papel, "COMPROVANTE CREDITO OU DEBITO"), 1u);
    EXPECT_EQ(Ocorrencias(papel, "\nCOMPROVANTE TEF\nVALOR APROVADO R$ 20,00\n"), 2u) << papel;
    EXPECT_EQ(papel.find("028-000"), std::string::npos);
    EXPECT_EQ(Numero("ContadorComprovantesCreditoMFD"), 1);

    antes = Bobina().size();
    Executa({{"AbreRelatorioGerencial", {}},
             {imprime, {"C:\\TEF\\LIVRE.TXT", "Cartao Credito", "0", "00000000002000"}},
             {"TEF_FechaRelatorio", {}}});
    papel = Novo(antes);
    EXPECT_NE(papel.find("\nLINHA UM\nLINHA DOIS\n"), std::string::npos) << papel;
    EXPECT_EQ(Numero("ContadorComprovantesCreditoMFD"), 1);
}

// A non-fiscal receipt step by step: amounts per totalizer, an item cancelled, an item
// discount, a subtotal surcharge, two payments; the day's figures and a slip for its
// card payment.
TEST_F(NaoFiscal, RecebimentoPassoAPasso)
{
    const size_t antes = Bobina().size();
    Executa({
        {"AbreRecebimentoNaoFiscalMFD", {"12345678909", "Fulano", "Rua A, 1"}},
        {"EfetuaRecebimentoNaoFiscalMFD", {"01", "00000000005000"}},
        {"EfetuaRecebimentoNaoFiscalMFD", {"Conta Cliente", "00000000002000"}},
        {"CancelaItemNaoFiscalMFD", {"2"}},
        {"AcrescimoItemNaoFiscalMFD", {"1", "D", "$", "500"}},           // 50,00 - 5,00
        {"AcrescimoDescontoSubtotalRecebimentoMFD", {"A", "%", "1000"}}, // + 10% = 49,50
        {"TotalizaRecebimentoMFD", {}},
        {"EfetuaFormaPagamentoDescricaoForma", {"Dinheiro", "00000000003000", ""}},
        Recusa("FechaRecebimentoNaoFiscalMFD", {"Obrigado"}, 38),
        {"EfetuaFormaPagamentoDescricaoForma", {"Cartao Debito", "00000000001950", ""}},
    });
    EXPECT_EQ(Numero("SubTotalComprovanteNaoFiscalMFD"), 4950);
    Executa({{"FechaRecebimentoNaoFiscalMFD", {"Volte sempre"}}});

    const std::string papel = Novo(antes);
    EXPECT_NE(papel.find("COMPROVANTE NÃO-FISCAL"), std::string::npos) << papel;
    EXPECT_NE(papel.find("CPF/CNPJ CONSUMIDOR: 12345678909"), std::string::npos) << papel;
    EXPECT_NE(papel.find(Lin("001 01 Conta Cliente", "50,00")), std::string::npos) << papel;
    EXPECT_NE(papel.find(Lin("CANCELAMENTO ITEM 002", "-20,00")), std::string::npos) << papel;
    EXPECT_NE(papel.find(Lin("TOTAL", "R$ 49,50")), std::string::npos) << papel;
    EXPECT_NE(papel.find("Volte sempre"), std::string::npos) << papel;

    EXPECT_EQ(PrimeiroTotalizador(), 4950);
    EXPECT_EQ(Numero("RetornaAcrescimoNF"), 450);
    EXPECT_EQ(Numero("RetornaDescontoNF"), 500);
    EXPECT_EQ(Numero("RetornaCancelamentoNF"), 2000);
    EXPECT_EQ(PorForma(0), 3000);
    EXPECT_EQ(PorForma(3), 1950);
    EXPECT_EQ(Numero("NumeroOperacoesNaoFiscais"), 1);
    EXPECT_EQ(Texto("TipoUltimoDocumento"), "CNF");

    // Its card payment takes a slip like a fiscal receipt's.
    Executa({{"AbreComprovanteNaoFiscalVinculado", {"Cartao Debito", "", ""}},
             {"FechaComprovanteNaoFiscalVinculado", {}}});
    EXPECT_EQ(Numero("ContadorComprovantesCreditoMFD"), 1);
}

// Every step of the receipt refuses what is out of order or malformed, and a refusal
// changes nothing.
TEST_F(NaoFiscal, RecusasDoRecebimento)
{
    const std::string efetua = "EfetuaRecebimentoNaoFiscalMFD", item = "AcrescimoItemNaoFiscalMFD";
    Executa({
        Recusa(efetua, {"01", "00000000001000"}, 30),
        Recusa("TotalizaRecebimentoMFD", {}, 30),
        Recusa("FechaRecebimentoNaoFiscalMFD", {""}, 30),
        {"AbreRecebimentoNaoFiscalMFD", {"", "", ""}},
        Recusa("AbreRecebimentoNaoFiscalMFD", {"", "", ""}, 48),
        Recusa("Suprimento", {"00000000001000", "Dinheiro"}, 48),
        Recusa("TotalizaRecebimentoMFD", {}, 35),
        Recusa(efetua, {"  ", "00000000001000"}, 102, TipoParametro),
        Recusa(efetua, {"31", "00000000001000"}, 102),
        Recusa(efetua, {"05", "00000000001000"}, 34),
        Recusa(efetua, {"Outro", "00000000001000"}, 34),
        Recusa(efetua, {"01", "00000000000000"}, 70),
        Recusa(efetua, {"01", "10,0x"}, 4, TipoParametro),
        Recusa(efetua, {"01", "100000000000"}, 4, TipoParametro), // beyond 11 digits of cents
        {efetua, {"01", "00000000001000"}},
        Recusa("CancelaItemNaoFiscalMFD", {"0"}, 184),
        Recusa("CancelaItemNaoFiscalMFD", {"2"}, 115),
        Recusa(item, {"1", "X", "$", "100"}, 103, TipoParametro),
        Recusa(item, {"1", "D", "#", "100"}, 103, TipoParametro),
        Recusa(item, {"1", "D", "$", "1000"}, 119), // the whole item
        Recusa(item, {"1", "D", "$", "0"}, 175),
        Recusa(item, {"1", "D", "%", "10000"}, 103, TipoParametro), // 100,00%
        Recusa(item, {"1", "A", "$", "1001"}, 118),
        {item, {"1", "A", "$", "100"}},
        Recusa(item, {"1", "A", "$", "100"}, 121),
        Recusa("FechaRecebimentoNaoFiscalMFD", {""}, 37),
        Recusa("AcrescimoDescontoSubtotalRecebimentoMFD", {"D", "$", "1100"}, 71), // the whole total
        Recusa("AcrescimoDescontoSubtotalRecebimentoMFD", {"A", "$", "0"}, 174),
        {"IniciaFechamentoRecebimentoNaoFiscalMFD", {"A", "$", "              ", "00000000000100"}},
        Recusa("IniciaFechamentoRecebimentoNaoFiscalMFD", {"A", "$", "", "00000000000100"}, 173),
        Recusa(efetua, {"01", "00000000001000"}, 64),
        Recusa("FechaRecebimentoNaoFiscalMFD", {""}, 37),
        Recusa("EfetuaFormaPagamentoDescricaoForma", {"Vale", "00000000001000", ""}, 20),
        {"EfetuaFormaPagamentoDescricaoForma", {"Dinheiro", "00000000001000", ""}},
        {"FechaRecebimentoNaoFiscalMFD", {""}},
    });
    EXPECT_EQ(PrimeiroTotalizador(), 1000);
    EXPECT_EQ(Numero("RetornaAcrescimoNF"), 100);
    EXPECT_EQ(Numero("RetornaDescontoNF"), 100);
    EXPECT_EQ(Numero("NumeroOperacoesNaoFiscais"), 1);
    EXPECT_EQ(Numero("RetornaCOO"), 1);
}

// The one-call forms: a whole receipt paid in one method, and an opening with its
// amount and adjustment that waits for the payments.
TEST_F(NaoFiscal, RecebimentoEmUmaChamada)
{
    const std::string recebe = "RecebimentoNaoFiscal", abre = "AbreRecebimentoNaoFiscal";
    Executa({
        Recusa(recebe, {"01", "00000000000000", "Dinheiro"}, 70),
        Recusa(recebe, {"01", "00000000001000", "Vale"}, 20),
        Recusa(recebe, {"09", "00000000001000", "Dinheiro"}, 34),
        Recusa(recebe, {"  ", "00000000001000", "Dinheiro"}, 102, TipoParametro),
        {recebe, {"01", "00000000001000", "Dinheiro"}},
        // The console's first values: no totalizer index, then a discount of the whole.
        Recusa(abre, {nullptr, "D", "$", "000001,00", "000001,00", nullptr}, 102, TipoParametro),
        Recusa(abre, {"01", "D", "$", "000001,00", "000001,00", nullptr}, 71),
        Recusa(abre, {"01", "X", "$", "000001,00", "000005,00", nullptr}, 103, TipoParametro),
        {abre, {"01", "D", "$", "000001,00", "000005,00", nullptr}},
    });
    EXPECT_EQ(Numero("SubTotalComprovanteNaoFiscalMFD"), 400);
    Executa({{"EfetuaFormaPagamentoDescricaoForma", {"Dinheiro", "00000000000400", ""}},
             {"FechaRecebimentoNaoFiscalMFD", {""}},
             {abre, {"01", "A", "%", "0000", "000002,00", nullptr}}, // a zero adjustment is none
             {"EfetuaFormaPagamentoDescricaoForma", {"Dinheiro", "00000000000200", ""}},
             {"FechaRecebimentoNaoFiscalMFD", {""}}});
    EXPECT_EQ(PrimeiroTotalizador(), 1600);
    EXPECT_EQ(Numero("RetornaDescontoNF"), 100);
    EXPECT_EQ(Numero("RetornaAcrescimoNF"), 0);
    EXPECT_EQ(PorForma(0), 1600);
    EXPECT_EQ(Numero("NumeroOperacoesNaoFiscais"), 3);
}

// Cancelling: the open receipt, or the last one finished while nothing followed it;
// what it added to the day is taken back and counted as cancelled.
TEST_F(NaoFiscal, CancelamentoDoRecebimento)
{
    const std::string cancela = "CancelaRecebimentoNaoFiscalMFD";
    Executa({
        Recusa(cancela, {"", "", ""}, 26, CancelamentoNaoPermitido),
        {"AbreRecebimentoNaoFiscalMFD", {"", "", ""}},
        {"EfetuaRecebimentoNaoFiscalMFD", {"01", "00000000001500"}},
        {"TotalizaRecebimentoMFD", {}},
        {"EfetuaFormaPagamentoDescricaoForma", {"Dinheiro", "00000000002000", ""}}, // 5,00 change
        {cancela, {"12345678909", "", ""}},
        Recusa(cancela, {"", "", ""}, 27, CancelamentoNaoPermitido),
    });
    EXPECT_EQ(Numero("RetornaCancelamentoNF"), 1500);
    EXPECT_EQ(PorForma(0), 0);
    EXPECT_EQ(Numero("RetornaTroco"), 0);
    EXPECT_EQ(PrimeiroTotalizador(), 0);
    EXPECT_EQ(Numero("ContadorOperacoesNaoFiscaisCanceladasMFD"), 1);
    EXPECT_EQ(Texto("TipoUltimoDocumento"), "NFC");

    const size_t antes = Bobina().size();
    Executa({{"RecebimentoNaoFiscal", {"01", "00000000002500", "Dinheiro"}}});
    const long long coo = Numero("RetornaCOO");
    EXPECT_EQ(PrimeiroTotalizador(), 2500);
    Executa({{cancela, {"", "", ""}}, Recusa(cancela, {"", "", ""}, 27, CancelamentoNaoPermitido)});
    EXPECT_EQ(PrimeiroTotalizador(), 0);
    EXPECT_EQ(PorForma(0), 0);
    EXPECT_EQ(Numero("RetornaCancelamentoNF"), 4000);
    EXPECT_EQ(Numero("ContadorOperacoesNaoFiscaisCanceladasMFD"), 2);
    EXPECT_EQ(Numero("RetornaCOO"), coo + 1);
    EXPECT_NE(Novo(antes).find(Lin("COO DO DOCUMENTO CANCELADO:", Seis(coo))), std::string::npos)
        << Novo(antes);

    // Too late once another document followed it.
    Executa({{"RecebimentoNaoFiscal", {"01", "00000000002500", "Dinheiro"}},
             {"Sangria", {"00000000000100"}},
             Recusa(cancela, {"", "", ""}, 26, CancelamentoNaoPermitido)});
    EXPECT_EQ(PrimeiroTotalizador(), 2500);
}

// Supply and withdrawal: documents of their own, in the day's figures and the X reading.
TEST_F(NaoFiscal, SuprimentoESangria)
{
    const size_t antes = Bobina().size();
    Executa({
        Recusa("Suprimento", {"00000000000000", "Dinheiro"}, 70),
        Recusa("Sangria", {"00000000000000"}, 70),
        Recusa("Sangria", {"abc"}, 4, TipoParametro),
        Recusa("Suprimento", {"00000000001000", "Vale"}, 20),
        {"Suprimento", {"00000000005000", "Dinheiro"}},
        {"Suprimento", {"00000000000700", "Cheque"}},
        {"Sangria", {"00000000002000"}},
    });
    EXPECT_EQ(Numero("NumeroOperacoesNaoFiscais"), 3);
    EXPECT_EQ(Numero("RetornaCOO"), 3);
    EXPECT_EQ(PorForma(0), 5000);
    EXPECT_EQ(PorForma(1), 700);
    const std::string papel = Novo(antes);
    EXPECT_EQ(Ocorrencias(papel, "COMPROVANTE NÃO-FISCAL"), 3u);
    EXPECT_NE(papel.find(Lin("SUPRIMENTO", "50,00")), std::string::npos) << papel;
    EXPECT_NE(papel.find(Lin("SANGRIA", "20,00")), std::string::npos) << papel;

    const size_t x = Bobina().size();
    Executa({{"LeituraX", {}}});
    const std::string leitura = Novo(x);
    EXPECT_NE(leitura.find(Lin("SUPRIMENTO", "57,00")), std::string::npos) << leitura;
    EXPECT_NE(leitura.find(Lin("SANGRIA", "20,00")), std::string::npos) << leitura;
}

// Management reports: opened by index or by text, text with escapes, closed by any of
// the closings; GRG and the report's own count (CER) grow per report.
TEST_F(NaoFiscal, RelatoriosGerenciais)
{
    const std::string abreMfd = "AbreRelatorioGerencialMFD";
    Executa({
        Recusa(abreMfd, {"  "}, 105, TipoParametro),
        Recusa(abreMfd, {"00"}, 105),
        Recusa(abreMfd, {"31"}, 105),
        Recusa(abreMfd, {"02"}, 41),
        Recusa("UsaRelatorioGerencialMFD", {"texto"}, 101),
        Recusa("UsaRelatorioGerencialMFDTEF", {"texto"}, 101),
        Recusa("EnviarTextoCNF", {"texto"}, 101),
        Recusa("FechaRelatorioGerencial", {}, 101),
        Recusa("FechaRelatorioXouZ", {}, 101),
    });
    const size_t antes = Bobina().size();
    Executa({
        {abreMfd, {"01"}},
        Recusa("AbreRelatorioGerencial", {}, 42),
        Recusa("AbreRecebimentoNaoFiscalMFD", {"", "", ""}, 42),
        {"UsaRelatorioGerencialMFD",
         {"\x10"
          "B          RELATORIO GERAL\x10"
          "N\r\n\x10"
          "VSISTEMA DE CONTROLE DE VENDAS\x10"
          "N\r\n"}},
        {"EnviarTextoCNF", {"TEXTO DO RELATORIO\r\n"}},
        Recusa("EnviarTextoCNF",
               {"A\x10"
                "1B"},
               83, TipoParametro),
        {"FechaRelatorioGerencial", {}},
        {"RelatorioGerencial", {"SEGUNDO"}}, // opens the first report
        {"RelatorioGerencial", {"MAIS"}},    // and goes on in it
        {"FechaRelatorioXouZ", {}},
        {"RelatorioGerencialTEF", {"TERCEIRO"}},
        {"UsaRelatorioGerencialMFDTEF", {"FIM"}},
    });
    EXPECT_EQ(Texto("StatusRelatorioGerencial"), "1");
    Executa({{"TEF_FechaRelatorio", {}}});
    EXPECT_EQ(Texto("StatusRelatorioGerencial"), "0");

    const std::string papel = Novo(antes);
    EXPECT_EQ(Ocorrencias(papel, "RELATÓRIO GERENCIAL"), 3u) << papel;
    EXPECT_NE(papel.find("\n          RELATORIO GERAL\nSISTEMA DE CONTROLE DE VENDAS\nTEXTO DO RELATORIO\n"),
              std::string::npos)
        << papel;
    EXPECT_NE(papel.find("\nSEGUNDO\nMAIS\n"), std::string::npos) << papel;
    EXPECT_NE(papel.find("\nTERCEIRO\nFIM\n"), std::string::npos) << papel;
    EXPECT_NE(papel.find(Lin("GNF:000003  GRG:000003", "CER:0003")), std::string::npos) << papel;
    EXPECT_EQ(papel.find('\x10'), std::string::npos);
    EXPECT_EQ(Numero("ContadorRelatoriosGerenciaisMFD"), 3);
    EXPECT_EQ(Numero("NumeroOperacoesNaoFiscais"), 3);
    EXPECT_EQ(Texto("TipoUltimoDocumento"), "RG ");

    // With a fiscal receipt open the refusal also carries ST1's "receipt open" bit.
    ASSERT_EQ(Ecf("AbreCupom", {""}).ret, 1);
    EXPECT_EQ(Ecf("AbreRelatorioGerencial").ret, Recusado);
    EXPECT_EQ(StatusAgora(), (std::array<int, 4>{6, 2, NaoExecutado, 7}));
}

// A day whose date has passed waits for its Z reduction: no non-fiscal document starts;
// after it, the last day's receipt and slip are out of reach.
TEST_F(NaoFiscal, AguardandoReducaoZ)
{
    Executa({{"Suprimento", {"00000000001000", "Dinheiro"}}});
    CupomComCartao({{"Cartao Credito", "00000000001000"}, {"Cartao Debito", "00000000002000"}});
    Executa({{"AbreComprovanteNaoFiscalVinculado", {"Cartao Debito", "", ""}},
             {"FechaComprovanteNaoFiscalVinculado", {}}});
    setenv("TALORIX_RELOGIO", "86400", 1);
    Executa({
        Recusa("AbreRelatorioGerencial", {}, 66),
        Recusa("AbreRecebimentoNaoFiscalMFD", {"", "", ""}, 66),
        Recusa("RecebimentoNaoFiscal", {"01", "00000000001000", "Dinheiro"}, 66),
        Recusa("Sangria", {"00000000000100"}, 66),
        Recusa("AbreComprovanteNaoFiscalVinculado", {"Cartao Credito", "", ""}, 66),
    });
    // After the reduction, yesterday's receipt takes no slip and its slip no reversal.
    Executa({{"ReducaoZ", {"", ""}},
             Recusa("AbreComprovanteNaoFiscalVinculado", {"Cartao Credito", "", ""}, 28),
             Recusa("EstornoNaoFiscalVinculadoMFD", {"", "", ""}, 152),
             {"Sangria", {"00000000000100"}}});
    unsetenv("TALORIX_RELOGIO");
}

} // namespace
