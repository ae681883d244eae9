/*
 * Converts the printer state to and from JSON with nlohmann::json, and splits it into named
 * sections so a command stores only what it changed. SecoesAlteradas compares the new state with
 * the stored one and yields (name, JSON) pairs, where an empty text means the section must be
 * deleted. Banco writes those rows, and DesserializaSecoes later rebuilds the whole Estado from
 * all of them. NovaImpressora builds the state of a printer that has never been stored. Every
 * top-level field of Estado other than doc must be listed in one of the section macros, or it is
 * never stored.
 */
#include "Estado.h"

#include "Valores.h"

#include <algorithm>
#include <cstdio>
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
                                                dataCadastro, horaCadastro, croCadastro)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CodigoBarras, altura, largura, posicao, fonte, margem)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Programacao, aliquotas, formas, totalizadores, relatorios,
                                                casasUnitario, casasQuantidade, truncamento, acaoCorte,
                                                horarioVerao, codigoBarras, cidadeCheque, favorecidoCheque)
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
                                                vendaBruta, ac, aliquotas)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Estado, id, prog, cont, dia, doc, ac, ultimo, temReducao,
                                                ultimaZ, grandeTotal, gtInicioDia, cooInicialMfd,
                                                gavetaAberta, chequeImpresso, ultimoCheque, bytesMfd,
                                                cooGaveta, cooAutenticado, autenticacoes, cheques, naoFiscal)

Estado NovaImpressora()
{
    // Starts from every field's default; only the identification, the programming and the per-list
    // accumulators are set here.
    Estado e;
    Identificacao &id = e.id;
    id.razaoSocial = "KORVA COMERCIO DE UTILIDADES LTDA";
    id.nomeFantasia = "KORVA UTILIDADES";
    id.endereco = "RUA DAS PALMEIRAS, 100 - CENTRO - SAO PAULO - SP";
    id.cnpj = "11222333000181";
    id.ie = "110042490114";
    id.im = "12345678";
    // The cliche repeats the three identification lines set just above.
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
    // Takes whatever value the counter has in a fresh state.
    id.croCadastro = e.cont.cro;

    Programacao &p = e.prog;
    p.aliquotas = {{'T', 1800}, {'T', 1200}, {'T', 700}, {'T', 2500}, {'S', 500}};
    p.formas = {{"Dinheiro", false}, {"Cheque", false}, {"Cartao Credito", true}, {"Cartao Debito", true}};
    p.totalizadores = {"Conta Cliente"};
    p.relatorios = {"Relatorio Geral"};

    // Each accumulator vector gets one zero per programmed entry, so index i of porForma lines up
    // with formas[i], and likewise for the totalizer and report lists.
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
    // The output is compact (indent -1). Invalid UTF-8 in a string is replaced instead of
    // throwing, so any text a caller sends can still be stored.
    return nlohmann::json(v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

template <class T> bool De(const std::string &json, T &v)
{
    // Parsing without exceptions marks bad JSON as discarded; any value that is not an object is
    // rejected as well.
    nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        return false;
    try {
        // Fields missing from the text keep their defaults. A field of the wrong type throws,
        // which gives false and leaves v unchanged.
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
// Fields listed here are stored together in the single "avulsos" section, so a change to any one
// of them rewrites all of them.
#define ESTADO_AVULSOS(X)                                                                                    \
    X(temReducao)                                                                                            \
    X(grandeTotal)                                                                                           \
    X(gtInicioDia) X(cooInicialMfd) X(gavetaAberta) X(chequeImpresso) X(ultimoCheque) X(cooGaveta)           \
        X(cooAutenticado) X(autenticacoes) X(cheques) X(bytesMfd)

namespace {

std::string NomeItem(size_t i)
{
    char b[16];
    // i is zero-based, so item 0 becomes "item/0001". The four-digit padding keeps string order
    // equal to item order for up to 9999 items.
    std::snprintf(b, sizeof b, "item/%04zu", i + 1);
    return b;
}

} // namespace

std::vector<std::pair<std::string, std::string>> SecoesAlteradas(const Estado &e, const Estado *antes)
{
    std::vector<std::pair<std::string, std::string>> r;
// Without antes every section is emitted; otherwise a section is emitted only when its ==
// comparison finds a difference.
#define ESTADO_SECAO(campo)                                                                                  \
    if (!antes || !(antes->campo == e.campo))                                                                \
        r.emplace_back(#campo, Texto(e.campo));
    ESTADO_SECOES(ESTADO_SECAO)
#undef ESTADO_SECAO
    const auto semItens = [](const Documento &d) {
        // Items are left out of the header's comparison and storage, because they go into their
        // own sections.
        Documento c = d;
        c.itens.clear();
        return c;
    };
    const Documento cabecalho = semItens(e.doc);
    if (!antes || !(semItens(antes->doc) == cabecalho))
        r.emplace_back("doc", Texto(cabecalho));
    const std::vector<Item> &itens = e.doc.itens;
    const size_t antigos = antes ? antes->doc.itens.size() : 0;
    // Items are compared by position: an added or changed item is written, and an unchanged one is
    // not.
    for (size_t i = 0; i < itens.size(); ++i)
        if (i >= antigos || !(antes->doc.itens[i] == itens[i]))
            r.emplace_back(NomeItem(i), Texto(itens[i]));
    // Example: 3 items before and 2 now emit item/0003 with an empty text, which Grava turns into
    // a delete.
    for (size_t i = itens.size(); i < antigos; ++i)
        r.emplace_back(NomeItem(i), std::string()); // no longer there: removed

    // Without antes the loose fields are always written. With antes, the comparison below keeps
    // avulsos true once it finds the first difference.
    bool avulsos = !antes;
#define ESTADO_COMPARA(campo) avulsos = avulsos || !(antes->campo == e.campo);
    if (antes) {
        ESTADO_AVULSOS(ESTADO_COMPARA)
    }
#undef ESTADO_COMPARA
    if (avulsos) {
        nlohmann::json j = nlohmann::json::object();
#define ESTADO_AVULSO(campo) j[#campo] = e.campo;
        ESTADO_AVULSOS(ESTADO_AVULSO)
#undef ESTADO_AVULSO
        r.emplace_back("avulsos", j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
    return r;
}

bool DesserializaSecoes(const std::vector<std::pair<std::string, std::string>> &secoes, Estado &e)
{
    // One object with every section under its name and the loose fields at the top,
    // read as the whole state.
    nlohmann::json todo = nlohmann::json::object();
    // Items are set aside and added after the rest, because the stored doc section holds only the
    // header.
    std::vector<std::pair<std::string, const std::string *>> itens;
    for (const auto &[nome, texto] : secoes) {
        // rfind starting at position 0 tests only whether the name begins with "item/".
        if (nome.rfind("item/", 0) == 0) {
            itens.emplace_back(nome, &texto);
            continue;
        }
        nlohmann::json j = nlohmann::json::parse(texto, nullptr, false);
        // One unreadable section fails the whole load.
        if (j.is_discarded())
            return false;
        if (nome == "avulsos") {
            if (!j.is_object())
                return false;
            // The loose fields are spread at the top level, where Estado's own JSON mapping
            // expects them.
            for (auto it = j.begin(); it != j.end(); ++it)
                todo[it.key()] = it.value();
        } else {
            // Every other section sits under its name, which is the name of the Estado field it
            // fills.
            todo[nome] = std::move(j);
        }
    }
    try {
        // A missing section or loose field keeps its default; a wrong type throws, and the load
        // fails.
        e = todo.get<Estado>();
    } catch (const nlohmann::json::exception &) {
        return false;
    }
    // The items in their order (the names sort as their numbers).
    std::sort(itens.begin(), itens.end());
    for (const auto &[nome, texto] : itens) {
        Item item;
        if (!De(*texto, item))
            return false;
        // Appended after the header was read into e.doc, whose stored form has no items.
        e.doc.itens.push_back(std::move(item));
    }
    return true;
}

} // namespace talorix
