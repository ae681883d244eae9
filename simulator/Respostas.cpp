#include "Respostas.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <string_view>

namespace talorix {

namespace {

// ---------------------------------------------------------------------------------
// The printer's programming and the day's figures. Amounts are in cents.

struct Aliquota {
    char tipo;         // "T" ICMS, "S" ISS
    const char *taxa;  // hundredths of a percent, four digits
    long long dia;     // sold today at this rate
    long long ultimaZ; // sold on the day of the last Z reduction
};
// The printer holds 16 rate positions; these are programmed, the rest are free.
constexpr Aliquota Aliquotas[] = {
    {'T', "1800", 10000, 12000}, {'T', "1200", 2550, 3000}, {'T', "0700", 0, 800},
    {'T', "2500", 0, 0},         {'S', "0500", 3000, 1500},
};
constexpr int PosicoesAliquota = 16;

struct Forma {
    const char *descricao;
    bool tef;              // accepts a card payment through TEF
    long long dia;         // received today
    long long ultimoCupom; // received in the last receipt
};
constexpr Forma Formas[] = {
    {"Dinheiro", false, 11050, 2000},
    {"Cheque", false, 2500, 0},
    {"Cartao Credito", true, 3000, 0},
    {"Cartao Debito", true, 0, 0},
};

struct Totalizador {
    const char *nome;
    long long dia;
};
constexpr Totalizador TotalizadoresNaoFiscais[] = {{"Conta Cliente", 2500}};
constexpr const char *RelatoriosGerenciais[] = {"Relatorio Geral"};

// Today so far: the last receipt sold 20,00, gave 1,50 of discount and was paid with
// 20,00 in cash (1,50 of change); earlier an item of 5,00 was cancelled.
constexpr long long DescontoIcms = 150, CancelamentoIcms = 500, SubstituicaoIcms = 1000;
constexpr long long LiquidaIcms = 10000 + 2550 + SubstituicaoIcms, LiquidaIss = 3000;
constexpr long long BrutaIcms = LiquidaIcms + DescontoIcms + CancelamentoIcms, BrutaIss = LiquidaIss;
constexpr long long GtUltimaZ = 1234567, GtAtual = GtUltimaZ + BrutaIcms + BrutaIss;

// Counters now (the day started at COO 131) and at the last Z reduction (yesterday).
constexpr int Cro = 1, Crz = 41, Coo = 158, PrimeiroCooDia = 131, Ccf = 87, Cfc = 2, Gnf = 31, Cdc = 5,
              Ncn = 0, Nfc = 1, Grg = 12, ReducoesPossiveis = 1825;
constexpr int CooZ = 130, GnfZ = 29, CcfZ = 81, GrgZ = 11, CfdZ = 0, CdcZ = 4;

constexpr const char *Serie = "TX010000000000012345";
constexpr const char *SerieMemoria = "MF010000000000054321";
constexpr const char *Cnpj = "11222333000181";
constexpr const char *Ie = "110042490114";

// ---------------------------------------------------------------------------------
// Field builders.

// `v` in decimal, zero-padded to `largura` digits.
std::string Num(long long v, int largura)
{
    char b[32];
    std::snprintf(b, sizeof b, "%0*lld", largura, v);
    return b;
}

// `s` padded with blanks to the fixed width `largura`.
std::string Campo(std::string_view s, size_t largura)
{
    std::string r(s.substr(0, largura));
    r.resize(largura, ' ');
    return r;
}

template <class Lista, class F> std::string Junta(const Lista &lista, F campo, const char *separador = ",")
{
    std::string r;
    for (const auto &x : lista) {
        if (!r.empty())
            r += separador;
        r += campo(x);
    }
    return r;
}

// The record of the last Z reduction: 1278 characters in the layout the console cuts.
std::string DadosUltimaReducao()
{
    // Fields the readers skip hold "0"; amounts of 15 (and the grand total of 19)
    // carry one such character after their digits.
    std::string r;
    r += "0";                    // 0
    r += "0";                    // 1: Z reduction started by hand
    r += "0";                    // 2
    r += Num(Cro, 5);            // 3: CRO
    r += Num(Crz, 5);            // 8: CRZ, the number of that reduction
    r += Num(CooZ, 7);           // 13: COO
    r += Num(GnfZ, 7);           // 20: GNF
    r += Num(CcfZ, 7);           // 27: CCF
    r += Num(GrgZ, 7);           // 34: GRG
    r += Num(CfdZ, 7);           // 41: CFD
    r += Num(Nfc, 5);            // 48: NFC
    r += Num(Cfc, 5);            // 53: CFC
    for (int i = 0; i < 30; ++i) // 58: CON, one per non-fiscal totalizer
        r += Num(i == 0 ? 5 : 0, 4);
    r += "0";                    // 178
    for (int i = 0; i < 30; ++i) // 179: CER, one per management report
        r += Num(i == 0 ? 3 : 0, 4);
    r += "0";                                  // 299
    r += Num(CdcZ, 5);                         // 300: CDC
    r += std::string(10, '0');                 // 305
    r += Num(GtUltimaZ, 18) + "0";             // 315: grand total
    for (int i = 0; i < PosicoesAliquota; ++i) // 334: partial totals by rate position
        r += Num(i < int(std::size(Aliquotas)) ? Aliquotas[i].ultimaZ : 0, 14);
    r += "0"; // 558
    // 559: exempt, non-incidence and tax substitution in ICMS, the same in ISSQN,
    // then discount, surcharge and cancellation in ICMS and in ISSQN.
    for (long long v : {0LL, 0LL, 1200LL, 0LL, 0LL, 0LL, 200LL, 0LL, 0LL, 0LL, 350LL, 0LL})
        r += Num(v, 14) + "0";
    r += std::string(1132 - 739, '0'); // 739
    // 1132: withdrawals, supplies, non-fiscal cancellations, discounts, surcharges.
    for (long long v : {0LL, 5000LL, 0LL, 0LL, 0LL})
        r += Num(v, 14) + "0";
    for (int i = 0; i < PosicoesAliquota; ++i) // 1207: the rates by position
        r += i < int(std::size(Aliquotas)) ? Aliquotas[i].taxa : "0000";
    r += "0";       // 1271
    r += "{ontem}"; // 1272: the fiscal day of that reduction
    return r;
}

// Sales totals: ten amounts, 22 tax records (the 16 rate positions, then the fixed
// totalizers FF, II, NN in ICMS and FS, IS, NS in ISS, their code in the rate field),
// and the non-fiscal discounts, surcharges and cancellations.
std::string TotaisVenda()
{
    std::string r;
    for (long long v :
         {DescontoIcms, 0LL, 0LL, 0LL, CancelamentoIcms, 0LL, LiquidaIcms, LiquidaIss, BrutaIcms, BrutaIss})
        r += Num(v, 14);
    r += "000";
    for (int i = 0; i < PosicoesAliquota; ++i) {
        if (i < int(std::size(Aliquotas)))
            r += Aliquotas[i].tipo + std::string(Aliquotas[i].taxa) + Num(Aliquotas[i].dia, 14);
        else
            r += " 0000" + Num(0, 14);
    }
    for (const char *fixo : {"TFF  ", "TII  ", "TNN  ", "SFS  ", "SIS  ", "SNS  "})
        r += fixo + Num(std::string_view(fixo) == "TFF  " ? SubstituicaoIcms : 0, 14);
    for (int i = 0; i < 3; ++i)
        r += Num(0, 14);
    return r;
}

// The RFD record, as far as the status screen reads it.
std::string RegistroRfd()
{
    std::string r = "1";          // 0: RFD on
    r += "1";                     // 1: journal memory present
    r += "01";                    // 2: model code
    r += Campo(Serie, 20);        // 4
    r += Campo(SerieMemoria, 20); // 24
    r += "1";                     // 44: cradle of the fiscal memory
    r += Num(Crz, 4);             // 45: reductions
    r += "{data}";                // 49: fiscal day
    return r;
}

std::vector<std::pair<std::string, Resposta>> MontaRespostas()
{
    using R = Resposta;
    std::vector<std::pair<std::string, Resposta>> t = {
        // Status after a command: everything fine.
        {"ECF_RetornoImpressoraMFD", R{{6, 0, 0, 0}}},
        {"ECF_RetornoImpressora", R{{6, 0, 0}}},

        // Programmed tables, in the layouts the console walks.
        {"ECF_RetornoAliquotas", R{{Junta(Aliquotas, [](auto &a) { return std::string(a.taxa); })}}},
        {"ECF_VerificaDescricaoFormasPagamento",
         R{{Junta(Formas, [](auto &f) { return Campo(f.descricao, 16); })}}},
        {"ECF_LerAliquotasComIndice", R{{[] {
             std::string r;
             for (size_t i = 0; i < std::size(Aliquotas); ++i)
                 r += (i ? "," : "") + std::string(1, Aliquotas[i].tipo) + char('1' + i) + Aliquotas[i].taxa;
             return r;
         }()}}},
        {"ECF_VerificaTotalizadoresNaoFiscaisEx",
         R{{Junta(TotalizadoresNaoFiscais, [](auto &t) { return Campo(t.nome, 15); })}}},
        {"ECF_VerificaRelatorioGerencialProgMFD",
         R{{Junta(RelatoriosGerenciais, [](auto &n) { return Campo(n, 19); })}}},
        {"ECF_VerificaFormasPagamento", R{{Junta(Formas,
                                                 [](auto &f) {
                                                     return Campo(f.descricao, 16) + Num(f.dia, 20) +
                                                            Num(f.ultimoCupom, 20) + (f.tef ? "1" : "0");
                                                 })}}},
        {"ECF_TotaisVenda", R{{TotaisVenda()}}},
        {"ECF_VerificaRecebimentoNaoFiscalMFD",
         R{{Junta(
             TotalizadoresNaoFiscais, [](auto &t) { return Campo(t.nome, 19) + Num(t.dia, 15); }, "")}}},
        {"ECF_DadosUltimaReducaoMFD", R{{DadosUltimaReducao()}}},

        // ECF status screen: no document open, day open, drawer closed.
        {"ECF_FlagsFiscais", R{{32}}},          // the last receipt may still be cancelled
        {"ECF_FlagsFiscais3MFD", R{{2}}},       // low-paper sensor on
        {"ECF_VerificaTipoImpressora", R{{2}}}, // fiscal printer, drawer, cutter
        {"ECF_StatusEstendidoMFD", R{{0}}},
        {"ECF_StatusCupomFiscal", R{{"0"}}},
        {"ECF_StatusRelatorioGerencial", R{{"0"}}},
        {"ECF_StatusComprovanteNaoFiscalVinculado", R{{"0"}}},
        {"ECF_VerificaHorarioVerao", R{{"0"}}},
        {"ECF_VerificaZPendente", R{{"0"}}},
        {"ECF_VerificaDiaAberto", R{{"1"}}},
        {"ECF_VerificaFlagCorteMFD", R{{"1"}}},
        {"ECF_GeraRFD", R{{RegistroRfd()}}},

        // Identification and programming.
        {"ECF_RetornaTipoEcf", R{{"1"}}}, // thermal, with journal memory
        {"ECF_VersaoDll", R{{"01.00.00"}}},
        {"ECF_VersaoFirmware", R{{"0100"}}},
        {"ECF_NumeroSerieMFD", R{{Serie}}},
        {"ECF_NumeroSerieMemoriaMFD", R{{SerieMemoria}}},
        {"ECF_MarcaModeloTipoImpressoraMFD", R{{"TALORIX", "IF KX10", "ECF-IF"}}},
        {"ECF_CGC_IE", R{{Cnpj, Ie}}},
        {"ECF_CNPJMFD", R{{Cnpj}}},
        {"ECF_InscricaoEstadualMFD", R{{Ie}}},
        {"ECF_InscricaoMunicipalMFD", R{{"12345678"}}},
        {"ECF_NumeroSubstituicoesProprietario", R{{Num(1, 5)}}},
        {"ECF_SimboloMoeda", R{{"R$"}}},
        {"ECF_ClicheProprietario", R{{"KORVA INFORMÁTICA LTDA\r\n"
                                      "RUA DAS PALMEIRAS, 100 - CENTRO - SÃO PAULO - SP\r\n"
                                      "CNPJ 11.222.333/0001-81  IE 110.042.490.114\r\n"
                                      "IM 12345678"}}},
        {"ECF_NumeroLoja", R{{"0001"}}},
        {"ECF_NumeroCaixa", R{{"0001"}}},
        {"ECF_DataHoraImpressora", R{{"{data}", "{hora}"}}},
        {"ECF_VerificaModoOperacao", R{{"1"}}}, // normal, not under technical intervention
        {"ECF_CasasDecimaisProgramada", R{{"2", "3"}}},
        {"ECF_VerificaTruncamento", R{{"0"}}}, // rounds

        // The last document: a fiscal receipt.
        {"ECF_TipoUltimoDocumento", R{{"CF "}}},
        {"ECF_SubTotal", R{{Num(2000 - DescontoIcms, 14)}}},
        {"ECF_SubTotalComprovanteNaoFiscalMFD", R{{Num(0, 14)}}},
        {"ECF_ValorPagoUltimoCupom", R{{Num(2000, 14)}}},
        {"ECF_NumeroCupom", R{{Num(Coo, 6)}}},
        {"ECF_ValorAcrescimosUltimoCupom", R{{Num(0, 14)}}},
        {"ECF_ValorDescontosUltimoCupom", R{{Num(DescontoIcms, 14)}}},
        {"ECF_ValorCancelamentosUltimoCupom", R{{Num(0, 14)}}},
        {"ECF_ValorCancelamentosUltimoCupomISS", R{{Num(0, 14)}}},

        // The day's accumulators.
        {"ECF_Acrescimos", R{{Num(0, 18)}}},
        {"ECF_Descontos", R{{Num(DescontoIcms, 18)}}},
        {"ECF_Cancelamentos", R{{Num(CancelamentoIcms, 18)}}},
        {"ECF_GrandeTotal", R{{Num(GtAtual, 18)}}},
        {"ECF_VendaBruta", R{{Num(BrutaIcms + BrutaIss, 18)}}},
        {"ECF_RetornaAcrescimoNF", R{{Num(0, 18)}}},
        {"ECF_RetornaDescontoNF", R{{Num(0, 18)}}},
        {"ECF_RetornaCancelamentoNF", R{{Num(0, 18)}}},
        {"ECF_RetornaTroco", R{{Num(150, 18)}}},

        // Counters.
        {"ECF_NumeroIntervencoes", R{{Num(Cro, 6)}}},
        {"ECF_ContadorCupomFiscalMFD", R{{Num(Ccf, 6)}}},
        {"ECF_NumeroCuponsCancelados", R{{Num(Cfc, 6)}}},
        {"ECF_NumeroOperacoesNaoFiscais", R{{Num(Gnf, 6)}}},
        {"ECF_ContadorComprovantesCreditoMFD", R{{Num(Cdc, 6)}}},
        {"ECF_ComprovantesNaoFiscaisNaoEmitidosMFD", R{{Num(Ncn, 6)}}},
        {"ECF_ContadorOperacoesNaoFiscaisCanceladasMFD", R{{Num(Nfc, 6)}}},
        {"ECF_ContadorRelatoriosGerenciaisMFD", R{{Num(Grg, 6)}}},
        {"ECF_NumeroReducoes", R{{Num(Crz, 6)}}},
        {"ECF_RetornaCOO", R{{Num(Coo, 6)}}},
        {"ECF_COO", R{{Num(PrimeiroCooDia, 6), Num(Coo, 6)}}},

        // Journal memory and the last Z reduction.
        {"ECF_PercentualLivreMFD", R{{"097"}}},
        {"ECF_TotalLivreMFD", R{{Num(130191196, 10)}}},
        {"ECF_TamanhoTotalMFD", R{{Num(134217728, 10)}}},
        {"ECF_ReducoesRestantesMFD", R{{Num(ReducoesPossiveis - Crz, 6)}}},
        {"ECF_TempoRestanteComprovanteMFD", R{{Num(0, 10)}}}, // no slip open
        {"ECF_DataMovimento", R{{"{data}"}}},
        {"ECF_DataHoraUltimoDocumentoMFD", R{{"{data}{hora}"}}},
        {"ECF_DataHoraReducao", R{{"{ontem}", "221530"}}},
        {"ECF_DataMovimentoUltimaReducaoMFD", R{{"{ontem}"}}},
        {"ECF_InicioFimCOOsMFD", R{{Num(1, 6), Num(Coo, 6)}}},
        {"ECF_InicioFimGTsMFD", R{{Num(0, 18), Num(GtAtual, 18)}}},
        {"ECF_GrandeTotalUltimaReducaoMFD", R{{Num(GtUltimaZ, 18)}}},

        // Peripherals: drawer closed, cheque station ready.
        {"ECF_VerificaEstadoGaveta", R{{1}}},
        {"ECF_VerificaEstadoGavetaStr", R{{"001"}}},
        {"ECF_VerificaStatusCheque", R{{1}}},
        {"ECF_VerificaStatusChequeStr", R{{"001"}}},
        {"ECF_LeituraChequeMFD", R{{"<34100123<0180000015>700012345678:"}}},
    };
    return t;
}

} // namespace

const Resposta *RespostaDe(ecf::Id id)
{
    // Indexed by Id once; a name the list lacks is simply never asked for.
    static const std::array<const Resposta *, ecf::TotalFuncoes> porId = [] {
        std::array<const Resposta *, ecf::TotalFuncoes> a{};
        static const std::vector<std::pair<std::string, Resposta>> todas = MontaRespostas();
        for (const auto &[nome, r] : todas)
            for (int i = 0; i < ecf::TotalFuncoes; ++i)
                if (nome == ecf::Funcoes[i].nome)
                    a[i] = &r;
        return a;
    }();
    return porId[size_t(id)];
}

std::string ComRelogio(std::string texto)
{
    if (texto.find('{') == std::string::npos)
        return texto;
    std::time_t agora = std::time(nullptr);
    std::tm hoje{}, ontem{};
    localtime_r(&agora, &hoje);
    ontem = hoje;
    ontem.tm_mday -= 1;
    ontem.tm_isdst = -1;
    std::mktime(&ontem);
    auto formata = [](const std::tm &t, const char *fmt) {
        char b[16];
        std::strftime(b, sizeof b, fmt, &t);
        return std::string(b);
    };
    const std::pair<std::string_view, std::string> marcas[] = {{"{data}", formata(hoje, "%d%m%y")},
                                                               {"{hora}", formata(hoje, "%H%M%S")},
                                                               {"{ontem}", formata(ontem, "%d%m%y")}};
    for (const auto &[marca, valor] : marcas)
        for (size_t p; (p = texto.find(marca)) != std::string::npos;)
            texto.replace(p, marca.size(), valor);
    return texto;
}

} // namespace talorix
