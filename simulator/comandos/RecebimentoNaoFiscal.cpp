// The non-fiscal receipts, step by step or in one call, with supply and withdrawal.
//
// A non-fiscal receipt adds to the day's figures when it is finished: per totalizer
// its net amount (item adjustments included, the subtotal's shared out in proportion)
// and its count of operations, and its surcharges and discounts. Payments reach the
// per-method figures as they are made. Cancelling the receipt (open, or the last one
// finished while nothing followed it) takes back what it added and records its amount
// as a non-fiscal cancellation. The last receipt is kept in Estado::naoFiscal for its
// cancellation.
#include "comandos/NaoFiscal.h"
#include "comandos/Regras.h"
#include "execucao/Papel.h"
#include "formatos/Cp1252.h"
#include "formatos/Valores.h"

#include "Caminhos.h"

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talorix::naofiscal {

// --- Non-fiscal receipts --------------------------------------------------------------

// Refuses a receipt step when no non-fiscal receipt is open (30), or another document is.
int RecusaSemRecebimento(Operacao &op)
{
    return DocumentoAberto(op.e) ? RecusaDocumentoAberto(op) : op.Recusa(st3::SemComprovanteNaoFiscal);
}

bool TemItemAtivo(const Documento &d)
{
    for (const Item &i : d.itens)
        if (!i.cancelado)
            return true;
    return false;
}

// The non-fiscal totalizer named by argument `arg`: its index as digits ("01") or its
// name. Gives its position (0-based), or -1 after refusing.
int LeTotalizador(Operacao &op, int arg)
{
    const Estado &e = op.e;
    const std::string t = Apara(op.texto(arg));
    if (t.empty()) {
        op.Recusa(st3::TotalizadorNaoFiscalInvalido, st2::TipoParametro);
        return -1;
    }
    if (SoDigitos(t)) {
        const std::optional<long long> n = LeInteiro(t);
        if (!n || *n < 1 || *n > MaxTotalizadores) {
            op.Recusa(st3::TotalizadorNaoFiscalInvalido);
            return -1;
        }
        const size_t i = size_t(*n - 1);
        if (i >= e.prog.totalizadores.size() || Apara(e.prog.totalizadores[i]).empty()) {
            op.Recusa(st3::TotalizadorNaoFiscalNaoProgramado);
            return -1;
        }
        return int(i);
    }
    for (size_t i = 0; i < e.prog.totalizadores.size(); ++i)
        if (!Apara(e.prog.totalizadores[i]).empty() &&
            Maiusculas(Apara(e.prog.totalizadores[i])) == Maiusculas(t))
            return int(i);
    op.Recusa(st3::TotalizadorNaoFiscalNaoProgramado);
    return -1;
}

// An amount received: refused when it is not an amount (4) or is zero (70).
std::optional<long long> LeRecebido(Operacao &op, int arg)
{
    const std::optional<long long> v = LeQuantia(op, arg);
    if (v && *v == 0) {
        op.Recusa(st3::RecebimentoNuloNaoPermitido);
        return std::nullopt;
    }
    return v;
}

// Opens a non-fiscal receipt (the day checked, no document open).
int AbreRecebimento(Operacao &op, const std::string &cpf, const std::string &nome,
                    const std::string &endereco)
{
    Estado &e = op.e;
    if (DocumentoAberto(e))
        return RecusaDocumentoAberto(op);
    if (PreparaMovimento(op) != 1)
        return Recusado;
    const int coo = ProximoCoo(e);
    Incrementa(e.cont.gnf);
    e.doc = Documento{};
    Documento &d = e.doc;
    d.tipo = TipoDocumento::RecebimentoNaoFiscal;
    d.fase = Fase::Itens;
    d.coo = coo;
    d.cpfCnpj = cpf, d.nome = nome, d.endereco = endereco;
    e.ultimo.tipo = "CNF";
    std::string t = Cabecalho(e, coo, TituloNaoFiscal);
    t += Linha("GNF:" + Num(e.cont.gnf, 6));
    t += LinhasConsumidor(cpf, nome, endereco);
    t += Traco();
    ImprimeNoDocumento(op, t);
    return 1;
}

void RegistraItem(Operacao &op, int totalizador, long long valor)
{
    Estado &e = op.e;
    Documento &d = e.doc;
    Item it;
    it.numero = int(d.itens.size()) + 1;
    it.codigo = Num(totalizador + 1, 2);
    it.descricao = e.prog.totalizadores[size_t(totalizador)];
    it.aliquota = it.codigo;
    it.posicao = totalizador;
    it.tributo = 'N';
    it.quantidade = 1000;
    it.unitario = valor * 1000;
    it.total = valor;
    d.itens.push_back(it);
    ImprimeNoDocumento(op, Linha(Num(it.numero, 3) + " " + it.codigo + " " + it.descricao, Dinheiro(valor)));
}

// A surcharge ('A') or discount ('D') of the subtotal, as an amount ('$') or a
// percentage ('%', hundredths of a percent). A zero is refused, or means none when
// `zeroEhNenhum`.
int AjustaSubtotal(Operacao &op, char tipo, char modo, long long valor, bool zeroEhNenhum)
{
    Documento &d = op.e.doc;
    const long long base = SomaItens(d);
    const long long quantia = modo == '%' ? Percentual(base, valor) : valor;
    if (quantia == 0)
        return zeroEhNenhum ? 1 : op.Recusa(tipo == 'A' ? st3::AcrescimoNulo : st3::DescontoNulo);
    if (tipo == 'A') {
        if (d.acrescimoSubtotal > 0)
            return op.Recusa(st3::AcrescimoSubtotalJaEfetuado);
        d.acrescimoSubtotal = quantia;
        ImprimeNoDocumento(op, Linha("ACRÉSCIMO SUBTOTAL", "+" + Dinheiro(quantia)));
    } else {
        if (d.descontoSubtotal > 0)
            return op.Recusa(st3::DescontoSubtotalJaEfetuado);
        if (quantia >= base + d.acrescimoSubtotal)
            return op.Recusa(st3::AjusteMaiorQueNaoFiscal);
        d.descontoSubtotal = quantia;
        ImprimeNoDocumento(op, Linha("DESCONTO SUBTOTAL", Dinheiro(-quantia)));
    }
    return 1;
}

// Reads the kind ("A"/"D") and form ("$"/"%") of an adjustment; refuses others (103).
bool LeAjuste(Operacao &op, int argTipo, int argModo, char &tipo, char &modo)
{
    const std::string t = Maiusculas(Apara(op.texto(argTipo))), m = Apara(op.texto(argModo));
    if ((t != "A" && t != "D") || (m != "$" && m != "%")) {
        op.Recusa(st3::ParametroAjusteInvalido, st2::TipoParametro);
        return false;
    }
    tipo = t[0], modo = m[0];
    return true;
}

// An adjustment's value: an amount in cents, or hundredths of a percent (at most
// 99,99%) when `modo` is '%'; blank is zero.
std::optional<long long> LeValorAjuste(Operacao &op, int arg, char modo)
{
    const std::string t = Apara(op.texto(arg));
    if (t.empty())
        return 0;
    const std::optional<long long> v = LeValor(t, 2);
    if (!v || *v > (modo == '%' ? MaxPercentual : MaxValor)) {
        op.Recusa(st3::ParametroAjusteInvalido, st2::TipoParametro);
        return std::nullopt;
    }
    return v;
}

void ImprimeTotal(Operacao &op)
{
    ImprimeNoDocumento(op, Linha("TOTAL", Moeda(op.e, TotalDocumento(op.e.doc))));
}

// Finishes the paid non-fiscal receipt: the day's figures, the last document, the
// closing message and the footer.
void FinalizaRecebimento(Operacao &op, const std::string &mensagem)
{
    Estado &e = op.e;
    Documento &d = e.doc;
    const size_t n = e.prog.totalizadores.size();
    std::vector<long long> por(n, 0);
    std::vector<int> conta(n, 0);
    long long acrescimos = d.acrescimoSubtotal, descontos = d.descontoSubtotal;
    for (const Item &i : d.itens) {
        if (i.cancelado || i.posicao < 0 || size_t(i.posicao) >= n)
            continue;
        por[size_t(i.posicao)] += ValorItem(i);
        ++conta[size_t(i.posicao)];
        acrescimos += i.acrescimo;
        descontos += i.desconto;
    }
    // The subtotal's adjustment shared out in proportion, the rounding left to the last.
    const long long base = SomaItens(d), ajuste = d.acrescimoSubtotal - d.descontoSubtotal;
    if (ajuste != 0 && base > 0) {
        long long repartido = 0;
        size_t ultimo = 0;
        for (size_t i = 0; i < n; ++i)
            if (por[i] != 0)
                ultimo = i;
        for (size_t i = 0; i < n; ++i) {
            if (por[i] == 0)
                continue;
            const long long parte = i == ultimo ? ajuste - repartido : ajuste * por[i] / base;
            repartido += parte;
            por[i] += parte;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        if (conta[i] == 0)
            continue;
        Soma(e.ac.porTotalizador, i, por[i]);
        for (int k = 0; k < conta[i]; ++k)
            Conta(e.ac.contaTotalizador, i);
    }
    e.ac.acrescimoNf += acrescimos;
    e.ac.descontoNf += descontos;

    const long long total = TotalDocumento(d), pago = TotalPago(d);
    UltimoNaoFiscal &nf = e.naoFiscal;
    nf.cooRecebimento = d.coo;
    nf.totalRecebimento = total;
    nf.acrescimoRecebimento = acrescimos;
    nf.descontoRecebimento = descontos;
    nf.trocoRecebimento = pago - total;
    nf.porTotalizador = por;
    nf.contaTotalizador = conta;
    nf.porForma.assign(e.prog.formas.size(), 0);
    for (const Pagamento &p : d.pagamentos)
        Soma(nf.porForma, size_t(p.forma), p.valor);

    UltimoDocumento &u = e.ultimo;
    u.tipo = "CNF";
    u.coo = d.coo;
    u.subtotal = total;
    u.pago = pago;
    u.acrescimos = acrescimos;
    u.descontos = descontos;
    u.cancelamentosIcms = u.cancelamentosIss = 0;
    u.troco = pago - total;
    u.porForma = nf.porForma;
    u.pagamentos = d.pagamentos;
    u.cancelavel = false;

    std::string t;
    if (!Apara(mensagem).empty())
        t += Quebra(mensagem);
    t += Rodape(e);
    ImprimeNoDocumento(op, t);
    d = Documento{};
}

int AbreRecebimentoNaoFiscalMFD(Operacao &op)
{
    std::string cpf, nome, endereco;
    LeConsumidor(op, 0, cpf, nome, endereco);
    return AbreRecebimento(op, cpf, nome, endereco);
}

int EfetuaRecebimentoNaoFiscalMFD(Operacao &op)
{
    Documento &d = op.e.doc;
    if (d.tipo != TipoDocumento::RecebimentoNaoFiscal)
        return RecusaSemRecebimento(op);
    if (d.fase != Fase::Itens)
        return op.Recusa(st3::FormaPagamentoAberta);
    const int tot = LeTotalizador(op, 0);
    if (tot < 0)
        return Recusado;
    const std::optional<long long> valor = LeRecebido(op, 1);
    if (!valor)
        return Recusado;
    if (d.itens.size() >= size_t(MaxItensNaoFiscais))
        return op.Recusa(st3::MaximoItensAtingido);
    RegistraItem(op, tot, *valor);
    return 1;
}

// The item `arg` names, open for change: refused when it is not a number (4), zero
// (184), or no item or a cancelled one (115). Gives its position or -1.
int LeItem(Operacao &op, int arg)
{
    const Documento &d = op.e.doc;
    const std::optional<long long> n = LeInteiro(op.texto(arg));
    if (!n) {
        op.Recusa(st3::TipoParametroInvalido, st2::TipoParametro);
        return -1;
    }
    if (*n == 0) {
        op.Recusa(st3::NumeroItemNulo);
        return -1;
    }
    if (*n > static_cast<long long>(d.itens.size()) || d.itens[size_t(*n - 1)].cancelado) {
        op.Recusa(st3::ItemInexistenteOuCancelado);
        return -1;
    }
    return int(*n - 1);
}

int CancelaItemNaoFiscalMFD(Operacao &op)
{
    Estado &e = op.e;
    Documento &d = e.doc;
    if (d.tipo != TipoDocumento::RecebimentoNaoFiscal)
        return RecusaSemRecebimento(op);
    if (d.fase != Fase::Itens)
        return op.Recusa(st3::FormaPagamentoAberta);
    const int i = LeItem(op, 0);
    if (i < 0)
        return Recusado;
    Item &it = d.itens[size_t(i)];
    const long long valor = ValorItem(it);
    it.cancelado = true;
    e.ac.cancelamentoNf += valor;
    ImprimeNoDocumento(op, Linha("CANCELAMENTO ITEM " + Num(it.numero, 3), Dinheiro(-valor)));
    return 1;
}

int AcrescimoItemNaoFiscalMFD(Operacao &op)
{
    Documento &d = op.e.doc;
    if (d.tipo != TipoDocumento::RecebimentoNaoFiscal)
        return RecusaSemRecebimento(op);
    if (d.fase != Fase::Itens)
        return op.Recusa(st3::FormaPagamentoAberta);
    const int i = LeItem(op, 0);
    if (i < 0)
        return Recusado;
    char tipo, modo;
    if (!LeAjuste(op, 1, 2, tipo, modo))
        return Recusado;
    const std::optional<long long> valor = LeValorAjuste(op, 3, modo);
    if (!valor)
        return Recusado;
    Item &it = d.itens[size_t(i)];
    const long long quantia = modo == '%' ? Percentual(it.total, *valor) : *valor;
    if (quantia == 0)
        return op.Recusa(tipo == 'A' ? st3::AcrescimoNulo : st3::DescontoNulo);
    if (tipo == 'A') {
        if (it.acrescimo > 0)
            return op.Recusa(st3::AcrescimoItemJaEfetuado);
        if (quantia > it.total)
            return op.Recusa(st3::AcrescimoMaiorQueItem);
        it.acrescimo = quantia;
        ImprimeNoDocumento(op, Linha("ACRÉSCIMO ITEM " + Num(it.numero, 3), "+" + Dinheiro(quantia)));
    } else {
        if (it.desconto > 0)
            return op.Recusa(st3::DescontoItemJaEfetuado);
        if (quantia >= it.total + it.acrescimo)
            return op.Recusa(st3::DescontoMaiorQueItem);
        it.desconto = quantia;
        ImprimeNoDocumento(op, Linha("DESCONTO ITEM " + Num(it.numero, 3), Dinheiro(-quantia)));
    }
    return 1;
}

// What every subtotal step asks: a receipt open, before its payments, with an item.
int ConfereSubtotal(Operacao &op)
{
    const Documento &d = op.e.doc;
    if (d.tipo != TipoDocumento::RecebimentoNaoFiscal)
        return RecusaSemRecebimento(op);
    if (d.fase == Fase::Pagamento || d.fase == Fase::Pago)
        return op.Recusa(st3::FormaPagamentoAberta);
    if (!TemItemAtivo(d))
        return op.Recusa(st3::CupomNaoFiscalSemItem);
    return 1;
}

int AcrescimoDescontoSubtotalRecebimentoMFD(Operacao &op)
{
    if (ConfereSubtotal(op) != 1)
        return Recusado;
    char tipo, modo;
    if (!LeAjuste(op, 0, 1, tipo, modo))
        return Recusado;
    const std::optional<long long> valor = LeValorAjuste(op, 2, modo);
    if (!valor)
        return Recusado;
    Documento &d = op.e.doc;
    if (d.fase == Fase::Itens)
        ImprimeNoDocumento(op, Linha("SUBTOTAL", Dinheiro(SomaItens(d))));
    if (AjustaSubtotal(op, tipo, modo, *valor, false) != 1)
        return Recusado;
    d.fase = Fase::Totalizado;
    ImprimeTotal(op);
    return 1;
}

int TotalizaRecebimentoMFD(Operacao &op)
{
    if (ConfereSubtotal(op) != 1)
        return Recusado;
    Documento &d = op.e.doc;
    if (d.fase == Fase::Totalizado)
        return 1; // already totalled
    d.fase = Fase::Totalizado;
    ImprimeNoDocumento(op, Linha("SUBTOTAL", Dinheiro(SomaItens(d))));
    ImprimeTotal(op);
    return 1;
}

// The start of the closing: a surcharge (third argument) and a discount (fourth), each
// zero or blank for none, as amounts or percentages.
int IniciaFechamentoRecebimentoNaoFiscalMFD(Operacao &op)
{
    if (ConfereSubtotal(op) != 1)
        return Recusado;
    char tipo, modo;
    if (!LeAjuste(op, 0, 1, tipo, modo))
        return Recusado;
    const std::optional<long long> acrescimo = LeValorAjuste(op, 2, modo);
    if (!acrescimo)
        return Recusado;
    const std::optional<long long> desconto = LeValorAjuste(op, 3, modo);
    if (!desconto)
        return Recusado;
    Documento &d = op.e.doc;
    if (d.fase == Fase::Itens)
        ImprimeNoDocumento(op, Linha("SUBTOTAL", Dinheiro(SomaItens(d))));
    if (AjustaSubtotal(op, 'A', modo, *acrescimo, true) != 1 ||
        AjustaSubtotal(op, 'D', modo, *desconto, true) != 1)
        return Recusado;
    d.fase = Fase::Totalizado;
    ImprimeTotal(op);
    return 1;
}

int FechaRecebimentoNaoFiscalMFD(Operacao &op)
{
    const Documento &d = op.e.doc;
    if (d.tipo != TipoDocumento::RecebimentoNaoFiscal)
        return RecusaSemRecebimento(op);
    if (!TemItemAtivo(d))
        return op.Recusa(st3::CupomNaoFiscalSemItem);
    if (d.fase == Fase::Itens || d.fase == Fase::Totalizado)
        return op.Recusa(st3::MeioPagamentoNaoIndicado);
    if (d.fase == Fase::Pagamento)
        return op.Recusa(st3::MeioPagamentoDiferenteRecebimento);
    FinalizaRecebimento(op, op.texto(0));
    return 1;
}

// Cancels the open non-fiscal receipt, or the last one finished when no document
// followed it: what it added to the day's figures is taken back.
int CancelaRecebimentoNaoFiscalMFD(Operacao &op)
{
    Estado &e = op.e;
    Documento &d = e.doc;
    UltimoNaoFiscal &nf = e.naoFiscal;
    std::string cpf, nome, endereco;
    LeConsumidor(op, 0, cpf, nome, endereco);
    if (d.tipo == TipoDocumento::RecebimentoNaoFiscal) {
        const long long total = TotalDocumento(d), pago = TotalPago(d);
        for (const Pagamento &p : d.pagamentos)
            Soma(e.ac.porForma, size_t(p.forma), -p.valor);
        if (d.fase == Fase::Pago)
            e.ac.troco -= pago - total;
        e.ac.cancelamentoNf += total;
        Incrementa(e.cont.nfc);
        e.ultimo.tipo = "NFC";
        std::string t = Centro("COMPROVANTE NÃO-FISCAL CANCELADO");
        t += Linha("VALOR CANCELADO", Moeda(e, total));
        t += LinhasConsumidor(cpf, nome, endereco);
        t += Rodape(e);
        ImprimeNoDocumento(op, t);
        d = Documento{};
        return 1;
    }
    if (DocumentoAberto(e))
        return RecusaDocumentoAberto(op);
    if (e.ultimo.tipo == "NFC")
        return op.Recusa(st3::CancelamentoJaEfetuado, st2::CancelamentoNaoPermitido);
    if (nf.cooRecebimento == 0 || e.cont.coo != nf.cooRecebimento)
        return op.Recusa(st3::CancelamentoNaoImediato, st2::CancelamentoNaoPermitido);
    if (PreparaMovimento(op) != 1)
        return Recusado;

    for (size_t i = 0; i < nf.porTotalizador.size(); ++i) {
        if (i < nf.contaTotalizador.size() && nf.contaTotalizador[i] == 0)
            continue;
        Soma(e.ac.porTotalizador, i, -nf.porTotalizador[i]);
        if (i < nf.contaTotalizador.size() && i < e.ac.contaTotalizador.size())
            e.ac.contaTotalizador[i] -= nf.contaTotalizador[i];
    }
    for (size_t i = 0; i < nf.porForma.size(); ++i)
        if (nf.porForma[i] != 0)
            Soma(e.ac.porForma, i, -nf.porForma[i]);
    e.ac.troco -= nf.trocoRecebimento;
    e.ac.acrescimoNf -= nf.acrescimoRecebimento;
    e.ac.descontoNf -= nf.descontoRecebimento;
    e.ac.cancelamentoNf += nf.totalRecebimento;
    const int cancelado = nf.cooRecebimento;
    const long long total = nf.totalRecebimento;
    nf.cooRecebimento = 0;
    nf.porTotalizador.clear();
    nf.contaTotalizador.clear();
    nf.porForma.clear();

    const int coo = ProximoCoo(e);
    Incrementa(e.cont.gnf);
    Incrementa(e.cont.nfc);
    e.ultimo.tipo = "NFC";
    e.ultimo.pagamentos.clear(); // a cancelled receipt takes no slip
    std::string t = Cabecalho(e, coo, "CANCELAMENTO DE COMPROVANTE NÃO-FISCAL");
    t += Linha("GNF:" + Num(e.cont.gnf, 6), "NFC:" + Num(e.cont.nfc, 4));
    t += Traco();
    t += Linha("COO DO DOCUMENTO CANCELADO:", Num(cancelado, 6));
    t += Linha("VALOR CANCELADO", Moeda(e, total));
    t += LinhasConsumidor(cpf, nome, endereco);
    t += Rodape(e);
    op.Imprime(t, coo, "CNF");
    return 1;
}

// One call: opens a receipt with one amount for a totalizer and an optional surcharge
// or discount, totalled and waiting for its payments.
int AbreRecebimentoNaoFiscal(Operacao &op)
{
    if (DocumentoAberto(op.e))
        return RecusaDocumentoAberto(op);
    const int tot = LeTotalizador(op, 0);
    if (tot < 0)
        return Recusado;
    const std::optional<long long> valor = LeRecebido(op, 4);
    if (!valor)
        return Recusado;
    char tipo = 'D', modo = Apara(op.texto(2)) == "%" ? '%' : '$';
    const std::optional<long long> ajuste = LeValorAjuste(op, 3, modo);
    if (!ajuste)
        return Recusado;
    if (*ajuste != 0 && !LeAjuste(op, 1, 2, tipo, modo))
        return Recusado;
    if (AbreRecebimento(op, {}, {}, {}) != 1)
        return Recusado;
    RegistraItem(op, tot, *valor);
    if (*ajuste != 0) {
        ImprimeNoDocumento(op, Linha("SUBTOTAL", Dinheiro(*valor)));
        if (AjustaSubtotal(op, tipo, modo, *ajuste, true) != 1)
            return Recusado;
    }
    op.e.doc.fase = Fase::Totalizado;
    ImprimeTotal(op);
    return 1;
}

// One call: a whole receipt of one amount for a totalizer, paid in one method.
int RecebimentoNaoFiscal(Operacao &op)
{
    if (DocumentoAberto(op.e))
        return RecusaDocumentoAberto(op);
    const int tot = LeTotalizador(op, 0);
    if (tot < 0)
        return Recusado;
    const std::optional<long long> valor = LeRecebido(op, 1);
    if (!valor)
        return Recusado;
    const std::string forma = op.texto(2);
    if (IndiceForma(op.e, forma) < 0)
        return op.Recusa(st3::FormaPagamentoNaoProgramada);
    if (AbreRecebimento(op, {}, {}, {}) != 1)
        return Recusado;
    RegistraItem(op, tot, *valor);
    op.e.doc.fase = Fase::Totalizado;
    ImprimeTotal(op);
    if (EfetuaPagamento(op, forma, *valor, {}, 1) != 1)
        return Recusado;
    FinalizaRecebimento(op, {});
    return 1;
}

// --- Supply and withdrawal ------------------------------------------------------------

// A supply or withdrawal: a non-fiscal document of its own.
int Movimento(Operacao &op, bool suprimento)
{
    Estado &e = op.e;
    if (DocumentoAberto(e))
        return RecusaDocumentoAberto(op);
    const std::optional<long long> valor = LeRecebido(op, 0);
    if (!valor)
        return Recusado;
    int forma = 0; // cash, the first method, when none is named
    if (suprimento && !Apara(op.texto(1)).empty()) {
        forma = IndiceForma(e, op.texto(1));
        if (forma < 0)
            return op.Recusa(st3::FormaPagamentoNaoProgramada);
    }
    if (PreparaMovimento(op) != 1)
        return Recusado;
    const int coo = ProximoCoo(e);
    Incrementa(e.cont.gnf);
    nlohmann::json dados = {{"operacao", suprimento ? "suprimento" : "sangria"}, {"valor", *valor}};
    std::string t = Cabecalho(e, coo, TituloNaoFiscal);
    t += Linha("GNF:" + Num(e.cont.gnf, 6));
    t += Traco();
    if (suprimento) {
        e.ac.suprimento += *valor;
        if (size_t(forma) < e.prog.formas.size()) {
            Soma(e.ac.porForma, size_t(forma), *valor);
            t += Linha("SUPRIMENTO", Dinheiro(*valor));
            t += Linha(e.prog.formas[size_t(forma)].descricao, Dinheiro(*valor));
            dados["forma"] = forma;
        }
    } else {
        e.ac.sangria += *valor;
        t += Linha("SANGRIA", Dinheiro(*valor));
    }
    t += Rodape(e);
    e.ultimo.tipo = "CNF";
    op.Imprime(t, coo, "CNF", dados.dump());
    return 1;
}

int Suprimento(Operacao &op)
{
    return Movimento(op, true);
}

int Sangria(Operacao &op)
{
    return Movimento(op, false);
}

} // namespace talorix::naofiscal
