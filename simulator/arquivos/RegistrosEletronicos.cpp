// The fiscal memory and the journal in the regulatory electronic layout: E01 (the
// printer), E02 (its user), E12 and E13 (each Z reduction and its totalizers), E14 and
// E15 (each fiscal receipt and its items), E16 (the other documents) and E21 (the
// payments of each receipt); the CAT 52 file of a day, and the reproduction of the
// fiscal memory, as readings or as these records.
//
// Each record ends in CR LF; numbers are right-aligned and zero-filled, texts
// left-aligned and blank-filled (1252), dates YYYYMMDD, times HHMMSS, amounts in
// cents. Records come grouped by type, in the order of their types.
//
// The records add up as an auditor recomputes them: each item (E15) carries its own net
// value (quantity times unit price, less its discount, plus its surcharge in force),
// and a cancelled item its cancelled quantity and value; the receipt's subtotal
// adjustments live in its E14 only, whose subtotal is the sum of its items in force and
// whose total is that subtotal adjusted. Every document of the journal has its record
// (E14 or E16), so the COO, CCF and GNF of a day run without a hole. A day's file is the
// same whenever it is written: nothing in it comes from a later day.
#include "arquivos/Arquivos.h"

#include "Caminhos.h"
#include "comandos/Regras.h"
#include "formatos/Valores.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

namespace talorix::arquivos {

namespace {

using C = CampoFixo;

// ---------------------------------------------------------------------------------
// Layouts

// The act whose layout the records follow, as E01 names it.
constexpr const char *VersaoAto = "AC1704 01.00.00";

constexpr C LayoutE01[] = {{"tipo", 3, C::X},
                           {"serie", 20, C::X},
                           {"mfAdicional", 1, C::X},
                           {"tipoEcf", 7, C::X},
                           {"marca", 20, C::X},
                           {"modelo", 20, C::X},
                           {"versaoSb", 10, C::X},
                           {"dataSb", 8, C::N},
                           {"horaSb", 6, C::N},
                           {"ordem", 3, C::N},
                           {"cnpj", 14, C::N},
                           {"comando", 3, C::X},
                           {"crzInicial", 6, C::N},
                           {"crzFinal", 6, C::N},
                           {"dataInicial", 8, C::N},
                           {"dataFinal", 8, C::N},
                           {"versaoBiblioteca", 8, C::X},
                           {"versaoAto", 15, C::X}};

constexpr C LayoutE02[] = {{"tipo", 3, C::X},         {"serie", 20, C::X},      {"mfAdicional", 1, C::X},
                           {"modelo", 20, C::X},      {"cnpj", 14, C::N},       {"ie", 14, C::X},
                           {"nome", 40, C::X},        {"endereco", 120, C::X},  {"dataCadastro", 8, C::N},
                           {"horaCadastro", 6, C::N}, {"croCadastro", 6, C::N}, {"gt", 18, C::N},
                           {"usuario", 2, C::N}};

// The fields every record from E12 on starts with.
#define PREFIXO                                                                                              \
    {"tipo", 3, C::X}, {"serie", 20, C::X}, {"mfAdicional", 1, C::X}, {"modelo", 20, C::X},                  \
    {                                                                                                        \
        "usuario", 2, C::N                                                                                   \
    }

constexpr C LayoutE12[] = {PREFIXO,
                           {"crz", 6, C::N},
                           {"coo", 6, C::N},
                           {"cro", 6, C::N},
                           {"dataMovimento", 8, C::N},
                           {"dataEmissao", 8, C::N},
                           {"horaEmissao", 6, C::N},
                           {"vendaBruta", 14, C::N},
                           {"descontoIss", 1, C::X}};

constexpr C LayoutE13[] = {PREFIXO, {"crz", 6, C::N}, {"totalizador", 7, C::X}, {"valor", 13, C::N}};

constexpr C LayoutE14[] = {PREFIXO,
                           {"ccf", 6, C::N},
                           {"coo", 6, C::N},
                           {"dataInicio", 8, C::N},
                           {"subtotal", 14, C::N},
                           {"descontoSubtotal", 13, C::N},
                           {"tipoDesconto", 1, C::X},
                           {"acrescimoSubtotal", 13, C::N},
                           {"tipoAcrescimo", 1, C::X},
                           {"total", 14, C::N},
                           {"cancelado", 1, C::X},
                           {"acrescimoCancelado", 13, C::N},
                           {"ordem", 1, C::X},
                           {"nome", 40, C::X},
                           {"cpfCnpj", 14, C::N}};

constexpr C LayoutE15[] = {PREFIXO,
                           {"coo", 6, C::N},
                           {"ccf", 6, C::N},
                           {"item", 3, C::N},
                           {"codigo", 14, C::X},
                           {"descricao", 100, C::X},
                           {"quantidade", 7, C::N},
                           {"unidade", 3, C::X},
                           {"unitario", 8, C::N},
                           {"desconto", 8, C::N},
                           {"acrescimo", 8, C::N},
                           {"total", 14, C::N},
                           {"totalizador", 7, C::X},
                           {"cancelado", 1, C::X},
                           {"quantidadeCancelada", 7, C::N},
                           {"valorCancelado", 13, C::N},
                           {"acrescimoCancelado", 13, C::N},
                           {"arredondamento", 1, C::X},
                           {"casasQuantidade", 1, C::N},
                           {"casasUnitario", 1, C::N}};

constexpr C LayoutE16[] = {PREFIXO,          {"coo", 6, C::N}, {"gnf", 6, C::N},     {"grg", 6, C::N},
                           {"cdc", 4, C::N}, {"crz", 6, C::N}, {"simbolo", 2, C::X}, {"data", 8, C::N},
                           {"hora", 6, C::N}};

constexpr C LayoutE21[] = {PREFIXO,
                           {"coo", 6, C::N},
                           {"ccf", 6, C::N},
                           {"gnf", 6, C::N},
                           {"meio", 15, C::X},
                           {"valor", 13, C::N},
                           {"estorno", 1, C::X},
                           {"valorEstornado", 13, C::N}};
#undef PREFIXO

static_assert(LarguraDe(LayoutE01) == 166 && LarguraDe(LayoutE02) == 272 && LarguraDe(LayoutE12) == 101 &&
              LarguraDe(LayoutE13) == 72 && LarguraDe(LayoutE14) == 191 && LarguraDe(LayoutE15) == 267 &&
              LarguraDe(LayoutE16) == 90 && LarguraDe(LayoutE21) == 106);

// The documents other than fiscal receipts, by the kind the journal gives them, and
// their symbols in E16. A non-fiscal receipt's cancellation ("NC") is a non-fiscal
// document of its own, and so is a receipt cancelled while open: each counts once in the
// NFC counter. The "CUPOM FISCAL CANCELADO" printed for a receipt cancelled after it
// closed takes a COO of its own ("CF"). Documents of no listed kind have no E16 record:
// cheques and authentications, which print under the COO of the document before them,
// and the extra copy of a receipt ("CA"), which takes a COO but has no symbol here.
struct Simbolo {
    const char *tipo, *simbolo;
};
constexpr Simbolo Simbolos[] = {{"LMF", "MF"}, {"RZ", "RZ"},  {"LX", "LX"}, {"CCD", "CC"},
                                {"CNF", "CN"}, {"NFC", "NC"}, {"RG", "RG"}, {"CFC", "CF"}};

// The unit of an item sold without one.
constexpr const char *UnidadePadrao = "UN";

// ---------------------------------------------------------------------------------
// Records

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
    return Monta(LayoutE01, {"E01", e.id.serie, "", e.id.tipo, e.id.marca, e.id.modelo, e.id.firmware,
                             DataSoftware, HoraSoftware, e.id.caixa, e.id.cnpj, comando, crzIni, crzFim,
                             dataIni, dataFim, e.id.versaoDll, VersaoAto});
}

std::string E02(const Estado &e)
{
    return Monta(LayoutE02, {"E02", e.id.serie, "", e.id.modelo, e.id.cnpj, e.id.ie, e.id.razaoSocial,
                             e.id.endereco, Aaaammdd(e.id.dataCadastro), e.id.horaCadastro, e.id.croCadastro,
                             e.id.gtCadastro, e.id.substituicoesProprietario});
}

std::string E12(const Estado &e, const Reducao &z)
{
    return Monta(LayoutE12, {"E12", e.id.serie, "", e.id.modelo, e.id.substituicoesProprietario, z.crz, z.coo,
                             z.cro, Aaaammdd(z.dataMovimento), Aaaammdd(z.data), z.hora, z.vendaBruta,
                             z.descontoIssPermitido ? "S" : "N"});
}

// The E13 records of a reduction: every partial totalizer with its amount: "01T1800"
// (position, kind and rate), "F1", "I1", "N1", "FS1", "IS1", "NS1", "OPNF" (non-fiscal
// operations), "AT"/"AS" surcharges, "DT"/"DS" discounts, "Can-T"/"Can-S" cancellations;
// in the order of their codes, as the reductions come in the order of their CRZ.
void E13(const Estado &e, const Reducao &z, Secao &s)
{
    std::vector<std::pair<std::string, long long>> totalizadores;
    const std::vector<Aliquota> &tabela = AliquotasDe(z, e);
    for (size_t i = 0; i < tabela.size(); ++i)
        totalizadores.emplace_back(Num(long(i + 1), 2) + tabela[i].tipo + N(tabela[i].taxa, 4),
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
        totalizadores.emplace_back(t, v);
    std::sort(totalizadores.begin(), totalizadores.end());
    for (const auto &[t, v] : totalizadores)
        s.Grava(Monta(LayoutE13,
                      {"E13", e.id.serie, "", e.id.modelo, e.id.substituicoesProprietario, z.crz, t, v}));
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

// `v` in units of 10^-`de` shown with `casas` decimals (casas <= de), and those
// decimals: the programmed ones, or more when the value has them (nothing is rounded).
std::pair<long long, int> ComCasas(long long v, int de, int casas)
{
    casas = std::clamp(casas, 0, de);
    long long escala = 1;
    for (int k = casas; k < de; ++k)
        escala *= 10;
    while (casas < de && v % escala != 0) {
        ++casas;
        escala /= 10;
    }
    return {v / escala, casas};
}

// A fiscal receipt (E14), its items (E15) and its payments (E21, with its CCF and no GNF).
// A receipt cancelled, closed or still open, shows the subtotal and total it had then.
void E14E15E21(const Estado &e, const CupomLido &c, const std::vector<Aliquota> &aliquotas, Secao &e14,
               Secao &e15, Secao &e21)
{
    const std::string &serie = e.id.serie, &modelo = e.id.modelo;
    const int usuario = e.id.substituicoesProprietario;
    const long long acrCancelado = c.acrescimoSubtotalCancelado ? c.acrescimoSubtotal : 0;
    e14.Grava(Monta(LayoutE14,
                    {"E14", serie, "", modelo, usuario, c.ccf, c.coo, Aaaammdd(c.data), c.Subtotal(),
                     c.DescontoSubtotal(), "V", c.acrescimoSubtotal, "V", c.Total(), c.cancelado ? "S" : "N",
                     acrCancelado, c.primeiroAjuste == 'A' ? "A" : "D", c.nome, Digitos(c.cpfCnpj)}));
    for (const ItemLido &i : c.itens) {
        const auto [quantidade, casasQ] = ComCasas(i.quantidade, 3, e.prog.casasQuantidade);
        const auto [unitario, casasU] = ComCasas(i.unitario, 5, e.prog.casasUnitario);
        e15.Grava(Monta(LayoutE15, {"E15",
                                    serie,
                                    "",
                                    modelo,
                                    usuario,
                                    c.coo,
                                    c.ccf,
                                    i.numero,
                                    i.codigo,
                                    i.descricao,
                                    quantidade,
                                    i.unidade.empty() ? std::string(UnidadePadrao) : i.unidade,
                                    unitario,
                                    i.desconto,
                                    i.acrescimo + i.acrescimoCancelado,
                                    i.liquido(),
                                    TotalizadorItem(i, aliquotas, e),
                                    i.cancelado ? "S" : "N",
                                    i.cancelado ? quantidade : 0,
                                    i.cancelado ? i.liquido() : 0,
                                    i.acrescimoCancelado,
                                    e.prog.truncamento ? "T" : "A",
                                    (long long)casasQ,
                                    (long long)casasU}));
    }
    for (const PagamentoLido &p : c.pagamentos)
        e21.Grava(Monta(LayoutE21, {"E21", serie, "", modelo, usuario, c.coo, c.ccf, 0LL, p.forma, p.valor,
                                    p.estornado > 0 ? "S" : "N", p.estornado}));
}

// The number after `rotulo` ("GNF:") in a document's printed text, blanks between
// them skipped; 0 when the text has none.
long long ContadorImpresso(const std::string &texto, const char *rotulo)
{
    const size_t p = texto.find(rotulo);
    if (p == std::string::npos)
        return 0;
    size_t i = p + std::char_traits<char>::length(rotulo);
    while (i < texto.size() && texto[i] == ' ')
        ++i;
    long long v = 0;
    for (; i < texto.size() && texto[i] >= '0' && texto[i] <= '9'; ++i)
        v = v * 10 + (texto[i] - '0');
    return v;
}

// Another document (E16), from its journal records (all of one COO): its counters as
// it printed them (GNF for every non-fiscal document, GRG for a management report, CDC
// for a credit or debit slip, CRZ for a Z reduction), its symbol, and the date and time
// it ended. Nothing for a kind without a symbol.
std::optional<std::string> E16(const Estado &e, const std::vector<RegistroMfd> &documento)
{
    if (documento.empty())
        return std::nullopt;
    const RegistroMfd &r = documento.front();
    std::string texto;
    for (const RegistroMfd &x : documento)
        texto += x.texto;
    std::string tipo = r.tipo;
    if (tipo == "CNF" && (texto.find("CANCELAMENTO DE COMPROVANTE") != std::string::npos ||
                          texto.find("COMPROVANTE NÃO-FISCAL CANCELADO") != std::string::npos))
        tipo = "NFC";
    const char *simbolo = nullptr;
    for (const Simbolo &s : Simbolos)
        if (tipo == s.tipo)
            simbolo = s.simbolo;
    if (!simbolo)
        return std::nullopt;
    const std::string s = simbolo;
    long long crz = 0;
    if (s == "RZ") {
        Reducao z;
        for (const RegistroMfd &x : documento)
            if (DesserializaReducao(x.dados, z))
                crz = z.crz;
    }
    return Monta(LayoutE16, {"E16", e.id.serie, "", e.id.modelo, e.id.substituicoesProprietario, r.coo,
                             s == "RZ" ? 0 : ContadorImpresso(texto, "GNF:"),
                             s == "RG" ? ContadorImpresso(texto, "GRG:") : 0,
                             s == "CC" ? ContadorImpresso(texto, "CDC:") : 0, crz, s,
                             Aaaammdd(documento.back().data), documento.back().hora});
}

struct SecoesDocumentos {
    Secao e14, e15, e16, e21;
};

// Reads a stretch of journal into E14, E15, E16 and E21 records. Gives the documents
// found.
long DocumentosEletronicos(Operacao &op, const Faixa &f, const std::vector<Aliquota> &aliquotas,
                           SecoesDocumentos &s)
{
    const Estado &e = op.e;
    long n = 0;
    LeitorCupons l([&](const CupomLido &c) {
        E14E15E21(e, c, aliquotas, s.e14, s.e15, s.e21);
        ++n;
    });
    std::vector<RegistroMfd> documento;
    auto fechaDocumento = [&] {
        if (documento.empty())
            return;
        // A non-fiscal receipt's payments, and the method a supply came in (E21, with its
        // GNF and no CCF). The fiscal receipts before it can no longer change: they are
        // written first, so the payments come in the order of their COOs.
        std::vector<PagamentoLido> pagos;
        std::string texto;
        for (const RegistroMfd &x : documento) {
            texto += x.texto;
            const nlohmann::json j = nlohmann::json::parse(x.dados, nullptr, false);
            if (!j.is_object() || !j.contains("valor") || !j["valor"].is_number_integer())
                continue;
            const long long valor = j["valor"].get<long long>();
            if (j.contains("pagamento") && j["pagamento"].is_string())
                pagos.push_back({j["pagamento"].get<std::string>(), valor, 0});
            else if (j.contains("operacao") && j["operacao"] == "suprimento" && j.contains("forma") &&
                     j["forma"].is_number_integer()) {
                const long long f = j["forma"].get<long long>();
                if (f >= 0 && f < (long long)e.prog.formas.size())
                    pagos.push_back({e.prog.formas[size_t(f)].descricao, valor, 0});
            }
        }
        if (!pagos.empty())
            l.Conclui();
        for (const PagamentoLido &p : pagos)
            s.e21.Grava(Monta(LayoutE21, {"E21", e.id.serie, "", e.id.modelo, e.id.substituicoesProprietario,
                                          documento.front().coo, 0LL, ContadorImpresso(texto, "GNF:"),
                                          p.forma, p.valor, "N", 0LL}));
        if (const std::optional<std::string> r = E16(e, documento)) {
            s.e16.Grava(*r);
            ++n;
        }
        documento.clear();
    };
    PercorreMfd(op.banco(), e, f, [&](const RegistroMfd &r) {
        if (!documento.empty() && documento.front().coo != r.coo)
            fechaDocumento();
        l.Registro(r);
        if (r.tipo != "CF")
            documento.push_back(r);
    });
    fechaDocumento();
    l.Conclui();
    return n;
}

// GeraRegistrosCAT52MFD(null, date): the electronic records of one movement date
// (E01, E02, then E12 and E13 of its Z reductions, E14, E15 and E21 of its receipts,
// E16 of its other documents) into the folder "C:\KORVA\RFD\S E F A Z - ArqDigital = [CD] &
// [Transmitir]", named after the printer's serial and the date: "<serial>_<YYYYMMDD>.TXT".
// A date without a Z reduction has no records yet (160).
int GeraRegistrosCAT52MFD(Operacao &op)
{
    const Estado &e = op.e;
    const std::optional<int> d = DataArgumento(op.texto(1));
    if (!d)
        return op.Recusa(st3::DataInvalida, st2::TipoParametro);
    const std::vector<Reducao> zs = op.banco().ReducoesPorData(*d, *d);
    if (zs.empty())
        return op.Recusa(st3::SemDadosMfd);
    const std::string caminho = "C:\\KORVA\\RFD\\S E F A Z - ArqDigital = [CD] & [Transmitir]\\" +
                                e.id.serie + "_" + N(*d, 8) + ".TXT";
    Arquivo a(caminho);
    if (!a.aberto())
        return a.Recusa(op);
    Secao e13;
    SecoesDocumentos docs;
    a.Registros({E01(e, "MFD", zs.front().crz, zs.back().crz, *d, *d), E02(e)});
    for (const Reducao &z : zs) {
        a.Registros({E12(e, z)});
        E13(e, z, e13);
    }
    DocumentosEletronicos(op, {Faixa::Coo, CooInicial(op.banco(), zs.front()), zs.back().coo},
                          AliquotasDe(zs.back(), e), docs);
    for (Secao *s : {&e13, &docs.e14, &docs.e15, &docs.e16, &docs.e21})
        if (!s->CopiaPara(a))
            return op.Recusa(st3::ComandoNaoEfetivado);
    return a.Conclui() ? 1 : op.Recusa(st3::ComandoNaoEfetivado);
}

// ReproduzirMemoriaFiscalMFD(kind, start, end, text file, image): reproduces the fiscal
// memory image at "image" (a DownloadMF file; when there is none, the printer's fiscal
// memory is downloaded there first) into the text file: kind "0" the simplified reading,
// "1" the complete reading, "2" the electronic records E01, E02, E12 and E13, "3" those
// and the journal's E14, E15, E16 and E21. The range is blank (everything), two dates
// ("dd/mm/yy" or DDMMYY with slashes), or two numbers: CRZ for kinds 0 to 2, COO for 3.
// An image named that is not a regular file is refused, never replaced; the image
// downloaded for a command that is then refused is not kept.
int ReproduzirMemoriaFiscalMFD(Operacao &op)
{
    const Estado &e = op.e;
    const std::string tipo = Aparado(op.texto(0));
    if (tipo.size() != 1 || tipo[0] < '0' || tipo[0] > '3')
        return op.Recusa(st3::TipoParametroInvalido, st2::TipoParametro);
    const int k = tipo[0] - '0';
    const std::optional<std::string> texto = Caminho(op, 3), binario = Caminho(op, 4);
    if (!texto || !binario)
        return op.Recusa(st3::TipoParametroInvalido, st2::TipoParametro);
    const std::string ini = Aparado(op.texto(1)), fim = Aparado(op.texto(2));
    Faixa f;
    if (ini.empty() && fim.empty()) {
        f = {};
    } else if (ini.find('/') != std::string::npos || fim.find('/') != std::string::npos) {
        if (LeFaixaData(op, ini, fim, f) != 1)
            return Recusado;
    } else if (k == 3) {
        if (LeFaixaNumero(op, Faixa::Coo, ini, fim, st3::TipoParametroInvalido, st3::TipoParametroInvalido,
                          f) != 1)
            return Recusado;
    } else {
        // A CRZ may come in the six positions of the field.
        const std::optional<long long> a = LeInteiro(ini), b = LeInteiro(fim);
        if (!a || *a < 1 || *a > 9999)
            return op.Recusa(st3::CrzInicialInvalido, st2::TipoParametro);
        if (!b || *b < *a || *b > 9999)
            return op.Recusa(st3::CrzFinalInvalido, st2::TipoParametro);
        f = {Faixa::Crz, int(*a), int(*b)};
    }

    Arquivo a(*texto);
    if (!a.aberto())
        return a.Recusa(op);
    std::string imagem = ecf::MapeiaCaminho(*binario);
    const Destino situacao = ExaminaDestino(imagem);
    if (situacao == Destino::NaoArquivo)
        return op.Recusa(st3::ComandoNaoEfetivado, st2::TipoParametro);

    // No image yet: the printer's fiscal memory is downloaded to it. An image of this
    // printer without the reductions made since is brought up to date; an image of
    // another printer is reproduced as it is. The new image takes its place only when
    // the reproduction is written.
    std::unique_ptr<Arquivo> nova;
    {
        CabecalhoImagem cab;
        int ultima = 0;
        const Leitura l = LeImagem(imagem, "TXMF", cab, [&](std::string_view b) {
            Reducao z;
            if (!DesserializaReducao(std::string(b), z))
                return false;
            ultima = z.crz;
            return true;
        });
        const bool desatualizada = l == Leitura::Ok && cab.serie == e.id.serie &&
                                   ultima != (e.temReducao ? e.ultimaZ.crz : 0) &&
                                   situacao == Destino::Arquivo;
        if (l == Leitura::Ausente || desatualizada) {
            nova = std::make_unique<Arquivo>(*binario);
            if (!nova->aberto())
                return nova->Recusa(op);
            GravaMemoriaFiscal(op, *nova);
            if (!nova->Termina())
                return op.Recusa(st3::ComandoNaoEfetivado);
            imagem = nova->temporario();
        }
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
        l = LeImagem(imagem, "TXMF", cab, [&](std::string_view b) {
            Reducao z;
            if (!DesserializaReducao(std::string(b), z))
                return false;
            if (naFaixa(z))
                fn(z);
            return true;
        });
    };

    long n = 0;
    if (k <= 1) {
        n = EscreveLeituraMemoria(a, e, k == 1, "FAIXA: " + f.descricao(), percorre);
    } else {
        Secao e12, e13;
        SecoesDocumentos docs;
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
            n += DocumentosEletronicos(op, f, aliquotas, docs);
        if (f.tipo == Faixa::Data)
            dIni = f.ini, dFim = f.fim;
        a.Registros({E01(e, k == 2 ? "MF" : "TDM", crzIni, crzFim, dIni, dFim), E02(e)});
        for (Secao *s : {&e12, &e13, &docs.e14, &docs.e15, &docs.e16, &docs.e21})
            if (!s->CopiaPara(a))
                return op.Recusa(st3::ComandoNaoEfetivado);
    }
    if (l == Leitura::Ausente)
        return op.Recusa(st3::ComandoNaoEfetivado);
    if (l != Leitura::Ok)
        return op.Recusa(st3::ComandoNaoEfetivado, st2::TipoParametro);
    if (n == 0)
        return op.Recusa(st3::SemDadosMfd);
    if (nova && !nova->Conclui())
        return op.Recusa(st3::ComandoNaoEfetivado);
    return a.Conclui() ? 1 : op.Recusa(st3::ComandoNaoEfetivado);
}

} // namespace

void RegistraRegistrosEletronicos()
{
    using ecf::Id;
    Registra(Id::ReproduzirMemoriaFiscalMFD, ReproduzirMemoriaFiscalMFD, Tipo::Consulta);
    Registra(Id::GeraRegistrosCAT52MFD, GeraRegistrosCAT52MFD, Tipo::Consulta);
}

} // namespace talorix::arquivos
