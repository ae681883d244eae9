// What the units of the fiscal receipt share: its limits, the readers of its
// arguments, the pieces of its paper, and its commands, which RegistraCupom (Cupom.cpp)
// enters in the printer's table.
#pragma once
#include "comandos/Regras.h"
#include "execucao/Impressora.h"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace talorix::cupom {

inline constexpr int MaxItens = 300;                 // items one receipt takes
inline constexpr long long MaxValor = 99999999999LL; // 11 digits of cents
inline constexpr int MaxLinhasMensagem = 8;          // lines of a closing message

std::string Json(const nlohmann::json &j);
// A text without its leading and trailing blanks; Vazio: nothing else in it.
std::string Apara(std::string s);
bool Vazio(const std::string &s);
// A description must carry at least one letter (an accented one counts).
bool TemLetra(const std::string &utf8);
// A text as the paper shows it on one line: attribute escapes (0x10 and a letter)
// dropped, line breaks and other control characters as blanks.
std::string Plano(const std::string &t);
// An amount that may be left blank (blank is zero).
std::optional<long long> Opcional(const std::string &s, int casas);

// Refuses unless a fiscal receipt is open: "CUPOM FISCAL FECHADO" with none, the
// open document's code when another one is open.
int ExigeCupom(Operacao &op);
bool SubtotalAjustado(const Documento &d);
// Items may be sold, adjusted and cancelled until the subtotal is taken or adjusted.
int ExigeVenda(Operacao &op, int codigo = st3::CupomJaSubtotalizado);
int RecusaParametro(Operacao &op);
// The item numbered by argument `i` ("1", "001"), not cancelled. Refuses bad digits,
// item 0 and an item that does not exist or is cancelled; gives its index or -1.
int LeItem(Operacao &op, int i, int &recusa);
// A surcharge or discount given as "$" (amount, two decimals) or "%" (percentage of
// `base`, two decimals: "1000" is 10%). Refuses an unknown kind and a percentage
// above 100% (103); gives the amount in cents.
std::optional<long long> LeAjuste(Operacao &op, const std::string &tipo, const std::string &valor,
                                  long long base, int &recusa);

// A unit price (hundred-thousandths of a real) with two decimals, or three when it has them.
std::string Unitario(long long v);
// The rate as the receipt shows it: "T18,00%", "S05,00%", "F1", "I1", "N1", "FS" ...
std::string Situacao(const Estado &e, const Item &i);
std::string LinhaAjuste(const char *nome, long long v, bool desconto);
std::string Consumidor(const Documento &d);
// A message of at most eight lines.
std::string Mensagem(const std::string &texto);
// Prints `linhas` as part of the open receipt.
void Imprime(Operacao &op, const std::string &linhas, const std::string &dados = {});

// Checks the consumer's identification as the printer takes it: CPF/CNPJ up to 20
// characters, name up to 30, address up to 80.
int LeConsumidor(Operacao &op, int iCpf, int iNome, int iEndereco);

// The commands.
int AbreCupom(Operacao &op);
int AbreCupomMFD(Operacao &op);
int IdentificaConsumidor(Operacao &op);
int AumentaDescricaoItem(Operacao &op);
int UsaUnidadeMedida(Operacao &op);
int VendeItem(Operacao &op);
int VendeItemTresDecimais(Operacao &op);
int VendeItemDepartamento(Operacao &op);
int DescontoSobreItemVendido(Operacao &op);
int AcrescimoDescontoItemMFD(Operacao &op);
int CancelaItemAnterior(Operacao &op);
int CancelaItemGenerico(Operacao &op);
int CancelaAcrescimoDescontoItemMFD(Operacao &op);
int CancelaAcrescimoDescontoSubtotalMFD(Operacao &op);
int IniciaFechamentoCupom(Operacao &op);
int IniciaFechamentoCupomMFD(Operacao &op);
int AcrescimoDescontoSubtotalMFD(Operacao &op);
int TotalizaCupomMFD(Operacao &op);
int EfetuaFormaPagamento(Operacao &op);
int EfetuaFormaPagamentoDescricaoForma(Operacao &op);
int EfetuaFormaPagamentoMFD(Operacao &op);
int TerminaFechamentoCupom(Operacao &op);
int FechaCupom(Operacao &op);
int FechaCupomResumido(Operacao &op);
int AtivaDesativaCorteProximoMFD(Operacao &op);
int CupomAdicionalMFD(Operacao &op);
int ProgramaArredondamento(Operacao &op);
int ProgramaTruncamento(Operacao &op);
int CancelaCupom(Operacao &op);
int CancelaCupomMFD(Operacao &op);
int EstornoFormasPagamento(Operacao &op);

} // namespace talorix::cupom
