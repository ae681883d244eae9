// What the fiscal data files share (see Arquivos.h): the file being written, fields,
// dates, ranges, the walks over the journal and the fiscal memory, and the receipts
// read back from the journal.
#include "arquivos/Arquivos.h"

#include "Caminhos.h"
#include "comandos/Razao.h"
#include "comandos/Regras.h"
#include "execucao/Entregas.h"
#include "formatos/Cp1252.h"
#include "formatos/Valores.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace talorix::arquivos {

namespace fs = std::filesystem;
using json = nlohmann::json;

// ---------------------------------------------------------------------------------
// Files

Destino ExaminaDestino(const std::string &real)
{
    // symlink_status looks at the path itself, so a broken link still exists here and then fails
    // the regular-file test below as NaoArquivo. With the error_code overloads, a failure yields a
    // status instead of throwing.
    std::error_code ec;
    const fs::file_status proprio = fs::symlink_status(real, ec);
    if (proprio.type() == fs::file_type::not_found || proprio.type() == fs::file_type::none)
        return Destino::Livre;
    const fs::file_status alvo = fs::status(real, ec);
    if (alvo.type() != fs::file_type::regular)
        return Destino::NaoArquivo;
    // Any one of the three write bits is enough: mode 0444 gives SoLeitura and 0644 gives Arquivo.
    // Only the permission bits are read, not whether this process could write.
    constexpr fs::perms escrita = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if ((alvo.permissions() & escrita) == fs::perms::none)
        return Destino::SoLeitura;
    return Destino::Arquivo;
}

// When the destination is refused, or the temporary cannot be made, f_ stays null and aberto() is
// false. Recusa then picks the answer from situacao_.
Arquivo::Arquivo(const std::string &caminhoWindows)
{
    destino_ = ecf::MapeiaCaminho(caminhoWindows);
    situacao_ = ExaminaDestino(destino_);
    if (situacao_ == Destino::NaoArquivo || situacao_ == Destino::SoLeitura)
        return;
    std::error_code ec;
    // A new file gets 0644. An existing one passes on its mode (permission, setuid, setgid and
    // sticky bits) to the temporary. If canonical fails, destino_ keeps the link's path and stat
    // still follows the link.
    mode_t modo = 0644;
    if (situacao_ == Destino::Arquivo) {
        // A link to a file writes that file; the file keeps its permissions.
        const fs::path real = fs::canonical(destino_, ec);
        if (!ec)
            destino_ = real.string();
        struct stat st {};
        if (::stat(destino_.c_str(), &st) == 0)
            modo = st.st_mode & 07777;
    }
    // A failure to create the folders is not checked here; it shows up as CriaTemporario failing.
    const fs::path pasta = fs::path(destino_).parent_path();
    if (!pasta.empty())
        fs::create_directories(pasta, ec);
    // A name of its own, made here and now: nothing that was already there is opened.
    const int fd = CriaTemporario(destino_, modo, temporario_, trava_);
    if (fd < 0)
        return;
    // On success the FILE owns fd. On failure the descriptor is closed by hand and the temporary
    // removed, leaving nothing behind but the lock, which the destructor closes.
    f_ = ::fdopen(fd, "wb");
    if (f_)
        std::setvbuf(f_, nullptr, _IOFBF, 1 << 20); // files of megabytes: fewer, larger writes
    if (!f_) {
        ::close(fd);
        std::remove(temporario_.c_str());
        temporario_.clear();
    }
}

// temporario_ is still set only when Conclui did not hand the file over, so an unfinished or
// refused file is removed here.
Arquivo::~Arquivo()
{
    if (f_)
        std::fclose(f_);
    if (!temporario_.empty())
        std::remove(temporario_.c_str());
    if (trava_ >= 0)
        ::close(trava_);
}

// The two answers separate a bad parameter from a plain failure, such as a folder that cannot be
// written.
int Arquivo::Recusa(Operacao &op) const
{
    if (situacao_ == Destino::NaoArquivo || situacao_ == Destino::SoLeitura)
        return op.Recusa(st3::ComandoNaoEfetivado, st2::TipoParametro);
    return op.Recusa(st3::ComandoNaoEfetivado);
}

// Does nothing while the file is closed, including after Termina. A short write sets erro_, which
// Termina and Conclui then report.
void Arquivo::Bytes(std::string_view b)
{
    if (f_ && !b.empty() && std::fwrite(b.data(), 1, b.size(), f_) != b.size())
        erro_ = true;
}

void Arquivo::Texto(std::string_view utf8)
{
    Bytes(Cp1252DeUtf8(utf8));
}

// For {"A","B"} the output is "A\r\nB\r\nB"? No: it is "A\r\nB\r\n". Every record gets its own
// line end, the last one included.
void Arquivo::Registros(const std::vector<std::string> &registros)
{
    for (const std::string &r : registros) {
        Bytes(r);
        Bytes("\r\n");
    }
}

// Termina can be called again and gives the first call's result without touching the file. A file
// that never opened reports failure.
bool Arquivo::Termina()
{
    if (terminado_)
        return !erro_;
    terminado_ = true;
    if (!f_)
        return erro_ = true, false;
    // On the disk before it takes the destination's name, so a power cut leaves the old
    // file or the whole new one.
    if (std::fflush(f_) != 0 || ::fsync(::fileno(f_)) != 0)
        erro_ = true;
    // fclose also closes the descriptor; its failure counts even after a good fsync.
    if (std::fclose(f_) != 0)
        erro_ = true;
    f_ = nullptr;
    return !erro_;
}

// The steps run in order: a temporary must exist, writing must end cleanly, and Substituivel must
// accept the destination. Only then is the temporary handed to EntregaAoAceitar with its lock.
bool Arquivo::Conclui()
{
    if (temporario_.empty() || !Termina() || !Substituivel(destino_))
        return false; // the destructor removes the temporary
    EntregaAoAceitar(temporario_, destino_, trava_);
    // Once the names are cleared, the destructor no longer removes the temporary or closes the
    // lock it passed on.
    temporario_.clear();
    trava_ = -1;
    return true;
}

// Only blanks and tabs are trimmed: "  a b\t" becomes "a b", and an all-blank text becomes empty.
std::string Aparado(const std::string &s)
{
    const size_t i = s.find_first_not_of(" \t");
    if (i == std::string::npos)
        return {};
    return s.substr(i, s.find_last_not_of(" \t") - i + 1);
}

std::optional<std::string> Caminho(const Operacao &op, int i)
{
    std::string c = Aparado(op.texto(i));
    if (c.empty())
        return std::nullopt;
    return c;
}

// ---------------------------------------------------------------------------------
// Fields

std::string N(long long v, int largura)
{
    // A negative value is written as zeros, for example N(-5, 3) gives "000".
    if (v < 0)
        v = 0;
    std::string s = Num(v, largura);
    // When Num's text is longer than the field, the field is filled with nines: N(12345, 4) gives
    // "9999".
    if (int(s.size()) > largura)
        s = std::string(size_t(largura), '9');
    return s;
}

std::string A(std::string_view utf8, size_t largura)
{
    return Campo(Cp1252DeUtf8(utf8), largura);
}

// Keeps ASCII digits only: "12.345-6" gives "123456".
std::string Digitos(std::string_view s)
{
    std::string r;
    for (char c : s)
        if (c >= '0' && c <= '9')
            r += c;
    return r;
}

// With too many digits the leading ones are dropped: ("12.345-678", 6) gives "345678". With too
// few, zeros fill the left: ("7", 3) gives "007".
std::string DigitosEm(std::string_view s, size_t largura)
{
    std::string d = Digitos(s);
    if (d.size() > largura)
        d.erase(0, d.size() - largura);
    return std::string(largura - d.size(), '0') + d;
}

// Values pair with fields in order. Extra values are ignored. A field without a value gets an
// empty text, which is all zeros in an N field and whatever Campo makes of an empty text in an X
// field. A number in an X field is written as its decimal text.
std::string MontaCampos(Layout layout, std::span<const Valor> valores)
{
    std::string r;
    auto v = valores.begin();
    for (const CampoFixo &c : layout) {
        const Valor &x = v != valores.end() ? *v++ : Valor(std::string());
        if (c.tipo == CampoFixo::N)
            r += std::holds_alternative<long long>(x) ? N(std::get<long long>(x), int(c.largura))
                                                      : DigitosEm(std::get<std::string>(x), c.largura);
        else
            r += std::holds_alternative<long long>(x) ? A(std::to_string(std::get<long long>(x)), c.largura)
                                                      : A(std::get<std::string>(x), c.largura);
    }
    return r;
}

// ---------------------------------------------------------------------------------
// Dates and amounts

int Aaaammdd(const std::string &ddmmyy)
{
    // Any negative result from DiaOrdenavel becomes 0.
    return std::max(DiaOrdenavel(ddmmyy), 0);
}

std::string DataDe(int aaaammdd)
{
    char b[16];
    // The last two digits are the day, the two before them the month, and the rest the year.
    std::snprintf(b, sizeof b, "%02d/%02d/%04d", aaaammdd % 100, aaaammdd / 100 % 100, aaaammdd / 10000);
    return b;
}

int DiasDoMes(int ano, int mes)
{
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian rule: a year divisible by 100 is leap only when it is also divisible by 400. `mes`
    // must be 1 to 12 to index the table.
    const bool bissexto = ano % 4 == 0 && (ano % 100 != 0 || ano % 400 == 0);
    return dias[mes - 1] + (mes == 2 && bissexto ? 1 : 0);
}

std::optional<int> DataArgumento(const std::string &s)
{
    const std::string t = Aparado(s);
    // In a ten-character text, offsets 6 and 7 are the first two digits of the year, so four-digit
    // years are only accepted from this century. Shorter forms go straight to LeData.
    if (t.size() == 10 && t.compare(6, 2, "20") != 0)
        return std::nullopt;
    const std::optional<std::string> d = LeData(t);
    if (!d)
        return std::nullopt;
    return DiaOrdenavel(*d);
}

// Grouping works on the absolute value and the sign goes in front. For 123456789 cents, Dinheiro's
// integer part "1234567" gets a dot wherever the digits remaining are a multiple of three, giving
// "1.234.567,89".
std::string ValorTexto(long long centavos)
{
    std::string d = Dinheiro(centavos < 0 ? -centavos : centavos);
    const size_t virgula = d.find(',');
    std::string inteira = d.substr(0, virgula), r;
    for (size_t i = 0; i < inteira.size(); ++i) {
        if (i && (inteira.size() - i) % 3 == 0)
            r += '.';
        r += inteira[i];
    }
    return (centavos < 0 ? "-" : "") + r + d.substr(virgula);
}

std::string Taxa(int centesimos)
{
    return Dinheiro(centesimos) + "%";
}

long long Imposto(long long base, int taxa)
{
    // Cents times hundredths of a percent, divided by 10000; adding 5000 rounds halves up. For
    // base 333 at 1800: (599400 + 5000) / 10000 = 60 cents, where the exact value is 59.94.
    return (base * taxa + 5000) / 10000;
}

long long VendaLiquida(const Reducao &z)
{
    // Adds six fields of z.ac and every per-rate position.
    long long t = z.ac.ff + z.ac.ii + z.ac.nn + z.ac.fs + z.ac.is + z.ac.ns;
    for (long long v : z.ac.porAliquota)
        t += v;
    return t;
}

// ---------------------------------------------------------------------------------
// Ranges

bool Faixa::contem(const RegistroMfd &r) const
{
    // Tudo and Crz ranges accept every record.
    switch (tipo) {
    case Coo:
        return r.coo >= ini && r.coo <= fim;
    case Data: {
        const int d = DiaOrdenavel(r.data);
        return d >= ini && d <= fim;
    }
    default:
        return true;
    }
}

// Assuming Num zero-fills, {Coo, 1, 250} reads "COO 000001 A 000250".
std::string Faixa::descricao() const
{
    switch (tipo) {
    case Coo:
        return "COO " + Num(ini, 6) + " A " + Num(fim, 6);
    case Data:
        return "DE " + DataDe(ini) + " A " + DataDe(fim);
    case Crz:
        return "CRZ " + Num(ini, 4) + " A " + Num(fim, 4);
    default:
        return "TOTAL";
    }
}

// Both ends are parsed before anything is checked, so a bad start is reported first. Equal dates
// give a single-day range.
int LeFaixaData(Operacao &op, const std::string &ini, const std::string &fim, Faixa &f)
{
    const std::optional<int> a = DataArgumento(ini), b = DataArgumento(fim);
    if (!a)
        return op.Recusa(st3::DataInicialInvalida, st2::TipoParametro);
    if (!b || *b < *a)
        return op.Recusa(st3::DataFinalInvalida, st2::TipoParametro);
    f = {Faixa::Data, *a, *b};
    return 1;
}

int LeFaixaNumero(Operacao &op, Faixa::Tipo tipo, const std::string &ini, const std::string &fim, int erroIni,
                  int erroFim, Faixa &f)
{
    // A trimmed text longer than the allowed digits, or one that is not a number, counts as 0 and
    // is refused as a bad start. For example, COO "1234567" has seven digits and is refused. An
    // end equal to the start is accepted.
    const size_t digitos = tipo == Faixa::Crz ? 4 : 6;
    const std::string ti = Aparado(ini), tf = Aparado(fim);
    const long long a = ti.size() <= digitos ? LeInteiro(ti).value_or(0) : 0;
    const long long b = tf.size() <= digitos ? LeInteiro(tf).value_or(0) : 0;
    if (a < 1)
        return op.Recusa(erroIni, st2::TipoParametro);
    if (b < a)
        return op.Recusa(erroFim, st2::TipoParametro);
    f = {tipo, int(a), int(b)};
    return 1;
}

int LeFaixaDownload(Operacao &op, const std::string &tipo, const std::string &ini, const std::string &fim,
                    Faixa &f)
{
    const std::string t = Aparado(tipo);
    // Kind "0" resets the range to Tudo, 0 to 0.
    if (t == "0") {
        f = {};
        return 1;
    }
    if (t == "1")
        return LeFaixaData(op, ini, fim, f);
    if (t == "2")
        return LeFaixaNumero(op, Faixa::Coo, ini, fim, st3::TipoParametroInvalido, st3::TipoParametroInvalido,
                             f);
    return op.Recusa(st3::TipoParametroInvalido, st2::TipoParametro);
}

// ---------------------------------------------------------------------------------
// Walks

void PercorreMfd(Banco &b, const Estado &e, const Faixa &f,
                 const std::function<void(const RegistroMfd &)> &fn)
{
    // The journal is kept in COO order and read by COO slices. The days of a date range
    // are not walked one by one: the journal is read once and each record kept or not
    // by its own date (the clock may have been set back, so dates alone do not bound
    // the COOs).
    int ini = 0, fim = std::max(e.cont.coo, 0);
    // A COO range is capped at the current COO, but its start is not moved. Tudo and Data ranges
    // walk from COO 0 to the current one.
    if (f.tipo == Faixa::Coo)
        ini = f.ini, fim = std::min(f.fim, fim);
    // For COOs 1 to 600 the slices are 1–250, 251–500 and 501–600.
    for (int c = ini; c <= fim; c += FatiaCoo)
        for (const RegistroMfd &r : b.MfdPorCoo(c, std::min(fim, c + FatiaCoo - 1)))
            if (f.tipo != Faixa::Data || f.contem(r))
                fn(r);
}

constexpr int FatiaCrz = 500;

void PercorreReducoes(Banco &b, const Faixa &f, const std::function<void(const Reducao &)> &fn)
{
    if (f.tipo == Faixa::Data) {
        // The fiscal memory has an index by day: one query a month keeps each answer small.
        for (int mes = f.ini / 100; mes <= f.fim / 100;) {
            const int ini = std::max(f.ini, mes * 100 + 1), fim = std::min(f.fim, mes * 100 + 31);
            for (const Reducao &z : b.ReducoesPorData(ini, fim))
                fn(z);
            // Month 12 rolls over to month 01 of the next year: (YYYY + 1) * 100 + 1.
            mes = mes % 100 == 12 ? (mes / 100 + 1) * 100 + 1 : mes + 1;
        }
        return;
    }
    // Without a CRZ range, CRZ 1 to 9999 is walked in 20 queries of 500.
    int ini = 1, fim = 9999;
    if (f.tipo == Faixa::Crz)
        ini = f.ini, fim = f.fim;
    for (int c = ini; c <= fim; c += FatiaCrz)
        for (const Reducao &z : b.ReducoesPorCrz(c, std::min(fim, c + FatiaCrz - 1)))
            fn(z);
}

// The stored first COO wins. Otherwise the previous reduction's COO plus one is used, never past
// this reduction's own COO: with a previous 120 and this 130, the result is 121. With no earlier
// reduction found, the result is z.coo itself.
int CooInicial(Banco &b, const Reducao &z)
{
    if (z.cooInicial > 0)
        return z.cooInicial;
    if (z.crz > 1)
        for (const Reducao &anterior : b.ReducoesPorCrz(z.crz - 1, z.crz - 1))
            return std::min(anterior.coo + 1, z.coo);
    return z.coo;
}

const std::vector<Aliquota> &AliquotasDe(const Reducao &z, const Estado &e)
{
    // A reduction with no rate table of its own falls back to the currently programmed one.
    return z.aliquotas.empty() ? e.prog.aliquotas : z.aliquotas;
}

// ---------------------------------------------------------------------------------
// Receipts

namespace {

// A float is truncated toward zero (3.9 gives 3). A string goes through LeInteiro, and on failure
// the default is used. true and false give 1 and 0. null, arrays and objects give the default.
long long Inteiro(const json &j, const char *chave, long long padrao = 0)
{
    const auto it = j.find(chave);
    if (it == j.end())
        return padrao;
    if (it->is_number_integer() || it->is_number_unsigned())
        return it->get<long long>();
    if (it->is_number_float())
        return (long long)(it->get<double>());
    if (it->is_string()) {
        const std::optional<long long> v = LeInteiro(it->get<std::string>());
        return v ? *v : padrao;
    }
    if (it->is_boolean())
        return it->get<bool>() ? 1 : 0;
    return padrao;
}

// A number comes back as its JSON text, so 12 gives "12". Anything other than a string or a number
// gives an empty text.
std::string Texto(const json &j, const char *chave)
{
    const auto it = j.find(chave);
    if (it == j.end())
        return {};
    if (it->is_string())
        return it->get<std::string>();
    if (it->is_number())
        return it->dump();
    return {};
}

// A key counts when it is present and neither null nor false, so {"item":0} and {"item":""} both
// count.
bool Tem(const json &j, const char *chave)
{
    const auto it = j.find(chave);
    return it != j.end() && !it->is_null() && !(it->is_boolean() && !it->get<bool>());
}

// The rate group of an item read back, as the printer's ledger booked it.
int GrupoDe(const ItemLido &i)
{
    // A recorded position inside 0 to PosicoesAliquota-1 is used as is. Otherwise the group is
    // taken from the rate text, and a negative result falls back to group 0.
    if (i.posicao >= 0 && i.posicao < PosicoesAliquota)
        return i.posicao;
    const int g = GrupoFixo(i.aliquota);
    return g < 0 ? 0 : g;
}

} // namespace

// Cancelled items add 0 through valor().
long long CupomLido::Subtotal() const
{
    long long t = 0;
    for (const ItemLido &i : itens)
        t += i.valor();
    return t;
}

void CupomLido::Rateia()
{
    // Group weights use item values, so cancelled items weigh nothing in either split.
    std::vector<long long> porGrupo(Grupos, 0);
    for (const ItemLido &i : itens)
        porGrupo[size_t(GrupoDe(i))] += i.valor();
    // `campo` picks which share field receives the split. An amount of zero or less leaves the
    // items untouched, and groups whose share is 0 are skipped.
    auto reparte = [&](long long valor, long long ItemLido::*campo) {
        if (valor <= 0)
            return;
        const std::vector<long long> grupos = Partilha(valor, porGrupo);
        for (int g = 0; g < Grupos; ++g) {
            if (grupos[size_t(g)] == 0)
                continue;
            std::vector<ItemLido *> doGrupo;
            std::vector<long long> base;
            for (ItemLido &i : itens)
                if (GrupoDe(i) == g)
                    doGrupo.push_back(&i), base.push_back(i.valor());
            const std::vector<long long> partes = Partilha(grupos[size_t(g)], base);
            for (size_t k = 0; k < doGrupo.size(); ++k)
                doGrupo[k]->*campo += partes[k];
        }
    };
    // Shares are reset first, so calling Rateia again, as Cupons does on every call, gives the
    // same shares instead of adding to them.
    for (ItemLido &i : itens)
        i.rateioAcrescimo = i.rateioDesconto = i.rateioAcrescimoCancelado = 0;
    reparte(acrescimoSubtotal, &ItemLido::rateioAcrescimo);
    // A cancelled subtotal surcharge is spread twice, into rateioAcrescimo and
    // rateioAcrescimoCancelado, so it cancels out in liquidoRateado. A cancelled discount is 0
    // through DescontoSubtotal() and spreads nothing.
    if (acrescimoSubtotalCancelado)
        reparte(acrescimoSubtotal, &ItemLido::rateioAcrescimoCancelado);
    reparte(DescontoSubtotal(), &ItemLido::rateioDesconto);
}

LeitorCupons::LeitorCupons(std::function<void(const CupomLido &)> concluido)
    : concluido_(std::move(concluido))
{
}

// Receipts go out in COO order, since std::map sorts by key. Without a callback the receipts are
// simply dropped.
void LeitorCupons::Conclui()
{
    if (concluido_)
        for (auto &[coo, c] : cupons_) {
            c.Rateia();
            concluido_(c);
        }
    cupons_.clear();
}

// Gives a copy; the receipts stay held.
std::map<int, CupomLido> LeitorCupons::Cupons()
{
    for (auto &[coo, c] : cupons_)
        c.Rateia();
    return cupons_;
}

CupomLido &LeitorCupons::Cupom(const RegistroMfd &r)
{
    // operator[] creates an empty receipt on its first record; coo == 0 marks it as new, and coo,
    // date and time are taken from that record.
    CupomLido &c = cupons_[r.coo];
    if (c.coo == 0) {
        c.coo = r.coo;
        c.data = r.data;
        c.hora = r.hora;
    }
    return c;
}

void LeitorCupons::Registro(const RegistroMfd &r)
{
    if (r.dados.empty())
        return;
    // Parsed without exceptions: text that is not JSON yields a discarded value and the record is
    // skipped.
    const json j = json::parse(r.dados, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        return;
    // Only the last receipt can still change (be cancelled, have a payment reversed),
    // and a newer one has started: the older ones are handed over.
    const bool novo = Tem(j, "abreCupom") || (Tem(j, "item") && !cupons_.count(r.coo));
    // The handover happens before this record is applied, so the new receipt starts in an empty
    // map. It also happens for records that the type test below then skips.
    if (concluido_ && novo)
        Conclui();
    // Only a fiscal receipt's own records build it; a cancellation or a payment reversal
    // that follows it names it by its COO.
    if (r.tipo != "CF" && !Tem(j, "cancelaCupom") && !Tem(j, "estorno"))
        return;
    if (Tem(j, "cancelaCupom")) {
        // The "coo" key defaults to the record's own COO. A cancellation of a receipt already
        // handed over changes nothing.
        const auto it = cupons_.find(int(Inteiro(j, "coo", r.coo)));
        if (it != cupons_.end())
            it->second.cancelado = true;
    } else if (Tem(j, "estorno")) {
        const auto it = cupons_.find(int(Inteiro(j, "coo", r.coo)));
        if (it == cupons_.end())
            return;
        // Taken from the origin's payments, the latest first, as the printer takes it.
        std::vector<PagamentoLido> &p = it->second.pagamentos;
        const std::string origem = Texto(j, "origem");
        // With payments A 50, B 30 and A 40, a reversal of 60 from A takes all of the last A 40
        // and then 20 of the first A, leaving 30 of it.
        long long falta = Inteiro(j, "valor");
        for (auto q = p.rbegin(); q != p.rend() && falta > 0; ++q)
            if (q->forma == origem) {
                const long long t = std::min(falta, q->valor - q->estornado);
                q->estornado += t;
                falta -= t;
            }
        // The payment to the destination carries the full reversal value, whatever was found to
        // take.
        p.push_back({Texto(j, "destino"), Inteiro(j, "valor"), 0});
    } else if (Tem(j, "abreCupom") || Tem(j, "consumidor")) {
        CupomLido &c = Cupom(r);
        // CCF is set only when present, but cpfCnpj and nome are overwritten, with empty text when
        // absent.
        if (Tem(j, "ccf"))
            c.ccf = int(Inteiro(j, "ccf"));
        c.cpfCnpj = Texto(j, "cpfCnpj");
        c.nome = Texto(j, "nome");
    } else if (Tem(j, "item")) {
        CupomLido &c = Cupom(r);
        ItemLido i;
        i.numero = int(Inteiro(j, "item"));
        i.codigo = Texto(j, "codigo");
        i.descricao = Texto(j, "descricao");
        i.unidade = Texto(j, "unidade");
        i.aliquota = Texto(j, "aliquota");
        // Without "posicao" the item gets -1, and its group then comes from the rate text.
        i.posicao = int(Inteiro(j, "posicao", -1));
        const std::string t = Texto(j, "tributo");
        // Only a "tributo" starting with S or s gives 'S'; anything else, absence included, gives
        // 'T'.
        i.tributo = !t.empty() && (t[0] == 'S' || t[0] == 's') ? 'S' : 'T';
        i.quantidade = Inteiro(j, "quantidade");
        i.unitario = Inteiro(j, "unitario");
        i.total = Inteiro(j, "total");
        i.acrescimo = Inteiro(j, "acrescimo");
        i.desconto = Inteiro(j, "desconto");
        c.itens.push_back(std::move(i));
    } else if (Tem(j, "ajusteItem") || Tem(j, "cancelaAjusteItem")) {
        // An adjustment of an item sets its surcharge or discount; its cancellation
        // takes away the ones it names (a cancelled surcharge is kept as such).
        const bool cancela = Tem(j, "cancelaAjusteItem");
        // Every item with that number is changed. Each amount changes only when the record gives
        // it above zero.
        const long long n = Inteiro(j, cancela ? "cancelaAjusteItem" : "ajusteItem");
        const long long acr = Inteiro(j, "acrescimo"), des = Inteiro(j, "desconto");
        for (ItemLido &i : Cupom(r).itens) {
            if (i.numero != n)
                continue;
            if (acr > 0) {
                // A surcharge of 50 that is cancelled leaves acrescimo 0 and adds 50 to
                // acrescimoCancelado.
                if (cancela)
                    i.acrescimoCancelado += i.acrescimo;
                i.acrescimo = cancela ? 0 : acr;
            }
            if (des > 0)
                i.desconto = cancela ? 0 : des;
        }
    } else if (Tem(j, "cancelaItem")) {
        const long long n = Inteiro(j, "cancelaItem");
        for (ItemLido &i : Cupom(r).itens)
            if (i.numero == n)
                i.cancelado = true;
    } else if (Tem(j, "ajusteSubtotal")) {
        CupomLido &c = Cupom(r);
        const std::string t = Texto(j, "ajusteSubtotal");
        // Any text other than "A" counts as a discount. A later adjustment of the same kind
        // replaces the amount, while primeiroAjuste keeps the first kind given.
        const char tipo = t == "A" ? 'A' : 'D';
        (tipo == 'A' ? c.acrescimoSubtotal : c.descontoSubtotal) = Inteiro(j, "valor");
        if (c.primeiroAjuste == ' ')
            c.primeiroAjuste = tipo;
    } else if (Tem(j, "cancelaAjusteSubtotal")) {
        CupomLido &c = Cupom(r);
        // Only the flags change; the amounts stay for AcrescimoSubtotal, DescontoSubtotal and
        // Rateia to read.
        if (Inteiro(j, "acrescimo") > 0)
            c.acrescimoSubtotalCancelado = true;
        if (Inteiro(j, "desconto") > 0)
            c.descontoSubtotalCancelado = true;
    } else if (Tem(j, "pagamento")) {
        Cupom(r).pagamentos.push_back({Texto(j, "pagamento"), Inteiro(j, "valor"), 0});
    } else if (Tem(j, "fimCupom")) {
        CupomLido &c = Cupom(r);
        c.fechado = true;
        // A closing record without "ccf" keeps the CCF already read.
        c.ccf = int(Inteiro(j, "ccf", c.ccf));
    }
}

Situacao SituacaoDe(const ItemLido &i, const std::vector<Aliquota> &aliquotas, const Estado &e)
{
    // A recorded position inside this table is used. Otherwise LeAliquota reads the rate text for
    // a position, a fixed code, and, when valid, the tax kind.
    int posicao = i.posicao;
    std::string fixo;
    char tributo = i.tributo;
    if (posicao < 0 || posicao >= int(aliquotas.size())) {
        const CodigoAliquota c = LeAliquota(e, i.aliquota);
        posicao = c.posicao;
        fixo = c.fixo;
        if (c.valido)
            tributo = c.tributo;
    }
    if (!fixo.empty()) {
        // A fixed code whose second letter is 'S' is a service. Any other code is named by its
        // first letter.
        if (fixo[1] == 'S')
            return {"ISS", 0};
        return {std::string(1, fixo[0]), 0};
    }
    // A position outside the given table is looked up in the currently programmed table.
    const std::vector<Aliquota> &tabela =
        posicao >= 0 && posicao < int(aliquotas.size()) ? aliquotas : e.prog.aliquotas;
    if (posicao >= 0 && posicao < int(tabela.size())) {
        const Aliquota &a = tabela[size_t(posicao)];
        if (a.tipo == 'S')
            return {"ISS", 0};
        // The rate goes in four digits: 1800 gives "1800", with 1800 as the rate.
        return {N(a.taxa, 4), a.taxa};
    }
    // With no position in either table, the item's kind decides between ISS and N.
    return {tributo == 'S' ? "ISS" : "N", 0};
}

std::map<int, CupomLido> CuponsDoDia(Banco &b, const Estado &e, const Reducao &z)
{
    LeitorCupons l;
    // The walk runs from the day's first COO to the reduction's COO. No callback is given, so
    // every receipt stays held for Cupons.
    PercorreMfd(b, e, {Faixa::Coo, CooInicial(b, z), z.coo}, [&](const RegistroMfd &r) { l.Registro(r); });
    return l.Cupons();
}

} // namespace talorix::arquivos

namespace talorix {

// Registers the functions of each of the four file families.
void RegistraArquivos()
{
    arquivos::RegistraSintegra();
    arquivos::RegistraRegistrosEletronicos();
    arquivos::RegistraImagens();
    arquivos::RegistraLeituras();
}

} // namespace talorix
