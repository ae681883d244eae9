// Non-fiscal documents: the linked credit/debit slips of card payments (with their
// second copy, reprint and reversal), card responses and TEF reports, the non-fiscal
// receipts (step by step or in one call) with supply and withdrawal, and the
// management reports.
//
// A slip refers to a card payment of the last receipt (UltimoDocumento::pagamentos);
// each payment takes one slip. The last slip and the last non-fiscal receipt are kept
// in Estado::naoFiscal for what may follow them: the copies and the reversal of the
// slip, the cancellation of the receipt. A copy reprints the slip from the journal.
//
// A non-fiscal receipt adds to the day's figures when it is finished: per totalizer
// its net amount (item adjustments included, the subtotal's shared out in proportion)
// and its count of operations, and its surcharges and discounts. Payments reach the
// per-method figures as they are made. Cancelling the receipt (open, or the last one
// finished while nothing followed it) takes back what it added and records its amount
// as a non-fiscal cancellation.
#include "execucao/Impressora.h"

#include "Caminhos.h"
#include "comandos/Regras.h"
#include "execucao/Papel.h"
#include "formatos/Cp1252.h"
#include "formatos/Valores.h"

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talorix {

namespace {

constexpr int MaxItensNaoFiscais = 999;
constexpr long long MaxValor = 99999999999LL; // 11 digits of cents
constexpr long long MaxPercentual = 9999;     // 99,99%
// The largest card response file the printer takes (bytes).
constexpr std::uintmax_t MaxRespostaCartao = 256 * 1024;

const char *const TituloVinculado = "COMPROVANTE CREDITO OU DEBITO";
const char *const TituloEstorno = "ESTORNO DE COMPROVANTE CREDITO OU DEBITO";
const char *const TituloNaoFiscal = "COMPROVANTE NÃO-FISCAL";
const char *const TituloGerencial = "RELATÓRIO GERENCIAL";

// --- Small helpers --------------------------------------------------------------------

void Incrementa(int &contador)
{
    contador = contador >= 999999 ? 1 : contador + 1;
}

std::string Apara(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return std::string(s);
}

std::string Maiusculas(std::string s)
{
    for (char &c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

int ContaLinhas(const std::string &t)
{
    int n = 0;
    for (char c : t)
        n += c == '\n';
    return n;
}

// `centesimos` hundredths of a percent of `base`, rounded to the cent.
long long Percentual(long long base, long long centesimos)
{
    return (base * centesimos + 5000) / 10000;
}

std::string Moeda(const Estado &e, long long centavos)
{
    return e.id.simboloMoeda + " " + Dinheiro(centavos);
}

const char *TipoImpresso(TipoDocumento t)
{
    switch (t) {
    case TipoDocumento::Vinculado:
        return "CCD";
    case TipoDocumento::Gerencial:
        return "RG";
    default:
        return "CNF";
    }
}

// Prints `texto` as part of the open document, counting its lines.
void ImprimeNoDocumento(Operacao &op, const std::string &texto)
{
    Documento &d = op.e.doc;
    d.linhas += ContaLinhas(texto);
    op.Imprime(texto, d.coo, TipoImpresso(d.tipo));
}

// Texts for the printer: the attribute escape 0x10 must be followed by its letter.
int ConfereEscapes(Operacao &op, const std::string &bruto)
{
    for (size_t i = 0; i < bruto.size(); ++i) {
        if (bruto[i] != '\x10')
            continue;
        if (i + 1 >= bruto.size())
            return op.Recusa(st3::EscIncompleta, st2::TipoParametro);
        if (!std::isalpha(static_cast<unsigned char>(bruto[i + 1])))
            return op.Recusa(st3::EscInvalida, st2::TipoParametro);
        ++i;
    }
    return 1;
}

// The consumer's identification from arguments i, i + 1 and i + 2.
void LeConsumidor(const Operacao &op, int i, std::string &cpf, std::string &nome, std::string &endereco)
{
    cpf = Corta(Apara(op.texto(i)), 29);
    nome = Corta(Apara(op.texto(i + 1)), 30);
    endereco = Corta(Apara(op.texto(i + 2)), 80);
}

std::string LinhasConsumidor(const std::string &cpf, const std::string &nome, const std::string &endereco)
{
    std::string r;
    if (!cpf.empty())
        r += Quebra("CPF/CNPJ CONSUMIDOR: " + cpf);
    if (!nome.empty())
        r += Quebra("NOME: " + nome);
    if (!endereco.empty())
        r += Quebra("ENDEREÇO: " + endereco);
    return r;
}

// An amount argument: refused (4) when it is not an amount of at most 11 digits of cents.
std::optional<long long> LeQuantia(Operacao &op, int i)
{
    const std::optional<long long> v = LeValor(Apara(op.texto(i)), 2);
    if (!v || *v > MaxValor) {
        op.Recusa(st3::TipoParametroInvalido, st2::TipoParametro);
        return std::nullopt;
    }
    return v;
}

// --- Linked slips ---------------------------------------------------------------------

// Whether document `coo` belongs to the open fiscal day (after PreparaMovimento).
bool DoDia(const Estado &e, int coo)
{
    return e.cont.primeiroCooDia != 0 && coo >= e.cont.primeiroCooDia && coo <= e.cont.coo;
}

// The payment of the last receipt a slip of method `forma` and amount `valor` (-1: the
// whole payment) refers to: the first of that method without a slip whose amount
// equals `valor`, or else the first that covers it; -1 when none.
int PagamentoDoVinculado(const Estado &e, int forma, long long valor)
{
    int cobre = -1;
    for (size_t i = 0; i < e.ultimo.pagamentos.size(); ++i) {
        const Pagamento &p = e.ultimo.pagamentos[i];
        if (p.forma != forma || p.vinculadoEmitido)
            continue;
        if (valor < 0 || p.valor == valor)
            return int(i);
        if (p.valor > valor && cobre < 0)
            cobre = int(i);
    }
    return cobre;
}

std::string LinhasVinculado(const Estado &e, int cooCupom, int forma, long long valor)
{
    std::string r = Linha("COO DO DOCUMENTO VINCULADO:", Num(cooCupom, 6));
    if (forma >= 0 && forma < int(e.prog.formas.size()))
        r += Linha("FORMA DE PAGAMENTO:", e.prog.formas[size_t(forma)].descricao);
    r += Linha("VALOR DA OPERAÇÃO:", Moeda(e, valor));
    return r;
}

// Opens a slip for method `forma`, amount `valorTexto` (blank: the whole payment) and
// receipt `cooTexto` (blank: the last receipt), with the consumer when given.
int AbreVinculado(Operacao &op, const std::string &forma, const std::string &valorTexto,
                  const std::string &cooTexto, const std::string &cpf = {}, const std::string &nome = {},
                  const std::string &endereco = {})
{
    Estado &e = op.e;
    if (e.doc.tipo == TipoDocumento::Vinculado)
        return op.Recusa(st3::ComprovanteJaAberto);
    if (DocumentoAberto(e))
        return RecusaDocumentoAberto(op);
    const int f = IndiceForma(e, forma);
    if (f < 0)
        return op.Recusa(st3::FormaPagamentoNaoProgramada);
    if (!e.prog.formas[size_t(f)].tef)
        return op.Recusa(st3::MeioPagamentoSemTef);
    long long valor = -1;
    if (!Apara(valorTexto).empty()) {
        const std::optional<long long> v = LeValor(valorTexto, 2);
        if (!v || *v > MaxValor)
            return op.Recusa(st3::TipoParametroInvalido, st2::TipoParametro);
        if (*v == 0)
            return op.Recusa(st3::FormaPagamentoValorNulo);
        valor = *v;
    }
    const std::string coo = Apara(cooTexto);
    if (!coo.empty()) {
        const std::optional<long long> n = LeInteiro(coo);
        if (!n)
            return op.Recusa(st3::TipoParametroInvalido, st2::TipoParametro);
        if (*n != e.ultimo.coo)
            return op.Recusa(st3::ComprovanteNaoPermitido);
    }
    // A cancelled receipt takes no slip.
    if (e.ultimo.tipo == "CFC" || e.ultimo.tipo == "NFC")
        return op.Recusa(st3::ComprovanteNaoPermitido);
    const int p = PagamentoDoVinculado(e, f, valor);
    if (p < 0)
        return op.Recusa(st3::ComprovanteNaoPermitido);
    if (PreparaMovimento(op) != 1)
        return Recusado;
    if (!DoDia(e, e.ultimo.coo)) // a receipt of a day already reduced
        return op.Recusa(st3::ComprovanteNaoPermitido);

    Pagamento &pag = e.ultimo.pagamentos[size_t(p)];
    pag.vinculadoEmitido = true;
    if (valor < 0)
        valor = pag.valor;
    const int novo = ProximoCoo(e);
    Incrementa(e.cont.cdc);
    Incrementa(e.cont.gnf);
    e.doc = Documento{};
    Documento &d = e.doc;
    d.tipo = TipoDocumento::Vinculado;
    d.coo = novo;
    d.cpfCnpj = cpf, d.nome = nome, d.endereco = endereco;
    d.cooVinculado = e.ultimo.coo;
    d.formaVinculada = f;
    d.valorVinculado = valor;
    UltimoNaoFiscal &nf = e.naoFiscal;
    nf.cooVinculado = nf.cooVinculadoFim = novo;
    nf.cooCupomVinculado = e.ultimo.coo;
    nf.formaVinculada = f;
    nf.valorVinculado = valor;
    nf.segundaVia = nf.reimpressao = nf.estornado = nf.estornoAberto = false;
    e.ultimo.tipo = "CCD";

    std::string t = Cabecalho(e, novo, TituloVinculado);
    t += Linha("GNF:" + Num(e.cont.gnf, 6), "CDC:" + Num(e.cont.cdc, 4));
    t += Traco();
    t += LinhasVinculado(e, d.cooVinculado, f, valor);
    t += LinhasConsumidor(cpf, nome, endereco);
    t += Traco();
    ImprimeNoDocumento(op, t);
    return 1;
}

int AbreComprovanteNaoFiscalVinculado(Operacao &op)
{
    return AbreVinculado(op, op.texto(0), op.texto(1), op.texto(2));
}

int AbreComprovanteNaoFiscalVinculadoMFD(Operacao &op)
{
    std::string cpf, nome, endereco;
    LeConsumidor(op, 3, cpf, nome, endereco);
    return AbreVinculado(op, op.texto(0), op.texto(1), op.texto(2), cpf, nome, endereco);
}

// Refuses a text for a slip or report when neither is open: 101, or the code of the
// document that is open instead.
int RecusaSemVinculadoOuRelatorio(Operacao &op)
{
    return DocumentoAberto(op.e) ? RecusaDocumentoAberto(op) : op.Recusa(st3::SemRelatorioOuComprovante);
}

int UsaComprovanteNaoFiscalVinculadoTEF(Operacao &op)
{
    if (op.e.doc.tipo != TipoDocumento::Vinculado)
        return RecusaSemVinculadoOuRelatorio(op);
    if (ConfereEscapes(op, op.bruto(0)) != 1)
        return Recusado;
    ImprimeNoDocumento(op, Quebra(op.texto(0)));
    return 1;
}

// Closes the open slip or management report: the printer has one closing for both.
int FechaVinculadoOuRelatorio(Operacao &op)
{
    Estado &e = op.e;
    Documento &d = e.doc;
    if (d.tipo != TipoDocumento::Vinculado && d.tipo != TipoDocumento::Gerencial)
        return RecusaSemVinculadoOuRelatorio(op);
    ImprimeNoDocumento(op, Rodape(e));
    if (d.tipo == TipoDocumento::Vinculado) {
        e.naoFiscal.cooVinculadoFim = d.coo;
        e.naoFiscal.estornoAberto = false;
    }
    d = Documento{};
    return 1;
}

// The second copy (right after the slip) or the reprint (right after the slip or its
// copy) of the last slip: a document of its own with the slip's text from the journal.
int CopiaVinculado(Operacao &op, bool segundaVia)
{
    Estado &e = op.e;
    UltimoNaoFiscal &nf = e.naoFiscal;
    const int recusa = segundaVia ? st3::SegundaViaComprovanteNaoPermitida : st3::ReimpressaoNaoPermitida;
    if (DocumentoAberto(e))
        return RecusaDocumentoAberto(op);
    if (nf.cooVinculado == 0 || e.cont.coo != nf.cooVinculadoFim ||
        (segundaVia ? nf.segundaVia : nf.reimpressao))
        return op.Recusa(recusa);
    std::string original;
    for (const RegistroMfd &r : op.banco().MfdPorCoo(nf.cooVinculado, nf.cooVinculado))
        if (r.tipo == "CCD")
            original += r.texto;
    if (original.empty())
        return op.Recusa(recusa);
    if (PreparaMovimento(op) != 1)
        return Recusado;
    const int coo = ProximoCoo(e);
    Incrementa(e.cont.gnf);
    (segundaVia ? nf.segundaVia : nf.reimpressao) = true;
    nf.cooVinculadoFim = coo;
    e.ultimo.tipo = "CCD";
    std::string t = Cabecalho(e, coo, segundaVia ? "SEGUNDA VIA" : "REIMPRESSÃO");
    t += Linha("COMPROVANTE ORIGINAL COO:", Num(nf.cooVinculado, 6));
    t += Traco();
    t += original;
    op.Imprime(t, coo, "CCD");
    return 1;
}

int SegundaViaNaoFiscalVinculadoMFD(Operacao &op)
{
    return CopiaVinculado(op, true);
}

int ReimpressaoNaoFiscalVinculadoMFD(Operacao &op)
{
    return CopiaVinculado(op, false);
}

// Reverses the last slip: opens a reversal slip, which takes text and closes as a
// slip does. One reversal per slip.
int EstornoNaoFiscalVinculadoMFD(Operacao &op)
{
    Estado &e = op.e;
    UltimoNaoFiscal &nf = e.naoFiscal;
    if (DocumentoAberto(e))
        return RecusaDocumentoAberto(op);
    if (nf.cooVinculado == 0 || nf.estornado)
        return op.Recusa(st3::EstornoCdcNaoPermitido);
    if (PreparaMovimento(op) != 1)
        return Recusado;
    if (!DoDia(e, nf.cooVinculado)) // a slip of a day already reduced
        return op.Recusa(st3::EstornoCdcNaoPermitido);
    std::string cpf, nome, endereco;
    LeConsumidor(op, 0, cpf, nome, endereco);
    const int coo = ProximoCoo(e);
    Incrementa(e.cont.gnf);
    e.doc = Documento{};
    Documento &d = e.doc;
    d.tipo = TipoDocumento::Vinculado;
    d.coo = coo;
    d.cpfCnpj = cpf, d.nome = nome, d.endereco = endereco;
    d.cooVinculado = nf.cooCupomVinculado;
    d.formaVinculada = nf.formaVinculada;
    d.valorVinculado = nf.valorVinculado;
    nf.estornado = nf.estornoAberto = true;
    e.ultimo.tipo = "ECD";

    std::string t = Cabecalho(e, coo, TituloEstorno);
    t += Linha("GNF:" + Num(e.cont.gnf, 6), "CDC:" + Num(e.cont.cdc, 4));
    t += Traco();
    t += Linha("COMPROVANTE ESTORNADO COO:", Num(nf.cooVinculado, 6));
    t += LinhasVinculado(e, d.cooVinculado, d.formaVinculada, d.valorVinculado);
    t += LinhasConsumidor(cpf, nome, endereco);
    t += Traco();
    ImprimeNoDocumento(op, t);
    return 1;
}

// --- Card responses and TEF reports ---------------------------------------------------

// The text of a card response: the lines of its fields 029 ("029-001 = "text"") when
// it has them, its whole text otherwise.
std::string TextoDaResposta(const std::string &conteudo)
{
    std::string linhas;
    bool temCampos = false;
    size_t ini = 0;
    while (ini < conteudo.size()) {
        size_t fim = conteudo.find('\n', ini);
        if (fim == std::string::npos)
            fim = conteudo.size();
        std::string l = conteudo.substr(ini, fim - ini);
        ini = fim + 1;
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        if (l.size() < 7 || l.compare(0, 4, "029-") != 0 || !SoDigitos(l.substr(4, 3)))
            continue;
        const size_t igual = l.find('=', 7);
        if (igual == std::string::npos || !Apara(l.substr(7, igual - 7)).empty())
            continue;
        std::string v = l.substr(igual + 1);
        while (!v.empty() && v.front() == ' ')
            v.erase(0, 1);
        while (!v.empty() && v.back() == ' ')
            v.pop_back();
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
            v = v.substr(1, v.size() - 2);
        temCampos = true;
        linhas += v + "\n";
    }
    return temCampos ? linhas : conteudo;
}

// Prints a card response file: in the open slip or management report, or in a slip
// opened for the given method and amount. The document stays open for another copy
// and is closed by TEF_FechaRelatorio.
int TEF_ImprimirRespostaCartao(Operacao &op)
{
    Estado &e = op.e;
    const TipoDocumento t = e.doc.tipo;
    if (t != TipoDocumento::Nenhum && t != TipoDocumento::Vinculado && t != TipoDocumento::Gerencial)
        return RecusaDocumentoAberto(op);
    const std::string caminho = Apara(op.texto(0));
    if (caminho.empty())
        return op.Recusa(st3::ComandoNaoEfetivado);
    const std::filesystem::path arquivo = ecf::MapeiaCaminho(caminho);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(arquivo, ec))
        return op.Recusa(st3::ComandoNaoEfetivado);
    const std::uintmax_t tamanho = std::filesystem::file_size(arquivo, ec);
    if (ec)
        return op.Recusa(st3::ComandoNaoEfetivado);
    if (tamanho > MaxRespostaCartao)
        return op.Recusa(st3::TextoComprovanteExcedido);
    std::ifstream f(arquivo, std::ios::binary);
    std::string conteudo(static_cast<size_t>(tamanho), '\0');
    if (!f || !f.read(conteudo.data(), std::streamsize(conteudo.size())))
        return op.Recusa(st3::ComandoNaoEfetivado);
    const std::string texto = TextoDaResposta(Utf8De1252(conteudo));
    if (t == TipoDocumento::Nenhum && AbreVinculado(op, op.texto(1), op.texto(3), {}) != 1)
        return Recusado;
    ImprimeNoDocumento(op, Quebra(texto));
    return 1;
}

// --- Management reports ---------------------------------------------------------------

// Opens management report `indice` (1 for the first programmed).
int AbreRelatorio(Operacao &op, long long indice)
{
    Estado &e = op.e;
    if (DocumentoAberto(e))
        return RecusaDocumentoAberto(op);
    if (indice < 1 || indice > MaxRelatorios)
        return op.Recusa(st3::RelatorioGerencialInvalido);
    const size_t i = size_t(indice - 1);
    if (i >= e.prog.relatorios.size() || Apara(e.prog.relatorios[i]).empty())
        return op.Recusa(st3::RelatorioGerencialNaoProgramado);
    if (PreparaMovimento(op) != 1)
        return Recusado;
    const int coo = ProximoCoo(e);
    Incrementa(e.cont.grg);
    Incrementa(e.cont.gnf);
    Conta(e.ac.contaRelatorio, i);
    e.doc = Documento{};
    e.doc.tipo = TipoDocumento::Gerencial;
    e.doc.coo = coo;
    e.doc.indiceRelatorio = int(indice);
    e.ultimo.tipo = "RG ";

    std::string t = Cabecalho(e, coo, TituloGerencial);
    t += Linha("GNF:" + Num(e.cont.gnf, 6) + "  GRG:" + Num(e.cont.grg, 6),
               "CER:" + Num(e.ac.contaRelatorio[i], 4));
    t += Linha(Num(indice, 2) + " " + e.prog.relatorios[i]);
    t += Traco();
    ImprimeNoDocumento(op, t);
    return 1;
}

int AbreRelatorioGerencial(Operacao &op)
{
    return AbreRelatorio(op, 1);
}

int AbreRelatorioGerencialMFD(Operacao &op)
{
    const std::optional<long long> indice = LeInteiro(op.texto(0));
    if (!indice)
        return op.Recusa(st3::RelatorioGerencialInvalido, st2::TipoParametro);
    return AbreRelatorio(op, *indice);
}

// A text for the open management report; `abre`: the first programmed report is
// opened when none is open.
int TextoRelatorio(Operacao &op, bool abre)
{
    Estado &e = op.e;
    if (e.doc.tipo != TipoDocumento::Gerencial && !(abre && e.doc.tipo == TipoDocumento::Nenhum))
        return RecusaSemVinculadoOuRelatorio(op);
    if (ConfereEscapes(op, op.bruto(0)) != 1)
        return Recusado;
    if (e.doc.tipo == TipoDocumento::Nenhum && AbreRelatorio(op, 1) != 1)
        return Recusado;
    ImprimeNoDocumento(op, Quebra(op.texto(0)));
    return 1;
}

int RelatorioGerencial(Operacao &op)
{
    return TextoRelatorio(op, true);
}

int UsaRelatorioGerencialMFD(Operacao &op)
{
    return TextoRelatorio(op, false);
}

// A text for the open management report or slip.
int EnviarTextoCNF(Operacao &op)
{
    const TipoDocumento t = op.e.doc.tipo;
    if (t != TipoDocumento::Gerencial && t != TipoDocumento::Vinculado)
        return RecusaSemVinculadoOuRelatorio(op);
    if (ConfereEscapes(op, op.bruto(0)) != 1)
        return Recusado;
    ImprimeNoDocumento(op, Quebra(op.texto(0)));
    return 1;
}

// --- Non-fiscal receipts --------------------------------------------------------------

// Refuses a receipt step when no non-fiscal receipt is open (30), or another document is.
int RecusaSemRecebimento(Operacao &op)
{
    return DocumentoAberto(op.e) ? RecusaDocumentoAberto(op) : op.Recusa(st3::SemComprovanteNaoFiscal);
}

bool TemItemAtivo(const Documento &d)
{
    for (const Item &i : d.itens)
        if (!i.cancelado)
            return true;
    return false;
}

// The non-fiscal totalizer named by argument `arg`: its index as digits ("01") or its
// name. Gives its position (0-based), or -1 after refusing.
int LeTotalizador(Operacao &op, int arg)
{
    const Estado &e = op.e;
    const std::string t = Apara(op.texto(arg));
    if (t.empty()) {
        op.Recusa(st3::TotalizadorNaoFiscalInvalido, st2::TipoParametro);
        return -1;
    }
    if (SoDigitos(t)) {
        const std::optional<long long> n = LeInteiro(t);
        if (!n || *n < 1 || *n > MaxTotalizadores) {
            op.Recusa(st3::TotalizadorNaoFiscalInvalido);
            return -1;
        }
        const size_t i = size_t(*n - 1);
        if (i >= e.prog.totalizadores.size() || Apara(e.prog.totalizadores[i]).empty()) {
            op.Recusa(st3::TotalizadorNaoFiscalNaoProgramado);
            return -1;
        }
        return int(i);
    }
    for (size_t i = 0; i < e.prog.totalizadores.size(); ++i)
        if (!Apara(e.prog.totalizadores[i]).empty() &&
            Maiusculas(Apara(e.prog.totalizadores[i])) == Maiusculas(t))
            return int(i);
    op.Recusa(st3::TotalizadorNaoFiscalNaoProgramado);
    return -1;
}

// An amount received: refused when it is not an amount (4) or is zero (70).
std::optional<long long> LeRecebido(Operacao &op, int arg)
{
    const std::optional<long long> v = LeQuantia(op, arg);
    if (v && *v == 0) {
        op.Recusa(st3::RecebimentoNuloNaoPermitido);
        return std::nullopt;
    }
    return v;
}

// Opens a non-fiscal receipt (the day checked, no document open).
int AbreRecebimento(Operacao &op, const std::string &cpf, const std::string &nome,
                    const std::string &endereco)
{
    Estado &e = op.e;
    if (DocumentoAberto(e))
        return RecusaDocumentoAberto(op);
    if (PreparaMovimento(op) != 1)
        return Recusado;
    const int coo = ProximoCoo(e);
    Incrementa(e.cont.gnf);
    e.doc = Documento{};
    Documento &d = e.doc;
    d.tipo = TipoDocumento::RecebimentoNaoFiscal;
    d.fase = Fase::Itens;
    d.coo = coo;
    d.cpfCnpj = cpf, d.nome = nome, d.endereco = endereco;
    e.ultimo.tipo = "CNF";
    std::string t = Cabecalho(e, coo, TituloNaoFiscal);
    t += Linha("GNF:" + Num(e.cont.gnf, 6));
    t += LinhasConsumidor(cpf, nome, endereco);
    t += Traco();
    ImprimeNoDocumento(op, t);
    return 1;
}

void RegistraItem(Operacao &op, int totalizador, long long valor)
{
    Estado &e = op.e;
    Documento &d = e.doc;
    Item it;
    it.numero = int(d.itens.size()) + 1;
    it.codigo = Num(totalizador + 1, 2);
    it.descricao = e.prog.totalizadores[size_t(totalizador)];
    it.aliquota = it.codigo;
    it.posicao = totalizador;
    it.tributo = 'N';
    it.quantidade = 1000;
    it.unitario = valor * 1000;
    it.total = valor;
    d.itens.push_back(it);
    ImprimeNoDocumento(op, Linha(Num(it.numero, 3) + " " + it.codigo + " " + it.descricao, Dinheiro(valor)));
}

// A surcharge ('A') or discount ('D') of the subtotal, as an amount ('$') or a
// percentage ('%', hundredths of a percent). A zero is refused, or means none when
// `zeroEhNenhum`.
int AjustaSubtotal(Operacao &op, char tipo, char modo, long long valor, bool zeroEhNenhum)
{
    Documento &d = op.e.doc;
    const long long base = SomaItens(d);
    const long long quantia = modo == '%' ? Percentual(base, valor) : valor;
    if (quantia == 0)
        return zeroEhNenhum ? 1 : op.Recusa(tipo == 'A' ? st3::AcrescimoNulo : st3::DescontoNulo);
    if (tipo == 'A') {
        if (d.acrescimoSubtotal > 0)
            return op.Recusa(st3::AcrescimoSubtotalJaEfetuado);
        d.acrescimoSubtotal = quantia;
        ImprimeNoDocumento(op, Linha("ACRÉSCIMO SUBTOTAL", "+" + Dinheiro(quantia)));
    } else {
        if (d.descontoSubtotal > 0)
            return op.Recusa(st3::DescontoSubtotalJaEfetuado);
        if (quantia >= base + d.acrescimoSubtotal)
            return op.Recusa(st3::AjusteMaiorQueNaoFiscal);
        d.descontoSubtotal = quantia;
        ImprimeNoDocumento(op, Linha("DESCONTO SUBTOTAL", Dinheiro(-quantia)));
    }
    return 1;
}

// Reads the kind ("A"/"D") and form ("$"/"%") of an adjustment; refuses others (103).
bool LeAjuste(Operacao &op, int argTipo, int argModo, char &tipo, char &modo)
{
    const std::string t = Maiusculas(Apara(op.texto(argTipo))), m = Apara(op.texto(argModo));
    if ((t != "A" && t != "D") || (m != "$" && m != "%")) {
        op.Recusa(st3::ParametroAjusteInvalido, st2::TipoParametro);
        return false;
    }
    tipo = t[0], modo = m[0];
    return true;
}

// An adjustment's value: an amount in cents, or hundredths of a percent (at most
// 99,99%) when `modo` is '%'; blank is zero.
std::optional<long long> LeValorAjuste(Operacao &op, int arg, char modo)
{
    const std::string t = Apara(op.texto(arg));
    if (t.empty())
        return 0;
    const std::optional<long long> v = LeValor(t, 2);
    if (!v || *v > (modo == '%' ? MaxPercentual : MaxValor)) {
        op.Recusa(st3::ParametroAjusteInvalido, st2::TipoParametro);
        return std::nullopt;
    }
    return v;
}

void ImprimeTotal(Operacao &op)
{
    ImprimeNoDocumento(op, Linha("TOTAL", Moeda(op.e, TotalDocumento(op.e.doc))));
}

// Finishes the paid non-fiscal receipt: the day's figures, the last document, the
// closing message and the footer.
void FinalizaRecebimento(Operacao &op, const std::string &mensagem)
{
    Estado &e = op.e;
    Documento &d = e.doc;
    const size_t n = e.prog.totalizadores.size();
    std::vector<long long> por(n, 0);
    std::vector<int> conta(n, 0);
    long long acrescimos = d.acrescimoSubtotal, descontos = d.descontoSubtotal;
    for (const Item &i : d.itens) {
        if (i.cancelado || i.posicao < 0 || size_t(i.posicao) >= n)
            continue;
        por[size_t(i.posicao)] += ValorItem(i);
        ++conta[size_t(i.posicao)];
        acrescimos += i.acrescimo;
        descontos += i.desconto;
    }
    // The subtotal's adjustment shared out in proportion, the rounding left to the last.
    const long long base = SomaItens(d), ajuste = d.acrescimoSubtotal - d.descontoSubtotal;
    if (ajuste != 0 && base > 0) {
        long long repartido = 0;
        size_t ultimo = 0;
        for (size_t i = 0; i < n; ++i)
            if (por[i] != 0)
                ultimo = i;
        for (size_t i = 0; i < n; ++i) {
            if (por[i] == 0)
                continue;
            const long long parte = i == ultimo ? ajuste - repartido : ajuste * por[i] / base;
            repartido += parte;
            por[i] += parte;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        if (conta[i] == 0)
            continue;
        Soma(e.ac.porTotalizador, i, por[i]);
        for (int k = 0; k < conta[i]; ++k)
            Conta(e.ac.contaTotalizador, i);
    }
    e.ac.acrescimoNf += acrescimos;
    e.ac.descontoNf += descontos;

    const long long total = TotalDocumento(d), pago = TotalPago(d);
    UltimoNaoFiscal &nf = e.naoFiscal;
    nf.cooRecebimento = d.coo;
    nf.totalRecebimento = total;
    nf.acrescimoRecebimento = acrescimos;
    nf.descontoRecebimento = descontos;
    nf.trocoRecebimento = pago - total;
    nf.porTotalizador = por;
    nf.contaTotalizador = conta;
    nf.porForma.assign(e.prog.formas.size(), 0);
    for (const Pagamento &p : d.pagamentos)
        Soma(nf.porForma, size_t(p.forma), p.valor);

    UltimoDocumento &u = e.ultimo;
    u.tipo = "CNF";
    u.coo = d.coo;
    u.subtotal = total;
    u.pago = pago;
    u.acrescimos = acrescimos;
    u.descontos = descontos;
    u.cancelamentosIcms = u.cancelamentosIss = 0;
    u.troco = pago - total;
    u.porForma = nf.porForma;
    u.pagamentos = d.pagamentos;
    u.cancelavel = false;

    std::string t;
    if (!Apara(mensagem).empty())
        t += Quebra(mensagem);
    t += Rodape(e);
    ImprimeNoDocumento(op, t);
    d = Documento{};
}

int AbreRecebimentoNaoFiscalMFD(Operacao &op)
{
    std::string cpf, nome, endereco;
    LeConsumidor(op, 0, cpf, nome, endereco);
    return AbreRecebimento(op, cpf, nome, endereco);
}

int EfetuaRecebimentoNaoFiscalMFD(Operacao &op)
{
    Documento &d = op.e.doc;
    if (d.tipo != TipoDocumento::RecebimentoNaoFiscal)
        return RecusaSemRecebimento(op);
    if (d.fase != Fase::Itens)
        return op.Recusa(st3::FormaPagamentoAberta);
    const int tot = LeTotalizador(op, 0);
    if (tot < 0)
        return Recusado;
    const std::optional<long long> valor = LeRecebido(op, 1);
    if (!valor)
        return Recusado;
    if (d.itens.size() >= size_t(MaxItensNaoFiscais))
        return op.Recusa(st3::MaximoItensAtingido);
    RegistraItem(op, tot, *valor);
    return 1;
}

// The item `arg` names, open for change: refused when it is not a number (4), zero
// (184), or no item or a cancelled one (115). Gives its position or -1.
int LeItem(Operacao &op, int arg)
{
    const Documento &d = op.e.doc;
    const std::optional<long long> n = LeInteiro(op.texto(arg));
    if (!n) {
        op.Recusa(st3::TipoParametroInvalido, st2::TipoParametro);
        return -1;
    }
    if (*n == 0) {
        op.Recusa(st3::NumeroItemNulo);
        return -1;
    }
    if (*n > static_cast<long long>(d.itens.size()) || d.itens[size_t(*n - 1)].cancelado) {
        op.Recusa(st3::ItemInexistenteOuCancelado);
        return -1;
    }
    return int(*n - 1);
}

int CancelaItemNaoFiscalMFD(Operacao &op)
{
    Estado &e = op.e;
    Documento &d = e.doc;
    if (d.tipo != TipoDocumento::RecebimentoNaoFiscal)
        return RecusaSemRecebimento(op);
    if (d.fase != Fase::Itens)
        return op.Recusa(st3::FormaPagamentoAberta);
    const int i = LeItem(op, 0);
    if (i < 0)
        return Recusado;
    Item &it = d.itens[size_t(i)];
    const long long valor = ValorItem(it);
    it.cancelado = true;
    e.ac.cancelamentoNf += valor;
    ImprimeNoDocumento(op, Linha("CANCELAMENTO ITEM " + Num(it.numero, 3), Dinheiro(-valor)));
    return 1;
}

int AcrescimoItemNaoFiscalMFD(Operacao &op)
{
    Documento &d = op.e.doc;
    if (d.tipo != TipoDocumento::RecebimentoNaoFiscal)
        return RecusaSemRecebimento(op);
    if (d.fase != Fase::Itens)
        return op.Recusa(st3::FormaPagamentoAberta);
    const int i = LeItem(op, 0);
    if (i < 0)
        return Recusado;
    char tipo, modo;
    if (!LeAjuste(op, 1, 2, tipo, modo))
        return Recusado;
    const std::optional<long long> valor = LeValorAjuste(op, 3, modo);
    if (!valor)
        return Recusado;
    Item &it = d.itens[size_t(i)];
    const long long quantia = modo == '%' ? Percentual(it.total, *valor) : *valor;
    if (quantia == 0)
        return op.Recusa(tipo == 'A' ? st3::AcrescimoNulo : st3::DescontoNulo);
    if (tipo == 'A') {
        if (it.acrescimo > 0)
            return op.Recusa(st3::AcrescimoItemJaEfetuado);
        if (quantia > it.total)
            return op.Recusa(st3::AcrescimoMaiorQueItem);
        it.acrescimo = quantia;
        ImprimeNoDocumento(op, Linha("ACRÉSCIMO ITEM " + Num(it.numero, 3), "+" + Dinheiro(quantia)));
    } else {
        if (it.desconto > 0)
            return op.Recusa(st3::DescontoItemJaEfetuado);
        if (quantia >= it.total + it.acrescimo)
            return op.Recusa(st3::DescontoMaiorQueItem);
        it.desconto = quantia;
        ImprimeNoDocumento(op, Linha("DESCONTO ITEM " + Num(it.numero, 3), Dinheiro(-quantia)));
    }
    return 1;
}

// What every subtotal step asks: a receipt open, before its payments, with an item.
int ConfereSubtotal(Operacao &op)
{
    const Documento &d = op.e.doc;
    if (d.tipo != TipoDocumento::RecebimentoNaoFiscal)
        return RecusaSemRecebimento(op);
    if (d.fase == Fase::Pagamento || d.fase == Fase::Pago)
        return op.Recusa(st3::FormaPagamentoAberta);
    if (!TemItemAtivo(d))
        return op.Recusa(st3::CupomNaoFiscalSemItem);
    return 1;
}

int AcrescimoDescontoSubtotalRecebimentoMFD(Operacao &op)
{
    if (ConfereSubtotal(op) != 1)
        return Recusado;
    char tipo, modo;
    if (!LeAjuste(op, 0, 1, tipo, modo))
        return Recusado;
    const std::optional<long long> valor = LeValorAjuste(op, 2, modo);
    if (!valor)
        return Recusado;
    Documento &d = op.e.doc;
    if (d.fase == Fase::Itens)
        ImprimeNoDocumento(op, Linha("SUBTOTAL", Dinheiro(SomaItens(d))));
    if (AjustaSubtotal(op, tipo, modo, *valor, false) != 1)
        return Recusado;
    d.fase = Fase::Totalizado;
    ImprimeTotal(op);
    return 1;
}

int TotalizaRecebimentoMFD(Operacao &op)
{
    if (ConfereSubtotal(op) != 1)
        return Recusado;
    Documento &d = op.e.doc;
    if (d.fase == Fase::Totalizado)
        return 1; // already totalled
    d.fase = Fase::Totalizado;
    ImprimeNoDocumento(op, Linha("SUBTOTAL", Dinheiro(SomaItens(d))));
    ImprimeTotal(op);
    return 1;
}

// The start of the closing: a surcharge (third argument) and a discount (fourth), each
// zero or blank for none, as amounts or percentages.
int IniciaFechamentoRecebimentoNaoFiscalMFD(Operacao &op)
{
    if (ConfereSubtotal(op) != 1)
        return Recusado;
    char tipo, modo;
    if (!LeAjuste(op, 0, 1, tipo, modo))
        return Recusado;
    const std::optional<long long> acrescimo = LeValorAjuste(op, 2, modo);
    if (!acrescimo)
        return Recusado;
    const std::optional<long long> desconto = LeValorAjuste(op, 3, modo);
    if (!desconto)
        return Recusado;
    Documento &d = op.e.doc;
    if (d.fase == Fase::Itens)
        ImprimeNoDocumento(op, Linha("SUBTOTAL", Dinheiro(SomaItens(d))));
    if (AjustaSubtotal(op, 'A', modo, *acrescimo, true) != 1 ||
        AjustaSubtotal(op, 'D', modo, *desconto, true) != 1)
        return Recusado;
    d.fase = Fase::Totalizado;
    ImprimeTotal(op);
    return 1;
}

int FechaRecebimentoNaoFiscalMFD(Operacao &op)
{
    const Documento &d = op.e.doc;
    if (d.tipo != TipoDocumento::RecebimentoNaoFiscal)
        return RecusaSemRecebimento(op);
    if (!TemItemAtivo(d))
        return op.Recusa(st3::CupomNaoFiscalSemItem);
    if (d.fase == Fase::Itens || d.fase == Fase::Totalizado)
        return op.Recusa(st3::MeioPagamentoNaoIndicado);
    if (d.fase == Fase::Pagamento)
        return op.Recusa(st3::MeioPagamentoDiferenteRecebimento);
    FinalizaRecebimento(op, op.texto(0));
    return 1;
}

// Cancels the open non-fiscal receipt, or the last one finished when no document
// followed it: what it added to the day's figures is taken back.
int CancelaRecebimentoNaoFiscalMFD(Operacao &op)
{
    Estado &e = op.e;
    Documento &d = e.doc;
    UltimoNaoFiscal &nf = e.naoFiscal;
    std::string cpf, nome, endereco;
    LeConsumidor(op, 0, cpf, nome, endereco);
    if (d.tipo == TipoDocumento::RecebimentoNaoFiscal) {
        const long long total = TotalDocumento(d), pago = TotalPago(d);
        for (const Pagamento &p : d.pagamentos)
            Soma(e.ac.porForma, size_t(p.forma), -p.valor);
        if (d.fase == Fase::Pago)
            e.ac.troco -= pago - total;
        e.ac.cancelamentoNf += total;
        Incrementa(e.cont.nfc);
        e.ultimo.tipo = "NFC";
        std::string t = Centro("COMPROVANTE NÃO-FISCAL CANCELADO");
        t += Linha("VALOR CANCELADO", Moeda(e, total));
        t += LinhasConsumidor(cpf, nome, endereco);
        t += Rodape(e);
        ImprimeNoDocumento(op, t);
        d = Documento{};
        return 1;
    }
    if (DocumentoAberto(e))
        return RecusaDocumentoAberto(op);
    if (e.ultimo.tipo == "NFC")
        return op.Recusa(st3::CancelamentoJaEfetuado, st2::CancelamentoNaoPermitido);
    if (nf.cooRecebimento == 0 || e.cont.coo != nf.cooRecebimento)
        return op.Recusa(st3::CancelamentoNaoImediato, st2::CancelamentoNaoPermitido);
    if (PreparaMovimento(op) != 1)
        return Recusado;

    for (size_t i = 0; i < nf.porTotalizador.size(); ++i) {
        if (i < nf.contaTotalizador.size() && nf.contaTotalizador[i] == 0)
            continue;
        Soma(e.ac.porTotalizador, i, -nf.porTotalizador[i]);
        if (i < nf.contaTotalizador.size() && i < e.ac.contaTotalizador.size())
            e.ac.contaTotalizador[i] -= nf.contaTotalizador[i];
    }
    for (size_t i = 0; i < nf.porForma.size(); ++i)
        if (nf.porForma[i] != 0)
            Soma(e.ac.porForma, i, -nf.porForma[i]);
    e.ac.troco -= nf.trocoRecebimento;
    e.ac.acrescimoNf -= nf.acrescimoRecebimento;
    e.ac.descontoNf -= nf.descontoRecebimento;
    e.ac.cancelamentoNf += nf.totalRecebimento;
    const int cancelado = nf.cooRecebimento;
    const long long total = nf.totalRecebimento;
    nf.cooRecebimento = 0;
    nf.porTotalizador.clear();
    nf.contaTotalizador.clear();
    nf.porForma.clear();

    const int coo = ProximoCoo(e);
    Incrementa(e.cont.gnf);
    Incrementa(e.cont.nfc);
    e.ultimo.tipo = "NFC";
    e.ultimo.pagamentos.clear(); // a cancelled receipt takes no slip
    std::string t = Cabecalho(e, coo, "CANCELAMENTO DE COMPROVANTE NÃO-FISCAL");
    t += Linha("GNF:" + Num(e.cont.gnf, 6), "NFC:" + Num(e.cont.nfc, 4));
    t += Traco();
    t += Linha("COO DO DOCUMENTO CANCELADO:", Num(cancelado, 6));
    t += Linha("VALOR CANCELADO", Moeda(e, total));
    t += LinhasConsumidor(cpf, nome, endereco);
    t += Rodape(e);
    op.Imprime(t, coo, "CNF");
    return 1;
}

// One call: opens a receipt with one amount for a totalizer and an optional surcharge
// or discount, totalled and waiting for its payments.
int AbreRecebimentoNaoFiscal(Operacao &op)
{
    if (DocumentoAberto(op.e))
        return RecusaDocumentoAberto(op);
    const int tot = LeTotalizador(op, 0);
    if (tot < 0)
        return Recusado;
    const std::optional<long long> valor = LeRecebido(op, 4);
    if (!valor)
        return Recusado;
    char tipo = 'D', modo = Apara(op.texto(2)) == "%" ? '%' : '$';
    const std::optional<long long> ajuste = LeValorAjuste(op, 3, modo);
    if (!ajuste)
        return Recusado;
    if (*ajuste != 0 && !LeAjuste(op, 1, 2, tipo, modo))
        return Recusado;
    if (AbreRecebimento(op, {}, {}, {}) != 1)
        return Recusado;
    RegistraItem(op, tot, *valor);
    if (*ajuste != 0) {
        ImprimeNoDocumento(op, Linha("SUBTOTAL", Dinheiro(*valor)));
        if (AjustaSubtotal(op, tipo, modo, *ajuste, true) != 1)
            return Recusado;
    }
    op.e.doc.fase = Fase::Totalizado;
    ImprimeTotal(op);
    return 1;
}

// One call: a whole receipt of one amount for a totalizer, paid in one method.
int RecebimentoNaoFiscal(Operacao &op)
{
    if (DocumentoAberto(op.e))
        return RecusaDocumentoAberto(op);
    const int tot = LeTotalizador(op, 0);
    if (tot < 0)
        return Recusado;
    const std::optional<long long> valor = LeRecebido(op, 1);
    if (!valor)
        return Recusado;
    const std::string forma = op.texto(2);
    if (IndiceForma(op.e, forma) < 0)
        return op.Recusa(st3::FormaPagamentoNaoProgramada);
    if (AbreRecebimento(op, {}, {}, {}) != 1)
        return Recusado;
    RegistraItem(op, tot, *valor);
    op.e.doc.fase = Fase::Totalizado;
    ImprimeTotal(op);
    if (EfetuaPagamento(op, forma, *valor, {}, 1) != 1)
        return Recusado;
    FinalizaRecebimento(op, {});
    return 1;
}

// --- Supply and withdrawal ------------------------------------------------------------

// A supply or withdrawal: a non-fiscal document of its own.
int Movimento(Operacao &op, bool suprimento)
{
    Estado &e = op.e;
    if (DocumentoAberto(e))
        return RecusaDocumentoAberto(op);
    const std::optional<long long> valor = LeRecebido(op, 0);
    if (!valor)
        return Recusado;
    int forma = 0; // cash, the first method, when none is named
    if (suprimento && !Apara(op.texto(1)).empty()) {
        forma = IndiceForma(e, op.texto(1));
        if (forma < 0)
            return op.Recusa(st3::FormaPagamentoNaoProgramada);
    }
    if (PreparaMovimento(op) != 1)
        return Recusado;
    const int coo = ProximoCoo(e);
    Incrementa(e.cont.gnf);
    nlohmann::json dados = {{"operacao", suprimento ? "suprimento" : "sangria"}, {"valor", *valor}};
    std::string t = Cabecalho(e, coo, TituloNaoFiscal);
    t += Linha("GNF:" + Num(e.cont.gnf, 6));
    t += Traco();
    if (suprimento) {
        e.ac.suprimento += *valor;
        if (size_t(forma) < e.prog.formas.size()) {
            Soma(e.ac.porForma, size_t(forma), *valor);
            t += Linha("SUPRIMENTO", Dinheiro(*valor));
            t += Linha(e.prog.formas[size_t(forma)].descricao, Dinheiro(*valor));
            dados["forma"] = forma;
        }
    } else {
        e.ac.sangria += *valor;
        t += Linha("SANGRIA", Dinheiro(*valor));
    }
    t += Rodape(e);
    e.ultimo.tipo = "CNF";
    op.Imprime(t, coo, "CNF", dados.dump());
    return 1;
}

int Suprimento(Operacao &op)
{
    return Movimento(op, true);
}

int Sangria(Operacao &op)
{
    return Movimento(op, false);
}

} // namespace

void RegistraNaoFiscal()
{
    using ecf::Id;
    const struct {
        Id id;
        Manipulador m;
    } comandos[] = {
        {Id::AbreComprovanteNaoFiscalVinculado, AbreComprovanteNaoFiscalVinculado},
        {Id::AbreComprovanteNaoFiscalVinculadoMFD, AbreComprovanteNaoFiscalVinculadoMFD},
        {Id::UsaComprovanteNaoFiscalVinculadoTEF, UsaComprovanteNaoFiscalVinculadoTEF},
        {Id::FechaComprovanteNaoFiscalVinculado, FechaVinculadoOuRelatorio},
        {Id::SegundaViaNaoFiscalVinculadoMFD, SegundaViaNaoFiscalVinculadoMFD},
        {Id::ReimpressaoNaoFiscalVinculadoMFD, ReimpressaoNaoFiscalVinculadoMFD},
        {Id::EstornoNaoFiscalVinculadoMFD, EstornoNaoFiscalVinculadoMFD},
        {Id::TEF_ImprimirRespostaCartao, TEF_ImprimirRespostaCartao},
        {Id::TEF_FechaRelatorio, FechaVinculadoOuRelatorio},
        {Id::RelatorioGerencialTEF, RelatorioGerencial},
        {Id::UsaRelatorioGerencialMFDTEF, UsaRelatorioGerencialMFD},
        {Id::Suprimento, Suprimento},
        {Id::Sangria, Sangria},
        {Id::AbreRecebimentoNaoFiscalMFD, AbreRecebimentoNaoFiscalMFD},
        {Id::AbreRecebimentoNaoFiscal, AbreRecebimentoNaoFiscal},
        {Id::RecebimentoNaoFiscal, RecebimentoNaoFiscal},
        {Id::EfetuaRecebimentoNaoFiscalMFD, EfetuaRecebimentoNaoFiscalMFD},
        {Id::CancelaItemNaoFiscalMFD, CancelaItemNaoFiscalMFD},
        {Id::AcrescimoItemNaoFiscalMFD, AcrescimoItemNaoFiscalMFD},
        {Id::AcrescimoDescontoSubtotalRecebimentoMFD, AcrescimoDescontoSubtotalRecebimentoMFD},
        {Id::TotalizaRecebimentoMFD, TotalizaRecebimentoMFD},
        {Id::FechaRecebimentoNaoFiscalMFD, FechaRecebimentoNaoFiscalMFD},
        {Id::IniciaFechamentoRecebimentoNaoFiscalMFD, IniciaFechamentoRecebimentoNaoFiscalMFD},
        {Id::CancelaRecebimentoNaoFiscalMFD, CancelaRecebimentoNaoFiscalMFD},
        {Id::AbreRelatorioGerencial, AbreRelatorioGerencial},
        {Id::AbreRelatorioGerencialMFD, AbreRelatorioGerencialMFD},
        {Id::EnviarTextoCNF, EnviarTextoCNF},
        {Id::RelatorioGerencial, RelatorioGerencial},
        {Id::UsaRelatorioGerencialMFD, UsaRelatorioGerencialMFD},
        {Id::FechaRelatorioGerencial, FechaVinculadoOuRelatorio},
        {Id::FechaRelatorioXouZ, FechaVinculadoOuRelatorio},
    };
    for (const auto &c : comandos)
        Registra(c.id, c.m, Tipo::Comando);
}

} // namespace talorix
