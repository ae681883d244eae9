// The fiscal day: its opening (X reading and supply), the X reading, the Z reduction
// that closes it and writes the fiscal memory, the day closing, and the readings of
// the fiscal memory, printed or written to RETORNO.TXT.
//
// The X reading and the Z reduction print the same figures, taken from the state
// alone (counters and accumulators), so a Z costs the same after ten receipts and
// after ten thousand. The fiscal memory readings print the records of the Z
// reductions in a range of dates or of reduction numbers.
#include "execucao/Impressora.h"

#include "Caminhos.h"
#include "comandos/Regras.h"
#include "execucao/Entregas.h"
#include "execucao/Papel.h"
#include "formatos/Cp1252.h"
#include "formatos/Valores.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talorix {

namespace {

// --- Layout helpers -------------------------------------------------------------------

// `s` padded with blanks on the left (direita) or the right to `colunas` characters.
std::string Alinha(std::string_view s, size_t colunas, bool direita)
{
    std::string r = Corta(s, colunas);
    const std::string brancos(colunas - Largura(r), ' ');
    return direita ? brancos + r : r + brancos;
}

// Three columns: a label at the left, a figure ending at column 34, another at 48.
std::string Linha3(std::string_view rotulo, std::string_view meio, std::string_view fim)
{
    const size_t larguraMeio = std::min<size_t>(Largura(meio), 14);
    std::string esq = Alinha(rotulo, 33 - larguraMeio, false) + " " + Alinha(meio, larguraMeio, true);
    return Linha(esq, fim);
}

// Two label-and-value pairs side by side, 24 columns each.
std::string Par(std::string_view r1, std::string_view v1, std::string_view r2 = {}, std::string_view v2 = {})
{
    auto metade = [](std::string_view r, std::string_view v) {
        if (r.empty())
            return std::string(24, ' ');
        const size_t lv = Largura(v);
        return Alinha(r, 23 - lv, false) + std::string(v) + " ";
    };
    return Linha(metade(r1, v1) + metade(r2, v2));
}

std::string Taxa(int centesimos)
{
    return std::to_string(centesimos / 100) + "," + Num(centesimos % 100, 2) + "%";
}

// The tax on `base` at `taxa` hundredths of a percent, rounded to the cent.
long long Imposto(long long base, int taxa)
{
    return (base * taxa + 5000) / 10000;
}

std::string NomeDe(const std::vector<std::string> &nomes, size_t i, const char *padrao)
{
    if (i < nomes.size() && !nomes[i].empty())
        return nomes[i];
    return std::string(padrao) + Num(static_cast<long long>(i + 1), 2);
}

// A six-digit counter, turning over to 1 after 999999.
void Incrementa(int &contador)
{
    contador = contador >= 999999 ? 1 : contador + 1;
}

// --- The day's figures ----------------------------------------------------------------

// What the day sold net of discounts and cancellations, over every rate and fixed
// totalizer.
long long VendaLiquida(const Reducao &z)
{
    long long t = z.ac.ff + z.ac.ii + z.ac.nn + z.ac.fs + z.ac.is + z.ac.ns;
    for (long long v : z.ac.porAliquota)
        t += v;
    return t;
}

// The state's figures as a fiscal memory record: what a Z reduction made now would
// record (the X reading prints the same).
Reducao Retrato(const Estado &e)
{
    Reducao z;
    const Contadores &c = e.cont;
    z.crz = c.crz, z.cro = c.cro, z.coo = c.coo, z.gnf = c.gnf, z.ccf = c.ccf, z.grg = c.grg;
    z.cfd = c.cfd, z.cdc = c.cdc, z.nfc = c.nfc, z.cfc = c.cfc;
    z.cooInicial = c.primeiroCooDia;
    z.dataMovimento = e.dia.dataMovimento.empty() ? Hoje() : e.dia.dataMovimento;
    z.data = Hoje();
    z.hora = Agora();
    z.gtInicial = e.gtInicioDia;
    z.gt = e.grandeTotal;
    z.ac = e.ac;
    z.aliquotas = e.prog.aliquotas;
    z.descontoIssPermitido = e.prog.descontoIssPermitido;
    // The day's gross sales: its net sales with their discounts and cancellations
    // added back, what the sales added to the grand total.
    z.vendaBruta =
        VendaLiquida(z) + e.ac.descontoIcms + e.ac.descontoIss + e.ac.cancelamentoIcms + e.ac.cancelamentoIss;
    return z;
}

// The counters of a reading or reduction.
std::string Contadores(const Reducao &z)
{
    std::string r = Centro("CONTADORES");
    r += Par("COO INICIAL:", Num(z.cooInicial, 6), "COO FINAL:", Num(z.coo, 6));
    r += Par("CRZ:", Num(z.crz, 4), "CRO:", Num(z.cro, 4));
    r += Par("CCF:", Num(z.ccf, 6), "CFC:", Num(z.cfc, 4));
    r += Par("GNF:", Num(z.gnf, 6), "NFC:", Num(z.nfc, 4));
    r += Par("GRG:", Num(z.grg, 6), "CDC:", Num(z.cdc, 4));
    r += Par("CFD:", Num(z.cfd, 6));
    return r;
}

// The fiscal totals of a reading or reduction: grand total, gross and net sales,
// adjustments, and the sales per ICMS and ISSQN rate and fixed totalizer.
std::string Fiscais(const Reducao &z)
{
    const Acumuladores &a = z.ac;
    std::string r = Centro("TOTALIZADORES FISCAIS");
    r += Linha("TOTALIZADOR GERAL", Dinheiro(z.gt));
    r += Linha("VENDA BRUTA DIÁRIA", Dinheiro(z.vendaBruta));
    r += Linha("CANCELAMENTO ICMS", Dinheiro(a.cancelamentoIcms));
    r += Linha("DESCONTO ICMS", Dinheiro(a.descontoIcms));
    r += Linha("ACRÉSCIMO ICMS", Dinheiro(a.acrescimoIcms));
    r += Linha("CANCELAMENTO ISSQN", Dinheiro(a.cancelamentoIss));
    r += Linha("DESCONTO ISSQN", Dinheiro(a.descontoIss));
    r += Linha("ACRÉSCIMO ISSQN", Dinheiro(a.acrescimoIss));
    r += Linha("VENDA LÍQUIDA", Dinheiro(VendaLiquida(z)));
    for (char tributo : {'T', 'S'}) {
        r += Traco();
        r += Centro(tributo == 'T' ? "ICMS" : "ISSQN");
        r += Linha3("TOTALIZADOR", "VALOR", "IMPOSTO");
        long long imposto = 0;
        for (size_t i = 0; i < z.aliquotas.size() && i < a.porAliquota.size(); ++i) {
            if (z.aliquotas[i].tipo != tributo)
                continue;
            const long long t = Imposto(a.porAliquota[i], z.aliquotas[i].taxa);
            imposto += t;
            r += Linha3(Num(static_cast<long long>(i + 1), 2) + std::string(1, tributo) + " " +
                            Taxa(z.aliquotas[i].taxa),
                        Dinheiro(a.porAliquota[i]), Dinheiro(t));
        }
        if (tributo == 'T') {
            r += Linha3("F1 SUBSTITUIÇÃO TRIBUTÁRIA", Dinheiro(a.ff), {});
            r += Linha3("I1 ISENTO", Dinheiro(a.ii), {});
            r += Linha3("N1 NÃO INCIDÊNCIA", Dinheiro(a.nn), {});
            r += Linha("TOTAL ICMS", Dinheiro(imposto));
        } else {
            r += Linha3("FS1 SUBSTITUIÇÃO TRIBUTÁRIA", Dinheiro(a.fs), {});
            r += Linha3("IS1 ISENTO", Dinheiro(a.is), {});
            r += Linha3("NS1 NÃO INCIDÊNCIA", Dinheiro(a.ns), {});
            r += Linha("TOTAL ISSQN", Dinheiro(imposto));
        }
    }
    return r;
}

// The non-fiscal totals of a reading or reduction; with the state, also the names of
// its totalizers and the operations of each.
std::string NaoFiscais(const Reducao &z, const Estado &e)
{
    const Acumuladores &a = z.ac;
    std::string r = Centro("TOTALIZADORES NÃO FISCAIS");
    for (size_t i = 0; i < a.porTotalizador.size(); ++i) {
        const int n = i < a.contaTotalizador.size() ? a.contaTotalizador[i] : 0;
        r +=
            Linha3(NomeDe(e.prog.totalizadores, i, "TOTALIZADOR "), Num(n, 4), Dinheiro(a.porTotalizador[i]));
    }
    r += Linha("SANGRIA", Dinheiro(a.sangria));
    r += Linha("SUPRIMENTO", Dinheiro(a.suprimento));
    r += Linha("ACRÉSCIMO NÃO FISCAL", Dinheiro(a.acrescimoNf));
    r += Linha("DESCONTO NÃO FISCAL", Dinheiro(a.descontoNf));
    r += Linha("CANCELAMENTO NÃO FISCAL", Dinheiro(a.cancelamentoNf));
    return r;
}

// What the day received per payment method, and the reports it printed.
std::string MeiosERelatorios(const Reducao &z, const Estado &e)
{
    const Acumuladores &a = z.ac;
    std::vector<std::string> formas;
    for (const FormaPagamento &f : e.prog.formas)
        formas.push_back(f.descricao);
    std::string r = Centro("MEIOS DE PAGAMENTO");
    for (size_t i = 0; i < a.porForma.size(); ++i)
        r += Linha(NomeDe(formas, i, "FORMA "), Dinheiro(a.porForma[i]));
    r += Linha("TROCO", Dinheiro(a.troco));
    r += Traco();
    r += Centro("RELATÓRIOS GERENCIAIS");
    for (size_t i = 0; i < a.contaRelatorio.size(); ++i)
        r += Linha(NomeDe(e.prog.relatorios, i, "RELATORIO "), Num(a.contaRelatorio[i], 4));
    return r;
}

// The whole text of an X reading or a Z reduction, with COO `coo`.
std::string Leitura(const Estado &e, const Reducao &z, int coo, bool reducao)
{
    std::string r = Cabecalho(e, coo, reducao ? "REDUÇÃO Z" : "LEITURA X");
    if (!reducao)
        r += Linha("GNF:" + Num(e.cont.gnf, 6));
    r += Linha("MOVIMENTO DO DIA:", DataImpressa(z.dataMovimento));
    r += Traco();
    r += Contadores(z);
    r += Traco();
    r += Fiscais(z);
    r += Traco();
    r += NaoFiscais(z, e);
    r += Traco();
    r += MeiosERelatorios(z, e);
    r += Traco();
    r += Linha("GT INICIAL", Dinheiro(z.gtInicial));
    r += Linha("GT FINAL", Dinheiro(z.gt));
    r += Rodape(e);
    return r;
}

// --- Fiscal memory readings -----------------------------------------------------------

// One record of the fiscal memory in a complete reading.
std::string RegistroCompleto(const Reducao &z, const Estado &e)
{
    std::string r = Traco('=');
    r += Par("CRZ:", Num(z.crz, 4), "CRO:", Num(z.cro, 4));
    r += Par("COO INICIAL:", Num(z.cooInicial, 6), "COO FINAL:", Num(z.coo, 6));
    r += Linha("MOVIMENTO:", DataImpressa(z.dataMovimento));
    r += Linha("EMISSÃO:", DataImpressa(z.data) + " " + HoraImpressa(z.hora));
    r += Traco();
    r += Fiscais(z);
    r += Traco();
    r += NaoFiscais(z, e);
    return r;
}

// The sums of a range of records.
std::string TotaisDoPeriodo(const std::vector<Reducao> &zs)
{
    long long bruta = 0, liquida = 0;
    std::map<std::pair<bool, int>, long long> porTaxa; // ICMS rates first, then ISSQN
    for (const Reducao &z : zs) {
        bruta += z.vendaBruta;
        liquida += VendaLiquida(z);
        for (size_t i = 0; i < z.aliquotas.size() && i < z.ac.porAliquota.size(); ++i)
            porTaxa[{z.aliquotas[i].tipo == 'S', z.aliquotas[i].taxa}] += z.ac.porAliquota[i];
    }
    std::string r = Traco('=');
    r += Centro("TOTAIS DO PERÍODO");
    r += Linha("REDUÇÕES NO PERÍODO", Num(static_cast<long long>(zs.size()), 4));
    r += Linha("GT INICIAL", Dinheiro(zs.front().gtInicial));
    r += Linha("GT FINAL", Dinheiro(zs.back().gt));
    r += Linha("VENDA BRUTA", Dinheiro(bruta));
    r += Linha("VENDA LÍQUIDA", Dinheiro(liquida));
    for (const auto &[taxa, valor] : porTaxa)
        r += Linha3(std::string(taxa.first ? "S " : "T ") + Taxa(taxa.second), Dinheiro(valor),
                    Dinheiro(Imposto(valor, taxa.second)));
    return r;
}

// A reading of the fiscal memory records `zs` over the range described by `faixa`.
std::string LeituraMemoria(const Estado &e, const std::vector<Reducao> &zs, int coo, bool completa,
                           const std::string &faixa)
{
    std::string r = Cabecalho(e, coo, "LEITURA DA MEMÓRIA FISCAL");
    r += Centro(completa ? "COMPLETA" : "SIMPLIFICADA");
    r += Linha("GNF:" + Num(e.cont.gnf, 6));
    r += Linha(faixa);
    r += Linha("ECF:" + Num(e.id.caixa, 3) + " FAB:" + e.id.serie);
    if (zs.empty()) {
        r += Traco();
        r += Centro("NENHUMA REDUÇÃO Z NO INTERVALO");
    } else if (completa) {
        for (const Reducao &z : zs)
            r += RegistroCompleto(z, e);
        r += TotaisDoPeriodo(zs);
    } else {
        r += Traco();
        r += Linha3("CRZ  MOVIMENTO  COO", "", "VENDA BRUTA");
        for (const Reducao &z : zs)
            r += Linha(Num(z.crz, 4) + " " + DataImpressa(z.dataMovimento) + " " + Num(z.coo, 6),
                       Dinheiro(z.vendaBruta));
        r += TotaisDoPeriodo(zs);
    }
    r += Rodape(e);
    return r;
}

// Writes `texto` (UTF-8, "\n" line ends) to RETORNO.TXT as the console reads it: code
// page 1252 with CR LF line ends, taking the place of what the file held only once whole.
bool EscreveRetorno(const std::string &texto)
{
    std::string crlf;
    crlf.reserve(texto.size() + texto.size() / 40);
    for (char c : texto) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    return GravaArquivoInteiro("RETORNO.TXT", Cp1252DeUtf8(crlf));
}

// What a fiscal memory reading asks for: the records and the words for its range.
struct Faixa {
    std::vector<Reducao> registros;
    std::string descricao;
};

// Reads the date range of arguments 0 and 1: refuses a malformed start (52), a
// malformed end or one before the start (53).
int FaixaPorData(Operacao &op, Faixa &f)
{
    const std::optional<std::string> ini = LeData(op.texto(0));
    if (!ini)
        return op.Recusa(st3::DataInicialInvalida, st2::TipoParametro);
    const std::optional<std::string> fim = LeData(op.texto(1));
    if (!fim)
        return op.Recusa(st3::DataFinalInvalida, st2::TipoParametro);
    if (DiaOrdenavel(*fim) < DiaOrdenavel(*ini))
        return op.Recusa(st3::DataFinalInvalida);
    f.registros = op.banco().ReducoesPorData(DiaOrdenavel(*ini), DiaOrdenavel(*fim));
    f.descricao = "PERÍODO: " + DataImpressa(*ini) + " A " + DataImpressa(*fim);
    return 1;
}

// Reads the reduction range of arguments 0 and 1 (1 to 9999): refuses a bad first
// number (54), a bad last one or one below the first (55).
int FaixaPorReducao(Operacao &op, Faixa &f)
{
    const std::optional<long long> ini = LeInteiro(op.texto(0));
    if (!ini || *ini < 1 || *ini > 9999)
        return op.Recusa(st3::CrzInicialInvalido, ini ? st2::NaoExecutado : st2::TipoParametro);
    const std::optional<long long> fim = LeInteiro(op.texto(1));
    if (!fim || *fim < 1 || *fim > 9999)
        return op.Recusa(st3::CrzFinalInvalido, fim ? st2::NaoExecutado : st2::TipoParametro);
    if (*fim < *ini)
        return op.Recusa(st3::CrzFinalInvalido);
    f.registros = op.banco().ReducoesPorCrz(int(*ini), int(*fim));
    f.descricao = "CRZ INICIAL: " + Num(*ini, 4) + "  CRZ FINAL: " + Num(*fim, 4);
    return 1;
}

// The reading kind of argument 2: "C" complete, "S" simplified.
std::optional<bool> Completa(const Operacao &op)
{
    std::string t = op.texto(2);
    t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
    if (t == "C" || t == "c")
        return true;
    if (t == "S" || t == "s")
        return false;
    return std::nullopt;
}

enum class Destino { Papel, Arquivo };

// Every fiscal memory reading: the range of `faixa`, the kind (complete unless
// `comTipo`, whose argument 2 chooses), printed as a document of its own or written
// to RETORNO.TXT.
int LeMemoriaFiscal(Operacao &op, int (*faixa)(Operacao &, Faixa &), bool comTipo, Destino destino)
{
    Estado &e = op.e;
    if (DocumentoAberto(e))
        return RecusaDocumentoAberto(op);
    Faixa f;
    if (faixa(op, f) != 1)
        return Recusado;
    bool completa = true;
    if (comTipo) {
        const std::optional<bool> c = Completa(op);
        if (!c)
            return op.Recusa(st3::TipoParametroInvalido, st2::TipoParametro);
        completa = *c;
    }
    if (destino == Destino::Arquivo) {
        if (!EscreveRetorno(LeituraMemoria(e, f.registros, e.cont.coo, completa, f.descricao)))
            return op.Recusa(st3::ComandoNaoEfetivado);
        return 1;
    }
    const int coo = ProximoCoo(e);
    Incrementa(e.cont.gnf);
    e.ultimo.tipo = "LMF";
    op.Imprime(LeituraMemoria(e, f.registros, coo, completa, f.descricao), coo, "LMF");
    return 1;
}

// --- The handlers ---------------------------------------------------------------------

// An X reading printed as a document of its own, the day opened first if closed.
int ImprimeLeituraX(Operacao &op)
{
    Estado &e = op.e;
    if (PreparaMovimento(op) != 1)
        return Recusado;
    const int coo = ProximoCoo(e);
    Incrementa(e.cont.gnf);
    e.ultimo.tipo = "LX ";
    op.Imprime(Leitura(e, Retrato(e), coo, false), coo, "LX");
    return 1;
}

int LeituraX(Operacao &op)
{
    if (DocumentoAberto(op.e))
        return RecusaDocumentoAberto(op);
    return ImprimeLeituraX(op);
}

// Opens the day: an X reading and, for an amount other than zero, a supply of it in
// the given payment method (cash when none is named). Refused when the day already
// has movement (62).
int AberturaDoDia(Operacao &op)
{
    Estado &e = op.e;
    if (DocumentoAberto(e))
        return RecusaDocumentoAberto(op);
    const std::optional<long long> valor = LeValor(op.texto(0), 2);
    if (!valor)
        return op.Recusa(st3::TipoParametroInvalido, st2::TipoParametro);
    // The supply goes in cash, the first method, when no method is named.
    int forma = 0;
    if (*valor > 0 && op.texto(1).find_first_not_of(' ') != std::string::npos) {
        forma = IndiceForma(e, op.texto(1));
        if (forma < 0)
            return op.Recusa(st3::FormaPagamentoNaoProgramada);
    }
    if (*valor > 0 && e.prog.formas.empty())
        return op.Recusa(st3::FormaPagamentoNaoProgramada);
    if (!ReducaoPendente(e) && e.dia.aberto)
        return op.Recusa(st3::JaHouveMovimento);
    if (ImprimeLeituraX(op) != 1)
        return Recusado;
    if (*valor == 0)
        return 1;

    const int coo = ProximoCoo(e);
    Incrementa(e.cont.gnf);
    e.ac.suprimento += *valor;
    Soma(e.ac.porForma, size_t(forma), *valor);
    const std::string &nome = e.prog.formas[size_t(forma)].descricao;
    std::string texto = Cabecalho(e, coo, "COMPROVANTE NÃO-FISCAL");
    texto += Linha("GNF:" + Num(e.cont.gnf, 6));
    texto += Traco();
    texto += Linha("SUPRIMENTO", Dinheiro(*valor));
    texto += Linha(nome, Dinheiro(*valor));
    texto += Rodape(e);
    e.ultimo.tipo = "CNF";
    const nlohmann::json dados = {{"operacao", "suprimento"}, {"forma", forma}, {"valor", *valor}};
    op.Imprime(texto, coo, "CNF", dados.dump());
    return 1;
}

// A time as the console sends it, "hh:mm:ss" (or HHMMSS).
bool HoraValida(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    std::string h, m, x;
    if (s.size() == 6 && SoDigitos(s))
        h = s.substr(0, 2), m = s.substr(2, 2), x = s.substr(4, 2);
    else if (s.size() == 8 && s[2] == ':' && s[5] == ':')
        h = s.substr(0, 2), m = s.substr(3, 2), x = s.substr(6, 2);
    else
        return false;
    return SoDigitos(h) && SoDigitos(m) && SoDigitos(x) && std::stoi(h) < 24 && std::stoi(m) < 60 &&
           std::stoi(x) < 60;
}

// The Z reduction: records the day's figures in the fiscal memory, prints them and
// starts a new day. With a day open it closes that day (also one whose date has
// passed); with none it records a day without movement, as printers do. After the
// day's Z the printer takes no other Z, nor movement, until the date changes.
int EmiteReducao(Operacao &op)
{
    Estado &e = op.e;
    if (DocumentoAberto(e))
        return RecusaDocumentoAberto(op);
    if (!e.dia.aberto && !e.dia.reducaoPendente && e.temReducao && e.ultimaZ.dataMovimento == Hoje())
        return op.Recusa(st3::BloqueioPorRz);

    const int coo = ProximoCoo(e);
    e.cont.crz = e.cont.crz >= 9999 ? 1 : e.cont.crz + 1;
    const Reducao z = Retrato(e);
    op.GravaReducao(z);
    op.Imprime(Leitura(e, z, coo, true), coo, "RZ", SerializaReducao(z));
    e.ultimaZ = z;
    e.temReducao = true;
    e.ultimo.tipo = "LRZ";

    // The new day starts with nothing accumulated, per method and totalizer still sized
    // as programmed.
    Acumuladores zero;
    zero.porForma.assign(e.ac.porForma.size(), 0);
    zero.porTotalizador.assign(e.ac.porTotalizador.size(), 0);
    zero.contaTotalizador.assign(e.ac.contaTotalizador.size(), 0);
    zero.contaRelatorio.assign(e.ac.contaRelatorio.size(), 0);
    e.ac = std::move(zero);
    e.dia.aberto = false;
    e.dia.reducaoPendente = false;
    e.dia.dataMovimento.clear();
    e.cont.primeiroCooDia = 0;
    e.gtInicioDia = e.grandeTotal;
    return 1;
}

// ReducaoZ(Data, Hora): the date "dd/mm/yy" and time "hh:mm:ss" the operator gives,
// or empty. They are checked (177 for a date, 100 for a time that is not one); the
// printer keeps its own clock.
int ReducaoZ(Operacao &op)
{
    const std::string data = op.texto(0), hora = op.texto(1);
    if (data.find_first_not_of(' ') != std::string::npos && !LeData(data))
        return op.Recusa(st3::DataInvalida, st2::TipoParametro);
    if (hora.find_first_not_of(' ') != std::string::npos && !HoraValida(hora))
        return op.Recusa(st3::DataHoraInvalida, st2::TipoParametro);
    return EmiteReducao(op);
}

// The day closing: the Z reduction of the day, after which the printer stays blocked
// until the date changes.
int FechamentoDoDia(Operacao &op)
{
    return EmiteReducao(op);
}

// The X reading written to RETORNO.TXT instead of printed: the figures so far, with
// no document, no counter moved and the day left as it is.
int LeituraXSerial(Operacao &op)
{
    const Estado &e = op.e;
    if (DocumentoAberto(e))
        return RecusaDocumentoAberto(op);
    if (!EscreveRetorno(Leitura(e, Retrato(e), e.cont.coo, false)))
        return op.Recusa(st3::ComandoNaoEfetivado);
    return 1;
}

int LmfData(Operacao &op)
{
    return LeMemoriaFiscal(op, FaixaPorData, false, Destino::Papel);
}
int LmfDataMfd(Operacao &op)
{
    return LeMemoriaFiscal(op, FaixaPorData, true, Destino::Papel);
}
int LmfReducao(Operacao &op)
{
    return LeMemoriaFiscal(op, FaixaPorReducao, false, Destino::Papel);
}
int LmfReducaoMfd(Operacao &op)
{
    return LeMemoriaFiscal(op, FaixaPorReducao, true, Destino::Papel);
}
int LmfSerialData(Operacao &op)
{
    return LeMemoriaFiscal(op, FaixaPorData, false, Destino::Arquivo);
}
int LmfSerialDataMfd(Operacao &op)
{
    return LeMemoriaFiscal(op, FaixaPorData, true, Destino::Arquivo);
}
int LmfSerialReducao(Operacao &op)
{
    return LeMemoriaFiscal(op, FaixaPorReducao, false, Destino::Arquivo);
}
int LmfSerialReducaoMfd(Operacao &op)
{
    return LeMemoriaFiscal(op, FaixaPorReducao, true, Destino::Arquivo);
}

} // namespace

void RegistraDia()
{
    using ecf::Id;
    Registra(Id::AberturaDoDia, AberturaDoDia, Tipo::Comando);
    Registra(Id::LeituraX, LeituraX, Tipo::Comando);
    Registra(Id::ReducaoZ, ReducaoZ, Tipo::Comando);
    Registra(Id::FechamentoDoDia, FechamentoDoDia, Tipo::Comando);
    Registra(Id::LeituraMemoriaFiscalData, LmfData, Tipo::Comando);
    Registra(Id::LeituraMemoriaFiscalDataMFD, LmfDataMfd, Tipo::Comando);
    Registra(Id::LeituraMemoriaFiscalReducao, LmfReducao, Tipo::Comando);
    Registra(Id::LeituraMemoriaFiscalReducaoMFD, LmfReducaoMfd, Tipo::Comando);
    Registra(Id::LeituraXSerial, LeituraXSerial, Tipo::Comando);
    Registra(Id::LeituraMemoriaFiscalSerialData, LmfSerialData, Tipo::Comando);
    Registra(Id::LeituraMemoriaFiscalSerialDataMFD, LmfSerialDataMfd, Tipo::Comando);
    Registra(Id::LeituraMemoriaFiscalSerialReducao, LmfSerialReducao, Tipo::Comando);
    Registra(Id::LeituraMemoriaFiscalSerialReducaoMFD, LmfSerialReducaoMfd, Tipo::Comando);
}

} // namespace talorix
