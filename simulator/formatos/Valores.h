// How the printer reads the numbers it is given and writes the fields it answers.
#pragma once
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace talorix {

// Whether `s` is one or more decimal digits and nothing else.
bool SoDigitos(std::string_view s);

// An amount or quantity as the console sends it: digits with at most one decimal
// comma ("0000000100,00", "1,5") or digits alone with `casas` implied decimals
// ("00000000010000"), blanks around it ignored. Gives the value in units of 10^-casas
// (a comma with more decimals than `casas` is refused); nothing for anything else.
std::optional<long long> LeValor(std::string_view s, int casas);

// A whole number of digits only (blanks around it ignored); nothing otherwise.
std::optional<long long> LeInteiro(std::string_view s);

// `v` in decimal, zero-padded to `largura` digits (a negative value as its digits).
std::string Num(long long v, int largura);

// `s` cut or padded with blanks to exactly `largura` characters (bytes).
std::string Campo(std::string_view s, size_t largura);

// Cents as the paper shows them: "1234,56" (with "-" before a negative amount).
std::string Dinheiro(long long centavos);

// Thousandths as a quantity on paper: "1", "1,5", "0,125".
std::string Quantidade(long long milesimos);

// The printer's clock: the system clock, moved by TALORIX_RELOGIO seconds when that
// variable is set (so a test or a demonstration can reach tomorrow), or standing at
// the moment TALORIX_RELOGIO="@<seconds since 1970>" gives (so a replay meets the
// moments of its recording). During a call, the moment the call began: everything one
// call prints and stores carries one time.
std::time_t Relogio();

// Holds the clock at the system clock's present second for the call that begins, or
// lets it run again (`fixo` false).
void FixaRelogioDaChamada(bool fixo);

// The printer's clock: today as DDMMYY, now as HHMMSS, and DDMMYY of a day `dias` away.
std::string Hoje();
std::string Agora();
std::string DiaRelativo(int dias);
// "DD/MM/YYYY" and "HH:MM:SS" of DDMMYY and HHMMSS texts, for the paper.
std::string DataImpressa(const std::string &ddmmyy);
std::string HoraImpressa(const std::string &hhmmss);
// A date as the console sends it, "dd/mm/yy" or "dd/mm/yyyy" (or DDMMYY), as DDMMYY;
// nothing when it is not a real date.
std::optional<std::string> LeData(std::string_view s);

} // namespace talorix
