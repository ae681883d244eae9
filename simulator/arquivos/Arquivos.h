// What the units that write the printer's fiscal data files share: the file being
// written, the fixed-width fields and their layouts, dates and amounts, the ranges a
// command asks for, the walks over the journal and the fiscal memory, and the fiscal
// receipts as the journal records them.
//
// The files come in families, each in its own unit:
//  - Sintegra.cpp: the Sintegra records (types 10, 11, 60, 75, 90);
//  - RegistrosEletronicos.cpp: the regulatory electronic records E01 to E21, the CAT 52
//    file and the fiscal memory reproduction;
//  - Imagens.cpp: the binary images of the software, the fiscal memory and the journal,
//    and the journal's text form;
//  - Leituras.cpp: the text readings (fiscal memory readings, summary map, document
//    capture, goods and services table).
//
// None of these commands prints: they read the state, the fiscal memory and the
// journal, and write a file. A file is written under a temporary name and takes its own
// name only once complete and once the command is accepted (stored, for a command that
// changes the state), so a refused command leaves any earlier file as it was and no new
// one. What a kill leaves under a temporary name is removed when the port next opens.
#pragma once
#include "execucao/Impressora.h"
#include "memoria/Banco.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace talorix::arquivos {

// The software's build date and time, as the software image and the records that name
// the software carry them.
inline constexpr const char *DataSoftware = "20240102";
inline constexpr const char *HoraSoftware = "090000";

// ---------------------------------------------------------------------------------
// Files

// Where a path names a file the printer may write or read.
enum class Destino {
    Livre,      // nothing there yet
    Arquivo,    // a regular file (or a link to one)
    NaoArquivo, // a folder, a device, a pipe, a socket, a link to one or a broken link
    SoLeitura,  // a regular file without any write permission
};
Destino ExaminaDestino(const std::string &real);

// A file being written: under a temporary name of its own in the destination's folder
// (created when missing), NAME.talorix-XXXXXX, until the command that wrote it is
// accepted and the file takes its name (see execucao/Entregas.h). A destination that exists and
// is not a regular file, or is read-only, is never opened nor replaced: `aberto()` is
// false and `recusa()` tells why. A link to a regular file writes the file it names.
class Arquivo {
public:
    explicit Arquivo(const std::string &caminhoWindows);
    ~Arquivo();
    Arquivo(const Arquivo &) = delete;
    Arquivo &operator=(const Arquivo &) = delete;

    bool aberto() const { return f_ != nullptr; }
    // Refuses the command for a file that could not be opened: the destination is not
    // a regular file or is read-only (a parameter that names the wrong thing), or the
    // folder cannot be written.
    int Recusa(Operacao &op) const;

    void Bytes(std::string_view b);
    // A UTF-8 text, written in 1252.
    void Texto(std::string_view utf8);
    // Records, each ending in CR LF.
    void Registros(const std::vector<std::string> &registros);

    // Ends writing without giving the file its name; the written bytes can be read at
    // `temporario()` until Conclui or the end. False when anything failed.
    bool Termina();
    // The file is complete: it takes its name when the command is accepted. False when
    // anything failed (the temporary goes).
    bool Conclui();
    const std::string &temporario() const { return temporario_; }

private:
    std::string destino_, temporario_;
    Destino situacao_ = Destino::Livre;
    FILE *f_ = nullptr;
    int trava_ = -1; // the lock on the temporary file
    bool erro_ = false, terminado_ = false;
};

// A text argument with its blanks around removed.
std::string Aparado(const std::string &s);
// The path in argument `i`: nothing when blank.
std::optional<std::string> Caminho(const Operacao &op, int i);

// ---------------------------------------------------------------------------------
// Fixed-width records

// A field of a fixed-width record: numbers right-aligned and zero-filled (a value too
// large shows as nines, a negative one as zero), texts in 1252 left-aligned and
// blank-filled.
struct CampoFixo {
    const char *nome;
    size_t largura;
    enum Tipo { N, X } tipo;
};
using Layout = std::span<const CampoFixo>;
using Valor = std::variant<long long, std::string>;

// The record of `layout` with one value per field, in order.
std::string MontaCampos(Layout layout, std::span<const Valor> valores);
// The same, with as many values as the layout has fields (checked when compiled).
template <size_t Campos> std::string Monta(const CampoFixo (&layout)[Campos], const Valor (&valores)[Campos])
{
    return MontaCampos(layout, valores);
}
// The width of a record of `layout`.
constexpr size_t LarguraDe(Layout layout)
{
    size_t n = 0;
    for (const CampoFixo &c : layout)
        n += c.largura;
    return n;
}

// `v` in `largura` digits, zero-filled; a value too large for the field shows as nines.
std::string N(long long v, int largura);
// An alphanumeric field: the UTF-8 text in 1252, cut or blank-filled to `largura` bytes.
std::string A(std::string_view utf8, size_t largura);
std::string Digitos(std::string_view s);
// The digits of `s`, right-aligned and zero-filled to `largura` (the last ones kept
// when there are more).
std::string DigitosEm(std::string_view s, size_t largura);

// ---------------------------------------------------------------------------------
// Dates and amounts

// YYYYMMDD of a DDMMYY date (0 for none).
int Aaaammdd(const std::string &ddmmyy);
// DD/MM/YYYY of a YYYYMMDD number.
std::string DataDe(int aaaammdd);
int DiasDoMes(int ano, int mes);
// A date argument ("dd/mm/yy", "dd/mm/yyyy" of this century, or DDMMYY) as YYYYMMDD.
std::optional<int> DataArgumento(const std::string &s);
// Amounts as they show in a text report: "1.234,56".
std::string ValorTexto(long long centavos);
// A rate as "18,00%".
std::string Taxa(int centesimos);
// The tax at `taxa` hundredths of a percent on `base` cents, rounded.
long long Imposto(long long base, int taxa);
// What a reduction's day sold net of discounts and cancellations.
long long VendaLiquida(const Reducao &z);

// ---------------------------------------------------------------------------------
// Ranges

// What part of the journal or the fiscal memory a command asks for.
struct Faixa {
    enum Tipo { Tudo, Coo, Data, Crz } tipo = Tudo;
    int ini = 0, fim = 0; // COO or CRZ numbers, or YYYYMMDD days
    bool contem(const RegistroMfd &r) const;
    std::string descricao() const;
};

// A date range: refuses a start that is not a date (52), an end that is not one or
// that comes before the start (53).
int LeFaixaData(Operacao &op, const std::string &ini, const std::string &fim, Faixa &f);
// A range of numbers (COO, up to six digits, or CRZ, up to four): a bad start is
// refused with `erroIni`, a bad end or one before the start with `erroFim`.
int LeFaixaNumero(Operacao &op, Faixa::Tipo tipo, const std::string &ini, const std::string &fim, int erroIni,
                  int erroFim, Faixa &f);
// The range of a download or journal formatting: kind "0" the whole journal, "1"
// dates, "2" COO numbers; any other kind is refused (4).
int LeFaixaDownload(Operacao &op, const std::string &tipo, const std::string &ini, const std::string &fim,
                    Faixa &f);

// ---------------------------------------------------------------------------------
// Walks over the journal and the fiscal memory

inline constexpr int FatiaCoo = 250;

// Calls `fn` with every journal record of the range, in order, reading the journal in
// slices so that a long range costs time, not memory. A date range is one pass over
// the journal, whatever the number of days it spans.
void PercorreMfd(Banco &b, const Estado &e, const Faixa &f,
                 const std::function<void(const RegistroMfd &)> &fn);
// Calls `fn` with every fiscal memory record of the range, in order.
void PercorreReducoes(Banco &b, const Faixa &f, const std::function<void(const Reducao &)> &fn);
// The first COO of a reduction's day.
int CooInicial(Banco &b, const Reducao &z);
const std::vector<Aliquota> &AliquotasDe(const Reducao &z, const Estado &e);

// ---------------------------------------------------------------------------------
// Fiscal receipts as the journal records them

struct ItemLido {
    int numero = 0;
    std::string codigo, descricao, unidade, aliquota;
    int posicao = -1;
    char tributo = 'T';
    long long quantidade = 0, unitario = 0, total = 0; // thousandths, 10^-5 real, cents
    long long acrescimo = 0, desconto = 0;             // in force
    long long acrescimoCancelado = 0;                  // surcharges given and then cancelled
    bool cancelado = false;
    // The item's share of the receipt's subtotal surcharge and discount, and of a
    // subtotal surcharge cancelled (see CupomLido::Rateia).
    long long rateioAcrescimo = 0, rateioDesconto = 0, rateioAcrescimoCancelado = 0;

    // Net of its own adjustments, as the receipt's subtotal counts it (0 once cancelled).
    long long valor() const { return cancelado ? 0 : total + acrescimo - desconto; }
    // Net of its own adjustments, cancelled or not.
    long long liquido() const { return total + acrescimo - desconto; }
    // Net of its own adjustments and of its share of the subtotal's.
    long long liquidoRateado() const
    {
        return liquido() + rateioAcrescimo - rateioAcrescimoCancelado - rateioDesconto;
    }
};

struct PagamentoLido {
    std::string forma;
    long long valor = 0, estornado = 0;
};

struct CupomLido {
    int coo = 0, ccf = 0;
    std::string data, hora;
    std::string cpfCnpj, nome;
    std::vector<ItemLido> itens;
    long long acrescimoSubtotal = 0, descontoSubtotal = 0;
    bool acrescimoSubtotalCancelado = false, descontoSubtotalCancelado = false;
    char primeiroAjuste = ' '; // 'A' or 'D': the subtotal adjustment given first
    std::vector<PagamentoLido> pagamentos;
    bool fechado = false, cancelado = false;

    // Whether it was cancelled before it closed.
    bool canceladoAberto() const { return cancelado && !fechado; }
    // Its items net of their own adjustments.
    long long Subtotal() const;
    // The subtotal surcharge and discount in force.
    long long AcrescimoSubtotal() const { return acrescimoSubtotalCancelado ? 0 : acrescimoSubtotal; }
    long long DescontoSubtotal() const { return descontoSubtotalCancelado ? 0 : descontoSubtotal; }
    long long Total() const { return Subtotal() + AcrescimoSubtotal() - DescontoSubtotal(); }
    // Spreads the subtotal surcharge and discount (and a cancelled surcharge) over the
    // items: first over the rate groups in proportion to what their items add, as the
    // printer books them on its totalizers (what the division leaves goes to the largest
    // group), then over each group's items in proportion to their value (what is left
    // goes to the largest item). The shares of the items of a group add up to the
    // group's share exactly.
    void Rateia();
};

// Builds the fiscal receipts of a stretch of journal from what its records mean:
// receipts opened, items sold, adjusted and cancelled, subtotal adjustments, payments
// and their reversal, receipts closed and cancelled. A record that says nothing
// readable is passed over.
class LeitorCupons {
public:
    // With `concluido`, each receipt is handed over (spread, see CupomLido::Rateia) as
    // soon as no later record can change it (a newer receipt has started) and
    // forgotten, so a long stretch of journal takes the memory of two receipts;
    // Conclui hands over the rest.
    explicit LeitorCupons(std::function<void(const CupomLido &)> concluido = {});
    void Registro(const RegistroMfd &r);
    void Conclui();
    // The receipts read so far, spread, when no `concluido` was given.
    std::map<int, CupomLido> Cupons();

private:
    CupomLido &Cupom(const RegistroMfd &r);
    std::function<void(const CupomLido &)> concluido_;
    std::map<int, CupomLido> cupons_;
};

// How an item is taxed, as the Sintegra records name it: the ICMS rate in four digits
// ("1800"), "F", "I" or "N" for the fixed ICMS totalizers, "ISS" for a service, and the
// ICMS rate itself in `taxa` (0 when nothing is due).
struct Situacao {
    std::string codigo;
    int taxa = 0;
};
Situacao SituacaoDe(const ItemLido &i, const std::vector<Aliquota> &aliquotas, const Estado &e);

// The receipts of a reduction's day.
std::map<int, CupomLido> CuponsDoDia(Banco &b, const Estado &e, const Reducao &z);

// ---------------------------------------------------------------------------------
// What the units give each other

// Leituras.cpp: a fiscal memory reading into `a`, from the reductions `percorre`
// gives: complete or simplified. Gives the number of reductions read.
int EscreveLeituraMemoria(Arquivo &a, const Estado &e, bool completa, const std::string &faixa,
                          const std::function<void(const std::function<void(const Reducao &)> &)> &percorre);

// Imagens.cpp: the fiscal memory image and reading an image back.
struct CabecalhoImagem {
    std::string serie, serieMfd, data, hora;
    char faixa = '\0';
};
enum class Leitura { Ok, Ausente, NaoArquivo, Corrompido };
// Writes the whole fiscal memory as an image into `a`.
void GravaMemoriaFiscal(Operacao &op, Arquivo &a);
// Reads the image at `real` (a path of this machine) with magic `magia`: the whole file
// is checked first, and only a sound file has its records given to `fn`, in order.
Leitura LeImagem(const std::string &real, const char *magia, CabecalhoImagem &cab,
                 const std::function<bool(std::string_view)> &fn);

// The registrations of each unit's functions.
void RegistraSintegra();
void RegistraRegistrosEletronicos();
void RegistraImagens();
void RegistraLeituras();

} // namespace talorix::arquivos
