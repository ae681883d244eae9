#include "Reproducao.h"

#include "Caminhos.h"
#include "Chamada.h"
#include "formatos/Cp1252.h"
#include "memoria/EstadoFisico.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// The places of one call, kept from call to call so a long trace allocates nothing
// new once its largest call has been seen.
struct Lugares {
    const ecf::DescrFuncao *d = nullptr;
    bool nulo[ecf::MaxArgs]{};
    std::string texto[ecf::MaxArgs];
    int inteiro[ecf::MaxArgs]{};
    std::vector<char> buffer[ecf::MaxArgs];
    char *referencia[ecf::MaxArgs]{};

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

    // The recorded line's arguments into the places; an empty text when they fit,
    // else what is wrong with them.
    std::string Prepara(const ecf::DescrFuncao &f, const Json &args)
    {
        d = &f;
        if (!args.is_array() || args.size() != size_t(f.nargs))
            return "\"args\" is not an array of " + std::to_string(f.nargs) + " arguments";
        for (int i = 0; i < f.nargs; ++i) {
            const Json &a = args[size_t(i)];
            const ecf::DescrArg &k = f.args[i];
            nulo[i] = a.is_null();
            const bool saida = k.tipo != ecf::Tipo::TextoEntrada && k.tipo != ecf::Tipo::InteiroEntrada;
            if (saida && !nulo[i] && !(a.is_object() && a.contains("out")))
                return "argument " + std::to_string(i) + " is an output and is not {\"out\": ...}";
            switch (k.tipo) {
            case ecf::Tipo::TextoEntrada:
                if (!nulo[i] && !a.is_string())
                    return "argument " + std::to_string(i) + " is not a text";
                if (!nulo[i])
                    texto[i] = talorix::Cp1252DeUtf8(a.get_ref<const std::string &>());
                break;
            case ecf::Tipo::InteiroEntrada:
                if (!a.is_number_integer())
                    return "argument " + std::to_string(i) + " is not an integer";
                inteiro[i] = a.get<int>();
                break;
            case ecf::Tipo::InteiroSaida:
                inteiro[i] = 0;
                break;
            case ecf::Tipo::TextoSaida:
                buffer[i].assign(size_t(k.tamanho) + 1, '\0');
                break;
            case ecf::Tipo::TextoReferencia:
                referencia[i] = nullptr;
                break;
            }
        }
        return {};
    }

    // Output i as the trace writes it.
    Json Saida(int i) const
    {
        if (nulo[i])
            return nullptr;
        const ecf::DescrArg &k = d->args[i];
        switch (k.tipo) {
        case ecf::Tipo::InteiroSaida:
            return Json{{"out", inteiro[i]}};
        case ecf::Tipo::TextoSaida:
            return Json{{"out", talorix::Utf8De1252(std::string_view(
                                    buffer[i].data(), strnlen(buffer[i].data(), buffer[i].size())))}};
        case ecf::Tipo::TextoReferencia:
            if (!referencia[i])
                return Json{{"out", nullptr}};
            return Json{{"out", talorix::Utf8De1252(std::string_view(
                                    referencia[i], strnlen(referencia[i], size_t(k.tamanho))))}};
        default:
            return nullptr;
        }
    }
};

template <class... K> struct Invocador {
    template <size_t... Is> static int Chama(ecf::Ponteiro<K...> f, Lugares &l, std::index_sequence<Is...>)
    {
        return f ? f(l.template Para<K>(int(Is))...) : 0;
    }
};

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

// Seconds since 1970 of a recorded moment "2026-12-17T13:24:05.123456Z".
std::optional<long long> Segundos(const std::string &momento)
{
    std::tm t{};
    const char *fim = strptime(momento.c_str(), "%Y-%m-%dT%H:%M:%S", &t);
    if (!fim)
        return std::nullopt;
    return (long long)timegm(&t);
}

constexpr size_t MaxIgnoradasListadas = 20;

// What the bundled printer's panel set at this call in the recording ("painel":{...}),
// set again on the replaying printer's store before the call, so the call meets it
// as the recorded one did.
void AplicaPainel(const Json &p)
{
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
    const std::string banco = std::filesystem::path(ecf::PastaDrive('c')).parent_path() / "impressora.db";
    if (!talorix::fisico::Aplica(banco, m, erro))
        std::fprintf(
            stderr, "exemplo-vendrel-reproduz: the panel's states of the recording cannot be set on %s: %s\n",
            banco.c_str(), erro.c_str());
}

} // namespace

bool Regras::Carrega(const std::string &arquivo, const std::function<void(long, const std::string &)> &erro)
{
    std::ifstream f(arquivo);
    if (!f)
        return false;
    long n = 0;
    for (std::string linha; std::getline(f, linha);) {
        ++n;
        if (linha.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        const Json j = Json::parse(linha, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("fn") || !j["fn"].is_string()) {
            erro(n, "not a rule {\"fn\": ..., \"args\": [...], \"ret\": true}");
            continue;
        }
        const std::optional<ecf::Id> id = IdDe(j["fn"].get<std::string>());
        if (!id) {
            erro(n, "no function " + j["fn"].get<std::string>());
            continue;
        }
        Mascara m;
        bool ok = true;
        if (j.contains("ret"))
            ok = j["ret"].is_boolean() && (m.ret = j["ret"].get<bool>(), true);
        if (ok && j.contains("args")) {
            ok = j["args"].is_array();
            for (const Json &a : ok ? j["args"] : Json::array())
                if (a.is_number_integer() && a.get<int>() >= 0 && a.get<int>() < ecf::Funcoes[int(*id)].nargs)
                    m.args.push_back(a.get<int>());
                else
                    ok = false;
        }
        if (!ok) {
            erro(n, "\"args\" must be argument positions of the function, \"ret\" true or false");
            continue;
        }
        std::optional<Mascara> &atual = porFuncao_[size_t(*id)];
        if (!atual)
            atual = Mascara{};
        atual->ret = atual->ret || m.ret;
        atual->args.insert(atual->args.end(), m.args.begin(), m.args.end());
    }
    return true;
}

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

Relatorio Reproduz(std::istream &entrada, const ecf::Tabela &biblioteca, const Opcoes &opcoes)
{
    Relatorio r;
    Lugares lugares;
    const auto ignora = [&r](long linha, std::string motivo) {
        ++r.linhasIgnoradas;
        if (r.primeirasIgnoradas.size() < MaxIgnoradasListadas)
            r.primeirasIgnoradas.emplace_back(linha, std::move(motivo));
    };
    long numero = 0;
    for (std::string texto; std::getline(entrada, texto);) {
        if (opcoes.parar && *opcoes.parar) {
            r.interrompida = true;
            break;
        }
        ++numero;
        if (texto.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        Json linha = Json::parse(texto, nullptr, false);
        if (linha.is_discarded() || !linha.is_object()) {
            ignora(numero, "not a JSON object");
            continue;
        }
        const auto fn = linha.find("fn");
        const auto args = linha.find("args");
        const auto ret = linha.find("ret");
        if (fn == linha.end() || !fn->is_string() || args == linha.end() || ret == linha.end() ||
            !ret->is_number_integer()) {
            ignora(numero, "lacks \"fn\", \"args\" or an integer \"ret\"");
            continue;
        }
        const std::optional<ecf::Id> id = IdDe(fn->get_ref<const std::string &>());
        if (!id) {
            ignora(numero, "no function " + fn->get<std::string>());
            continue;
        }
        const ecf::DescrFuncao &d = ecf::Funcoes[int(*id)];
        if (std::string erro = lugares.Prepara(d, *args); !erro.empty()) {
            ignora(numero, d.nome + std::string(": ") + erro);
            continue;
        }
        if (opcoes.fixaRelogio)
            if (const auto t = linha.find("time"); t != linha.end() && t->is_string())
                if (const std::optional<long long> s = Segundos(t->get_ref<const std::string &>()))
                    setenv("TALORIX_RELOGIO", ("@" + std::to_string(*s)).c_str(), 1);

        if (const auto p = linha.find("painel"); p != linha.end())
            AplicaPainel(*p);
        const int devolvido = Chama(biblioteca, *id, lugares);
        ++r.chamadas;

        std::vector<std::string> onde;
        if (devolvido != ret->get<int>() && !(opcoes.regras && opcoes.regras->IgnoraRetorno(*id)))
            onde.push_back("ret");
        for (int i = 0; i < d.nargs; ++i) {
            if (d.args[i].tipo == ecf::Tipo::TextoEntrada || d.args[i].tipo == ecf::Tipo::InteiroEntrada)
                continue;
            if (opcoes.regras && opcoes.regras->Ignora(*id, i))
                continue;
            if (lugares.Saida(i) != (*args)[size_t(i)])
                onde.push_back("args[" + std::to_string(i) + "]");
        }
        if (!onde.empty()) {
            ++r.divergentes;
            Relatorio::Contagem &c = r.porFuncao[d.nome];
            ++c.divergentes;
            if (r.primeira) {
                ++c.depoisDaPrimeira;
            } else {
                Divergencia v;
                if (const auto seq = linha.find("seq"); seq != linha.end() && seq->is_number_unsigned())
                    v.seq = seq->get<unsigned long long>();
                v.linha = numero;
                v.fn = d.nome;
                v.gravado = texto;
                Json agora = linha;
                for (int i = 0; i < d.nargs; ++i)
                    if (d.args[i].tipo != ecf::Tipo::TextoEntrada &&
                        d.args[i].tipo != ecf::Tipo::InteiroEntrada)
                        agora["args"][size_t(i)] = lugares.Saida(i);
                agora["ret"] = devolvido;
                agora.erase("time");
                agora.erase("dur_us");
                v.reproduzido = agora.dump();
                v.onde = std::move(onde);
                r.primeira = std::move(v);
            }
        }
        if (opcoes.progresso && opcoes.passoProgresso && r.chamadas % opcoes.passoProgresso == 0)
            opcoes.progresso(r, numero);
    }
    return r;
}

std::string Relatorio::Json(const std::string &rastro, const std::string &biblioteca) const
{
    reproducao::Json j;
    j["trace"] = rastro;
    j["library"] = biblioteca;
    j["status"] = Status();
    j["interrupted"] = interrompida;
    j["calls"] = chamadas;
    j["divergent"] = divergentes;
    j["skipped_lines"] = linhasIgnoradas;
    reproducao::Json ignoradas = reproducao::Json::array();
    for (const auto &[linha, motivo] : primeirasIgnoradas)
        ignoradas.push_back({{"line", linha}, {"reason", motivo}});
    j["first_skipped_lines"] = std::move(ignoradas);
    if (primeira) {
        j["first_divergence"] = {
            {"seq", primeira->seq},
            {"line", primeira->linha},
            {"fn", primeira->fn},
            {"differs_in", primeira->onde},
            {"recorded", reproducao::Json::parse(primeira->gravado)},
            {"replayed", reproducao::Json::parse(primeira->reproduzido)},
        };
    } else {
        j["first_divergence"] = nullptr;
    }
    reproducao::Json funcoes = reproducao::Json::object();
    for (const auto &[fn, c] : porFuncao)
        funcoes[fn] = {{"divergent", c.divergentes}, {"after_first_divergence", c.depoisDaPrimeira}};
    j["divergent_by_function"] = std::move(funcoes);
    return j.dump(2) + '\n';
}

void Relatorio::Escreve(std::ostream &o) const
{
    o << chamadas << " calls replayed, " << divergentes << " answered otherwise";
    if (linhasIgnoradas)
        o << ", " << linhasIgnoradas << " broken lines skipped";
    if (interrompida)
        o << "; interrupted before the trace's end";
    o << '\n';
    if (primeira) {
        o << "first divergence: call " << primeira->seq << " (line " << primeira->linha << "), "
          << primeira->fn << ", in";
        for (const std::string &w : primeira->onde)
            o << ' ' << w;
        o << "\n  recorded: " << primeira->gravado << "\n  replayed: " << primeira->reproduzido << '\n';
        o << "divergent calls per function (of which after the first divergence):\n";
        for (const auto &[fn, c] : porFuncao)
            o << "  " << fn << ' ' << c.divergentes << " (" << c.depoisDaPrimeira << ")\n";
    }
}

} // namespace reproducao
