// The day's ledger: how the fiscal receipt's sales, adjustments and cancellations are
// booked in the day's figures, rate group by rate group.
//
// The day's figures move as the paper is printed: every item sold adds to the grand
// total and to its rate's net sales at once, and every later adjustment or
// cancellation is booked as it happens, so that at any moment
//     net sales of all rates = (grand total - grand total at the day's start)
//                              - discounts - cancellations
// and a cancelled receipt moves what it still added to its rates into cancellations.
#pragma once
#include "memoria/Estado.h"

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace talorix {

// The rate groups a receipt's sales fall in: the programmed positions, then the
// fixed totalizers.
inline constexpr int Grupos = PosicoesAliquota + 6;
using PorGrupo = std::array<long long, Grupos>;

// The group of fixed totalizer `codigo` ("FF", "II", "NN", "FS", "IS", "NS"), or -1.
int GrupoFixo(std::string_view codigo);
// The group an item's sale falls in.
int Grupo(const Item &i);
// Whether group `g` is taxed by ICMS ('T') or ISS ('S').
char TributoGrupo(const Estado &e, int g);

// Books one movement of rate group `g` in the day's figures: a sale and a surcharge
// grow the grand total; a discount and a cancellation lower the rate's net sales.
// Negative values undo (a discount cancelled).
void Lanca(Estado &e, int g, char tributo, long long venda, long long acrescimo, long long desconto,
           long long cancelamento);

// `valor` shared in proportion to `base`; what the division leaves goes to the largest
// share (the first of the largest). All zero when the base adds up to nothing.
std::vector<long long> Partilha(long long valor, std::span<const long long> base);

// What the items of the receipt add to each rate group, net of their own adjustments.
PorGrupo ItensPorGrupo(const Documento &d);
// A subtotal adjustment shared among the rate groups in proportion to their sales.
PorGrupo Rateio(const Documento &d, long long valor);
// What the open receipt adds to each rate group, subtotal adjustments included.
PorGrupo LiquidoPorGrupo(const Documento &d);

// Books a subtotal surcharge ('A') or discount ('D') given (sinal 1), cancelled
// (sinal -1, as a cancellation for a surcharge, as a discount undone for a discount).
void LancaSubtotal(Estado &e, char tipo, long long valor, int sinal);

// Moves what a receipt still adds to each rate group into the day's cancellations,
// adding them up by tax in `icms` and `iss`.
void CancelaGrupos(Estado &e, const std::vector<long long> &liquido, long long &icms, long long &iss);

} // namespace talorix
