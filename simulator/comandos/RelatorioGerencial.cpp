// The management reports: opened plainly or by their index, with text sent to them.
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

// --- Management reports ---------------------------------------------------------------

// Opens management report `indice` (1 for the first programmed).
int AbreRelatorio(Operacao &op, long long indice)
{
    Estado &e = op.e;
    // Any open document blocks a new report before the index is examined.
    if (DocumentoAberto(e))
        return RecusaDocumentoAberto(op);
    // The printer's limit is checked first, then the programmed table, where a blank description
    // counts as not programmed.
    if (indice < 1 || indice > MaxRelatorios)
        return op.Recusa(st3::RelatorioGerencialInvalido);
    const size_t i = size_t(indice - 1);
    if (i >= e.prog.relatorios.size() || Apara(e.prog.relatorios[i]).empty())
        return op.Recusa(st3::RelatorioGerencialNaoProgramado);
    // PreparaMovimento has already issued its own refusal, so only Recusado is passed on.
    if (PreparaMovimento(op) != 1)
        return Recusado;
    // All checks precede this call, so a refused report consumes no COO or counter.
    const int coo = ProximoCoo(e);
    Incrementa(e.cont.grg);
    Incrementa(e.cont.gnf);
    Conta(e.ac.contaRelatorio, i);
    e.doc = Documento{};
    e.doc.tipo = TipoDocumento::Gerencial;
    e.doc.coo = coo;
    e.doc.indiceRelatorio = int(indice);
    e.ultimo.tipo = "RG ";

    std::string t = Cabecalho(e, coo, TituloGerencial);
    t += Linha("GNF:" + Num(e.cont.gnf, 6) + "  GRG:" + Num(e.cont.grg, 6),
               "CER:" + Num(e.ac.contaRelatorio[i], 4));
    t += Linha(Num(indice, 2) + " " + e.prog.relatorios[i]);
    t += Traco();
    ImprimeNoDocumento(op, t);
    return 1;
}

int AbreRelatorioGerencial(Operacao &op)
{
    return AbreRelatorio(op, 1);
}

int AbreRelatorioGerencialMFD(Operacao &op)
{
    // The index comes from the first parameter, and text that is not an integer is refused as a
    // parameter type error.
    const std::optional<long long> indice = LeInteiro(op.texto(0));
    if (!indice)
        return op.Recusa(st3::RelatorioGerencialInvalido, st2::TipoParametro);
    return AbreRelatorio(op, *indice);
}

// A text for the open management report; `abre`: the first programmed report is
// opened when none is open.
int TextoRelatorio(Operacao &op, bool abre)
{
    Estado &e = op.e;
    // Text is accepted with a report open, or with nothing open when abre allows opening report 1;
    // an open slip is refused even with abre.
    if (e.doc.tipo != TipoDocumento::Gerencial && !(abre && e.doc.tipo == TipoDocumento::Nenhum))
        return RecusaSemVinculadoOuRelatorio(op);
    // Escapes are checked before any report is opened, so bad text leaves no empty report behind.
    if (ConfereEscapes(op, op.bruto(0)) != 1)
        return Recusado;
    if (e.doc.tipo == TipoDocumento::Nenhum && AbreRelatorio(op, 1) != 1)
        return Recusado;
    ImprimeNoDocumento(op, Quebra(op.texto(0)));
    return 1;
}

int RelatorioGerencial(Operacao &op)
{
    return TextoRelatorio(op, true);
}

int UsaRelatorioGerencialMFD(Operacao &op)
{
    return TextoRelatorio(op, false);
}

// A text for the open management report or slip.
int EnviarTextoCNF(Operacao &op)
{
    const TipoDocumento t = op.e.doc.tipo;
    // Takes the same text path as TextoRelatorio, but also accepts slips and never opens a
    // document.
    if (t != TipoDocumento::Gerencial && t != TipoDocumento::Vinculado)
        return RecusaSemVinculadoOuRelatorio(op);
    if (ConfereEscapes(op, op.bruto(0)) != 1)
        return Recusado;
    ImprimeNoDocumento(op, Quebra(op.texto(0)));
    return 1;
}

} // namespace talorix::naofiscal
