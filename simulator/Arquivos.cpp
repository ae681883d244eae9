// The fiscal data files the printer writes on request: the Sintegra type 60 records and
// the whole Sintegra file, the summary map, the binary downloads of the software, the
// fiscal memory and the journal, the journal's text form, document capture, the goods
// and services table, the fiscal memory reproduction and the CAT 52 records.
//
// None of these commands prints or changes the state: they read the state, the fiscal
// memory and the journal, and write a file. The journal is read in slices (by COO or by
// day), so a long range costs time, not memory. A file is written under a temporary
// name and only takes its own name once complete, so a refused command leaves any
// earlier file as it was. Text files are in code page 1252, as the console reads them.
//
// The layouts of every file are described where each is written.
#include "Impressora.h"

#include "Caminhos.h"
#include "Cp1252.h"
#include "Papel.h"
#include "Regras.h"
#include "Valores.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

namespace talorix {

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// ST3 codes of the refusals.
constexpr int TipoInvalido = 4;   // "TIPO DE PARÂMETRO INVÁLIDO"
constexpr int NaoEfetivado = 18;  // "COMANDO NÃO EFETIVADO"
constexpr int MfdAusente = 44;    // "MFD AUSENTE"
constexpr int DataInicial = 52;   // "DATA INICIAL INVÁLIDA"
constexpr int DataFinal = 53;     // "DATA FINAL INVÁLIDA"
constexpr int CrzInicial = 54;    // "CONTADOR DE REDUÇÃO Z INICIAL INVÁLIDO"
constexpr int CrzFinal = 55;      // "CONTADOR DE REDUÇÃO Z FINAL INVÁLIDO"
constexpr int MesInvalido = 129;  // "MÊS INVÁLIDO"
constexpr int SemDados = 160;     // "NÃO ENCONTRADO DADOS NA MFD"
constexpr int DataInvalida = 177; // "DATA INVÁLIDA"

// The software's build date and time, as the software image and the records that name
// the software carry them.
constexpr const char *DataSoftware = "20240102";
constexpr const char *HoraSoftware = "090000";

// ---------------------------------------------------------------------------------
// Files

// A file being written: under a temporary name in the destination's folder (created
// when missing) until Conclui gives it its own name.
class Arquivo {
public:
    explicit Arquivo(const std::string &caminhoWindows)
    {
        destino_ = ecf::MapeiaCaminho(caminhoWindows);
        std::error_code ec;
        const fs::path pasta = fs::path(destino_).parent_path();
        if (!pasta.empty())
            fs::create_directories(pasta, ec);
        temporario_ = destino_ + ".tmp";
        f_ = std::fopen(temporario_.c_str(), "wb");
    }
    ~Arquivo()
    {
        if (f_) {
            std::fclose(f_);
            std::remove(temporario_.c_str());
        }
    }
    Arquivo(const Arquivo &) = delete;
    Arquivo &operator=(const Arquivo &) = delete;

    bool aberto() const { return f_ != nullptr; }
    // Raw bytes.
    void Bytes(std::string_view b)
    {
        if (f_ && !b.empty() && std::fwrite(b.data(), 1, b.size(), f_) != b.size())
            erro_ = true;
        escritos_ += b.size();
    }
    // A UTF-8 text, written in 1252.
    void Texto(std::string_view utf8) { Bytes(Cp1252DeUtf8(utf8)); }
    // Gives the file its name; false when anything failed (the temporary goes).
    bool Conclui()
    {
        if (!f_)
            return false;
        const bool ok = !erro_ && std::fflush(f_) == 0 && std::fclose(f_) == 0;
        f_ = nullptr;
        if (!ok || std::rename(temporario_.c_str(), destino_.c_str()) != 0) {
            std::remove(temporario_.c_str());
            return false;
        }
        return true;
    }

private:
    std::string destino_, temporario_;
    FILE *f_ = nullptr;
    bool erro_ = false;
    size_t escritos_ = 0;
};

// A text argument with its blanks around removed.
std::string Aparado(const std::string &s)
{
    const size_t i = s.find_first_not_of(" \t");
    if (i == std::string::npos)
        return {};
    return s.substr(i, s.find_last_not_of(" \t") - i + 1);
}

// The path in argument `i`: nothing when blank.
std::optional<std::string> Caminho(const Operacao &op, int i)
{
    std::string c = Aparado(op.texto(i));
    if (c.empty())
        return std::nullopt;
    return c;
}

// ---------------------------------------------------------------------------------
// Numbers, dates and fields

// `v` in `largura` digits, zero-filled; a value too large for the field shows as nines.
std::string N(long long v, int largura)
{
    if (v < 0)
        v = 0;
    std::string s = Num(v, largura);
    if (int(s.size()) > largura)
        s = std::string(size_t(largura), '9');
    return s;
}

// An alphanumeric field: the UTF-8 text in 1252, cut or blank-filled to `largura` bytes.
std::string A(std::string_view utf8, size_t largura)
{
    return Campo(Cp1252DeUtf8(utf8), largura);
}

std::string Digitos(std::string_view s)
{
    std::string r;
    for (char c : s)
        if (c >= '0' && c <= '9')
            r += c;
    return r;
}

// The digits of `s`, right-aligned and zero-filled to `largura` (the last ones kept
// when there are more).
std::string DigitosEm(std::string_view s, size_t largura)
{
    std::string d = Digitos(s);
    if (d.size() > largura)
        d.erase(0, d.size() - largura);
    return std::string(largura - d.size(), '0') + d;
}

// YYYYMMDD of a DDMMYY date ("00000000" for none).
std::string Aaaammdd(const std::string &ddmmyy)
{
    return N(DiaOrdenavel(ddmmyy), 8);
}

// DD/MM/YYYY of a YYYYMMDD number.
std::string DataDe(int aaaammdd)
{
    char b[16];
    std::snprintf(b, sizeof b, "%02d/%02d/%04d", aaaammdd % 100, aaaammdd / 100 % 100, aaaammdd / 10000);
    return b;
}

bool Bissexto(int a)
{
    return a % 4 == 0 && (a % 100 != 0 || a % 400 == 0);
}

int DiasDoMes(int ano, int mes)
{
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return dias[mes - 1] + (mes == 2 && Bissexto(ano) ? 1 : 0);
}

// The day after YYYYMMDD.
int DiaSeguinte(int d)
{
    int ano = d / 10000, mes = d / 100 % 100, dia = d % 100 + 1;
    if (dia > DiasDoMes(ano, mes)) {
        dia = 1;
        if (++mes > 12)
            mes = 1, ++ano;
    }
    return ano * 10000 + mes * 100 + dia;
}

// A date argument ("dd/mm/yy", "dd/mm/yyyy" of this century, or DDMMYY) as YYYYMMDD.
std::optional<int> DataArgumento(const std::string &s)
{
    const std::string t = Aparado(s);
    if (t.size() == 10 && t.compare(6, 2, "20") != 0)
        return std::nullopt;
    const std::optional<std::string> d = LeData(t);
    if (!d)
        return std::nullopt;
    return DiaOrdenavel(*d);
}

// Amounts as they show in a text report: "1.234,56".
std::string Valor(long long centavos)
{
    std::string d = Dinheiro(centavos < 0 ? -centavos : centavos);
    const size_t virgula = d.find(',');
    std::string inteira = d.substr(0, virgula), r;
    for (size_t i = 0; i < inteira.size(); ++i) {
        if (i && (inteira.size() - i) % 3 == 0)
            r += '.';
        r += inteira[i];
    }
    return (centavos < 0 ? "-" : "") + r + d.substr(virgula);
}

// A rate as "18,00%".
std::string Taxa(int centesimos)
{
    return Dinheiro(centesimos) + "%";
}

long long Imposto(long long base, int taxa)
{
    return (base * taxa + 5000) / 10000;
}

// ---------------------------------------------------------------------------------
// Ranges

// What part of the journal or the fiscal memory a command asks for.
struct Faixa {
    enum Tipo { Tudo, Coo, Data, Crz } tipo = Tudo;
    int ini = 0, fim = 0; // COO or CRZ numbers, or YYYYMMDD days
    bool contem(const RegistroMfd &r) const
    {
        switch (tipo) {
        case Coo:
            return r.coo >= ini && r.coo <= fim;
        case Data: {
            const int d = DiaOrdenavel(r.data);
            return d >= ini && d <= fim;
        }
        default:
            return true;
        }
    }
    std::string descricao() const
    {
        switch (tipo) {
        case Coo:
            return "COO " + Num(ini, 6) + " A " + Num(fim, 6);
        case Data:
            return "DE " + DataDe(ini) + " A " + DataDe(fim);
        case Crz:
            return "CRZ " + Num(ini, 4) + " A " + Num(fim, 4);
        default:
            return "TOTAL";
        }
    }
};

// A date range: refuses a start that is not a date (52), an end that is not one or
// that comes before the start (53).
int LeFaixaData(Operacao &op, const std::string &ini, const std::string &fim, Faixa &f)
{
    const std::optional<int> a = DataArgumento(ini), b = DataArgumento(fim);
    if (!a)
        return op.Recusa(DataInicial, st2::TipoParametro);
    if (!b || *b < *a)
        return op.Recusa(DataFinal, st2::TipoParametro);
    f = {Faixa::Data, *a, *b};
    return 1;
}

// A range of numbers (COO, up to six digits, or CRZ, up to four): a bad start is
// refused with `erroIni`, a bad end or one before the start with `erroFim`.
int LeFaixaNumero(Operacao &op, Faixa::Tipo tipo, const std::string &ini, const std::string &fim, int erroIni,
                  int erroFim, Faixa &f)
{
    const size_t digitos = tipo == Faixa::Crz ? 4 : 6;
    const std::string ti = Aparado(ini), tf = Aparado(fim);
    const long long a = ti.size() <= digitos ? LeInteiro(ti).value_or(0) : 0;
    const long long b = tf.size() <= digitos ? LeInteiro(tf).value_or(0) : 0;
    if (a < 1)
        return op.Recusa(erroIni, st2::TipoParametro);
    if (b < a)
        return op.Recusa(erroFim, st2::TipoParametro);
    f = {tipo, int(a), int(b)};
    return 1;
}

// The range of a download or journal formatting: kind "0" the whole journal, "1"
// dates, "2" COO numbers; any other kind is refused (4).
int LeFaixaDownload(Operacao &op, const std::string &tipo, const std::string &ini, const std::string &fim,
                    Faixa &f)
{
    const std::string t = Aparado(tipo);
    if (t == "0") {
        f = {};
        return 1;
    }
    if (t == "1")
        return LeFaixaData(op, ini, fim, f);
    if (t == "2")
        return LeFaixaNumero(op, Faixa::Coo, ini, fim, TipoInvalido, TipoInvalido, f);
    return op.Recusa(TipoInvalido, st2::TipoParametro);
}

// ---------------------------------------------------------------------------------
// Reading the journal and the fiscal memory in slices

constexpr int FatiaCoo = 2000;

// Calls `fn` with every journal record of the range, in order: by COO slices, or day
// by day for a date range.
void PercorreMfd(Banco &b, const Estado &e, const Faixa &f,
                 const std::function<void(const RegistroMfd &)> &fn)
{
    if (f.tipo == Faixa::Data) {
        for (int d = f.ini; d <= f.fim; d = DiaSeguinte(d))
            for (const RegistroMfd &r : b.MfdPorData(d, d))
                fn(r);
        return;
    }
    int ini = 0, fim = std::max(e.cont.coo, 0);
    if (f.tipo == Faixa::Coo)
        ini = f.ini, fim = f.fim;
    for (int c = ini; c <= fim; c += FatiaCoo)
        for (const RegistroMfd &r : b.MfdPorCoo(c, std::min(fim, c + FatiaCoo - 1)))
            fn(r);
}

constexpr int FatiaCrz = 500;

// Calls `fn` with every fiscal memory record of the range, in order: by CRZ slices, or
// month by month for a date range.
void PercorreReducoes(Banco &b, const Faixa &f, const std::function<void(const Reducao &)> &fn)
{
    if (f.tipo == Faixa::Data) {
        for (int mes = f.ini / 100; mes <= f.fim / 100;) {
            const int ini = std::max(f.ini, mes * 100 + 1), fim = std::min(f.fim, mes * 100 + 31);
            for (const Reducao &z : b.ReducoesPorData(ini, fim))
                fn(z);
            mes = mes % 100 == 12 ? (mes / 100 + 1) * 100 + 1 : mes + 1;
        }
        return;
    }
    int ini = 1, fim = 9999;
    if (f.tipo == Faixa::Crz)
        ini = f.ini, fim = f.fim;
    for (int c = ini; c <= fim; c += FatiaCrz)
        for (const Reducao &z : b.ReducoesPorCrz(c, std::min(fim, c + FatiaCrz - 1)))
            fn(z);
}

// The first COO of a reduction's day.
int CooInicial(Banco &b, const Reducao &z)
{
    if (z.cooInicial > 0)
        return z.cooInicial;
    if (z.crz > 1)
        for (const Reducao &anterior : b.ReducoesPorCrz(z.crz - 1, z.crz - 1))
            return std::min(anterior.coo + 1, z.coo);
    return z.coo;
}

// ---------------------------------------------------------------------------------
// Receipts as the journal records them

struct ItemLido {
    int numero = 0;
    std::string codigo, descricao, unidade, aliquota;
    int posicao = -1;
    char tributo = 'T';
    long long quantidade = 0, unitario = 0, total = 0;
    long long acrescimo = 0, desconto = 0;
    bool cancelado = false;
    long long liquido() const { return total + acrescimo - desconto; }
};

struct CupomLido {
    int coo = 0, ccf = 0;
    std::string data, hora;
    std::vector<ItemLido> itens;
    bool fechado = false, cancelado = false;
    long long total = 0;
    long long Subtotal() const
    {
        long long t = 0;
        for (const ItemLido &i : itens)
            if (!i.cancelado)
                t += i.liquido();
        return t;
    }
};

long long Inteiro(const json &j, const char *chave, long long padrao = 0)
{
    const auto it = j.find(chave);
    if (it == j.end())
        return padrao;
    if (it->is_number_integer() || it->is_number_unsigned())
        return it->get<long long>();
    if (it->is_number_float())
        return (long long)(it->get<double>());
    if (it->is_string()) {
        const std::optional<long long> v = LeInteiro(it->get<std::string>());
        return v ? *v : padrao;
    }
    if (it->is_boolean())
        return it->get<bool>() ? 1 : 0;
    return padrao;
}

std::string Texto(const json &j, const char *chave)
{
    const auto it = j.find(chave);
    if (it == j.end())
        return {};
    if (it->is_string())
        return it->get<std::string>();
    if (it->is_number())
        return it->dump();
    return {};
}

bool Tem(const json &j, const char *chave)
{
    const auto it = j.find(chave);
    return it != j.end() && !it->is_null() && !(it->is_boolean() && !it->get<bool>());
}

// Builds the fiscal receipts of a stretch of journal from what its records mean:
// items sold, items cancelled, receipts closed and receipts cancelled. A record that
// says nothing readable is passed over.
class LeitorCupons {
public:
    // With `concluido`, each receipt is handed over as soon as no later record can
    // change it (a newer receipt has started) and forgotten, so a long stretch of
    // journal takes the memory of two receipts; Conclui hands over the rest.
    explicit LeitorCupons(std::function<void(const CupomLido &)> concluido = {})
        : concluido_(std::move(concluido))
    {
    }
    void Conclui()
    {
        if (concluido_)
            for (const auto &[coo, c] : cupons_)
                concluido_(c);
        cupons_.clear();
    }
    void Registro(const RegistroMfd &r)
    {
        if (r.dados.empty())
            return;
        const json j = json::parse(r.dados, nullptr, false);
        if (j.is_discarded() || !j.is_object())
            return;
        if (Tem(j, "cancelaCupom")) {
            const int coo = int(Inteiro(j, "coo", r.coo));
            const auto it = cupons_.find(coo);
            if (it != cupons_.end())
                it->second.cancelado = true;
            return;
        }
        if (Tem(j, "item")) {
            if (concluido_ && !cupons_.count(r.coo)) {
                Conclui(); // only the last receipt can still be cancelled, and it is older
            }
            CupomLido &c = Cupom(r);
            ItemLido i;
            i.numero = int(Inteiro(j, "item"));
            i.codigo = Texto(j, "codigo");
            i.descricao = Texto(j, "descricao");
            i.unidade = Texto(j, "unidade");
            i.aliquota = Texto(j, "aliquota");
            i.posicao = int(Inteiro(j, "posicao", -1));
            const std::string t = Texto(j, "tributo");
            i.tributo = !t.empty() && (t[0] == 'S' || t[0] == 's') ? 'S' : 'T';
            i.quantidade = Inteiro(j, "quantidade");
            i.unitario = Inteiro(j, "unitario");
            i.total = Inteiro(j, "total");
            i.acrescimo = Inteiro(j, "acrescimo");
            i.desconto = Inteiro(j, "desconto");
            c.itens.push_back(std::move(i));
        } else if (Tem(j, "ajusteItem") || Tem(j, "cancelaAjusteItem")) {
            // An adjustment of an item sets its surcharge or discount; its cancellation
            // takes away the ones it names.
            const bool cancela = Tem(j, "cancelaAjusteItem");
            const long long n = Inteiro(j, cancela ? "cancelaAjusteItem" : "ajusteItem");
            const long long acr = Inteiro(j, "acrescimo"), des = Inteiro(j, "desconto");
            for (ItemLido &i : Cupom(r).itens)
                if (i.numero == n) {
                    if (acr > 0)
                        i.acrescimo = cancela ? 0 : acr;
                    if (des > 0)
                        i.desconto = cancela ? 0 : des;
                }
        } else if (Tem(j, "cancelaItem")) {
            CupomLido &c = Cupom(r);
            const long long n = Inteiro(j, "cancelaItem");
            for (ItemLido &i : c.itens)
                if (i.numero == n)
                    i.cancelado = true;
        } else if (Tem(j, "fimCupom")) {
            CupomLido &c = Cupom(r);
            c.fechado = true;
            c.total = Inteiro(j, "total", c.Subtotal());
            c.ccf = int(Inteiro(j, "ccf", c.ccf));
        }
    }
    const std::map<int, CupomLido> &cupons() const { return cupons_; }

private:
    CupomLido &Cupom(const RegistroMfd &r)
    {
        CupomLido &c = cupons_[r.coo];
        if (c.coo == 0) {
            c.coo = r.coo;
            c.data = r.data;
            c.hora = r.hora;
        }
        return c;
    }
    std::function<void(const CupomLido &)> concluido_;
    std::map<int, CupomLido> cupons_;
};

// The receipts of a reduction's day.
std::map<int, CupomLido> CuponsDoDia(Banco &b, const Estado &e, const Reducao &z)
{
    LeitorCupons l;
    PercorreMfd(b, e, {Faixa::Coo, CooInicial(b, z), z.coo}, [&](const RegistroMfd &r) { l.Registro(r); });
    return l.cupons();
}

// How an item is taxed, as the Sintegra records name it: the ICMS rate in four digits
// ("1800"), "F", "I" or "N" for the fixed ICMS totalizers, "ISS" for a service, and the
// ICMS rate itself in `taxa` (0 when nothing is due).
struct Situacao {
    std::string codigo;
    int taxa = 0;
};

Situacao SituacaoDe(const ItemLido &i, const std::vector<Aliquota> &aliquotas, const Estado &e)
{
    int posicao = i.posicao;
    std::string fixo;
    char tributo = i.tributo;
    if (posicao < 0 || posicao >= int(aliquotas.size())) {
        const CodigoAliquota c = LeAliquota(e, i.aliquota);
        posicao = c.posicao;
        fixo = c.fixo;
        if (c.valido)
            tributo = c.tributo;
    }
    if (!fixo.empty()) {
        if (fixo[1] == 'S')
            return {"ISS", 0};
        return {std::string(1, fixo[0]), 0};
    }
    const std::vector<Aliquota> &tabela =
        posicao >= 0 && posicao < int(aliquotas.size()) ? aliquotas : e.prog.aliquotas;
    if (posicao >= 0 && posicao < int(tabela.size())) {
        const Aliquota &a = tabela[size_t(posicao)];
        if (a.tipo == 'S')
            return {"ISS", 0};
        return {N(a.taxa, 4), a.taxa};
    }
    return {tributo == 'S' ? "ISS" : "N", 0};
}

const std::vector<Aliquota> &AliquotasDe(const Reducao &z, const Estado &e)
{
    return z.aliquotas.empty() ? e.prog.aliquotas : z.aliquotas;
}

// ---------------------------------------------------------------------------------
// Sintegra records: 126 characters each, numbers right-aligned and zero-filled, texts
// left-aligned and blank-filled, dates YYYYMMDD, amounts in cents, quantities in
// thousandths.

std::string Registro60M(const Estado &e, const Reducao &z, int cooInicial)
{
    return "60M" + Aaaammdd(z.dataMovimento) + A(e.id.serie, 20) + N(e.id.caixa, 3) + "2D" +
           N(cooInicial, 6) + N(z.coo, 6) + N(z.crz, 6) + N(z.cro, 3) + N(z.vendaBruta, 16) + N(z.gt, 16) +
           std::string(37, ' ');
}

std::string Registro60A(const Estado &e, const Reducao &z, const std::string &situacao, long long valor)
{
    return "60A" + Aaaammdd(z.dataMovimento) + A(e.id.serie, 20) + A(situacao, 4) + N(valor, 12) +
           std::string(79, ' ');
}

// The 60A records of a reduction: one per ICMS rate and fixed totalizer with sales,
// then cancellations ("CANC"), discounts ("DESC") and the services ("ISS").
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
    const std::pair<const char *, long long> fixos[] = {{"F", z.ac.ff},
                                                        {"I", z.ac.ii},
                                                        {"N", z.ac.nn},
                                                        {"CANC", z.ac.cancelamentoIcms},
                                                        {"DESC", z.ac.descontoIcms},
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

void Acumula(Resumos &r, const ItemLido &i, const Situacao &s)
{
    Resumo &x = r[{i.codigo, s.codigo}];
    x.codigo = i.codigo;
    if (!i.descricao.empty())
        x.descricao = i.descricao;
    if (!i.unidade.empty())
        x.unidade = i.unidade;
    x.situacao = s;
    x.quantidade += i.quantidade;
    x.valor += i.liquido();
}

// The items of a day's receipts that count as sold: not cancelled, in receipts not
// cancelled.
void ResumeDia(const std::map<int, CupomLido> &cupons, const Reducao &z, const Estado &e, Resumos &r)
{
    for (const auto &[coo, c] : cupons) {
        if (c.cancelado)
            continue;
        for (const ItemLido &i : c.itens)
            if (!i.cancelado)
                Acumula(r, i, SituacaoDe(i, AliquotasDe(z, e), e));
    }
}

std::string Registro60D(const Estado &e, const Reducao &z, const Resumo &x)
{
    return "60D" + Aaaammdd(z.dataMovimento) + A(e.id.serie, 20) + A(x.codigo, 14) + N(x.quantidade, 13) +
           N(x.valor, 16) + N(x.base(), 16) + A(x.situacao.codigo, 4) +
           N(Imposto(x.base(), x.situacao.taxa), 13) + std::string(19, ' ');
}

// One 60I record per item of each receipt; a cancelled item, or an item of a cancelled
// receipt, shows as "CANC" with no base and no tax.
std::vector<std::string> Registros60I(const Estado &e, const Reducao &z,
                                      const std::map<int, CupomLido> &cupons)
{
    std::vector<std::string> r;
    for (const auto &[coo, c] : cupons)
        for (const ItemLido &i : c.itens) {
            Situacao s = SituacaoDe(i, AliquotasDe(z, e), e);
            long long base = s.taxa > 0 ? i.liquido() : 0;
            if (c.cancelado || i.cancelado)
                s = {"CANC", 0}, base = 0;
            r.push_back("60I" + Aaaammdd(z.dataMovimento) + A(e.id.serie, 20) + "2D" + N(coo, 6) +
                        N(i.numero, 3) + A(i.codigo, 14) + N(i.quantidade, 13) +
                        N((i.unitario + 500) / 1000, 13) + N(base, 12) + A(s.codigo, 4) +
                        N(Imposto(base, s.taxa), 12) + std::string(16, ' '));
        }
    return r;
}

std::string Registro60R(int mes, int ano, const Resumo &x)
{
    return "60R" + N(mes, 2) + N(ano, 4) + A(x.codigo, 14) + N(x.quantidade, 13) + N(x.valor, 16) +
           N(x.base(), 16) + A(x.situacao.codigo, 4) + std::string(54, ' ');
}

std::string Registro75(int ini, int fim, const Resumo &x)
{
    return "75" + N(ini, 8) + N(fim, 8) + A(x.codigo, 14) + std::string(8, ' ') + A(x.descricao, 53) +
           A(x.unidade, 6) + N(0, 5) + N(x.situacao.taxa, 4) + N(0, 5) + N(0, 13);
}

// Writes records, each ending in CR LF.
void Escreve(Arquivo &a, const std::vector<std::string> &registros)
{
    for (const std::string &r : registros)
        a.Bytes(r + "\r\n");
}

// The type 60 records of the last Z reduction into "SINTEGRA.TXT" of the working folder:
// 60M (master), 60A (analytic), 60D (day's items) and 60I (items of each receipt) as
// `quais` asks.
enum Registros60 { M60 = 1, A60 = 2, D60 = 4, I60 = 8, R60 = 16, R75 = 32 };

int EscreveTipo60(Operacao &op, int quais)
{
    const Estado &e = op.e;
    if (!e.temReducao)
        return op.Recusa(SemDados);
    const Reducao &z = e.ultimaZ;
    Arquivo a("SINTEGRA.TXT");
    if (!a.aberto())
        return op.Recusa(NaoEfetivado);
    const int cooIni = CooInicial(op.banco(), z);
    if (quais & M60)
        Escreve(a, {Registro60M(e, z, cooIni)});
    if (quais & A60)
        Escreve(a, Registros60A(e, z));
    if (quais & (D60 | I60)) {
        const std::map<int, CupomLido> cupons = CuponsDoDia(op.banco(), e, z);
        if (quais & D60) {
            Resumos r;
            ResumeDia(cupons, z, e, r);
            for (const auto &[k, x] : r)
                Escreve(a, {Registro60D(e, z, x)});
        }
        if (quais & I60)
            Escreve(a, Registros60I(e, z, cupons));
    }
    return a.Conclui() ? 1 : op.Recusa(NaoEfetivado);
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
        return op.Recusa(TipoInvalido, st2::TipoParametro);
    const std::optional<std::string> caminho = Caminho(op, 1);
    if (!caminho)
        return op.Recusa(TipoInvalido, st2::TipoParametro);
    const std::string tm = Aparado(op.texto(2)), ta = Aparado(op.texto(3));
    if (tm.empty() || tm.size() > 2 || !SoDigitos(tm) || std::stoi(tm) < 1 || std::stoi(tm) > 12)
        return op.Recusa(MesInvalido, st2::TipoParametro);
    if (ta.empty() || ta.size() > 2 || !SoDigitos(ta))
        return op.Recusa(DataInicial, st2::TipoParametro);
    const int mes = std::stoi(tm), ano = 2000 + std::stoi(ta);
    const int ini = ano * 10000 + mes * 100 + 1, fim = ano * 10000 + mes * 100 + DiasDoMes(ano, mes);

    std::vector<Reducao> zs;
    PercorreReducoes(op.banco(), {Faixa::Data, ini, fim}, [&](const Reducao &z) { zs.push_back(z); });
    if (zs.empty())
        return op.Recusa(SemDados);

    Arquivo a(*caminho);
    if (!a.aberto())
        return op.Recusa(NaoEfetivado);
    std::map<std::string, long long> conta;
    auto grava = [&](const std::string &r) {
        a.Bytes(r + "\r\n");
        ++conta[r.substr(0, 2)];
    };

    // City and state arrive together ("SAO PAULO SP"): a last word of two letters is the state.
    std::string cidade = Aparado(op.texto(9)), uf;
    const size_t espaco = cidade.rfind(' ');
    if (espaco != std::string::npos && cidade.size() - espaco == 3 &&
        std::isalpha((unsigned char)cidade[espaco + 1]) && std::isalpha((unsigned char)cidade[espaco + 2])) {
        uf = cidade.substr(espaco + 1);
        cidade = Aparado(cidade.substr(0, espaco));
    }
    // A postal code of five digits alone (its last three left blank) is the general
    // code of that area: it is completed with zeros.
    std::string cep = Digitos(op.texto(10));
    cep.resize(8, '0');
    grava("10" + DigitosEm(e.id.cnpj, 14) + A(e.id.ie, 14) + A(op.texto(4), 35) + A(cidade, 30) + A(uf, 2) +
          DigitosEm(op.texto(12), 10) + N(ini, 8) + N(fim, 8) + "331");
    grava("11" + A(op.texto(5), 34) + DigitosEm(op.texto(6), 5) + A(op.texto(7), 22) + A(op.texto(8), 15) +
          cep + A(op.texto(13), 28) + DigitosEm(op.texto(11), 12));

    Resumos mensal;
    // Every code the records name, sold or cancelled, has its type 75 record.
    std::map<std::string, Resumo> produtos;
    for (const Reducao &z : zs) {
        const int cooIni = CooInicial(op.banco(), z);
        if (quais & M60)
            grava(Registro60M(e, z, cooIni));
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
                    p.codigo = i.codigo, p.descricao = i.descricao, p.unidade = i.unidade;
                    p.situacao = SituacaoDe(i, AliquotasDe(z, e), e);
                }
            }
        for (const auto &[k, x] : dia) {
            Resumo &m = mensal[k];
            const long long q = m.quantidade + x.quantidade, v = m.valor + x.valor;
            m = x;
            m.quantidade = q, m.valor = v;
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
    return a.Conclui() ? 1 : op.Recusa(NaoEfetivado);
}

// ---------------------------------------------------------------------------------
// Text reports of the fiscal memory (48 columns, as the printer prints them)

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

long long VendaLiquida(const Reducao &z)
{
    long long t = z.ac.ff + z.ac.ii + z.ac.nn + z.ac.fs + z.ac.is + z.ac.ns;
    for (long long v : z.ac.porAliquota)
        t += v;
    return t;
}

// The figures of one reduction: counters, grand totals, gross and net sales, the sales
// per rate with their tax, the fixed totalizers and the adjustments.
std::string BlocoReducao(const Reducao &z, const Estado &e)
{
    std::string r;
    r += Linha("CRZ: " + Num(z.crz, 4) + "  CRO: " + Num(z.cro, 4), "COO: " + Num(z.coo, 6));
    r += Linha("MOVIMENTO: " + DataImpressa(z.dataMovimento), "COO INICIAL: " + Num(z.cooInicial, 6));
    r += Linha("EMISSÃO: " + DataImpressa(z.data) + " " + HoraImpressa(z.hora));
    r += Linha("GT INICIAL", Valor(z.gtInicial));
    r += Linha("GT FINAL", Valor(z.gt));
    r += Linha("VENDA BRUTA DIÁRIA", Valor(z.vendaBruta));
    r += Linha("CANCELAMENTOS ICMS", Valor(z.ac.cancelamentoIcms));
    r += Linha("DESCONTOS ICMS", Valor(z.ac.descontoIcms));
    r += Linha("ACRÉSCIMOS ICMS", Valor(z.ac.acrescimoIcms));
    r += Linha("CANCELAMENTOS ISSQN", Valor(z.ac.cancelamentoIss));
    r += Linha("DESCONTOS ISSQN", Valor(z.ac.descontoIss));
    r += Linha("ACRÉSCIMOS ISSQN", Valor(z.ac.acrescimoIss));
    r += Linha("VENDA LÍQUIDA", Valor(VendaLiquida(z)));
    r += Tres("TOTALIZADOR", "VALOR", "IMPOSTO");
    const std::vector<Aliquota> &tabela = AliquotasDe(z, e);
    long long imposto = 0;
    for (size_t i = 0; i < tabela.size() && i < z.ac.porAliquota.size(); ++i) {
        const long long v = z.ac.porAliquota[i], t = Imposto(v, tabela[i].taxa);
        imposto += t;
        r += Tres(Num(long(i + 1), 2) + " " + tabela[i].tipo + Taxa(tabela[i].taxa), Valor(v), Valor(t));
    }
    const std::pair<const char *, long long> fixos[] = {
        {"F  SUBST. TRIB.", z.ac.ff}, {"I  ISENTO", z.ac.ii},       {"N  NÃO INCIDÊNCIA", z.ac.nn},
        {"FS SUBST. ISSQN", z.ac.fs}, {"IS ISENTO ISSQN", z.ac.is}, {"NS NÃO INC. ISSQN", z.ac.ns}};
    for (const auto &[rotulo, v] : fixos)
        r += Tres(rotulo, Valor(v), "");
    r += Linha("TOTAL DE IMPOSTO", Valor(imposto));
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

// A fiscal memory reading into `a`, from the reductions `percorre` gives: complete
// (every reduction with all its figures) or simplified (one line per reduction and the
// period's totals). Gives the number of reductions read.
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
                      Valor(z.vendaBruta)));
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
                          Valor(porPosicao[i])));
    }
    a.Texto(Linha("REDUÇÕES NO PERÍODO", std::to_string(n)));
    a.Texto(Linha("VENDA BRUTA NO PERÍODO", Valor(bruta)));
    a.Texto(Linha("VENDA LÍQUIDA NO PERÍODO", Valor(liquida)));
    a.Texto(Linha("GRANDE TOTAL FINAL", Valor(gt)));
    a.Texto(Rodape(e));
    return n;
}

// MapaResumoMFD: the summary map of the last Z reduction, into "RETORNO.TXT" of the
// working folder: the reduction's figures and tax per rate, its counters, the
// non-fiscal figures and what each payment method received.
int MapaResumoMFD(Operacao &op)
{
    const Estado &e = op.e;
    if (!e.temReducao)
        return op.Recusa(SemDados);
    const Reducao &z = e.ultimaZ;
    Arquivo a("RETORNO.TXT");
    if (!a.aberto())
        return op.Recusa(NaoEfetivado);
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
        t += Linha(Num(long(i + 1), 2) + " " + nome, Valor(z.ac.porTotalizador[i]));
    }
    t += Linha("SUPRIMENTO", Valor(z.ac.suprimento));
    t += Linha("SANGRIA", Valor(z.ac.sangria));
    t += Traco() + Centro("MEIOS DE PAGAMENTO");
    for (size_t i = 0; i < z.ac.porForma.size(); ++i) {
        const std::string nome =
            i < e.prog.formas.size() ? e.prog.formas[i].descricao : "FORMA " + Num(long(i + 1), 2);
        t += Linha(Num(long(i + 1), 2) + " " + nome, Valor(z.ac.porForma[i]));
    }
    t += Linha("TROCO", Valor(z.ac.troco));
    t += Rodape(e);
    a.Texto(t);
    return a.Conclui() ? 1 : op.Recusa(NaoEfetivado);
}

// ---------------------------------------------------------------------------------
// Binary images: the software, the fiscal memory and the journal
//
// Every image is:
//   header, 64 bytes: magic (4: "TXSB" software, "TXMF" fiscal memory, "TXMD" journal),
//     format version (2, little-endian, 1), header size (2, 64), printer serial (20),
//     journal serial (20), date DDMMYY (6) and time HHMMSS (6) of the download, 4 zero
//     bytes; texts in 1252, NUL-padded;
//   records: each a payload length (4, little-endian) and the payload;
//   trailer, 8 bytes: the number of records (4) and the CRC-32 (IEEE 802.3, 4) of the
//     records area (lengths and payloads).

uint32_t Crc32(uint32_t crc, std::string_view b)
{
    static const auto tabela = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (unsigned char c : b)
        crc = tabela[(crc ^ c) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::string U16(unsigned v)
{
    return {char(v & 0xFF), char((v >> 8) & 0xFF)};
}
std::string U32(uint32_t v)
{
    return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
}
uint32_t LeU32(std::string_view b, size_t p)
{
    return uint32_t((unsigned char)b[p]) | uint32_t((unsigned char)b[p + 1]) << 8 |
           uint32_t((unsigned char)b[p + 2]) << 16 | uint32_t((unsigned char)b[p + 3]) << 24;
}

// `s` in 1252, cut or NUL-padded to `n` bytes.
std::string Fixo(std::string_view utf8, size_t n)
{
    std::string r = Cp1252DeUtf8(utf8).substr(0, n);
    r.resize(n, '\0');
    return r;
}

constexpr size_t TamanhoCabecalho = 64;
constexpr uint32_t MaiorRegistro = 64u << 20; // a longer record is a corrupt file

class GravaImagem {
public:
    GravaImagem(Arquivo &a, const char *magia, const Estado &e, char faixa = '\0') : a_(a)
    {
        a_.Bytes(std::string(magia, 4) + U16(1) + U16(TamanhoCabecalho) + Fixo(e.id.serie, 20) +
                 Fixo(e.id.serieMfd, 20) + Fixo(Hoje(), 6) + Fixo(Agora(), 6) + faixa + std::string(3, '\0'));
    }
    void Registro(std::string_view payload)
    {
        const std::string n = U32(uint32_t(payload.size()));
        crc_ = Crc32(crc_, n);
        crc_ = Crc32(crc_, payload);
        a_.Bytes(n);
        a_.Bytes(payload);
        ++registros_;
    }
    void Fecha() { a_.Bytes(U32(registros_) + U32(crc_)); }
    uint32_t registros() const { return registros_; }

private:
    Arquivo &a_;
    uint32_t crc_ = 0, registros_ = 0;
};

struct CabecalhoImagem {
    std::string serie, serieMfd, data, hora;
    char faixa = '\0';
};

std::string SemNul(std::string_view b)
{
    return Utf8De1252(b.substr(0, std::min(b.size(), b.find('\0'))));
}

// Reads the image at `caminho` with magic `magia`: the whole file is checked first
// (header, every record's length within the file, record count and CRC), and only a
// sound file has its records given to `fn`, in order. False for a missing, short or
// corrupt file, or when `fn` gives false.
enum class Leitura { Ok, Ausente, Corrompido };

Leitura LeImagem(const std::string &caminho, const char *magia, CabecalhoImagem &cab,
                 const std::function<bool(std::string_view)> &fn)
{
    const std::string real = ecf::MapeiaCaminho(caminho);
    std::error_code ec;
    if (!fs::is_regular_file(real, ec))
        return Leitura::Ausente;
    const uintmax_t tamanho = fs::file_size(real, ec);
    if (ec || tamanho < TamanhoCabecalho + 8 || tamanho > (uintmax_t(1) << 40))
        return Leitura::Corrompido;
    std::unique_ptr<FILE, int (*)(FILE *)> f(std::fopen(real.c_str(), "rb"), std::fclose);
    if (!f)
        return Leitura::Ausente;
    auto le = [&](size_t n, std::string &b) {
        b.resize(n);
        return n == 0 || std::fread(b.data(), 1, n, f.get()) == n;
    };
    std::string h;
    if (!le(TamanhoCabecalho, h) || h.compare(0, 4, magia, 4) != 0 || h[4] != 1 || h[5] != 0)
        return Leitura::Corrompido;
    const size_t inicio = size_t((unsigned char)h[6]) | size_t((unsigned char)h[7]) << 8;
    if (inicio < TamanhoCabecalho || inicio > tamanho - 8)
        return Leitura::Corrompido;
    cab = {SemNul(std::string_view(h).substr(8, 20)), SemNul(std::string_view(h).substr(28, 20)),
           SemNul(std::string_view(h).substr(48, 6)), SemNul(std::string_view(h).substr(54, 6)), h[60]};
    const uintmax_t fimRegistros = tamanho - 8;

    // First pass: the structure and the CRC, reading in pieces.
    for (int passo = 0; passo < 2; ++passo) {
        if (std::fseek(f.get(), long(inicio), SEEK_SET) != 0)
            return Leitura::Corrompido;
        uintmax_t p = inicio;
        uint32_t crc = 0, n = 0;
        std::string b;
        while (p < fimRegistros) {
            if (fimRegistros - p < 4 || !le(4, b))
                return Leitura::Corrompido;
            const uint32_t len = LeU32(b, 0);
            p += 4;
            if (len > MaiorRegistro || len > fimRegistros - p)
                return Leitura::Corrompido;
            if (passo == 0) {
                crc = Crc32(crc, b);
                for (uint32_t resta = len; resta > 0;) {
                    const uint32_t k = std::min<uint32_t>(resta, 1u << 16);
                    if (!le(k, b))
                        return Leitura::Corrompido;
                    crc = Crc32(crc, b);
                    resta -= k;
                }
            } else {
                if (!le(len, b))
                    return Leitura::Corrompido;
                if (!fn(b))
                    return Leitura::Corrompido;
            }
            p += len;
            ++n;
        }
        if (passo == 0) {
            std::string t;
            if (!le(8, t) || LeU32(t, 0) != n || LeU32(t, 4) != crc)
                return Leitura::Corrompido;
        }
    }
    return Leitura::Ok;
}

// A journal record as an image record: COO (4), date (6), time (6), the kind's length
// (1) and the kind, the printed text's length (4) and text, the meaning's length (4)
// and JSON; texts in UTF-8.
std::string RegistroMfdBinario(const RegistroMfd &r)
{
    const std::string tipo = r.tipo.substr(0, 255);
    return U32(uint32_t(std::max(r.coo, 0))) + Fixo(r.data, 6) + Fixo(r.hora, 6) + char(tipo.size()) + tipo +
           U32(uint32_t(r.texto.size())) + r.texto + U32(uint32_t(r.dados.size())) + r.dados;
}

std::optional<RegistroMfd> RegistroMfdDe(std::string_view b)
{
    RegistroMfd r;
    size_t p = 0;
    auto texto = [&](size_t n, std::string &s) {
        if (b.size() - p < n)
            return false;
        s.assign(b.substr(p, n));
        p += n;
        return true;
    };
    if (b.size() < 17)
        return std::nullopt;
    r.coo = int(LeU32(b, 0) & 0x7FFFFFFF);
    r.data = SemNul(b.substr(4, 6));
    r.hora = SemNul(b.substr(10, 6));
    p = 16;
    const size_t nt = (unsigned char)b[p++];
    if (!texto(nt, r.tipo) || b.size() - p < 4)
        return std::nullopt;
    const uint32_t nx = LeU32(b, p);
    p += 4;
    if (!texto(nx, r.texto) || b.size() - p < 4)
        return std::nullopt;
    const uint32_t nd = LeU32(b, p);
    p += 4;
    if (!texto(nd, r.dados) || p != b.size())
        return std::nullopt;
    return r;
}

// DownloadSB(file): the software image: a description record ("MARCA=...", "MODELO=",
// "TIPO=", "VERSAO=", "DATA=", "HORA=", "BIBLIOTECA=", "SERIE=" lines ending in CR LF)
// and a 4096-byte code block.
int DownloadSB(Operacao &op)
{
    const Estado &e = op.e;
    const std::optional<std::string> caminho = Caminho(op, 0);
    if (!caminho)
        return op.Recusa(TipoInvalido, st2::TipoParametro);
    Arquivo a(*caminho);
    if (!a.aberto())
        return op.Recusa(NaoEfetivado);
    GravaImagem g(a, "TXSB", e);
    g.Registro(Cp1252DeUtf8("MARCA=" + e.id.marca + "\r\nMODELO=" + e.id.modelo + "\r\nTIPO=" + e.id.tipo +
                            "\r\nVERSAO=" + e.id.firmware + "\r\nDATA=" + DataSoftware +
                            "\r\nHORA=" + HoraSoftware + "\r\nBIBLIOTECA=" + e.id.versaoDll +
                            "\r\nSERIE=" + e.id.serie + "\r\n"));
    // The code block: the same bytes for the same firmware version.
    std::string codigo(4096, '\0');
    uint32_t x = Crc32(0, e.id.firmware + e.id.modelo);
    for (char &c : codigo) {
        x = x * 1664525u + 1013904223u;
        c = char(x >> 24);
    }
    g.Registro(codigo);
    g.Fecha();
    return a.Conclui() ? 1 : op.Recusa(NaoEfetivado);
}

// Writes the fiscal memory records that `percorre` gives as an image: each record the
// reduction with all its figures as JSON (UTF-8).
int GravaMemoriaFiscal(Operacao &op, const std::string &caminho)
{
    Arquivo a(caminho);
    if (!a.aberto())
        return op.Recusa(NaoEfetivado);
    GravaImagem g(a, "TXMF", op.e);
    PercorreReducoes(op.banco(), {}, [&](const Reducao &z) { g.Registro(SerializaReducao(z)); });
    g.Fecha();
    return a.Conclui() ? 1 : op.Recusa(NaoEfetivado);
}

// DownloadMF(file): the whole fiscal memory. A printer without reductions gives an
// image with no records.
int DownloadMF(Operacao &op)
{
    const std::optional<std::string> caminho = Caminho(op, 0);
    if (!caminho)
        return op.Recusa(TipoInvalido, st2::TipoParametro);
    return GravaMemoriaFiscal(op, *caminho);
}

// Writes the journal records of range `f` as an image; the header's byte 60 keeps the
// kind of range ('0' whole, '1' dates, '2' COO).
int GravaFitaDetalhe(Operacao &op, const std::string &caminho, const Faixa &f)
{
    Arquivo a(caminho);
    if (!a.aberto())
        return op.Recusa(NaoEfetivado);
    GravaImagem g(a, "TXMD", op.e, f.tipo == Faixa::Data ? '1' : f.tipo == Faixa::Coo ? '2' : '0');
    PercorreMfd(op.banco(), op.e, f, [&](const RegistroMfd &r) { g.Registro(RegistroMfdBinario(r)); });
    if (g.registros() == 0)
        return op.Recusa(SemDados);
    g.Fecha();
    return a.Conclui() ? 1 : op.Recusa(NaoEfetivado);
}

// DownloadMFD(file, kind, start, end, "0"): the journal records of the range.
int DownloadMFD(Operacao &op)
{
    const std::optional<std::string> caminho = Caminho(op, 0);
    if (!caminho)
        return op.Recusa(TipoInvalido, st2::TipoParametro);
    Faixa f;
    if (LeFaixaDownload(op, op.texto(1), op.texto(2), op.texto(3), f) != 1)
        return Recusado;
    return GravaFitaDetalhe(op, *caminho, f);
}

// FormatoDadosMFD(image, file, "0", kind, start, end, "0"): the text form of a journal
// image, for the range: a header naming the printer, the download and the range, then
// every document's printed text in order.
int FormatoDadosMFD(Operacao &op)
{
    const std::optional<std::string> origem = Caminho(op, 0), destino = Caminho(op, 1);
    if (!origem || !destino)
        return op.Recusa(TipoInvalido, st2::TipoParametro);
    Faixa f;
    if (LeFaixaDownload(op, op.texto(3), op.texto(4), op.texto(5), f) != 1)
        return Recusado;
    // The console downloads the whole journal once and formats that image from then on;
    // an image of this printer's whole journal that lacks documents printed since is
    // brought up to date first, so the text shows the journal as it is.
    {
        CabecalhoImagem cab;
        int ultimo = 0;
        const Leitura l = LeImagem(*origem, "TXMD", cab, [&](std::string_view b) {
            const std::optional<RegistroMfd> r = RegistroMfdDe(b);
            if (r)
                ultimo = std::max(ultimo, r->coo);
            return r.has_value();
        });
        if (l == Leitura::Ok && cab.faixa == '0' && cab.serie == op.e.id.serie && ultimo < op.e.cont.coo &&
            GravaFitaDetalhe(op, *origem, {}) != 1)
            return Recusado;
    }
    Arquivo a(*destino);
    if (!a.aberto())
        return op.Recusa(NaoEfetivado);
    CabecalhoImagem cab;
    int n = 0;
    bool cabecalho = false;
    const Leitura l = LeImagem(*origem, "TXMD", cab, [&](std::string_view b) {
        const std::optional<RegistroMfd> r = RegistroMfdDe(b);
        if (!r)
            return false;
        if (!f.contem(*r))
            return true;
        if (!cabecalho) {
            a.Texto(Centro("MEMÓRIA DE FITA-DETALHE") + Linha("ECF FAB: " + cab.serie) +
                    Linha("MFD: " + cab.serieMfd) +
                    Linha("DOWNLOAD: " + DataImpressa(cab.data) + " " + HoraImpressa(cab.hora)) +
                    Linha("FAIXA: " + f.descricao()) + Traco('='));
            cabecalho = true;
        }
        a.Texto(r->texto);
        ++n;
        return true;
    });
    if (l == Leitura::Ausente)
        return op.Recusa(MfdAusente);
    if (l == Leitura::Corrompido)
        return op.Recusa(NaoEfetivado, st2::TipoParametro);
    if (n == 0)
        return op.Recusa(SemDados);
    return a.Conclui() ? 1 : op.Recusa(NaoEfetivado);
}

// ---------------------------------------------------------------------------------
// Records of the fiscal memory and the journal in the regulatory electronic layout
// (types E01 to E16), for the CAT 52 file and the reproductions in that layout. Each
// record ends in CR LF; numbers are right-aligned and zero-filled, texts left-aligned
// and blank-filled (1252), dates YYYYMMDD, times HHMMSS, amounts in cents.

// A part of a file written aside (in a temporary file) and copied in later, so that
// records come grouped by type while the journal is read once.
class Secao {
public:
    Secao() : f_(std::tmpfile()) {}
    ~Secao()
    {
        if (f_)
            std::fclose(f_);
    }
    Secao(const Secao &) = delete;
    Secao &operator=(const Secao &) = delete;
    void Grava(const std::string &registro)
    {
        if (!f_ || std::fwrite(registro.data(), 1, registro.size(), f_) != registro.size() ||
            std::fwrite("\r\n", 1, 2, f_) != 2)
            erro_ = true;
        ++n_;
    }
    // Copies what was written to `a`; false when anything failed.
    bool CopiaPara(Arquivo &a)
    {
        if (!f_ || erro_ || std::fseek(f_, 0, SEEK_SET) != 0)
            return false;
        char b[1 << 15];
        size_t k;
        while ((k = std::fread(b, 1, sizeof b, f_)) > 0)
            a.Bytes(std::string_view(b, k));
        return !std::ferror(f_);
    }
    long n() const { return n_; }

private:
    FILE *f_;
    bool erro_ = false;
    long n_ = 0;
};

std::string E01(const Estado &e, const char *comando, int crzIni, int crzFim, int dataIni, int dataFim)
{
    return "E01" + A(e.id.serie, 20) + " " + A(e.id.tipo, 7) + A(e.id.marca, 20) + A(e.id.modelo, 20) +
           A(e.id.firmware, 10) + DataSoftware + HoraSoftware + N(e.id.caixa, 3) + DigitosEm(e.id.cnpj, 14) +
           A(comando, 3) + N(crzIni, 6) + N(crzFim, 6) + N(dataIni, 8) + N(dataFim, 8) +
           A(e.id.versaoDll, 8) + A("01.00.00", 15);
}

std::string E02(const Estado &e)
{
    return "E02" + A(e.id.serie, 20) + " " + A(e.id.modelo, 20) + DigitosEm(e.id.cnpj, 14) + A(e.id.ie, 14) +
           A(e.id.razaoSocial, 40) + A(e.id.endereco, 120) + DataSoftware + HoraSoftware + N(e.cont.cro, 6) +
           N(e.grandeTotal, 18) + N(e.id.substituicoesProprietario, 2);
}

std::string Prefixo(const Estado &e, const char *tipo)
{
    return tipo + A(e.id.serie, 20) + " " + A(e.id.modelo, 20) + N(e.id.substituicoesProprietario, 2);
}

std::string E12(const Estado &e, const Reducao &z)
{
    return Prefixo(e, "E12") + N(z.crz, 6) + N(z.coo, 6) + N(z.cro, 6) + Aaaammdd(z.dataMovimento) +
           Aaaammdd(z.data) + A(z.hora, 6) + N(z.vendaBruta, 14) + "N";
}

// The E13 records of a reduction: every partial totalizer with its amount: "01T1800"
// (position, kind and rate), "F1", "I1", "N1", "FS1", "IS1", "NS1", "OPNF" (non-fiscal
// operations), "AT"/"AS" surcharges, "DT"/"DS" discounts, "Can-T"/"Can-S" cancellations.
void E13(const Estado &e, const Reducao &z, Secao &s)
{
    auto grava = [&](const std::string &t, long long v) {
        s.Grava(Prefixo(e, "E13") + N(z.crz, 6) + A(t, 7) + N(v, 13));
    };
    const std::vector<Aliquota> &tabela = AliquotasDe(z, e);
    for (size_t i = 0; i < tabela.size(); ++i)
        grava(Num(long(i + 1), 2) + tabela[i].tipo + N(tabela[i].taxa, 4),
              i < z.ac.porAliquota.size() ? z.ac.porAliquota[i] : 0);
    long long opnf = 0;
    for (long long v : z.ac.porTotalizador)
        opnf += v;
    const std::pair<const char *, long long> fixos[] = {{"F1", z.ac.ff},
                                                        {"I1", z.ac.ii},
                                                        {"N1", z.ac.nn},
                                                        {"FS1", z.ac.fs},
                                                        {"IS1", z.ac.is},
                                                        {"NS1", z.ac.ns},
                                                        {"OPNF", opnf},
                                                        {"AT", z.ac.acrescimoIcms},
                                                        {"AS", z.ac.acrescimoIss},
                                                        {"DT", z.ac.descontoIcms},
                                                        {"DS", z.ac.descontoIss},
                                                        {"Can-T", z.ac.cancelamentoIcms},
                                                        {"Can-S", z.ac.cancelamentoIss}};
    for (const auto &[t, v] : fixos)
        grava(t, v);
}

// The partial totalizer an item was sold under, as E13 names it.
std::string TotalizadorItem(const ItemLido &i, const std::vector<Aliquota> &aliquotas, const Estado &e)
{
    int posicao = i.posicao;
    if (posicao < 0 || posicao >= int(aliquotas.size())) {
        const CodigoAliquota c = LeAliquota(e, i.aliquota);
        if (!c.fixo.empty())
            return c.fixo == "FF" || c.fixo == "II" || c.fixo == "NN" ? std::string(1, c.fixo[0]) + "1"
                                                                      : c.fixo + "1";
        posicao = c.posicao;
    }
    const std::vector<Aliquota> &t =
        posicao >= 0 && posicao < int(aliquotas.size()) ? aliquotas : e.prog.aliquotas;
    if (posicao < 0 || posicao >= int(t.size()))
        return {};
    return Num(posicao + 1, 2) + t[size_t(posicao)].tipo + N(t[size_t(posicao)].taxa, 4);
}

// A fiscal receipt (E14) and its items (E15).
void E14E15(const Estado &e, const CupomLido &c, const std::vector<Aliquota> &aliquotas, Secao &e14,
            Secao &e15)
{
    const long long subtotal = c.Subtotal(), total = c.fechado ? c.total : subtotal;
    const long long acrescimo = std::max(total - subtotal, 0LL), desconto = std::max(subtotal - total, 0LL);
    e14.Grava(Prefixo(e, "E14") + N(c.ccf, 6) + N(c.coo, 6) + Aaaammdd(c.data) + N(subtotal, 14) +
              N(desconto, 13) + "V" + N(acrescimo, 13) + "V" + N(total, 14) + (c.cancelado ? "S" : "N") +
              N(0, 13) + "D" + A("", 40) + N(0, 14));
    for (const ItemLido &i : c.itens) {
        const bool cancelado = i.cancelado || c.cancelado;
        e15.Grava(Prefixo(e, "E15") + N(c.coo, 6) + N(c.ccf, 6) + N(i.numero, 3) + A(i.codigo, 14) +
                  A(i.descricao, 100) + N(i.quantidade, 7) + A(i.unidade, 3) +
                  N((i.unitario + 500) / 1000, 8) + N(i.desconto, 8) + N(i.acrescimo, 8) +
                  N(i.liquido(), 14) + A(TotalizadorItem(i, aliquotas, e), 7) + (cancelado ? "S" : "N") +
                  N(cancelado ? i.quantidade : 0, 7) + N(cancelado ? i.liquido() : 0, 13) + N(0, 13) +
                  (e.prog.truncamento ? "T" : "A") + "T" + "3" + "2");
    }
}

// Another document (E16): its COO, a two-letter name of its kind, date and time.
std::string E16(const Estado &e, const RegistroMfd &r)
{
    static const std::map<std::string, std::string> nomes = {{"CNF", "CN"}, {"RG", "RG"},  {"CCD", "CC"},
                                                             {"LX", "LX"},  {"RZ", "RZ"},  {"LMF", "MF"},
                                                             {"CHQ", "CH"}, {"AUT", "AU"}, {"CFC", "CF"}};
    const auto it = nomes.find(r.tipo);
    return Prefixo(e, "E16") + N(r.coo, 6) + A(it != nomes.end() ? it->second : r.tipo.substr(0, 2), 2) +
           Aaaammdd(r.data) + A(r.hora, 6);
}

// Reads a stretch of journal into E14, E15 and E16 records. Gives the documents found.
long DocumentosCotepe(Operacao &op, const Faixa &f, const std::vector<Aliquota> &aliquotas, Secao &e14,
                      Secao &e15, Secao &e16)
{
    const Estado &e = op.e;
    long n = 0;
    int ultimoCoo = -1;
    LeitorCupons l([&](const CupomLido &c) {
        E14E15(e, c, aliquotas, e14, e15);
        ++n;
    });
    PercorreMfd(op.banco(), e, f, [&](const RegistroMfd &r) {
        l.Registro(r);
        if (r.tipo != "CF" && r.coo != ultimoCoo) {
            e16.Grava(E16(e, r));
            ++n;
        }
        ultimoCoo = r.coo;
    });
    l.Conclui();
    return n;
}

// GeraRegistrosCAT52MFD(null, date): the electronic records of one movement date
// (E01, E02, then E12 and E13 of its Z reductions, E14 and E15 of its receipts, E16 of
// its other documents) into the folder "C:\KORVA\RFD\S E F A Z - ArqDigital = [CD] &
// [Transmitir]", named after the printer's serial and the date: "<serial>_<YYYYMMDD>.TXT".
// A date without a Z reduction has no records yet (160).
int GeraRegistrosCAT52MFD(Operacao &op)
{
    const Estado &e = op.e;
    const std::optional<int> d = DataArgumento(op.texto(1));
    if (!d)
        return op.Recusa(DataInvalida, st2::TipoParametro);
    const std::vector<Reducao> zs = op.banco().ReducoesPorData(*d, *d);
    if (zs.empty())
        return op.Recusa(SemDados);
    const std::string caminho = "C:\\KORVA\\RFD\\S E F A Z - ArqDigital = [CD] & [Transmitir]\\" +
                                e.id.serie + "_" + N(*d, 8) + ".TXT";
    Arquivo a(caminho);
    if (!a.aberto())
        return op.Recusa(NaoEfetivado);
    Secao e13, e14, e15, e16;
    a.Bytes(E01(e, "CAT", zs.front().crz, zs.back().crz, *d, *d) + "\r\n" + E02(e) + "\r\n");
    for (const Reducao &z : zs) {
        a.Bytes(E12(e, z) + "\r\n");
        E13(e, z, e13);
    }
    DocumentosCotepe(op, {Faixa::Coo, CooInicial(op.banco(), zs.front()), zs.back().coo},
                     AliquotasDe(zs.back(), e), e14, e15, e16);
    if (!e13.CopiaPara(a) || !e14.CopiaPara(a) || !e15.CopiaPara(a) || !e16.CopiaPara(a))
        return op.Recusa(NaoEfetivado);
    return a.Conclui() ? 1 : op.Recusa(NaoEfetivado);
}

// ---------------------------------------------------------------------------------
// Document capture, goods table and reproduction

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
int CapturaDocumentos(Operacao &op)
{
    const Estado &e = op.e;
    const std::string tipo = Aparado(op.texto(0)), exibe = Aparado(op.texto(4));
    if (tipo.size() != 1 || tipo[0] < '0' || tipo[0] > '7')
        return op.Recusa(TipoInvalido, st2::TipoParametro);
    if (!exibe.empty() && exibe != "0" && exibe != "1")
        return op.Recusa(TipoInvalido, st2::TipoParametro);
    const std::optional<std::string> caminho = Caminho(op, 3);
    if (!caminho)
        return op.Recusa(TipoInvalido, st2::TipoParametro);
    const int k = tipo[0] - '0';
    Faixa f;
    if (k == 1 || k == 2) {
        if (LeFaixaNumero(op, Faixa::Crz, op.texto(1), op.texto(2), CrzInicial, CrzFinal, f) != 1)
            return Recusado;
    } else if (k == 3 || k == 4 || k == 6) {
        if (LeFaixaData(op, op.texto(1), op.texto(2), f) != 1)
            return Recusado;
    } else if (k == 5) {
        if (LeFaixaNumero(op, Faixa::Coo, op.texto(1), op.texto(2), TipoInvalido, TipoInvalido, f) != 1)
            return Recusado;
    }
    Arquivo a(*caminho);
    if (!a.aberto())
        return op.Recusa(NaoEfetivado);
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
        return op.Recusa(SemDados);
    return a.Conclui() ? 1 : op.Recusa(NaoEfetivado);
}

// Quantity in thousandths as "1.234,567".
std::string Qtd(long long m)
{
    const std::string inteira = Valor(m / 1000 * 100);
    return inteira.substr(0, inteira.size() - 3) + "," + Num(m % 1000, 3);
}

// TabelaMercadoriasServicos3404(file, start date, end date): what the receipts of the
// period sold, one line per item code and taxation, in columns: code (14), description
// (40), unit (3), quantity (15, three decimals), total (16), taxation (6: "18,00%",
// "F", "I", "N", "ISS"), each followed by one blank; a header and a total line.
// Cancelled items and receipts are left out.
int TabelaMercadoriasServicos3404(Operacao &op)
{
    const Estado &e = op.e;
    const std::optional<std::string> caminho = Caminho(op, 0);
    if (!caminho)
        return op.Recusa(TipoInvalido, st2::TipoParametro);
    Faixa f;
    if (LeFaixaData(op, op.texto(1), op.texto(2), f) != 1)
        return Recusado;
    Resumos r;
    const Reducao semReducao;
    LeitorCupons l([&](const CupomLido &c) { ResumeDia({{c.coo, c}}, semReducao, e, r); });
    PercorreMfd(op.banco(), e, f, [&](const RegistroMfd &x) { l.Registro(x); });
    l.Conclui();
    if (r.empty())
        return op.Recusa(SemDados);
    Arquivo a(*caminho);
    if (!a.aberto())
        return op.Recusa(NaoEfetivado);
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
        linha(x.codigo, x.descricao, x.unidade, Qtd(x.quantidade), Valor(x.valor), t);
        total += x.valor;
    }
    linha("TOTAL", "", "", "", Valor(total), "");
    return a.Conclui() ? 1 : op.Recusa(NaoEfetivado);
}

// ReproduzirMemoriaFiscalMFD(kind, start, end, text file, image): reproduces the fiscal
// memory image at "image" (a DownloadMF file; when there is none, the printer's fiscal
// memory is downloaded there first) into the text file: kind "0" the simplified reading,
// "1" the complete reading, "2" the electronic records E01, E02, E12 and E13, "3" those
// and the journal's E14, E15 and E16. The range is blank (everything), two dates
// ("dd/mm/yy" or DDMMYY with slashes), or two numbers: CRZ for kinds 0 to 2, COO for 3.
int ReproduzirMemoriaFiscalMFD(Operacao &op)
{
    const Estado &e = op.e;
    const std::string tipo = Aparado(op.texto(0));
    if (tipo.size() != 1 || tipo[0] < '0' || tipo[0] > '3')
        return op.Recusa(TipoInvalido, st2::TipoParametro);
    const int k = tipo[0] - '0';
    const std::optional<std::string> texto = Caminho(op, 3), binario = Caminho(op, 4);
    if (!texto || !binario)
        return op.Recusa(TipoInvalido, st2::TipoParametro);
    const std::string ini = Aparado(op.texto(1)), fim = Aparado(op.texto(2));
    Faixa f;
    if (ini.empty() && fim.empty()) {
        f = {};
    } else if (ini.find('/') != std::string::npos || fim.find('/') != std::string::npos) {
        if (LeFaixaData(op, ini, fim, f) != 1)
            return Recusado;
    } else if (k == 3) {
        if (LeFaixaNumero(op, Faixa::Coo, ini, fim, TipoInvalido, TipoInvalido, f) != 1)
            return Recusado;
    } else {
        // A CRZ may come in the six positions of the field.
        const std::optional<long long> a = LeInteiro(ini), b = LeInteiro(fim);
        if (!a || *a < 1 || *a > 9999)
            return op.Recusa(CrzInicial, st2::TipoParametro);
        if (!b || *b < *a || *b > 9999)
            return op.Recusa(CrzFinal, st2::TipoParametro);
        f = {Faixa::Crz, int(*a), int(*b)};
    }

    // No image yet: the printer's fiscal memory is downloaded to it. An image of this
    // printer without the reductions made since is brought up to date; an image of
    // another printer is reproduced as it is.
    {
        CabecalhoImagem cab;
        int ultima = 0;
        const Leitura l = LeImagem(*binario, "TXMF", cab, [&](std::string_view b) {
            Reducao z;
            if (!DesserializaReducao(std::string(b), z))
                return false;
            ultima = z.crz;
            return true;
        });
        const bool desatualizada =
            l == Leitura::Ok && cab.serie == e.id.serie && ultima != (e.temReducao ? e.ultimaZ.crz : 0);
        if ((l == Leitura::Ausente || desatualizada) && GravaMemoriaFiscal(op, *binario) != 1)
            return Recusado;
    }
    auto naFaixa = [&](const Reducao &z) {
        switch (f.tipo) {
        case Faixa::Crz:
            return z.crz >= f.ini && z.crz <= f.fim;
        case Faixa::Data: {
            const int d = DiaOrdenavel(z.dataMovimento);
            return d >= f.ini && d <= f.fim;
        }
        case Faixa::Coo:
            return z.coo >= f.ini && CooInicial(op.banco(), z) <= f.fim;
        default:
            return true;
        }
    };
    Leitura l = Leitura::Ok;
    CabecalhoImagem cab;
    auto percorre = [&](const std::function<void(const Reducao &)> &fn) {
        l = LeImagem(*binario, "TXMF", cab, [&](std::string_view b) {
            Reducao z;
            if (!DesserializaReducao(std::string(b), z))
                return false;
            if (naFaixa(z))
                fn(z);
            return true;
        });
    };

    Arquivo a(*texto);
    if (!a.aberto())
        return op.Recusa(NaoEfetivado);
    long n = 0;
    if (k <= 1) {
        n = EscreveLeituraMemoria(a, e, k == 1, "FAIXA: " + f.descricao(), percorre);
    } else {
        Secao e12, e13, e14, e15, e16;
        int crzIni = 0, crzFim = 0, dIni = 0, dFim = 0;
        std::vector<Aliquota> aliquotas = e.prog.aliquotas;
        percorre([&](const Reducao &z) {
            if (n++ == 0)
                crzIni = z.crz, dIni = DiaOrdenavel(z.dataMovimento);
            crzFim = z.crz, dFim = DiaOrdenavel(z.dataMovimento);
            e12.Grava(E12(e, z));
            E13(e, z, e13);
            aliquotas = AliquotasDe(z, e);
        });
        if (k == 3 && l == Leitura::Ok)
            n += DocumentosCotepe(op, f, aliquotas, e14, e15, e16);
        if (f.tipo == Faixa::Data)
            dIni = f.ini, dFim = f.fim;
        a.Bytes(E01(e, k == 2 ? "LMF" : "TDM", crzIni, crzFim, dIni, dFim) + "\r\n" + E02(e) + "\r\n");
        for (Secao *s : {&e12, &e13, &e14, &e15, &e16})
            if (!s->CopiaPara(a))
                return op.Recusa(NaoEfetivado);
    }
    if (l == Leitura::Ausente)
        return op.Recusa(NaoEfetivado);
    if (l == Leitura::Corrompido)
        return op.Recusa(NaoEfetivado, st2::TipoParametro);
    if (n == 0)
        return op.Recusa(SemDados);
    return a.Conclui() ? 1 : op.Recusa(NaoEfetivado);
}

} // namespace

void RegistraArquivos()
{
    using ecf::Id;
    Registra(Id::MapaResumoMFD, MapaResumoMFD, Tipo::Consulta);
    Registra(Id::RegistrosTipo60, RegistrosTipo60, Tipo::Consulta);
    Registra(Id::RelatorioTipo60Mestre, RelatorioTipo60Mestre, Tipo::Consulta);
    Registra(Id::RelatorioTipo60Analitico, RelatorioTipo60Analitico, Tipo::Consulta);
    Registra(Id::RelatorioTipo60AnaliticoMFD, RelatorioTipo60AnaliticoMFD, Tipo::Consulta);
    Registra(Id::TEF_TravarTeclado, TravarTeclado, Tipo::Consulta);
    Registra(Id::RelatorioSintegraMFD, RelatorioSintegraMFD, Tipo::Consulta);
    Registra(Id::DownloadSB, DownloadSB, Tipo::Consulta);
    Registra(Id::DownloadMFD, DownloadMFD, Tipo::Consulta);
    Registra(Id::DownloadMF, DownloadMF, Tipo::Consulta);
    Registra(Id::FormatoDadosMFD, FormatoDadosMFD, Tipo::Consulta);
    Registra(Id::CapturaDocumentos, CapturaDocumentos, Tipo::Consulta);
    Registra(Id::TabelaMercadoriasServicos3404, TabelaMercadoriasServicos3404, Tipo::Consulta);
    Registra(Id::ReproduzirMemoriaFiscalMFD, ReproduzirMemoriaFiscalMFD, Tipo::Consulta);
    Registra(Id::GeraRegistrosCAT52MFD, GeraRegistrosCAT52MFD, Tipo::Consulta);
}

} // namespace talorix
