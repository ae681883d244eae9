// The text readings the printer writes to files: the fiscal memory readings, the
// summary map of the last Z reduction, document capture (the last X reading, fiscal
// memory readings, the journal's documents, the parameters) and the goods and services
// table. Texts are in 1252, 48 columns as the printer prints them, except the table.
#include "arquivos/Arquivos.h"

#include "comandos/Regras.h"
#include "execucao/Papel.h"
#include "formatos/Cp1252.h"
#include "formatos/Valores.h"

#include <algorithm>

namespace talorix::arquivos {

namespace {

// A line of three columns: a label, an amount ending at column 32 and one at 48.
std::string Tres(std::string_view rotulo, std::string_view meio, std::string_view fim)
{
    std::string esq(rotulo);
    const size_t largura = Largura(esq);
    const size_t m = Largura(meio);
    if (largura + 1 + m < 32)
        esq += std::string(32 - largura - m, ' ');
    else
        esq += ' ';
    esq += meio;
    return Linha(esq, fim);
}

// The figures of one reduction: counters, grand totals, gross and net sales, the sales
// per rate with their tax, the fixed totalizers and the adjustments.
std::string BlocoReducao(const Reducao &z, const Estado &e)
{
    std::string r;
    r += Linha("CRZ: " + Num(z.crz, 4) + "  CRO: " + Num(z.cro, 4), "COO: " + Num(z.coo, 6));
    r += Linha("MOVIMENTO: " + DataImpressa(z.dataMovimento), "COO INICIAL: " + Num(z.cooInicial, 6));
    r += Linha("EMISSÃO: " + DataImpressa(z.data) + " " + HoraImpressa(z.hora));
    r += Linha("GT INICIAL", ValorTexto(z.gtInicial));
    r += Linha("GT FINAL", ValorTexto(z.gt));
    r += Linha("VENDA BRUTA DIÁRIA", ValorTexto(z.vendaBruta));
    r += Linha("CANCELAMENTOS ICMS", ValorTexto(z.ac.cancelamentoIcms));
    r += Linha("DESCONTOS ICMS", ValorTexto(z.ac.descontoIcms));
    r += Linha("ACRÉSCIMOS ICMS", ValorTexto(z.ac.acrescimoIcms));
    r += Linha("CANCELAMENTOS ISSQN", ValorTexto(z.ac.cancelamentoIss));
    r += Linha("DESCONTOS ISSQN", ValorTexto(z.ac.descontoIss));
    r += Linha("ACRÉSCIMOS ISSQN", ValorTexto(z.ac.acrescimoIss));
    r += Linha("VENDA LÍQUIDA", ValorTexto(VendaLiquida(z)));
    r += Tres("TOTALIZADOR", "VALOR", "IMPOSTO");
    // The state's tax (ICMS) and the city's (ISSQN) are owed apart and totalled apart.
    const std::vector<Aliquota> &tabela = AliquotasDe(z, e);
    long long icms = 0, issqn = 0;
    for (size_t i = 0; i < tabela.size() && i < z.ac.porAliquota.size(); ++i) {
        const long long v = z.ac.porAliquota[i], t = Imposto(v, tabela[i].taxa);
        (tabela[i].tipo == 'S' ? issqn : icms) += t;
        r += Tres(Num(long(i + 1), 2) + " " + tabela[i].tipo + Taxa(tabela[i].taxa), ValorTexto(v),
                  ValorTexto(t));
    }
    const std::pair<const char *, long long> fixos[] = {
        {"F  SUBST. TRIB.", z.ac.ff}, {"I  ISENTO", z.ac.ii},       {"N  NÃO INCIDÊNCIA", z.ac.nn},
        {"FS SUBST. ISSQN", z.ac.fs}, {"IS ISENTO ISSQN", z.ac.is}, {"NS NÃO INC. ISSQN", z.ac.ns}};
    for (const auto &[rotulo, v] : fixos)
        r += Tres(rotulo, ValorTexto(v), "");
    r += Linha("TOTAL ICMS", ValorTexto(icms));
    r += Linha("TOTAL ISSQN", ValorTexto(issqn));
    return r;
}

// The header of a text report: the owner and the title lines.
std::string CabecalhoRelatorio(const Estado &e, std::initializer_list<std::string> titulos)
{
    std::string r = Proprietario(e);
    for (const std::string &t : titulos)
        r += Centro(t);
    r += Traco();
    return r;
}

// MapaResumoMFD: the summary map of the last Z reduction, into "RETORNO.TXT" of the
// working folder: the reduction's figures and tax per rate, its counters, the
// non-fiscal figures and what each payment method received.
int MapaResumoMFD(Operacao &op)
{
    const Estado &e = op.e;
    if (!e.temReducao)
        return op.Recusa(st3::SemDadosMfd);
    const Reducao &z = e.ultimaZ;
    Arquivo a("RETORNO.TXT");
    if (!a.aberto())
        return a.Recusa(op);
    std::string t = CabecalhoRelatorio(e, {"MAPA RESUMO", "MOVIMENTO DE " + DataImpressa(z.dataMovimento)});
    t += Linha("ECF: " + Num(e.id.caixa, 3) + "  LOJA: " + Num(e.id.loja, 4), "FAB: " + e.id.serie);
    t += Linha(e.id.marca + " " + e.id.modelo + " " + e.id.tipo);
    t += Traco();
    t += BlocoReducao(z, e);
    t += Traco() + Centro("CONTADORES");
    t += Linha("CCF: " + Num(z.ccf, 6) + "  CFC: " + Num(z.cfc, 4), "GNF: " + Num(z.gnf, 6));
    t += Linha("GRG: " + Num(z.grg, 6) + "  CDC: " + Num(z.cdc, 4), "NFC: " + Num(z.nfc, 4));
    t += Linha("CFD: " + Num(z.cfd, 6));
    t += Traco() + Centro("NÃO FISCAIS");
    for (size_t i = 0; i < z.ac.porTotalizador.size(); ++i) {
        const std::string nome =
            i < e.prog.totalizadores.size() ? e.prog.totalizadores[i] : "TOTALIZADOR " + Num(long(i + 1), 2);
        t += Linha(Num(long(i + 1), 2) + " " + nome, ValorTexto(z.ac.porTotalizador[i]));
    }
    t += Linha("SUPRIMENTO", ValorTexto(z.ac.suprimento));
    t += Linha("SANGRIA", ValorTexto(z.ac.sangria));
    t += Traco() + Centro("MEIOS DE PAGAMENTO");
    for (size_t i = 0; i < z.ac.porForma.size(); ++i) {
        const std::string nome =
            i < e.prog.formas.size() ? e.prog.formas[i].descricao : "FORMA " + Num(long(i + 1), 2);
        t += Linha(Num(long(i + 1), 2) + " " + nome, ValorTexto(z.ac.porForma[i]));
    }
    t += Linha("TROCO", ValorTexto(z.ac.troco));
    t += Rodape(e);
    a.Texto(t);
    return a.Conclui() ? 1 : op.Recusa(st3::ComandoNaoEfetivado);
}

std::string Parametros(const Estado &e)
{
    const Identificacao &id = e.id;
    const Programacao &p = e.prog;
    std::string r = CabecalhoRelatorio(e, {"LEITURA DE PARÂMETROS"});
    r += Linha("RAZÃO SOCIAL: " + id.razaoSocial);
    r += Linha("NOME FANTASIA: " + id.nomeFantasia);
    r += Quebra("ENDEREÇO: " + id.endereco);
    r += Linha("CNPJ: " + id.cnpj, "IE: " + id.ie);
    r += Linha("IM: " + id.im);
    r += Linha("LOJA: " + Num(id.loja, 4), "ECF: " + Num(id.caixa, 3));
    r += Linha("FABRICAÇÃO: " + id.serie);
    r += Linha("MFD: " + id.serieMfd);
    r += Linha(id.marca + " " + id.modelo + " " + id.tipo);
    r += Linha("VERSÃO: " + id.firmware, "BIBLIOTECA: " + id.versaoDll);
    r += Linha("MOEDA: " + id.simboloMoeda + " " + id.moedaSingular + "/" + id.moedaPlural);
    r += Traco() + Centro("ALÍQUOTAS");
    for (size_t i = 0; i < p.aliquotas.size(); ++i)
        r += Linha(Num(long(i + 1), 2) + " " + (p.aliquotas[i].tipo == 'S' ? "ISSQN" : "ICMS"),
                   std::string(1, p.aliquotas[i].tipo) + Taxa(p.aliquotas[i].taxa));
    r += Traco() + Centro("MEIOS DE PAGAMENTO");
    for (size_t i = 0; i < p.formas.size(); ++i)
        r += Linha(Num(long(i + 1), 2) + " " + p.formas[i].descricao, p.formas[i].tef ? "VINCULADO" : "");
    r += Traco() + Centro("TOTALIZADORES NÃO FISCAIS");
    for (size_t i = 0; i < p.totalizadores.size(); ++i)
        r += Linha(Num(long(i + 1), 2) + " " + p.totalizadores[i]);
    r += Traco() + Centro("RELATÓRIOS GERENCIAIS");
    for (size_t i = 0; i < p.relatorios.size(); ++i)
        r += Linha(Num(long(i + 1), 2) + " " + p.relatorios[i]);
    r += Traco();
    r += Linha("CASAS DECIMAIS QUANTIDADE", std::to_string(p.casasQuantidade));
    r += Linha("CASAS DECIMAIS VALOR UNITÁRIO", std::to_string(p.casasUnitario));
    r += Linha("CÁLCULO DO ITEM", p.truncamento ? "TRUNCAMENTO" : "ARREDONDAMENTO");
    r += Linha("HORÁRIO DE VERÃO", p.horarioVerao ? "SIM" : "NÃO");
    r += Linha("CRO", Num(e.cont.cro, 4));
    r += Linha("CRZ", Num(e.cont.crz, 4));
    r += Linha("COO", Num(e.cont.coo, 6));
    r += Rodape(e);
    return r;
}

// CapturaDocumentos(kind, start, end, file, show): kind "0" the last X reading as the
// journal keeps it; "1"/"2" the fiscal memory reading by CRZ, simplified or complete;
// "3"/"4" the same by date; "5"/"6" the journal's documents by COO or date; "7" the
// printer's parameters. The "show" flag ("0" or "1") has no screen to act on here.
// A capture of the journal is an emission of the journal: it counts in the CFD.
int CapturaDocumentos(Operacao &op)
{
    Estado &e = op.e;
    const std::string tipo = Aparado(op.texto(0)), exibe = Aparado(op.texto(4));
    if (tipo.size() != 1 || tipo[0] < '0' || tipo[0] > '7')
        return op.Recusa(st3::TipoParametroInvalido, st2::TipoParametro);
    if (!exibe.empty() && exibe != "0" && exibe != "1")
        return op.Recusa(st3::TipoParametroInvalido, st2::TipoParametro);
    const std::optional<std::string> caminho = Caminho(op, 3);
    if (!caminho)
        return op.Recusa(st3::TipoParametroInvalido, st2::TipoParametro);
    const int k = tipo[0] - '0';
    Faixa f;
    if (k == 1 || k == 2) {
        if (LeFaixaNumero(op, Faixa::Crz, op.texto(1), op.texto(2), st3::CrzInicialInvalido,
                          st3::CrzFinalInvalido, f) != 1)
            return Recusado;
    } else if (k == 3 || k == 4 || k == 6) {
        if (LeFaixaData(op, op.texto(1), op.texto(2), f) != 1)
            return Recusado;
    } else if (k == 5) {
        if (LeFaixaNumero(op, Faixa::Coo, op.texto(1), op.texto(2), st3::TipoParametroInvalido,
                          st3::TipoParametroInvalido, f) != 1)
            return Recusado;
    }
    Arquivo a(*caminho);
    if (!a.aberto())
        return a.Recusa(op);
    long n = 0;
    if (k == 0) {
        // The last X reading: the journal read backwards, a slice at a time.
        for (int fim = e.cont.coo; fim >= 0 && n == 0; fim -= FatiaCoo) {
            const std::vector<RegistroMfd> rs = op.banco().MfdPorCoo(std::max(0, fim - FatiaCoo + 1), fim);
            int coo = -1;
            for (const RegistroMfd &r : rs)
                if (r.tipo == "LX")
                    coo = std::max(coo, r.coo);
            for (const RegistroMfd &r : rs)
                if (r.coo == coo)
                    a.Texto(r.texto), ++n;
        }
    } else if (k <= 4) {
        n = EscreveLeituraMemoria(
            a, e, k == 2 || k == 4, "FAIXA: " + f.descricao(),
            [&](const std::function<void(const Reducao &)> &fn) { PercorreReducoes(op.banco(), f, fn); });
    } else if (k <= 6) {
        PercorreMfd(op.banco(), e, f, [&](const RegistroMfd &r) {
            if (n++ == 0)
                a.Texto(CabecalhoRelatorio(e, {"FITA-DETALHE", f.descricao()}));
            a.Texto(r.texto);
        });
    } else {
        a.Texto(Parametros(e));
        n = 1;
    }
    if (n == 0)
        return op.Recusa(st3::SemDadosMfd);
    if (!a.Conclui())
        return op.Recusa(st3::ComandoNaoEfetivado);
    if (k == 5 || k == 6)
        e.cont.cfd = e.cont.cfd >= 999999 ? 1 : e.cont.cfd + 1;
    return 1;
}

// Quantity in thousandths as "1.234,567".
std::string Qtd(long long m)
{
    const std::string inteira = ValorTexto(m / 1000 * 100);
    return inteira.substr(0, inteira.size() - 3) + "," + Num(m % 1000, 3);
}

// TabelaMercadoriasServicos3404(file, start date, end date): what the receipts of the
// period sold, one line per item code and taxation, in columns: code (14), description
// (40), unit (3), quantity (15, three decimals), total (16), taxation (6: "18,00%",
// "F", "I", "N", "ISS"), each followed by one blank; a header and a total line.
// Cancelled items and receipts are left out; an item's total carries its share of its
// receipt's subtotal surcharge and discount.
int TabelaMercadoriasServicos3404(Operacao &op)
{
    const Estado &e = op.e;
    const std::optional<std::string> caminho = Caminho(op, 0);
    if (!caminho)
        return op.Recusa(st3::TipoParametroInvalido, st2::TipoParametro);
    Faixa f;
    if (LeFaixaData(op, op.texto(1), op.texto(2), f) != 1)
        return Recusado;
    Arquivo a(*caminho);
    if (!a.aberto())
        return a.Recusa(op);
    struct Mercadoria {
        std::string descricao, unidade;
        Situacao situacao;
        long long quantidade = 0, valor = 0;
    };
    std::map<std::pair<std::string, std::string>, Mercadoria> r;
    LeitorCupons l([&](const CupomLido &c) {
        if (c.cancelado)
            return;
        for (const ItemLido &i : c.itens) {
            if (i.cancelado)
                continue;
            const Situacao s = SituacaoDe(i, e.prog.aliquotas, e);
            Mercadoria &x = r[{i.codigo, s.codigo}];
            if (!i.descricao.empty())
                x.descricao = i.descricao;
            if (!i.unidade.empty())
                x.unidade = i.unidade;
            x.situacao = s;
            x.quantidade += i.quantidade;
            x.valor += i.liquidoRateado();
        }
    });
    PercorreMfd(op.banco(), e, f, [&](const RegistroMfd &x) { l.Registro(x); });
    l.Conclui();
    if (r.empty())
        return op.Recusa(st3::SemDadosMfd);
    auto linha = [&](std::string_view c, std::string_view d, std::string_view u, std::string_view q,
                     std::string_view v, std::string_view t) {
        auto dir = [](std::string_view s, size_t w) {
            const std::string c = Cp1252DeUtf8(s);
            return c.size() >= w ? c.substr(c.size() - w) : std::string(w - c.size(), ' ') + c;
        };
        std::string l =
            A(c, 14) + " " + A(d, 40) + " " + A(u, 3) + " " + dir(q, 15) + " " + dir(v, 16) + " " + A(t, 6);
        while (!l.empty() && l.back() == ' ')
            l.pop_back();
        a.Bytes(l + "\r\n");
    };
    a.Texto("TABELA DE MERCADORIAS E SERVIÇOS\r\n" + e.id.razaoSocial + "\r\nCNPJ: " + e.id.cnpj +
            "  IE: " + e.id.ie + "\r\nECF FAB: " + e.id.serie + "\r\nPERÍODO: " + DataDe(f.ini) + " A " +
            DataDe(f.fim) + "\r\n\r\n");
    linha("CÓDIGO", "DESCRIÇÃO", "UN", "QUANTIDADE", "VALOR TOTAL", "TRIB.");
    long long total = 0;
    for (const auto &[k, x] : r) {
        const std::string t = x.situacao.taxa > 0 ? Taxa(x.situacao.taxa) : x.situacao.codigo;
        linha(k.first, x.descricao, x.unidade, Qtd(x.quantidade), ValorTexto(x.valor), t);
        total += x.valor;
    }
    linha("TOTAL", "", "", "", ValorTexto(total), "");
    return a.Conclui() ? 1 : op.Recusa(st3::ComandoNaoEfetivado);
}

} // namespace

int EscreveLeituraMemoria(Arquivo &a, const Estado &e, bool completa, const std::string &faixa,
                          const std::function<void(const std::function<void(const Reducao &)> &)> &percorre)
{
    a.Texto(
        CabecalhoRelatorio(e, {"LEITURA DA MEMÓRIA FISCAL", completa ? "COMPLETA" : "SIMPLIFICADA", faixa}));
    if (!completa)
        a.Texto(Linha("CRZ  MOVIMENTO    COO", "VENDA BRUTA"));
    int n = 0;
    long long bruta = 0, liquida = 0, gt = 0;
    std::vector<long long> porPosicao;
    std::vector<Aliquota> tabela;
    percorre([&](const Reducao &z) {
        ++n;
        bruta += z.vendaBruta;
        liquida += VendaLiquida(z);
        gt = z.gt;
        if (completa) {
            a.Texto(BlocoReducao(z, e) + Traco());
            return;
        }
        a.Texto(Linha(Num(z.crz, 4) + " " + DataImpressa(z.dataMovimento) + " " + Num(z.coo, 6),
                      ValorTexto(z.vendaBruta)));
        const std::vector<Aliquota> &t = AliquotasDe(z, e);
        if (t.size() > tabela.size())
            tabela = t;
        for (size_t i = 0; i < z.ac.porAliquota.size(); ++i)
            Soma(porPosicao, i, z.ac.porAliquota[i]);
    });
    if (!completa) {
        a.Texto(Traco() + Centro("TOTAIS DO PERÍODO"));
        for (size_t i = 0; i < tabela.size() && i < porPosicao.size(); ++i)
            a.Texto(Linha(Num(long(i + 1), 2) + " " + tabela[i].tipo + Taxa(tabela[i].taxa),
                          ValorTexto(porPosicao[i])));
    }
    a.Texto(Linha("REDUÇÕES NO PERÍODO", std::to_string(n)));
    a.Texto(Linha("VENDA BRUTA NO PERÍODO", ValorTexto(bruta)));
    a.Texto(Linha("VENDA LÍQUIDA NO PERÍODO", ValorTexto(liquida)));
    a.Texto(Linha("GRANDE TOTAL FINAL", ValorTexto(gt)));
    a.Texto(Rodape(e));
    return n;
}

void RegistraLeituras()
{
    using ecf::Id;
    Registra(Id::MapaResumoMFD, MapaResumoMFD, Tipo::Consulta);
    // A command: a capture of the journal counts in the printer's CFD.
    Registra(Id::CapturaDocumentos, CapturaDocumentos, Tipo::Comando);
    Registra(Id::TabelaMercadoriasServicos3404, TabelaMercadoriasServicos3404, Tipo::Consulta);
}

} // namespace talorix::arquivos
