// Rules the printer's commands share: the fiscal day, the document counter, and the
// lookup of the programmed tables by what the console sends.
#pragma once
#include "execucao/Impressora.h"

#include <string>
#include <string_view>

namespace talorix {

// Whether a Z reduction must be made before any fiscal movement: the day was closed
// or its movement date is not today.
bool ReducaoPendente(const Estado &e);

// Before a document that makes movement (receipt, non-fiscal receipt, slip, report,
// X reading): refuses with "AGUARDANDO RZ" (66) while a Z reduction is pending, with
// "BLOQUEIO POR RZ" (63) after the day's Z reduction until the date changes, and opens
// the fiscal day when it is closed. Gives 1 when the document may start.
int PreparaMovimento(Operacao &op);

// Starts a new document: the next COO (the day's first when the day has none yet),
// and the date and time of the last document; the last receipt can no longer be
// cancelled. Gives the new COO.
int ProximoCoo(Estado &e);

// Whether any document (receipt, non-fiscal receipt, slip, report) is open.
bool DocumentoAberto(const Estado &e);

// Refuses because a document is open, with the code that names the document:
// fiscal receipt 7, non-fiscal receipt 48, slip 82, management report 42.
int RecusaDocumentoAberto(Operacao &op);

// The payment method named `descricao` (compared without case and without trailing
// blanks), or given by its index as digits ("01"); -1 when none is programmed.
int IndiceForma(const Estado &e, std::string_view descricao);

// A tax rate code as the console sends it: "T1800"/"S0500" (type and rate), "1800"
// (an ICMS rate), "01".."16" (a position), or a fixed totalizer "FF", "II", "NN"
// (ICMS) and "FS", "IS", "NS" (ISS), also with a leading "T"/"S" letter ("TFF").
struct CodigoAliquota {
    bool valido = false; // the text has the form of a rate code
    int posicao = -1;    // programmed position, -1 when none or a fixed totalizer
    std::string fixo;    // "FF", "II", "NN", "FS", "IS", "NS" for a fixed totalizer
    char tributo = 'T';  // 'T' ICMS or 'S' ISS
};
CodigoAliquota LeAliquota(const Estado &e, std::string_view codigo);

// Adds `v` to entry `i` of a per-method or per-totalizer accumulator, growing it first.
void Soma(std::vector<long long> &acumulador, size_t i, long long v);
void Conta(std::vector<int> &contador, size_t i);

// What the open document (fiscal or non-fiscal receipt) adds up to: its items net of
// their adjustments and cancellations, with the subtotal's surcharge and discount; and
// what has been paid in it so far.
long long ValorItem(const Item &i);      // total + surcharge - discount; 0 when cancelled
long long SomaItens(const Documento &d); // its items: the subtotal before its adjustments
long long TotalDocumento(const Documento &d);
long long TotalPago(const Documento &d);

// One payment in the open fiscal or non-fiscal receipt, once its subtotal is taken
// (Fase::Totalizado or Fase::Pagamento): method `forma` (by name or index, as
// IndiceForma reads it), `valor` in cents. Records it, adds it to the day's figures
// for that method, prints its line, and when the payments reach the total moves the
// document to Fase::Pago with its change (Acumuladores::troco). Refuses an unknown
// method (20), a zero amount (90), an amount over 11 digits (148), a document not yet
// totalled (23), one already paid (22), and no receipt open (8).
int EfetuaPagamento(Operacao &op, const std::string &forma, long long valor, const std::string &mensagem,
                    int parcelas);

} // namespace talorix
