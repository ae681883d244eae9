// What the units of the non-fiscal documents share: their limits and titles, small
// helpers for their arguments and paper, and their commands, which RegistraNaoFiscal
// (NaoFiscal.cpp) enters in the printer's table.
#pragma once
#include "execucao/Impressora.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talorix::naofiscal {

inline constexpr int MaxItensNaoFiscais = 999;
inline constexpr long long MaxValor = 99999999999LL; // 11 digits of cents
inline constexpr long long MaxPercentual = 9999;     // 99,99%
// The largest card response file the printer takes (bytes).
inline constexpr std::uintmax_t MaxRespostaCartao = 256 * 1024;

inline const char *const TituloVinculado = "COMPROVANTE CREDITO OU DEBITO";
inline const char *const TituloEstorno = "ESTORNO DE COMPROVANTE CREDITO OU DEBITO";
inline const char *const TituloNaoFiscal = "COMPROVANTE NÃO-FISCAL";
inline const char *const TituloGerencial = "RELATÓRIO GERENCIAL";

void Incrementa(int &contador);
std::string Apara(std::string_view s);
std::string Maiusculas(std::string s);
int ContaLinhas(const std::string &t);
// `centesimos` hundredths of a percent of `base`, rounded to the cent.
long long Percentual(long long base, long long centesimos);
std::string Moeda(const Estado &e, long long centavos);
const char *TipoImpresso(TipoDocumento t);
// Prints `texto` as part of the open document, counting its lines.
void ImprimeNoDocumento(Operacao &op, const std::string &texto);
// Texts for the printer: the attribute escape 0x10 must be followed by its letter.
int ConfereEscapes(Operacao &op, const std::string &bruto);
// The consumer's identification from arguments i, i + 1 and i + 2.
void LeConsumidor(const Operacao &op, int i, std::string &cpf, std::string &nome, std::string &endereco);
std::string LinhasConsumidor(const std::string &cpf, const std::string &nome, const std::string &endereco);
// An amount argument: refused (4) when it is not an amount of at most 11 digits of cents.
std::optional<long long> LeQuantia(Operacao &op, int i);
// Refuses a text for a slip or report when neither is open: 101, or the code of the
// document that is open instead.
int RecusaSemVinculadoOuRelatorio(Operacao &op);

// The commands.
int AbreComprovanteNaoFiscalVinculado(Operacao &op);
int AbreComprovanteNaoFiscalVinculadoMFD(Operacao &op);
int AbreRecebimentoNaoFiscal(Operacao &op);
int AbreRecebimentoNaoFiscalMFD(Operacao &op);
int AbreRelatorioGerencial(Operacao &op);
int AbreRelatorioGerencialMFD(Operacao &op);
int AcrescimoDescontoSubtotalRecebimentoMFD(Operacao &op);
int AcrescimoItemNaoFiscalMFD(Operacao &op);
int CancelaItemNaoFiscalMFD(Operacao &op);
int CancelaRecebimentoNaoFiscalMFD(Operacao &op);
int EfetuaRecebimentoNaoFiscalMFD(Operacao &op);
int EnviarTextoCNF(Operacao &op);
int EstornoNaoFiscalVinculadoMFD(Operacao &op);
int FechaRecebimentoNaoFiscalMFD(Operacao &op);
int FechaVinculadoOuRelatorio(Operacao &op);
int IniciaFechamentoRecebimentoNaoFiscalMFD(Operacao &op);
int RecebimentoNaoFiscal(Operacao &op);
int ReimpressaoNaoFiscalVinculadoMFD(Operacao &op);
int RelatorioGerencial(Operacao &op);
int Sangria(Operacao &op);
int SegundaViaNaoFiscalVinculadoMFD(Operacao &op);
int Suprimento(Operacao &op);
int TEF_ImprimirRespostaCartao(Operacao &op);
int TotalizaRecebimentoMFD(Operacao &op);
int UsaComprovanteNaoFiscalVinculadoTEF(Operacao &op);
int UsaRelatorioGerencialMFD(Operacao &op);

} // namespace talorix::naofiscal
