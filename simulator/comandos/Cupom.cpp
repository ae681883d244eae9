// The fiscal receipt: opening, item sales with their adjustments and cancellations,
// the subtotal, the closing in steps or at once, the cancellation of the open or the
// last receipt, the payment reversal and the receipt's printer options. What they
// sell, adjust and cancel is booked in the day's figures by the ledger (Razao.h).
#include "comandos/Cupom.h"
#include "comandos/Razao.h"
#include "comandos/Regras.h"
#include "execucao/Impressora.h"
#include "execucao/Papel.h"
#include "formatos/Valores.h"

#include <cctype>
#include <nlohmann/json.hpp>

namespace talorix {

namespace cupom {

std::string Json(const nlohmann::json &j)
{
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Apara(std::string s)
{
    const size_t i = s.find_first_not_of(' ');
    if (i == std::string::npos)
        return {};
    s.erase(0, i);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

bool Vazio(const std::string &s)
{
    return Apara(s).empty();
}

// A description must carry at least one letter (an accented one counts).
bool TemLetra(const std::string &utf8)
{
    for (unsigned char c : utf8)
        if (std::isalpha(c) || c >= 0x80)
            return true;
    return false;
}

// A text as the paper shows it on one line: attribute escapes (0x10 and a letter)
// dropped, line breaks and other control characters as blanks.
std::string Plano(const std::string &t)
{
    std::string r;
    for (size_t i = 0; i < t.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (c == 0x10) {
            if (i + 1 < t.size())
                i += BytesDoCaractere(t, i + 1); // the letter, accented or not, whole
        } else if (c < 0x20 || c == 0x7F)
            r += (r.empty() || r.back() == ' ') ? "" : " ";
        else
            r += char(c);
    }
    return r;
}

// An amount that may be left blank (blank is zero).
std::optional<long long> Opcional(const std::string &s, int casas)
{
    return Vazio(s) ? std::optional<long long>(0) : LeValor(s, casas);
}

// ---- reading the arguments ----

// Refuses unless a fiscal receipt is open: "CUPOM FISCAL FECHADO" with none, the
// open document's code when another one is open.
int ExigeCupom(Operacao &op)
{
    if (op.e.doc.tipo == TipoDocumento::CupomFiscal)
        return 1;
    return op.e.doc.tipo == TipoDocumento::Nenhum ? op.Recusa(st3::CupomFiscalFechado)
                                                  : RecusaDocumentoAberto(op);
}

bool SubtotalAjustado(const Documento &d)
{
    return d.acrescimoSubtotal > 0 || d.descontoSubtotal > 0;
}

// Items may be sold, adjusted and cancelled until the subtotal is taken or adjusted.
int ExigeVenda(Operacao &op, int codigo)
{
    if (int r = ExigeCupom(op); r != 1)
        return r;
    if (op.e.doc.fase != Fase::Itens || SubtotalAjustado(op.e.doc))
        return op.Recusa(codigo);
    return 1;
}

int RecusaParametro(Operacao &op)
{
    return op.Recusa(st3::TipoParametroInvalido, st2::TipoParametro);
}

// The item numbered by argument `i` ("1", "001"), not cancelled. Refuses bad digits,
// item 0 and an item that does not exist or is cancelled; gives its index or -1.
int LeItem(Operacao &op, int i, int &recusa)
{
    const std::optional<long long> n = LeInteiro(op.texto(i));
    if (!n || *n > 999) {
        recusa = RecusaParametro(op);
        return -1;
    }
    if (*n == 0) {
        recusa = op.Recusa(st3::NumeroItemNulo);
        return -1;
    }
    const std::vector<Item> &itens = op.e.doc.itens;
    if (*n > static_cast<long long>(itens.size()) || itens[size_t(*n - 1)].cancelado) {
        recusa = op.Recusa(st3::ItemInexistenteOuCancelado);
        return -1;
    }
    return int(*n - 1);
}

// A surcharge or discount given as "$" (amount, two decimals) or "%" (percentage of
// `base`, two decimals: "1000" is 10%). Refuses an unknown kind and a percentage
// above 100% (103); gives the amount in cents.
std::optional<long long> LeAjuste(Operacao &op, const std::string &tipo, const std::string &valor,
                                  long long base, int &recusa)
{
    const std::string t = Apara(tipo);
    const std::optional<long long> v = Opcional(valor, 2);
    if (!v) {
        recusa = RecusaParametro(op);
        return std::nullopt;
    }
    if (*v == 0 || t == "$")
        return *v;
    if (t == "%") {
        if (*v > 10000) {
            recusa = op.Recusa(st3::ParametroAjusteInvalido, st2::TipoParametro);
            return std::nullopt;
        }
        return static_cast<long long>((static_cast<__int128>(base) * *v + 5000) / 10000);
    }
    recusa = op.Recusa(st3::ParametroAjusteInvalido, st2::TipoParametro);
    return std::nullopt;
}

// ---- paper ----

// A unit price (hundred-thousandths of a real) with two decimals, or three when it has them.
std::string Unitario(long long v)
{
    const long long reais = v / 100000, fracao = v % 100000;
    char b[40];
    if (fracao % 1000 == 0)
        std::snprintf(b, sizeof b, "%lld,%02lld", reais, fracao / 1000);
    else
        std::snprintf(b, sizeof b, "%lld,%03lld", reais, fracao / 100);
    return b;
}

// The rate as the receipt shows it: "T18,00%", "S05,00%", "F1", "I1", "N1", "FS" ...
std::string Situacao(const Estado &e, const Item &i)
{
    if (i.posicao < 0)
        return i.totalizadorFixo[1] == 'S' ? i.totalizadorFixo : i.totalizadorFixo.substr(0, 1) + "1";
    const Aliquota &a = e.prog.aliquotas[size_t(i.posicao)];
    char b[16];
    std::snprintf(b, sizeof b, "%c%02d,%02d%%", a.tipo, a.taxa / 100, a.taxa % 100);
    return b;
}

std::string LinhaAjuste(const char *nome, long long v, bool desconto)
{
    return Linha(std::string("   ") + nome, (desconto ? "-" : "+") + Dinheiro(v));
}

std::string Consumidor(const Documento &d)
{
    std::string r;
    if (!Vazio(d.cpfCnpj))
        r += Linha("CPF/CNPJ consumidor: " + Apara(d.cpfCnpj));
    if (!Vazio(d.nome))
        r += Linha("NOME: " + Apara(d.nome));
    if (!Vazio(d.endereco))
        r += Quebra("ENDERECO: " + Apara(d.endereco));
    if (!r.empty())
        r = Traco() + r;
    return r;
}

// A message of at most eight lines.
std::string Mensagem(const std::string &texto)
{
    if (Vazio(texto))
        return {};
    std::string r = Quebra(texto);
    size_t fim = 0;
    for (int n = 0; n < MaxLinhasMensagem && fim != std::string::npos; ++n) {
        fim = r.find('\n', fim);
        if (fim != std::string::npos)
            ++fim;
    }
    if (fim != std::string::npos)
        r.erase(fim);
    return r;
}

void Imprime(Operacao &op, const std::string &linhas, const std::string &dados)
{
    op.Imprime(linhas, op.e.doc.coo, "CF", dados);
}

} // namespace cupom

using namespace cupom;

void RegistraCupom()
{
    using ecf::Id;
    const std::pair<Id, Manipulador> comandos[] = {
        {Id::AbreCupom, AbreCupom},
        {Id::AbreCupomMFD, AbreCupomMFD},
        {Id::IdentificaConsumidor, IdentificaConsumidor},
        {Id::AumentaDescricaoItem, AumentaDescricaoItem},
        {Id::UsaUnidadeMedida, UsaUnidadeMedida},
        {Id::VendeItem, VendeItem},
        {Id::VendeItemTresDecimais, VendeItemTresDecimais},
        {Id::VendeItemDepartamento, VendeItemDepartamento},
        {Id::DescontoSobreItemVendido, DescontoSobreItemVendido},
        {Id::AcrescimoDescontoItemMFD, AcrescimoDescontoItemMFD},
        {Id::CancelaItemAnterior, CancelaItemAnterior},
        {Id::CancelaItemGenerico, CancelaItemGenerico},
        {Id::CancelaAcrescimoDescontoItemMFD, CancelaAcrescimoDescontoItemMFD},
        {Id::CancelaAcrescimoDescontoSubtotalMFD, CancelaAcrescimoDescontoSubtotalMFD},
        {Id::IniciaFechamentoCupom, IniciaFechamentoCupom},
        {Id::IniciaFechamentoCupomMFD, IniciaFechamentoCupomMFD},
        {Id::AcrescimoDescontoSubtotalMFD, AcrescimoDescontoSubtotalMFD},
        {Id::TotalizaCupomMFD, TotalizaCupomMFD},
        {Id::EfetuaFormaPagamento, EfetuaFormaPagamento},
        {Id::EfetuaFormaPagamentoDescricaoForma, EfetuaFormaPagamentoDescricaoForma},
        {Id::EfetuaFormaPagamentoMFD, EfetuaFormaPagamentoMFD},
        {Id::TerminaFechamentoCupom, TerminaFechamentoCupom},
        {Id::FechaCupom, FechaCupom},
        {Id::FechaCupomResumido, FechaCupomResumido},
        {Id::AtivaDesativaCorteProximoMFD, AtivaDesativaCorteProximoMFD},
        {Id::CupomAdicionalMFD, CupomAdicionalMFD},
        {Id::ProgramaArredondamento, ProgramaArredondamento},
        {Id::ProgramaTruncamento, ProgramaTruncamento},
        {Id::CancelaCupom, CancelaCupom},
        {Id::CancelaCupomMFD, CancelaCupomMFD},
        {Id::EstornoFormasPagamento, EstornoFormasPagamento},
    };
    for (const auto &[id, m] : comandos)
        Registra(id, m, Tipo::Comando);
}

} // namespace talorix