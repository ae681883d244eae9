// The journal keeps how the paper shows a document beyond its text: the attributes the
// escapes asked for and the barcodes with their settings, in a table of their own;
// the roll and the journal's text stay the plain text they always were.
#include "Apoio.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

namespace {

using json = nlohmann::json;

class PapelNoDiario : public Ambiente {
protected:
    // The journal's records with what the paper table holds for each (null when nothing).
    struct Linha {
        std::string tipo, texto;
        json papel;
    };
    std::vector<Linha> Diario()
    {
        std::vector<Linha> r;
        sqlite3 *db = nullptr;
        sqlite3_open_v2((dir_ / "exemplo-vendrel/impressora.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(
                      db, "SELECT tipo, texto, marcas FROM mfd LEFT JOIN papel USING (id) ORDER BY id", -1,
                      &s, nullptr),
                  SQLITE_OK);
        while (s && sqlite3_step(s) == SQLITE_ROW) {
            const auto *m = reinterpret_cast<const char *>(sqlite3_column_text(s, 2));
            r.push_back({reinterpret_cast<const char *>(sqlite3_column_text(s, 0)),
                         reinterpret_cast<const char *>(sqlite3_column_text(s, 1)),
                         m ? json::parse(m) : json()});
        }
        sqlite3_finalize(s);
        sqlite3_close(db);
        return r;
    }
    std::string Bobina() { return LeArquivo(dir_ / "exemplo-vendrel/bobina.txt"); }
    // The line of `texto` that is `linha`, and its number.
    static int NumeroDaLinha(const std::string &texto, const std::string &linha)
    {
        int n = 0;
        for (size_t i = 0; i < texto.size(); ++n) {
            const size_t f = texto.find('\n', i);
            if (texto.substr(i, f - i) == linha)
                return n;
            i = f + 1;
        }
        return -1;
    }
};

// A management report's text with escapes: where each attribute starts and ends in the
// printed lines, lasting across lines until "N", and the text as plain as before.
TEST_F(PapelNoDiario, EscapesViramAtributosDasLinhas)
{
    struct Caso {
        std::string texto; // what the report prints (one call)
        std::string linha; // the printed line looked at
        json atributos;    // its attributes: [column, state] ...
    };
    // clang-format off
    const Caso casos[] = {
        {"\x10" "BTERM: 32700424\x10" "N           LOTE:00056\r\n", "TERM: 32700424           LOTE:00056",
         {{0, "B"}, {14, ""}}},
        {"\x10" "VCV: 6688156\x10" "N\r\n", "CV: 6688156", {{0, "V"}}},
        {"AB\x10" "bCD\x10" "vEF\x10" "nGH\r\n", "ABCDEFGH", {{2, "B"}, {4, "BV"}, {6, ""}}},
        // what is asked lasts to the next line, and ends with the text
        {"\x10" "BUM\r\nDOIS\x10" "N\r\nTRES\r\n", "DOIS", {{0, "B"}}},
        {"\x10" "BUM\r\nDOIS\x10" "N\r\nTRES\r\n", "TRES", nullptr},
        // a long line broken at its blank keeps the attribute on both parts
        {"\x10" "V" + std::string(30, 'A') + " " + std::string(30, 'B') + "\r\n", std::string(30, 'B'), {{0, "V"}}},
        // an escape with nothing after it changes nothing printed
        {"PLANO\x10" "B\r\n", "PLANO", nullptr},
    };
    // clang-format on
    ASSERT_EQ(Ecf("AbreRelatorioGerencial").ret, 1);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        const std::string antes = Bobina();
        ASSERT_EQ(Ecf("RelatorioGerencial", {c.texto}).ret, 1);
        // The roll gets the plain text, no escape in it.
        const std::string novo = Bobina().substr(antes.size());
        EXPECT_EQ(novo.find('\x10'), std::string::npos);
        const Linha r = Diario().back();
        EXPECT_EQ(r.tipo, "RG");
        const int n = NumeroDaLinha(r.texto, c.linha);
        ASSERT_GE(n, 0) << r.texto;
        json achados;
        if (!r.papel.is_null())
            for (const json &a : r.papel["atributos"])
                if (a[0] == n)
                    achados.push_back({a[1], a[2]});
        EXPECT_EQ(achados, c.atributos) << r.papel.dump();
    }
    ASSERT_EQ(Ecf("FechaRelatorioGerencial").ret, 1);
}

// A barcode is kept with its symbology, data and the settings it was printed with, at
// the line that stands for it; the roll keeps its line of text as before.
TEST_F(PapelNoDiario, BarrasGuardamSimboloEConfiguracao)
{
    ASSERT_EQ(Ecf("ConfiguraCodigoBarrasMFD", {"80", "1", "2", "1", "48"}).ret, 1);
    ASSERT_EQ(Ecf("AbreRelatorioGerencial").ret, 1);
    ASSERT_EQ(Ecf("CodigoBarrasEAN13MFD", {"789000000001"}).ret, 1);
    ASSERT_EQ(Ecf("CodigoBarrasCODE39MFD", {"ABC-12"}).ret, 1);
    ASSERT_EQ(Ecf("FechaRelatorioGerencial").ret, 1);
    std::vector<json> barras;
    std::string texto;
    for (const Linha &r : Diario())
        if (r.tipo == "RG") {
            if (!r.papel.is_null())
                for (json b : r.papel["barras"]) {
                    b["linha"] = int(b["linha"]) + int(std::count(texto.begin(), texto.end(), '\n'));
                    barras.push_back(b);
                }
            texto += r.texto;
        }
    ASSERT_EQ(barras.size(), 2u);
    const json ean = {{"linha", NumeroDaLinha(texto, "    ||| EAN13 7890000000017 |||")},
                      {"simbologia", "EAN13"},
                      {"dados", "7890000000017"},
                      {"altura", 80},
                      {"largura", 1},
                      {"posicao", 2},
                      {"fonte", 1},
                      {"margem", 48}};
    EXPECT_EQ(barras[0], ean);
    EXPECT_EQ(barras[1]["simbologia"], "CODE39");
    EXPECT_EQ(barras[1]["dados"], "*ABC-12*");
    EXPECT_GE(int(ean["linha"]), 0) << texto;
    // The digits under it, as the setting asks, and the roll as plain as the journal.
    EXPECT_EQ(NumeroDaLinha(texto, "    7890000000017"), int(ean["linha"]) + 1);
    EXPECT_NE(Bobina().find("||| EAN13 7890000000017 |||"), std::string::npos);
}

// A document without escapes or barcodes leaves the paper table as it was: nothing.
TEST_F(PapelNoDiario, TextoPlanoNadaGuarda)
{
    ASSERT_EQ(Ecf("RelatorioGerencial", {"SO TEXTO\r\nOUTRA LINHA"}).ret, 1);
    ASSERT_EQ(Ecf("FechaRelatorioGerencial").ret, 1);
    for (const Linha &r : Diario())
        EXPECT_TRUE(r.papel.is_null()) << r.tipo << " " << r.papel.dump();
}

} // namespace
