// The cancellation of the open or the last fiscal receipt, the payment reversal, and
// the receipt's printer options (cutter, additional copy, rounding or truncation).
#include "comandos/Cupom.h"
#include "comandos/Razao.h"
#include "comandos/Regras.h"
#include "execucao/Papel.h"
#include "formatos/Valores.h"

#include <cctype>
#include <nlohmann/json.hpp>

namespace talorix::cupom {

// ---- cancellation and reversal ----

std::string LinhasCancelamento(int coo, int ccf, long long valor)
{
    // Builds only the body shared by both cancellation paths: a centred title, the cancelled
    // receipt's COO and CCF as six-digit numbers, and the cancelled amount. The caller adds the
    // header, consumer and footer around it.
    std::string p = Centro("CUPOM FISCAL CANCELADO");
    p += Linha("COO do cupom cancelado:", Num(coo, 6));
    p += Linha("CCF do cupom cancelado:", Num(ccf, 6));
    p += Linha("VALOR CANCELADO R$", Dinheiro(valor));
    return p;
}

// The receipt's consumer as the cancellation names it: the one given to the
// command, or else the receipt's own.
Documento ConsumidorCancelamento(Operacao &op, bool mfd, const Documento &cupom)
{
    // Command fields replace the receipt's only when mfd is set and at least one of texts 0, 1 and
    // 2 is non-blank. The three are then taken together, so a command giving only a name prints a
    // blank CPF/CNPJ and address instead of keeping the receipt's.
    Documento c;
    if (mfd && !(Vazio(op.texto(0)) && Vazio(op.texto(1)) && Vazio(op.texto(2)))) {
        c.cpfCnpj = op.texto(0);
        c.nome = op.texto(1);
        c.endereco = op.texto(2);
    } else {
        c.cpfCnpj = cupom.cpfCnpj;
        c.nome = cupom.nome;
        c.endereco = cupom.endereco;
    }
    return c;
}

// Cancels the open receipt, or the last one while nothing else has been printed
// since it on the same day.
int Cancela(Operacao &op, bool mfd)
{
    Estado &e = op.e;
    // Field lengths are checked before any state is touched, so an over-long consumer field
    // refuses the command with nothing changed. Without mfd no consumer field is read.
    if (mfd)
        if (int r = LeConsumidor(op, 0, 1, 2); r != 1)
            return r;
    // First path: a fiscal receipt is still open. What it already booked is reversed, and the
    // cancellation prints on that receipt under its own COO, with no new document number.
    if (e.doc.tipo == TipoDocumento::CupomFiscal) {
        Documento &d = e.doc;
        const PorGrupo l = LiquidoPorGrupo(d);
        // This record replaces e.ultimo at the end with tipo "CFC". A later Cancela then hits the
        // "already done" refusal instead of cancelling again.
        UltimoDocumento u;
        u.tipo = "CFC";
        u.subtotal = TotalDocumento(d);
        u.pago = TotalPago(d);
        // Cancelled items are summed by tax kind: tributo 'S' goes to ISS and any other to ICMS.
        // An item of total 1000 with surcharge 50 and discount 20 adds 1030.
        for (const Item &i : d.itens)
            if (i.cancelado)
                (i.tributo == 'S' ? u.cancelamentosIss : u.cancelamentosIcms) +=
                    i.total + i.acrescimo - i.desconto;
        CancelaGrupos(e, std::vector<long long>(l.begin(), l.end()), u.cancelamentosIcms, u.cancelamentosIss);
        // Each payment already taken is removed from the day's per-method accumulator, so payments
        // made before the cancellation are undone too.
        for (const Pagamento &p : d.pagamentos)
            Soma(e.ac.porForma, size_t(p.forma), -p.valor);
        // Change exists only once the receipt reached Pago. It is paid minus subtotal: 5000 paid
        // on 4200 takes 800 off e.ac.troco.
        if (d.fase == Fase::Pago)
            e.ac.troco -= u.pago - u.subtotal;
        // One zeroed slot per programmed method: a cancelled receipt carries no payments for a
        // later reversal to move.
        u.porForma.assign(e.prog.formas.size(), 0);
        u.coo = d.coo;
        u.ccf = e.cont.ccf;
        ++e.cont.cfc;
        const Documento c = ConsumidorCancelamento(op, mfd, d);
        // The current CCF counter is the open receipt's own, because Abre increments it when the
        // receipt opens.
        std::string p = Traco() + LinhasCancelamento(d.coo, e.cont.ccf, u.subtotal);
        p += Consumidor(c);
        p += Rodape(e);
        Imprime(op, p, Json({{"cancelaCupom", true}, {"coo", d.coo}, {"valor", u.subtotal}}));
        // e.doc is reset only after printing, because d refers into e.doc and is read by the lines
        // and the JSON above.
        e.ultimo = std::move(u);
        e.doc = Documento{};
        return 1;
    }
    // Second path, with no document open: only the last receipt can be cancelled. It must have
    // tipo "CF " (set by Encerra) and still be cancelavel, the day must be open, and no reduction
    // may be pending. Abre, a payment reversal, or this cancellation clear cancelavel.
    if (DocumentoAberto(e))
        return RecusaDocumentoAberto(op);
    UltimoDocumento &u = e.ultimo;
    if (u.tipo == "CFC")
        return op.Recusa(st3::CancelamentoJaEfetuado, st2::CancelamentoNaoPermitido);
    if (u.tipo != "CF " || !u.cancelavel || !e.dia.aberto || ReducaoPendente(e))
        return op.Recusa(st3::CancelamentoNaoImediato, st2::CancelamentoNaoPermitido);
    const int cooCupom = u.coo;
    // Everything reversed here comes from the figures Encerra stored: net per group, cancelled
    // amounts per tax, payments per method and the change. The receipt's items are no longer
    // needed.
    CancelaGrupos(e, u.liquido, u.cancelamentosIcms, u.cancelamentosIss);
    for (size_t f = 0; f < u.porForma.size(); ++f)
        Soma(e.ac.porForma, f, -u.porForma[f]);
    e.ac.troco -= u.troco;
    ++e.cont.cfc;
    // Unlike the open-receipt path, this prints a document of its own with a new COO. The consumer
    // can come only from the command, because an empty Documento is passed as the receipt.
    const int coo = ProximoCoo(e);
    std::string p = Cabecalho(e, coo, {});
    p += LinhasCancelamento(cooCupom, u.ccf, u.subtotal);
    Documento semConsumidor;
    p += Consumidor(ConsumidorCancelamento(op, mfd, semConsumidor));
    p += Rodape(e);
    op.Imprime(p, coo, "CFC", Json({{"cancelaCupom", true}, {"coo", cooCupom}, {"valor", u.subtotal}}));
    // The record now points at the cancellation's COO, is no longer cancelable and has no
    // per-group net left, so a second call is refused as already done.
    u.tipo = "CFC";
    u.cancelavel = false;
    u.liquido.clear();
    u.coo = coo;
    return 1;
}

int CancelaCupom(Operacao &op)
{
    // The plain form takes no consumer fields and prints the receipt's own consumer on the
    // cancellation.
    return Cancela(op, false);
}

// CPF/CNPJ, name, address of the consumer, printed on the cancellation.
int CancelaCupomMFD(Operacao &op)
{
    return Cancela(op, true);
}

// Origin method, destination method, amount: moves part of what the last receipt
// received with one method to another, on a document of its own.
int EstornoFormasPagamento(Operacao &op)
{
    // Allowed only while the last document is a closed "CF " receipt on an open day with no
    // reduction pending. Unlike cancellation, cancelavel is not required.
    Estado &e = op.e;
    if (DocumentoAberto(e))
        return RecusaDocumentoAberto(op);
    UltimoDocumento &u = e.ultimo;
    if (u.tipo != "CF " || !e.dia.aberto || ReducaoPendente(e))
        return op.Recusa(st3::EstornoFormaNaoPermitido);
    const int o = IndiceForma(e, op.texto(0));
    if (o < 0)
        return op.Recusa(st3::FormaOrigemNaoProgramada);
    const int d = IndiceForma(e, op.texto(1));
    if (d < 0)
        return op.Recusa(st3::FormaDestinoNaoProgramada);
    if (o == d)
        return op.Recusa(st3::EstornoFormaNaoPermitido);
    const std::optional<long long> v = LeValor(op.texto(2), 2);
    if (!v)
        return RecusaParametro(op);
    if (*v <= 0)
        return op.Recusa(st3::EstornoValorNulo);
    // The origin must have received at least v. An origin index past porForma counts as nothing
    // received: with porForma[o] = 3000, a value of 5000 is refused.
    if (size_t(o) >= u.porForma.size() || u.porForma[size_t(o)] < *v)
        return op.Recusa(st3::EstornoMaiorQueForma);
    // Both the receipt's own per-method figures and the day's accumulators move by v. Their sums
    // stay the same, and the receipt's figures match its payment list after the loop below.
    Soma(u.porForma, size_t(o), -*v);
    Soma(u.porForma, size_t(d), *v);
    Soma(e.ac.porForma, size_t(o), -*v);
    Soma(e.ac.porForma, size_t(d), *v);
    long long falta = *v; // taken from the origin's payments, the latest first
    // Example: origin payments of 2000 then 1500 with v = 2500. The later one drops 1500 to 0 and
    // the earlier one drops 2000 to 1000. Payments left at zero are erased next, and the
    // destination gets one new payment of v.
    for (auto p = u.pagamentos.rbegin(); p != u.pagamentos.rend() && falta > 0; ++p) {
        if (p->forma != o)
            continue;
        const long long t = std::min(falta, p->valor);
        p->valor -= t;
        falta -= t;
    }
    std::erase_if(u.pagamentos, [](const Pagamento &p) { return p.valor <= 0; });
    Pagamento novo;
    novo.forma = d;
    novo.valor = *v;
    u.pagamentos.push_back(novo);
    // Once any part of the payments has moved, the receipt can no longer be cancelled.
    u.cancelavel = false;

    // The GNF counter wraps from 999999 back to 1.
    e.cont.gnf = e.cont.gnf >= 999999 ? 1 : e.cont.gnf + 1;
    const int coo = ProximoCoo(e);
    std::string p = Cabecalho(e, coo, "COMPROVANTE NÃO-FISCAL");
    p += Linha("GNF:" + Num(e.cont.gnf, 6));
    p += Centro("ESTORNO DE FORMA DE PAGAMENTO");
    p += Linha("COO do cupom:", Num(u.coo, 6));
    p += Linha(e.prog.formas[size_t(o)].descricao, "-" + Dinheiro(*v));
    p += Linha(e.prog.formas[size_t(d)].descricao, "+" + Dinheiro(*v));
    p += Rodape(e);
    op.Imprime(p, coo, "CNF",
               Json({{"estorno", true},
                     {"coo", u.coo},
                     {"origem", e.prog.formas[size_t(o)].descricao},
                     {"destino", e.prog.formas[size_t(d)].descricao},
                     {"valor", *v}}));
    return 1;
}

// ---- options ----

// 0 no cut, 1 cut after the next document when none is open, 2 stop where a cut may come.
int AtivaDesativaCorteProximoMFD(Operacao &op)
{
    const int a = op.inteiro(0);
    // Only 0, 1 and 2 are accepted. The value is only stored in the program settings here.
    if (a < 0 || a > 2)
        return RecusaParametro(op);
    op.e.prog.acaoCorte = a;
    return 1;
}

// A copy of the last receipt, taken from the journal, once.
int CupomAdicionalMFD(Operacao &op)
{
    Estado &e = op.e;
    if (DocumentoAberto(e))
        return RecusaDocumentoAberto(op);
    UltimoDocumento &u = e.ultimo;
    // Only one extra copy per receipt: the adicional flag blocks a second. The copy is the text of
    // the journal's "CF" records stored under that COO. If none are found, the command is refused
    // before the flag or any counter changes.
    if (u.tipo != "CF " || u.adicional || !e.dia.aberto || ReducaoPendente(e))
        return op.Recusa(st3::CupomAdicionalNaoPermitido);
    std::string copia;
    for (const RegistroMfd &r : op.banco().MfdPorCoo(u.coo, u.coo))
        if (r.tipo == "CF")
            copia += r.texto;
    if (copia.empty())
        return op.Recusa(st3::CupomAdicionalNaoPermitido);
    u.adicional = true;
    const int coo = ProximoCoo(e);
    std::string p = Cabecalho(e, coo, "CUPOM ADICIONAL");
    p += Linha("Copia do cupom COO:", Num(u.coo, 6));
    p += Traco('=');
    p += copia;
    p += Traco('=');
    p += Rodape(e);
    op.Imprime(p, coo, "CA");
    return 1;
}

int Arredondamento(Operacao &op, bool truncamento)
{
    // The mode can change only before the day's movement starts: an open document or an opened day
    // refuses it. Vende reads e.prog.truncamento when it turns quantity times price into cents.
    if (DocumentoAberto(op.e))
        return RecusaDocumentoAberto(op);
    if (op.e.dia.aberto)
        return op.Recusa(st3::JaHouveMovimento);
    op.e.prog.truncamento = truncamento;
    return 1;
}

int ProgramaArredondamento(Operacao &op)
{
    return Arredondamento(op, false);
}

int ProgramaTruncamento(Operacao &op)
{
    return Arredondamento(op, true);
}

} // namespace talorix::cupom
