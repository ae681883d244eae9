// The linked credit/debit slips of card payments (with their second copy, reprint and
// reversal), and the card responses and TEF reports printed in them.
//
// A slip refers to a card payment of the last receipt (UltimoDocumento::pagamentos);
// each payment takes one slip. The last slip is kept in Estado::naoFiscal for what may
// follow it: the copies and the reversal. A copy reprints the slip from the journal.
#include "comandos/NaoFiscal.h"
#include "comandos/Regras.h"
#include "execucao/Papel.h"
#include "formatos/Cp1252.h"
#include "formatos/Valores.h"

#include "Caminhos.h"

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talorix::naofiscal {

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

} // namespace talorix::naofiscal
