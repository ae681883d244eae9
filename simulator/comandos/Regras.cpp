/*
 * Implements the checks and bookkeeping that the printer's commands share. PreparaMovimento checks
 * and opens the fiscal day, and ProximoCoo then numbers the new document. The lookups turn console
 * text into indexes into the programmed payment methods and tax rates. The item, total and payment
 * sums feed EfetuaPagamento. Everything reads and writes the one Estado passed in, so a command
 * calls PreparaMovimento before ProximoCoo for the new COO to fall inside an open day; refusals
 * return op.Recusa's value and success returns 1.
 */
#include "comandos/Regras.h"

#include "execucao/Papel.h"
#include "formatos/Valores.h"

#include <cctype>
#include <nlohmann/json.hpp>

namespace talorix {

bool ReducaoPendente(const Estado &e)
{
    // A day left open from an earlier date also counts as pending, so a day opened yesterday and
    // never reduced blocks today's first document.
    return e.dia.reducaoPendente || (e.dia.aberto && e.dia.dataMovimento != Hoje());
}

int PreparaMovimento(Operacao &op)
{
    Estado &e = op.e;
    if (ReducaoPendente(e))
        return op.Recusa(st3::AguardandoRz);
    if (!e.dia.aberto) {
        // Once today's Z reduction is made the day stays closed, since reopening it would put
        // movement after that reduction.
        if (e.temReducao && e.ultimaZ.dataMovimento == Hoje())
            return op.Recusa(st3::BloqueioPorRz);
        e.dia.aberto = true;
        e.dia.dataMovimento = Hoje();
        // Zero means the new day has no document yet; the next ProximoCoo call fills in the first
        // COO.
        e.cont.primeiroCooDia = 0;
        // Snapshots the grand total as it stands when the day opens.
        e.gtInicioDia = e.grandeTotal;
    }
    return 1;
}

int ProximoCoo(Estado &e)
{
    // The COO wraps at six digits, so 999999 is followed by 1.
    e.cont.coo = e.cont.coo >= 999999 ? 1 : e.cont.coo + 1;
    // Only the first document after PreparaMovimento cleared this field records itself as the
    // day's first.
    if (e.cont.primeiroCooDia == 0)
        e.cont.primeiroCooDia = e.cont.coo;
    e.dia.dataHoraUltimoDocumento = Hoje() + Agora();
    e.ultimo.cancelavel = false; // a later document: the last receipt can no longer be cancelled
    return e.cont.coo;
}

bool DocumentoAberto(const Estado &e)
{
    return e.doc.tipo != TipoDocumento::Nenhum;
}

int RecusaDocumentoAberto(Operacao &op)
{
    // Maps the open document's type to its refusal; with no document open the switch falls through
    // to the generic refusal.
    switch (op.e.doc.tipo) {
    case TipoDocumento::CupomFiscal:
        return op.Recusa(st3::CupomFiscalAberto);
    case TipoDocumento::RecebimentoNaoFiscal:
        return op.Recusa(st3::CupomNaoFiscalAberto);
    case TipoDocumento::Vinculado:
        return op.Recusa(st3::ComprovanteAberto);
    case TipoDocumento::Gerencial:
        return op.Recusa(st3::RelatorioGerencialNaoPermitido);
    case TipoDocumento::Nenhum:
        break;
    }
    return op.Recusa(st3::ComandoNaoEfetivado);
}

namespace {

// Trims blanks at both ends and lowercases byte by byte; the unsigned char cast keeps bytes above
// 127 valid input for tolower.
std::string Normaliza(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    std::string r;
    for (char c : s)
        r += char(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

} // namespace

int IndiceForma(const Estado &e, std::string_view descricao)
{
    const std::string d = Normaliza(descricao);
    if (d.empty())
        return -1;
    // Names are tried first, so a method whose description is itself digits wins over the index
    // reading.
    for (size_t i = 0; i < e.prog.formas.size(); ++i)
        if (Normaliza(e.prog.formas[i].descricao) == d)
            return int(i);
    // One or two digits are a one-based index: "01" or "1" gives 0, while "00" gives -1 and fails
    // the bounds check.
    if (d.size() <= 2 && SoDigitos(d)) {
        const int i = std::stoi(d) - 1;
        if (i >= 0 && i < int(e.prog.formas.size()))
            return i;
    }
    return -1;
}

CodigoAliquota LeAliquota(const Estado &e, std::string_view c)
{
    CodigoAliquota r;
    // Only trailing blanks are dropped; with a leading blank no form below matches and valido
    // stays false.
    while (!c.empty() && c.back() == ' ')
        c.remove_suffix(1);
    std::string s;
    for (char ch : c)
        s += char(std::toupper(static_cast<unsigned char>(ch)));
    // Fixed totalizers match bare ("FF") or after one of T, S, F, I, N ("TFF", "SNS"); the code's
    // second letter picks the tax, so FS, IS and NS are ISS and the others ICMS.
    for (const char *fixo : {"FF", "II", "NN", "FS", "IS", "NS"}) {
        if (s == fixo ||
            (s.size() == 3 && (s[0] == 'T' || s[0] == 'S' || s[0] == 'F' || s[0] == 'I' || s[0] == 'N') &&
             s.substr(1) == fixo)) {
            r.valido = true;
            r.fixo = fixo;
            r.tributo = fixo[1] == 'S' ? 'S' : 'T';
            return r;
        }
    }
    // Two digits are always valid as a position; an unprogrammed one, or "00", leaves posicao -1
    // and tributo 'T'.
    if (s.size() == 2 && SoDigitos(s)) { // a position
        r.valido = true;
        const int p = std::stoi(s) - 1;
        if (p >= 0 && p < int(e.prog.aliquotas.size())) {
            r.posicao = p;
            r.tributo = e.prog.aliquotas[size_t(p)].tipo;
        }
        return r;
    }
    // "T1800" / "S0500" name the tax; a bare "0500" names whichever programmed rate has that
    // value, ICMS or ISS, when exactly one has it.
    char tipo = 0;
    std::string taxa = s;
    // A five-character code led by T or S names the tax: "T1800" leaves tipo 'T' and taxa "1800".
    if (s.size() == 5 && (s[0] == 'T' || s[0] == 'S')) {
        tipo = s[0];
        taxa = s.substr(1);
    }
    // Anything other than exactly four digits returns with valido false.
    if (taxa.size() != 4 || !SoDigitos(taxa))
        return r;
    r.valido = true;
    r.tributo = tipo ? tipo : 'T';
    const int v = std::stoi(taxa);
    int achadas = 0;
    // Counts the rates with this value (and this tax when named) and keeps the first; "1800" with
    // 1800 at positions 2 and 5 counts 2, and with none the code is valid but posicao stays -1.
    for (size_t i = 0; i < e.prog.aliquotas.size(); ++i) {
        const auto &a = e.prog.aliquotas[i];
        if (a.taxa != v || (tipo && a.tipo != tipo))
            continue;
        if (achadas++ == 0) {
            r.posicao = int(i);
            r.tributo = a.tipo;
        }
    }
    if (achadas > 1) { // a bare value two rates share names neither
        r.posicao = -1;
        r.tributo = 'T';
    }
    return r;
}

void Soma(std::vector<long long> &a, size_t i, long long v)
{
    // Grows with zeros so any index works: Soma(a, 3, v) on an empty vector leaves {0,0,0,v}.
    if (a.size() <= i)
        a.resize(i + 1, 0);
    a[i] += v;
}

void Conta(std::vector<int> &a, size_t i)
{
    if (a.size() <= i)
        a.resize(i + 1, 0);
    ++a[i];
}

long long ValorItem(const Item &i)
{
    // A cancelled item adds nothing, its adjustments included.
    return i.cancelado ? 0 : i.total + i.acrescimo - i.desconto;
}

long long SomaItens(const Documento &d)
{
    long long t = 0;
    for (const Item &i : d.itens)
        t += ValorItem(i);
    return t;
}

long long TotalDocumento(const Documento &d)
{
    long long t = SomaItens(d);
    // Each subtotal adjustment counts unless its own cancellation flag is set: items 1000,
    // surcharge 50 and a cancelled discount of 100 give 1050.
    if (!d.acrescimoSubtotalCancelado)
        t += d.acrescimoSubtotal;
    if (!d.descontoSubtotalCancelado)
        t -= d.descontoSubtotal;
    return t;
}

long long TotalPago(const Documento &d)
{
    long long t = 0;
    for (const Pagamento &p : d.pagamentos)
        t += p.valor;
    return t;
}

int EfetuaPagamento(Operacao &op, const std::string &forma, long long valor, const std::string &mensagem,
                    int parcelas)
{
    Estado &e = op.e;
    Documento &d = e.doc;
    // An open document that is not a receipt gets its own type's refusal; with none open the
    // receipt-closed refusal applies.
    if (d.tipo != TipoDocumento::CupomFiscal && d.tipo != TipoDocumento::RecebimentoNaoFiscal)
        return d.tipo == TipoDocumento::Nenhum ? op.Recusa(st3::CupomFiscalFechado)
                                               : RecusaDocumentoAberto(op);
    // Still in the item phase, an empty receipt and one with items get different refusals.
    if (d.fase == Fase::Itens)
        return op.Recusa(d.itens.empty() ? (d.tipo == TipoDocumento::CupomFiscal ? st3::CupomFiscalSemItem
                                                                                 : st3::CupomNaoFiscalSemItem)
                                         : st3::CupomNaoTotalizado);
    if (d.fase == Fase::Pago)
        return op.Recusa(st3::FormasPagamentoEncerradas);
    const int f = IndiceForma(e, forma);
    if (f < 0)
        return op.Recusa(st3::FormaPagamentoNaoProgramada);
    if (valor <= 0)
        return op.Recusa(st3::FormaPagamentoValorNulo);
    // Both caps are checked before anything is recorded, so a refused payment leaves the document
    // and accumulators unchanged.
    if (valor > 99999999999LL || TotalPago(d) + valor > 99999999999LL) // 11 digits of cents
        return op.Recusa(st3::FormaPagamentoAcimaMaximo);
    Pagamento p;
    p.forma = f;
    p.valor = valor;
    p.mensagem = mensagem;
    // Zero or negative instalments are stored as one, which also suppresses the instalment line.
    p.parcelas = parcelas < 1 ? 1 : parcelas;
    d.pagamentos.push_back(p);
    // The day's per-method figure grows when the payment is made, not when the receipt closes.
    Soma(e.ac.porForma, size_t(f), valor);
    d.fase = Fase::Pagamento;
    std::string linhas = Linha(e.prog.formas[size_t(f)].descricao, Dinheiro(valor));
    if (p.parcelas > 1)
        linhas += Linha("   EM " + std::to_string(p.parcelas) + " PARCELAS");
    if (!mensagem.empty())
        linhas += Quebra(mensagem);
    const long long total = TotalDocumento(d), pago = TotalPago(d);
    // Overpayment becomes change: a total of 1500 paid with 2000 moves to Fase::Pago and adds 500
    // to the day's change.
    if (pago >= total) {
        d.fase = Fase::Pago;
        e.ac.troco += pago - total;
        linhas += Linha("TROCO", Dinheiro(pago - total));
    }
    // The replace error handler substitutes invalid UTF-8 in the description instead of letting
    // dump throw.
    op.Imprime(linhas, d.coo, d.tipo == TipoDocumento::CupomFiscal ? "CF" : "CNF",
               nlohmann::json({{"pagamento", e.prog.formas[size_t(f)].descricao}, {"valor", valor}})
                   .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    return 1;
}

} // namespace talorix
