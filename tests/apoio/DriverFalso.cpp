/*
 * Installs a recording fake in place of the real driver table for one test's lifetime. Each fake
 * function routes into recebe, which picks the scripted answer, writes the output arguments, and
 * keeps a copy of every argument. chamadas and conta then read that record. A constructed
 * DriverFalso is the one the fakes reach through `atual`.
 */
#include "DriverFalso.h"

#include "Conversao.h"

#include <cstring>

// The object the free fake functions report to; with none, every fake returns 0 and records
// nothing.
DriverFalso *DriverFalso::atual = nullptr;

namespace {

using namespace ecf;

// One instance per function id: the Raw arguments are packed into a Chamada with the id, so recebe
// sees the name and argument types without a function of its own.
template <int id, class... K> int gravador(Raw<K>... v)
{
    return DriverFalso::atual ? DriverFalso::atual->recebe(MontaChamada<K...>(Id(id), v...)) : 0;
}

} // namespace

DriverFalso::DriverFalso()
{
    using namespace ecf;
// The function-list macro expands once per entry, so every slot of the table points at a fake and
// none keeps a null or real entry.
#define ECF_FALSO(nome, ...) tabela_.nome = &gravador<int(Id::nome) __VA_OPT__(, ) __VA_ARGS__>;
    ECF_FUNCOES(ECF_FALSO)
#undef ECF_FALSO
    anterior_ = ecf::Driver;
    ecf::Driver = &tabela_;
    atual = this;
}

DriverFalso::~DriverFalso()
{
    ecf::Driver = anterior_;
    // Cleared only when still ours, so destroying an older fake does not unhook a newer one.
    if (atual == this)
        atual = nullptr;
}

int DriverFalso::recebe(const ecf::Chamada &c)
{
    Resposta r;
    const std::string fn = c.nome();
    if (aoChamar)
        aoChamar(fn);
    // A queued answer is used once, before any standing one; with neither, the default Resposta
    // answers 1 and leaves outputs untouched.
    if (auto f = fila_.find(fn); f != fila_.end() && !f->second.empty()) {
        r = f->second.front();
        f->second.pop_front();
    } else if (auto s = sempre_.find(fn); s != sempre_.end()) {
        r = s->second;
    }

    ChamadaGravada g{fn, {}, r.ret, std::this_thread::get_id() != programa_};
    // Counts output arguments only, so saidas[0] goes to the first output, and so on: status(ack,
    // st1, st2, st3) fills four integer outputs in that order.
    size_t saida = 0;
    for (int i = 0; i < c.nargs; ++i) {
        const ecf::ValorArg &a = c.a[i];
        ArgGravado ag;
        ag.tipo = a.tipo;
        switch (a.tipo) {
        case ecf::Tipo::TextoEntrada:
            ag.nulo = a.entrada == nullptr;
            ag.bytes = QByteArray(a.entrada ? a.entrada : "");
            break;
        case ecf::Tipo::InteiroEntrada:
            ag.inteiro = a.inteiro;
            break;
        case ecf::Tipo::InteiroSaida:
            // A slot holding a string is skipped here but still consumed, so later outputs stay
            // aligned.
            if (saida < r.saidas.size() && std::holds_alternative<int>(r.saidas[saida]))
                c.defineInteiro(i, std::get<int>(r.saidas[saida]));
            ++saida;
            if (a.saidaInteiro)
                ag.bytes = QByteArray::number(*a.saidaInteiro);
            break;
        case ecf::Tipo::TextoSaida:
        case ecf::Tipo::TextoReferencia:
            if (saida < r.saidas.size() && std::holds_alternative<std::string>(r.saidas[saida])) {
                const std::string &t = std::get<std::string>(r.saidas[saida]);
                if (r.encheBuffer && a.tipo == ecf::Tipo::TextoSaida && a.saidaTexto) {
                    // A hostile answer: every byte of the buffer, no NUL anywhere.
                    for (int k = 0; k <= a.tamanho; ++k)
                        a.saidaTexto[k] = t.empty() ? 'X' : t[size_t(k) % t.size()];
                } else {
                    c.defineTexto(i, t);
                }
            }
            ++saida;
            // Records what the output holds after writing, so an unscripted output shows whatever
            // it held before.
            ag.bytes = QByteArray::fromStdString(c.saida(i));
            break;
        }
        g.args.push_back(ag);
    }
    gravadas_.push_back(std::move(g));
    return r.ret;
}

// Builds the call as text, for example ECF_Fn("abc", null, 5, out).
QString ChamadaGravada::texto() const
{
    QStringList partes;
    for (const ArgGravado &a : args) {
        switch (a.tipo) {
        case ecf::Tipo::TextoEntrada:
            partes << (a.nulo ? QStringLiteral("null")
                              : QLatin1Char('"') + De1252(a.bytes) + QLatin1Char('"'));
            break;
        case ecf::Tipo::InteiroEntrada:
            partes << QString::number(a.inteiro);
            break;
        default:
            partes << QStringLiteral("out");
            break;
        }
    }
    return QString::fromStdString(fn) + QLatin1Char('(') + partes.join(QStringLiteral(", ")) +
           QLatin1Char(')');
}

QStringList DriverFalso::chamadas() const
{
    QStringList r;
    for (const ChamadaGravada &g : gravadas_)
        r << g.texto();
    return r;
}

// Counts recorded calls whose name matches exactly; limpa resets it to zero.
int DriverFalso::conta(const std::string &fn) const
{
    int n = 0;
    for (const ChamadaGravada &g : gravadas_)
        n += g.fn == fn;
    return n;
}
