// The printer's peripherals: the authentication slot, the cash drawer, the cheque
// station and the barcodes printed in management reports and credit/debit slips.
//
//  - Authentication prints a line on a document inserted in the slot: the COO, date
//    and time of the last document, and the text given. Only the last document issued,
//    when it is a fiscal or non-fiscal receipt and nothing is open, may be
//    authenticated, at most MaxAutenticacoes times.
//  - The drawer opens on command and is reported open until the next document: the
//    operator closes it before serving the next customer.
//  - A printed cheque stays positioned in the station ("cheque posicionado") until its
//    print is cancelled or another cheque is printed; while it is there a copy may be
//    printed on the paper roll.
//  - Barcodes are printed as their data, between bar marks, with the readable text
//    above or below as configured.
#include "Caminhos.h"
#include "comandos/Regras.h"
#include "execucao/Entregas.h"
#include "execucao/Impressora.h"
#include "execucao/Papel.h"
#include "formatos/Cp1252.h"
#include "formatos/Valores.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

namespace talorix {

namespace {

using Json = nlohmann::json;

std::string Apara(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return std::string(s);
}

// Lower case of a UTF-8 text: ASCII and the accented Latin capitals.
std::string Minusculas(std::string s)
{
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 'A' && c <= 'Z')
            s[i] = char(c + 32);
        else if (c == 0xC3 && i + 1 < s.size()) {
            const unsigned char d = static_cast<unsigned char>(s[i + 1]);
            if (d >= 0x80 && d <= 0x9E && d != 0x97)
                s[i + 1] = char(d + 32);
            ++i;
        }
    }
    return s;
}

// `texto` broken between words into lines of at most 48 columns.
std::string QuebraPalavras(const std::string &texto)
{
    std::string r, linha;
    size_t i = 0;
    while (i < texto.size()) {
        const size_t fim = std::min(texto.find(' ', i), texto.size());
        const std::string palavra = texto.substr(i, fim - i);
        i = fim + 1;
        if (palavra.empty())
            continue;
        if (!linha.empty() && Largura(linha) + 1 + Largura(palavra) > Colunas) {
            r += Quebra(linha);
            linha.clear();
        }
        linha += (linha.empty() ? "" : " ") + palavra;
    }
    if (!linha.empty())
        r += Quebra(linha);
    return r;
}

// ---------------------------------------------------------------- authentication

constexpr int MaxAutenticacoes = 4;

// Whether the last document issued may be authenticated: nothing is open and the
// document with the current COO is a fiscal or a non-fiscal receipt.
bool DocumentoAutenticavel(Operacao &op)
{
    const Estado &e = op.e;
    if (e.cont.coo <= 0 || DocumentoAberto(e))
        return false;
    if (e.ultimo.coo == e.cont.coo) // "CFC"/"NFC", a cancelled receipt, is not authenticated
        return e.ultimo.tipo == "CF " || e.ultimo.tipo == "CNF";
    for (const RegistroMfd &r : op.banco().MfdPorCoo(e.cont.coo, e.cont.coo))
        if (r.tipo == "CF" || r.tipo == "CNF")
            return true;
    return false;
}

int AutenticacoesFeitas(const Estado &e)
{
    return e.cooAutenticado == e.cont.coo ? e.autenticacoes : 0;
}

int Autentica(Operacao &op, const std::string &texto)
{
    Estado &e = op.e;
    if (DocumentoAberto(e))
        return RecusaDocumentoAberto(op);
    if (!DocumentoAutenticavel(op) || AutenticacoesFeitas(e) >= MaxAutenticacoes)
        return op.Recusa(st3::AutenticacaoNaoPermitida);
    e.autenticacoes = AutenticacoesFeitas(e) + 1;
    e.cooAutenticado = e.cont.coo;
    const std::string &quando = e.dia.dataHoraUltimoDocumento; // DDMMYYHHMMSS
    std::string l = Linha("AUT COO:" + Num(e.cont.coo, 6) + " " + DataImpressa(quando.substr(0, 6)) + " " +
                              HoraImpressa(quando.size() >= 12 ? quando.substr(6, 6) : std::string()),
                          std::to_string(e.autenticacoes) + "/" + std::to_string(MaxAutenticacoes));
    if (!texto.empty())
        l += Quebra(texto);
    op.Imprime(l, e.cont.coo, "AUT");
    return 1;
}

int Autenticacao(Operacao &op)
{
    return Autentica(op, {});
}

int AutenticacaoMFD(Operacao &op)
{
    // The first argument is the line of the inserted document the text goes on.
    const std::optional<long long> linha = LeInteiro(op.texto(0));
    if (!linha || *linha < 1 || *linha > 99)
        return op.Recusa(st3::TipoParametroInvalido, st2::TipoParametro);
    return Autentica(op, op.texto(1));
}

int AutenticacaoStr(Operacao &op)
{
    return Autentica(op, op.texto(0));
}

int VerificaDocAutenticacao(Operacao &op)
{
    if (DocumentoAberto(op.e))
        return RecusaDocumentoAberto(op);
    if (!DocumentoAutenticavel(op) || AutenticacoesFeitas(op.e) >= MaxAutenticacoes)
        return op.Recusa(st3::AutenticacaoNaoPermitida);
    return 1;
}

// ---------------------------------------------------------------- drawer

bool GavetaAberta(const Estado &e)
{
    return e.gavetaAberta && e.cooGaveta == e.cont.coo;
}

int AcionaGaveta(Operacao &op)
{
    op.e.gavetaAberta = true;
    op.e.cooGaveta = op.e.cont.coo;
    return 1;
}

int VerificaEstadoGaveta(Operacao &op)
{
    op.saida(0, GavetaAberta(op.e) ? 0 : 1);
    return 1;
}

int VerificaEstadoGavetaStr(Operacao &op)
{
    op.saida(0, std::string(GavetaAberta(op.e) ? "000" : "001"));
    return 1;
}

// ---------------------------------------------------------------- cheques

constexpr size_t MaxMoeda = 19, MaxCidade = 27, MaxFavorecido = 45, MaxMensagemCheque = 120;

int ProgramaMoeda(Operacao &op, std::string Identificacao::*nome)
{
    if (DocumentoAberto(op.e))
        return RecusaDocumentoAberto(op);
    const std::string m = Apara(op.texto(0));
    if (m.empty())
        return op.Recusa(st3::MoedaEmBranco);
    if (Largura(m) > MaxMoeda)
        return op.Recusa(st3::TipoParametroInvalido, st2::TipoParametro);
    op.e.id.*nome = m;
    return 1;
}

int ProgramaMoedaSingular(Operacao &op)
{
    return ProgramaMoeda(op, &Identificacao::moedaSingular);
}

int ProgramaMoedaPlural(Operacao &op)
{
    return ProgramaMoeda(op, &Identificacao::moedaPlural);
}

int IncluiCidadeFavorecido(Operacao &op)
{
    const std::string cidade = Apara(op.texto(0)), favorecido = Apara(op.texto(1));
    if (Largura(cidade) > MaxCidade)
        return op.Recusa(st3::SobreposicaoLocalidade);
    if (Largura(favorecido) > MaxFavorecido)
        return op.Recusa(st3::SobreposicaoFavorecido);
    op.e.prog.cidadeCheque = cidade;
    op.e.prog.favorecidoCheque = favorecido;
    return 1;
}

// 1 to 999 in words.
std::string Centena(int n)
{
    static const char *const unidades[] = {"",       "um",        "dois",      "três",    "quatro",
                                           "cinco",  "seis",      "sete",      "oito",    "nove",
                                           "dez",    "onze",      "doze",      "treze",   "quatorze",
                                           "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
    static const char *const dezenas[] = {"",          "",         "vinte",   "trinta",  "quarenta",
                                          "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
    static const char *const centenas[] = {
        "",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
        "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};
    if (n == 100)
        return "cem";
    std::string r = centenas[n / 100];
    const int resto = n % 100;
    if (resto == 0)
        return r;
    if (!r.empty())
        r += " e ";
    if (resto < 20)
        return r + unidades[resto];
    r += dezenas[resto / 10];
    if (resto % 10)
        r += std::string(" e ") + unidades[resto % 10];
    return r;
}

// A whole number up to 999 999 999 999 in words ("mil e cem", "dois milhões e trezentos mil").
std::string Extenso(long long n)
{
    struct Grupo {
        long long base;
        const char *singular, *plural;
    };
    static const Grupo grupos[] = {{1000000000LL, "um bilhão", "bilhões"},
                                   {1000000LL, "um milhão", "milhões"},
                                   {1000LL, "mil", "mil"},
                                   {1LL, "", ""}};
    std::vector<std::pair<std::string, int>> partes; // words and the group's three digits
    for (const Grupo &g : grupos) {
        const int v = int(n / g.base % 1000);
        if (v == 0)
            continue;
        std::string t;
        if (g.base == 1)
            t = Centena(v);
        else if (v == 1)
            t = g.singular;
        else
            t = Centena(v) + " " + g.plural;
        partes.emplace_back(t, v);
    }
    std::string r;
    for (size_t i = 0; i < partes.size(); ++i) {
        if (i > 0) {
            const bool ultima = i + 1 == partes.size();
            const int v = partes[i].second;
            r += ultima && (v < 100 || v % 100 == 0) ? " e " : " ";
        }
        r += partes[i].first;
    }
    return r;
}

// An amount in cents written out with the currency's names: "cento e vinte e três
// reais e quarenta e cinco centavos", "um milhão de reais", "cinquenta centavos".
std::string ValorPorExtenso(long long centavos, const std::string &singular, const std::string &plural)
{
    const long long inteiro = centavos / 100;
    const int cents = int(centavos % 100);
    std::string r;
    if (inteiro > 0) {
        r = Extenso(inteiro);
        if (inteiro == 1)
            r += " " + Minusculas(singular);
        else
            r += (inteiro % 1000000 == 0 ? " de " : " ") + Minusculas(plural);
    }
    if (cents > 0) {
        if (!r.empty())
            r += " e ";
        r += Extenso(cents) + (cents == 1 ? " centavo" : " centavos");
    }
    return r.empty() ? "zero " + Minusculas(plural) : r;
}

std::string Mes(int m)
{
    static const char *const meses[] = {"janeiro",  "fevereiro", "março",    "abril",
                                        "maio",     "junho",     "julho",    "agosto",
                                        "setembro", "outubro",   "novembro", "dezembro"};
    return m >= 1 && m <= 12 ? meses[m - 1] : "";
}

// Where each field goes on the cheques of one bank: line (sixths of an inch from the
// cheque's top edge) and column (characters from its left edge).
struct Posicao {
    int linha, coluna;
};
struct Leiaute {
    const char *banco;
    Posicao valor, extenso1, extenso2, favorecido, cidade, dia, mes, ano, mensagem;
};
// "000" is the layout of any bank not in the table.
constexpr Leiaute Leiautes[] = {
    {"000", {1, 52}, {3, 10}, {5, 1}, {7, 5}, {9, 30}, {9, 47}, {9, 52}, {9, 70}, {12, 1}},
    {"001", {1, 52}, {3, 12}, {5, 1}, {7, 6}, {9, 31}, {9, 48}, {9, 54}, {9, 71}, {12, 1}},
    {"033", {1, 51}, {3, 10}, {5, 1}, {7, 5}, {9, 29}, {9, 46}, {9, 52}, {9, 69}, {12, 1}},
    {"104", {1, 53}, {3, 11}, {5, 1}, {7, 6}, {9, 30}, {9, 47}, {9, 53}, {9, 70}, {12, 2}},
    {"237", {1, 52}, {3, 10}, {5, 2}, {7, 5}, {9, 32}, {9, 49}, {9, 55}, {9, 72}, {12, 1}},
    {"341", {1, 50}, {3, 9}, {5, 1}, {7, 4}, {9, 30}, {9, 47}, {9, 53}, {9, 69}, {12, 1}},
    {"399", {1, 52}, {3, 10}, {5, 1}, {7, 5}, {9, 28}, {9, 45}, {9, 51}, {9, 68}, {12, 1}},
    {"422", {1, 52}, {3, 11}, {5, 1}, {7, 5}, {9, 30}, {9, 47}, {9, 52}, {9, 70}, {12, 1}},
    {"745", {1, 54}, {3, 10}, {5, 1}, {7, 6}, {9, 31}, {9, 48}, {9, 54}, {9, 71}, {12, 1}},
    {"756", {1, 52}, {3, 10}, {5, 1}, {7, 5}, {9, 30}, {9, 46}, {9, 52}, {9, 70}, {12, 1}},
};

// The cheque in the station, as ImprimeCheque stored it.
struct Cheque {
    std::string banco;
    int numero = 0;
    std::string texto; // as printed
};

std::optional<Cheque> ChequeNaEstacao(const Estado &e)
{
    if (!e.chequeImpresso)
        return std::nullopt;
    const Json j = Json::parse(e.ultimoCheque, nullptr, false);
    if (!j.is_object())
        return std::nullopt;
    Cheque c;
    c.banco = j.value("banco", std::string("000"));
    c.numero = j.value("numero", 0);
    c.texto = j.value("texto", std::string());
    return c;
}

int ImprimeChequeComo(Operacao &op, bool mfd)
{
    Estado &e = op.e;
    const std::string banco = Apara(op.texto(0));
    if (!SoDigitos(banco) || banco.size() > 3 || std::stoi(banco) == 0)
        return op.Recusa(st3::TipoParametroInvalido, st2::TipoParametro);
    const std::string textoValor = Apara(op.texto(1));
    const std::optional<long long> valor = LeValor(textoValor, 2);
    if (!valor || (textoValor.find(',') == std::string::npos && textoValor.size() > 14))
        return op.Recusa(st3::ChequeValorInvalido, st2::TipoParametro);
    if (*valor == 0)
        return op.Recusa(st3::ChequeValorNulo);
    if (*valor > 99999999999999LL)
        return op.Recusa(st3::EstouroCapacidadeCheque);
    std::string favorecido = Apara(op.texto(2));
    if (favorecido.empty())
        favorecido = e.prog.favorecidoCheque;
    if (Largura(favorecido) > MaxFavorecido)
        return op.Recusa(st3::SobreposicaoFavorecido);
    std::string cidade = Apara(op.texto(3));
    if (cidade.empty())
        cidade = e.prog.cidadeCheque;
    if (cidade.empty())
        return op.Recusa(st3::ChequeSemLocalidade);
    if (Largura(cidade) > MaxCidade)
        return op.Recusa(st3::SobreposicaoLocalidade);
    const std::optional<std::string> data = LeData(op.texto(4));
    if (!data)
        return op.Recusa(st3::DataInvalida);
    const std::string mensagem = op.texto(5);
    if (Largura(mensagem) > MaxMensagemCheque)
        return op.Recusa(st3::TextoOpcionalChequeExcedido);
    bool verso = false;
    if (mfd) {
        const std::string v = Apara(op.texto(6));
        if (v != "0" && v != "1" && !v.empty())
            return op.Recusa(st3::TipoParametroInvalido, st2::TipoParametro);
        verso = v == "1";
    }

    const std::string nBanco = Num(std::stoi(banco), 3);
    const int numero = ++e.cheques;
    std::string t = Traco('=');
    t += Linha("CHEQUE BANCO " + nBanco, "No " + Num(numero, 6));
    t += Linha({}, e.id.simboloMoeda + " " + Dinheiro(*valor));
    t += Linha("Pague por este cheque a quantia de");
    t += QuebraPalavras(ValorPorExtenso(*valor, e.id.moedaSingular, e.id.moedaPlural));
    if (favorecido.empty())
        t += Linha("ao portador");
    else
        t += QuebraPalavras("a " + favorecido + " ou à sua ordem");
    const std::string &d = *data;
    t += QuebraPalavras(cidade + ", " + d.substr(0, 2) + " de " + Mes(std::stoi(d.substr(2, 2))) + " de 20" +
                        d.substr(4, 2));
    if (!mensagem.empty() && !verso)
        t += Quebra(mensagem);
    if (verso) {
        t += Traco('-');
        t += Centro("VERSO");
        if (!mensagem.empty())
            t += Quebra(mensagem);
    }
    t += Traco('=');

    e.chequeImpresso = true;
    e.ultimoCheque = Json{{"banco", nBanco}, {"numero", numero}, {"texto", t}}.dump();
    op.Imprime(t, e.cont.coo, "CHQ");
    return 1;
}

int ImprimeCheque(Operacao &op)
{
    return ImprimeChequeComo(op, false);
}

int ImprimeChequeMFD(Operacao &op)
{
    return ImprimeChequeComo(op, true);
}

int ImprimeCopiaCheque(Operacao &op)
{
    const std::optional<Cheque> c = ChequeNaEstacao(op.e);
    if (!c)
        return op.Recusa(st3::ReimpressaoNaoPermitida);
    op.Imprime(Centro("CÓPIA DE CHEQUE") + c->texto, op.e.cont.coo, "CHQ");
    return 1;
}

int CancelaImpressaoCheque(Operacao &op)
{
    const std::optional<Cheque> c = ChequeNaEstacao(op.e);
    if (!c)
        return op.Recusa(st3::ComandoNaoEfetivado, st2::CancelamentoNaoPermitido);
    op.e.chequeImpresso = false;
    op.Imprime(Linha("CHEQUE No " + Num(c->numero, 6) + " CANCELADO"), op.e.cont.coo, "CHQ");
    return 1;
}

// Station states as the console reads them: 1 idle, 3 a cheque positioned.
int EstadoCheque(const Estado &e)
{
    return e.chequeImpresso ? 3 : 1;
}

int VerificaStatusCheque(Operacao &op)
{
    op.saida(0, EstadoCheque(op.e));
    return 1;
}

int VerificaStatusChequeStr(Operacao &op)
{
    op.saida(0, Num(EstadoCheque(op.e), 3));
    return 1;
}

// Check digit of a CMC-7 field: digits weighted 2, 1, 2... from the right, the digits
// of each product added, and the complement of the sum to the next ten.
int DvCmc7(std::string_view digitos)
{
    int soma = 0, peso = 2;
    for (size_t i = digitos.size(); i-- > 0;) {
        const int p = (digitos[i] - '0') * peso;
        soma += p / 10 + p % 10;
        peso = 3 - peso;
    }
    return (10 - soma % 10) % 10;
}

// The owner's account that the station's cheques belong to.
constexpr const char *AgenciaCheques = "0123", *ContaCheques = "0000456789", *CompensacaoCheques = "018";

// The CMC-7 line of the cheque in the station, or of the next blank cheque of the
// owner's book when none is there: "<" bank, agency, check digit of field 2 "<"
// clearing house, cheque number, type ">" check digit of field 1, account, its check
// digit ":".
int LeituraChequeMFD(Operacao &op)
{
    const Estado &e = op.e;
    std::string banco = "001";
    int numero = e.cheques + 1;
    if (const std::optional<Cheque> c = ChequeNaEstacao(e)) {
        banco = c->banco;
        numero = c->numero;
    }
    const std::string campo2 = std::string(CompensacaoCheques) + Num(numero % 1000000, 6) + "5";
    const std::string inicio = banco + AgenciaCheques;
    const std::string linha = "<" + inicio + std::to_string(DvCmc7(campo2)) + "<" + campo2 + ">" +
                              std::to_string(DvCmc7(inicio)) + ContaCheques +
                              std::to_string(DvCmc7(ContaCheques)) + ":";
    op.saida(0, linha);
    return 1;
}

// Writes the cheque layouts to RETORNO.TXT in the working folder: a title line, a
// header line and one line per bank, fields separated by ";", each position written
// as line,column; lines end in CR LF.
int LeituraLeiautesCheques(Operacao &op)
{
    auto pos = [](Posicao p) { return Num(p.linha, 2) + "," + Num(p.coluna, 2); };
    std::string t = "LEIAUTES DE CHEQUES\r\n";
    t += "BANCO;VALOR;EXTENSO1;EXTENSO2;FAVORECIDO;CIDADE;DIA;MES;ANO;MENSAGEM\r\n";
    for (const Leiaute &l : Leiautes) {
        t += std::string(l.banco);
        for (Posicao p :
             {l.valor, l.extenso1, l.extenso2, l.favorecido, l.cidade, l.dia, l.mes, l.ano, l.mensagem})
            t += ";" + pos(p);
        t += "\r\n";
    }
    if (!GravaArquivoInteiro("RETORNO.TXT", Cp1252DeUtf8(t)))
        return op.Recusa(st3::ErroDesconhecido);
    return 1;
}

// ---------------------------------------------------------------- barcodes

constexpr size_t MaxDadosBarras = 30;

int ConfiguraCodigoBarrasMFD(Operacao &op)
{
    struct Faixa {
        int CodigoBarras::*campo;
        long long min, max;
    };
    static const Faixa faixas[] = {{&CodigoBarras::altura, 1, 255},
                                   {&CodigoBarras::largura, 0, 2},
                                   {&CodigoBarras::posicao, 0, 3},
                                   {&CodigoBarras::fonte, 0, 1},
                                   {&CodigoBarras::margem, 0, 575}};
    CodigoBarras c = op.e.prog.codigoBarras;
    for (int i = 0; i < 5; ++i) {
        const std::string t = Apara(op.texto(i));
        if (t.empty()) // nothing chosen: the programmed value stays
            continue;
        const std::optional<long long> v = LeInteiro(t);
        if (!v || *v < faixas[i].min || *v > faixas[i].max)
            return op.Recusa(st3::TipoParametroInvalido, st2::TipoParametro);
        c.*faixas[i].campo = int(*v);
    }
    op.e.prog.codigoBarras = c;
    return 1;
}

// Check digit of EAN-13, EAN-8 and UPC-A data: weights 3, 1, 3... from the right.
int DvGtin(std::string_view d)
{
    int soma = 0, peso = 3;
    for (size_t i = d.size(); i-- > 0;) {
        soma += (d[i] - '0') * peso;
        peso = 4 - peso;
    }
    return (10 - soma % 10) % 10;
}

// Fixed-length data with its check digit: `n` digits without it (the printer adds it)
// or `n` + 1 with the right one. Gives the data with the check digit.
std::optional<std::string> ComDv(const std::string &s, size_t n)
{
    if (!SoDigitos(s))
        return std::nullopt;
    if (s.size() == n)
        return s + std::to_string(DvGtin(s));
    if (s.size() == n + 1 && DvGtin(s.substr(0, n)) == s[n] - '0')
        return s;
    return std::nullopt;
}

// UPC-E: six digits (number system 0), seven (number system 0 or 1 first), eight (with
// the check digit), or an UPC-A of 11 or 12 digits that zero-suppresses to UPC-E.
// The check digit is that of the UPC-A the code stands for. Gives the eight digits.
std::string ExpandeUpcE(char ns, const std::string &e) // six digits to eleven of UPC-A
{
    const std::string m = e.substr(0, 5);
    switch (e[5]) {
    case '0':
    case '1':
    case '2':
        return std::string(1, ns) + e.substr(0, 2) + e[5] + "0000" + e.substr(2, 3);
    case '3':
        return std::string(1, ns) + e.substr(0, 3) + "00000" + e.substr(3, 2);
    case '4':
        return std::string(1, ns) + e.substr(0, 4) + "00000" + e[4];
    default:
        return std::string(1, ns) + m + "0000" + e[5];
    }
}

std::optional<std::string> ComprimeUpcA(const std::string &a) // eleven digits to six
{
    const std::string f = a.substr(1, 5), p = a.substr(6, 5);
    if (f.substr(3, 2) == "00" && f[2] <= '2' && p.substr(0, 2) == "00")
        return f.substr(0, 2) + p.substr(2, 3) + f[2];
    if (f.substr(3, 2) == "00" && p.substr(0, 3) == "000")
        return f.substr(0, 3) + p.substr(3, 2) + "3";
    if (f[4] == '0' && p.substr(0, 4) == "0000")
        return f.substr(0, 4) + p[4] + "4";
    if (p.substr(0, 4) == "0000" && p[4] >= '5')
        return f + p[4];
    return std::nullopt;
}

std::optional<std::string> UpcE(const std::string &s)
{
    if (!SoDigitos(s))
        return std::nullopt;
    char ns = '0';
    std::string seis;
    std::optional<int> dv;
    switch (s.size()) {
    case 6:
        seis = s;
        break;
    case 7:
    case 8:
        ns = s[0];
        seis = s.substr(1, 6);
        if (s.size() == 8)
            dv = s[7] - '0';
        break;
    case 11:
    case 12: {
        ns = s[0];
        const std::optional<std::string> c = ns <= '1' ? ComprimeUpcA(s.substr(0, 11)) : std::nullopt;
        if (!c)
            return std::nullopt;
        seis = *c;
        if (s.size() == 12)
            dv = s[11] - '0';
        break;
    }
    default:
        return std::nullopt;
    }
    if (ns != '0' && ns != '1')
        return std::nullopt;
    const int certo = DvGtin(ExpandeUpcE(ns, seis));
    if (dv && *dv != certo)
        return std::nullopt;
    return std::string(1, ns) + seis + std::to_string(certo);
}

std::optional<std::string> Itf(const std::string &s)
{
    if (!SoDigitos(s) || s.size() % 2 != 0 || s.size() > MaxDadosBarras)
        return std::nullopt;
    return s;
}

// CODE 39: its 43 characters, with or without the start and stop asterisks.
std::optional<std::string> Code39(std::string s)
{
    static const std::string_view validos = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
    if (s.size() >= 2 && s.front() == '*' && s.back() == '*')
        s = s.substr(1, s.size() - 2);
    if (s.empty() || s.size() > MaxDadosBarras)
        return std::nullopt;
    for (char c : s)
        if (validos.find(c) == std::string_view::npos)
            return std::nullopt;
    return "*" + s + "*";
}

// CODABAR: digits and - $ : / . +, with or without start and stop characters (A to D,
// both or neither).
std::optional<std::string> Codabar(std::string s)
{
    auto limite = [](char &c) {
        if (c >= 'a' && c <= 'd')
            c = char(c - 32);
        return c >= 'A' && c <= 'D';
    };
    if (s.empty())
        return std::nullopt;
    const bool ini = limite(s.front()), fim = s.size() > 1 && limite(s.back());
    if (ini != fim)
        return std::nullopt;
    const std::string miolo = ini ? s.substr(1, s.size() - 2) : s;
    if (miolo.empty() || s.size() > MaxDadosBarras)
        return std::nullopt;
    for (char c : miolo)
        if (!((c >= '0' && c <= '9') || std::string_view("-$:/.+").find(c) != std::string_view::npos))
            return std::nullopt;
    return s;
}

int ImprimeBarras(Operacao &op, const char *nome, const std::optional<std::string> &dados)
{
    Estado &e = op.e;
    if (!dados)
        return op.Recusa(st3::TipoParametroInvalido, st2::TipoParametro);
    const char *tipo = e.doc.tipo == TipoDocumento::Gerencial   ? "RG"
                       : e.doc.tipo == TipoDocumento::Vinculado ? "CCD"
                                                                : nullptr;
    if (!tipo)
        return op.Recusa(st3::SemRelatorioOuComprovante);
    const CodigoBarras &c = e.prog.codigoBarras;
    // The left margin in dots of a 576-dot line, as columns; the bar width as marks.
    const std::string margem(size_t(c.margem) * Colunas / 576, ' ');
    const std::string barras(size_t(c.largura) + 2, '|');
    const std::string legivel = Linha(margem + *dados);
    std::string t;
    int linhas = 1;
    if (c.posicao == 1 || c.posicao == 3)
        t += legivel, ++linhas;
    // The journal keeps the symbol beside its line of text, for whoever draws the paper.
    const BarrasImpressas simbolo{linhas - 1, nome, *dados, c};
    t += Linha(margem + barras + " " + nome + " " + *dados + " " + barras);
    if (c.posicao == 2 || c.posicao == 3)
        t += legivel, ++linhas;
    e.doc.linhas += linhas;
    op.Imprime(t, e.doc.coo, tipo, {}, &simbolo);
    return 1;
}

int CodigoBarrasEAN13MFD(Operacao &op)
{
    return ImprimeBarras(op, "EAN13", ComDv(op.texto(0), 12));
}

int CodigoBarrasEAN8MFD(Operacao &op)
{
    return ImprimeBarras(op, "EAN8", ComDv(op.texto(0), 7));
}

int CodigoBarrasUPCAMFD(Operacao &op)
{
    return ImprimeBarras(op, "UPCA", ComDv(op.texto(0), 11));
}

int CodigoBarrasUPCEMFD(Operacao &op)
{
    return ImprimeBarras(op, "UPCE", UpcE(op.texto(0)));
}

int CodigoBarrasITFMFD(Operacao &op)
{
    return ImprimeBarras(op, "ITF", Itf(op.texto(0)));
}

int CodigoBarrasCODE39MFD(Operacao &op)
{
    return ImprimeBarras(op, "CODE39", Code39(op.texto(0)));
}

int CodigoBarrasCODABARMFD(Operacao &op)
{
    return ImprimeBarras(op, "CODABAR", Codabar(op.texto(0)));
}

} // namespace

void RegistraPerifericos()
{
    using ecf::Id;
    Registra(Id::Autenticacao, Autenticacao, Tipo::Comando);
    Registra(Id::AutenticacaoMFD, AutenticacaoMFD, Tipo::Comando);
    Registra(Id::AutenticacaoStr, AutenticacaoStr, Tipo::Comando);
    Registra(Id::VerificaDocAutenticacao, VerificaDocAutenticacao, Tipo::Consulta);
    Registra(Id::AcionaGaveta, AcionaGaveta, Tipo::Comando);
    Registra(Id::VerificaEstadoGaveta, VerificaEstadoGaveta, Tipo::Consulta);
    Registra(Id::VerificaEstadoGavetaStr, VerificaEstadoGavetaStr, Tipo::Consulta);

    Registra(Id::ProgramaMoedaSingular, ProgramaMoedaSingular, Tipo::Comando);
    Registra(Id::ProgramaMoedaPlural, ProgramaMoedaPlural, Tipo::Comando);
    Registra(Id::IncluiCidadeFavorecido, IncluiCidadeFavorecido, Tipo::Comando);
    Registra(Id::VerificaStatusCheque, VerificaStatusCheque, Tipo::Consulta);
    Registra(Id::VerificaStatusChequeStr, VerificaStatusChequeStr, Tipo::Consulta);
    Registra(Id::ImprimeCheque, ImprimeCheque, Tipo::Comando);
    Registra(Id::ImprimeChequeMFD, ImprimeChequeMFD, Tipo::Comando);
    Registra(Id::ImprimeCopiaCheque, ImprimeCopiaCheque, Tipo::Comando);
    Registra(Id::CancelaImpressaoCheque, CancelaImpressaoCheque, Tipo::Comando);
    Registra(Id::LeituraChequeMFD, LeituraChequeMFD, Tipo::Consulta);
    Registra(Id::LeituraLeiautesCheques, LeituraLeiautesCheques, Tipo::Consulta);

    Registra(Id::ConfiguraCodigoBarrasMFD, ConfiguraCodigoBarrasMFD, Tipo::Comando);
    Registra(Id::CodigoBarrasCODABARMFD, CodigoBarrasCODABARMFD, Tipo::Comando);
    Registra(Id::CodigoBarrasCODE39MFD, CodigoBarrasCODE39MFD, Tipo::Comando);
    Registra(Id::CodigoBarrasEAN13MFD, CodigoBarrasEAN13MFD, Tipo::Comando);
    Registra(Id::CodigoBarrasEAN8MFD, CodigoBarrasEAN8MFD, Tipo::Comando);
    Registra(Id::CodigoBarrasITFMFD, CodigoBarrasITFMFD, Tipo::Comando);
    Registra(Id::CodigoBarrasUPCAMFD, CodigoBarrasUPCAMFD, Tipo::Comando);
    Registra(Id::CodigoBarrasUPCEMFD, CodigoBarrasUPCEMFD, Tipo::Comando);
}

} // namespace talorix
