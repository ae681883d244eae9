/*
 * Converts the printer state to and from JSON for storage. NovaImpressora builds a factory-fresh
 * state and sizes its accumulator vectors to match the programming. SecoesAlteradas compares a
 * state with the one before the command and returns only the named sections whose content changed.
 * The open document is split into a header and one section per item, and the loose fields of
 * Estado are grouped under "avulsos". DesserializaSecoes rebuilds an Estado from such a set and
 * requires every known section, while SerializaReducao and DesserializaReducao handle a single Z
 * record. ESTADO_SECOES and ESTADO_AVULSOS drive both directions, so a field listed there is
 * written and read the same way.
 */
#include "memoria/Estado.h"

#include "formatos/Valores.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

namespace talorix {

// Every field has its default when a stored state lacks it, so a database written by
// an earlier build still loads.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Aliquota, tipo, taxa)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FormaPagamento, descricao, tef)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Identificacao, razaoSocial, nomeFantasia, endereco, cnpj, ie,
                                                im, cliche, loja, caixa, substituicoesProprietario, serie,
                                                serieMfd, marca, modelo, tipo, firmware, versaoDll,
                                                codigoModelo, simboloMoeda, moedaSingular, moedaPlural,
                                                dataCadastro, horaCadastro, croCadastro, gtCadastro)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CodigoBarras, altura, largura, posicao, fonte, margem)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Programacao, aliquotas, formas, totalizadores, relatorios,
                                                casasUnitario, casasQuantidade, truncamento, acaoCorte,
                                                horarioVerao, descontoIssPermitido, codigoBarras,
                                                cidadeCheque, favorecidoCheque)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Contadores, coo, ccf, gnf, cdc, grg, nfc, cfc, cfd, crz, cro,
                                                ncn, primeiroCooDia)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Dia, aberto, reducaoPendente, dataMovimento,
                                                dataHoraUltimoDocumento)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Item, numero, codigo, descricao, unidade, aliquota, posicao,
                                                totalizadorFixo, tributo, quantidade, unitario, total,
                                                acrescimo, desconto, cancelado, ultimoAjuste)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Pagamento, forma, valor, mensagem, parcelas, vinculadoEmitido)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Documento, tipo, fase, coo, cpfCnpj, nome, endereco, itens,
                                                acrescimoSubtotal, descontoSubtotal,
                                                acrescimoSubtotalCancelado, descontoSubtotalCancelado,
                                                pagamentos, textoComplementar, unidadeProxima,
                                                indiceRelatorio, cooVinculado, formaVinculada, valorVinculado,
                                                linhas, ultimoAjusteSubtotal)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Acumuladores, porAliquota, ff, ii, nn, fs, is, ns,
                                                descontoIcms, descontoIss, acrescimoIcms, acrescimoIss,
                                                cancelamentoIcms, cancelamentoIss, acrescimoNf, descontoNf,
                                                cancelamentoNf, porForma, porTotalizador, contaTotalizador,
                                                contaRelatorio, suprimento, sangria, troco)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(UltimoDocumento, tipo, subtotal, pago, acrescimos, descontos,
                                                cancelamentosIcms, cancelamentosIss, troco, porForma,
                                                pagamentos, cancelavel, coo, ccf, liquido, adicional)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(UltimoNaoFiscal, cooVinculado, cooVinculadoFim,
                                                cooCupomVinculado, formaVinculada, valorVinculado, segundaVia,
                                                reimpressao, estornado, estornoAberto, cooRecebimento,
                                                totalRecebimento, acrescimoRecebimento, descontoRecebimento,
                                                trocoRecebimento, porTotalizador, contaTotalizador, porForma)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Reducao, crz, cro, coo, gnf, ccf, grg, cfd, cdc, nfc, cfc,
                                                cooInicial, dataMovimento, data, hora, manual, gtInicial, gt,
                                                vendaBruta, ac, aliquotas, descontoIssPermitido)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Estado, id, prog, cont, dia, doc, ac, ultimo, temReducao,
                                                ultimaZ, grandeTotal, gtInicioDia, cooInicialMfd,
                                                gavetaAberta, chequeImpresso, ultimoCheque, bytesMfd,
                                                cooGaveta, cooAutenticado, autenticacoes, cheques, naoFiscal)

Estado NovaImpressora()
{
    Estado e;
    Identificacao &id = e.id;
    id.razaoSocial = "KORVA COMERCIO DE UTILIDADES LTDA";
    id.nomeFantasia = "KORVA UTILIDADES";
    id.endereco = "RUA DAS PALMEIRAS, 100 - CENTRO - SAO PAULO - SP";
    id.cnpj = "11222333000181";
    id.ie = "110042490114";
    id.im = "12345678";
    id.cliche = {id.razaoSocial, id.nomeFantasia, id.endereco};
    id.serie = "TX010000000000012345";
    id.serieMfd = "MF010000000000054321";
    id.marca = "TALORIX";
    id.modelo = "IF KX10";
    id.tipo = "ECF-IF";
    id.firmware = "0100";
    id.versaoDll = "01.00.00";
    // The owner is registered when the printer starts, at its first intervention.
    id.dataCadastro = Hoje();
    id.horaCadastro = Agora();
    // Both values take the defaults of a fresh Estado (cro 1, grand total 0), so the registration
    // points at the start-up intervention.
    id.croCadastro = e.cont.cro;
    id.gtCadastro = e.grandeTotal;

    Programacao &p = e.prog;
    // Position 1 is index 0; taxa is in hundredths of a percent, so the list is ICMS 18%, 12%, 7%,
    // 25% and ISS 5% at positions 1 to 5.
    p.aliquotas = {{'T', 1800}, {'T', 1200}, {'T', 700}, {'T', 2500}, {'S', 500}};
    p.formas = {{"Dinheiro", false}, {"Cheque", false}, {"Cartao Credito", true}, {"Cartao Debito", true}};
    p.totalizadores = {"Conta Cliente"};
    p.relatorios = {"Relatorio Geral"};

    // The accumulator vectors are indexed like the programming lists (a Pagamento's forma indexes
    // porForma), so each must have the same length as its list or indexing runs past the end.
    e.ac.porForma.assign(p.formas.size(), 0);
    e.ac.porTotalizador.assign(p.totalizadores.size(), 0);
    e.ac.contaTotalizador.assign(p.totalizadores.size(), 0);
    e.ac.contaRelatorio.assign(p.relatorios.size(), 0);
    e.ultimo.porForma.assign(p.formas.size(), 0);
    return e;
}

namespace {

template <class T> std::string Texto(const T &v)
{
    // Compact output (no indentation) with non-ASCII text kept as UTF-8 rather than escaped;
    // invalid UTF-8 bytes are replaced instead of making dump throw.
    return nlohmann::json(v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

template <class T> bool De(const std::string &json, T &v)
{
    // Parsing without exceptions yields a discarded value on malformed text; anything but an
    // object is refused because every mapped type serializes as an object.
    nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        return false;
    try {
        // A field of the wrong kind throws during get, before the assignment, so on false the
        // caller's value is left untouched.
        v = j.get<T>();
    } catch (const nlohmann::json::exception &) {
        return false;
    }
    return true;
}

} // namespace

std::string SerializaReducao(const Reducao &z)
{
    return Texto(z);
}
bool DesserializaReducao(const std::string &json, Reducao &z)
{
    return De(json, z);
}

// The sections of the stored state: the larger parts one by one, and the loose
// fields of Estado together in one.
// The document in progress is stored as its header (section "doc") and one section a
// item ("item/0001" ...), so a sale stores its own item, not the whole receipt again.
#define ESTADO_SECOES(X) X(id) X(prog) X(cont) X(dia) X(ac) X(ultimo) X(ultimaZ) X(naoFiscal)
// clang-format off
#define ESTADO_AVULSOS(X) \
    X(temReducao) \
    X(grandeTotal) \
    X(gtInicioDia) \
    X(cooInicialMfd) \
    X(gavetaAberta) \
    X(chequeImpresso) \
    X(ultimoCheque) \
    X(cooGaveta) \
    X(cooAutenticado) \
    X(autenticacoes) \
    X(cheques) \
    X(bytesMfd)
// clang-format on

namespace {

std::string NomeItem(size_t i)
{
    char b[32];
    // Index 0 gives "item/0001"; the zero padding makes string order match item order, which the
    // sort in DesserializaSecoes depends on.
    std::snprintf(b, sizeof b, "item/%04zu", i + 1);
    return b;
}

} // namespace

std::vector<std::pair<std::string, std::string>> SecoesAlteradas(const Estado &e, const Estado *antes)
{
    std::vector<std::pair<std::string, std::string>> r;
// Each large section is emitted whole, as its full JSON, when there is no previous state or its
// value compares unequal.
#define ESTADO_SECAO(campo)                                                                                  \
    if (!antes || !(antes->campo == e.campo))                                                                \
        r.emplace_back(#campo, Texto(e.campo));
    ESTADO_SECOES(ESTADO_SECAO)
#undef ESTADO_SECAO
    const auto semItens = [](const Documento &d) {
        Documento c = d;
        c.itens.clear();
        return c;
    };
    // The header is compared without its items, so adding or changing one item rewrites only that
    // item's section, not the header.
    const Documento cabecalho = semItens(e.doc);
    if (!antes || !(semItens(antes->doc) == cabecalho))
        r.emplace_back("doc", Texto(cabecalho));
    const std::vector<Item> &itens = e.doc.itens;
    const size_t antigos = antes ? antes->doc.itens.size() : 0;
    // Example: 3 items before and 2 now, with the second changed: "item/0002" is emitted with its
    // JSON and "item/0003" with an empty text, which marks it for removal.
    for (size_t i = 0; i < itens.size(); ++i)
        if (i >= antigos || !(antes->doc.itens[i] == itens[i]))
            r.emplace_back(NomeItem(i), Texto(itens[i]));
    for (size_t i = itens.size(); i < antigos; ++i)
        r.emplace_back(NomeItem(i), std::string()); // no longer there: removed

    // Without a previous state every section is new, so the loose fields are always written on the
    // first store.
    bool avulsos = !antes;
// Once one loose field differs the remaining comparisons short-circuit; any difference rewrites
// the whole "avulsos" object.
#define ESTADO_COMPARA(campo) avulsos = avulsos || !(antes->campo == e.campo);
    if (antes) {
        ESTADO_AVULSOS(ESTADO_COMPARA)
    }
#undef ESTADO_COMPARA
    if (avulsos) {
        // Built by hand instead of through Texto because the loose fields are separate members,
        // not one struct.
        nlohmann::json j = nlohmann::json::object();
#define ESTADO_AVULSO(campo) j[#campo] = e.campo;
        ESTADO_AVULSOS(ESTADO_AVULSO)
#undef ESTADO_AVULSO
        r.emplace_back("avulsos", j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
    return r;
}

namespace {

// The library's own words for what is wrong with a value, without its code number.
std::string Motivo(const std::exception &x)
{
    // A library message of the form "[json.exception.<kind>.<n>] text" becomes just "text"; any
    // other message is returned as it is.
    std::string m = x.what();
    if (m.rfind("[json.exception.", 0) == 0 && m.find("] ") != std::string::npos)
        m.erase(0, m.find("] ") + 2);
    return m;
}

// Section `nome` read into `v`; empty, or what is wrong.
template <class T> std::string LeSecao(const std::string &nome, const std::string &texto, T &v)
{
    // Three distinct errors: text that is not JSON, JSON that is not an object, and an object
    // whose field has the wrong kind. On any of them, v is left untouched.
    const nlohmann::json j = nlohmann::json::parse(texto, nullptr, false);
    if (j.is_discarded())
        return "a seção \"" + nome + "\" não é JSON válido";
    if (!j.is_object())
        return "a seção \"" + nome + "\" não é um objeto JSON";
    try {
        v = j.get<T>();
    } catch (const nlohmann::json::exception &x) {
        return "a seção \"" + nome + "\" não pode ser lida (" + Motivo(x) + ")";
    }
    return {};
}

} // namespace

std::string DesserializaSecoes(const std::vector<std::pair<std::string, std::string>> &secoes, Estado &e)
{
    // Reset first, so loose fields absent from "avulsos" keep their defaults; when an error is
    // returned, e may hold the sections read so far.
    e = Estado{};
    std::map<std::string, const std::string *> porNome;
    std::vector<std::pair<std::string, const std::string *>> itens;
    // Item sections are gathered apart because their names vary; among other sections with the
    // same name, the last one given wins.
    for (const auto &[nome, texto] : secoes) {
        if (nome.rfind("item/", 0) == 0)
            itens.emplace_back(nome, &texto);
        else
            porNome[nome] = &texto;
    }
    // Every section a stored printer has is there and holds a value of its kind. A
    // section this build does not know is left alone.
    const auto secao = [&](const char *nome) -> const std::string * {
        const auto it = porNome.find(nome);
        return it == porNome.end() ? nullptr : it->second;
    };
    std::string erro;
// Every section in ESTADO_SECOES, and then "doc", is mandatory, and reading stops at the first
// that is absent or unreadable.
#define ESTADO_LE(campo)                                                                                     \
    if (const std::string *t = secao(#campo); !t)                                                            \
        return "a seção \"" #campo "\" está ausente";                                                        \
    else if (!(erro = LeSecao(#campo, *t, e.campo)).empty())                                                 \
        return erro;
    ESTADO_SECOES(ESTADO_LE)
    ESTADO_LE(doc)
#undef ESTADO_LE
    if (!e.doc.itens.empty())
        return "a seção \"doc\" guarda itens seus";

    const std::string *avulsos = secao("avulsos");
    if (!avulsos)
        return "a seção \"avulsos\" está ausente";
    // Unlike the large sections, a loose field absent from the object is not an error; only a
    // value of the wrong kind is.
    const nlohmann::json j = nlohmann::json::parse(*avulsos, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        return "a seção \"avulsos\" não é um objeto JSON";
#define ESTADO_AVULSO(campo)                                                                                 \
    if (const auto it = j.find(#campo); it != j.end())                                                       \
        try {                                                                                                \
            it->get_to(e.campo);                                                                             \
        } catch (const nlohmann::json::exception &x) {                                                       \
            return "a seção \"avulsos\": o valor \"" #campo "\" não pode ser lido (" + Motivo(x) + ")";      \
        }
    ESTADO_AVULSOS(ESTADO_AVULSO)
#undef ESTADO_AVULSO

    // The items of the receipt in progress, numbered from 1 without a gap.
    std::sort(itens.begin(), itens.end());
    for (size_t i = 0; i < itens.size(); ++i) {
        if (itens[i].first != NomeItem(i))
            return "a seção \"" + NomeItem(i) + "\" está ausente (a próxima guardada é \"" + itens[i].first +
                   "\")";
        Item item;
        if (!(erro = LeSecao(itens[i].first, *itens[i].second, item)).empty())
            return erro;
        e.doc.itens.push_back(std::move(item));
    }
    return {};
}

} // namespace talorix
