// The day's ledger (see Razao.h).
#include "comandos/Razao.h"

#include "comandos/Regras.h"

#include <algorithm>

namespace talorix {

namespace {

// Maps a group to its accumulator. The programmed positions give a negative offset and index
// porAliquota directly, while the six groups after them take ff, ii, nn, fs, is and ns in the
// order of GrupoFixo's table.
long long &Acumulado(Acumuladores &a, int g)
{
    switch (g - PosicoesAliquota) {
    case 0:
        return a.ff;
    case 1:
        return a.ii;
    case 2:
        return a.nn;
    case 3:
        return a.fs;
    case 4:
        return a.is;
    case 5:
        return a.ns;
    default:
        return a.porAliquota[size_t(g)];
    }
}

} // namespace

int GrupoFixo(std::string_view codigo)
{
    // The order must match Acumulado's cases. For example, "NN" gives PosicoesAliquota + 2, which
    // books into a.nn.
    static constexpr std::string_view fixos[6] = {"FF", "II", "NN", "FS", "IS", "NS"};
    for (int k = 0; k < 6; ++k)
        if (codigo == fixos[k])
            return PosicoesAliquota + k;
    return -1;
}

int Grupo(const Item &i)
{
    if (i.posicao >= 0)
        return i.posicao;
    const int g = GrupoFixo(i.totalizadorFixo);
    // An item with no position and an unknown fixed code falls into group 0.
    return g < 0 ? 0 : g;
}

char TributoGrupo(const Estado &e, int g)
{
    // FF, II and NN are ICMS ('T'), and FS, IS and NS are ISS ('S'). A position past the
    // programmed rates counts as ICMS.
    if (g >= PosicoesAliquota)
        return g >= PosicoesAliquota + 3 ? 'S' : 'T';
    return size_t(g) < e.prog.aliquotas.size() ? e.prog.aliquotas[size_t(g)].tipo : 'T';
}

void Lanca(Estado &e, int g, char tributo, long long venda, long long acrescimo, long long desconto,
           long long cancelamento)
{
    Acumuladores &a = e.ac;
    // Net sales move by the full balance, but the grand total only by sale and surcharge. This
    // keeps the header's equation with discounts and cancellations on their own side.
    Acumulado(a, g) += venda + acrescimo - desconto - cancelamento;
    e.grandeTotal += venda + acrescimo;
    const bool iss = tributo == 'S';
    (iss ? a.acrescimoIss : a.acrescimoIcms) += acrescimo;
    (iss ? a.descontoIss : a.descontoIcms) += desconto;
    (iss ? a.cancelamentoIss : a.cancelamentoIcms) += cancelamento;
}

std::vector<long long> Partilha(long long valor, std::span<const long long> base)
{
    std::vector<long long> r(base.size(), 0);
    long long total = 0;
    size_t maior = 0;
    for (size_t k = 0; k < base.size(); ++k) {
        total += base[k];
        if (base[k] > base[maior])
            maior = k;
    }
    if (total <= 0 || base.empty())
        return r;
    long long dado = 0;
    for (size_t k = 0; k < base.size(); ++k) {
        // The __int128 product keeps valor * base from overflowing before the division truncates.
        // For example, 100 over {1,1,1} gives 33 each with dado 99, and the strict > above leaves
        // maior at 0, giving {34,33,33}.
        r[k] = static_cast<long long>(static_cast<__int128>(valor) * base[k] / total);
        dado += r[k];
    }
    r[maior] += valor - dado;
    return r;
}

PorGrupo ItensPorGrupo(const Documento &d)
{
    PorGrupo r{};
    for (const Item &i : d.itens)
        r[size_t(Grupo(i))] += ValorItem(i);
    return r;
}

PorGrupo Rateio(const Documento &d, long long valor)
{
    const std::vector<long long> partes = Partilha(valor, ItensPorGrupo(d));
    PorGrupo r{};
    std::copy(partes.begin(), partes.end(), r.begin());
    return r;
}

PorGrupo LiquidoPorGrupo(const Documento &d)
{
    PorGrupo r = ItensPorGrupo(d);
    // Both adjustments are shared on the items' own sales, so neither one's share depends on the
    // other.
    if (!d.acrescimoSubtotalCancelado && d.acrescimoSubtotal > 0) {
        const PorGrupo a = Rateio(d, d.acrescimoSubtotal);
        for (int g = 0; g < Grupos; ++g)
            r[size_t(g)] += a[size_t(g)];
    }
    if (!d.descontoSubtotalCancelado && d.descontoSubtotal > 0) {
        const PorGrupo a = Rateio(d, d.descontoSubtotal);
        for (int g = 0; g < Grupos; ++g)
            r[size_t(g)] -= a[size_t(g)];
    }
    return r;
}

void LancaSubtotal(Estado &e, char tipo, long long valor, int sinal)
{
    const PorGrupo r = Rateio(e.doc, valor);
    for (int g = 0; g < Grupos; ++g) {
        const long long v = r[size_t(g)];
        if (v == 0)
            continue;
        const char t = TributoGrupo(e, g);
        // A cancelled surcharge is booked as a cancellation, so the grand total keeps it. A
        // cancelled discount is a negative discount, which restores net sales.
        if (tipo == 'A')
            sinal > 0 ? Lanca(e, g, t, 0, v, 0, 0) : Lanca(e, g, t, 0, 0, 0, v);
        else
            Lanca(e, g, t, 0, 0, sinal * v, 0);
    }
}

void CancelaGrupos(Estado &e, const std::vector<long long> &liquido, long long &icms, long long &iss)
{
    // Only the first liquido.size() groups are read. The icms and iss totals are added to, never
    // reset here.
    for (int g = 0; g < Grupos && size_t(g) < liquido.size(); ++g) {
        const long long v = liquido[size_t(g)];
        if (v == 0)
            continue;
        const char t = TributoGrupo(e, g);
        Lanca(e, g, t, 0, 0, 0, v);
        (t == 'S' ? iss : icms) += v;
    }
}

} // namespace talorix
