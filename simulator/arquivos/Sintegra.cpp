// The Sintegra records: the type 60 records of the last Z reduction ("SINTEGRA.TXT" of
// the working folder) and the month's Sintegra file (types 10, 11, 60, 75 and 90).
//
// Every record has 126 characters and ends in CR LF; numbers are right-aligned and
// zero-filled, texts left-aligned and blank-filled (1252), dates YYYYMMDD, amounts in
// cents, quantities in thousandths.
//
// The records add up: the analytic records (60A) of a day sum to its master's (60M)
// gross sales; the items of the day (60D), of each receipt (60I) and of the month (60R)
// carry the subtotal surcharges and discounts spread over the items as the printer
// spreads them over its totalizers, so that per taxation they sum to the 60A records.
#include "arquivos/Arquivos.h"

#include "comandos/Regras.h"
#include "formatos/Valores.h"

#include <algorithm>

namespace talorix::arquivos {

namespace {

using C = CampoFixo;

// ---------------------------------------------------------------------------------
// Layouts

constexpr C Layout10[] = {{"tipo", 2, C::X},          {"cnpj", 14, C::N},       {"ie", 14, C::X},
                          {"contribuinte", 35, C::X}, {"municipio", 30, C::X},  {"uf", 2, C::X},
                          {"fax", 10, C::N},          {"dataInicial", 8, C::N}, {"dataFinal", 8, C::N},
                          {"estrutura", 1, C::X},     {"naturezas", 1, C::X},   {"finalidade", 1, C::X}};

constexpr C Layout11[] = {{"tipo", 2, C::X},         {"logradouro", 34, C::X}, {"numero", 5, C::N},
                          {"complemento", 22, C::X}, {"bairro", 15, C::X},     {"cep", 8, C::N},
                          {"contato", 28, C::X},     {"telefone", 12, C::N}};

constexpr C Layout60M[] = {{"tipo", 3, C::X},        {"data", 8, C::N},     {"serie", 20, C::X},
                           {"ordem", 3, C::N},       {"modelo", 2, C::X},   {"cooInicial", 6, C::N},
                           {"cooFinal", 6, C::N},    {"crz", 6, C::N},      {"cro", 3, C::N},
                           {"vendaBruta", 16, C::N}, {"gtFinal", 16, C::N}, {"brancos", 37, C::X}};

constexpr C Layout60A[] = {{"tipo", 3, C::X},     {"data", 8, C::N},   {"serie", 20, C::X},
                           {"situacao", 4, C::X}, {"valor", 12, C::N}, {"brancos", 79, C::X}};

constexpr C Layout60D[] = {{"tipo", 3, C::X},    {"data", 8, C::N},        {"serie", 20, C::X},
                           {"codigo", 14, C::X}, {"quantidade", 13, C::N}, {"valor", 16, C::N},
                           {"base", 16, C::N},   {"situacao", 4, C::X},    {"icms", 13, C::N},
                           {"brancos", 19, C::X}};

constexpr C Layout60I[] = {{"tipo", 3, C::X},    {"data", 8, C::N},        {"serie", 20, C::X},
                           {"modelo", 2, C::X},  {"coo", 6, C::N},         {"item", 3, C::N},
                           {"codigo", 14, C::X}, {"quantidade", 13, C::N}, {"valor", 13, C::N},
                           {"base", 12, C::N},   {"situacao", 4, C::X},    {"icms", 12, C::N},
                           {"brancos", 16, C::X}};

constexpr C Layout60R[] = {{"tipo", 3, C::X},        {"mesAno", 6, C::N},  {"codigo", 14, C::X},
                           {"quantidade", 13, C::N}, {"valor", 16, C::N},  {"base", 16, C::N},
                           {"situacao", 4, C::X},    {"brancos", 54, C::X}};

constexpr C Layout75[] = {{"tipo", 2, C::X},    {"dataInicial", 8, C::N}, {"dataFinal", 8, C::N},
                          {"codigo", 14, C::X}, {"ncm", 8, C::X},         {"descricao", 53, C::X},
                          {"unidade", 6, C::X}, {"ipi", 5, C::N},         {"icms", 4, C::N},
                          {"reducao", 5, C::N}, {"baseSt", 13, C::N}};

// Every Sintegra record has 126 characters.
static_assert(LarguraDe(Layout10) == 126 && LarguraDe(Layout11) == 126 && LarguraDe(Layout60M) == 126 &&
              LarguraDe(Layout60A) == 126 && LarguraDe(Layout60D) == 126 && LarguraDe(Layout60I) == 126 &&
              LarguraDe(Layout60R) == 126 && LarguraDe(Layout75) == 126);

// The unit of an item sold without one.
constexpr const char *UnidadePadrao = "UN";

// ---------------------------------------------------------------------------------
// Records

std::string Registro60M(const Estado &e, const Reducao &z, int cooInicial)
{
    return Monta(Layout60M, {"60M", Aaaammdd(z.dataMovimento), e.id.serie, e.id.caixa, "2D", cooInicial,
                             z.coo, z.crz, z.cro, z.vendaBruta, z.gt, ""});
}

std::string Registro60A(const Estado &e, const Reducao &z, const std::string &situacao, long long valor)
{
    return Monta(Layout60A, {"60A", Aaaammdd(z.dataMovimento), e.id.serie, situacao, valor, ""});
}

// The 60A records of a reduction: one per ICMS rate and fixed totalizer with sales,
// then cancellations ("CANC") and discounts ("DESC") of ICMS and ISS alike, and the
// services ("ISS"), so that they sum to the day's gross sales.
std::vector<std::string> Registros60A(const Estado &e, const Reducao &z)
{
    std::vector<std::string> r;
    const std::vector<Aliquota> &tabela = AliquotasDe(z, e);
    long long iss = z.ac.fs + z.ac.is + z.ac.ns;
    for (size_t i = 0; i < z.ac.porAliquota.size(); ++i) {
        const long long v = z.ac.porAliquota[i];
        if (v == 0)
            continue;
        if (i < tabela.size() && tabela[i].tipo == 'S')
            iss += v;
        else if (i < tabela.size())
            r.push_back(Registro60A(e, z, N(tabela[i].taxa, 4), v));
    }
    const std::pair<const char *, long long> fixos[] = {
        {"F", z.ac.ff},
        {"I", z.ac.ii},
        {"N", z.ac.nn},
        {"CANC", z.ac.cancelamentoIcms + z.ac.cancelamentoIss},
        {"DESC", z.ac.descontoIcms + z.ac.descontoIss},
        {"ISS", iss}};
    for (const auto &[codigo, v] : fixos)
        if (v != 0)
            r.push_back(Registro60A(e, z, codigo, v));
    return r;
}

// What the day or the month sold of one item code under one taxation.
struct Resumo {
    std::string codigo, descricao, unidade;
    Situacao situacao;
    long long quantidade = 0, valor = 0;
    long long base() const { return situacao.taxa > 0 ? valor : 0; }
};

using Resumos = std::map<std::pair<std::string, std::string>, Resumo>;

// The items of a day's receipts that count as sold: not cancelled, in receipts not
// cancelled, each with its share of the subtotal's adjustments.
void ResumeDia(const std::map<int, CupomLido> &cupons, const Reducao &z, const Estado &e, Resumos &r)
{
    for (const auto &[coo, c] : cupons) {
        if (c.cancelado)
            continue;
        for (const ItemLido &i : c.itens) {
            if (i.cancelado)
                continue;
            const Situacao s = SituacaoDe(i, AliquotasDe(z, e), e);
            Resumo &x = r[{i.codigo, s.codigo}];
            x.codigo = i.codigo;
            x.situacao = s;
            x.quantidade += i.quantidade;
            x.valor += i.liquidoRateado();
        }
    }
}

std::string Registro60D(const Estado &e, const Reducao &z, const Resumo &x)
{
    return Monta(Layout60D, {"60D", Aaaammdd(z.dataMovimento), e.id.serie, x.codigo, x.quantidade, x.valor,
                             x.base(), x.situacao.codigo, Imposto(x.base(), x.situacao.taxa), ""});
}

// One 60I record per item of each receipt, with its net value (its own adjustments and
// its share of the subtotal's); a cancelled item, or an item of a cancelled receipt,
// shows as "CANC" with no base and no tax.
std::vector<std::string> Registros60I(const Estado &e, const Reducao &z,
                                      const std::map<int, CupomLido> &cupons)
{
    std::vector<std::string> r;
    for (const auto &[coo, c] : cupons)
        for (const ItemLido &i : c.itens) {
            Situacao s = SituacaoDe(i, AliquotasDe(z, e), e);
            long long base = s.taxa > 0 ? i.liquidoRateado() : 0;
            if (c.cancelado || i.cancelado)
                s = {"CANC", 0}, base = 0;
            r.push_back(Monta(Layout60I,
                              {"60I", Aaaammdd(z.dataMovimento), e.id.serie, "2D", coo, i.numero, i.codigo,
                               i.quantidade, i.liquidoRateado(), base, s.codigo, Imposto(base, s.taxa), ""}));
        }
    return r;
}

std::string Registro60R(int mes, int ano, const Resumo &x)
{
    return Monta(Layout60R, {"60R", mes * 10000LL + ano, x.codigo, x.quantidade, x.valor, x.base(),
                             x.situacao.codigo, ""});
}

std::string Registro75(int ini, int fim, const Resumo &x)
{
    return Monta(Layout75, {"75", ini, fim, x.codigo, "", x.descricao,
                            x.unidade.empty() ? std::string(UnidadePadrao) : x.unidade, 0LL,
                            (long long)x.situacao.taxa, 0LL, 0LL});
}

// ---------------------------------------------------------------------------------
// The state of an address, by its postal code: the ranges of the first five digits
// that the postal service gives each state.

struct FaixaCep {
    int ini, fim;
    const char *uf;
};

constexpr FaixaCep FaixasCep[] = {
    {1000, 19999, "SP"},  {20000, 28999, "RJ"}, {29000, 29999, "ES"}, {30000, 39999, "MG"},
    {40000, 48999, "BA"}, {49000, 49999, "SE"}, {50000, 56999, "PE"}, {57000, 57999, "AL"},
    {58000, 58999, "PB"}, {59000, 59999, "RN"}, {60000, 63999, "CE"}, {64000, 64999, "PI"},
    {65000, 65999, "MA"}, {66000, 68899, "PA"}, {68900, 68999, "AP"}, {69000, 69299, "AM"},
    {69300, 69399, "RR"}, {69400, 69899, "AM"}, {69900, 69999, "AC"}, {70000, 72799, "DF"},
    {72800, 72999, "GO"}, {73000, 73699, "DF"}, {73700, 76799, "GO"}, {76800, 76999, "RO"},
    {77000, 77999, "TO"}, {78000, 78899, "MT"}, {79000, 79999, "MS"}, {80000, 87999, "PR"},
    {88000, 89999, "SC"}, {90000, 99999, "RS"},
};

std::string UfDoCep(const std::string &cep)
{
    const std::string d = Digitos(cep);
    if (d.size() < 5)
        return {};
    const int prefixo = std::stoi(d.substr(0, 5));
    for (const FaixaCep &f : FaixasCep)
        if (prefixo >= f.ini && prefixo <= f.fim)
            return f.uf;
    return {};
}

bool EhUf(const std::string &s)
{
    for (const FaixaCep &f : FaixasCep)
        if (s == f.uf)
            return true;
    return false;
}

// The city as the console sends it, possibly followed by its state ("SAO PAULO SP"):
// the state's code is not part of the city's name.
std::string CidadeSemUf(const std::string &texto, const std::string &uf)
{
    std::string cidade = Aparado(texto);
    const size_t espaco = cidade.rfind(' ');
    if (espaco != std::string::npos) {
        const std::string ultima = cidade.substr(espaco + 1);
        if (ultima == uf || (uf.empty() && EhUf(ultima)))
            cidade = Aparado(cidade.substr(0, espaco));
    }
    return cidade;
}

// ---------------------------------------------------------------------------------
// Commands

enum Registros60 { M60 = 1, A60 = 2, D60 = 4, I60 = 8, R60 = 16, R75 = 32 };

// The type 60 records of the last Z reduction into "SINTEGRA.TXT" of the working folder:
// 60M (master), 60A (analytic), 60D (day's items) and 60I (items of each receipt) as
// `quais` asks.
int EscreveTipo60(Operacao &op, int quais)
{
    const Estado &e = op.e;
    if (!e.temReducao)
        return op.Recusa(st3::SemDadosMfd);
    const Reducao &z = e.ultimaZ;
    Arquivo a("SINTEGRA.TXT");
    if (!a.aberto())
        return a.Recusa(op);
    if (quais & M60)
        a.Registros({Registro60M(e, z, CooInicial(op.banco(), z))});
    if (quais & A60)
        a.Registros(Registros60A(e, z));
    if (quais & (D60 | I60)) {
        const std::map<int, CupomLido> cupons = CuponsDoDia(op.banco(), e, z);
        if (quais & D60) {
            Resumos r;
            ResumeDia(cupons, z, e, r);
            for (const auto &[k, x] : r)
                a.Registros({Registro60D(e, z, x)});
        }
        if (quais & I60)
            a.Registros(Registros60I(e, z, cupons));
    }
    return a.Conclui() ? 1 : op.Recusa(st3::ComandoNaoEfetivado);
}

int RegistrosTipo60(Operacao &op)
{
    return EscreveTipo60(op, M60 | A60);
}
int RelatorioTipo60Mestre(Operacao &op)
{
    return EscreveTipo60(op, M60);
}
int RelatorioTipo60Analitico(Operacao &op)
{
    return EscreveTipo60(op, A60);
}
int RelatorioTipo60AnaliticoMFD(Operacao &op)
{
    return EscreveTipo60(op, A60 | D60 | I60);
}

// The virtual printer has no keyboard of its own to lock.
int TravarTeclado(Operacao &)
{
    return 1;
}

// RelatorioSintegraMFD(records, file, month, year, company, street, number, complement,
// district, city, postal code, telephone, fax, contact): the month's Sintegra file:
// type 10 (taxpayer), 11 (address), for each Z reduction of the month its 60M, 60A,
// 60D and 60I, the month's 60R, a type 75 per item code, and the type 90 totals. The
// first argument chooses the records by its bits (1 60M, 2 60A, 4 60D, 8 60I, 16 60R,
// 32 type 75); the console always sends 63, all of them.
int RelatorioSintegraMFD(Operacao &op)
{
    const Estado &e = op.e;
    const int quais = op.inteiro(0) & 63;
    if (quais == 0)
        return op.Recusa(st3::TipoParametroInvalido, st2::TipoParametro);
    const std::optional<std::string> caminho = Caminho(op, 1);
    if (!caminho)
        return op.Recusa(st3::TipoParametroInvalido, st2::TipoParametro);
    const std::string tm = Aparado(op.texto(2)), ta = Aparado(op.texto(3));
    if (tm.empty() || tm.size() > 2 || !SoDigitos(tm) || std::stoi(tm) < 1 || std::stoi(tm) > 12)
        return op.Recusa(st3::MesInvalido, st2::TipoParametro);
    if (ta.empty() || ta.size() > 2 || !SoDigitos(ta))
        return op.Recusa(st3::DataInicialInvalida, st2::TipoParametro);
    const int mes = std::stoi(tm), ano = 2000 + std::stoi(ta);
    const int ini = ano * 10000 + mes * 100 + 1, fim = ano * 10000 + mes * 100 + DiasDoMes(ano, mes);

    std::vector<Reducao> zs;
    PercorreReducoes(op.banco(), {Faixa::Data, ini, fim}, [&](const Reducao &z) { zs.push_back(z); });
    if (zs.empty())
        return op.Recusa(st3::SemDadosMfd);

    Arquivo a(*caminho);
    if (!a.aberto())
        return a.Recusa(op);
    std::map<std::string, long long> conta;
    auto grava = [&](const std::string &r) {
        a.Registros({r});
        ++conta[r.substr(0, 2)];
    };

    // The state is the postal code's (the city's text may name it too, and is then
    // written without it); a postal code of five digits alone (its last three left
    // blank) is the general code of that area: it is completed with zeros.
    std::string uf = UfDoCep(op.texto(10));
    const std::string cidade = CidadeSemUf(op.texto(9), uf);
    if (uf.empty()) {
        const size_t espaco = Aparado(op.texto(9)).rfind(' ');
        const std::string ultima = espaco == std::string::npos ? "" : Aparado(op.texto(9)).substr(espaco + 1);
        if (EhUf(ultima))
            uf = ultima;
    }
    std::string cep = Digitos(op.texto(10));
    cep.resize(8, '0');
    grava(Monta(Layout10,
                {"10", e.id.cnpj, e.id.ie, op.texto(4), cidade, uf, op.texto(12), ini, fim, "3", "3", "1"}));
    grava(Monta(Layout11,
                {"11", op.texto(5), op.texto(6), op.texto(7), op.texto(8), cep, op.texto(13), op.texto(11)}));

    Resumos mensal;
    // Every code the records name, sold or cancelled, has its type 75 record.
    std::map<std::string, Resumo> produtos;
    for (const Reducao &z : zs) {
        if (quais & M60)
            grava(Registro60M(e, z, CooInicial(op.banco(), z)));
        if (quais & A60)
            for (const std::string &r : Registros60A(e, z))
                grava(r);
        if (!(quais & (D60 | I60 | R60 | R75)))
            continue;
        const std::map<int, CupomLido> cupons = CuponsDoDia(op.banco(), e, z);
        Resumos dia;
        ResumeDia(cupons, z, e, dia);
        if (quais & D60)
            for (const auto &[k, x] : dia)
                grava(Registro60D(e, z, x));
        if (quais & I60)
            for (const std::string &r : Registros60I(e, z, cupons))
                grava(r);
        for (const auto &[coo, c] : cupons)
            for (const ItemLido &i : c.itens) {
                Resumo &p = produtos[i.codigo];
                if (p.codigo.empty() || !i.cancelado) {
                    p.codigo = i.codigo, p.descricao = i.descricao;
                    p.situacao = SituacaoDe(i, AliquotasDe(z, e), e);
                }
                if (!i.unidade.empty())
                    p.unidade = i.unidade;
            }
        for (const auto &[k, x] : dia) {
            Resumo &m = mensal[k];
            m.codigo = x.codigo, m.situacao = x.situacao;
            m.quantidade += x.quantidade;
            m.valor += x.valor;
        }
    }
    if (quais & R60)
        for (const auto &[k, x] : mensal)
            grava(Registro60R(mes, ano, x));
    if (quais & R75)
        for (const auto &[codigo, x] : produtos)
            grava(Registro75(ini, fim, x));
    // Type 90: the number of records of each type and of the whole file (type 99),
    // this record included.
    long long total = 1;
    for (const auto &[tipo, n] : conta)
        total += n;
    std::string r90 = "90" + DigitosEm(e.id.cnpj, 14) + A(e.id.ie, 14);
    for (const auto &[tipo, n] : conta)
        if (tipo != "10" && tipo != "11")
            r90 += tipo + N(n, 8);
    r90 += "99" + N(total, 8);
    r90.resize(125, ' ');
    grava(r90 + "1");
    return a.Conclui() ? 1 : op.Recusa(st3::ComandoNaoEfetivado);
}

} // namespace

void RegistraSintegra()
{
    using ecf::Id;
    Registra(Id::RegistrosTipo60, RegistrosTipo60, Tipo::Consulta);
    Registra(Id::RelatorioTipo60Mestre, RelatorioTipo60Mestre, Tipo::Consulta);
    Registra(Id::RelatorioTipo60Analitico, RelatorioTipo60Analitico, Tipo::Consulta);
    Registra(Id::RelatorioTipo60AnaliticoMFD, RelatorioTipo60AnaliticoMFD, Tipo::Consulta);
    Registra(Id::TEF_TravarTeclado, TravarTeclado, Tipo::Consulta);
    Registra(Id::RelatorioSintegraMFD, RelatorioSintegraMFD, Tipo::Consulta);
}

} // namespace talorix::arquivos
