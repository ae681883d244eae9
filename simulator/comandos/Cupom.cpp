// The fiscal receipt: opening, item sales with their adjustments and cancellations,
// the subtotal, the closing in steps or at once, the cancellation of the open or the
// last receipt, the payment reversal and the receipt's printer options. What they
// sell, adjust and cancel is booked in the day's figures by the ledger (Razao.h).
#include "comandos/Razao.h"
#include "comandos/Regras.h"
#include "execucao/Impressora.h"
#include "execucao/Papel.h"
#include "formatos/Valores.h"

#include <cctype>
#include <nlohmann/json.hpp>

namespace talorix {

namespace {

constexpr int MaxItens = 300;                 // items one receipt takes
constexpr long long MaxValor = 99999999999LL; // 11 digits of cents
constexpr int MaxLinhasMensagem = 8;          // lines of a closing message

std::string Json(const nlohmann::json &j)
{
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Apara(std::string s)
{
    const size_t i = s.find_first_not_of(' ');
    if (i == std::string::npos)
        return {};
    s.erase(0, i);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

bool Vazio(const std::string &s)
{
    return Apara(s).empty();
}

// A description must carry at least one letter (an accented one counts).
bool TemLetra(const std::string &utf8)
{
    for (unsigned char c : utf8)
        if (std::isalpha(c) || c >= 0x80)
            return true;
    return false;
}

// A text as the paper shows it on one line: attribute escapes (0x10 and a letter)
// dropped, line breaks and other control characters as blanks.
std::string Plano(const std::string &t)
{
    std::string r;
    for (size_t i = 0; i < t.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (c == 0x10) {
            if (i + 1 < t.size())
                i += BytesDoCaractere(t, i + 1); // the letter, accented or not, whole
        } else if (c < 0x20 || c == 0x7F)
            r += (r.empty() || r.back() == ' ') ? "" : " ";
        else
            r += char(c);
    }
    return r;
}

// An amount that may be left blank (blank is zero).
std::optional<long long> Opcional(const std::string &s, int casas)
{
    return Vazio(s) ? std::optional<long long>(0) : LeValor(s, casas);
}

// ---- reading the arguments ----

// Refuses unless a fiscal receipt is open: "CUPOM FISCAL FECHADO" with none, the
// open document's code when another one is open.
int ExigeCupom(Operacao &op)
{
    if (op.e.doc.tipo == TipoDocumento::CupomFiscal)
        return 1;
    return op.e.doc.tipo == TipoDocumento::Nenhum ? op.Recusa(st3::CupomFiscalFechado)
                                                  : RecusaDocumentoAberto(op);
}

bool SubtotalAjustado(const Documento &d)
{
    return d.acrescimoSubtotal > 0 || d.descontoSubtotal > 0;
}

// Items may be sold, adjusted and cancelled until the subtotal is taken or adjusted.
int ExigeVenda(Operacao &op, int codigo = st3::CupomJaSubtotalizado)
{
    if (int r = ExigeCupom(op); r != 1)
        return r;
    if (op.e.doc.fase != Fase::Itens || SubtotalAjustado(op.e.doc))
        return op.Recusa(codigo);
    return 1;
}

int RecusaParametro(Operacao &op)
{
    return op.Recusa(st3::TipoParametroInvalido, st2::TipoParametro);
}

// The item numbered by argument `i` ("1", "001"), not cancelled. Refuses bad digits,
// item 0 and an item that does not exist or is cancelled; gives its index or -1.
int LeItem(Operacao &op, int i, int &recusa)
{
    const std::optional<long long> n = LeInteiro(op.texto(i));
    if (!n || *n > 999) {
        recusa = RecusaParametro(op);
        return -1;
    }
    if (*n == 0) {
        recusa = op.Recusa(st3::NumeroItemNulo);
        return -1;
    }
    const std::vector<Item> &itens = op.e.doc.itens;
    if (*n > static_cast<long long>(itens.size()) || itens[size_t(*n - 1)].cancelado) {
        recusa = op.Recusa(st3::ItemInexistenteOuCancelado);
        return -1;
    }
    return int(*n - 1);
}

// A surcharge or discount given as "$" (amount, two decimals) or "%" (percentage of
// `base`, two decimals: "1000" is 10%). Refuses an unknown kind and a percentage
// above 100% (103); gives the amount in cents.
std::optional<long long> LeAjuste(Operacao &op, const std::string &tipo, const std::string &valor,
                                  long long base, int &recusa)
{
    const std::string t = Apara(tipo);
    const std::optional<long long> v = Opcional(valor, 2);
    if (!v) {
        recusa = RecusaParametro(op);
        return std::nullopt;
    }
    if (*v == 0 || t == "$")
        return *v;
    if (t == "%") {
        if (*v > 10000) {
            recusa = op.Recusa(st3::ParametroAjusteInvalido, st2::TipoParametro);
            return std::nullopt;
        }
        return static_cast<long long>((static_cast<__int128>(base) * *v + 5000) / 10000);
    }
    recusa = op.Recusa(st3::ParametroAjusteInvalido, st2::TipoParametro);
    return std::nullopt;
}

// ---- paper ----

// A unit price (hundred-thousandths of a real) with two decimals, or three when it has them.
std::string Unitario(long long v)
{
    const long long reais = v / 100000, fracao = v % 100000;
    char b[40];
    if (fracao % 1000 == 0)
        std::snprintf(b, sizeof b, "%lld,%02lld", reais, fracao / 1000);
    else
        std::snprintf(b, sizeof b, "%lld,%03lld", reais, fracao / 100);
    return b;
}

// The rate as the receipt shows it: "T18,00%", "S05,00%", "F1", "I1", "N1", "FS" ...
std::string Situacao(const Estado &e, const Item &i)
{
    if (i.posicao < 0)
        return i.totalizadorFixo[1] == 'S' ? i.totalizadorFixo : i.totalizadorFixo.substr(0, 1) + "1";
    const Aliquota &a = e.prog.aliquotas[size_t(i.posicao)];
    char b[16];
    std::snprintf(b, sizeof b, "%c%02d,%02d%%", a.tipo, a.taxa / 100, a.taxa % 100);
    return b;
}

std::string LinhaAjuste(const char *nome, long long v, bool desconto)
{
    return Linha(std::string("   ") + nome, (desconto ? "-" : "+") + Dinheiro(v));
}

std::string Consumidor(const Documento &d)
{
    std::string r;
    if (!Vazio(d.cpfCnpj))
        r += Linha("CPF/CNPJ consumidor: " + Apara(d.cpfCnpj));
    if (!Vazio(d.nome))
        r += Linha("NOME: " + Apara(d.nome));
    if (!Vazio(d.endereco))
        r += Quebra("ENDERECO: " + Apara(d.endereco));
    if (!r.empty())
        r = Traco() + r;
    return r;
}

// A message of at most eight lines.
std::string Mensagem(const std::string &texto)
{
    if (Vazio(texto))
        return {};
    std::string r = Quebra(texto);
    size_t fim = 0;
    for (int n = 0; n < MaxLinhasMensagem && fim != std::string::npos; ++n) {
        fim = r.find('\n', fim);
        if (fim != std::string::npos)
            ++fim;
    }
    if (fim != std::string::npos)
        r.erase(fim);
    return r;
}

void Imprime(Operacao &op, const std::string &linhas, const std::string &dados = {})
{
    op.Imprime(linhas, op.e.doc.coo, "CF", dados);
}

// ---- opening ----

// Checks the consumer's identification as the printer takes it: CPF/CNPJ up to 20
// characters, name up to 30, address up to 80.
int LeConsumidor(Operacao &op, int iCpf, int iNome, int iEndereco)
{
    if (op.bruto(iCpf).size() > 20 || (iNome >= 0 && op.bruto(iNome).size() > 30) ||
        (iEndereco >= 0 && op.bruto(iEndereco).size() > 80))
        return RecusaParametro(op);
    return 1;
}

int Abre(Operacao &op, int iCpf, int iNome, int iEndereco)
{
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
    if (iNome >= 0) {
        e.doc.nome = op.texto(iNome);
        e.doc.endereco = op.texto(iEndereco);
    }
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
    if (u.empty() || op.bruto(0).size() > 2)
        return RecusaParametro(op);
    op.e.doc.unidadeProxima = u;
    return 1;
}

// One item as the three sales give it, read and checked.
struct Venda {
    std::string codigo, descricao, aliquota, unidade;
    size_t maxCodigo = 14;
    long long quantidade = 0; // thousandths
    long long unitario = 0;   // hundred-thousandths of a real
    // surcharge and discount: an amount ("$") or a percentage ("%") of the item's total
    std::string tipoAcrescimo = "$", acrescimo, tipoDesconto = "$", desconto;
    int departamento = 0;
};

// Records, books and prints one item sale.
int Vende(Operacao &op, Venda v)
{
    Estado &e = op.e;
    Documento &d = e.doc;
    if (int r = ExigeVenda(op); r != 1)
        return r;
    if (d.itens.size() >= MaxItens)
        return op.Recusa(st3::MaximoItensAtingido);

    const std::string codigo = Apara(v.codigo);
    if (codigo.empty() || codigo.find(' ') != std::string::npos)
        return op.Recusa(st3::CodigoComEspacos);
    if (Largura(codigo) > v.maxCodigo)
        return RecusaParametro(op);
    if (!d.textoComplementar.empty())
        v.descricao = d.textoComplementar; // the extended description takes the sale's place
    if (Largura(v.descricao) > 200)
        return RecusaParametro(op);
    v.descricao = Apara(Plano(v.descricao));
    if (!TemLetra(v.descricao))
        return op.Recusa(st3::DescricaoSemLetra);

    const CodigoAliquota a = LeAliquota(e, v.aliquota);
    if (!a.valido)
        return op.Recusa(st3::AliquotaNaoProgramada, st2::TipoParametro);
    if (a.posicao < 0 && a.fixo.empty())
        return op.Recusa(st3::AliquotaNaoProgramada, st2::AliquotaNaoProgramada);

    if (v.quantidade <= 0 || v.unitario <= 0)
        return op.Recusa(st3::VendaValorNulo);
    const __int128 bruto = static_cast<__int128>(v.quantidade) * v.unitario; // 10^-8 real
    const __int128 total = e.prog.truncamento ? bruto / 1000000 : (bruto + 500000) / 1000000;
    if (total > MaxValor)
        return op.Recusa(st3::ValorItemExcedido);
    if (total <= 0)
        return op.Recusa(st3::VendaValorNulo);

    Item i;
    i.numero = int(d.itens.size()) + 1;
    i.codigo = codigo;
    i.descricao = v.descricao;
    i.unidade = !d.unidadeProxima.empty() ? d.unidadeProxima : Apara(v.unidade);
    i.posicao = a.posicao;
    i.totalizadorFixo = a.fixo;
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
    if (*acr > i.total)
        return op.Recusa(st3::AcrescimoMaiorQueItem);
    if (*des > 0 && *des >= i.total + *acr)
        return op.Recusa(*acr > 0 ? st3::AjusteMaiorQueItem : st3::DescontoMaiorQueItem);
    i.acrescimo = *acr;
    i.desconto = *des;
    i.ultimoAjuste = *des > 0 ? 'D' : *acr > 0 ? 'A' : ' ';

    d.itens.push_back(i);
    d.textoComplementar.clear();
    d.unidadeProxima.clear();
    const int g = Grupo(i);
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
        Lanca(e, Grupo(i), i.tributo, 0, *v, 0, 0);
        p = Linha("acrescimo item " + Num(i.numero, 3), "+" + Dinheiro(*v));
    } else {
        if (i.desconto > 0)
            return op.Recusa(st3::DescontoItemJaEfetuado);
        if (*v <= 0)
            return op.Recusa(st3::DescontoNulo);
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
    return AjustaItem(op, 0, 'D', op.texto(1), op.texto(2));
}

// Item number, "A"/"D", "$"/"%", value.
int AcrescimoDescontoItemMFD(Operacao &op)
{
    const std::string t = Apara(op.texto(1));
    if (t != "A" && t != "D" && t != "a" && t != "d") {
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

// ---- subtotal and closing ----

// A surcharge ('A') or discount ('D') on the subtotal, while items are being sold.
// `nulo` is the refusal of a zero value, or 0 where zero means none.
int AjustaSubtotal(Operacao &op, char tipo, const std::string &modo, const std::string &valor, int nulo)
{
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
    if (tipo == 'A' ? d.acrescimoSubtotal > 0 : d.descontoSubtotal > 0)
        return op.Recusa(tipo == 'A' ? st3::AcrescimoSubtotalJaEfetuado : st3::DescontoSubtotalJaEfetuado);
    const long long total = TotalDocumento(d);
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
    LancaSubtotal(e, tipo, *v, 1);
    d.ultimoAjusteSubtotal = tipo;
    Imprime(op, p, Json({{"ajusteSubtotal", std::string(1, tipo)}, {"valor", *v}}));
    return 1;
}

// The subtotal taken: payments may follow.
int Totaliza(Operacao &op)
{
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
    const std::string t = Apara(s);
    return t.size() == 1 ? char(std::toupper(static_cast<unsigned char>(t[0]))) : '?';
}

// An optional adjustment of the subtotal (zero is none), then the subtotal.
int IniciaFechamento(Operacao &op, const std::string &tipoAjuste, const std::string &modo,
                     const std::string &valor)
{
    if (int r = ExigeCupom(op); r != 1)
        return r;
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
    d.ultimoAjusteSubtotal = (d.acrescimoSubtotal > 0 && !d.acrescimoSubtotalCancelado) ? 'A'
                             : (d.descontoSubtotal > 0 && !d.descontoSubtotalCancelado) ? 'D'
                                                                                        : ' ';
    if (d.fase == Fase::Totalizado)
        p += Linha("TOTAL R$", Dinheiro(TotalDocumento(d)));
    Imprime(op, p, Json(j));
    return 1;
}

// Payments serve fiscal and non-fiscal receipts alike.
int ExigeRecebimento(Operacao &op)
{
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
    if (d.fase != Fase::Pago)
        return op.Recusa(d.fase == Fase::Itens ? st3::CupomNaoTotalizado : st3::FormaPagamentoAberta);
    UltimoDocumento u;
    u.tipo = "CF ";
    u.subtotal = TotalDocumento(d);
    u.pago = TotalPago(d);
    u.troco = u.pago - u.subtotal;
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
    u.cancelavel = true;
    u.coo = d.coo;
    u.ccf = e.cont.ccf;
    const PorGrupo liquido = LiquidoPorGrupo(d);
    u.liquido.assign(liquido.begin(), liquido.end());
    e.ultimo = std::move(u);

    std::string p = Mensagem(mensagem);
    if (!p.empty())
        p = Traco() + p;
    p += Rodape(e);
    Imprime(op, p,
            Json({{"fimCupom", true}, {"coo", d.coo}, {"total", e.ultimo.subtotal}, {"ccf", e.cont.ccf}}));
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

// ---- cancellation and reversal ----

std::string LinhasCancelamento(int coo, int ccf, long long valor)
{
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
    if (mfd)
        if (int r = LeConsumidor(op, 0, 1, 2); r != 1)
            return r;
    if (e.doc.tipo == TipoDocumento::CupomFiscal) {
        Documento &d = e.doc;
        const PorGrupo l = LiquidoPorGrupo(d);
        UltimoDocumento u;
        u.tipo = "CFC";
        u.subtotal = TotalDocumento(d);
        u.pago = TotalPago(d);
        for (const Item &i : d.itens)
            if (i.cancelado)
                (i.tributo == 'S' ? u.cancelamentosIss : u.cancelamentosIcms) +=
                    i.total + i.acrescimo - i.desconto;
        CancelaGrupos(e, std::vector<long long>(l.begin(), l.end()), u.cancelamentosIcms, u.cancelamentosIss);
        for (const Pagamento &p : d.pagamentos)
            Soma(e.ac.porForma, size_t(p.forma), -p.valor);
        if (d.fase == Fase::Pago)
            e.ac.troco -= u.pago - u.subtotal;
        u.porForma.assign(e.prog.formas.size(), 0);
        u.coo = d.coo;
        u.ccf = e.cont.ccf;
        ++e.cont.cfc;
        const Documento c = ConsumidorCancelamento(op, mfd, d);
        std::string p = Traco() + LinhasCancelamento(d.coo, e.cont.ccf, u.subtotal);
        p += Consumidor(c);
        p += Rodape(e);
        Imprime(op, p, Json({{"cancelaCupom", true}, {"coo", d.coo}, {"valor", u.subtotal}}));
        e.ultimo = std::move(u);
        e.doc = Documento{};
        return 1;
    }
    if (DocumentoAberto(e))
        return RecusaDocumentoAberto(op);
    UltimoDocumento &u = e.ultimo;
    if (u.tipo == "CFC")
        return op.Recusa(st3::CancelamentoJaEfetuado, st2::CancelamentoNaoPermitido);
    if (u.tipo != "CF " || !u.cancelavel || !e.dia.aberto || ReducaoPendente(e))
        return op.Recusa(st3::CancelamentoNaoImediato, st2::CancelamentoNaoPermitido);
    const int cooCupom = u.coo;
    CancelaGrupos(e, u.liquido, u.cancelamentosIcms, u.cancelamentosIss);
    for (size_t f = 0; f < u.porForma.size(); ++f)
        Soma(e.ac.porForma, f, -u.porForma[f]);
    e.ac.troco -= u.troco;
    ++e.cont.cfc;
    const int coo = ProximoCoo(e);
    std::string p = Cabecalho(e, coo, {});
    p += LinhasCancelamento(cooCupom, u.ccf, u.subtotal);
    Documento semConsumidor;
    p += Consumidor(ConsumidorCancelamento(op, mfd, semConsumidor));
    p += Rodape(e);
    op.Imprime(p, coo, "CFC", Json({{"cancelaCupom", true}, {"coo", cooCupom}, {"valor", u.subtotal}}));
    u.tipo = "CFC";
    u.cancelavel = false;
    u.liquido.clear();
    u.coo = coo;
    return 1;
}

int CancelaCupom(Operacao &op)
{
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
    if (size_t(o) >= u.porForma.size() || u.porForma[size_t(o)] < *v)
        return op.Recusa(st3::EstornoMaiorQueForma);
    Soma(u.porForma, size_t(o), -*v);
    Soma(u.porForma, size_t(d), *v);
    Soma(e.ac.porForma, size_t(o), -*v);
    Soma(e.ac.porForma, size_t(d), *v);
    long long falta = *v; // taken from the origin's payments, the latest first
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
    u.cancelavel = false;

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

} // namespace

void RegistraCupom()
{
    using ecf::Id;
    const std::pair<Id, Manipulador> comandos[] = {
        {Id::AbreCupom, AbreCupom},
        {Id::AbreCupomMFD, AbreCupomMFD},
        {Id::IdentificaConsumidor, IdentificaConsumidor},
        {Id::AumentaDescricaoItem, AumentaDescricaoItem},
        {Id::UsaUnidadeMedida, UsaUnidadeMedida},
        {Id::VendeItem, VendeItem},
        {Id::VendeItemTresDecimais, VendeItemTresDecimais},
        {Id::VendeItemDepartamento, VendeItemDepartamento},
        {Id::DescontoSobreItemVendido, DescontoSobreItemVendido},
        {Id::AcrescimoDescontoItemMFD, AcrescimoDescontoItemMFD},
        {Id::CancelaItemAnterior, CancelaItemAnterior},
        {Id::CancelaItemGenerico, CancelaItemGenerico},
        {Id::CancelaAcrescimoDescontoItemMFD, CancelaAcrescimoDescontoItemMFD},
        {Id::CancelaAcrescimoDescontoSubtotalMFD, CancelaAcrescimoDescontoSubtotalMFD},
        {Id::IniciaFechamentoCupom, IniciaFechamentoCupom},
        {Id::IniciaFechamentoCupomMFD, IniciaFechamentoCupomMFD},
        {Id::AcrescimoDescontoSubtotalMFD, AcrescimoDescontoSubtotalMFD},
        {Id::TotalizaCupomMFD, TotalizaCupomMFD},
        {Id::EfetuaFormaPagamento, EfetuaFormaPagamento},
        {Id::EfetuaFormaPagamentoDescricaoForma, EfetuaFormaPagamentoDescricaoForma},
        {Id::EfetuaFormaPagamentoMFD, EfetuaFormaPagamentoMFD},
        {Id::TerminaFechamentoCupom, TerminaFechamentoCupom},
        {Id::FechaCupom, FechaCupom},
        {Id::FechaCupomResumido, FechaCupomResumido},
        {Id::AtivaDesativaCorteProximoMFD, AtivaDesativaCorteProximoMFD},
        {Id::CupomAdicionalMFD, CupomAdicionalMFD},
        {Id::ProgramaArredondamento, ProgramaArredondamento},
        {Id::ProgramaTruncamento, ProgramaTruncamento},
        {Id::CancelaCupom, CancelaCupom},
        {Id::CancelaCupomMFD, CancelaCupomMFD},
        {Id::EstornoFormasPagamento, EstornoFormasPagamento},
    };
    for (const auto &[id, m] : comandos)
        Registra(id, m, Tipo::Comando);
}

} // namespace talorix
