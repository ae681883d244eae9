#include "Rastro.h"

#include "Cp1252.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace talorix {

using Json = nlohmann::ordered_json;

Rastro::~Rastro()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void Rastro::Atualiza(const char *valor)
{
    std::optional<std::string> novo;
    if (valor && *valor)
        novo = valor;
    if (novo == valor_)
        return;
    valor_ = novo;
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!novo)
        return;
    fd_ = ::open(novo->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) // reported once: the value is not looked at again until it changes
        std::fprintf(stderr, "talorix: TALORIX_TRACE: cannot open %s: %s\n", novo->c_str(),
                     std::strerror(errno));
}

namespace {

Json Argumento(const ecf::Chamada &c, int i)
{
    const ecf::ValorArg &a = c.a[i];
    switch (a.tipo) {
    case ecf::Tipo::TextoEntrada:
        return a.entrada ? Json(Utf8De1252(a.entrada)) : Json(nullptr);
    case ecf::Tipo::InteiroEntrada:
        return a.inteiro;
    case ecf::Tipo::InteiroSaida:
        return a.saidaInteiro ? Json{{"out", *a.saidaInteiro}} : Json(nullptr);
    case ecf::Tipo::TextoSaida:
        return a.saidaTexto ? Json{{"out", Utf8De1252(c.saida(i))}} : Json(nullptr);
    case ecf::Tipo::TextoReferencia:
        if (!a.referencia)
            return nullptr;
        // The variable may be left unset when a script rule skipped the call.
        return Json{{"out", *a.referencia ? Json(Utf8De1252(c.saida(i))) : Json(nullptr)}};
    }
    return nullptr;
}

} // namespace

void Rastro::Registra(unsigned long long seq, const ecf::Chamada &c, int ret)
{
    if (fd_ < 0)
        return;
    Json args = Json::array();
    for (int i = 0; i < c.nargs; ++i)
        args.push_back(Argumento(c, i));
    Json linha;
    linha["seq"] = seq;
    linha["fn"] = c.nome();
    linha["args"] = std::move(args);
    linha["ret"] = ret;
    std::string texto = linha.dump() + '\n';
    // One write per line, in append mode: lines stay whole even if another process
    // traces into the same file.
    for (size_t feito = 0; feito < texto.size();) {
        ssize_t n = ::write(fd_, texto.data() + feito, texto.size() - feito);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        feito += size_t(n);
    }
}

} // namespace talorix
