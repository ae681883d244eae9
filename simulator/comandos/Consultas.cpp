// The printer's answers to every query: status bytes, flags, the programmed tables in
// the fixed-width records the console walks, identification, the last document's
// figures, the day's accumulators and counters, the journal's figures and the record
// of the last Z reduction. Every answer comes from the state alone (never from the
// journal or the fiscal memory), so it costs the same on any day, and no query
// changes anything.
#include "comandos/Regras.h"
#include "execucao/Impressora.h"
#include "formatos/Valores.h"
#include "memoria/EstadoFisico.h"

#include <algorithm>
#include <ctime>

namespace talorix {

namespace {

// The electronic journal's capacity, in bytes.
constexpr long long TamanhoMfd = 134217728;
// Z reductions the fiscal memory holds.
constexpr int CapacidadeReducoes = 1825;
// Seconds a linked slip or a management report may stay open before it must be ended.
constexpr long long LimiteComprovante = 300;

// `v` in exactly `largura` digits: the low digits of a larger value, 0 for a negative
// one, so no answer ever shifts the fields that follow it.
std::string Fixo(long long v, int largura)
{
    if (v < 0)
        v = 0;
    long long teto = 1;
    for (int i = 0; i < largura && i < 18; ++i)
        teto *= 10;
    if (largura <= 18)
        v %= teto;
    return Num(v, largura);
}

std::string SimNao(bool b)
{
    return b ? "1" : "0";
}

// A DDMMYY date or HHMMSS time the state holds, or zeros while there is none.
std::string OuZeros(const std::string &s, size_t largura)
{
    return s.size() == largura && SoDigitos(s) ? s : std::string(largura, '0');
}

// Fixed-width records joined by commas: the separator is the gap byte after each
// record, which the readers skip.
template <class Lista, class F> std::string Registros(const Lista &lista, F campo)
{
    std::string r;
    for (const auto &x : lista) {
        if (!r.empty())
            r += ',';
        r += campo(x);
    }
    return r;
}

// A text cut or padded to `largura` characters of the paper (UTF-8 aware: one 1252
// byte each once converted).
std::string CampoTexto(const std::string &utf8, size_t largura)
{
    std::string r;
    size_t n = 0;
    for (size_t i = 0; i < utf8.size() && n < largura;) {
        size_t k = 1;
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0xF0)
            k = 4;
        else if (c >= 0xE0)
            k = 3;
        else if (c >= 0xC0)
            k = 2;
        r.append(utf8, i, k);
        i += k;
        ++n;
    }
    r.append(largura - n, ' ');
    return r;
}

bool CupomAberto(const Estado &e)
{
    return e.doc.tipo == TipoDocumento::CupomFiscal;
}

// A fiscal or non-fiscal receipt is open: the "last transaction" is the one in progress.
bool ReciboAberto(const Estado &e)
{
    return e.doc.tipo == TipoDocumento::CupomFiscal || e.doc.tipo == TipoDocumento::RecebimentoNaoFiscal;
}

// The rate position `i` is an ISS one.
bool PosicaoIss(const Estado &e, size_t i)
{
    return i < e.prog.aliquotas.size() && e.prog.aliquotas[i].tipo == 'S';
}

// The day's sales as the printer reckons them: net per tax (rates and fixed
// totalizers), and gross = net + discounts + cancellations.
struct Vendas {
    long long liquidaIcms = 0, liquidaIss = 0, brutaIcms = 0, brutaIss = 0;
};
Vendas VendasDoDia(const Estado &e)
{
    const Acumuladores &a = e.ac;
    Vendas v;
    for (size_t i = 0; i < a.porAliquota.size(); ++i)
        (PosicaoIss(e, i) ? v.liquidaIss : v.liquidaIcms) += a.porAliquota[i];
    v.liquidaIcms += a.ff + a.ii + a.nn;
    v.liquidaIss += a.fs + a.is + a.ns;
    v.brutaIcms = v.liquidaIcms + a.descontoIcms + a.cancelamentoIcms;
    v.brutaIss = v.liquidaIss + a.descontoIss + a.cancelamentoIss;
    return v;
}

// The adjustments of the receipt in progress.
struct Ajustes {
    long long acrescimos = 0, descontos = 0, cancelIcms = 0, cancelIss = 0;
};
Ajustes AjustesDoDocumento(const Documento &d)
{
    Ajustes r;
    for (const Item &i : d.itens) {
        if (i.cancelado) {
            (i.tributo == 'S' ? r.cancelIss : r.cancelIcms) += i.total + i.acrescimo - i.desconto;
            continue;
        }
        r.acrescimos += i.acrescimo;
        r.descontos += i.desconto;
    }
    if (!d.acrescimoSubtotalCancelado)
        r.acrescimos += d.acrescimoSubtotal;
    if (!d.descontoSubtotalCancelado)
        r.descontos += d.descontoSubtotal;
    return r;
}

// What each payment method received in the last receipt (the open one while a
// receipt is open).
std::vector<long long> PagoPorForma(const Estado &e)
{
    std::vector<long long> r(e.prog.formas.size(), 0);
    if (ReciboAberto(e)) {
        for (const Pagamento &p : e.doc.pagamentos)
            if (p.forma >= 0 && size_t(p.forma) < r.size())
                r[size_t(p.forma)] += p.valor;
    } else {
        for (size_t i = 0; i < r.size() && i < e.ultimo.porForma.size(); ++i)
            r[i] = e.ultimo.porForma[i];
    }
    return r;
}

// One character naming rate position `p` (0-based): 1 to 9, then A to G.
char IndicePosicao(size_t p)
{
    return p < 9 ? char('1' + p) : char('A' + (p - 9));
}

// A DDMMYYHHMMSS moment of the printer's clock as a time, or -1.
std::time_t Momento(const std::string &s)
{
    if (s.size() != 12 || !SoDigitos(s))
        return -1;
    std::tm t{};
    t.tm_mday = std::stoi(s.substr(0, 2));
    t.tm_mon = std::stoi(s.substr(2, 2)) - 1;
    t.tm_year = 100 + std::stoi(s.substr(4, 2));
    t.tm_hour = std::stoi(s.substr(6, 2));
    t.tm_min = std::stoi(s.substr(8, 2));
    t.tm_sec = std::stoi(s.substr(10, 2));
    t.tm_isdst = -1;
    return std::mktime(&t);
}

bool ZNoDia(const Estado &e)
{
    return e.temReducao && e.ultimaZ.dataMovimento == Hoje();
}

int ReducoesRestantes(const Estado &e)
{
    return std::max(0, CapacidadeReducoes - e.cont.crz);
}

// --- Answers of one value --------------------------------------------------------------

// Most queries answer one value computed from the state alone; each is a row of
// RegistraConsultas naming the function of the state that gives it.

// A number in exactly `Largura` digits.
template <auto Valor, int Largura> int Numero(Operacao &op)
{
    op.saida(0, Fixo(Valor(op.e), Largura));
    return 1;
}

// A text, as is.
template <auto Valor> int Texto(Operacao &op)
{
    op.saida(0, std::string(Valor(op.e)));
    return 1;
}

// "1" or "0".
template <auto Condicao> int Sim(Operacao &op)
{
    op.saida(0, SimNao(Condicao(op.e)));
    return 1;
}

// --- Status bytes ------------------------------------------------------------------

int RetornoImpressoraMFD(Operacao &op)
{
    const Status s = StatusAtual();
    op.saida(0, s.ack);
    op.saida(1, s.st1);
    op.saida(2, s.st2);
    op.saida(3, s.st3);
    return 1;
}

int RetornoImpressora(Operacao &op)
{
    const Status s = StatusAtual();
    op.saida(0, s.ack);
    op.saida(1, s.st1);
    op.saida(2, s.st2);
    return 1;
}

// --- Programmed tables ---------------------------------------------------------------

// Tax-rate codes, four digits each, in position order.
int RetornoAliquotas(Operacao &op)
{
    op.saida(0, Registros(op.e.prog.aliquotas, [](const Aliquota &a) { return Num(a.taxa, 4); }));
    return 1;
}

// Payment-method descriptions, 16 characters each.
int VerificaDescricaoFormasPagamento(Operacao &op)
{
    op.saida(
        0, Registros(op.e.prog.formas, [](const FormaPagamento &f) { return CampoTexto(f.descricao, 16); }));
    return 1;
}

// Type, position and rate of each programmed rate: "T11800".
int LerAliquotasComIndice(Operacao &op)
{
    const std::vector<Aliquota> &a = op.e.prog.aliquotas;
    std::string r;
    for (size_t i = 0; i < a.size(); ++i) {
        if (i)
            r += ',';
        r += a[i].tipo;
        r += IndicePosicao(i);
        r += Num(a[i].taxa, 4);
    }
    op.saida(0, r);
    return 1;
}

int VerificaTotalizadoresNaoFiscaisEx(Operacao &op)
{
    op.saida(0, Registros(op.e.prog.totalizadores, [](const std::string &t) { return CampoTexto(t, 15); }));
    return 1;
}

int VerificaRelatorioGerencialProgMFD(Operacao &op)
{
    op.saida(0, Registros(op.e.prog.relatorios, [](const std::string &t) { return CampoTexto(t, 19); }));
    return 1;
}

// Records of 58 bytes per method: description (16), received today (20), received
// in the last receipt (20), TEF flag (1), separator.
int VerificaFormasPagamento(Operacao &op)
{
    const Estado &e = op.e;
    const std::vector<long long> cupom = PagoPorForma(e);
    std::string r;
    for (size_t i = 0; i < e.prog.formas.size(); ++i) {
        if (i)
            r += ',';
        const long long dia = i < e.ac.porForma.size() ? e.ac.porForma[i] : 0;
        r += CampoTexto(e.prog.formas[i].descricao, 16) + Fixo(dia, 20) + Fixo(cupom[i], 20) +
             SimNao(e.prog.formas[i].tef);
    }
    op.saida(0, r);
    return 1;
}

// Ten amounts (discount, surcharge, cancellation, net and gross sales, ICMS then ISS),
// three gap bytes, 22 tax records of 19 bytes (the 16 rate positions, then FF, II, NN
// in ICMS and FS, IS, NS in ISS), and the non-fiscal discount, surcharge and
// cancellation.
int TotaisVenda(Operacao &op)
{
    const Estado &e = op.e;
    const Acumuladores &a = e.ac;
    const Vendas v = VendasDoDia(e);
    std::string r;
    for (long long x : {a.descontoIcms, a.descontoIss, a.acrescimoIcms, a.acrescimoIss, a.cancelamentoIcms,
                        a.cancelamentoIss, v.liquidaIcms, v.liquidaIss, v.brutaIcms, v.brutaIss})
        r += Fixo(x, 14);
    r += "000";
    for (size_t i = 0; i < size_t(PosicoesAliquota); ++i) {
        const long long total = i < a.porAliquota.size() ? a.porAliquota[i] : 0;
        if (i < e.prog.aliquotas.size())
            r += e.prog.aliquotas[i].tipo + Num(e.prog.aliquotas[i].taxa, 4);
        else
            r += " 0000";
        r += Fixo(total, 14);
    }
    const std::pair<const char *, long long> fixos[] = {{"TFF  ", a.ff}, {"TII  ", a.ii}, {"TNN  ", a.nn},
                                                        {"SFS  ", a.fs}, {"SIS  ", a.is}, {"SNS  ", a.ns}};
    for (const auto &[codigo, total] : fixos)
        r += codigo + Fixo(total, 14);
    for (long long x : {a.descontoNf, a.acrescimoNf, a.cancelamentoNf})
        r += Fixo(x, 14);
    op.saida(0, r);
    return 1;
}

// Records of 34 bytes per non-fiscal totalizer: name (19) and the day's amount (15).
int VerificaRecebimentoNaoFiscalMFD(Operacao &op)
{
    const Estado &e = op.e;
    std::string r;
    for (size_t i = 0; i < e.prog.totalizadores.size(); ++i)
        r += CampoTexto(e.prog.totalizadores[i], 19) +
             Fixo(i < e.ac.porTotalizador.size() ? e.ac.porTotalizador[i] : 0, 15);
    op.saida(0, r);
    return 1;
}

// --- Flags and document status -------------------------------------------------------

int FlagsFiscais(Operacao &op)
{
    const Estado &e = op.e;
    int f = 0;
    if (CupomAberto(e))
        f |= 1 << 0;
    if (CupomAberto(e) && e.doc.fase != Fase::Itens)
        f |= 1 << 1; // the closing has started
    if (e.prog.horarioVerao)
        f |= 1 << 2;
    if (ZNoDia(e))
        f |= 1 << 4;
    if (CupomAberto(e) || e.ultimo.cancelavel)
        f |= 1 << 5;
    if (ReducoesRestantes(e) == 0 || (EstadosFisicos() & fisico::MemoriaFiscalCheia))
        f |= 1 << 6;
    op.saida(0, f);
    return 1;
}

// The low-paper sensor is on and discounts in ISS are taken as programmed; the paper
// runs low only when the panel says so, there is no automatic Z and the printer is on
// line (switched off, it does not answer).
int FlagsFiscais3MFD(Operacao &op)
{
    op.saida(0, (EstadosFisicos() & fisico::PoucoPapel ? 1 << 0 : 0) | (1 << 1) |
                    (op.e.prog.descontoIssPermitido ? 1 << 4 : 0));
    return 1;
}

// Fiscal printer with drawer and cutter.
int VerificaTipoImpressora(Operacao &op)
{
    op.saida(0, 2);
    return 1;
}

int StatusEstendidoMFD(Operacao &op)
{
    const Estado &e = op.e;
    const TipoDocumento t = e.doc.tipo;
    int s = 0;
    if (t == TipoDocumento::RecebimentoNaoFiscal)
        s |= 1 << 0;
    if (t == TipoDocumento::Vinculado)
        s |= 1 << 1;
    if (t == TipoDocumento::Gerencial)
        s |= 1 << 2;
    if (ReciboAberto(e) && e.doc.fase != Fase::Itens)
        s |= 1 << 3;
    // The non-fiscal receipt in progress, or the last one finished, may be cancelled.
    if (t == TipoDocumento::RecebimentoNaoFiscal ||
        (t == TipoDocumento::Nenhum && e.naoFiscal.cooRecebimento != 0 &&
         e.naoFiscal.cooRecebimento == e.cont.coo))
        s |= 1 << 5;
    // The last linked slip may still be reversed (once).
    if (t == TipoDocumento::Nenhum && e.naoFiscal.cooVinculado != 0 && !e.naoFiscal.estornado)
        s |= 1 << 6;
    op.saida(0, s);
    return 1;
}

int VerificaModeloEcf(Operacao &op)
{
    return op.e.id.codigoModelo;
}

std::string DataMovimentoAtual(const Estado &e)
{
    return e.dia.aberto ? OuZeros(e.dia.dataMovimento, 6) : std::string(6, '0');
}

// RFD on, journal present, model code, the two serial numbers, the fiscal memory's
// cradle, the reductions and the movement date.
int GeraRFD(Operacao &op)
{
    const Estado &e = op.e;
    std::string r = "11";
    r += Fixo(e.id.codigoModelo, 2);
    r += CampoTexto(e.id.serie, 20);
    r += CampoTexto(e.id.serieMfd, 20);
    r += "1";
    r += Fixo(e.cont.crz, 4);
    r += DataMovimentoAtual(e);
    op.saida(0, r);
    return 1;
}

// --- Identification and programming ------------------------------------------------

int MarcaModeloTipoImpressoraMFD(Operacao &op)
{
    op.saida(0, op.e.id.marca);
    op.saida(1, op.e.id.modelo);
    op.saida(2, op.e.id.tipo);
    return 1;
}
int CGC_IE(Operacao &op)
{
    op.saida(0, op.e.id.cnpj);
    op.saida(1, op.e.id.ie);
    return 1;
}
// The header lines, one after the other with CR LF between them.
int ClicheProprietario(Operacao &op)
{
    std::string r;
    for (const std::string &l : op.e.id.cliche)
        r += (r.empty() ? "" : "\r\n") + l;
    op.saida(0, r);
    return 1;
}
int DataHoraImpressora(Operacao &op)
{
    op.saida(0, Hoje());
    op.saida(1, Agora());
    return 1;
}
int CasasDecimaisProgramada(Operacao &op)
{
    op.saida(0, std::to_string(op.e.prog.casasUnitario));
    op.saida(1, std::to_string(op.e.prog.casasQuantidade));
    return 1;
}
// --- The last document ---------------------------------------------------------------

// The code of the document in progress, or of the last one finished ("   " before any).
std::string TipoUltimoDocumento(const Estado &e)
{
    std::string t;
    switch (e.doc.tipo) {
    case TipoDocumento::CupomFiscal:
        t = "CF ";
        break;
    case TipoDocumento::RecebimentoNaoFiscal:
        t = "CNF";
        break;
    case TipoDocumento::Vinculado:
        t = e.naoFiscal.estornoAberto ? "ECD" : "CCD";
        break;
    case TipoDocumento::Gerencial:
        t = "RG ";
        break;
    case TipoDocumento::Nenhum:
        t = e.ultimo.tipo;
        break;
    }
    return CampoTexto(t, 3);
}

// The subtotal of the non-fiscal receipt in progress, or of the last document when it
// was one; zero otherwise.
long long SubtotalNaoFiscal(const Estado &e)
{
    long long v = 0;
    if (e.doc.tipo == TipoDocumento::RecebimentoNaoFiscal)
        v = TotalDocumento(e.doc);
    else if (e.doc.tipo == TipoDocumento::Nenhum && e.ultimo.tipo == "CNF")
        v = e.ultimo.subtotal;
    return v;
}

// --- Counters ------------------------------------------------------------------------

// The day's first COO (0 before the day's first document) and the current one.
int COO(Operacao &op)
{
    op.saida(0, Fixo(op.e.cont.primeiroCooDia, 6));
    op.saida(1, Fixo(op.e.cont.coo, 6));
    return 1;
}

// --- The journal and the last Z reduction ------------------------------------------

long long LivreMfd(const Estado &e)
{
    return std::max(0LL, TamanhoMfd - e.bytesMfd);
}

// Seconds left to end the linked slip or management report in progress; 0 when none.
long long TempoRestanteComprovante(const Estado &e)
{
    long long resta = 0;
    if (e.doc.tipo == TipoDocumento::Vinculado || e.doc.tipo == TipoDocumento::Gerencial) {
        const std::time_t inicio = Momento(e.dia.dataHoraUltimoDocumento);
        resta = inicio < 0
                    ? LimiteComprovante
                    : std::clamp<long long>(LimiteComprovante - (Relogio() - inicio), 0, LimiteComprovante);
    }
    return resta;
}

int DataHoraReducao(Operacao &op)
{
    const Estado &e = op.e;
    op.saida(0, e.temReducao ? OuZeros(e.ultimaZ.data, 6) : std::string(6, '0'));
    op.saida(1, e.temReducao ? OuZeros(e.ultimaZ.hora, 6) : std::string(6, '0'));
    return 1;
}
// The first and last COO the journal holds (zeros while it holds none).
int InicioFimCOOsMFD(Operacao &op)
{
    const Estado &e = op.e;
    op.saida(0, Fixo(e.cont.coo > 0 ? e.cooInicialMfd : 0, 6));
    op.saida(1, Fixo(e.cont.coo, 6));
    return 1;
}
// The grand total when the journal started (the printer's first, zero) and now.
int InicioFimGTsMFD(Operacao &op)
{
    op.saida(0, Fixo(0, 18));
    op.saida(1, Fixo(op.e.grandeTotal, 18));
    return 1;
}
// The last Z reduction as one record of 1278 characters. The bytes the console does
// not read hold "0"; an amount of 15 (the grand total of 19) has one such byte after
// its digits. With no reduction yet every field is zero.
std::string RegistroReducao(const Reducao &z, bool existe)
{
    const Acumuladores &a = z.ac;
    auto de = [](const auto &v, size_t i) -> long long { return i < v.size() ? v[i] : 0; };
    std::string r;
    r += "0";                             // 0
    r += existe && !z.manual ? "1" : "0"; // 1: started by command ("0") or by itself
    r += "0";                             // 2
    r += Fixo(z.cro, 5);                  // 3: CRO
    r += Fixo(z.crz, 5);                  // 8: CRZ
    r += Fixo(z.coo, 7);                  // 13: COO
    r += Fixo(z.gnf, 7);                  // 20: GNF
    r += Fixo(z.ccf, 7);                  // 27: CCF
    r += Fixo(z.grg, 7);                  // 34: GRG
    r += Fixo(z.cfd, 7);                  // 41: CFD
    r += Fixo(z.nfc, 5);                  // 48: NFC
    r += Fixo(z.cfc, 5);                  // 53: CFC
    for (size_t i = 0; i < 30; ++i)       // 58: CON per non-fiscal totalizer
        r += Fixo(de(a.contaTotalizador, i), 4);
    r += "0";                       // 178
    for (size_t i = 0; i < 30; ++i) // 179: CER per management report
        r += Fixo(de(a.contaRelatorio, i), 4);
    r += "0";                                             // 299
    r += Fixo(z.cdc, 5);                                  // 300: CDC
    r += std::string(10, '0');                            // 305
    r += Fixo(z.gt, 18) + "0";                            // 315: grand total
    for (size_t i = 0; i < size_t(PosicoesAliquota); ++i) // 334: partial totals by position
        r += Fixo(a.porAliquota[i], 14);
    r += "0"; // 558
    // 559: exempt, non-incidence and tax substitution in ICMS, the same in ISSQN, then
    // discount, surcharge and cancellation in ICMS and in ISSQN.
    for (long long v : {a.ii, a.nn, a.ff, a.is, a.ns, a.fs, a.descontoIcms, a.descontoIss, a.acrescimoIcms,
                        a.acrescimoIss, a.cancelamentoIcms, a.cancelamentoIss})
        r += Fixo(v, 14) + "0";
    r += std::string(1132 - 739, '0'); // 739
    // 1132: withdrawals, supplies, non-fiscal cancellations, discounts, surcharges.
    for (long long v : {a.sangria, a.suprimento, a.cancelamentoNf, a.descontoNf, a.acrescimoNf})
        r += Fixo(v, 14) + "0";
    for (size_t i = 0; i < size_t(PosicoesAliquota); ++i) // 1207: the rates by position
        r += i < z.aliquotas.size() ? Fixo(z.aliquotas[i].taxa, 4) : "0000";
    r += "0";                                                        // 1271
    r += existe ? OuZeros(z.dataMovimento, 6) : std::string(6, '0'); // 1272: its fiscal day
    return r;
}

int DadosUltimaReducaoMFD(Operacao &op)
{
    const Estado &e = op.e;
    op.saida(0, e.temReducao ? RegistroReducao(e.ultimaZ, true) : RegistroReducao(Reducao{}, false));
    return 1;
}

// The status of the last command.
void RegistraRetorno()
{
    using ecf::Id;
    const auto C = Tipo::Consulta;
    Registra(Id::RetornoImpressoraMFD, RetornoImpressoraMFD, C);
    Registra(Id::RetornoImpressora, RetornoImpressora, C);
}

// The programmed tables: rates, payment methods, totalizers, reports.
void RegistraTabelas()
{
    using ecf::Id;
    const auto C = Tipo::Consulta;
    Registra(Id::RetornoAliquotas, RetornoAliquotas, C);
    Registra(Id::VerificaDescricaoFormasPagamento, VerificaDescricaoFormasPagamento, C);
    Registra(Id::LerAliquotasComIndice, LerAliquotasComIndice, C);
    Registra(Id::VerificaTotalizadoresNaoFiscaisEx, VerificaTotalizadoresNaoFiscaisEx, C);
    Registra(Id::VerificaRelatorioGerencialProgMFD, VerificaRelatorioGerencialProgMFD, C);
    Registra(Id::VerificaFormasPagamento, VerificaFormasPagamento, C);
    Registra(Id::TotaisVenda, TotaisVenda, C);
    Registra(Id::VerificaRecebimentoNaoFiscalMFD, VerificaRecebimentoNaoFiscalMFD, C);
}

// The flags and the state of the documents and of the day.
void RegistraSinalizadores()
{
    using ecf::Id;
    const auto C = Tipo::Consulta;
    Registra(Id::FlagsFiscais, FlagsFiscais, C);
    Registra(Id::FlagsFiscais3MFD, FlagsFiscais3MFD, C);
    Registra(Id::VerificaTipoImpressora, VerificaTipoImpressora, C);
    Registra(Id::StatusEstendidoMFD, StatusEstendidoMFD, C);
    Registra(Id::StatusCupomFiscal, Sim<CupomAberto>, C);
    Registra(Id::StatusRelatorioGerencial,
             Sim<[](const Estado &e) { return e.doc.tipo == TipoDocumento::Gerencial; }>, C);
    Registra(Id::StatusComprovanteNaoFiscalVinculado,
             Sim<[](const Estado &e) { return e.doc.tipo == TipoDocumento::Vinculado; }>, C);
    Registra(Id::VerificaModeloEcf, VerificaModeloEcf, C);
    Registra(Id::VerificaHorarioVerao, Sim<[](const Estado &e) { return e.prog.horarioVerao; }>, C);
    Registra(Id::VerificaZPendente, Sim<ReducaoPendente>, C);
    // A fiscal day is open for today's movement.
    Registra(Id::VerificaDiaAberto, Sim<[](const Estado &e) { return e.dia.aberto && !ReducaoPendente(e); }>,
             C);
    Registra(Id::VerificaFlagCorteMFD, Texto<[](const Estado &e) {
                 return std::to_string(e.prog.acaoCorte >= 0 && e.prog.acaoCorte <= 2 ? e.prog.acaoCorte : 1);
             }>,
             C);
    Registra(Id::GeraRFD, GeraRFD, C);
}

// The printer and its owner: type, versions, serial numbers, identification, clock, settings.
void RegistraIdentificacao()
{
    using ecf::Id;
    const auto C = Tipo::Consulta;
    // Thermal mechanism with electronic journal.
    Registra(Id::RetornaTipoEcf, Texto<[](const Estado &) { return "1"; }>, C);
    Registra(Id::VersaoDll, Texto<[](const Estado &e) { return e.id.versaoDll; }>, C);
    Registra(Id::VersaoFirmware, Texto<[](const Estado &e) { return e.id.firmware; }>, C);
    Registra(Id::NumeroSerieMFD, Texto<[](const Estado &e) { return e.id.serie; }>, C);
    Registra(Id::NumeroSerieMemoriaMFD, Texto<[](const Estado &e) { return e.id.serieMfd; }>, C);
    Registra(Id::MarcaModeloTipoImpressoraMFD, MarcaModeloTipoImpressoraMFD, C);
    Registra(Id::CGC_IE, CGC_IE, C);
    Registra(Id::CNPJMFD, Texto<[](const Estado &e) { return e.id.cnpj; }>, C);
    Registra(Id::InscricaoEstadualMFD, Texto<[](const Estado &e) { return e.id.ie; }>, C);
    Registra(Id::InscricaoMunicipalMFD, Texto<[](const Estado &e) { return e.id.im; }>, C);
    Registra(Id::NumeroSubstituicoesProprietario,
             Numero<[](const Estado &e) { return e.id.substituicoesProprietario; }, 5>, C);
    Registra(Id::SimboloMoeda, Texto<[](const Estado &e) { return e.id.simboloMoeda; }>, C);
    Registra(Id::ClicheProprietario, ClicheProprietario, C);
    Registra(Id::NumeroLoja, Numero<[](const Estado &e) { return e.id.loja; }, 4>, C);
    Registra(Id::NumeroCaixa, Numero<[](const Estado &e) { return e.id.caixa; }, 4>, C);
    Registra(Id::DataHoraImpressora, DataHoraImpressora, C);
    // Normal, not under technical intervention.
    Registra(Id::VerificaModoOperacao, Texto<[](const Estado &) { return "1"; }>, C);
    Registra(Id::CasasDecimaisProgramada, CasasDecimaisProgramada, C);
    Registra(Id::VerificaTruncamento, Sim<[](const Estado &e) { return e.prog.truncamento; }>, C);
}

// The document in progress or the last one: its kind, subtotal, payment and adjustments.
void RegistraUltimoDocumento()
{
    using ecf::Id;
    const auto C = Tipo::Consulta;
    Registra(Id::TipoUltimoDocumento, Texto<TipoUltimoDocumento>, C);
    Registra(
        Id::SubTotal,
        Numero<[](const Estado &e) { return ReciboAberto(e) ? TotalDocumento(e.doc) : e.ultimo.subtotal; },
               14>,
        C);
    Registra(Id::SubTotalComprovanteNaoFiscalMFD, Numero<SubtotalNaoFiscal, 14>, C);
    Registra(Id::ValorPagoUltimoCupom,
             Numero<[](const Estado &e) { return ReciboAberto(e) ? TotalPago(e.doc) : e.ultimo.pago; }, 14>,
             C);
    Registra(Id::NumeroCupom, Numero<[](const Estado &e) { return e.cont.coo; }, 6>, C);
    // The number of the last item sold in the receipt in progress (cancelled items keep
    // their numbers); 0 while no receipt is open or none has been sold yet.
    Registra(Id::UltimoItemVendido,
             Numero<[](const Estado &e) {
                 return CupomAberto(e) && !e.doc.itens.empty() ? e.doc.itens.back().numero : 0;
             },
                    4>,
             C);
    Registra(Id::ValorAcrescimosUltimoCupom,
             Numero<[](const Estado &e) {
                 return ReciboAberto(e) ? AjustesDoDocumento(e.doc).acrescimos : e.ultimo.acrescimos;
             },
                    14>,
             C);
    Registra(Id::ValorDescontosUltimoCupom,
             Numero<[](const Estado &e) {
                 return ReciboAberto(e) ? AjustesDoDocumento(e.doc).descontos : e.ultimo.descontos;
             },
                    14>,
             C);
    Registra(Id::ValorCancelamentosUltimoCupom,
             Numero<[](const Estado &e) {
                 return CupomAberto(e) ? AjustesDoDocumento(e.doc).cancelIcms : e.ultimo.cancelamentosIcms;
             },
                    14>,
             C);
    Registra(Id::ValorCancelamentosUltimoCupomISS,
             Numero<[](const Estado &e) {
                 return CupomAberto(e) ? AjustesDoDocumento(e.doc).cancelIss : e.ultimo.cancelamentosIss;
             },
                    14>,
             C);
}

// The day's totals.
void RegistraTotaisDoDia()
{
    using ecf::Id;
    const auto C = Tipo::Consulta;
    Registra(Id::Acrescimos,
             Numero<[](const Estado &e) { return e.ac.acrescimoIcms + e.ac.acrescimoIss; }, 18>, C);
    Registra(Id::Descontos, Numero<[](const Estado &e) { return e.ac.descontoIcms + e.ac.descontoIss; }, 18>,
             C);
    Registra(Id::Cancelamentos,
             Numero<[](const Estado &e) { return e.ac.cancelamentoIcms + e.ac.cancelamentoIss; }, 18>, C);
    Registra(Id::GrandeTotal, Numero<[](const Estado &e) { return e.grandeTotal; }, 18>, C);
    Registra(Id::VendaBruta,
             Numero<[](const Estado &e) {
                 const Vendas v = VendasDoDia(e);
                 return v.brutaIcms + v.brutaIss;
             },
                    18>,
             C);
    Registra(Id::RetornaAcrescimoNF, Numero<[](const Estado &e) { return e.ac.acrescimoNf; }, 18>, C);
    Registra(Id::RetornaDescontoNF, Numero<[](const Estado &e) { return e.ac.descontoNf; }, 18>, C);
    Registra(Id::RetornaCancelamentoNF, Numero<[](const Estado &e) { return e.ac.cancelamentoNf; }, 18>, C);
    Registra(Id::RetornaTroco, Numero<[](const Estado &e) { return e.ac.troco; }, 18>, C);
}

// The counters.
void RegistraContadores()
{
    using ecf::Id;
    const auto C = Tipo::Consulta;
    Registra(Id::NumeroIntervencoes, Numero<[](const Estado &e) { return e.cont.cro; }, 6>, C);
    Registra(Id::ContadorCupomFiscalMFD, Numero<[](const Estado &e) { return e.cont.ccf; }, 6>, C);
    Registra(Id::NumeroCuponsCancelados, Numero<[](const Estado &e) { return e.cont.cfc; }, 6>, C);
    Registra(Id::NumeroOperacoesNaoFiscais, Numero<[](const Estado &e) { return e.cont.gnf; }, 6>, C);
    Registra(Id::ContadorComprovantesCreditoMFD, Numero<[](const Estado &e) { return e.cont.cdc; }, 6>, C);
    Registra(Id::ComprovantesNaoFiscaisNaoEmitidosMFD, Numero<[](const Estado &e) { return e.cont.ncn; }, 6>,
             C);
    Registra(Id::ContadorOperacoesNaoFiscaisCanceladasMFD,
             Numero<[](const Estado &e) { return e.cont.nfc; }, 6>, C);
    Registra(Id::ContadorRelatoriosGerenciaisMFD, Numero<[](const Estado &e) { return e.cont.grg; }, 6>, C);
    // The counter the Z reduction records as CFD.
    Registra(Id::ContadorFitaDetalheMFD, Numero<[](const Estado &e) { return e.cont.cfd; }, 6>, C);
    Registra(Id::NumeroReducoes, Numero<[](const Estado &e) { return e.cont.crz; }, 6>, C);
    Registra(Id::RetornaCOO, Numero<[](const Estado &e) { return e.cont.coo; }, 6>, C);
    Registra(Id::COO, COO, C);
}

// The journal memory, the dates and the last Z reduction.
void RegistraMemoria()
{
    using ecf::Id;
    const auto C = Tipo::Consulta;
    Registra(Id::PercentualLivreMFD,
             Numero<[](const Estado &e) { return (LivreMfd(e) * 100 + TamanhoMfd / 2) / TamanhoMfd; }, 3>, C);
    Registra(Id::TotalLivreMFD, Numero<LivreMfd, 10>, C);
    Registra(Id::TamanhoTotalMFD, Numero<[](const Estado &) { return TamanhoMfd; }, 10>, C);
    Registra(Id::ReducoesRestantesMFD, Numero<ReducoesRestantes, 6>, C);
    Registra(Id::TempoRestanteComprovanteMFD, Numero<TempoRestanteComprovante, 10>, C);
    Registra(Id::DataMovimento, Texto<DataMovimentoAtual>, C);
    Registra(Id::DataHoraUltimoDocumentoMFD,
             Texto<[](const Estado &e) { return OuZeros(e.dia.dataHoraUltimoDocumento, 12); }>, C);
    Registra(Id::DataHoraReducao, DataHoraReducao, C);
    Registra(Id::DataMovimentoUltimaReducaoMFD, Texto<[](const Estado &e) {
                 return e.temReducao ? OuZeros(e.ultimaZ.dataMovimento, 6) : std::string(6, '0');
             }>,
             C);
    Registra(Id::InicioFimCOOsMFD, InicioFimCOOsMFD, C);
    Registra(Id::InicioFimGTsMFD, InicioFimGTsMFD, C);
    Registra(Id::GrandeTotalUltimaReducaoMFD,
             Numero<[](const Estado &e) { return e.temReducao ? e.ultimaZ.gt : 0; }, 18>, C);
    Registra(Id::DadosUltimaReducaoMFD, DadosUltimaReducaoMFD, C);
}

} // namespace

void RegistraConsultas()
{
    RegistraRetorno();
    RegistraTabelas();
    RegistraSinalizadores();
    RegistraIdentificacao();
    RegistraUltimoDocumento();
    RegistraTotaisDoDia();
    RegistraContadores();
    RegistraMemoria();
}

} // namespace talorix
