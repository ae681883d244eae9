// The fiscal receipt's opening with its consumer, and its items: the three forms of
// sale, the longer description and the unit of measure, and each item's surcharge,
// discount and cancellation.
#include "comandos/Cupom.h"
#include "comandos/Razao.h"
#include "comandos/Regras.h"
#include "execucao/Papel.h"
#include "formatos/Valores.h"

#include <cctype>
#include <nlohmann/json.hpp>

namespace talorix::cupom {

// ---- opening ----

// Checks the consumer's identification as the printer takes it: CPF/CNPJ up to 20
// characters, name up to 30, address up to 80.
int LeConsumidor(Operacao &op, int iCpf, int iNome, int iEndereco)
{
    // Lengths are counted on the raw fields. An index of -1 skips the name or address; CPF/CNPJ is
    // always checked. Returns 1 or the parameter refusal.
    if (op.bruto(iCpf).size() > 20 || (iNome >= 0 && op.bruto(iNome).size() > 30) ||
        (iEndereco >= 0 && op.bruto(iEndereco).size() > 80))
        return RecusaParametro(op);
    return 1;
}

int Abre(Operacao &op, int iCpf, int iNome, int iEndereco)
{
    // All checks come before e.doc is reset: an open document, then PreparaMovimento, then the
    // consumer fields. A refused opening leaves the previous state untouched.
    Estado &e = op.e;
    if (DocumentoAberto(e))
        return RecusaDocumentoAberto(op);
    if (int r = PreparaMovimento(op); r != 1)
        return r;
    if (int r = LeConsumidor(op, iCpf, iNome, iEndereco); r != 1)
        return r;
    e.doc = Documento{};
    e.doc.tipo = TipoDocumento::CupomFiscal;
    e.doc.fase = Fase::Itens;
    e.doc.cpfCnpj = op.texto(iCpf);
    // AbreCupom passes -1, so the name and address stay empty until IdentificaConsumidor.
    if (iNome >= 0) {
        e.doc.nome = op.texto(iNome);
        e.doc.endereco = op.texto(iEndereco);
    }
    // The COO comes first, then the CCF is incremented, wrapping from 999999 to 1. Opening a new
    // receipt ends the chance to cancel the last one.
    e.doc.coo = ProximoCoo(e);
    e.cont.ccf = e.cont.ccf >= 999999 ? 1 : e.cont.ccf + 1;
    e.ultimo.cancelavel = false;
    std::string p = Cabecalho(e, e.doc.coo, {});
    p += Linha({}, "CCF:" + Num(e.cont.ccf, 6));
    p += Consumidor(e.doc);
    p += Traco();
    p += Centro("CUPOM FISCAL");
    p += Linha("ITEM CODIGO DESCRICAO");
    p += Linha("     QTD UN X VL UNIT R$", "ST VL ITEM R$");
    p += Traco();
    Imprime(
        op, p,
        Json({{"abreCupom", true}, {"ccf", e.cont.ccf}, {"cpfCnpj", e.doc.cpfCnpj}, {"nome", e.doc.nome}}));
    return 1;
}

int AbreCupom(Operacao &op)
{
    return Abre(op, 0, -1, -1);
}

int AbreCupomMFD(Operacao &op)
{
    return Abre(op, 0, 1, 2);
}

// Name, address, CPF/CNPJ: stored on the open receipt and printed where the receipt is.
int IdentificaConsumidor(Operacao &op)
{
    if (int r = ExigeCupom(op); r != 1)
        return r;
    // Allowed until the payments are complete. The arguments come in the order name, address,
    // CPF/CNPJ, unlike the opening, where CPF/CNPJ is field 0.
    if (op.e.doc.fase == Fase::Pago)
        return op.Recusa(st3::FormasPagamentoEncerradas);
    if (int r = LeConsumidor(op, 2, 0, 1); r != 1)
        return r;
    Documento &d = op.e.doc;
    d.nome = op.texto(0);
    d.endereco = op.texto(1);
    d.cpfCnpj = op.texto(2);
    Imprime(op, Consumidor(d), Json({{"consumidor", true}, {"cpfCnpj", d.cpfCnpj}, {"nome", d.nome}}));
    return 1;
}

// ---- items ----

int AumentaDescricaoItem(Operacao &op)
{
    if (int r = ExigeVenda(op); r != 1)
        return r;
    const std::string t = op.texto(0);
    // Raw text is limited to 200 characters and must contain a letter. Vende uses it in place of
    // the next sale's description and then clears it.
    if (op.bruto(0).size() > 200)
        return RecusaParametro(op);
    if (!TemLetra(t))
        return op.Recusa(st3::DescricaoSemLetra);
    op.e.doc.textoComplementar = t;
    return 1;
}

int UsaUnidadeMedida(Operacao &op)
{
    if (int r = ExigeVenda(op); r != 1)
        return r;
    const std::string u = Apara(op.texto(0));
    // The unit is trimmed and must be non-empty, with the raw text at most 2 characters. It
    // applies to the next item only and takes precedence over a unit given with that sale.
    if (u.empty() || op.bruto(0).size() > 2)
        return RecusaParametro(op);
    op.e.doc.unidadeProxima = u;
    return 1;
}

// One item as the three sales give it, read and checked.
struct Venda {
    std::string codigo, descricao, aliquota, unidade;
    // Longest code in display width; VendeItemDepartamento raises it to 49.
    size_t maxCodigo = 14;
    // 2,5 units is stored as 2500.
    long long quantidade = 0; // thousandths
    // 1,99 is stored as 199000.
    long long unitario = 0;   // hundred-thousandths of a real
    // surcharge and discount: an amount ("$") or a percentage ("%") of the item's total
    std::string tipoAcrescimo = "$", acrescimo, tipoDesconto = "$", desconto;
    // Zero means no department. Only a positive value is added to the item's JSON.
    int departamento = 0;
};

// Records, books and prints one item sale.
int Vende(Operacao &op, Venda v)
{
    Estado &e = op.e;
    Documento &d = e.doc;
    // Every check, including the ones on surcharge and discount, comes before the item is pushed.
    // A refusal leaves the receipt and the accumulators unchanged.
    if (int r = ExigeVenda(op); r != 1)
        return r;
    if (d.itens.size() >= MaxItens)
        return op.Recusa(st3::MaximoItensAtingido);

    const std::string codigo = Apara(v.codigo);
    // The code is trimmed, must be non-empty and may have no inner space.
    if (codigo.empty() || codigo.find(' ') != std::string::npos)
        return op.Recusa(st3::CodigoComEspacos);
    if (Largura(codigo) > v.maxCodigo)
        return RecusaParametro(op);
    // The description is replaced before the length check, then flattened by Plano and trimmed
    // before the letter check.
    if (!d.textoComplementar.empty())
        v.descricao = d.textoComplementar; // the extended description takes the sale's place
    if (Largura(v.descricao) > 200)
        return RecusaParametro(op);
    v.descricao = Apara(Plano(v.descricao));
    if (!TemLetra(v.descricao))
        return op.Recusa(st3::DescricaoSemLetra);

    // A rate is either a programmed position or a fixed totalizer. Unreadable text is a
    // parameter-type refusal; readable text matching neither is "not programmed".
    const CodigoAliquota a = LeAliquota(e, v.aliquota);
    if (!a.valido)
        return op.Recusa(st3::AliquotaNaoProgramada, st2::TipoParametro);
    if (a.posicao < 0 && a.fixo.empty())
        return op.Recusa(st3::AliquotaNaoProgramada, st2::AliquotaNaoProgramada);

    if (v.quantidade <= 0 || v.unitario <= 0)
        return op.Recusa(st3::VendaValorNulo);
    // Thousandths times hundred-thousandths gives 10^-8 of a real, and dividing by 10^6 gives
    // cents. 2,500 × 1,99 gives 497500000, which is 497 truncated or 498 rounded. With prices up
    // to about 10^15 and quantities up to 10^10, the product needs 128 bits.
    const __int128 bruto = static_cast<__int128>(v.quantidade) * v.unitario; // 10^-8 real
    const __int128 total = e.prog.truncamento ? bruto / 1000000 : (bruto + 500000) / 1000000;
    if (total > MaxValor)
        return op.Recusa(st3::ValorItemExcedido);
    // A tiny sale can come to zero cents: 0,001 × 1,00 gives 100000, which is 0 under either mode.
    if (total <= 0)
        return op.Recusa(st3::VendaValorNulo);

    Item i;
    i.numero = int(d.itens.size()) + 1;
    i.codigo = codigo;
    i.descricao = v.descricao;
    i.unidade = !d.unidadeProxima.empty() ? d.unidadeProxima : Apara(v.unidade);
    i.posicao = a.posicao;
    i.totalizadorFixo = a.fixo;
    // The tax kind and label come from the programmed rate, as its type character plus the rate in
    // four digits. A fixed totalizer uses LeAliquota's tributo and the fixed code itself.
    i.tributo = a.posicao >= 0 ? e.prog.aliquotas[size_t(a.posicao)].tipo : a.tributo;
    if (a.posicao >= 0) {
        const Aliquota &al = e.prog.aliquotas[size_t(a.posicao)];
        i.aliquota = std::string(1, al.tipo) + Num(al.taxa, 4);
    } else {
        i.aliquota = a.fixo;
    }
    i.quantidade = v.quantidade;
    i.unitario = v.unitario;
    i.total = static_cast<long long>(total);

    int recusa = 0;
    const std::optional<long long> acr = LeAjuste(op, v.tipoAcrescimo, v.acrescimo, i.total, recusa);
    if (!acr)
        return recusa;
    const std::optional<long long> des = LeAjuste(op, v.tipoDesconto, v.desconto, i.total, recusa);
    if (!des)
        return recusa;
    // The surcharge may equal the item total at most. The discount must leave a positive value:
    // with total 1000 and surcharge 100, a discount of up to 1099 is accepted.
    if (*acr > i.total)
        return op.Recusa(st3::AcrescimoMaiorQueItem);
    if (*des > 0 && *des >= i.total + *acr)
        return op.Recusa(*acr > 0 ? st3::AjusteMaiorQueItem : st3::DescontoMaiorQueItem);
    i.acrescimo = *acr;
    i.desconto = *des;
    // When a sale carries both adjustments, the discount counts as the one given last.
    i.ultimoAjuste = *des > 0 ? 'D' : *acr > 0 ? 'A' : ' ';

    d.itens.push_back(i);
    // Cleared only after the push, so the longer description and the unit of measure each serve
    // exactly one item.
    d.textoComplementar.clear();
    d.unidadeProxima.clear();
    const int g = Grupo(i);
    // Books the gross total, surcharge and discount with 0 as the last argument. CancelaItem
    // passes the cancelled value in that slot.
    Lanca(e, g, i.tributo, i.total, i.acrescimo, i.desconto, 0);

    std::string p = Quebra(Num(i.numero, 3) + " " + i.codigo + " " + i.descricao);
    std::string qtd = "     " + Quantidade(i.quantidade);
    if (!i.unidade.empty())
        qtd += " " + i.unidade;
    qtd += " X " + Unitario(i.unitario);
    p += Linha(qtd, Situacao(e, i) + " " + Dinheiro(i.total));
    if (i.acrescimo > 0)
        p += LinhaAjuste("acrescimo item", i.acrescimo, false);
    if (i.desconto > 0)
        p += LinhaAjuste("desconto item", i.desconto, true);
    nlohmann::json j = {
        {"item", i.numero},     {"codigo", i.codigo},         {"descricao", i.descricao},
        {"unidade", i.unidade}, {"quantidade", i.quantidade}, {"unitario", i.unitario},
        {"total", i.total},     {"aliquota", i.aliquota},     {"tributo", std::string(1, i.tributo)},
        {"posicao", i.posicao}, {"acrescimo", i.acrescimo},   {"desconto", i.desconto}};
    if (v.departamento > 0)
        j["departamento"] = v.departamento;
    Imprime(op, p, Json(j));
    return 1;
}

// Quantity of a whole ("I") or fractional ("F") sale.
std::optional<long long> LeQuantidade(Operacao &op, const std::string &s, bool inteira, int &recusa)
{
    // A whole sale with no comma accepts an integer up to 9999999 and scales it by 1000. Otherwise
    // at most three decimals and up to 9999999999 thousandths are accepted. A whole sale written
    // with a comma must have a zero fraction: "3,000" passes and "3,5" is refused.
    const std::string t = Apara(s);
    const size_t virgula = t.find(',');
    if (inteira && virgula == std::string::npos) {
        const std::optional<long long> n = LeInteiro(t);
        if (!n || *n > 9999999) {
            recusa = RecusaParametro(op);
            return std::nullopt;
        }
        return *n * 1000;
    }
    if (virgula != std::string::npos && t.size() - virgula - 1 > 3) {
        recusa = op.Recusa(st3::CasasDecimaisQuantidadeExcedidas, st2::TipoParametro);
        return std::nullopt;
    }
    const std::optional<long long> q = LeValor(t, 3);
    if (!q || *q > 9999999999LL) {
        recusa = RecusaParametro(op);
        return std::nullopt;
    }
    if (inteira && *q % 1000 != 0) {
        recusa = op.Recusa(st3::CasasDecimaisQuantidadeExcedidas, st2::TipoParametro);
        return std::nullopt;
    }
    return *q;
}

// A unit price of `casas` decimals, as hundred-thousandths of a real.
std::optional<long long> LePreco(Operacao &op, const std::string &s, int casas, int &recusa)
{
    // The decimals after the comma may not exceed casas. The value read with casas decimals is
    // scaled to hundred-thousandths: "1,99" with 2 gives 199 × 1000 = 199000, and "1,999" with 3
    // gives 1999 × 100 = 199900.
    const std::string t = Apara(s);
    const size_t virgula = t.find(',');
    if (virgula != std::string::npos && int(t.size() - virgula - 1) > casas) {
        recusa = op.Recusa(st3::CasasDecimaisUnitarioExcedidas, st2::TipoParametro);
        return std::nullopt;
    }
    const std::optional<long long> v = LeValor(t, casas);
    if (!v || *v > 999999999999LL) {
        recusa = RecusaParametro(op);
        return std::nullopt;
    }
    return *v * (casas == 2 ? 1000 : 100);
}

// Code, description, rate, "I"/"F", quantity, decimals of the price (2 or 3), unit
// price, "$"/"%", discount.
int VendeItem(Operacao &op)
{
    if (int r = ExigeVenda(op); r != 1)
        return r;
    Venda v;
    v.codigo = op.texto(0);
    v.descricao = op.texto(1);
    v.aliquota = op.texto(2);
    // 'I' or 'F' in either case, and 2 or 3 price decimals, are checked before any value is read.
    // This form carries only a discount; the surcharge stays empty.
    const std::string tipo = Apara(op.texto(3));
    if (tipo != "I" && tipo != "F" && tipo != "i" && tipo != "f")
        return RecusaParametro(op);
    const int casas = op.inteiro(5);
    if (casas != 2 && casas != 3)
        return op.Recusa(st3::CasasDecimaisProgramadasInvalidas, st2::TipoParametro);
    int recusa = 0;
    const auto q = LeQuantidade(op, op.texto(4), tipo == "I" || tipo == "i", recusa);
    if (!q)
        return recusa;
    const auto p = LePreco(op, op.texto(6), casas, recusa);
    if (!p)
        return recusa;
    v.quantidade = *q;
    v.unitario = *p;
    v.tipoDesconto = op.texto(7);
    v.desconto = op.texto(8);
    return Vende(op, v);
}

// Code, description, rate, whole quantity, unit price of three decimals, "A"/"D",
// the surcharge or discount as a percentage of two decimals ("1000" is 10%).
int VendeItemTresDecimais(Operacao &op)
{
    if (int r = ExigeVenda(op); r != 1)
        return r;
    Venda v;
    v.codigo = op.texto(0);
    v.descricao = op.texto(1);
    v.aliquota = op.texto(2);
    int recusa = 0;
    // The quantity counts as whole exactly when its text has no comma. The price always has three
    // decimals.
    const auto q = LeQuantidade(op, op.texto(3), op.texto(3).find(',') == std::string::npos, recusa);
    if (!q)
        return recusa;
    const auto p = LePreco(op, op.texto(4), 3, recusa);
    if (!p)
        return recusa;
    v.quantidade = *q;
    v.unitario = *p;
    const std::string tipo = Apara(op.texto(5));
    const std::string valor = op.texto(6);
    // The adjustment value serves only to decide if there is one; its kind is checked only then.
    // The raw text goes on to LeAjuste in "%" mode.
    const std::optional<long long> n = Opcional(valor, 2);
    if (!n)
        return RecusaParametro(op);
    if (*n > 0) {
        if (tipo == "A" || tipo == "a")
            v.tipoAcrescimo = "%", v.acrescimo = valor;
        else if (tipo == "D" || tipo == "d")
            v.tipoDesconto = "%", v.desconto = valor;
        else
            return op.Recusa(st3::ParametroAjusteInvalido, st2::TipoParametro);
    }
    return Vende(op, v);
}

// Code, description, rate, unit price and quantity (three decimals each, with or
// without the comma), surcharge, discount (amounts of two decimals), department
// index (two digits, "00" for none), unit of measure.
int VendeItemDepartamento(Operacao &op)
{
    if (int r = ExigeVenda(op); r != 1)
        return r;
    Venda v;
    v.codigo = op.texto(0);
    v.descricao = op.texto(1);
    v.aliquota = op.texto(2);
    // This form allows longer codes and reads the price before the quantity. Surcharge and
    // discount keep the default "$" mode.
    v.maxCodigo = 49;
    int recusa = 0;
    const auto p = LePreco(op, op.texto(3), 3, recusa);
    if (!p)
        return recusa;
    const auto q = LeQuantidade(op, op.texto(4), false, recusa);
    if (!q)
        return recusa;
    v.unitario = *p;
    v.quantidade = *q;
    v.acrescimo = op.texto(5);
    v.desconto = op.texto(6);
    const std::string depto = Apara(op.texto(7));
    // A blank department reads as 0, meaning none; anything else must be an integer up to 99.
    const std::optional<long long> n = Vazio(depto) ? std::optional<long long>(0) : LeInteiro(depto);
    if (!n || *n > 99)
        return RecusaParametro(op);
    v.departamento = int(*n);
    if (op.bruto(8).size() > 2)
        return RecusaParametro(op);
    v.unidade = op.texto(8);
    return Vende(op, v);
}

// A surcharge ('A') or discount ('D') on item `n` already sold.
int AjustaItem(Operacao &op, int iItem, char tipo, const std::string &modo, const std::string &valor)
{
    // Refused outside a sale with the adjustment's own code. LeItem turns the item number in field
    // iItem into an index, negative on refusal, and the item total is the base for a percentage.
    if (int r = ExigeVenda(op, st3::AjusteItemNaoPermitido); r != 1)
        return r;
    int recusa = 0;
    const int k = LeItem(op, iItem, recusa);
    if (k < 0)
        return recusa;
    Estado &e = op.e;
    Item &i = e.doc.itens[size_t(k)];
    const std::optional<long long> v = LeAjuste(op, modo, valor, i.total, recusa);
    if (!v)
        return recusa;
    std::string p;
    if (tipo == 'A') {
        if (i.acrescimo > 0)
            return op.Recusa(st3::AcrescimoItemJaEfetuado);
        if (*v <= 0)
            return op.Recusa(st3::AcrescimoNulo);
        if (*v > i.total)
            return op.Recusa(st3::AcrescimoMaiorQueItem);
        i.acrescimo = *v;
        // Only the new surcharge is booked, in the surcharge slot. The discount branch books only
        // the new discount.
        Lanca(e, Grupo(i), i.tributo, 0, *v, 0, 0);
        p = Linha("acrescimo item " + Num(i.numero, 3), "+" + Dinheiro(*v));
    } else {
        if (i.desconto > 0)
            return op.Recusa(st3::DescontoItemJaEfetuado);
        if (*v <= 0)
            return op.Recusa(st3::DescontoNulo);
        // The discount must leave a positive value above any surcharge already given: on total
        // 1000 with surcharge 100, up to 1099.
        if (*v >= i.total + i.acrescimo)
            return op.Recusa(i.acrescimo > 0 ? st3::AjusteMaiorQueItem : st3::DescontoMaiorQueItem);
        i.desconto = *v;
        Lanca(e, Grupo(i), i.tributo, 0, 0, *v, 0);
        p = Linha("desconto item " + Num(i.numero, 3), "-" + Dinheiro(*v));
    }
    i.ultimoAjuste = tipo;
    Imprime(op, p,
            Json({{"ajusteItem", i.numero},
                  {"acrescimo", tipo == 'A' ? *v : 0},
                  {"desconto", tipo == 'D' ? *v : 0}}));
    return 1;
}

// Item number, "$"/"%", value: a discount.
int DescontoSobreItemVendido(Operacao &op)
{
    // The item number comes from field 0.
    return AjustaItem(op, 0, 'D', op.texto(1), op.texto(2));
}

// Item number, "A"/"D", "$"/"%", value.
int AcrescimoDescontoItemMFD(Operacao &op)
{
    const std::string t = Apara(op.texto(1));
    if (t != "A" && t != "D" && t != "a" && t != "d") {
        // The sale state is checked first, so outside a sale the refusal is the adjustment one
        // rather than the parameter-type one.
        if (int r = ExigeVenda(op, st3::AjusteItemNaoPermitido); r != 1)
            return r;
        return op.Recusa(st3::ParametroAjusteInvalido, st2::TipoParametro);
    }
    return AjustaItem(op, 0, char(std::toupper(static_cast<unsigned char>(t[0]))), op.texto(2), op.texto(3));
}

int CancelaItem(Operacao &op, int k)
{
    Estado &e = op.e;
    Item &i = e.doc.itens[size_t(k)];
    // The item's value is booked in the cancelled slot. The item stays in the list, marked
    // cancelled, so later item numbers do not shift.
    const long long v = ValorItem(i);
    Lanca(e, Grupo(i), i.tributo, 0, 0, 0, v);
    i.cancelado = true;
    Imprime(op, Linha("cancelado item " + Num(i.numero, 3) + " " + i.codigo, "-" + Dinheiro(v)),
            Json({{"cancelaItem", i.numero}, {"valor", v}}));
    return 1;
}

int CancelaItemAnterior(Operacao &op)
{
    if (int r = ExigeVenda(op); r != 1)
        return r;
    const std::vector<Item> &itens = op.e.doc.itens;
    // Only the last item can be cancelled this way, and only while it is not already cancelled.
    if (itens.empty())
        return op.Recusa(st3::CupomFiscalSemItem, st2::CancelamentoNaoPermitido);
    if (itens.back().cancelado)
        return op.Recusa(st3::ItemInexistenteOuCancelado, st2::CancelamentoNaoPermitido);
    return CancelaItem(op, int(itens.size()) - 1);
}

int CancelaItemGenerico(Operacao &op)
{
    if (int r = ExigeVenda(op); r != 1)
        return r;
    int recusa = 0;
    const int k = LeItem(op, 0, recusa);
    if (k < 0)
        return recusa;
    return CancelaItem(op, k);
}

// "A" the surcharge, "D" the discount, "U" the one given last, "X" both, of an item.
int CancelaAcrescimoDescontoItemMFD(Operacao &op)
{
    if (int r = ExigeVenda(op, st3::CancelamentoAjusteItemNaoPermitido); r != 1)
        return r;
    const std::string t = Apara(op.texto(0));
    const char tipo = t.size() == 1 ? char(std::toupper(static_cast<unsigned char>(t[0]))) : '?';
    if (tipo != 'A' && tipo != 'D' && tipo != 'U' && tipo != 'X')
        return op.Recusa(st3::ParametroAjusteInvalido, st2::TipoParametro);
    int recusa = 0;
    const int k = LeItem(op, 1, recusa);
    if (k < 0)
        return recusa;
    Estado &e = op.e;
    Item &i = e.doc.itens[size_t(k)];
    bool acr = false, des = false;
    switch (tipo) {
    case 'A':
        // 'A' and 'D' refuse at once when that adjustment is absent. 'U' and 'X' fall through to
        // the shared refusal when nothing matches.
        if (i.acrescimo <= 0)
            return op.Recusa(st3::CancelamentoAcrescimoItemNaoPermitido, st2::CancelamentoNaoPermitido);
        acr = true;
        break;
    case 'D':
        if (i.desconto <= 0)
            return op.Recusa(st3::CancelamentoDescontoItemNaoPermitido, st2::CancelamentoNaoPermitido);
        des = true;
        break;
    case 'U':
        acr = i.ultimoAjuste == 'A' && i.acrescimo > 0;
        des = i.ultimoAjuste == 'D' && i.desconto > 0;
        break;
    default:
        acr = i.acrescimo > 0;
        des = i.desconto > 0;
    }
    if (!acr && !des)
        return op.Recusa(st3::CancelamentoAjusteItemNaoPermitido, st2::CancelamentoNaoPermitido);
    std::string p;
    nlohmann::json j = {{"cancelaAjusteItem", i.numero}, {"acrescimo", 0}, {"desconto", 0}};
    if (acr) {
        // A cancelled surcharge is booked in the cancelled slot, while a cancelled discount is
        // booked as a negative discount. Both amounts are then zeroed, so unlike subtotal
        // adjustments, AjustaItem accepts a new one on the same item.
        Lanca(e, Grupo(i), i.tributo, 0, 0, 0, i.acrescimo);
        p += Linha("cancelado acrescimo item " + Num(i.numero, 3), "-" + Dinheiro(i.acrescimo));
        j["acrescimo"] = i.acrescimo;
        i.acrescimo = 0;
    }
    if (des) {
        Lanca(e, Grupo(i), i.tributo, 0, 0, -i.desconto, 0);
        p += Linha("cancelado desconto item " + Num(i.numero, 3), "+" + Dinheiro(i.desconto));
        j["desconto"] = i.desconto;
        i.desconto = 0;
    }
    // what is left is now the one given last
    i.ultimoAjuste = i.acrescimo > 0 ? 'A' : i.desconto > 0 ? 'D' : ' ';
    Imprime(op, p, Json(j));
    return 1;
}

} // namespace talorix::cupom
