/*
 * Reads a script of one JSON rule per line and applies it to calls. Atualiza follows the
 * variable's value. When the value changes, it drops the old rules and has Le load the file
 * through Conteudo, with Interpreta turning each line into a Regra; the new rules replace the old
 * only once every line is read. Executa takes the first unspent rule for the call's function and
 * counts it down. It keeps status_ until the next call that is not a status query, then takes the
 * result from the rule, from that status, or from the printer's behaviour, writing the rule's
 * "out" values last.
 */
#include "execucao/Roteiro.h"

#include "formatos/Mensagens.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace talorix {

using Json = nlohmann::json;

namespace {

// Accepts only a JSON integer that fits an int; a float, a text or null gives false and leaves `v`
// alone. Unsigned is tested first, so a value beyond long long, such as 2^63, is never read
// through get<long long>; 3000000000 fails the first test.
bool ComoInteiro(const Json &j, int &v)
{
    if (j.is_number_unsigned()) {
        if (j.get<unsigned long long>() > unsigned(std::numeric_limits<int>::max()))
            return false;
    } else if (j.is_number_integer()) {
        if (j.get<long long>() < std::numeric_limits<int>::min() ||
            j.get<long long>() > std::numeric_limits<int>::max())
            return false;
    } else {
        return false;
    }
    v = j.get<int>();
    return true;
}

// An optional sign and one to nine digits, so the text always fits an int when it is later read
// with strtol: "-123" passes, "-" and "1234567890" do not.
bool SoDigitos(const std::string &s)
{
    size_t i = !s.empty() && (s[0] == '-' || s[0] == '+') ? 1 : 0;
    if (i == s.size() || s.size() - i > 9)
        return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9')
            return false;
    return true;
}

// Index of the exported name in the function table, which is the id Executa compares with the
// call's; -1 when no entry matches.
int IdDe(const std::string &nome)
{
    for (int i = 0; i < ecf::TotalFuncoes; ++i)
        if (nome == ecf::Funcoes[i].nome)
            return i;
    return -1;
}

// Only these two names count as status queries: they keep a rule's status, and every other call
// clears it.
bool EhConsultaStatus(const ecf::Chamada &c)
{
    return std::strcmp(c.nome(), "ECF_RetornoImpressoraMFD") == 0 ||
           std::strcmp(c.nome(), "ECF_RetornoImpressora") == 0;
}

} // namespace

// A null and an empty value both mean no script. An unchanged value returns at once, so the rules
// and their "times" counts carry on; a changed one clears them first, so a file that cannot be
// read leaves no rules.
void Roteiro::Atualiza(const char *valor)
{
    std::optional<std::string> novo;
    if (valor && *valor)
        novo = valor;
    if (novo == valor_)
        return;
    valor_ = novo;
    regras_.clear();
    if (novo)
        Le(*novo);
}

std::optional<std::string> Roteiro::Conteudo(const std::string &arquivo, std::string &erro)
{
    // Opened without waiting (a FIFO would block until a writer came) and read only
    // when it is a regular file: a device or a FIFO may never end.
    const int fd = ::open(arquivo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        erro = MotivoDoSistema(errno);
        return std::nullopt;
    }
    struct stat st {};
    std::optional<std::string> r;
    if (fstat(fd, &st) != 0)
        erro = MotivoDoSistema(errno);
    else if (S_ISDIR(st.st_mode))
        erro = "é uma pasta, não um arquivo";
    else if (S_ISFIFO(st.st_mode))
        erro = "é um FIFO, não um arquivo comum";
    else if (!S_ISREG(st.st_mode))
        erro = "é um dispositivo ou outro arquivo especial, não um arquivo comum";
    else if (st.st_size > TamanhoMaximo)
        erro = "tem " + std::to_string(st.st_size) + " bytes, mais que os " + std::to_string(TamanhoMaximo) +
               " que um roteiro pode ter";
    else {
        r.emplace();
        char b[65536];
        // Reads until end of file (n == 0) or until an error resets `r`; an interrupted read is
        // retried.
        for (ssize_t n; r && (n = ::read(fd, b, sizeof b)) != 0;) {
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                erro = MotivoDoSistema(errno);
                r.reset();
            } else if (r->size() + size_t(n) > size_t(TamanhoMaximo)) {
                erro = "cresceu além dos " + std::to_string(TamanhoMaximo) + " bytes que um roteiro pode ter";
                r.reset();
            } else {
                r->append(b, size_t(n));
            }
        }
    }
    ::close(fd);
    return r;
}

void Roteiro::Le(const std::string &arquivo)
{
    std::string erro;
    const std::optional<std::string> conteudo = Conteudo(arquivo, erro);
    if (!conteudo) {
        std::fprintf(stderr, "talorix: TALORIX_SCRIPT: %s não pode ser lido: %s; nenhum roteiro\n",
                     arquivo.c_str(), erro.c_str());
        return;
    }
    std::istringstream f(*conteudo);
    std::string linha;
    std::vector<Regra> regras; // the rules take effect together, all read
    // Lines are counted from 1, blank ones included, so the numbers on stderr match the file.
    for (int n = 1; std::getline(f, linha); ++n) {
        if (linha.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        if (std::optional<Regra> r = Interpreta(linha, erro))
            regras.push_back(std::move(*r));
        else
            std::fprintf(stderr, "talorix: %s:%d: %s; linha ignorada\n", arquivo.c_str(), n, erro.c_str());
    }
    regras_ = std::move(regras);
}

std::optional<Roteiro::Regra> Roteiro::Interpreta(const std::string &linha, std::string &erro)
{
    Json j = Json::parse(linha, nullptr, false);
    if (j.is_discarded()) {
        erro = "não é JSON válido";
        return {};
    }
    if (!j.is_object()) {
        erro = "não é um objeto JSON";
        return {};
    }
    Regra r{};
    if (!j.contains("fn") || !j["fn"].is_string()) {
        erro = "\"fn\" ausente ou não é um texto";
        return {};
    }
    const std::string nome = j["fn"].get<std::string>();
    r.id = IdDe(nome);
    if (r.id < 0) {
        erro = "função desconhecida \"" + nome + "\"";
        return {};
    }
    const ecf::DescrFuncao &d = ecf::Funcoes[r.id];
    const std::vector<int> saidas = Saidas(d);
    for (const auto &[chave, v] : j.items()) {
        if (chave == "fn")
            continue;
        if (chave == "ret") {
            int x;
            if (!ComoInteiro(v, x)) {
                erro = "\"ret\" não é um inteiro";
                return {};
            }
            r.ret = x;
        } else if (chave == "times") {
            // Without this key `vezes` keeps -1, meaning every call; 0 and negative values are
            // refused because Executa treats 0 as spent.
            if (!ComoInteiro(v, r.vezes) || r.vezes < 1) {
                erro = "\"times\" não é um número inteiro de chamadas acima de 0";
                return {};
            }
        } else if (chave == "status") {
            std::array<int, 4> s;
            if (!v.is_array() || v.size() != 4 || !ComoInteiro(v[0], s[0]) || !ComoInteiro(v[1], s[1]) ||
                !ComoInteiro(v[2], s[2]) || !ComoInteiro(v[3], s[3])) {
                erro = "\"status\" não é uma lista de quatro inteiros [ACK, ST1, ST2, ST3]";
                return {};
            }
            r.status = s;
        } else if (chave == "out") {
            if (!v.is_array()) {
                erro = "\"out\" não é uma lista";
                return {};
            }
            if (v.size() > saidas.size()) {
                erro = "\"out\" tem " + std::to_string(v.size()) + " valores, mas " + nome + " tem " +
                       std::to_string(saidas.size()) + " saídas";
                return {};
            }
            // Each value is checked against the output at the same position. ComoInteiro is tried
            // first, so either kind of output takes an integer, while an integer output takes a
            // text only as SoDigitos allows it: "42" but not "4a".
            for (size_t k = 0; k < v.size(); ++k) {
                const Json &x = v[k];
                const bool inteiro = d.args[saidas[k]].tipo == ecf::Tipo::InteiroSaida;
                int n;
                // null keeps its place, so the values after it still line up with their outputs.
                if (x.is_null())
                    r.saidas.emplace_back();
                else if (ComoInteiro(x, n))
                    r.saidas.emplace_back(n);
                else if (x.is_string() && (!inteiro || SoDigitos(x.get<std::string>())))
                    r.saidas.emplace_back(x.get<std::string>());
                else {
                    erro = "o valor " + std::to_string(k + 1) + " de \"out\" não cabe na sua saída (" +
                           (inteiro ? "um inteiro" : "um texto") + ")";
                    return {};
                }
            }
        } else {
            erro = "chave desconhecida \"" + chave + "\"";
            return {};
        }
    }
    return r;
}

int Roteiro::Executa(const ecf::Chamada &c, Comportamento comporta)
{
    Regra *regra = nullptr;
    // Only the first rule for this function with calls left is used. A count of -1 is never
    // decremented, while "times":2 goes 2, 1, 0 and the rule is then skipped.
    for (Regra &r : regras_)
        if (r.id == int(c.id) && r.vezes != 0) {
            regra = &r;
            if (r.vezes > 0)
                --r.vezes;
            break;
        }

    const bool consulta = EhConsultaStatus(c);
    if (!consulta)
        status_.reset(); // a new command: its own status, a healthy one by default
    // Set after the reset, so a rule on a status query itself reports its status in that same
    // call.
    if (regra && regra->status)
        status_ = regra->status;

    int ret;
    std::vector<int> saidas;
    if (regra && regra->ret) {
        ret = *regra->ret;
    } else if (consulta && status_) {
        // The script speaks for the printer: its status is reported, and the query
        // executed, whether or not the printer behind it is connected.
        ret = 1;
        saidas = Saidas(c.descr());
        // Writes as many of the four values as the function has outputs, so a query with fewer
        // outputs gets only the first ones.
        for (size_t k = 0; k < saidas.size() && k < status_->size(); ++k)
            Escreve(c, saidas[k], (*status_)[k]);
    } else {
        ret = comporta(c);
    }
    if (regra) {
        // The "out" values are written after the result is known, over whatever the behaviour or
        // the status left; Interpreta kept their count within the outputs, so `saidas[k]` is in
        // range.
        if (!regra->saidas.empty() && saidas.empty())
            saidas = Saidas(c.descr());
        for (size_t k = 0; k < regra->saidas.size(); ++k)
            if (regra->saidas[k])
                Escreve(c, saidas[k], *regra->saidas[k]);
    }
    return ret;
}

} // namespace talorix
