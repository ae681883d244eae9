// The fiscal receipt on the virtual printer: whole receipts in every form, their
// adjustments and cancellations, the refusals with their status bytes, the paper roll.
#include "Apoio.h"

#include <cstdlib>

namespace {

constexpr int Recusado = -27;

using Entradas = std::vector<Argumentos::Entrada>;

// One call and what it must return.
struct Passo {
    std::string nome;
    Entradas entradas;
    int ret = 1;
};

// A line of the 48-column paper: `esq` at the left, `dir` at the right.
std::string Lin(const std::string &esq, const std::string &dir)
{
    if (dir.empty())
        return esq;
    return esq + std::string(48 - esq.size() - dir.size(), ' ') + dir;
}

class Cupom : public Ambiente {
protected:
    std::string Bobina() const { return LeArquivo(dir_ / "exemplo-vendrel" / "bobina.txt"); }

    // Runs the steps in order, each checked against its result.
    void Executa(const std::vector<Passo> &passos)
    {
        for (size_t k = 0; k < passos.size(); ++k) {
            const Passo &p = passos[k];
            const int ret = Ecf(p.nome, p.entradas).ret;
            ASSERT_EQ(ret, p.ret) << "step " << k + 1 << ": " << p.nome << " status "
                                  << ::testing::PrintToString(StatusAgora());
        }
    }

    // What the roll got from `antes` on.
    std::string Novo(size_t antes) const { return Bobina().substr(antes); }
};

// Sells `descricao` with whole quantity and a price of two decimals.
Passo Item(const std::string &descricao, const std::string &aliquota, const std::string &qtd,
           const std::string &preco, const std::string &tipoDesconto = "$", const std::string &desconto = "0",
           int ret = 1)
{
    return {"VendeItem", {"7890001", descricao, aliquota, "I", qtd, 2, preco, tipoDesconto, desconto}, ret};
}

const Passo Abre{"AbreCupom", {"12345678909"}};

// Whole receipts: each ends closed, and its paper shows its items, totals and payments.
TEST_F(Cupom, ReceitasInteiras)
{
    struct Caso {
        const char *nome;
        std::vector<Passo> passos;
        std::vector<std::string> papel;   // lines the receipt's paper must hold
        std::vector<std::string> ausente; // texts it must not hold
    };
    const Caso casos[] = {
        {"steps: zero adjustment is none, two payments with change, message",
         {Abre,
          Item("Caneta azul", "T1800", "0002", "000001,50"),
          Item("Caderno", "T1200", "0001", "000000,50"),
          {"IniciaFechamentoCupom", {"D", "$", "00000000"}},
          {"EfetuaFormaPagamento", {"Dinheiro", "00000000000200"}},
          {"EfetuaFormaPagamento", {"Cheque", "00000000000200"}},
          {"TerminaFechamentoCupom",
           {"\x10"
            "EVolte Sempre\r\n\x10"
            "BObrigado pela preferencia!"}}},
         {Lin("001 7890001 Caneta azul", ""), Lin("     2 X 1,50", "T18,00% 3,00"),
          Lin("     1 X 0,50", "T12,00% 0,50"), Lin("TOTAL R$", "3,50"), Lin("Dinheiro", "2,00"),
          Lin("Cheque", "2,00"), Lin("TROCO", "0,50"), "Volte Sempre", "Obrigado pela preferencia!"}},
        {"item discounts and surcharges in the three sales, then subtotal discount in one step",
         {Abre,
          Item("Arroz", "T0700", "0004", "000002,50", "%", "1000"), // 10,00 - 1,00
          {"VendeItemTresDecimais",
           {"11", "Queijo", "T1800", "0002", "00001,255", "A", "1000"}}, // 2,51 + 0,25
          {"VendeItemDepartamento",
           {"22", "Feijao", "II", "000003000", "0000500", "0000000010", "0000000020", "05", "KG"}},
          {"FechaCupom", {"Dinheiro", "D", "$", "000001,00", "000000000100,00", "Obrigado"}}},
         {Lin("     4 X 2,50", "T07,00% 10,00"), Lin("   desconto item", "-1,00"),
          Lin("     2 X 1,255", "T18,00% 2,51"), Lin("   acrescimo item", "+0,25"),
          Lin("     0,5 KG X 3,00", "I1 1,50"), Lin("   acrescimo item", "+0,10"),
          Lin("   desconto item", "-0,20"), Lin("SUBTOTAL R$", "13,16"), Lin("DESCONTO SUBTOTAL", "-1,00"),
          Lin("TOTAL R$", "12,16"), Lin("TROCO", "87,84"), "Obrigado"}},
        {"MFD: subtotal surcharge cancelled, discount kept, payment in instalments",
         {{"AbreCupomMFD", {"11222333000181", "Maria", "Rua A, 1"}},
          Item("Servico", "S0500", "0001", "000010,00"),
          {"AcrescimoDescontoSubtotalMFD", {"A", "$", "00000000000200"}},
          {"AcrescimoDescontoSubtotalMFD", {"D", "%", "1000"}},
          {"CancelaAcrescimoDescontoSubtotalMFD", {"A"}},
          {"TotalizaCupomMFD", {}},
          {"EfetuaFormaPagamentoMFD", {"Cartao Credito", "00000000000900", "3", "Visa"}},
          {"TerminaFechamentoCupom", {""}}},
         {"CPF/CNPJ consumidor: 11222333000181", "NOME: Maria", "ENDERECO: Rua A, 1",
          Lin("     1 X 10,00", "S05,00% 10,00"), Lin("ACRESCIMO SUBTOTAL", "+2,00"),
          Lin("DESCONTO SUBTOTAL", "-1,00"), Lin("CANCELADO ACRESCIMO SUBTOTAL", "-2,00"),
          Lin("TOTAL R$", "9,00"), Lin("Cartao Credito", "9,00"), "   EM 3 PARCELAS", "Visa"}},
        {"MFD closing with both adjustments, short closing pays the total",
         {Abre,
          Item("Sabao", "FF", "0003", "000001,00"),
          {"IniciaFechamentoCupomMFD", {"A", "$", "00000000000050", "00000000000020"}},
          {"FechaCupomResumido", {"Cartao Debito", ""}}},
         {Lin("     3 X 1,00", "F1 3,00"), Lin("ACRESCIMO SUBTOTAL", "+0,50"),
          Lin("DESCONTO SUBTOTAL", "-0,20"), Lin("TOTAL R$", "3,30"), Lin("Cartao Debito", "3,30")}},
        {"item cancellations and adjustment cancellations",
         {Abre,
          Item("Um", "01", "0001", "000001,00"),
          Item("Dois", "02", "0001", "000002,00"),
          Item("Tres", "T1800", "0001", "000003,00"),
          {"CancelaItemAnterior", {}},
          {"CancelaItemGenerico", {"1"}},
          {"DescontoSobreItemVendido", {"2", "$", "00000050"}},
          {"AcrescimoDescontoItemMFD", {"2", "A", "%", "1000"}},
          {"CancelaAcrescimoDescontoItemMFD", {"U", "2"}},
          {"FechaCupomResumido", {"Dinheiro", "Fim"}}},
         {Lin("cancelado item 003 7890001", "-3,00"), Lin("cancelado item 001 7890001", "-1,00"),
          Lin("desconto item 002", "-0,50"), Lin("acrescimo item 002", "+0,20"),
          Lin("cancelado acrescimo item 002", "-0,20"), Lin("TOTAL R$", "1,50"), "Fim"}},
        {"a description's attribute escapes and line breaks print as plain text",
         {Abre,
          {"VendeItemTresDecimais",
           {"1",
            "Descri\xE7\xE3o do produto\x10"
            "B\r\nlinha 2",
            "T1800", "0001", "00001,000", "A", "0000"}},
          {"FechaCupomResumido", {"Dinheiro", ""}}},
         {"001 1 Descri\xC3\xA7\xC3\xA3o do produto linha 2"}},
        {"extended description and unit apply to the next item only",
         {Abre,
          {"AumentaDescricaoItem", {"Descricao longa do produto vendido com muitos caracteres para quebrar"}},
          {"UsaUnidadeMedida", {"LT"}},
          Item("Curta", "T1800", "0001", "000001,00"),
          Item("Outro", "T1800", "0001", "000001,00"),
          {"FechaCupomResumido", {"Dinheiro", ""}}},
         {"001 7890001 Descricao longa do produto", "caracteres para quebrar",
          Lin("     1 LT X 1,00", "T18,00% 1,00"), "002 7890001 Outro", Lin("     1 X 1,00", "T18,00% 1,00")},
         {"Curta"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const size_t antes = Bobina().size();
        Executa(c.passos);
        EXPECT_EQ(StatusAgora(), (std::array<int, 4>{6, 0, 0, 0})) << "the receipt is closed";
        const std::string papel = Novo(antes);
        EXPECT_NE(papel.find("CUPOM FISCAL"), std::string::npos);
        for (const std::string &l : c.papel)
            EXPECT_NE(papel.find(l), std::string::npos) << "missing line [" << l << "] in\n" << papel;
        for (const std::string &t : c.ausente)
            EXPECT_EQ(papel.find(t), std::string::npos) << t;
        EXPECT_EQ(papel.find('\x10'), std::string::npos) << "attribute escapes are not printed";
        for (const std::string &l : LinhasDe(dir_ / "exemplo-vendrel" / "bobina.txt"))
            EXPECT_LE(l.size(), 48u + 8u) << l; // 48 columns (a few accented letters take two bytes)
    }
}

// A query's answer as a number.
long long Numero(const std::string &consulta)
{
    const Resultado r = Ecf(consulta);
    EXPECT_EQ(r.ret, 1) << consulta;
    return r.saidas.empty() ? -1 : std::stoll("0" + r.saidas[0]);
}

// The day's net sales of rate record `k` (0-15 the positions, 16 FF) as the sales totals give them.
long long LiquidoDaPosicao(int k)
{
    const std::string t = Ecf("TotaisVenda").saidas.at(0);
    return std::stoll(t.substr(143 + size_t(k) * 19 + 5, 14));
}

// The day's figures after each receipt: sales, adjustments and cancellations move the
// grand total, the rates and the counters as a fiscal printer books them, and the
// gross sales always equal what the grand total grew by.
TEST_F(Cupom, TotaisDoDia)
{
    struct Esperado {
        long long gt, desconto, acrescimo, cancelamento;
        long long pos0, pos1, pos4, ff; // net sales of T18%, T12%, S5% and FF
        int coo, ccf, cfc;
        const char *tipo;
        long long subtotal, pago, troco;
    };
    struct Caso {
        const char *nome;
        std::vector<Passo> passos;
        Esperado e;
    };
    const Caso casos[] = {
        {"subtotal discount shared between ICMS and ISS, change",
         {Abre,
          Item("A", "T1800", "0001", "000010,00"),
          Item("B", "S0500", "0001", "000010,00"),
          {"IniciaFechamentoCupom", {"D", "$", "00000200"}},
          {"EfetuaFormaPagamento", {"Dinheiro", "00000000002000"}},
          {"TerminaFechamentoCupom", {""}}},
         {2000, 200, 0, 0, 900, 0, 900, 0, 1, 1, 0, "CF ", 1800, 2000, 200}},
        {"item surcharge, last item cancelled",
         {Abre,
          Item("C", "T1200", "0001", "000005,00"),
          {"AcrescimoDescontoItemMFD", {"1", "A", "$", "00000050"}},
          Item("D", "T1800", "0001", "000003,00"),
          {"CancelaItemAnterior", {}},
          {"FechaCupomResumido", {"Dinheiro", ""}}},
         {2850, 200, 50, 300, 900, 550, 900, 0, 2, 2, 0, "CF ", 550, 550, 200}},
        {"the last receipt cancelled: its net sales become cancellations",
         {{"CancelaCupom", {}}},
         {2850, 200, 50, 850, 900, 0, 900, 0, 3, 2, 1, "CFC", 550, 550, 200}},
        {"the open receipt cancelled after a payment",
         {Abre,
          Item("E", "FF", "0001", "000004,00"),
          {"AcrescimoDescontoSubtotalMFD", {"A", "$", "00000000000100"}},
          {"TotalizaCupomMFD", {}},
          {"EfetuaFormaPagamento", {"Cheque", "00000000000600"}},
          {"CancelaCupom", {}}},
         {3350, 200, 150, 1350, 900, 0, 900, 0, 4, 3, 2, "CFC", 500, 600, 200}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(c.passos);
        const Esperado &x = c.e;
        EXPECT_EQ(Numero("GrandeTotal"), x.gt);
        EXPECT_EQ(Numero("VendaBruta"), x.gt) << "a new printer's gross sales are its grand total";
        EXPECT_EQ(Numero("Descontos"), x.desconto);
        EXPECT_EQ(Numero("Acrescimos"), x.acrescimo);
        EXPECT_EQ(Numero("Cancelamentos"), x.cancelamento);
        EXPECT_EQ(LiquidoDaPosicao(0), x.pos0);
        EXPECT_EQ(LiquidoDaPosicao(1), x.pos1);
        EXPECT_EQ(LiquidoDaPosicao(4), x.pos4);
        EXPECT_EQ(LiquidoDaPosicao(16), x.ff);
        EXPECT_EQ(Numero("RetornaCOO"), x.coo);
        EXPECT_EQ(Numero("ContadorCupomFiscalMFD"), x.ccf);
        EXPECT_EQ(Numero("NumeroCuponsCancelados"), x.cfc);
        EXPECT_EQ(Ecf("TipoUltimoDocumento").saidas.at(0), x.tipo);
        EXPECT_EQ(Numero("SubTotal"), x.subtotal);
        EXPECT_EQ(Numero("ValorPagoUltimoCupom"), x.pago);
        EXPECT_EQ(Numero("RetornaTroco"), x.troco);
    }
}

// The receipt's counters on paper: each receipt a new COO and CCF, the same day.
TEST_F(Cupom, ContadoresNoPapel)
{
    for (int n = 1; n <= 2; ++n) {
        const size_t antes = Bobina().size();
        Executa({Abre, Item("Pao", "T1800", "0001", "000001,00"), {"FechaCupomResumido", {"Dinheiro", ""}}});
        const std::string papel = Novo(antes);
        EXPECT_NE(papel.find("COO:00000" + std::to_string(n)), std::string::npos) << papel;
        EXPECT_NE(papel.find("CCF:00000" + std::to_string(n)), std::string::npos) << papel;
    }
}

// Refusals: the result, and the status that names the cause (ST1 bit 1 while a
// receipt is open). A refused command leaves the receipt as it was.
TEST_F(Cupom, Recusas)
{
    struct Caso {
        const char *nome;
        std::vector<Passo> antes;
        Passo recusado;
        std::array<int, 4> status; // ACK, ST1, ST2, ST3
    };
    const std::vector<Passo> aberto = {Abre, Item("Pao", "T1800", "0001", "000001,00")};
    auto com = [&](std::vector<Passo> mais) {
        std::vector<Passo> r = aberto;
        r.insert(r.end(), mais.begin(), mais.end());
        return r;
    };
    const Caso casos[] = {
        {"item with no receipt open", {}, Item("Pao", "T1800", "0001", "000001,00"), {6, 0, 1, 8}},
        {"a second receipt while one is open", aberto, Abre, {6, 2, 1, 7}},
        {"payment before the subtotal", aberto, {"EfetuaFormaPagamento", {"Dinheiro", "100"}}, {6, 2, 1, 23}},
        {"subtotal with no item", {Abre}, {"TotalizaCupomMFD", {}}, {6, 2, 1, 17}},
        {"unprogrammed rate", {Abre}, Item("Pao", "T9900", "0001", "000001,00"), {6, 2, 16, 14}},
        {"malformed rate", {Abre}, Item("Pao", "X1", "0001", "000001,00"), {6, 2, 128, 14}},
        {"description without letters", {Abre}, Item("123", "T1800", "0001", "000001,00"), {6, 2, 1, 117}},
        {"code with blanks",
         {Abre},
         {"VendeItem", {"78 9", "Pao", "T1800", "I", "1", 2, "1,00", "$", "0"}},
         {6, 2, 1, 116}},
        {"zero quantity", {Abre}, Item("Pao", "T1800", "0000", "000001,00"), {6, 2, 1, 85}},
        {"zero price", {Abre}, Item("Pao", "T1800", "0001", "000000,00"), {6, 2, 1, 85}},
        {"letters in the quantity", {Abre}, Item("Pao", "T1800", "1a", "000001,00"), {6, 2, 128, 4}},
        {"fraction in a whole quantity",
         {Abre},
         Item("Pao", "T1800", "0001,500", "000001,00"),
         {6, 2, 128, 203}},
        {"three decimals in a two-decimal price",
         {Abre},
         Item("Pao", "T1800", "0001", "00001,005"),
         {6, 2, 128, 204}},
        {"price decimals other than 2 or 3",
         {Abre},
         {"VendeItem", {"1", "Pao", "T1800", "I", "1", 4, "1,00", "$", "0"}},
         {6, 2, 128, 200}},
        {"discount as large as the item",
         {Abre},
         Item("Pao", "T1800", "0001", "000001,00", "$", "000001,00"),
         {6, 2, 1, 119}},
        {"unknown discount kind",
         {Abre},
         Item("Pao", "T1800", "0001", "000001,00", "#", "000000,10"),
         {6, 2, 128, 103}},
        {"item total over 11 digits", {Abre}, Item("Pao", "T1800", "9999", "999999,99"), {6, 2, 1, 198}},
        {"item sold after the subtotal",
         com({{"TotalizaCupomMFD", {}}}),
         Item("Pao", "T1800", "0001", "000001,00"),
         {6, 2, 1, 170}},
        {"item sold after a subtotal discount",
         com({{"AcrescimoDescontoSubtotalMFD", {"D", "$", "10"}}}),
         Item("Pao", "T1800", "0001", "000001,00"),
         {6, 2, 1, 170}},
        {"item that does not exist", aberto, {"CancelaItemGenerico", {"2"}}, {6, 2, 1, 115}},
        {"item number zero", aberto, {"CancelaItemGenerico", {"000"}}, {6, 2, 1, 184}},
        {"item number not digits", aberto, {"CancelaItemGenerico", {""}}, {6, 2, 128, 4}},
        {"item cancelled twice",
         com({{"CancelaItemGenerico", {"1"}}}),
         {"CancelaItemAnterior", {}},
         {6, 2, 4, 115}},
        {"discount on a cancelled item",
         com({{"CancelaItemGenerico", {"1"}}}),
         {"DescontoSobreItemVendido", {"1", "$", "10"}},
         {6, 2, 1, 115}},
        {"item discount twice",
         com({{"DescontoSobreItemVendido", {"1", "$", "10"}}}),
         {"AcrescimoDescontoItemMFD", {"1", "D", "$", "10"}},
         {6, 2, 1, 122}},
        {"item surcharge twice",
         com({{"AcrescimoDescontoItemMFD", {"1", "A", "$", "10"}}}),
         {"AcrescimoDescontoItemMFD", {"1", "A", "$", "10"}},
         {6, 2, 1, 121}},
        {"item discount larger than the item",
         aberto,
         {"DescontoSobreItemVendido", {"1", "$", "00000200"}},
         {6, 2, 1, 119}},
        {"item surcharge larger than the item",
         aberto,
         {"AcrescimoDescontoItemMFD", {"1", "A", "$", "00000200"}},
         {6, 2, 1, 118}},
        {"item discount after the subtotal",
         com({{"TotalizaCupomMFD", {}}}),
         {"DescontoSobreItemVendido", {"1", "$", "10"}},
         {6, 2, 1, 186}},
        {"cancelling an item surcharge never given",
         aberto,
         {"CancelaAcrescimoDescontoItemMFD", {"A", "1"}},
         {6, 2, 4, 181}},
        {"cancelling an item discount never given",
         aberto,
         {"CancelaAcrescimoDescontoItemMFD", {"D", "1"}},
         {6, 2, 4, 182}},
        {"cancelling the last item adjustment when none",
         aberto,
         {"CancelaAcrescimoDescontoItemMFD", {"U", "1"}},
         {6, 2, 4, 187}},
        {"zero subtotal discount", aberto, {"AcrescimoDescontoSubtotalMFD", {"D", "$", "0"}}, {6, 2, 1, 175}},
        {"zero subtotal surcharge",
         aberto,
         {"AcrescimoDescontoSubtotalMFD", {"A", "%", "0000"}},
         {6, 2, 1, 174}},
        {"subtotal discount twice",
         com({{"AcrescimoDescontoSubtotalMFD", {"D", "$", "10"}}}),
         {"AcrescimoDescontoSubtotalMFD", {"D", "$", "10"}},
         {6, 2, 1, 173}},
        {"subtotal surcharge twice",
         com({{"AcrescimoDescontoSubtotalMFD", {"A", "$", "10"}}}),
         {"IniciaFechamentoCupom", {"A", "$", "10"}},
         {6, 2, 1, 172}},
        {"subtotal discount as large as the total",
         aberto,
         {"IniciaFechamentoCupom", {"D", "$", "00000100"}},
         {6, 2, 1, 16}},
        {"subtotal adjustment after the subtotal",
         com({{"TotalizaCupomMFD", {}}}),
         {"AcrescimoDescontoSubtotalMFD", {"D", "$", "10"}},
         {6, 2, 1, 170}},
        {"cancelling a subtotal discount never given",
         aberto,
         {"CancelaAcrescimoDescontoSubtotalMFD", {"D"}},
         {6, 2, 4, 176}},
        {"cancelling a subtotal discount twice",
         com({{"AcrescimoDescontoSubtotalMFD", {"D", "$", "10"}},
              {"CancelaAcrescimoDescontoSubtotalMFD", {"X"}}}),
         {"CancelaAcrescimoDescontoSubtotalMFD", {"D"}},
         {6, 2, 4, 27}},
        {"cancelling a subtotal adjustment after a payment",
         com({{"IniciaFechamentoCupom", {"D", "$", "10"}}, {"EfetuaFormaPagamento", {"Dinheiro", "10"}}}),
         {"CancelaAcrescimoDescontoSubtotalMFD", {"D"}},
         {6, 2, 4, 176}},
        {"unknown payment method",
         com({{"TotalizaCupomMFD", {}}}),
         {"EfetuaFormaPagamento", {"Vale", "100"}},
         {6, 2, 1, 20}},
        {"zero payment",
         com({{"TotalizaCupomMFD", {}}}),
         {"EfetuaFormaPagamento", {"Dinheiro", "0"}},
         {6, 2, 1, 90}},
        {"payment after the receipt is paid",
         com({{"TotalizaCupomMFD", {}}, {"EfetuaFormaPagamento", {"Dinheiro", "100"}}}),
         {"EfetuaFormaPagamentoDescricaoForma", {"Cheque", "100", "x"}},
         {6, 2, 1, 22}},
        {"closing message before the subtotal", aberto, {"TerminaFechamentoCupom", {"Fim"}}, {6, 2, 1, 23}},
        {"closing message before the total is paid",
         com({{"TotalizaCupomMFD", {}}, {"EfetuaFormaPagamento", {"Dinheiro", "50"}}}),
         {"TerminaFechamentoCupom", {"Fim"}},
         {6, 2, 1, 64}},
        {"one-step closing that does not pay the total",
         aberto,
         {"FechaCupom", {"Dinheiro", "D", "$", "0", "000000000000,50", "Fim"}},
         {6, 2, 1, 64}},
        {"payment past 11 digits",
         com({{"TotalizaCupomMFD", {}}}),
         {"EfetuaFormaPagamento", {"Dinheiro", "100000000000,00"}},
         {6, 2, 1, 148}},
        {"instalments not digits",
         com({{"TotalizaCupomMFD", {}}}),
         {"EfetuaFormaPagamentoMFD", {"Cheque", "100", "x", ""}},
         {6, 2, 128, 4}},
        {"consumer's name too long",
         {},
         {"AbreCupomMFD", {"1", std::string(31, 'a'), "Rua"}},
         {6, 0, 128, 4}},
        {"extended description with no receipt", {}, {"AumentaDescricaoItem", {"Texto"}}, {6, 0, 1, 8}},
        {"cutter action out of range", {}, {"AtivaDesativaCorteProximoMFD", {3}}, {6, 0, 128, 4}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // every case on a printer of its own
        TearDown();
        SetUp();
        Executa(c.antes);
        const std::string antes = Bobina();
        EXPECT_EQ(Ecf(c.recusado.nome, c.recusado.entradas).ret, Recusado);
        EXPECT_EQ(StatusAgora(), c.status);
        EXPECT_EQ(Bobina(), antes) << "a refused command prints nothing";
    }
}

// A refused command changes nothing: the receipt goes on as if it had not been sent.
// The sale dialogs offer the rates as the rate query lists them, bare four-digit values:
// each sells at the one programmed rate that has it, ICMS or ISS; a value no rate has is
// not programmed.
TEST_F(Cupom, CodigosDaListaDeAliquotas)
{
    std::vector<std::string> codigos;
    std::string lista = Ecf("RetornoAliquotas").saidas.at(0);
    for (size_t i = 0; i < lista.size(); i += 5)
        codigos.push_back(lista.substr(i, 4));
    ASSERT_EQ(codigos, (std::vector<std::string>{"1800", "1200", "0700", "2500", "0500"}));

    const size_t antes = Bobina().size();
    Executa({Abre});
    for (const std::string &c : codigos)
        Executa({Item("Item " + c, c, "0001", "000001,00")});
    const std::string papel = Novo(antes);
    for (const char *linha : {"T18,00% 1,00", "T12,00% 1,00", "T07,00% 1,00", "T25,00% 1,00", "S05,00% 1,00"})
        EXPECT_NE(papel.find(Lin("     1 X 1,00", linha) + "\n"), std::string::npos) << linha << "\n"
                                                                                     << papel;

    EXPECT_EQ(Ecf("VendeItem", {"7890001", "Nada", "9900", "I", "0001", 2, "000001,00", "$", "0"}).ret,
              Recusado);
    EXPECT_EQ(StatusAgora()[3], 14);
}

TEST_F(Cupom, RecusaNaoMudaOCupom)
{
    const size_t antes = Bobina().size();
    Executa({Abre,
             Item("Pao", "T1800", "0001", "000001,00"),
             {"IniciaFechamentoCupom", {"D", "$", "00000100"}, Recusado}, // as large as the total
             Item("Leite", "T1800", "0001", "000002,00"),
             {"FechaCupom", {"Dinheiro", "D", "$", "000000,50", "000000000003,00", ""}}});
    const std::string papel = Novo(antes);
    EXPECT_NE(papel.find(Lin("TOTAL R$", "2,50") + "\n"), std::string::npos) << papel;
    EXPECT_NE(papel.find(Lin("TROCO", "0,50") + "\n"), std::string::npos) << papel;
}

// The receipt's total follows the printer's rounding or truncation; either can be
// programmed only before the day has movement.
TEST_F(Cupom, ArredondamentoETruncamento)
{
    // 0,335 kg at 1,00: 0,335 rounds to 0,34 and truncates to 0,33
    const Passo fracionado{"VendeItem", {"1", "Queijo", "T1800", "F", "0000,335", 2, "000001,00", "$", "0"}};
    Executa({{"ProgramaTruncamento", {}}, Abre, fracionado});
    EXPECT_NE(Bobina().find(Lin("     0,335 X 1,00", "T18,00% 0,33") + "\n"), std::string::npos) << Bobina();
    Executa({{"ProgramaArredondamento", {}, Recusado}});
    EXPECT_EQ(StatusAgora(), (std::array<int, 4>{6, 2, 1, 7}));
    Executa({{"FechaCupomResumido", {"Dinheiro", ""}}, {"ProgramaArredondamento", {}, Recusado}});
    EXPECT_EQ(StatusAgora(), (std::array<int, 4>{6, 0, 1, 62}));

    TearDown();
    SetUp();
    Executa({{"ProgramaArredondamento", {}}, Abre, fracionado});
    EXPECT_NE(Bobina().find(Lin("     0,335 X 1,00", "T18,00% 0,34") + "\n"), std::string::npos) << Bobina();
}

// Cancelling the open receipt, the last one, and what may not be cancelled.
TEST_F(Cupom, Cancelamento)
{
    // nothing to cancel on a new printer
    Executa({{"CancelaCupom", {}, Recusado}});
    EXPECT_EQ(StatusAgora(), (std::array<int, 4>{6, 0, 4, 26}));

    // the open receipt, with a payment made: cancelled on its own COO
    size_t antes = Bobina().size();
    Executa({Abre,
             Item("Pao", "T1800", "0001", "000005,00"),
             {"TotalizaCupomMFD", {}},
             {"EfetuaFormaPagamento", {"Dinheiro", "200"}},
             {"CancelaCupom", {}}});
    EXPECT_EQ(StatusAgora(), (std::array<int, 4>{6, 0, 0, 0}));
    std::string papel = Novo(antes);
    EXPECT_NE(papel.find("CUPOM FISCAL CANCELADO"), std::string::npos) << papel;
    EXPECT_NE(papel.find(Lin("COO do cupom cancelado:", "000001") + "\n"), std::string::npos) << papel;
    EXPECT_NE(papel.find(Lin("VALOR CANCELADO R$", "5,00") + "\n"), std::string::npos) << papel;
    Executa({{"CancelaCupom", {}, Recusado}});
    EXPECT_EQ(StatusAgora(), (std::array<int, 4>{6, 0, 4, 27})) << "cancelled twice";

    // the last receipt, closed: a document of its own with the next COO, naming the consumer
    antes = Bobina().size();
    Executa({Abre,
             Item("Pao", "T1800", "0001", "000003,00"),
             {"FechaCupomResumido", {"Dinheiro", ""}},
             {"CancelaCupomMFD", {"98765432100", "Joao", "Rua B"}}});
    papel = Novo(antes);
    const size_t cancelamento = papel.find("CUPOM FISCAL CANCELADO");
    ASSERT_NE(cancelamento, std::string::npos) << papel;
    EXPECT_LT(papel.find("COO:000003"), cancelamento) << "a new COO heads the cancellation\n" << papel;
    EXPECT_NE(papel.find(Lin("COO do cupom cancelado:", "000002") + "\n"), std::string::npos) << papel;
    EXPECT_NE(papel.find(Lin("CCF do cupom cancelado:", "000002") + "\n"), std::string::npos) << papel;
    EXPECT_NE(papel.find("NOME: Joao"), std::string::npos) << papel;
    Executa({{"CancelaCupomMFD", {"", "", ""}, Recusado}});
    EXPECT_EQ(StatusAgora(), (std::array<int, 4>{6, 0, 4, 27}));

    // a receipt followed by another document (a payment reversal) can no longer be cancelled
    Executa({Abre,
             Item("Pao", "T1800", "0001", "000003,00"),
             {"FechaCupomResumido", {"Dinheiro", ""}},
             {"EstornoFormasPagamento", {"Dinheiro", "Cheque", "00000000000100"}},
             {"CancelaCupom", {}, Recusado}});
    EXPECT_EQ(StatusAgora(), (std::array<int, 4>{6, 0, 4, 26}));

    // nor one from a day that has ended
    Executa({Abre, Item("Pao", "T1800", "0001", "000003,00"), {"FechaCupomResumido", {"Dinheiro", ""}}});
    setenv("TALORIX_RELOGIO", "86400", 1);
    const int ret = Ecf("CancelaCupom").ret;
    const auto status = StatusAgora();
    unsetenv("TALORIX_RELOGIO");
    EXPECT_EQ(ret, Recusado);
    EXPECT_EQ(status, (std::array<int, 4>{6, 0, 4, 26}));
}

// Moving an amount between the payment methods of the last receipt.
TEST_F(Cupom, EstornoFormasPagamento)
{
    struct Caso {
        const char *nome;
        std::string origem, destino, valor;
        int st3; // 0: accepted
    };
    const Caso casos[] = {
        {"unknown origin", "Vale", "Cheque", "100", 106},
        {"unknown destination", "Dinheiro", "Vale", "100", 107},
        {"same method", "Dinheiro", "dinheiro", "100", 154},
        {"zero amount", "Dinheiro", "Cheque", "0", 86},
        {"more than the origin received", "Cheque", "Dinheiro", "100", 108},
        {"part of the cash to the card", "Dinheiro", "Cartao Credito", "00000000000300", 0},
        {"the rest, by index", "01", "02", "00000000000200", 0},
        {"nothing left in cash", "Dinheiro", "Cheque", "1", 108},
    };
    Executa({{"EstornoFormasPagamento", {"Dinheiro", "Cheque", "100"}, Recusado}});
    EXPECT_EQ(StatusAgora(), (std::array<int, 4>{6, 0, 1, 154})) << "no receipt yet";
    Executa({Abre, Item("Pao", "T1800", "0001", "000005,00"), {"FechaCupomResumido", {"Dinheiro", ""}}});
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const size_t antes = Bobina().size();
        const int ret = Ecf("EstornoFormasPagamento", {c.origem, c.destino, c.valor}).ret;
        if (c.st3 == 0) {
            EXPECT_EQ(ret, 1);
            // A non-fiscal document: its title, and the GNF it takes.
            const std::string papel = Novo(antes);
            EXPECT_NE(papel.find("ESTORNO DE FORMA DE PAGAMENTO"), std::string::npos);
            EXPECT_NE(papel.find("COMPROVANTE NÃO-FISCAL"), std::string::npos) << papel;
            EXPECT_NE(papel.find("GNF:" + Ecf("NumeroOperacoesNaoFiscais").saidas.at(0)), std::string::npos)
                << papel;
        } else {
            EXPECT_EQ(ret, Recusado);
            EXPECT_EQ(StatusAgora()[3], c.st3);
        }
    }
}

// The additional copy comes from the journal: the receipt as it was printed, once.
TEST_F(Cupom, CupomAdicional)
{
    Executa({{"CupomAdicionalMFD", {}, Recusado}});
    EXPECT_EQ(StatusAgora(), (std::array<int, 4>{6, 0, 1, 68}));
    Executa({Abre, Item("Pao", "T1800", "0002", "000001,25"), {"FechaCupomResumido", {"Dinheiro", "Volte"}}});
    const std::string recibo = Bobina();
    // the port closed and opened again: the journal is what the printer remembers
    ASSERT_EQ(Ecf("FechaPortaSerial").ret, 1);
    ASSERT_EQ(Ecf("AbrePortaSerial").ret, 1);
    Executa({{"CupomAdicionalMFD", {}}});
    const std::string copia = Bobina().substr(recibo.size());
    EXPECT_NE(copia.find("CUPOM ADICIONAL"), std::string::npos);
    EXPECT_NE(copia.find(recibo), std::string::npos) << "the copy holds the receipt as printed\n" << copia;
    Executa({{"CupomAdicionalMFD", {}, Recusado}});
    EXPECT_EQ(StatusAgora(), (std::array<int, 4>{6, 0, 1, 68}));
}

// An open receipt survives closing the port; item numbers go on from where they were.
TEST_F(Cupom, ReciboAbertoPersiste)
{
    Executa({Abre, Item("Pao", "T1800", "0001", "000001,00")});
    ASSERT_EQ(Ecf("FechaPortaSerial").ret, 1);
    ASSERT_EQ(Ecf("AbrePortaSerial").ret, 1);
    Executa({{"AbreCupom", {""}, Recusado}});
    EXPECT_EQ(StatusAgora(), (std::array<int, 4>{6, 2, 1, 7})) << "still open";
    Executa({Item("Leite", "T1800", "0001", "000002,00"),
             {"CancelaItemGenerico", {"1"}},
             {"FechaCupomResumido", {"Dinheiro", ""}}});
    EXPECT_NE(Bobina().find("002 7890001 Leite"), std::string::npos);
    EXPECT_NE(Bobina().find(Lin("TOTAL R$", "2,00") + "\n"), std::string::npos);
}

// A receipt takes 300 items; the next one is refused.
TEST_F(Cupom, NumeroMaximoDeItens)
{
    Executa({Abre});
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(Ecf("VendeItem", {"1", "Pao", "T1800", "I", "1", 2, "0,01", "$", "0"}).ret, 1) << i;
    Executa({Item("Pao", "T1800", "0001", "000000,01", "$", "0", Recusado)});
    EXPECT_EQ(StatusAgora(), (std::array<int, 4>{6, 2, 1, 183}));
    Executa({{"FechaCupomResumido", {"Dinheiro", ""}}});
    EXPECT_NE(Bobina().find(Lin("TOTAL R$", "3,00") + "\n"), std::string::npos);
}

} // namespace
