/*
 * Replays a recorded trace against a library and reports where the library answers otherwise.
 * Reproduz pulls lines from a LeitorLinhas and hands each one to a Reprodutor, which parses it as
 * a call and fills the reused Lugares. It can then set the clock and the panel and refuse file
 * names outside the folder, calls the function through Chama, and compares the result and every
 * output with the recording. Divergences are counted by function in a Relatorio, and only the
 * first is kept whole. Regras, read line by line from a rules file, names the results and outputs
 * the comparison skips.
 */
#include "Reproducao.h"

#include "Caminhos.h"
#include "Chamada.h"
#include "Confinamento.h"
#include "formatos/Cp1252.h"
#include "memoria/EstadoFisico.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string_view>
#include <unordered_map>
#include <utility>

using ecf::I;
using ecf::N;
using ecf::O;
using ecf::R;
using ecf::T;

namespace reproducao {

using Json = nlohmann::ordered_json;

namespace {

// Built once, on first use. Each key views the name in the static ecf::Funcoes table. If two
// entries have the same name, emplace keeps the first.
const std::unordered_map<std::string_view, ecf::Id> &IdsPorNome()
{
    static const std::unordered_map<std::string_view, ecf::Id> m = [] {
        std::unordered_map<std::string_view, ecf::Id> r;
        for (int i = 0; i < ecf::TotalFuncoes; ++i)
            r.emplace(ecf::Funcoes[i].nome, ecf::Id(i));
        return r;
    }();
    return m;
}

std::optional<ecf::Id> IdDe(const std::string &nome)
{
    const auto &m = IdsPorNome();
    const auto it = m.find(nome);
    return it == m.end() ? std::nullopt : std::optional(it->second);
}

// Whether the arrays and objects of `texto` nest deeper than `maximo`, counted outside
// the strings: looked at before the line is parsed, so that no deep value is built.
bool ProfundaDemais(std::string_view texto, int maximo)
{
    // Brackets inside strings are not counted, and an escaped quote does not end a string. For
    // example, `{"a":[[1]]}` reaches level 3, while `{"a":"[[["}` reaches only level 1.
    int nivel = 0;
    bool emTexto = false, escape = false;
    for (const char c : texto) {
        if (emTexto) {
            if (escape)
                escape = false;
            else if (c == '\\')
                escape = true;
            else if (c == '"')
                emTexto = false;
        } else if (c == '"') {
            emTexto = true;
        } else if (c == '[' || c == '{') {
            if (++nivel > maximo)
                return true;
        } else if (c == ']' || c == '}') {
            --nivel;
        }
    }
    return false;
}

// An integer that fits in an int: a larger one is not cut to fit.
std::optional<int> Inteiro(const Json &j)
{
    // Unsigned values are tested first because is_number_integer is also true for them. This way
    // 4294967295 gives no value instead of wrapping to -1. Floating-point numbers and non-numbers
    // give no value.
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        return v <= std::uint64_t(INT_MAX) ? std::optional(int(v)) : std::nullopt;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        return v >= INT_MIN && v <= INT_MAX ? std::optional(int(v)) : std::nullopt;
    }
    return std::nullopt;
}

std::string Arg(int i)
{
    return "o argumento " + std::to_string(i);
}

// The places of one call, kept from call to call so a long trace allocates nothing
// new once its largest call has been seen.
struct Lugares {
    // Set by Prepara and read by Saida, so Saida is only meaningful for the call most recently
    // prepared.
    const ecf::DescrFuncao *d = nullptr;
    // A JSON null in the recording becomes a null pointer passed to the library.
    bool nulo[ecf::MaxArgs]{};
    std::string texto[ecf::MaxArgs];
    int inteiro[ecf::MaxArgs]{};
    // Each text output gets tamanho + 1 bytes, all zero before "in" is copied in.
    std::vector<char> buffer[ecf::MaxArgs];
    // The pointer that the library may point at a text of its own.
    char *referencia[ecf::MaxArgs]{};

    // Picks, at compile time from the argument's kind, what the library receives: the text or the
    // integer itself, or a pointer into this place. The result is null when the recorded argument
    // was null. The pointers stay valid only until the next Prepara.
    template <class K> ecf::Raw<K> Para(int i)
    {
        constexpr ecf::Tipo t = ecf::Arg<K>::tipo;
        if constexpr (t == ecf::Tipo::TextoEntrada)
            return nulo[i] ? nullptr : texto[i].c_str();
        else if constexpr (t == ecf::Tipo::InteiroEntrada)
            return inteiro[i];
        else if constexpr (t == ecf::Tipo::InteiroSaida)
            return nulo[i] ? nullptr : &inteiro[i];
        else if constexpr (t == ecf::Tipo::TextoSaida)
            return nulo[i] ? nullptr : buffer[i].data();
        else
            return nulo[i] ? nullptr : &referencia[i];
    }

    // The recorded line's arguments into the places, each output holding what the
    // caller's place held before the call ("in"; zero without it); an empty text when
    // they fit, else what is wrong with them.
    std::string Prepara(const ecf::DescrFuncao &f, const Json &args)
    {
        d = &f;
        // The recorded argument count must match the declared one exactly. Extra or missing
        // arguments make the line skipped, not a divergence.
        if (!args.is_array() || args.size() != size_t(f.nargs))
            return "\"args\" não é uma lista de " + std::to_string(f.nargs) + " argumentos";
        for (int i = 0; i < f.nargs; ++i) {
            const Json &a = args[size_t(i)];
            const ecf::DescrArg &k = f.args[i];
            nulo[i] = a.is_null();
            const bool saida = k.tipo != ecf::Tipo::TextoEntrada && k.tipo != ecf::Tipo::InteiroEntrada;
            const Json *out = nullptr, *in = nullptr;
            // A non-null output must be an object holding "out"; "in" is optional.
            if (saida && !nulo[i]) {
                if (!a.is_object() || !a.contains("out"))
                    return Arg(i) + " é uma saída e não é {\"out\": ...}";
                out = &a["out"];
                if (const auto p = a.find("in"); p != a.end())
                    in = &*p;
            }
            switch (k.tipo) {
            case ecf::Tipo::TextoEntrada:
                // Text inputs are turned from the trace's UTF-8 into code page 1252, the form the
                // library receives.
                if (!nulo[i] && !a.is_string())
                    return Arg(i) + " não é um texto";
                if (!nulo[i])
                    texto[i] = talorix::Cp1252DeUtf8(a.get_ref<const std::string &>());
                break;
            case ecf::Tipo::InteiroEntrada: {
                // A null input integer is refused here too, because Inteiro gives no value for
                // null.
                const std::optional<int> v = Inteiro(a);
                if (!v)
                    return Arg(i) + " não é um inteiro de 32 bits";
                inteiro[i] = *v;
                break;
            }
            case ecf::Tipo::InteiroSaida:
                // Reset so that an output without "in" starts at 0 rather than at the previous
                // call's value.
                inteiro[i] = 0;
                if (nulo[i])
                    break;
                // "out" is only validated here. It is compared after the call, through Saida.
                if (!Inteiro(*out))
                    return Arg(i) + ": \"out\" não é um inteiro de 32 bits";
                if (in) {
                    const std::optional<int> v = Inteiro(*in);
                    if (!v)
                        return Arg(i) + ": \"in\" não é um inteiro de 32 bits";
                    inteiro[i] = *v;
                }
                break;
            case ecf::Tipo::TextoSaida: {
                // Example: tamanho 10 gives 11 zero bytes. An "in" of up to 11 bytes fits, and
                // Saida then reads at most those 11.
                buffer[i].assign(size_t(k.tamanho) + 1, '\0');
                if (nulo[i])
                    break;
                if (!out->is_string())
                    return Arg(i) + ": \"out\" não é um texto";
                if (in) {
                    if (!in->is_string())
                        return Arg(i) + ": \"in\" não é um texto";
                    const std::string antes = talorix::Cp1252DeUtf8(in->get_ref<const std::string &>());
                    if (antes.size() > buffer[i].size())
                        return Arg(i) + ": \"in\" não cabe nas " + std::to_string(buffer[i].size()) +
                               " posições da saída";
                    std::memcpy(buffer[i].data(), antes.data(), antes.size());
                }
                break;
            }
            case ecf::Tipo::TextoReferencia:
                // Starts null, so a reference the library does not set reads back as null.
                referencia[i] = nullptr;
                if (!nulo[i] && !out->is_string() && !out->is_null())
                    return Arg(i) + ": \"out\" não é um texto nem null";
                break;
            }
        }
        return {};
    }

    // What output i holds now, as the trace writes its "out".
    Json Saida(int i) const
    {
        // A null argument gives JSON null, matching a null recorded argument.
        if (nulo[i])
            return nullptr;
        const ecf::DescrArg &k = d->args[i];
        switch (k.tipo) {
        case ecf::Tipo::InteiroSaida:
            return inteiro[i];
        case ecf::Tipo::TextoSaida:
            // The text is read up to its first NUL within the buffer and converted back to UTF-8,
            // so it compares directly with the recorded "out".
            return talorix::Utf8De1252(
                std::string_view(buffer[i].data(), strnlen(buffer[i].data(), buffer[i].size())));
        case ecf::Tipo::TextoReferencia:
            // The library's text is read up to its first NUL, but never past tamanho bytes.
            if (!referencia[i])
                return nullptr;
            return talorix::Utf8De1252(
                std::string_view(referencia[i], strnlen(referencia[i], size_t(k.tamanho))));
        default:
            return nullptr;
        }
    }
};

// Expands to one Para<K>(i) per parameter, with i running 0, 1, 2 and so on. A function the
// library lacks answers 0 without being called.
template <class... K> struct Invocador {
    template <size_t... Is> static int Chama(ecf::Ponteiro<K...> f, Lugares &l, std::index_sequence<Is...>)
    {
        return f ? f(l.template Para<K>(int(Is))...) : 0;
    }
};

// One case per entry of ECF_FUNCOES passes that entry's typed pointer from the table. An id
// outside the list answers 0.
int Chama(const ecf::Tabela &t, ecf::Id id, Lugares &l)
{
    switch (id) {
#define REPRODUZ_CASO(nome, ...)                                                                             \
    case ecf::Id::nome:                                                                                      \
        return Invocador<__VA_ARGS__>::Chama(                                                                \
            t.nome, l, std::make_index_sequence<ecf::Assinatura<__VA_ARGS__>::nargs>{});
        ECF_FUNCOES(REPRODUZ_CASO)
#undef REPRODUZ_CASO
    default:
        return 0;
    }
}

bool EhSaida(const ecf::DescrArg &a)
{
    return a.tipo != ecf::Tipo::TextoEntrada && a.tipo != ecf::Tipo::InteiroEntrada;
}

// Seconds since 1970 of a recorded moment "2026-12-17T13:24:05.123456Z".
std::optional<long long> Segundos(const std::string &momento)
{
    // strptime reads only up to the seconds, so the fraction and the trailing "Z" are left unread.
    // timegm takes the fields as UTC. Text that does not match gives no value.
    std::tm t{};
    const char *fim = strptime(momento.c_str(), "%Y-%m-%dT%H:%M:%S", &t);
    if (!fim)
        return std::nullopt;
    return (long long)timegm(&t);
}

// At most 20 skipped lines and 20 refused calls are listed in the report, while the counters keep
// counting.
constexpr size_t MaxListadas = 20;

// A line parsed: an object no deeper than MaxProfundidade, or what is wrong with it.
std::optional<Json> LeObjeto(const std::string &texto, std::string &erro)
{
    // Depth is checked before parsing, so a deeply nested line is never built into a value.
    if (ProfundaDemais(texto, MaxProfundidade)) {
        erro = "valores aninhados com mais de " + std::to_string(MaxProfundidade) + " níveis";
        return std::nullopt;
    }
    // Parsing without exceptions: bad JSON comes back as a discarded value instead of throwing.
    Json j = Json::parse(texto, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        erro = "não é um objeto JSON";
        return std::nullopt;
    }
    return j;
}

// What the bundled printer's panel set at this call in the recording ("painel":{...}),
// set again on the replaying printer's store before the call, so the call meets it
// as the recorded one did.
void AplicaPainel(const Json &p)
{
    // Every field is optional. An "estados" that EstadosDe cannot read leaves the states
    // unchanged, and a "recusa" needs exactly 4 entries, where a non-integer entry counts as 0.
    if (!p.is_object())
        return;
    talorix::fisico::Mudanca m;
    std::string erro;
    if (const auto e = p.find("estados"); e != p.end() && e->is_string())
        if (const std::optional<unsigned> v = talorix::fisico::EstadosDe(e->get<std::string>(), erro))
            m.estados = *v;
    if (const auto d = p.find("demora"); d != p.end() && d->is_number_integer())
        m.demoraMs = d->get<int>();
    if (const auto r = p.find("recusa"); r != p.end() && r->is_array() && r->size() == 4) {
        std::array<int, 4> st{};
        for (size_t k = 0; k < 4; ++k)
            st[k] = (*r)[k].is_number_integer() ? (*r)[k].get<int>() : 0;
        m.recusa = st;
    }
    m.fechaGaveta = p.value("gaveta", "") == "fechada";
    // The store is "impressora.db" in the parent of the C drive's folder. If it cannot be changed,
    // a warning is printed and the call is still made.
    const std::string banco = std::filesystem::path(ecf::PastaDrive('c')).parent_path() / "impressora.db";
    if (!talorix::fisico::Aplica(banco, m, erro))
        std::fprintf(
            stderr, "exemplo-vendrel-reproduz: the panel's states of the recording cannot be set on %s: %s\n",
            banco.c_str(), erro.c_str());
}

// One trace's replay: the line kinds it knows, and what it found so far.
class Reprodutor {
public:
    // Keeps references to both arguments, so they must outlive the Reprodutor.
    Reprodutor(const ecf::Tabela &b, const Opcoes &o) : biblioteca_(b), opcoes_(o) {}

    // Every line handed in is counted, including those that are then skipped as unparsable or as
    // having no "fn".
    void Linha(long numero, const std::string &texto)
    {
        ++r.linhas;
        std::string erro;
        std::optional<Json> linha = LeObjeto(texto, erro);
        if (!linha)
            return Ignora(numero, std::move(erro));
        // One kind of line so far: a call, with its "fn".
        if (linha->contains("fn"))
            return Chamada(numero, texto, *linha);
        Ignora(numero, "linha de um tipo desconhecido (sem \"fn\")");
    }

    void Ignora(long numero, std::string motivo)
    {
        ++r.linhasIgnoradas;
        if (r.primeirasIgnoradas.size() < MaxListadas)
            r.primeirasIgnoradas.emplace_back(numero, std::move(motivo));
    }

    // Public so that Reproduz can read the counts between lines and move the report out at the
    // end.
    Relatorio r;

private:
    void Chamada(long numero, const std::string &texto, const Json &linha)
    {
        const auto fn = linha.find("fn");
        const auto args = linha.find("args");
        const auto ret = linha.find("ret");
        // "fn" exists here because Linha checked for it, but it must be a string.
        if (!fn->is_string() || args == linha.end() || ret == linha.end())
            return Ignora(numero, "falta \"fn\", \"args\" ou \"ret\"");
        const std::optional<int> gravado = Inteiro(*ret);
        if (!gravado)
            return Ignora(numero, "\"ret\" não é um inteiro de 32 bits");
        // "seq" is optional. If present it must be an unsigned number, and it is kept only for the
        // report.
        std::optional<unsigned long long> seq;
        if (const auto s = linha.find("seq"); s != linha.end()) {
            if (!s->is_number_unsigned())
                return Ignora(numero, "\"seq\" não é um número de chamada");
            seq = s->get<unsigned long long>();
        }
        const std::optional<ecf::Id> id = IdDe(fn->get_ref<const std::string &>());
        if (!id)
            return Ignora(numero, "não há a função " + Visivel(fn->get_ref<const std::string &>(), 80));
        const ecf::DescrFuncao &d = ecf::Funcoes[int(*id)];
        // A line whose arguments do not fit its function is skipped, not counted as a divergence.
        if (std::string erro = lugares_.Prepara(d, *args); !erro.empty())
            return Ignora(numero, d.nome + std::string(": ") + erro);
        // TALORIX_RELOGIO is overwritten with "@" followed by the recorded second before each
        // call. A line without a readable "time" leaves the previous value in place.
        if (opcoes_.fixaRelogio)
            if (const auto t = linha.find("time"); t != linha.end() && t->is_string())
                if (const std::optional<long long> s = Segundos(t->get_ref<const std::string &>()))
                    setenv("TALORIX_RELOGIO", ("@" + std::to_string(*s)).c_str(), 1);

        // Counted before confinement, so refused calls are counted as calls too.
        ++r.chamadas;
        // The first file argument found outside the folder makes the call divergent, pointing at
        // args[i] with no replayed line, and the library is not called.
        if (opcoes_.confina)
            for (const int i : ArgumentosDeArquivo(*id)) {
                if (lugares_.nulo[i])
                    continue;
                const std::string motivo = ForaDaPasta(lugares_.texto[i]);
                if (motivo.empty())
                    continue;
                ++r.recusadas;
                const std::string nome = Visivel(talorix::Utf8De1252(lugares_.texto[i]), 200);
                if (r.primeirasRecusadas.size() < MaxListadas)
                    r.primeirasRecusadas.push_back({numero, d.nome, i, nome, motivo});
                Diverge(numero, seq, d, texto, {"args[" + std::to_string(i) + "]"}, nullptr,
                        "o arquivo " + nome + " " + motivo + "; a chamada não foi feita");
                return;
            }

        // The panel is set just before the call, after every check that can skip or refuse it.
        if (const auto p = linha.find("painel"); p != linha.end())
            AplicaPainel(*p);
        const int devolvido = Chama(biblioteca_, *id, lugares_);
        std::vector<std::string> onde;
        // The result is a difference unless a rule ignores the result of this function.
        if (devolvido != *gravado && !(opcoes_.regras && opcoes_.regras->IgnoraRetorno(*id)))
            onde.push_back("ret");
        for (int i = 0; i < d.nargs; ++i) {
            if (!EhSaida(d.args[i]) || (opcoes_.regras && opcoes_.regras->Ignora(*id, i)))
                continue;
            const Json &a = (*args)[size_t(i)];
            // Prepara has already required "out" for every non-null output, so a["out"] exists.
            if (lugares_.Saida(i) != (a.is_null() ? a : a["out"]))
                onde.push_back("args[" + std::to_string(i) + "]");
        }
        if (onde.empty())
            return;
        // The same call as it went now: the recorded line with this replay's outputs
        // and result, without the recording's moment.
        Json agora = linha;
        for (int i = 0; i < d.nargs; ++i)
            if (EhSaida(d.args[i]) && !lugares_.nulo[i])
                agora["args"][size_t(i)]["out"] = lugares_.Saida(i);
        agora["ret"] = devolvido;
        agora.erase("time");
        agora.erase("dur_us");
        Diverge(numero, seq, d, texto, std::move(onde), &agora, {});
    }

    void Diverge(long numero, std::optional<unsigned long long> seq, const ecf::DescrFuncao &d,
                 const std::string &texto, std::vector<std::string> onde, const Json *agora,
                 std::string recusa)
    {
        // Every divergence counts in the total and under its function, but only the first is
        // stored in full. For example, three divergent calls of one function give 3 divergent and
        // 2 after the first.
        ++r.divergentes;
        Relatorio::Contagem &c = r.porFuncao[d.nome];
        ++c.divergentes;
        if (r.primeira) {
            ++c.depoisDaPrimeira;
            return;
        }
        Divergencia v;
        v.seq = seq;
        v.linha = numero;
        v.fn = d.nome;
        v.gravado = texto;
        if (agora)
            v.reproduzido = agora->dump();
        v.onde = std::move(onde);
        v.recusa = std::move(recusa);
        r.primeira = std::move(v);
    }

    const ecf::Tabela &biblioteca_;
    const Opcoes &opcoes_;
    Lugares lugares_;
};

} // namespace

// Bytes below 0x20 and 0x7F are shown as \xNN, and other bytes are copied as they are. The output
// stops once it reaches `maximo`, so an escape can carry it up to 3 bytes past the limit.
std::string Visivel(std::string_view texto, size_t maximo)
{
    std::string r;
    size_t i = 0;
    for (; i < texto.size() && r.size() < maximo; ++i) {
        const unsigned char c = static_cast<unsigned char>(texto[i]);
        if (c < 0x20 || c == 0x7F) {
            char b[8];
            std::snprintf(b, sizeof b, "\\x%02X", unsigned(c));
            r += b;
        } else {
            r += char(c);
        }
    }
    // Only when input is left: any trailing UTF-8 continuation bytes, and then a lead byte, are
    // removed. The total byte count is then appended, as in "abc... (200 bytes)".
    if (i < texto.size()) {
        // Cut at a character's start, so the message stays valid UTF-8.
        while (!r.empty() && (static_cast<unsigned char>(r.back()) & 0xC0) == 0x80)
            r.pop_back();
        if (!r.empty() && static_cast<unsigned char>(r.back()) >= 0xC0)
            r.pop_back();
        r += "... (" + std::to_string(texto.size()) + " bytes)";
    }
    return r;
}

std::string Regras::CarregaLinha(const std::string &linha)
{
    // Lines made only of spaces, tabs and CR carry no rule and no error.
    if (linha.find_first_not_of(" \t\r") == std::string::npos)
        return {};
    std::string erro;
    const std::optional<Json> j = LeObjeto(linha, erro);
    const char *forma = "não é uma regra {\"fn\": ..., \"args\": [...], \"ret\": true}";
    if (!j)
        return erro + "; " + forma;
    const auto fn = j->find("fn");
    if (fn == j->end() || !fn->is_string())
        return forma;
    const std::optional<ecf::Id> id = IdDe(fn->get_ref<const std::string &>());
    if (!id)
        return "não há a função " + Visivel(fn->get_ref<const std::string &>(), 80);
    Mascara m;
    bool ok = true;
    // "ret" must be a boolean; the comma expression stores it and leaves `ok` true.
    if (const auto ret = j->find("ret"); ret != j->end())
        ok = ret->is_boolean() && (m.ret = ret->get<bool>(), true);
    if (const auto args = j->find("args"); ok && args != j->end()) {
        ok = args->is_array();
        // When "args" is not an array, the loop runs over an empty one. Any position outside 0 to
        // nargs - 1, or any non-integer, rejects the whole rule.
        for (const Json &a : ok ? *args : Json::array()) {
            const std::optional<int> p = Inteiro(a);
            if (p && *p >= 0 && *p < ecf::Funcoes[int(*id)].nargs)
                m.args.push_back(*p);
            else
                ok = false;
        }
    }
    if (!ok)
        return "\"args\" deve ter posições de argumentos da função, \"ret\" true ou false";
    // Rules for the same function merge: "ret" is combined with OR, and positions are added
    // without duplicates. For example, [1] and then [1, 2] give {1, 2}. A rule with neither field
    // still creates an empty mask.
    std::optional<Mascara> &atual = porFuncao_[size_t(*id)];
    if (!atual)
        atual = Mascara{};
    atual->ret = atual->ret || m.ret;
    for (int a : m.args)
        if (!Ignora(*id, a))
            atual->args.push_back(a);
    return {};
}

// Long lines and bad rules are reported through `erro` with their line number, and reading goes
// on. The return value is the step that ended the reading: Fim, Parado or Falha.
LeitorLinhas::Passo Regras::Carrega(LeitorLinhas &leitor,
                                    const std::function<void(long, const std::string &)> &erro)
{
    for (std::string linha;;) {
        const LeitorLinhas::Passo p = leitor.Proxima(linha);
        if (p == LeitorLinhas::Passo::Longa) {
            erro(leitor.numero(), "linha com mais de " + std::to_string(LimiteLinha) + " bytes");
            continue;
        }
        if (p != LeitorLinhas::Passo::Linha)
            return p;
        if (const std::string e = CarregaLinha(linha); !e.empty())
            erro(leitor.numero(), e);
    }
}

// A plain scan of the positions; each function keeps only a few.
bool Regras::Ignora(ecf::Id id, int arg) const
{
    const std::optional<Mascara> &m = porFuncao_[size_t(id)];
    if (!m)
        return false;
    for (int a : m->args)
        if (a == arg)
            return true;
    return false;
}

bool Regras::IgnoraRetorno(ecf::Id id) const
{
    const std::optional<Mascara> &m = porFuncao_[size_t(id)];
    return m && m->ret;
}

Relatorio Reproduz(LeitorLinhas &entrada, const ecf::Tabela &biblioteca, const Opcoes &opcoes)
{
    Reprodutor rep(biblioteca, opcoes);
    Relatorio &r = rep.r;
    for (std::string texto;;) {
        // The flag is checked before every line, because a reader over memory never waits and so
        // never returns Parado.
        if (opcoes.parar && *opcoes.parar) {
            r.interrompida = true;
            break;
        }
        const LeitorLinhas::Passo p = entrada.Proxima(texto);
        if (p == LeitorLinhas::Passo::Fim)
            break;
        if (p == LeitorLinhas::Passo::Parado) {
            r.interrompida = true;
            break;
        }
        if (p == LeitorLinhas::Passo::Falha) {
            // A failure with errno 0 is reported as EIO, so the report always names an error.
            r.erroLeitura = entrada.erro() ? entrada.erro() : EIO;
            break;
        }
        // A long line counts as a line and is listed as skipped. Blank lines are not counted at
        // all.
        if (p == LeitorLinhas::Passo::Longa) {
            ++r.linhas;
            rep.Ignora(entrada.numero(), "linha com mais de " + std::to_string(LimiteLinha) + " bytes");
            continue;
        }
        if (texto.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        // Progress is reported only when this line added a call. For example, with passoProgresso
        // 1000 it is reported after the 1000th call, the 2000th call, and so on.
        const unsigned long long antes = r.chamadas;
        rep.Linha(entrada.numero(), texto);
        if (opcoes.progresso && opcoes.passoProgresso && r.chamadas != antes &&
            r.chamadas % opcoes.passoProgresso == 0)
            opcoes.progresso(r, entrada.numero());
    }
    return std::move(rep.r);
}

// The recorded line was valid JSON when it was read, and the replayed line is the dump of a value,
// so both parse back. A refused call has no replayed line and writes null there.
std::string Relatorio::Json(const std::string &rastro, const std::string &biblioteca) const
{
    reproducao::Json j;
    j["trace"] = rastro;
    j["library"] = biblioteca;
    j["status"] = Status();
    j["interrupted"] = interrompida;
    if (erroLeitura)
        j["read_error"] = std::strerror(erroLeitura);
    j["calls"] = chamadas;
    j["divergent"] = divergentes;
    j["skipped_lines"] = linhasIgnoradas;
    reproducao::Json ignoradas = reproducao::Json::array();
    for (const auto &[linha, motivo] : primeirasIgnoradas)
        ignoradas.push_back({{"line", linha}, {"reason", motivo}});
    j["first_skipped_lines"] = std::move(ignoradas);
    j["refused_calls"] = recusadas;
    reproducao::Json recusas = reproducao::Json::array();
    for (const Recusa &c : primeirasRecusadas)
        recusas.push_back(
            {{"line", c.linha}, {"fn", c.fn}, {"arg", c.arg}, {"name", c.nome}, {"reason", c.motivo}});
    j["first_refused_calls"] = std::move(recusas);
    if (primeira) {
        // The lines were read no deeper than MaxProfundidade: the report is as long as
        // they are, whatever they hold.
        reproducao::Json p = {
            {"seq", primeira->seq ? reproducao::Json(*primeira->seq) : nullptr},
            {"line", primeira->linha},
            {"fn", primeira->fn},
            {"differs_in", primeira->onde},
            {"recorded", reproducao::Json::parse(primeira->gravado, nullptr, false)},
            {"replayed", primeira->reproduzido.empty()
                             ? reproducao::Json(nullptr)
                             : reproducao::Json::parse(primeira->reproduzido, nullptr, false)}};
        if (!primeira->recusa.empty())
            p["refused"] = primeira->recusa;
        j["first_divergence"] = std::move(p);
    } else {
        j["first_divergence"] = nullptr;
    }
    reproducao::Json funcoes = reproducao::Json::object();
    for (const auto &[fn, c] : porFuncao)
        funcoes[fn] = {{"divergent", c.divergentes}, {"after_first_divergence", c.depoisDaPrimeira}};
    j["divergent_by_function"] = std::move(funcoes);
    // Texts the library gave may hold bytes that are not UTF-8: replaced, never thrown.
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
}

namespace {
// The first part of a line as the text report shows it.
constexpr size_t MaxMostrado = 300;
} // namespace

// Writes one summary line. The first divergence and the counts by function appear only when there
// is a divergence, and both lines are cut through Visivel to MaxMostrado bytes.
void Relatorio::Escreve(std::ostream &o) const
{
    o << chamadas << " chamadas reproduzidas, " << divergentes << " com outra resposta";
    if (linhasIgnoradas)
        o << ", " << linhasIgnoradas << " linhas quebradas puladas";
    if (recusadas)
        o << ", " << recusadas << " recusadas por nomear um arquivo fora da pasta";
    if (interrompida)
        o << "; interrompida antes do fim do rastro";
    o << '\n';
    if (primeira) {
        o << "primeira divergência: ";
        if (primeira->seq)
            o << "chamada " << *primeira->seq << " (linha " << primeira->linha << ")";
        else
            o << "linha " << primeira->linha << " (sem número de chamada)";
        o << ", " << primeira->fn << ", em";
        for (const std::string &w : primeira->onde)
            o << ' ' << w;
        o << "\n  gravada:     " << Visivel(primeira->gravado, MaxMostrado) << '\n';
        // A refused call has no replayed line, so its reason is shown in place of one.
        if (!primeira->recusa.empty())
            o << "  recusada:    " << primeira->recusa << '\n';
        else
            o << "  reproduzida: " << Visivel(primeira->reproduzido, MaxMostrado) << '\n';
        o << "chamadas divergentes por função (das quais depois da primeira divergência):\n";
        for (const auto &[fn, c] : porFuncao)
            o << "  " << fn << ' ' << c.divergentes << " (" << c.depoisDaPrimeira << ")\n";
    }
}

} // namespace reproducao
