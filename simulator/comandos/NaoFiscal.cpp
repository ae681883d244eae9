// Non-fiscal documents: the linked credit/debit slips of card payments (with their
// second copy, reprint and reversal), card responses and TEF reports, the non-fiscal
// receipts (step by step or in one call) with supply and withdrawal, and the
// management reports.
//
// The units: Vinculado.cpp (slips, card responses, TEF reports), RelatorioGerencial.cpp,
// RecebimentoNaoFiscal.cpp; this one holds what they share and their table.
#include "comandos/NaoFiscal.h"
#include "comandos/Regras.h"
#include "execucao/Papel.h"
#include "formatos/Valores.h"

#include <cctype>
#include <string>
#include <string_view>

namespace talorix {

namespace naofiscal {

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

} // namespace naofiscal

using namespace naofiscal;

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
