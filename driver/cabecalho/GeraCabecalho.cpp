// Writes the C header of the bundled printer library (talorix.h) from the project's one
// function list: each function with its arguments' C types from the list's kinds, their
// names and sizes from the list's comments. Run at build time:
//   gera-cabecalho-talorix ListaFuncoes.h talorix.h
#include "Declaracoes.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// One entry per row of the function list, keyed by the operation name without the "ECF_" prefix.
struct Linha {
    std::string grupo;      // the group comment above the row, when it starts one
    std::string comentario; // the row's comment: the arguments' names, with notes
};

// Only spaces and tabs are trimmed; a string made only of them becomes empty. Example: "  valor\t"
// gives "valor".
std::string Apara(const std::string &s)
{
    const size_t i = s.find_first_not_of(" \t");
    if (i == std::string::npos)
        return {};
    return s.substr(i, s.find_last_not_of(" \t") - i + 1);
}

// Splits at the commas outside parentheses.
std::vector<std::string> Partes(const std::string &s)
{
    // The list starts with one empty part, so an empty input yields one empty part and a trailing
    // comma yields an empty last part. The nesting counter keeps "nome (a, b)" as a single part.
    std::vector<std::string> r(1);
    int nivel = 0;
    for (char c : s) {
        if (c == '(')
            ++nivel;
        else if (c == ')')
            --nivel;
        if (c == ',' && nivel == 0)
            r.emplace_back();
        else
            r.back() += c;
    }
    for (std::string &p : r)
        p = Apara(p);
    return r;
}

// The arguments' names in a row's comment and what each one's note says after it; a
// function of one argument takes the whole comment (its note may hold commas).
void Nomes(const std::string &comentario, int nargs, std::vector<std::string> &nomes,
           std::vector<std::string> &notas)
{
    // Returning no names makes the caller fall back to arg1, arg2, ….
    if (comentario == "sem argumentos" || comentario.empty())
        return;
    // A name is the leading run of letters, digits and underscores, and the rest is its note.
    // Example: "valor: em centavos" gives the name "valor" and the note ": em centavos". A part
    // that starts with another character gets an empty name. The unsigned char cast keeps bytes
    // above 127 valid input for isalnum.
    for (const std::string &p : nargs == 1 ? std::vector<std::string>{comentario} : Partes(comentario)) {
        size_t k = 0;
        while (k < p.size() && (std::isalnum(static_cast<unsigned char>(p[k])) || p[k] == '_'))
            ++k;
        nomes.push_back(p.substr(0, k));
        notas.push_back(Apara(p.substr(k)));
    }
}

std::map<std::string, Linha> LeLista(const char *arquivo)
{
    // An unreadable list ends the program with status 2 before anything is written.
    std::ifstream f(arquivo);
    if (!f) {
        std::fprintf(stderr, "gera-cabecalho-talorix: cannot read %s\n", arquivo);
        std::exit(2);
    }
    static const std::regex linha(R"(^\s*X\((\w+)[^)]*(?:\)[^)/]*)*\)\s*(?:/\*\s*(.*?)\s*\*/)?\s*\\?\s*$)");
    static const std::regex grupo(R"(^\s*/\*\s*(.*?)\s*\*/\s*\\\s*$)");
    std::map<std::string, Linha> r;
    std::string pendente;
    for (std::string t; std::getline(f, t);) {
        std::smatch m;
        // The group pattern is tried first. A group comment waits in pendente until the next row,
        // and std::exchange hands it over and clears it, so only the first row after it carries
        // the group. Other lines leave pendente as it is. A repeated name overwrites the earlier
        // entry.
        if (std::regex_match(t, m, grupo)) {
            pendente = m[1];
        } else if (std::regex_match(t, m, linha)) {
            r[m[1]] = {std::exchange(pendente, {}), m[2]};
        }
    }
    return r;
}

std::string Argumento(const ecf::DescrArg &a, std::string nome, std::string nota)
{
    // One leading ":" or "-" separator between a name and its note is dropped.
    if (!nota.empty() && (nota[0] == ':' || nota[0] == '-'))
        nota = Apara(nota.substr(1));
    // Joins the size text and the note with "; " and omits the comment when both are empty. For
    // example, an integer input with no note gets no comment.
    const auto comentario = [&](const std::string &tamanho) {
        std::string c = tamanho;
        if (!nota.empty())
            c += (c.empty() ? "" : "; ") + nota;
        return c.empty() ? std::string() : " /* " + c + " */";
    };
    switch (a.tipo) {
    case ecf::Tipo::TextoEntrada:
        return "const char *" + nome + comentario("texto, code page 1252");
    case ecf::Tipo::InteiroEntrada:
        return "int " + nome + comentario("");
    case ecf::Tipo::InteiroSaida:
        return "int *" + nome + comentario("saída");
    case ecf::Tipo::TextoSaida:
        // An O<n> kind is described as n characters plus the NUL; for O<8>, "8 caracteres, buffer
        // de 9 bytes".
        return "char *" + nome +
               comentario("saída: " + std::to_string(a.tamanho) + " caracteres, buffer de " +
                          std::to_string(a.tamanho + 1) + " bytes");
    case ecf::Tipo::TextoReferencia:
        return "char **" + nome +
               comentario("saída por referência: aponta para um texto da biblioteca, até " +
                          std::to_string(a.tamanho) + " caracteres, válido até a chamada seguinte");
    }
    // Reached only for a tipo value outside the enum's named cases.
    return "int " + nome;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "uso: gera-cabecalho-talorix ListaFuncoes.h talorix.h\n");
        return 2;
    }
    const std::map<std::string, Linha> lista = LeLista(argv[1]);
    std::ostringstream o;
    o << "/* talorix.h: as funções da impressora fiscal embutida (libtalorix.so).\n"
         " *\n"
         " * Gerado na construção a partir da lista de funções do projeto; não edite.\n"
         " * Compile com: cc pos.c $(pkg-config --cflags --libs talorix)\n"
         " *\n"
         " * Toda função devolve 1 quando a impressora executou, 0 quando não respondeu (a\n"
         " * porta não está aberta, a impressora desligada) e TALORIX_RECUSADO quando recusou:\n"
         " * ECF_RetornoImpressoraMFD diz então o motivo (ACK, ST1, ST2, ST3). Os textos vão e\n"
         " * voltam em code page 1252, terminados por NUL; um texto de entrada nulo vale vazio.\n"
         " * A impressora guarda seus dados em $XDG_DATA_HOME/exemplo-vendrel. */\n"
         "#ifndef TALORIX_H\n"
         "#define TALORIX_H\n\n"
         "#ifdef __cplusplus\n"
         "extern \"C\" {\n"
         "#endif\n\n"
         "#define TALORIX_RECUSADO (-27)\n";
    // Functions are written in the order of ecf::Funcoes. substr(4) drops the "ECF_" prefix to
    // look up the row. A function absent from the list fails with status 2, and since the text is
    // still only in memory, the target file is not touched.
    for (int i = 0; i < ecf::TotalFuncoes; ++i) {
        const ecf::DescrFuncao &f = ecf::Funcoes[i];
        const std::string operacao = std::string(f.nome).substr(4);
        const auto achada = lista.find(operacao);
        if (achada == lista.end()) {
            std::fprintf(stderr, "gera-cabecalho-talorix: %s is not in %s\n", f.nome, argv[1]);
            return 2;
        }
        const Linha &l = achada->second;
        std::vector<std::string> nomes, notas;
        Nomes(l.comentario, f.nargs, nomes, notas);
        // Names and notes are used only when the comment yields exactly one name per argument;
        // otherwise every argument is named argN with no note.
        const bool comNomes = nomes.size() == size_t(f.nargs);
        if (!l.grupo.empty())
            o << "\n/* " << l.grupo << " */\n";
        o << "int " << f.nome << "(";
        if (f.nargs == 0)
            o << "void";
        // A name already used gets its 1-based position appended; two "valor" arguments become
        // "valor" and "valor2".
        std::set<std::string> usados;
        for (int k = 0; k < f.nargs; ++k) {
            std::string nome = comNomes && !nomes[k].empty() ? nomes[k] : "arg" + std::to_string(k + 1);
            if (!usados.insert(nome).second)
                nome += std::to_string(k + 1);
            // Each parameter goes on its own indented line after the opening parenthesis.
            o << (k ? ",\n    " : "\n    ")
              << Argumento(f.args[k], nome, comNomes ? notas[k] : std::string());
        }
        o << ");\n";
    }
    o << "\n#ifdef __cplusplus\n}\n#endif\n\n#endif /* TALORIX_H */\n";
    // The stream state is checked after writing, so both an unopenable file and a failed write
    // report status 2.
    std::ofstream saida(argv[2]);
    saida << o.str();
    if (!saida) {
        std::fprintf(stderr, "gera-cabecalho-talorix: cannot write %s\n", argv[2]);
        return 2;
    }
    return 0;
}
