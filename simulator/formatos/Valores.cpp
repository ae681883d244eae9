/*
 * Reads the numbers and dates the console sends, formats fields for the paper, and keeps the
 * printer's clock. The clock's one piece of shared state, momentoDaChamada, is set by
 * FixaRelogioDaChamada. Relogio reads it, or the system clock when it is zero, then applies
 * TALORIX_RELOGIO, and Hoje, Agora and DiaRelativo format what Relogio gives in local time.
 */
#include "formatos/Valores.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace talorix {

namespace {

// Only spaces are trimmed; a tab left in the text makes it fail SoDigitos.
std::string_view Apara(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

std::string Formata(const std::tm &t, const char *fmt)
{
    char b[32];
    std::strftime(b, sizeof b, fmt, &t);
    return b;
}

std::tm Local(std::time_t t)
{
    std::tm r{};
    localtime_r(&t, &r);
    return r;
}

} // namespace

namespace {

std::time_t momentoDaChamada = 0; // set only by the dispatcher, under its lock

// The system clock's second, read precisely: time() reads a coarse clock that may still
// give the past second a few milliseconds into the next, and a call would then carry
// another second than the moment a recording of it took.
std::time_t SegundoDoSistema()
{
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return t.tv_sec;
}

} // namespace

void FixaRelogioDaChamada(bool fixo)
{
    momentoDaChamada = fixo ? SegundoDoSistema() : 0;
}

std::time_t Relogio()
{
    // Zero means no call holds the clock. "@" replaces even a held moment; any other value is an
    // offset in seconds, so "86400" reads one day ahead, and text strtoll cannot read adds 0.
    std::time_t t = momentoDaChamada ? momentoDaChamada : SegundoDoSistema();
    if (const char *d = std::getenv("TALORIX_RELOGIO")) {
        if (*d == '@')
            return std::time_t(std::strtoll(d + 1, nullptr, 10));
        t += std::strtoll(d, nullptr, 10);
    }
    return t;
}

bool SoDigitos(std::string_view s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

std::optional<long long> LeInteiro(std::string_view s)
{
    s = Apara(s);
    // At most 17 digits keep v * 10 + digit within long long.
    if (!SoDigitos(s) || s.size() > 17)
        return std::nullopt;
    long long v = 0;
    for (char c : s)
        v = v * 10 + (c - '0');
    return v;
}

std::optional<long long> LeValor(std::string_view s, int casas)
{
    s = Apara(s);
    const size_t virgula = s.find(',');
    if (virgula == std::string_view::npos)
        return LeInteiro(s);
    // With casas 2, "1,5" splits into "1" and "5", padded to "150", so 150; ",5" takes "0" as the
    // whole part and gives 50.
    std::string_view inteira = s.substr(0, virgula), fracao = s.substr(virgula + 1);
    if (fracao.find(',') != std::string_view::npos || int(fracao.size()) > casas)
        return std::nullopt;
    if (inteira.empty())
        inteira = "0";
    std::string digitos(inteira);
    digitos += fracao;
    digitos.append(size_t(casas) - fracao.size(), '0');
    // The whole part is checked only by LeInteiro, on the joined digits.
    if (!fracao.empty() && !SoDigitos(fracao))
        return std::nullopt;
    return LeInteiro(digitos);
}

std::string Num(long long v, int largura)
{
    char b[40];
    // The sign is dropped: -42 with largura 5 gives "00042".
    std::snprintf(b, sizeof b, "%0*lld", largura, v < 0 ? -v : v);
    return b;
}

std::string Campo(std::string_view s, size_t largura)
{
    std::string r(s.substr(0, largura));
    r.resize(largura, ' ');
    return r;
}

std::string Dinheiro(long long c)
{
    char b[40];
    // -1234 gives "-12,34" and 5 gives "0,05".
    std::snprintf(b, sizeof b, "%s%lld,%02lld", c < 0 ? "-" : "", (c < 0 ? -c : c) / 100,
                  (c < 0 ? -c : c) % 100);
    return b;
}

std::string Quantidade(long long m)
{
    std::string r = std::to_string(m / 1000);
    if (long long f = m % 1000) {
        char b[8];
        std::snprintf(b, sizeof b, "%03lld", f);
        std::string d = b;
        // Trailing zeros of the thousandths are cut: 1500 gives "1,5" and 125 gives "0,125".
        d.erase(d.find_last_not_of('0') + 1);
        r += "," + d;
    }
    return r;
}

std::string Hoje()
{
    return Formata(Local(Relogio()), "%d%m%y");
}

std::string Agora()
{
    return Formata(Local(Relogio()), "%H%M%S");
}

std::string DiaRelativo(int dias)
{
    std::tm t = Local(Relogio());
    t.tm_mday += dias;
    t.tm_hour = 12; // away from any daylight-saving edge
    t.tm_isdst = -1;
    // mktime carries a day past the month's end, so the 31st plus 1 becomes the 1st of the next
    // month.
    std::mktime(&t);
    return Formata(t, "%d%m%y");
}

std::string DataImpressa(const std::string &d)
{
    if (d.size() < 6)
        return d;
    // The century is always written as 20.
    return d.substr(0, 2) + "/" + d.substr(2, 2) + "/20" + d.substr(4, 2);
}

std::string HoraImpressa(const std::string &h)
{
    if (h.size() < 6)
        return h;
    return h.substr(0, 2) + ":" + h.substr(2, 2) + ":" + h.substr(4, 2);
}

std::optional<std::string> LeData(std::string_view s)
{
    s = Apara(s);
    std::string d, m, a;
    if (s.size() == 6 && SoDigitos(s)) {
        d = s.substr(0, 2), m = s.substr(2, 2), a = s.substr(4, 2);
    } else if ((s.size() == 8 || s.size() == 10) && s[2] == '/' && s[5] == '/') {
        d = s.substr(0, 2), m = s.substr(3, 2), a = s.substr(s.size() - 2, 2);
        // In the 10-character form the first two year digits only have to be digits; the year is
        // taken from the last two.
        if (s.size() == 10 && !SoDigitos(s.substr(6, 2)))
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (!SoDigitos(d) || !SoDigitos(m) || !SoDigitos(a))
        return std::nullopt;
    // The year for the leap-year test is 2000 plus the last two digits, even when four were given:
    // "29/02/2024" passes and gives "290224".
    const int dia = std::stoi(d), mes = std::stoi(m), ano = 2000 + std::stoi(a);
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mes < 1 || mes > 12 || dia < 1)
        return std::nullopt;
    const bool bissexto = ano % 4 == 0 && (ano % 100 != 0 || ano % 400 == 0);
    if (dia > dias[mes - 1] + (mes == 2 && bissexto ? 1 : 0))
        return std::nullopt;
    return d + m + a;
}

} // namespace talorix
