// The healthy printer's answers, read the way the console reads them: fixed widths,
// the clock's dates, the codes its screens tell apart, and the records of the
// programmed tables and of the last Z reduction, cut at the console's offsets. Where
// two queries tell the same thing, they must agree.
#include "Apoio.h"

#include <algorithm>
#include <ctime>
#include <set>

namespace {

class Respostas : public Ambiente {};

// The raw buffer of the first output of `nome` after a call, as the console's
// scratch buffer holds it.
std::string Bruto(const std::string &nome)
{
    Argumentos a(IdDe(nome));
    EXPECT_EQ(Chama(IdDe(nome), a), 1) << nome;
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

std::string SemBrancosNoFim(std::string s)
{
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

bool Digitos(const std::string &s, size_t largura)
{
    return s.size() == largura &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

long long Valor(const std::string &s)
{
    return std::stoll(s);
}

std::string Data(int dias)
{
    std::time_t t = std::time(nullptr);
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

TEST_F(Respostas, StatusDeImpressoraSaudavel)
{
    EXPECT_EQ(Chama("ECF_RetornoImpressoraMFD").saidas, (std::vector<std::string>{"6", "0", "0", "0"}));
    EXPECT_EQ(Chama("ECF_RetornoImpressora").saidas, (std::vector<std::string>{"6", "0", "0"}));
}

// Amounts, counters and sizes the screens read as digit texts of a fixed width.
TEST_F(Respostas, NumerosTemALarguraQueOConsoleLe)
{
    struct Caso {
        const char *fn;
        size_t saida;
        size_t largura;
    };
    const Caso casos[] = {
        {"ECF_SubTotal", 0, 14},
        {"ECF_SubTotalComprovanteNaoFiscalMFD", 0, 14},
        {"ECF_ValorPagoUltimoCupom", 0, 14},
        {"ECF_ValorAcrescimosUltimoCupom", 0, 14},
        {"ECF_ValorDescontosUltimoCupom", 0, 14},
        {"ECF_ValorCancelamentosUltimoCupom", 0, 14},
        {"ECF_ValorCancelamentosUltimoCupomISS", 0, 14},
        {"ECF_Acrescimos", 0, 18},
        {"ECF_Descontos", 0, 18},
        {"ECF_Cancelamentos", 0, 18},
        {"ECF_GrandeTotal", 0, 18},
        {"ECF_VendaBruta", 0, 18},
        {"ECF_RetornaAcrescimoNF", 0, 18},
        {"ECF_RetornaDescontoNF", 0, 18},
        {"ECF_RetornaCancelamentoNF", 0, 18},
        {"ECF_RetornaTroco", 0, 18},
        {"ECF_InicioFimGTsMFD", 0, 18},
        {"ECF_InicioFimGTsMFD", 1, 18},
        {"ECF_GrandeTotalUltimaReducaoMFD", 0, 18},
        {"ECF_NumeroCupom", 0, 6},
        {"ECF_NumeroIntervencoes", 0, 6},
        {"ECF_ContadorCupomFiscalMFD", 0, 6},
        {"ECF_NumeroCuponsCancelados", 0, 6},
        {"ECF_NumeroOperacoesNaoFiscais", 0, 6},
        {"ECF_ContadorComprovantesCreditoMFD", 0, 6},
        {"ECF_ComprovantesNaoFiscaisNaoEmitidosMFD", 0, 6},
        {"ECF_ContadorOperacoesNaoFiscaisCanceladasMFD", 0, 6},
        {"ECF_ContadorRelatoriosGerenciaisMFD", 0, 6},
        {"ECF_NumeroReducoes", 0, 6},
        {"ECF_RetornaCOO", 0, 6},
        {"ECF_COO", 0, 6},
        {"ECF_COO", 1, 6},
        {"ECF_InicioFimCOOsMFD", 0, 6},
        {"ECF_InicioFimCOOsMFD", 1, 6},
        {"ECF_ReducoesRestantesMFD", 0, 6},
        {"ECF_TotalLivreMFD", 0, 10},
        {"ECF_TamanhoTotalMFD", 0, 10},
        {"ECF_TempoRestanteComprovanteMFD", 0, 10},
        {"ECF_NumeroSubstituicoesProprietario", 0, 5},
        {"ECF_NumeroLoja", 0, 4},
        {"ECF_NumeroCaixa", 0, 4},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.fn) + " output " + std::to_string(c.saida + 1));
        Resultado r = Chama(c.fn);
        ASSERT_GT(r.saidas.size(), c.saida);
        EXPECT_TRUE(Digitos(r.saidas[c.saida], c.largura)) << '"' << r.saidas[c.saida] << '"';
    }
}

// Dates are DDMMYY from the system clock: the fiscal day is today, the last Z
// reduction's day yesterday; times are HHMMSS.
TEST_F(Respostas, DatasEHorasVemDoRelogio)
{
    enum Tipo { Hoje, Ontem, Hora };
    struct Caso {
        const char *fn;
        size_t saida;
        size_t pos;
        Tipo tipo;
    };
    const Caso casos[] = {
        {"ECF_DataHoraImpressora", 0, 0, Hoje},
        {"ECF_DataHoraImpressora", 1, 0, Hora},
        {"ECF_DataMovimento", 0, 0, Hoje},
        {"ECF_DataHoraUltimoDocumentoMFD", 0, 0, Hoje},
        {"ECF_DataHoraUltimoDocumentoMFD", 0, 6, Hora},
        {"ECF_DataHoraReducao", 0, 0, Ontem},
        {"ECF_DataHoraReducao", 1, 0, Hora},
        {"ECF_DataMovimentoUltimaReducaoMFD", 0, 0, Ontem},
        {"ECF_GeraRFD", 0, 49, Hoje},
        {"ECF_DadosUltimaReducaoMFD", 0, 1272, Ontem},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.fn) + " output " + std::to_string(c.saida + 1) + " at " +
                     std::to_string(c.pos));
        const std::string antes = Data(c.tipo == Ontem ? -1 : 0);
        Resultado r = Chama(c.fn);
        const std::string depois = Data(c.tipo == Ontem ? -1 : 0); // the day may turn during the call
        ASSERT_GT(r.saidas.size(), c.saida);
        const std::string campo = r.saidas[c.saida].substr(std::min(c.pos, r.saidas[c.saida].size()), 6);
        if (c.tipo == Hora)
            EXPECT_TRUE(HoraValida(campo)) << '"' << campo << '"';
        else
            EXPECT_TRUE(campo == antes || campo == depois) << '"' << campo << "\" is not " << antes;
    }
    EXPECT_EQ(Chama("ECF_DataHoraUltimoDocumentoMFD").saidas[0].size(), 12u);
}

// Answers the status screens compare with fixed codes must be one of those codes.
TEST_F(Respostas, CodigosSaoOsQueAsTelasConhecem)
{
    using Conjunto = std::set<std::string>;
    const Conjunto zeroUm{"0", "1"};
    struct Caso {
        const char *fn;
        size_t saida;
        Conjunto validos;
    };
    const Caso casos[] = {
        {"ECF_StatusCupomFiscal", 0, zeroUm},
        {"ECF_StatusRelatorioGerencial", 0, zeroUm},
        {"ECF_StatusComprovanteNaoFiscalVinculado", 0, zeroUm},
        {"ECF_VerificaHorarioVerao", 0, zeroUm},
        {"ECF_VerificaZPendente", 0, zeroUm},
        {"ECF_VerificaDiaAberto", 0, zeroUm},
        {"ECF_VerificaFlagCorteMFD", 0, {"0", "1", "2"}},
        {"ECF_VerificaModoOperacao", 0, zeroUm},
        {"ECF_VerificaTruncamento", 0, zeroUm},
        {"ECF_CasasDecimaisProgramada", 0, {"2", "3"}},
        {"ECF_CasasDecimaisProgramada", 1, {"2", "3"}},
        {"ECF_TipoUltimoDocumento",
         0,
         {"CF ", "CFC", "CNF", "CCD", "RG ", "LRZ", "LX ", "LMF", "LP ", "NFC", "ECD"}},
        {"ECF_VerificaTipoImpressora", 0, {"1", "2", "3", "4", "5", "6", "7", "8"}},
        {"ECF_VerificaEstadoGaveta", 0, zeroUm},
        {"ECF_VerificaEstadoGavetaStr", 0, {"000", "001"}},
        {"ECF_VerificaStatusCheque", 0, {"1", "2", "3", "4"}},
        {"ECF_VerificaStatusChequeStr", 0, {"001", "002", "003", "004"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.fn) + " output " + std::to_string(c.saida + 1));
        Resultado r = Chama(c.fn);
        ASSERT_GT(r.saidas.size(), c.saida);
        EXPECT_EQ(c.validos.count(r.saidas[c.saida]), 1u) << '"' << r.saidas[c.saida] << '"';
    }
    // The model query answers with the model code itself, one the screen names.
    const int modelo = Chama("ECF_VerificaModeloEcf").ret;
    EXPECT_TRUE((modelo >= 1 && modelo <= 5) || (modelo >= 50 && modelo <= 57)) << modelo;
}

// Tax rates (kinds 1 and 3), payment methods (kind 2), non-fiscal totalizers (kind 4)
// and management reports (kind 5), walked as the dialogs and the programming screen
// walk the first 300 bytes: the programmed records first, then empty ones, never
// leftovers of an earlier answer.
TEST_F(Respostas, TabelasProgramadas)
{
    // Walks `n` records of `tam` bytes within the 300 copied bytes; gives the field of
    // `largura` at the start of each, checking that the non-empty ones come first.
    auto registros = [](const std::string &b, size_t n, size_t tam, size_t largura) {
        const std::string copia = b.substr(0, 300);
        std::vector<std::string> r;
        bool vazio = false;
        for (size_t k = 0; k < n && k * tam < copia.size(); ++k) {
            const std::string c = Campo(copia, k * tam, largura);
            if (c.empty())
                vazio = true;
            else if (vazio)
                ADD_FAILURE() << "record " << k + 1 << " follows an empty one";
            else
                r.push_back(c);
        }
        return r;
    };

    const std::string b1 = Bruto("ECF_RetornoAliquotas");
    const std::vector<std::string> codigos = registros(b1, 20, 5, 4);
    ASSERT_FALSE(codigos.empty());
    for (const std::string &c : codigos)
        EXPECT_TRUE(Digitos(c, 4)) << c;

    // Kind 3 lists the same rates in the same order, with their type and index.
    const std::string b3 = Bruto("ECF_LerAliquotasComIndice");
    const std::vector<std::string> comIndice = registros(b3, 50, 7, 6);
    ASSERT_EQ(comIndice.size(), codigos.size());
    std::set<char> indices;
    for (size_t k = 0; k < comIndice.size(); ++k) {
        SCOPED_TRACE("rate " + std::to_string(k + 1));
        EXPECT_TRUE(comIndice[k][0] == 'T' || comIndice[k][0] == 'S') << comIndice[k];
        indices.insert(comIndice[k][1]);
        EXPECT_EQ(comIndice[k].substr(2), codigos[k]);
    }
    EXPECT_EQ(indices.size(), comIndice.size()) << "indices repeat";

    EXPECT_FALSE(registros(Bruto("ECF_VerificaDescricaoFormasPagamento"), 20, 17, 16).empty());
    EXPECT_FALSE(registros(Bruto("ECF_VerificaTotalizadoresNaoFiscaisEx"), 30, 16, 15).empty());
    EXPECT_FALSE(registros(Bruto("ECF_VerificaRelatorioGerencialProgMFD"), 30, 20, 19).empty());
}

// Kind 6: 50 records of 58 bytes (description at 0, amount received in the last
// receipt at 36, TEF flag at 56); kind 7: thirteen amounts and 15 tax records from 143.
TEST_F(Respostas, TotaisDasFormasDePagamentoEDaVenda)
{
    const std::string formas = Bruto("ECF_VerificaDescricaoFormasPagamento");
    const std::string totais = Bruto("ECF_VerificaFormasPagamento").substr(0, 3016);
    long long pagoNoCupom = 0;
    size_t k = 0;
    for (; k < 50 && !Campo(totais, k * 58, 16).empty(); ++k) {
        SCOPED_TRACE("payment method " + std::to_string(k + 1));
        EXPECT_EQ(Campo(totais, k * 58, 16), Campo(formas, k * 17, 16));
        const std::string valor = Campo(totais, k * 58 + 36, 20);
        ASSERT_TRUE(Digitos(valor, 20)) << valor;
        pagoNoCupom += Valor(valor);
        EXPECT_TRUE(Campo(totais, k * 58 + 56, 1) == "0" || Campo(totais, k * 58 + 56, 1) == "1");
    }
    EXPECT_GT(k, 0u);
    EXPECT_TRUE(Campo(formas, k * 17, 16).empty()) << "kind 2 lists more methods than kind 6";
    EXPECT_EQ(pagoNoCupom, Valor(Chama("ECF_ValorPagoUltimoCupom").saidas[0]));

    const std::string venda = Bruto("ECF_TotaisVenda").substr(0, 620);
    std::vector<long long> v;
    for (size_t pos : {0, 14, 28, 42, 56, 70, 84, 98, 112, 126, 561, 575, 589}) {
        const std::string c = Campo(venda, pos, 14);
        ASSERT_TRUE(Digitos(c, 14)) << "amount at " << pos << ": " << c;
        v.push_back(Valor(c));
    }
    // Discounts, cancellations and gross sales, ICMS plus ISS, are the day's.
    EXPECT_EQ(v[0] + v[1], Valor(Chama("ECF_Descontos").saidas[0]));
    EXPECT_EQ(v[2] + v[3], Valor(Chama("ECF_Acrescimos").saidas[0]));
    EXPECT_EQ(v[4] + v[5], Valor(Chama("ECF_Cancelamentos").saidas[0]));
    EXPECT_EQ(v[8] + v[9], Valor(Chama("ECF_VendaBruta").saidas[0]));

    const std::string b3 = Bruto("ECF_LerAliquotasComIndice");
    long long tributado = 0;
    for (size_t r = 0; r < 15; ++r) {
        SCOPED_TRACE("tax record " + std::to_string(r + 1));
        const size_t pos = 143 + r * 19;
        const std::string total = Campo(venda, pos + 5, 14);
        ASSERT_TRUE(Digitos(total, 14)) << total;
        tributado += Valor(total);
        const std::string programada = Campo(b3, r * 7, 6);
        if (!programada.empty()) { // the rate at this position, type and rate as in kind 3
            EXPECT_EQ(Campo(venda, pos, 1), programada.substr(0, 1));
            EXPECT_EQ(Campo(venda, pos + 1, 4), programada.substr(2));
        }
    }
    EXPECT_LE(tributado, v[6] + v[7]) << "rated sales exceed the net sales";
}

// Kind 8: 28 records of 34 bytes, description (19) and amount (15), the totalizers of
// kind 4.
TEST_F(Respostas, RecebimentosNaoFiscais)
{
    const std::string nomes = Bruto("ECF_VerificaTotalizadoresNaoFiscaisEx");
    const std::string b = Bruto("ECF_VerificaRecebimentoNaoFiscalMFD").substr(0, 3016);
    size_t k = 0;
    for (; k < 28 && !Campo(b, k * 34, 19).empty(); ++k) {
        SCOPED_TRACE("totalizer " + std::to_string(k + 1));
        EXPECT_EQ(SemBrancosNoFim(Campo(b, k * 34, 19)), SemBrancosNoFim(Campo(nomes, k * 16, 15)));
        EXPECT_TRUE(Digitos(Campo(b, k * 34 + 19, 15), 15)) << Campo(b, k * 34 + 19, 15);
    }
    EXPECT_GT(k, 0u);
}

// The 1278-character record of the last Z reduction, cut where the console cuts it,
// agrees with the queries that tell the same figures.
TEST_F(Respostas, DadosDaUltimaReducaoZ)
{
    Resultado r = Chama("ECF_DadosUltimaReducaoMFD");
    const std::string &z = r.saidas[0];
    ASSERT_EQ(z.size(), 1278u);
    EXPECT_TRUE(z[1] == '0' || z[1] == '1');
    struct Contador {
        size_t pos, largura;
    };
    for (Contador c :
         {Contador{3, 5}, {8, 5}, {13, 7}, {20, 7}, {27, 7}, {34, 7}, {41, 7}, {48, 5}, {53, 5}, {300, 5}})
        EXPECT_TRUE(Digitos(z.substr(c.pos, c.largura), c.largura)) << "counter at " << c.pos;
    for (size_t k = 0; k < 30; ++k) {
        EXPECT_TRUE(Digitos(z.substr(58 + 4 * k, 4), 4)) << "CON " << k + 1;
        EXPECT_TRUE(Digitos(z.substr(179 + 4 * k, 4), 4)) << "CER " << k + 1;
    }
    EXPECT_EQ(Valor(z.substr(8, 5)), Valor(Chama("ECF_NumeroReducoes").saidas[0]));
    EXPECT_EQ(z.substr(315, 18), Chama("ECF_GrandeTotalUltimaReducaoMFD").saidas[0]);
    EXPECT_EQ(z.substr(1272, 6), Chama("ECF_DataMovimentoUltimaReducaoMFD").saidas[0]);
    EXPECT_EQ(Valor(z.substr(13, 7)) + 1, Valor(Chama("ECF_COO").saidas[0]))
        << "the day starts after the Z's COO";

    for (size_t k = 0; k < 16; ++k)
        EXPECT_TRUE(Digitos(z.substr(334 + 14 * k, 14), 14)) << "partial total " << k + 1;
    for (size_t pos = 559; pos < 739; pos += 15)
        EXPECT_TRUE(Digitos(z.substr(pos, 14), 14)) << "amount at " << pos;
    for (size_t pos = 1132; pos < 1207; pos += 15)
        EXPECT_TRUE(Digitos(z.substr(pos, 14), 14)) << "amount at " << pos;

    // The rates by position begin with the programmed ones.
    const std::string aliquotas = Bruto("ECF_RetornoAliquotas");
    for (size_t k = 0; k < 16; ++k) {
        const std::string taxa = z.substr(1207 + 4 * k, 4);
        EXPECT_TRUE(Digitos(taxa, 4)) << "rate " << k + 1;
        const std::string programada = Campo(aliquotas, 5 * k, 4);
        EXPECT_EQ(taxa, programada.empty() ? "0000" : programada) << "rate " << k + 1;
    }
}

TEST_F(Respostas, RegistroRfd)
{
    const std::string rfd = Chama("ECF_GeraRFD").saidas[0];
    ASSERT_GE(rfd.size(), 55u);
    EXPECT_TRUE(rfd[0] == '0' || rfd[0] == '1');
    EXPECT_TRUE(rfd[1] == '0' || rfd[1] == '1');
    EXPECT_EQ(SemBrancosNoFim(rfd.substr(4, 20)), Chama("ECF_NumeroSerieMFD").saidas[0]);
    EXPECT_EQ(SemBrancosNoFim(rfd.substr(24, 20)), Chama("ECF_NumeroSerieMemoriaMFD").saidas[0]);
    EXPECT_EQ(Valor(rfd.substr(45, 4)), Valor(Chama("ECF_NumeroReducoes").saidas[0]));
    EXPECT_EQ(rfd.substr(49, 6), Chama("ECF_DataMovimento").saidas[0]);
}

} // namespace
