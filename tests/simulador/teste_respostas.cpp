// The printer's answers, read the way the console reads them: fixed widths, the
// records of the programmed tables and of the last Z reduction cut at the console's
// offsets, the codes its screens tell apart, all following what the printer did.
// Where two queries tell the same thing, they must agree.
#include "Apoio.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <set>

namespace {

using V = std::vector<std::string>;

// The answer (output k) of a query that must execute.
std::string Resposta(const std::string &fn, size_t k = 0)
{
    const Resultado r = Ecf(fn);
    EXPECT_EQ(r.ret, 1) << fn;
    return k < r.saidas.size() ? r.saidas[k] : std::string();
}

// The whole buffer of the first output after a call whose buffer was full of "x": the
// scratch buffer as the console's capture copies it.
std::string Bruto(const std::string &fn)
{
    const ecf::Id id = IdDe("ECF_" + fn);
    Argumentos a(id);
    EXPECT_EQ(Chama(id, a), 1) << fn;
    return a.bruto(0);
}

// The field of `largura` characters at `pos`, up to its first NUL.
std::string Campo(const std::string &b, size_t pos, size_t largura)
{
    if (pos >= b.size())
        return {};
    std::string r = b.substr(pos, largura);
    return r.substr(0, r.find('\0'));
}

bool Digitos(const std::string &s, size_t largura)
{
    return s.size() == largura &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

long long Valor(const std::string &s)
{
    return Digitos(s, s.size()) && !s.empty() ? std::stoll(s) : -1;
}

std::string Zeros(size_t n)
{
    return std::string(n, '0');
}

// DDMMYY of the printer's clock (the system clock moved by TALORIX_RELOGIO), `dias` away.
std::string Data(int dias = 0)
{
    std::time_t t = std::time(nullptr);
    if (const char *d = std::getenv("TALORIX_RELOGIO"))
        t += std::strtoll(d, nullptr, 10);
    std::tm tm{};
    localtime_r(&t, &tm);
    tm.tm_mday += dias;
    tm.tm_isdst = -1;
    std::mktime(&tm);
    char b[8];
    std::strftime(b, sizeof b, "%d%m%y", &tm);
    return b;
}

bool HoraValida(const std::string &s)
{
    return Digitos(s, 6) && std::stoi(s.substr(0, 2)) < 24 && std::stoi(s.substr(2, 2)) < 60 &&
           std::stoi(s.substr(4, 2)) < 60;
}

class Respostas : public Ambiente {
protected:
    void TearDown() override
    {
        unsetenv("TALORIX_RELOGIO");
        Ambiente::TearDown();
    }

    // One command that must be accepted.
    void Aceito(const std::string &fn, const std::vector<Argumentos::Entrada> &e = {})
    {
        const Resultado r = Ecf(fn, e);
        const auto s = StatusAgora();
        ASSERT_EQ(r.ret, 1) << fn << ": ST1 " << s[1] << " ST2 " << s[2] << " ST3 " << s[3];
    }

    // A receipt left open with three items: 2 x 1,00 at 18% with 0,50 of discount,
    // 5,00 at the ISS rate, and 3,00 at 12% cancelled. Subtotal 6,50.
    void CupomComItens()
    {
        Aceito("AbreCupom", {""});
        Aceito("VendeItem", {"1", "Caneta", "T1800", "I", "0002", 2, "000001,00", "$", "000000,50"});
        Aceito("VendeItem", {"2", "Conserto", "S0500", "I", "0001", 2, "000005,00", "$", "000000,00"});
        Aceito("VendeItem", {"3", "Lapis", "T1200", "I", "0001", 2, "000003,00", "$", "000000,00"});
        Aceito("CancelaItemGenerico", {"003"});
    }

    // That receipt totalled without adjustment and paid with 5,00 in cash and 2,00 by
    // credit card (0,50 of change).
    void PagaCupom()
    {
        Aceito("IniciaFechamentoCupom", {"D", "$", "0"});
        Aceito("EfetuaFormaPagamento", {"Dinheiro", "00000000000500"});
        Aceito("EfetuaFormaPagamento", {"Cartao Credito", "00000000000200"});
    }

    void VendaCompleta()
    {
        CupomComItens();
        PagaCupom();
        Aceito("TerminaFechamentoCupom", {"Obrigado"});
    }
};

// The status query tells why the last command was refused, until another call.
TEST_F(Respostas, StatusContaOUltimoComando)
{
    EXPECT_EQ(Ecf("EfetuaFormaPagamento", {"Dinheiro", "00000000001000"}).ret, -27);
    EXPECT_EQ(Chama("ECF_RetornoImpressoraMFD").saidas, (V{"6", "0", "1", "8"})) << "CUPOM FISCAL FECHADO";
    EXPECT_EQ(Chama("ECF_RetornoImpressora").saidas, (V{"6", "0", "1"}));
    EXPECT_EQ(Chama("ECF_RetornoImpressoraMFD").saidas, (V{"6", "0", "1", "8"})) << "status queries keep it";

    EXPECT_EQ(Chama("ECF_NumeroCupom").ret, 1);
    EXPECT_EQ(Chama("ECF_RetornoImpressoraMFD").saidas, (V{"6", "0", "0", "0"})) << "a query executed";

    // With a receipt open every status carries ST1 bit 1.
    Aceito("AbreCupom", {""});
    EXPECT_EQ(Chama("ECF_RetornoImpressoraMFD").saidas, (V{"6", "2", "0", "0"}));
    EXPECT_EQ(Ecf("EfetuaFormaPagamento", {"Dinheiro", "00000000001000"}).ret, -27);
    EXPECT_EQ(Chama("ECF_RetornoImpressoraMFD").saidas, (V{"6", "2", "1", "17"})) << "no item sold";
}

// A printer that has done nothing yet: counters at zero (one intervention, its
// start-up), no fiscal day, no document, no reduction, the whole journal free.
TEST_F(Respostas, ImpressoraNova)
{
    struct Caso {
        const char *fn;
        V saidas;
    };
    const Caso casos[] = {
        {"NumeroCupom", {"000000"}},
        {"RetornaCOO", {"000000"}},
        {"COO", {"000000", "000000"}},
        {"InicioFimCOOsMFD", {"000000", "000000"}},
        {"NumeroIntervencoes", {"000001"}},
        {"NumeroReducoes", {"000000"}},
        {"ContadorCupomFiscalMFD", {"000000"}},
        {"NumeroOperacoesNaoFiscais", {"000000"}},
        {"ContadorRelatoriosGerenciaisMFD", {"000000"}},
        {"GrandeTotal", {Zeros(18)}},
        {"VendaBruta", {Zeros(18)}},
        {"InicioFimGTsMFD", {Zeros(18), Zeros(18)}},
        {"GrandeTotalUltimaReducaoMFD", {Zeros(18)}},
        {"SubTotal", {Zeros(14)}},
        {"ValorPagoUltimoCupom", {Zeros(14)}},
        {"DataMovimento", {"000000"}},
        {"DataHoraUltimoDocumentoMFD", {Zeros(12)}},
        {"DataHoraReducao", {"000000", "000000"}},
        {"DataMovimentoUltimaReducaoMFD", {"000000"}},
        {"VerificaZPendente", {"0"}},
        {"VerificaDiaAberto", {"0"}},
        {"StatusCupomFiscal", {"0"}},
        {"StatusRelatorioGerencial", {"0"}},
        {"StatusComprovanteNaoFiscalVinculado", {"0"}},
        {"TipoUltimoDocumento", {"   "}},
        {"FlagsFiscais", {"0"}},
        {"StatusEstendidoMFD", {"0"}},
        {"PercentualLivreMFD", {"100"}},
        {"ReducoesRestantesMFD", {"001825"}},
        {"TempoRestanteComprovanteMFD", {Zeros(10)}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.fn);
        const Resultado r = Ecf(c.fn);
        EXPECT_EQ(r.ret, 1);
        EXPECT_EQ(r.saidas, c.saidas);
    }
    EXPECT_EQ(Resposta("TotalLivreMFD"), Resposta("TamanhoTotalMFD"));

    // The record of the last Z reduction is all zeros but the rates programmed now.
    const std::string z = Resposta("DadosUltimaReducaoMFD");
    ASSERT_EQ(z.size(), 1278u);
    EXPECT_EQ(z.substr(0, 1207), Zeros(1207));
    EXPECT_EQ(z.substr(1207, 64), Zeros(64));
    EXPECT_EQ(z.substr(1271), Zeros(7));
}

// What the programming screen shows: identification answers agree with each other
// and with the RFD record; the codes are ones the screens name.
TEST_F(Respostas, IdentificacaoEProgramacao)
{
    const V cgcIe = Ecf("CGC_IE").saidas;
    EXPECT_EQ(Resposta("CNPJMFD"), cgcIe.at(0));
    EXPECT_EQ(Resposta("InscricaoEstadualMFD"), cgcIe.at(1));
    EXPECT_FALSE(cgcIe[0].empty());
    EXPECT_FALSE(Resposta("InscricaoMunicipalMFD").empty());

    const std::string rfd = Bruto("GeraRFD");
    EXPECT_EQ(rfd.substr(0, 2), "11") << "RFD on, journal present";
    const int modelo = Chama("ECF_VerificaModeloEcf").ret;
    EXPECT_TRUE((modelo >= 1 && modelo <= 5) || (modelo >= 50 && modelo <= 57)) << modelo;
    EXPECT_EQ(std::stoi(rfd.substr(2, 2)), modelo);
    auto semBrancos = [](std::string s) { return s.erase(s.find_last_not_of(' ') + 1); };
    EXPECT_EQ(semBrancos(rfd.substr(4, 20)), Resposta("NumeroSerieMFD"));
    EXPECT_EQ(semBrancos(rfd.substr(24, 20)), Resposta("NumeroSerieMemoriaMFD"));
    EXPECT_EQ(rfd.substr(44, 1), "1");
    EXPECT_EQ(rfd.substr(45, 4), "0000");
    EXPECT_EQ(rfd.substr(49, 6), Resposta("DataMovimento"));
    EXPECT_EQ(rfd.substr(55), std::string(101 - 55, '\0')) << "nothing after the movement date";

    EXPECT_EQ(Resposta("RetornaTipoEcf"), "1") << "thermal, with journal";
    EXPECT_EQ(Resposta("VerificaTipoImpressora"), "2");
    EXPECT_EQ(Resposta("VerificaModoOperacao"), "1");
    EXPECT_EQ(Resposta("CasasDecimaisProgramada", 0), "2");
    EXPECT_EQ(Resposta("CasasDecimaisProgramada", 1), "3");
    EXPECT_EQ(Resposta("VerificaTruncamento"), "0");
    EXPECT_EQ(Resposta("VerificaHorarioVerao"), "0");
    EXPECT_EQ(Resposta("VerificaFlagCorteMFD"), "1");
    EXPECT_EQ(Resposta("SimboloMoeda"), "R$");
    EXPECT_EQ(Resposta("NumeroLoja"), "0001");
    EXPECT_EQ(Resposta("NumeroCaixa"), "0001");
    EXPECT_EQ(Resposta("NumeroSubstituicoesProprietario"), "00001");
    const V mmt = Ecf("MarcaModeloTipoImpressoraMFD").saidas;
    ASSERT_EQ(mmt.size(), 3u);
    EXPECT_FALSE(mmt[0].empty() || mmt[1].empty() || mmt[2].empty());

    // The header lines, separated by CR LF, within the 420 characters.
    const std::string cliche = Resposta("ClicheProprietario");
    EXPECT_NE(cliche.find("\r\n"), std::string::npos);
    EXPECT_EQ(cliche.find("\r\n\r\n"), std::string::npos);
    EXPECT_NE(cliche.back(), '\n');

    const V dh = Ecf("DataHoraImpressora").saidas;
    EXPECT_TRUE(dh.at(0) == Data() || dh.at(0) == Data(1)) << dh[0];
    EXPECT_TRUE(HoraValida(dh.at(1))) << dh[1];
}

// Capture kinds 1 to 5 as the dialogs and the programming screen walk them: the
// programmed records in position order, each field padded to its width with the gap
// byte after it, and nothing but NULs after the last one (the whole 3024 bytes are
// cleared, so an earlier, longer answer never shows through).
TEST_F(Respostas, TabelasProgramadas)
{
    struct Caso {
        const char *fn;
        std::string texto;
    };
    const Caso casos[] = {
        {"RetornoAliquotas", "1800,1200,0700,2500,0500"},
        {"LerAliquotasComIndice", "T11800,T21200,T30700,T42500,S50500"},
        {"VerificaDescricaoFormasPagamento",
         "Dinheiro        ,Cheque          ,Cartao Credito  ,Cartao Debito   "},
        {"VerificaTotalizadoresNaoFiscaisEx", "Conta Cliente  "},
        {"VerificaRelatorioGerencialProgMFD", "Relatorio Geral    "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.fn);
        const std::string b = Bruto(c.fn);
        ASSERT_EQ(b.size(), 3024u);
        EXPECT_EQ(b.substr(0, c.texto.size()), c.texto);
        EXPECT_EQ(b.substr(c.texto.size()), std::string(3024 - c.texto.size(), '\0'));
    }
    // Kind 1 and kind 3 list the same rates at the same record numbers.
    const std::string k1 = Bruto("RetornoAliquotas"), k3 = Bruto("LerAliquotasComIndice");
    for (size_t r = 0; r < 20; ++r)
        EXPECT_EQ(Campo(k1, 5 * r, 4), Campo(k3, 7 * r + 2, 4)) << "record " << r + 1;
}

// Amounts, counters and sizes the screens read as digit texts of a fixed width, on a
// new printer and in the middle of a receipt.
TEST_F(Respostas, NumerosTemALarguraQueOConsoleLe)
{
    struct Caso {
        const char *fn;
        size_t saida;
        size_t largura;
    };
    const Caso casos[] = {
        {"SubTotal", 0, 14},
        {"SubTotalComprovanteNaoFiscalMFD", 0, 14},
        {"ValorPagoUltimoCupom", 0, 14},
        {"ValorAcrescimosUltimoCupom", 0, 14},
        {"ValorDescontosUltimoCupom", 0, 14},
        {"ValorCancelamentosUltimoCupom", 0, 14},
        {"ValorCancelamentosUltimoCupomISS", 0, 14},
        {"Acrescimos", 0, 18},
        {"Descontos", 0, 18},
        {"Cancelamentos", 0, 18},
        {"GrandeTotal", 0, 18},
        {"VendaBruta", 0, 18},
        {"RetornaAcrescimoNF", 0, 18},
        {"RetornaDescontoNF", 0, 18},
        {"RetornaCancelamentoNF", 0, 18},
        {"RetornaTroco", 0, 18},
        {"InicioFimGTsMFD", 0, 18},
        {"InicioFimGTsMFD", 1, 18},
        {"GrandeTotalUltimaReducaoMFD", 0, 18},
        {"NumeroCupom", 0, 6},
        {"NumeroIntervencoes", 0, 6},
        {"ContadorCupomFiscalMFD", 0, 6},
        {"NumeroCuponsCancelados", 0, 6},
        {"NumeroOperacoesNaoFiscais", 0, 6},
        {"ContadorComprovantesCreditoMFD", 0, 6},
        {"ComprovantesNaoFiscaisNaoEmitidosMFD", 0, 6},
        {"ContadorOperacoesNaoFiscaisCanceladasMFD", 0, 6},
        {"ContadorRelatoriosGerenciaisMFD", 0, 6},
        {"NumeroReducoes", 0, 6},
        {"RetornaCOO", 0, 6},
        {"COO", 0, 6},
        {"COO", 1, 6},
        {"InicioFimCOOsMFD", 0, 6},
        {"InicioFimCOOsMFD", 1, 6},
        {"ReducoesRestantesMFD", 0, 6},
        {"PercentualLivreMFD", 0, 3},
        {"TotalLivreMFD", 0, 10},
        {"TamanhoTotalMFD", 0, 10},
        {"TempoRestanteComprovanteMFD", 0, 10},
        {"NumeroSubstituicoesProprietario", 0, 5},
        {"NumeroLoja", 0, 4},
        {"NumeroCaixa", 0, 4},
        {"DataMovimento", 0, 6},
        {"DataHoraUltimoDocumentoMFD", 0, 12},
        {"DataHoraReducao", 0, 6},
        {"DataHoraReducao", 1, 6},
        {"DataMovimentoUltimaReducaoMFD", 0, 6},
    };
    auto confere = [&] {
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(c.fn) + " output " + std::to_string(c.saida + 1));
            const std::string s = Resposta(c.fn, c.saida);
            EXPECT_TRUE(Digitos(s, c.largura)) << '"' << s << '"';
        }
    };
    {
        SCOPED_TRACE("new printer");
        confere();
    }
    CupomComItens();
    {
        SCOPED_TRACE("receipt open");
        confere();
    }
}

// A receipt seen while it runs and after it closes: its status, the last-transaction
// figures (from the receipt in progress, then from the receipt finished), capture
// kinds 6 and 7, and the day's accumulators that agree with them.
TEST_F(Respostas, CupomEmCursoEFechado)
{
    CupomComItens();
    EXPECT_EQ(Resposta("StatusCupomFiscal"), "1");
    EXPECT_EQ(Resposta("TipoUltimoDocumento"), "CF ");
    EXPECT_EQ(Resposta("FlagsFiscais"), "33") << "receipt open, may be cancelled";
    EXPECT_EQ(Resposta("SubTotal"), "00000000000650");
    EXPECT_EQ(Resposta("ValorDescontosUltimoCupom"), "00000000000050");
    EXPECT_EQ(Resposta("ValorAcrescimosUltimoCupom"), Zeros(14));
    EXPECT_EQ(Resposta("ValorCancelamentosUltimoCupom"), "00000000000300");
    EXPECT_EQ(Resposta("ValorCancelamentosUltimoCupomISS"), Zeros(14));
    EXPECT_EQ(Resposta("VerificaDiaAberto"), "1") << "the receipt opened the day";
    EXPECT_EQ(Resposta("DataMovimento"), Data());
    EXPECT_EQ(Resposta("NumeroCupom"), "000001");
    EXPECT_EQ(Resposta("COO", 0), "000001");

    PagaCupom();
    EXPECT_EQ(std::stoi(Resposta("FlagsFiscais")) & 3, 3) << "closing started";
    EXPECT_EQ(std::stoi(Resposta("StatusEstendidoMFD")) & 8, 8) << "totalling the receipt";
    EXPECT_EQ(Resposta("ValorPagoUltimoCupom"), "00000000000700");

    Aceito("TerminaFechamentoCupom", {"Obrigado"});
    struct Caso {
        const char *fn;
        std::string valor;
    };
    const Caso depois[] = {
        {"StatusCupomFiscal", "0"},
        {"TipoUltimoDocumento", "CF "},
        {"SubTotal", "00000000000650"},
        {"ValorPagoUltimoCupom", "00000000000700"},
        {"ValorDescontosUltimoCupom", "00000000000050"},
        {"ValorCancelamentosUltimoCupom", "00000000000300"},
        {"ValorCancelamentosUltimoCupomISS", Zeros(14)},
        {"SubTotalComprovanteNaoFiscalMFD", Zeros(14)},
        {"RetornaTroco", "000000000000000050"},
        {"Descontos", "000000000000000050"},
        {"Acrescimos", Zeros(18)},
        {"Cancelamentos", "000000000000000300"},
        {"VendaBruta", "000000000000001000"},
        {"ContadorCupomFiscalMFD", "000001"},
        {"RetornaCOO", "000001"},
    };
    for (const Caso &c : depois)
        EXPECT_EQ(Resposta(c.fn), c.valor) << c.fn;
    EXPECT_EQ(std::stoi(Resposta("StatusEstendidoMFD")) & 8, 0);
    EXPECT_EQ(Resposta("DataHoraUltimoDocumentoMFD").substr(0, 6), Data());
    EXPECT_EQ(Resposta("COO", 1), Resposta("RetornaCOO"));
    EXPECT_EQ(Resposta("InicioFimCOOsMFD", 1), Resposta("RetornaCOO"));
    EXPECT_EQ(Resposta("InicioFimGTsMFD", 1), Resposta("GrandeTotal"));
    // A new printer started at a grand total of zero: the day's gross sales are
    // everything the grand total has.
    EXPECT_EQ(Resposta("GrandeTotal"), Resposta("VendaBruta"));
    EXPECT_LT(Valor(Resposta("TotalLivreMFD")), Valor(Resposta("TamanhoTotalMFD"))) << "the journal holds it";

    // Kind 6: what each method took in this receipt at 36, the day's at 16, TEF flag.
    const std::string k6 = Bruto("VerificaFormasPagamento");
    struct Forma {
        const char *descricao;
        long long recebido;
        const char *tef;
    };
    const Forma formas[] = {
        {"Dinheiro        ", 500, "0"},
        {"Cheque          ", 0, "0"},
        {"Cartao Credito  ", 200, "1"},
        {"Cartao Debito   ", 0, "1"},
    };
    long long soma = 0;
    for (size_t k = 0; k < std::size(formas); ++k) {
        SCOPED_TRACE(formas[k].descricao);
        EXPECT_EQ(Campo(k6, 58 * k, 16), formas[k].descricao);
        EXPECT_EQ(Valor(Campo(k6, 58 * k + 16, 20)), formas[k].recebido) << "day";
        EXPECT_EQ(Valor(Campo(k6, 58 * k + 36, 20)), formas[k].recebido) << "receipt";
        EXPECT_EQ(Campo(k6, 58 * k + 56, 1), formas[k].tef);
        soma += Valor(Campo(k6, 58 * k + 36, 20));
    }
    EXPECT_EQ(Campo(k6, 58 * std::size(formas), 58), "") << "no fifth method";
    EXPECT_EQ(soma, Valor(Resposta("ValorPagoUltimoCupom")));

    // Kind 7: discounts, surcharges, cancellations, net and gross sales, ICMS then
    // ISS; the rate records; the non-fiscal figures.
    const std::string k7 = Bruto("TotaisVenda");
    const long long esperado[] = {50, 0, 0, 0, 300, 0, 150, 500, 500, 500};
    for (size_t k = 0; k < 10; ++k)
        EXPECT_EQ(Valor(Campo(k7, 14 * k, 14)), esperado[k]) << "amount " << k + 1;
    for (size_t pos : {561, 575, 589})
        EXPECT_EQ(Campo(k7, pos, 14), Zeros(14));
    EXPECT_EQ(Campo(k7, 603, 1), "") << "ends after the non-fiscal figures";
    const V taxas = {"T1800", "T1200", "T0700", "T2500", "S0500"};
    const long long porTaxa[] = {150, 0, 0, 0, 500};
    for (size_t r = 0; r < 15; ++r) {
        SCOPED_TRACE("tax record " + std::to_string(r + 1));
        const size_t pos = 143 + 19 * r;
        EXPECT_EQ(Campo(k7, pos, 5), r < taxas.size() ? taxas[r] : " 0000");
        EXPECT_EQ(Valor(Campo(k7, pos + 5, 14)), r < taxas.size() ? porTaxa[r] : 0);
    }
    EXPECT_EQ(Valor(Campo(k7, 0, 14)) + Valor(Campo(k7, 14, 14)), Valor(Resposta("Descontos")));
    EXPECT_EQ(Valor(Campo(k7, 56, 14)) + Valor(Campo(k7, 70, 14)), Valor(Resposta("Cancelamentos")));
    EXPECT_EQ(Valor(Campo(k7, 112, 14)) + Valor(Campo(k7, 126, 14)), Valor(Resposta("VendaBruta")));
}

// The last receipt cancelled: no longer cancellable, counted, and its net sales move
// to the cancellations, so the gross sales still agree with the grand total.
TEST_F(Respostas, CupomCancelado)
{
    VendaCompleta();
    EXPECT_EQ(std::stoi(Resposta("FlagsFiscais")) & 32, 32);
    const std::string bruta = Resposta("VendaBruta");
    Aceito("CancelaCupom");
    EXPECT_EQ(std::stoi(Resposta("FlagsFiscais")) & 32, 0);
    EXPECT_EQ(Resposta("TipoUltimoDocumento"), "CFC");
    EXPECT_EQ(Resposta("NumeroCuponsCancelados"), "000001");
    EXPECT_EQ(Resposta("VendaBruta"), bruta);
    EXPECT_EQ(Resposta("GrandeTotal"), bruta);
    EXPECT_EQ(Resposta("Cancelamentos"), "000000000000000950") << "the item cancelled and the receipt's 6,50";
    const std::string k7 = Bruto("TotaisVenda");
    EXPECT_EQ(Campo(k7, 84, 14), Zeros(14)) << "net ICMS";
    EXPECT_EQ(Campo(k7, 98, 14), Zeros(14)) << "net ISS";
}

// The Z reduction: its record, cut at the console's offsets, holds the day that was
// just reduced, and agrees with what the queries said before and say after.
TEST_F(Respostas, DadosDaUltimaReducaoZ)
{
    VendaCompleta();
    const std::string gt = Resposta("GrandeTotal");
    const std::string ccf = Resposta("ContadorCupomFiscalMFD");
    Aceito("ReducaoZ", {"", ""});

    const std::string z = Resposta("DadosUltimaReducaoMFD");
    ASSERT_EQ(z.size(), 1278u);
    struct Campo_ {
        size_t pos, largura;
        std::string valor;
    };
    const Campo_ campos[] = {
        {1, 1, "0"}, // made by command
        {3, 5, Resposta("NumeroIntervencoes").substr(1)},
        {8, 5, "00001"},
        {13, 7, "0" + Resposta("RetornaCOO")}, // the Z's own COO
        {27, 7, "0" + ccf},
        {48, 5, "00000"},
        {53, 5, "00000"},
        {315, 18, gt},
        {334, 14, "00000000000150"},          // 18%
        {334 + 4 * 14, 14, "00000000000500"}, // the ISS rate, position 5
        {649, 14, "00000000000050"},          // discount ICMS
        {664, 14, Zeros(14)},                 // discount ISSQN
        {709, 14, "00000000000300"},          // cancellation ICMS
        {1207, 64, "18001200070025000500" + Zeros(44)},
        {1272, 6, Data()},
    };
    for (const Campo_ &c : campos)
        EXPECT_EQ(z.substr(c.pos, c.largura), c.valor) << "field at " << c.pos;
    for (size_t k = 0; k < 30; ++k) {
        EXPECT_TRUE(Digitos(z.substr(58 + 4 * k, 4), 4)) << "CON " << k + 1;
        EXPECT_TRUE(Digitos(z.substr(179 + 4 * k, 4), 4)) << "CER " << k + 1;
    }
    for (size_t pos = 559; pos < 739; pos += 15)
        EXPECT_TRUE(Digitos(z.substr(pos, 15), 15)) << "amount at " << pos;
    for (size_t pos = 1132; pos < 1207; pos += 15)
        EXPECT_TRUE(Digitos(z.substr(pos, 15), 15)) << "amount at " << pos;

    // The queries about the last reduction tell the same.
    EXPECT_EQ(Resposta("NumeroReducoes"), "000001");
    EXPECT_EQ(Resposta("GrandeTotalUltimaReducaoMFD"), gt);
    EXPECT_EQ(Resposta("DataMovimentoUltimaReducaoMFD"), z.substr(1272, 6));
    const V dh = Ecf("DataHoraReducao").saidas;
    EXPECT_EQ(dh.at(0), Data());
    EXPECT_TRUE(HoraValida(dh.at(1))) << dh[1];
    EXPECT_EQ(Resposta("ReducoesRestantesMFD"), "001824");

    // After it: the grand total stays, the day's figures start again, no day is open
    // and the day's reduction is done.
    EXPECT_EQ(Resposta("GrandeTotal"), gt);
    for (const char *fn : {"VendaBruta", "Descontos", "Cancelamentos", "Acrescimos", "RetornaTroco"})
        EXPECT_EQ(Resposta(fn), Zeros(18)) << fn;
    EXPECT_EQ(Resposta("VerificaZPendente"), "0");
    EXPECT_EQ(Resposta("VerificaDiaAberto"), "0");
    EXPECT_EQ(Resposta("DataMovimento"), "000000");
    EXPECT_EQ(std::stoi(Resposta("FlagsFiscais")), 16) << "Z done today; the receipt no longer cancellable";
    EXPECT_EQ(Bruto("GeraRFD").substr(45, 4), "0001");
    EXPECT_EQ(Resposta("TipoUltimoDocumento"), "LRZ");
}

// A day of non-fiscal operations only: supply, withdrawal, a non-fiscal receipt and a
// management report reach the reduction's record at their offsets.
TEST_F(Respostas, ReducaoDeUmDiaNaoFiscal)
{
    Aceito("Suprimento", {"00000000001000", "Dinheiro"});
    Aceito("Sangria", {"00000000000300"});
    Aceito("RecebimentoNaoFiscal", {"01", "00000000000250", "Dinheiro"});
    Aceito("AbreRelatorioGerencial");
    Aceito("FechaRelatorioGerencial");
    const std::string gnf = Resposta("NumeroOperacoesNaoFiscais");
    const std::string grg = Resposta("ContadorRelatoriosGerenciaisMFD");
    Aceito("ReducaoZ", {"", ""});

    const std::string z = Resposta("DadosUltimaReducaoMFD");
    ASSERT_EQ(z.size(), 1278u);
    EXPECT_EQ(z.substr(20, 7), "0" + gnf);
    EXPECT_EQ(z.substr(34, 7), "0" + grg);
    EXPECT_EQ(z.substr(58, 4), "0001") << "CON of the totalizer";
    EXPECT_EQ(z.substr(62, 4), "0000");
    EXPECT_EQ(z.substr(179, 4), "0001") << "CER of the report";
    EXPECT_EQ(z.substr(1132, 14), "00000000000300") << "withdrawal";
    EXPECT_EQ(z.substr(1147, 14), "00000000001000") << "supply";
    EXPECT_EQ(z.substr(315, 18), Zeros(18)) << "no sale";
    EXPECT_EQ(z.substr(27, 7), Zeros(7)) << "no fiscal receipt";
}

// A day left open past midnight: the Z is pending and the day's date stays the old
// one until the reduction, which records that day and leaves today free.
TEST_F(Respostas, ReducaoPendenteNoDiaSeguinte)
{
    VendaCompleta();
    const std::string ontem = Data();
    setenv("TALORIX_RELOGIO", "86400", 1);
    EXPECT_EQ(Resposta("VerificaZPendente"), "1");
    EXPECT_EQ(Resposta("VerificaDiaAberto"), "0");
    EXPECT_EQ(Resposta("DataMovimento"), ontem);
    EXPECT_EQ(Ecf("AbreCupom", {""}).ret, -27);
    EXPECT_EQ(StatusAgora()[3], 66) << "AGUARDANDO RZ";

    Aceito("ReducaoZ", {"", ""});
    EXPECT_EQ(Resposta("VerificaZPendente"), "0");
    EXPECT_EQ(Resposta("DataMovimentoUltimaReducaoMFD"), ontem);
    EXPECT_EQ(Resposta("DataHoraReducao"), Data());
    EXPECT_EQ(std::stoi(Resposta("FlagsFiscais")) & 16, 0) << "the reduction was of yesterday";
    Aceito("AbreCupom", {""});
    EXPECT_EQ(Resposta("DataMovimento"), Data());
}

// Management reports and non-fiscal receipts in progress: the status screen's
// answers, the document code and the time left.
TEST_F(Respostas, DocumentosNaoFiscaisAbertos)
{
    Aceito("AbreRelatorioGerencial");
    EXPECT_EQ(Resposta("StatusRelatorioGerencial"), "1");
    EXPECT_EQ(Resposta("StatusCupomFiscal"), "0");
    EXPECT_EQ(Resposta("StatusEstendidoMFD"), "4");
    EXPECT_EQ(Resposta("TipoUltimoDocumento"), "RG ");
    const long long resta = Valor(Resposta("TempoRestanteComprovanteMFD"));
    EXPECT_GT(resta, 0);
    EXPECT_LE(resta, 300);
    Aceito("FechaRelatorioGerencial");
    EXPECT_EQ(Resposta("StatusRelatorioGerencial"), "0");
    EXPECT_EQ(Resposta("TempoRestanteComprovanteMFD"), Zeros(10));

    Aceito("AbreRecebimentoNaoFiscalMFD", {"", "", ""});
    Aceito("EfetuaRecebimentoNaoFiscalMFD", {"01", "00000000001000"});
    EXPECT_EQ(Resposta("TipoUltimoDocumento"), "CNF");
    EXPECT_EQ(std::stoi(Resposta("StatusEstendidoMFD")) & 1, 1);
    EXPECT_EQ(Resposta("StatusCupomFiscal"), "0");
    EXPECT_EQ(Resposta("SubTotalComprovanteNaoFiscalMFD"), "00000000001000");
    EXPECT_EQ(Resposta("SubTotal"), "00000000001000");
    Aceito("CancelaRecebimentoNaoFiscalMFD", {"", "", ""});
    EXPECT_EQ(std::stoi(Resposta("StatusEstendidoMFD")) & 1, 0);
    EXPECT_EQ(Resposta("SubTotalComprovanteNaoFiscalMFD"), Zeros(14)) << "a cancelled receipt";

    Aceito("RecebimentoNaoFiscal", {"01", "00000000001000", "Dinheiro"});
    EXPECT_EQ(Resposta("TipoUltimoDocumento"), "CNF");
    EXPECT_EQ(Resposta("SubTotalComprovanteNaoFiscalMFD"), "00000000001000") << "the last receipt's";
    EXPECT_EQ(Resposta("ValorPagoUltimoCupom"), "00000000001000");

    // Kind 8: the totalizers of kind 4 with what they took today.
    const std::string k8 = Bruto("VerificaRecebimentoNaoFiscalMFD");
    EXPECT_EQ(Campo(k8, 0, 19), "Conta Cliente      ");
    EXPECT_EQ(Campo(k8, 19, 15), "000000000001000");
    EXPECT_EQ(Campo(k8, 34, 34), "") << "one totalizer programmed";
}

// A linked slip for the card payment of the last receipt: open, it is what the slip
// queries and the extended status tell; closed, it may be reversed once.
TEST_F(Respostas, ComprovanteVinculado)
{
    VendaCompleta();
    EXPECT_EQ(std::stoi(Resposta("StatusEstendidoMFD")) & 64, 0) << "no slip yet";
    Aceito("AbreComprovanteNaoFiscalVinculado", {"Cartao Credito", "00000000000200", "000001"});
    EXPECT_EQ(Resposta("StatusComprovanteNaoFiscalVinculado"), "1");
    EXPECT_EQ(Resposta("StatusEstendidoMFD"), "2");
    EXPECT_EQ(Resposta("TipoUltimoDocumento"), "CCD");
    EXPECT_GT(Valor(Resposta("TempoRestanteComprovanteMFD")), 0);
    Aceito("FechaComprovanteNaoFiscalVinculado");
    EXPECT_EQ(Resposta("StatusComprovanteNaoFiscalVinculado"), "0");
    EXPECT_EQ(Resposta("StatusEstendidoMFD"), "64") << "reversal allowed";
    EXPECT_EQ(Resposta("ContadorComprovantesCreditoMFD"), "000001");

    Aceito("EstornoNaoFiscalVinculadoMFD", {"", "", ""});
    EXPECT_EQ(Resposta("TipoUltimoDocumento"), "ECD");
    EXPECT_EQ(Resposta("StatusComprovanteNaoFiscalVinculado"), "1");
    Aceito("FechaComprovanteNaoFiscalVinculado");
    EXPECT_EQ(std::stoi(Resposta("StatusEstendidoMFD")) & 64, 0) << "reversed already";
}

// Options the printer keeps: truncation and the cutter.
TEST_F(Respostas, OpcoesProgramadas)
{
    Aceito("ProgramaTruncamento");
    EXPECT_EQ(Resposta("VerificaTruncamento"), "1");
    Aceito("ProgramaArredondamento");
    EXPECT_EQ(Resposta("VerificaTruncamento"), "0");
    for (int acao : {0, 1}) {
        Aceito("AtivaDesativaCorteProximoMFD", {acao});
        EXPECT_EQ(Resposta("VerificaFlagCorteMFD"), std::to_string(acao));
    }
}

// A query changes nothing: every answer is the same when asked again, the paper roll
// does not grow, and the receipt in progress goes on.
TEST_F(Respostas, ConsultasNaoMudamNada)
{
    CupomComItens();
    const V consultas = {
        "RetornoAliquotas",
        "VerificaDescricaoFormasPagamento",
        "LerAliquotasComIndice",
        "VerificaTotalizadoresNaoFiscaisEx",
        "VerificaRelatorioGerencialProgMFD",
        "VerificaFormasPagamento",
        "TotaisVenda",
        "VerificaRecebimentoNaoFiscalMFD",
        "FlagsFiscais",
        "FlagsFiscais3MFD",
        "VerificaTipoImpressora",
        "StatusEstendidoMFD",
        "StatusCupomFiscal",
        "StatusRelatorioGerencial",
        "StatusComprovanteNaoFiscalVinculado",
        "VerificaModeloEcf",
        "VerificaHorarioVerao",
        "VerificaZPendente",
        "VerificaDiaAberto",
        "VerificaFlagCorteMFD",
        "GeraRFD",
        "RetornaTipoEcf",
        "VersaoDll",
        "VersaoFirmware",
        "NumeroSerieMFD",
        "NumeroSerieMemoriaMFD",
        "MarcaModeloTipoImpressoraMFD",
        "CGC_IE",
        "CNPJMFD",
        "InscricaoEstadualMFD",
        "InscricaoMunicipalMFD",
        "NumeroSubstituicoesProprietario",
        "SimboloMoeda",
        "ClicheProprietario",
        "NumeroLoja",
        "NumeroCaixa",
        "VerificaModoOperacao",
        "CasasDecimaisProgramada",
        "VerificaTruncamento",
        "TipoUltimoDocumento",
        "SubTotal",
        "SubTotalComprovanteNaoFiscalMFD",
        "ValorPagoUltimoCupom",
        "NumeroCupom",
        "ValorAcrescimosUltimoCupom",
        "ValorDescontosUltimoCupom",
        "ValorCancelamentosUltimoCupom",
        "ValorCancelamentosUltimoCupomISS",
        "Acrescimos",
        "Descontos",
        "Cancelamentos",
        "GrandeTotal",
        "VendaBruta",
        "RetornaAcrescimoNF",
        "RetornaDescontoNF",
        "RetornaCancelamentoNF",
        "RetornaTroco",
        "NumeroIntervencoes",
        "ContadorCupomFiscalMFD",
        "NumeroCuponsCancelados",
        "NumeroOperacoesNaoFiscais",
        "ContadorComprovantesCreditoMFD",
        "ComprovantesNaoFiscaisNaoEmitidosMFD",
        "ContadorOperacoesNaoFiscaisCanceladasMFD",
        "ContadorRelatoriosGerenciaisMFD",
        "NumeroReducoes",
        "RetornaCOO",
        "COO",
        "PercentualLivreMFD",
        "TotalLivreMFD",
        "TamanhoTotalMFD",
        "ReducoesRestantesMFD",
        "DataMovimento",
        "DataHoraUltimoDocumentoMFD",
        "DataHoraReducao",
        "DataMovimentoUltimaReducaoMFD",
        "InicioFimCOOsMFD",
        "InicioFimGTsMFD",
        "GrandeTotalUltimaReducaoMFD",
        "DadosUltimaReducaoMFD",
    };
    const auto bobina = dir_ / "exemplo-vendrel" / "bobina.txt";
    const std::string papel = LeArquivo(bobina);
    std::vector<Resultado> antes;
    for (const std::string &fn : consultas)
        antes.push_back(Ecf(fn));
    for (size_t i = 0; i < consultas.size(); ++i) {
        const Resultado r = Ecf(consultas[i]);
        EXPECT_EQ(r.ret, antes[i].ret) << consultas[i];
        EXPECT_EQ(r.saidas, antes[i].saidas) << consultas[i];
    }
    EXPECT_EQ(LeArquivo(bobina), papel);
    EXPECT_EQ(Resposta("StatusCupomFiscal"), "1");
    Aceito("VendeItem", {"4", "Borracha", "T1800", "I", "0001", 2, "000001,00", "$", "000000,00"});
    EXPECT_EQ(Resposta("SubTotal"), "00000000000750");
}

} // namespace
