// The fiscal receipt's subtotal and closing: the subtotal's surcharges and discounts,
// the totalling, the payments and the closing in steps or at once.
#include "comandos/Cupom.h"
#include "comandos/Razao.h"
#include "comandos/Regras.h"
#include "execucao/Papel.h"
#include "formatos/Valores.h"

#include <cctype>
#include <nlohmann/json.hpp>

namespace talorix::cupom {

// ---- subtotal and closing ----

// A surcharge ('A') or discount ('D') on the subtotal, while items are being sold.
// `nulo` is the refusal of a zero value, or 0 where zero means none.
int AjustaSubtotal(Operacao &op, char tipo, const std::string &modo, const std::string &valor, int nulo)
{
    // Works only in phase Itens. The value is read by LeAjuste with the item sum as its base. A
    // zero value with nulo 0 succeeds without changing anything, which lets the closing commands
    // treat a blank adjustment as none.
    Estado &e = op.e;
    Documento &d = e.doc;
    if (int r = ExigeCupom(op); r != 1)
        return r;
    if (d.fase != Fase::Itens)
        return op.Recusa(st3::CupomJaSubtotalizado);
    const long long itens = SomaItens(d);
    if (itens <= 0)
        return op.Recusa(st3::CupomFiscalSemItem);
    int recusa = 0;
    const std::optional<long long> v = LeAjuste(op, modo, valor, itens, recusa);
    if (!v)
        return recusa;
    if (*v <= 0)
        return nulo ? op.Recusa(nulo) : 1;
    // Each kind is allowed once per receipt. The check reads the amount field, and cancelling only
    // sets the Cancelado flag without clearing it, so a cancelled subtotal surcharge still blocks
    // a new one.
    if (tipo == 'A' ? d.acrescimoSubtotal > 0 : d.descontoSubtotal > 0)
        return op.Recusa(tipo == 'A' ? st3::AcrescimoSubtotalJaEfetuado : st3::DescontoSubtotalJaEfetuado);
    const long long total = TotalDocumento(d);
    // A discount must leave a positive total: on a total of 1000 at most 999 is accepted. A
    // surcharge may not push the total past MaxValor.
    if (tipo == 'D' && *v >= total)
        return op.Recusa(st3::AjusteMaiorQueCupom);
    if (tipo == 'A' && total + *v > MaxValor)
        return op.Recusa(st3::AjusteMaiorQueCupom);
    std::string p = Linha("SUBTOTAL R$", Dinheiro(total));
    if (tipo == 'A') {
        d.acrescimoSubtotal = *v;
        p += Linha("ACRESCIMO SUBTOTAL", "+" + Dinheiro(*v));
    } else {
        d.descontoSubtotal = *v;
        p += Linha("DESCONTO SUBTOTAL", "-" + Dinheiro(*v));
    }
    // Books the adjustment with sign 1; the cancellation books it again with -1.
    // ultimoAjusteSubtotal is what "U" cancels later.
    LancaSubtotal(e, tipo, *v, 1);
    d.ultimoAjusteSubtotal = tipo;
    Imprime(op, p, Json({{"ajusteSubtotal", std::string(1, tipo)}, {"valor", *v}}));
    return 1;
}

// The subtotal taken: payments may follow.
int Totaliza(Operacao &op)
{
    // Moves the receipt from Itens to Totalizado. It is refused once the receipt is past Itens or
    // when the item sum is not positive.
    Documento &d = op.e.doc;
    if (int r = ExigeCupom(op); r != 1)
        return r;
    if (d.fase != Fase::Itens)
        return op.Recusa(st3::CupomJaSubtotalizado);
    if (SomaItens(d) <= 0)
        return op.Recusa(st3::CupomFiscalSemItem);
    d.fase = Fase::Totalizado;
    Imprime(op, Linha("TOTAL R$", Dinheiro(TotalDocumento(d))));
    return 1;
}

char LeTipoAjuste(const std::string &s)
{
    // Trims the text and upper-cases a single character, so " d " gives 'D'. Empty or longer text
    // gives '?', which every caller refuses.
    const std::string t = Apara(s);
    return t.size() == 1 ? char(std::toupper(static_cast<unsigned char>(t[0]))) : '?';
}

// An optional adjustment of the subtotal (zero is none), then the subtotal.
int IniciaFechamento(Operacao &op, const std::string &tipoAjuste, const std::string &modo,
                     const std::string &valor)
{
    if (int r = ExigeCupom(op); r != 1)
        return r;
    // The value alone decides whether an adjustment is made. The kind is checked only when the
    // value is above zero, so an invalid kind with value 0 still totals. AjustaSubtotal reads the
    // same text again through LeAjuste with the mode.
    const std::optional<long long> v = Opcional(valor, 2);
    if (!v)
        return RecusaParametro(op);
    if (*v > 0) {
        const char tipo = LeTipoAjuste(tipoAjuste);
        if (tipo != 'A' && tipo != 'D')
            return op.Recusa(st3::ParametroAjusteInvalido, st2::TipoParametro);
        if (int r = AjustaSubtotal(op, tipo, modo, valor, 0); r != 1)
            return r;
    }
    return Totaliza(op);
}

// "A"/"D", "$"/"%", value.
int IniciaFechamentoCupom(Operacao &op)
{
    return IniciaFechamento(op, op.texto(0), op.texto(1), op.texto(2));
}

// Kind, "$"/"%", surcharge, discount: both amounts apply (a blank or zero one is
// none), whatever the kind says; then the subtotal.
int IniciaFechamentoCupomMFD(Operacao &op)
{
    if (int r = ExigeCupom(op); r != 1)
        return r;
    // The kind is checked for form, with blank accepted, but it does not choose anything. The
    // surcharge from text 2 and the discount from text 3 are both tried in that order, and each
    // zero is skipped through nulo 0. The surcharge is booked before the discount is checked, so a
    // refused discount leaves the surcharge in place.
    const char tipo = LeTipoAjuste(op.texto(0));
    if (tipo != 'A' && tipo != 'D' && !Vazio(op.texto(0)))
        return op.Recusa(st3::ParametroAjusteInvalido, st2::TipoParametro);
    if (int r = AjustaSubtotal(op, 'A', op.texto(1), op.texto(2), 0); r != 1)
        return r;
    if (int r = AjustaSubtotal(op, 'D', op.texto(1), op.texto(3), 0); r != 1)
        return r;
    return Totaliza(op);
}

// "A"/"D", "$"/"%", value: one adjustment of the subtotal, before it is taken.
int AcrescimoDescontoSubtotalMFD(Operacao &op)
{
    if (int r = ExigeCupom(op); r != 1)
        return r;
    const char tipo = LeTipoAjuste(op.texto(0));
    if (tipo != 'A' && tipo != 'D')
        return op.Recusa(st3::ParametroAjusteInvalido, st2::TipoParametro);
    // Unlike the closing commands, a zero value here is refused with the kind's own "nulo" code.
    return AjustaSubtotal(op, tipo, op.texto(1), op.texto(2),
                          tipo == 'A' ? st3::AcrescimoNulo : st3::DescontoNulo);
}

int TotalizaCupomMFD(Operacao &op)
{
    return Totaliza(op);
}

// "A" the surcharge, "D" the discount, "U" the one given last, "X" both, of the
// subtotal, until the first payment.
int CancelaAcrescimoDescontoSubtotalMFD(Operacao &op)
{
    // Subtotal adjustments can be cancelled in Itens or Totalizado, that is, until a payment moves
    // the phase on. For 'A' and 'D' the code tells apart never given (not permitted) from already
    // cancelled.
    Estado &e = op.e;
    Documento &d = e.doc;
    if (int r = ExigeCupom(op); r != 1)
        return r;
    const char tipo = LeTipoAjuste(op.texto(0));
    if (tipo != 'A' && tipo != 'D' && tipo != 'U' && tipo != 'X')
        return op.Recusa(st3::ParametroAjusteInvalido, st2::TipoParametro);
    if (d.fase != Fase::Itens && d.fase != Fase::Totalizado)
        return op.Recusa(st3::CancelamentoAjusteSubtotalNaoPermitido, st2::CancelamentoNaoPermitido);
    const bool temA = d.acrescimoSubtotal > 0 && !d.acrescimoSubtotalCancelado;
    const bool temD = d.descontoSubtotal > 0 && !d.descontoSubtotalCancelado;
    bool acr = false, des = false;
    if (tipo == 'A' || tipo == 'D') {
        const bool dado = tipo == 'A' ? d.acrescimoSubtotal > 0 : d.descontoSubtotal > 0;
        const bool ativo = tipo == 'A' ? temA : temD;
        if (!dado)
            return op.Recusa(st3::CancelamentoAjusteSubtotalNaoPermitido, st2::CancelamentoNaoPermitido);
        if (!ativo)
            return op.Recusa(st3::CancelamentoJaEfetuado, st2::CancelamentoNaoPermitido);
        (tipo == 'A' ? acr : des) = true;
    } else if (tipo == 'U') {
        // 'U' follows ultimoAjusteSubtotal, which is recomputed after each cancellation, so it
        // always names an adjustment that is still active or ' '.
        acr = d.ultimoAjusteSubtotal == 'A' && temA;
        des = d.ultimoAjusteSubtotal == 'D' && temD;
    } else {
        acr = temA;
        des = temD;
    }
    if (!acr && !des)
        return op.Recusa(st3::CancelamentoAjusteSubtotalNaoPermitido, st2::CancelamentoNaoPermitido);
    std::string p;
    nlohmann::json j = {{"cancelaAjusteSubtotal", true}, {"acrescimo", 0}, {"desconto", 0}};
    if (acr) {
        // The amount fields stay set and only the Cancelado flags change. Encerra reads those
        // flags to leave cancelled subtotal adjustments out of the last receipt's totals.
        LancaSubtotal(e, 'A', d.acrescimoSubtotal, -1);
        d.acrescimoSubtotalCancelado = true;
        p += Linha("CANCELADO ACRESCIMO SUBTOTAL", "-" + Dinheiro(d.acrescimoSubtotal));
        j["acrescimo"] = d.acrescimoSubtotal;
    }
    if (des) {
        LancaSubtotal(e, 'D', d.descontoSubtotal, -1);
        d.descontoSubtotalCancelado = true;
        p += Linha("CANCELADO DESCONTO SUBTOTAL", "+" + Dinheiro(d.descontoSubtotal));
        j["desconto"] = d.descontoSubtotal;
    }
    // With a surcharge cancelled while a discount is active, the next 'U' targets the discount.
    // With neither active, ' ' makes 'U' refuse.
    d.ultimoAjusteSubtotal = (d.acrescimoSubtotal > 0 && !d.acrescimoSubtotalCancelado) ? 'A'
                             : (d.descontoSubtotal > 0 && !d.descontoSubtotalCancelado) ? 'D'
                                                                                        : ' ';
    // After totalling, the new total is printed again.
    if (d.fase == Fase::Totalizado)
        p += Linha("TOTAL R$", Dinheiro(TotalDocumento(d)));
    Imprime(op, p, Json(j));
    return 1;
}

// Payments serve fiscal and non-fiscal receipts alike.
int ExigeRecebimento(Operacao &op)
{
    // Fiscal receipts and non-fiscal receipts both take payments. With no document the refusal is
    // "receipt closed"; any other open document gets the open-document refusal.
    const TipoDocumento t = op.e.doc.tipo;
    if (t == TipoDocumento::CupomFiscal || t == TipoDocumento::RecebimentoNaoFiscal)
        return 1;
    return t == TipoDocumento::Nenhum ? op.Recusa(st3::CupomFiscalFechado) : RecusaDocumentoAberto(op);
}

// Method, amount.
int EfetuaFormaPagamento(Operacao &op)
{
    if (int r = ExigeRecebimento(op); r != 1)
        return r;
    const std::optional<long long> v = LeValor(op.texto(1), 2);
    if (!v)
        return RecusaParametro(op);
    return EfetuaPagamento(op, op.texto(0), *v, {}, 1);
}

// Method, amount, a text printed under the payment.
int EfetuaFormaPagamentoDescricaoForma(Operacao &op)
{
    if (int r = ExigeRecebimento(op); r != 1)
        return r;
    const std::optional<long long> v = LeValor(op.texto(1), 2);
    if (!v)
        return RecusaParametro(op);
    // The 80-character limit applies to the raw field before it is trimmed.
    if (op.bruto(2).size() > 80)
        return RecusaParametro(op);
    return EfetuaPagamento(op, op.texto(0), *v, op.texto(2), 1);
}

// Method, amount, instalments (1 to 99; blank is one), a text.
int EfetuaFormaPagamentoMFD(Operacao &op)
{
    if (int r = ExigeRecebimento(op); r != 1)
        return r;
    const std::optional<long long> v = LeValor(op.texto(1), 2);
    if (!v)
        return RecusaParametro(op);
    // A blank instalment field reads as 0 and is passed as 1. Values above 99 are refused.
    const std::optional<long long> n = Opcional(op.texto(2), 0);
    if (!n || *n > 99)
        return RecusaParametro(op);
    if (op.bruto(3).size() > 80)
        return RecusaParametro(op);
    return EfetuaPagamento(op, op.texto(0), *v, op.texto(3), int(*n == 0 ? 1 : *n));
}

// The receipt paid in full: its figures become the last transaction's, the message
// and the footer are printed, and the printer is free again.
int Encerra(Operacao &op, const std::string &mensagem)
{
    Estado &e = op.e;
    Documento &d = e.doc;
    // Closing needs Pago. Still in Itens gives "not totalled"; Totalizado, with payments still
    // short, gives "payment open".
    if (d.fase != Fase::Pago)
        return op.Recusa(d.fase == Fase::Itens ? st3::CupomNaoTotalizado : st3::FormaPagamentoAberta);
    UltimoDocumento u;
    u.tipo = "CF ";
    u.subtotal = TotalDocumento(d);
    u.pago = TotalPago(d);
    // Change is paid minus subtotal, for example 5000 − 4200 = 800. The cancellation of the last
    // receipt subtracts exactly this amount from the day's change.
    u.troco = u.pago - u.subtotal;
    // Cancelled items add their net value to the per-tax cancelled totals and are left out of the
    // surcharge and discount sums. Subtotal adjustments count only while not cancelled.
    for (const Item &i : d.itens) {
        if (i.cancelado) {
            (i.tributo == 'S' ? u.cancelamentosIss : u.cancelamentosIcms) +=
                i.total + i.acrescimo - i.desconto;
            continue;
        }
        u.acrescimos += i.acrescimo;
        u.descontos += i.desconto;
    }
    if (!d.acrescimoSubtotalCancelado)
        u.acrescimos += d.acrescimoSubtotal;
    if (!d.descontoSubtotalCancelado)
        u.descontos += d.descontoSubtotal;
    u.porForma.assign(e.prog.formas.size(), 0);
    for (const Pagamento &p : d.pagamentos)
        Soma(u.porForma, size_t(p.forma), p.valor);
    u.pagamentos = d.pagamentos;
    // This makes the receipt eligible for Cancela's second path until another receipt opens or a
    // payment reversal clears the flag.
    u.cancelavel = true;
    u.coo = d.coo;
    u.ccf = e.cont.ccf;
    const PorGrupo liquido = LiquidoPorGrupo(d);
    u.liquido.assign(liquido.begin(), liquido.end());
    e.ultimo = std::move(u);

    std::string p = Mensagem(mensagem);
    // The separator line is printed only when there is message text.
    if (!p.empty())
        p = Traco() + p;
    p += Rodape(e);
    Imprime(op, p,
            Json({{"fimCupom", true}, {"coo", d.coo}, {"total", e.ultimo.subtotal}, {"ccf", e.cont.ccf}}));
    // Reset after printing, because d refers into e.doc and its COO is read for the JSON above.
    e.doc = Documento{};
    return 1;
}

int TerminaFechamentoCupom(Operacao &op)
{
    if (int r = ExigeCupom(op); r != 1)
        return r;
    return Encerra(op, op.texto(0));
}

// Method, "A"/"D", "$"/"%", adjustment (zero is none), amount paid, message: the
// whole closing at once. The amount must cover the total.
int FechaCupom(Operacao &op)
{
    if (int r = ExigeCupom(op); r != 1)
        return r;
    Documento &d = op.e.doc;
    // The adjustment text is parsed first, so a malformed value is refused before anything is
    // totalled or paid.
    const std::optional<long long> ajuste = Opcional(op.texto(3), 2);
    if (!ajuste)
        return RecusaParametro(op);
    if (d.fase == Fase::Itens) {
        if (int r = IniciaFechamento(op, op.texto(1), op.texto(2), op.texto(3)); r != 1)
            return r;
    } else if (d.fase != Fase::Totalizado || *ajuste > 0) {
        return op.Recusa(d.fase == Fase::Totalizado ? st3::CupomJaSubtotalizado
                                                    : st3::FormasPagamentoEncerradas);
    }
    const std::optional<long long> v = LeValor(op.texto(4), 2);
    if (!v)
        return RecusaParametro(op);
    if (int r = EfetuaPagamento(op, op.texto(0), *v, {}, 1); r != 1)
        return r;
    // The single amount must bring the receipt to Pago. With total 4200 and 4000 paid, the command
    // ends with "payment open" instead of closing.
    if (d.fase != Fase::Pago)
        return op.Recusa(st3::FormaPagamentoAberta);
    return Encerra(op, op.texto(5));
}

// Method, message: the total paid with one method.
int FechaCupomResumido(Operacao &op)
{
    if (int r = ExigeCupom(op); r != 1)
        return r;
    Documento &d = op.e.doc;
    // Totals first when needed, then pays exactly TotalDocumento with one method, so no change
    // arises.
    if (d.fase == Fase::Itens) {
        if (int r = Totaliza(op); r != 1)
            return r;
    } else if (d.fase != Fase::Totalizado) {
        return op.Recusa(st3::FormasPagamentoEncerradas);
    }
    if (int r = EfetuaPagamento(op, op.texto(0), TotalDocumento(d), {}, 1); r != 1)
        return r;
    return Encerra(op, op.texto(1));
}

} // namespace talorix::cupom
