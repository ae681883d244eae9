// The fiscal data files: Sintegra records, the summary map, the binary images and
// their text form, document capture, the goods table, the reproduction of the fiscal
// memory and the CAT 52 records, written from a printer state built through the
// library's functions; and the refusals of bad ranges, kinds and files.
#include "Apoio.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// DDMMYYYY pieces of the printer's today (the system clock; the tests that move the
// clock say so).
std::string Data(const char *formato, int dias = 0)
{
    std::time_t t = std::time(nullptr) + dias * 86400;
    std::tm tm{};
    localtime_r(&t, &tm);
    char b[32];
    std::strftime(b, sizeof b, formato, &tm);
    return b;
}

// A file's lines without their line ends.
std::vector<std::string> Linhas(const fs::path &p)
{
    std::vector<std::string> r = LinhasDe(p);
    for (std::string &l : r)
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
    return r;
}

// A UTF-8 text in 1252 for the characters both share (Latin-1), as the files hold them.
std::string Em1252(const std::string &utf8)
{
    std::string r;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0xC2 && c <= 0xC3 && i + 1 < utf8.size()) {
            r += char(((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
            ++i;
        } else {
            r += char(c);
        }
    }
    return r;
}

uint32_t U32(const std::string &b, size_t p)
{
    return uint32_t(static_cast<unsigned char>(b[p])) | uint32_t(static_cast<unsigned char>(b[p + 1])) << 8 |
           uint32_t(static_cast<unsigned char>(b[p + 2])) << 16 |
           uint32_t(static_cast<unsigned char>(b[p + 3])) << 24;
}

uint32_t Crc32(const std::string &b)
{
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char x : b) {
        c ^= x;
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return ~c;
}

// An image as the downloads write it: the magic, the serial and the records' payloads,
// after checking the header size, every length, the count and the CRC.
struct Imagem {
    std::string magia, serie;
    std::vector<std::string> registros;
};

Imagem LeImagemDe(const std::string &b)
{
    Imagem r;
    EXPECT_GE(b.size(), 72u);
    if (b.size() < 72)
        return r;
    r.magia = b.substr(0, 4);
    EXPECT_EQ(b[4], 1);
    EXPECT_EQ(b[6], 64);
    r.serie = b.substr(8, 20);
    r.serie.resize(r.serie.find('\0') == std::string::npos ? 20 : r.serie.find('\0'));
    size_t q = 64;
    while (q + 4 <= b.size() - 8) {
        const uint32_t n = U32(b, q);
        EXPECT_LE(q + 4 + n, b.size() - 8);
        if (q + 4 + n > b.size() - 8)
            return r;
        r.registros.push_back(b.substr(q + 4, n));
        q += 4 + n;
    }
    EXPECT_EQ(q, b.size() - 8);
    EXPECT_EQ(U32(b, b.size() - 8), r.registros.size());
    EXPECT_EQ(U32(b, b.size() - 4), Crc32(b.substr(64, b.size() - 72)));
    return r;
}

Imagem LeImagem(const fs::path &p)
{
    return LeImagemDe(LeArquivo(p));
}

std::string U32Texto(uint32_t v)
{
    return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
}

// An image made of a header and records, with its count and CRC.
std::string CompoeImagem(const std::string &cabecalho, const std::vector<std::string> &registros)
{
    std::string corpo;
    for (const std::string &r : registros)
        corpo += U32Texto(uint32_t(r.size())) + r;
    return cabecalho + corpo + U32Texto(uint32_t(registros.size())) + U32Texto(Crc32(corpo));
}

// Each test runs in a working folder of its own, where bare file names land.
class Arquivos : public AmbienteComPasta {
protected:
    void TearDown() override
    {
        unsetenv("TALORIX_RELOGIO");
        AmbienteComPasta::TearDown();
    }

    fs::path Trabalho() const { return dir_ / "trabalho"; }
    fs::path Bobina() const { return dir_ / "exemplo-vendrel" / "bobina.txt"; }
    fs::path DriveC() const { return dir_ / "exemplo-vendrel" / "drive_c"; }

    // A day without sales: opened (an X reading) and reduced.
    void DiaSemVendas()
    {
        ASSERT_EQ(Ecf("AberturaDoDia", {"0", ""}).ret, 1);
        ASSERT_EQ(Ecf("ReducaoZ", {"", ""}).ret, 1);
    }

    // Whether the printer sells: the fiscal receipt's commands are there.
    bool Vende() { return Ecf("AbreCupom", {""}).ret == 1 && (StatusAgora()[1] & 2) != 0; }

    // A day with three receipts, then its Z reduction:
    //  COO a: 2 x "CAN01" at 1,50 (T18%), 1 x "ARR05" at 10,00 (FF); paid 13,00.
    //  COO b: 1 x "CAN01" at 1,50, 3 x "SRV01" at 20,00 (ISS 5%), item 2 cancelled; paid 1,50.
    //  COO c: 1 x "ARR05" at 10,00, closed and then cancelled.
    // Gives false when the printer does not sell yet.
    bool DiaComVendas()
    {
        if (!Vende())
            return false;
        EXPECT_EQ(Ecf("VendeItem", {"CAN01", "Caneta azul", "T1800", "I", "2", 2, "1,50", "D", "0"}).ret, 1);
        EXPECT_EQ(Ecf("VendeItem", {"ARR05", "Arroz 5kg", "FF", "I", "1", 2, "10,00", "D", "0"}).ret, 1);
        EXPECT_EQ(Ecf("FechaCupom", {"Dinheiro", "D", "$", "0", "13,00", "Obrigado"}).ret, 1);
        EXPECT_EQ(Ecf("AbreCupom", {""}).ret, 1);
        EXPECT_EQ(Ecf("VendeItem", {"CAN01", "Caneta azul", "T1800", "I", "1", 2, "1,50", "D", "0"}).ret, 1);
        EXPECT_EQ(Ecf("VendeItem", {"SRV01", "Conserto", "S0500", "I", "3", 2, "20,00", "D", "0"}).ret, 1);
        EXPECT_EQ(Ecf("CancelaItemGenerico", {"2"}).ret, 1);
        EXPECT_EQ(Ecf("FechaCupom", {"Dinheiro", "D", "$", "0", "1,50", "Obrigado"}).ret, 1);
        EXPECT_EQ(Ecf("AbreCupom", {""}).ret, 1);
        EXPECT_EQ(Ecf("VendeItem", {"ARR05", "Arroz 5kg", "FF", "I", "1", 2, "10,00", "D", "0"}).ret, 1);
        EXPECT_EQ(Ecf("FechaCupom", {"Dinheiro", "D", "$", "0", "10,00", "Obrigado"}).ret, 1);
        EXPECT_EQ(Ecf("CancelaCupom").ret, 1);
        EXPECT_EQ(Ecf("ReducaoZ", {"", ""}).ret, 1);
        return true;
    }

    void EsperaRecusa(const Resultado &r, int st3, int st2)
    {
        EXPECT_EQ(r.ret, -27);
        const std::array<int, 4> s = StatusAgora();
        EXPECT_EQ(s[0], 6);
        EXPECT_EQ(s[2], st2);
        EXPECT_EQ(s[3], st3);
    }
};

// Splits a fixed-width record into fields of the given widths.
std::vector<std::string> Campos(const std::string &r, std::initializer_list<size_t> larguras)
{
    std::vector<std::string> c;
    size_t p = 0;
    for (size_t l : larguras) {
        c.push_back(r.substr(p, l));
        p += l;
    }
    EXPECT_EQ(p, r.size()) << r;
    return c;
}

bool SoDigitos(const std::string &s)
{
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

const std::string Serie = "TX010000000000012345"; // the serial of a new printer

// ---------------------------------------------------------------------------------

TEST_F(Arquivos, SemReducaoNaoHaDadosENadaEscrito)
{
    const std::string mes = Data("%m"), ano = Data("%y");
    struct Caso {
        const char *funcao;
        std::vector<Argumentos::Entrada> args;
        fs::path arquivo;
    };
    const Caso casos[] = {
        {"MapaResumoMFD", {}, "RETORNO.TXT"},
        {"RegistrosTipo60", {}, "SINTEGRA.TXT"},
        {"RelatorioTipo60Mestre", {}, "SINTEGRA.TXT"},
        {"RelatorioTipo60Analitico", {}, "SINTEGRA.TXT"},
        {"RelatorioTipo60AnaliticoMFD", {}, "SINTEGRA.TXT"},
        {"RelatorioSintegraMFD",
         {63, "MENSAL.TXT", mes, ano, "KORVA", "RUA A", "1", " ", "CENTRO", "SAO PAULO SP", "01234-567",
          "(11)5555-1234", "(11)5555-1235", "Contato"},
         "MENSAL.TXT"},
        {"GeraRegistrosCAT52MFD", {nullptr, Data("%d/%m/%Y")}, "KORVA"},
        {"CapturaDocumentos", {"0", "", "", "SAIDA.TXT", "0"}, "SAIDA.TXT"},
        {"CapturaDocumentos", {"2", "0001", "9999", "SAIDA.TXT", "0"}, "SAIDA.TXT"},
        {"TabelaMercadoriasServicos3404", {"TABELA.TXT", Data("%d/%m/%y"), Data("%d/%m/%y")}, "TABELA.TXT"},
        {"DownloadMFD", {"MFD.BIN", "2", "000500", "000600", "0"}, "MFD.BIN"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.funcao);
        EsperaRecusa(Ecf(c.funcao, c.args), 160, 1);
        EXPECT_FALSE(fs::exists(Trabalho() / c.arquivo));
        EXPECT_FALSE(fs::exists(DriveC() / c.arquivo));
    }
    EXPECT_TRUE(fs::is_empty(Trabalho()));
}

TEST_F(Arquivos, ArgumentosRuinsSaoRecusadosComACausa)
{
    DiaSemVendas();
    struct Caso {
        const char *funcao;
        std::vector<Argumentos::Entrada> args;
        int st3, st2;
    };
    const std::string hoje = Data("%d/%m/%y"), ontem = Data("%d/%m/%y", -1);
    const Caso casos[] = {
        {"DownloadMFD", {"MFD.BIN", "9", "", "", "0"}, 4, 128},
        {"DownloadMFD", {"MFD.BIN", "1", "32/01/24", hoje, "0"}, 52, 128},
        {"DownloadMFD", {"MFD.BIN", "1", hoje, ontem, "0"}, 53, 128},
        {"DownloadMFD", {"MFD.BIN", "2", "00000A", "000009", "0"}, 4, 128},
        {"DownloadMFD", {"", "0", "", "", "0"}, 4, 128},
        {"FormatoDadosMFD", {"MFD.BIN", "SAIDA.TXT", "0", "3", "", "", "0"}, 4, 128},
        {"CapturaDocumentos", {"8", "", "", "SAIDA.TXT", "0"}, 4, 128},
        {"CapturaDocumentos", {"1", "", "", "SAIDA.TXT", "0"}, 54, 128},
        {"CapturaDocumentos", {"2", "0005", "0001", "SAIDA.TXT", "0"}, 55, 128},
        {"CapturaDocumentos", {"4", "  /  /  ", hoje, "SAIDA.TXT", "0"}, 52, 128},
        {"CapturaDocumentos", {"5", "000001", "999999", "SAIDA.TXT", "2"}, 4, 128},
        {"TabelaMercadoriasServicos3404", {"TABELA.TXT", hoje, "  /  /  "}, 53, 128},
        {"GeraRegistrosCAT52MFD", {nullptr, "  /  /    "}, 177, 128},
        {"GeraRegistrosCAT52MFD", {nullptr, "31/02/" + Data("%Y")}, 177, 128},
        {"ReproduzirMemoriaFiscalMFD", {"4", "", "", "ARQUIVO.TXT", "MF.BIN"}, 4, 128},
        {"ReproduzirMemoriaFiscalMFD", {"0", "000009", "000001", "ARQUIVO.TXT", "MF.BIN"}, 55, 128},
        {"RelatorioSintegraMFD",
         {63, "S.TXT", "13", "24", "K", "R", "1", " ", "B", "C", "", "", "", ""},
         129,
         128},
        {"RelatorioSintegraMFD",
         {0, "S.TXT", "06", "24", "K", "R", "1", " ", "B", "C", "", "", "", ""},
         4,
         128},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.funcao) + " " + std::to_string(c.st3));
        EsperaRecusa(Ecf(c.funcao, c.args), c.st3, c.st2);
    }
    for (const char *f : {"MFD.BIN", "SAIDA.TXT", "TABELA.TXT", "ARQUIVO.TXT", "S.TXT"})
        EXPECT_FALSE(fs::exists(Trabalho() / f)) << f;
}

TEST_F(Arquivos, Registros60MestreEAnaliticoDaUltimaReducao)
{
    DiaSemVendas();
    const std::string bobina = LeArquivo(Bobina());

    ASSERT_EQ(Ecf("RelatorioTipo60Mestre").ret, 1);
    std::vector<std::string> l = Linhas("SINTEGRA.TXT");
    ASSERT_EQ(l.size(), 1u);
    const std::vector<std::string> m = Campos(l[0], {2, 1, 8, 20, 3, 2, 6, 6, 6, 3, 16, 16, 37});
    EXPECT_EQ(m[0] + m[1], "60M");
    EXPECT_EQ(m[2], Data("%Y%m%d"));
    EXPECT_EQ(m[3], Serie);
    EXPECT_EQ(m[4], "001");
    EXPECT_EQ(m[5], "2D");
    // The day printed the X reading of its opening (COO 1) and the Z (COO 2).
    EXPECT_EQ(m[6], "000001");
    EXPECT_EQ(m[7], "000002");
    EXPECT_EQ(m[8], "000001");
    EXPECT_EQ(m[9], "001");
    EXPECT_EQ(m[10], std::string(16, '0'));
    EXPECT_EQ(m[12], std::string(37, ' '));

    // Without sales there is nothing to analyse: the analytic file is empty, the
    // master and analytic one has the master alone.
    ASSERT_EQ(Ecf("RelatorioTipo60Analitico").ret, 1);
    EXPECT_TRUE(Linhas("SINTEGRA.TXT").empty());
    ASSERT_EQ(Ecf("RegistrosTipo60").ret, 1);
    EXPECT_EQ(Linhas("SINTEGRA.TXT"), std::vector<std::string>{l[0]});

    // Writing files prints nothing and changes nothing.
    EXPECT_EQ(LeArquivo(Bobina()), bobina);
}

TEST_F(Arquivos, Registros60ComVendasCancelamentosEServicos)
{
    ASSERT_EQ(Ecf("AberturaDoDia", {"0", ""}).ret, 1);
    if (!DiaComVendas())
        GTEST_SKIP() << "the printer does not sell yet";

    ASSERT_EQ(Ecf("RelatorioTipo60AnaliticoMFD").ret, 1);
    std::map<std::string, std::string> a;
    std::map<std::string, std::vector<std::string>> d;
    std::vector<std::vector<std::string>> itens;
    for (const std::string &l : Linhas("SINTEGRA.TXT")) {
        ASSERT_EQ(l.size(), 126u) << l;
        if (l.rfind("60A", 0) == 0) {
            const auto c = Campos(l, {2, 1, 8, 20, 4, 12, 79});
            a[c[4]] = c[5];
        } else if (l.rfind("60D", 0) == 0) {
            const auto c = Campos(l, {2, 1, 8, 20, 14, 13, 16, 16, 4, 13, 19});
            d[c[4]] = c;
        } else {
            ASSERT_EQ(l.substr(0, 3), "60I");
            itens.push_back(Campos(l, {2, 1, 8, 20, 2, 6, 3, 14, 13, 13, 12, 4, 12, 16}));
        }
    }
    // 3,00 + 1,50 at 18%; 10,00 in substitution (the cancelled receipt's 10,00 is not
    // a sale); the service was cancelled.
    EXPECT_EQ(a["1800"], "000000000450");
    EXPECT_EQ(a["F   "], "000000001000");
    EXPECT_EQ(a.count("ISS "), 0u);

    ASSERT_EQ(d.size(), 2u);
    const std::vector<std::string> &caneta = d["CAN01         "];
    ASSERT_FALSE(caneta.empty());
    EXPECT_EQ(caneta[5], "0000000003000"); // three pens
    EXPECT_EQ(caneta[6], "0000000000000450");
    EXPECT_EQ(caneta[7], "0000000000000450");
    EXPECT_EQ(caneta[8], "1800");
    EXPECT_EQ(caneta[9], "0000000000081"); // 18% of 4,50
    const std::vector<std::string> &arroz = d["ARR05         "];
    ASSERT_FALSE(arroz.empty());
    EXPECT_EQ(arroz[5], "0000000001000");
    EXPECT_EQ(arroz[7], std::string(16, '0')); // no ICMS base in substitution
    EXPECT_EQ(arroz[8], "F   ");

    // Every item of every receipt, the cancelled ones as "CANC".
    ASSERT_EQ(itens.size(), 5u);
    int cancelados = 0;
    for (const auto &i : itens) {
        EXPECT_EQ(i[4], "2D");
        EXPECT_TRUE(SoDigitos(i[5]) && SoDigitos(i[6]) && SoDigitos(i[8]) && SoDigitos(i[9]));
        cancelados += i[11] == "CANC";
    }
    EXPECT_EQ(cancelados, 2);
}

TEST_F(Arquivos, SintegraDoMesComTotais)
{
    ASSERT_EQ(Ecf("AberturaDoDia", {"0", ""}).ret, 1);
    const bool vende = DiaComVendas();
    if (!vende) {
        ASSERT_EQ(Ecf("ReducaoZ", {"", ""}).ret, 1);
    }
    fs::create_directories(DriveC() / "KORVA");
    ASSERT_EQ(Ecf("RelatorioSintegraMFD",
                  {63, "C:\\KORVA\\SINTEGRA.TXT", Data("%m"), Data("%y"), "KORVA INFORMATICA LTDA",
                   "RUA DAS FLORES", "713", " ", "CENTRO", "SAO PAULO SP", "01234-   ", "(11)5555-1234",
                   "(11)5555-4321", "Nome do Contato"})
                  .ret,
              1);
    const std::vector<std::string> l = Linhas(DriveC() / "KORVA" / "SINTEGRA.TXT");
    ASSERT_GE(l.size(), 4u);
    std::map<std::string, int> conta;
    for (const std::string &r : l) {
        EXPECT_EQ(r.size(), 126u) << r;
        ++conta[r.substr(0, 2)];
    }
    const auto t10 = Campos(l[0], {2, 14, 14, 35, 30, 2, 10, 8, 8, 1, 1, 1});
    EXPECT_EQ(t10[0], "10");
    EXPECT_TRUE(SoDigitos(t10[1]));
    EXPECT_EQ(t10[3].substr(0, 22), "KORVA INFORMATICA LTDA");
    EXPECT_EQ(t10[4].substr(0, 10), "SAO PAULO ");
    EXPECT_EQ(t10[5], "SP");
    EXPECT_EQ(t10[6], "1155554321");
    EXPECT_EQ(t10[7], Data("%Y%m") + "01");
    const auto t11 = Campos(l[1], {2, 34, 5, 22, 15, 8, 28, 12});
    EXPECT_EQ(t11[2], "00713");
    EXPECT_EQ(t11[5], "01234000"); // five digits only: the area's general code
    EXPECT_EQ(t11[7], "001155551234");
    EXPECT_EQ(l[2].substr(0, 3), "60M");

    // The type 90 record counts each type and the whole file.
    const std::string &t90 = l.back();
    EXPECT_EQ(t90.substr(0, 2), "90");
    EXPECT_EQ(t90.back(), '1');
    std::map<std::string, int> declarado;
    for (size_t p = 30; p + 10 <= 125 && t90[p] != ' '; p += 10)
        declarado[t90.substr(p, 2)] = std::stoi(t90.substr(p + 2, 8));
    EXPECT_EQ(declarado["60"], conta["60"]);
    EXPECT_EQ(declarado["75"], conta["75"]);
    EXPECT_EQ(declarado["99"], int(l.size()));
    if (vende) {
        EXPECT_EQ(conta["75"], 3); // pens, rice and the service
        EXPECT_GE(conta["60"], 1 + 2 + 2 + 5 + 2);
    }
}

TEST_F(Arquivos, MapaResumoDaUltimaReducao)
{
    DiaSemVendas();
    ASSERT_EQ(Ecf("MapaResumoMFD").ret, 1);
    const std::string t = LeArquivo("RETORNO.TXT");
    EXPECT_NE(t.find("MAPA RESUMO"), std::string::npos);
    EXPECT_NE(t.find("MOVIMENTO DE " + Data("%d/%m/%Y")), std::string::npos);
    EXPECT_NE(t.find("CRZ: 0001"), std::string::npos);
    EXPECT_NE(t.find(Em1252("VENDA LÍQUIDA")), std::string::npos);
    for (const std::string &l : Linhas("RETORNO.TXT"))
        EXPECT_LE(l.size(), 48u) << l;
}

TEST_F(Arquivos, ImagensDeSoftwareMemoriaFiscalEFitaDetalhe)
{
    DiaSemVendas();
    setenv("TALORIX_RELOGIO", "86400", 1);
    DiaSemVendas();

    ASSERT_EQ(Ecf("DownloadSB", {"C:\\KORVA\\SB.BIN"}).ret, 1);
    const Imagem sb = LeImagem(DriveC() / "KORVA" / "SB.BIN");
    EXPECT_EQ(sb.magia, "TXSB");
    EXPECT_EQ(sb.serie, Serie);
    ASSERT_EQ(sb.registros.size(), 2u);
    EXPECT_NE(sb.registros[0].find("SERIE=" + Serie), std::string::npos);

    ASSERT_EQ(Ecf("DownloadMF", {"C:\\KORVA\\MF.BIN"}).ret, 1);
    const Imagem mf = LeImagem(DriveC() / "KORVA" / "MF.BIN");
    EXPECT_EQ(mf.magia, "TXMF");
    ASSERT_EQ(mf.registros.size(), 2u);
    EXPECT_NE(mf.registros[1].find("\"crz\":2"), std::string::npos);

    // Whole journal, then a COO range and a date range of it.
    ASSERT_EQ(Ecf("DownloadMFD", {"C:\\KORVA\\MFD.BIN", "0", " ", " ", "0"}).ret, 1);
    const Imagem todo = LeImagem(DriveC() / "KORVA" / "MFD.BIN");
    EXPECT_EQ(todo.magia, "TXMD");
    ASSERT_GE(todo.registros.size(), 4u);
    ASSERT_EQ(Ecf("DownloadMFD", {"C:\\KORVA\\MFD.TXT", "2", "000002", "000003", "0"}).ret, 1);
    const Imagem faixa = LeImagem(DriveC() / "KORVA" / "MFD.TXT");
    ASSERT_FALSE(faixa.registros.empty());
    for (const std::string &r : faixa.registros) {
        const uint32_t coo = U32(r, 0);
        EXPECT_TRUE(coo == 2 || coo == 3) << coo;
    }
    ASSERT_EQ(
        Ecf("DownloadMFD", {"C:\\KORVA\\MFD.TXT", "1", Data("%d/%m/%y", 1), Data("%d/%m/%y", 1), "0"}).ret,
        1);
    const Imagem amanha = LeImagem(DriveC() / "KORVA" / "MFD.TXT");
    ASSERT_FALSE(amanha.registros.empty());
    for (const std::string &r : amanha.registros)
        EXPECT_EQ(r.substr(4, 6), Data("%d%m%y", 1));
    EXPECT_EQ(amanha.registros.size() + 2, todo.registros.size()); // the first day had two documents
}

TEST_F(Arquivos, FormatoDadosDaFitaDetalheReproduzOPapel)
{
    DiaSemVendas();
    ASSERT_EQ(Ecf("DownloadMFD", {"C:\\KORVA\\MFD.BIN", "0", " ", " ", "0"}).ret, 1);
    const std::string saida = "C:\\KORVA\\" + Serie + ".TXT";
    ASSERT_EQ(Ecf("FormatoDadosMFD", {"C:\\KORVA\\MFD.BIN", saida, "0", "0", "", "", "0"}).ret, 1);
    const std::string t = LeArquivo(DriveC() / "KORVA" / (Serie + ".TXT"));
    const std::string papel = Em1252(LeArquivo(Bobina()));
    ASSERT_FALSE(papel.empty());
    // A header, then the documents exactly as printed.
    const size_t corpo = t.find(std::string(48, '=') + "\n");
    ASSERT_NE(corpo, std::string::npos);
    EXPECT_NE(t.find("ECF FAB: " + Serie), std::string::npos);
    EXPECT_EQ(t.substr(corpo + 49), papel);

    // A COO range keeps the documents of that range only.
    ASSERT_EQ(
        Ecf("FormatoDadosMFD", {"C:\\KORVA\\MFD.BIN", "DOIS.TXT", "0", "2", "000002", "000002", "0"}).ret, 1);
    const std::string dois = LeArquivo("DOIS.TXT");
    EXPECT_NE(dois.find("COO:000002"), std::string::npos);
    EXPECT_EQ(dois.find("COO:000001"), std::string::npos);

    // Documents printed after the whole journal was downloaded are formatted too: the
    // image is brought up to date. An image of a range is formatted as it is.
    ASSERT_EQ(Ecf("DownloadMFD", {"PARTE.BIN", "2", "000001", "000001", "0"}).ret, 1);
    setenv("TALORIX_RELOGIO", "86400", 1);
    ASSERT_EQ(Ecf("AberturaDoDia", {"0", ""}).ret, 1); // COO 3
    ASSERT_EQ(Ecf("FormatoDadosMFD", {"C:\\KORVA\\MFD.BIN", "TODO.TXT", "0", "0", "", "", "0"}).ret, 1);
    EXPECT_NE(LeArquivo("TODO.TXT").find("COO:000003"), std::string::npos);
    ASSERT_EQ(Ecf("FormatoDadosMFD", {"PARTE.BIN", "PARTE.TXT", "0", "0", "", "", "0"}).ret, 1);
    EXPECT_NE(LeArquivo("PARTE.TXT").find("COO:000001"), std::string::npos);
    EXPECT_EQ(LeArquivo("PARTE.TXT").find("COO:000003"), std::string::npos);

    // A range with nothing in it.
    EsperaRecusa(
        Ecf("FormatoDadosMFD", {"C:\\KORVA\\MFD.BIN", "NADA.TXT", "0", "2", "000100", "000200", "0"}), 160,
        1);
    EXPECT_FALSE(fs::exists("NADA.TXT"));
}

TEST_F(Arquivos, FormatoDadosRecusaImagemAusenteCurtaOuCorrompida)
{
    DiaSemVendas();
    ASSERT_EQ(Ecf("DownloadMFD", {"BOA.BIN", "0", " ", " ", "0"}).ret, 1);
    ASSERT_EQ(Ecf("DownloadMF", {"MF.BIN"}).ret, 1);
    const std::string boa = LeArquivo("BOA.BIN");
    ASSERT_GT(boa.size(), 100u);

    auto troca = [&](size_t p, char c) {
        std::string b = boa;
        b[p] = c;
        return b;
    };
    std::string longo = boa; // a record claiming more than the file holds
    longo[64] = '\xFF', longo[65] = '\xFF', longo[66] = '\xFF', longo[67] = '\x7F';
    std::string contagem = boa;
    contagem[contagem.size() - 8] ^= 1;
    const std::map<std::string, std::string> ruins = {
        {"vazia", ""},
        {"so cabecalho", boa.substr(0, 64)},
        {"cortada", boa.substr(0, boa.size() / 2)},
        {"sem trailer", boa.substr(0, boa.size() - 8)},
        {"magia errada", troca(0, 'X')},
        {"versao errada", troca(4, 9)},
        {"byte trocado", troca(100, char(boa[100] ^ 0x20))},
        {"comprimento impossivel", longo},
        {"contagem errada", contagem},
        {"outra imagem", LeArquivo("MF.BIN")},
    };
    for (const auto &[nome, conteudo] : ruins) {
        SCOPED_TRACE(nome);
        EscreveArquivo("RUIM.BIN", conteudo);
        EsperaRecusa(Ecf("FormatoDadosMFD", {"RUIM.BIN", "SAIDA.TXT", "0", "0", "", "", "0"}), 18, 128);
        EXPECT_FALSE(fs::exists("SAIDA.TXT"));
    }
    EsperaRecusa(Ecf("FormatoDadosMFD", {"NAOHA.BIN", "SAIDA.TXT", "0", "0", "", "", "0"}), 44, 1);
    // The sound image still formats.
    EXPECT_EQ(Ecf("FormatoDadosMFD", {"BOA.BIN", "SAIDA.TXT", "0", "0", "", "", "0"}).ret, 1);
}

TEST_F(Arquivos, CapturaDeLeituraXMemoriaFitaEParametros)
{
    ASSERT_EQ(Ecf("AberturaDoDia", {"0", ""}).ret, 1); // COO 1
    ASSERT_EQ(Ecf("LeituraX").ret, 1);                 // COO 2
    ASSERT_EQ(Ecf("ReducaoZ", {"", ""}).ret, 1);       // COO 3
    const std::string papel = Em1252(LeArquivo(Bobina()));

    // The last X reading, as printed.
    ASSERT_EQ(Ecf("CapturaDocumentos", {"0", "", "", "C:\\KORVA\\SAIDA.TXT", "0"}).ret, 1);
    const std::string x = LeArquivo(DriveC() / "KORVA" / "SAIDA.TXT");
    EXPECT_NE(x.find("COO:000002"), std::string::npos);
    EXPECT_NE(papel.find(x), std::string::npos);
    EXPECT_EQ(x.find("COO:000001"), std::string::npos);

    // The fiscal memory, complete by CRZ and simplified by date.
    ASSERT_EQ(Ecf("CapturaDocumentos", {"2", "0001", "9999", "C:\\KORVA\\SAIDA.TXT", "1"}).ret, 1);
    std::string t = LeArquivo(DriveC() / "KORVA" / "SAIDA.TXT");
    EXPECT_NE(t.find(Em1252("LEITURA DA MEMÓRIA FISCAL")), std::string::npos);
    EXPECT_NE(t.find("COMPLETA"), std::string::npos);
    EXPECT_NE(t.find("CRZ: 0001"), std::string::npos);
    ASSERT_EQ(
        Ecf("CapturaDocumentos", {"3", Data("%d/%m/%y"), Data("%d/%m/%y"), "C:\\KORVA\\SAIDA.TXT", "0"}).ret,
        1);
    t = LeArquivo(DriveC() / "KORVA" / "SAIDA.TXT");
    EXPECT_NE(t.find("SIMPLIFICADA"), std::string::npos);
    EXPECT_NE(t.find("0001 " + Data("%d/%m/%Y") + " 000003"), std::string::npos);
    EsperaRecusa(Ecf("CapturaDocumentos", {"1", "0002", "9999", "C:\\KORVA\\SAIDA.TXT", "0"}), 160, 1);

    // The journal by COO: every document of the range, in order.
    ASSERT_EQ(Ecf("CapturaDocumentos", {"5", "000001", "999999", "C:\\KORVA\\SAIDA.TXT", "0"}).ret, 1);
    t = LeArquivo(DriveC() / "KORVA" / "SAIDA.TXT");
    const size_t c1 = t.find("COO:000001"), c2 = t.find("COO:000002"), c3 = t.find("COO:000003");
    EXPECT_TRUE(c1 < c2 && c2 < c3 && c3 != std::string::npos);

    // The parameters: the programmed rates and methods.
    ASSERT_EQ(Ecf("CapturaDocumentos", {"7", "", "", "C:\\KORVA\\SAIDA.TXT", "0"}).ret, 1);
    t = LeArquivo(DriveC() / "KORVA" / "SAIDA.TXT");
    EXPECT_NE(t.find("T18,00%"), std::string::npos);
    EXPECT_NE(t.find("S5,00%"), std::string::npos);
    EXPECT_NE(t.find("Dinheiro"), std::string::npos);
}

TEST_F(Arquivos, ReproducaoLeAImagemDaMemoriaFiscal)
{
    DiaSemVendas();
    // No image yet: the printer's fiscal memory is downloaded to it first.
    ASSERT_EQ(Ecf("ReproduzirMemoriaFiscalMFD",
                  {"1", "      ", "      ", "C:\\KORVA\\ARQUIVO.TXT", "C:\\KORVA\\MF.BIN"})
                  .ret,
              1);
    EXPECT_EQ(LeImagem(DriveC() / "KORVA" / "MF.BIN").registros.size(), 1u);
    EXPECT_NE(LeArquivo(DriveC() / "KORVA" / "ARQUIVO.TXT").find("CRZ: 0001"), std::string::npos);

    // An image of this printer is brought up to date with the reductions made since.
    setenv("TALORIX_RELOGIO", "86400", 1);
    DiaSemVendas();
    ASSERT_EQ(
        Ecf("ReproduzirMemoriaFiscalMFD", {"2", "", "", "C:\\KORVA\\ARQUIVO.TXT", "C:\\KORVA\\MF.BIN"}).ret,
        1);
    EXPECT_EQ(LeImagem(DriveC() / "KORVA" / "MF.BIN").registros.size(), 2u);
    std::map<std::string, std::vector<size_t>> larguras;
    for (const std::string &l : Linhas(DriveC() / "KORVA" / "ARQUIVO.TXT"))
        larguras[l.substr(0, 3)].push_back(l.size());
    EXPECT_EQ(larguras["E01"].size(), 1u);
    EXPECT_EQ(larguras["E02"].size(), 1u);
    EXPECT_EQ(larguras["E12"].size(), 2u);
    EXPECT_EQ(larguras["E13"].size(), 2 * (5u + 13u)); // five rates and the fixed totalizers, per reduction
    for (const auto &[tipo, ls] : larguras)
        for (size_t n : ls)
            EXPECT_EQ(n, ls.front()) << tipo;

    // A fresh image has both; a range of CRZ picks one.
    ASSERT_EQ(Ecf("DownloadMF", {"C:\\KORVA\\MF.BIN"}).ret, 1);
    ASSERT_EQ(Ecf("ReproduzirMemoriaFiscalMFD",
                  {"0", "000002", "000002", "C:\\KORVA\\ARQUIVO.TXT", "C:\\KORVA\\MF.BIN"})
                  .ret,
              1);
    const std::string t = LeArquivo(DriveC() / "KORVA" / "ARQUIVO.TXT");
    EXPECT_NE(t.find("0002 " + Data("%d/%m/%Y", 1)), std::string::npos);
    EXPECT_EQ(t.find("0001 " + Data("%d/%m/%Y")), std::string::npos);

    // Another printer's image is reproduced as it is, and left as it is.
    std::string outra = LeArquivo(DriveC() / "KORVA" / "MF.BIN");
    outra.replace(8, 20, "OUTRA000000000000001");
    EscreveArquivo("OUTRA.BIN",
                   CompoeImagem(outra.substr(0, 64), {LeImagem(DriveC() / "KORVA" / "MF.BIN").registros[0]}));
    ASSERT_EQ(Ecf("ReproduzirMemoriaFiscalMFD", {"2", "", "", "OUTRA.TXT", "OUTRA.BIN"}).ret, 1);
    int e12 = 0;
    for (const std::string &l : Linhas("OUTRA.TXT"))
        e12 += l.rfind("E12", 0) == 0;
    EXPECT_EQ(e12, 1);
    EXPECT_EQ(LeImagem("OUTRA.BIN").serie, "OUTRA000000000000001");

    // A corrupt image is refused.
    std::string mf = LeArquivo(DriveC() / "KORVA" / "MF.BIN");
    mf[80] ^= 0x01;
    EscreveArquivo(DriveC() / "KORVA" / "MF.BIN", mf);
    EsperaRecusa(
        Ecf("ReproduzirMemoriaFiscalMFD", {"3", "", "", "C:\\KORVA\\ARQUIVO.TXT", "C:\\KORVA\\MF.BIN"}), 18,
        128);
}

TEST_F(Arquivos, Cat52DoDiaNaPastaDoFisco)
{
    ASSERT_EQ(Ecf("AberturaDoDia", {"0", ""}).ret, 1);
    const bool vende = DiaComVendas();
    if (!vende) {
        ASSERT_EQ(Ecf("ReducaoZ", {"", ""}).ret, 1);
    }
    ASSERT_EQ(Ecf("GeraRegistrosCAT52MFD", {nullptr, Data("%d/%m/%Y")}).ret, 1);
    const fs::path arquivo = DriveC() / "KORVA" / "RFD" / "S E F A Z - ArqDigital = [CD] & [Transmitir]" /
                             (Serie + "_" + Data("%Y%m%d") + ".TXT");
    ASSERT_TRUE(fs::exists(arquivo));
    const std::vector<std::string> l = Linhas(arquivo);
    ASSERT_GE(l.size(), 3u);
    EXPECT_EQ(l[0].substr(0, 3), "E01");
    EXPECT_EQ(l[0].substr(3, 20), Serie);
    EXPECT_EQ(l[1].substr(0, 3), "E02");
    EXPECT_EQ(l[2].substr(0, 3), "E12");
    // Records come grouped by type, in order, each type with one width.
    std::map<std::string, size_t> largura;
    std::string anterior;
    for (const std::string &r : l) {
        const std::string tipo = r.substr(0, 3);
        EXPECT_GE(tipo, anterior);
        anterior = tipo;
        if (!largura.count(tipo))
            largura[tipo] = r.size();
        EXPECT_EQ(r.size(), largura[tipo]) << r;
    }
    if (vende) {
        int e14 = 0, cancelados = 0;
        for (const std::string &r : l)
            if (r.rfind("E14", 0) == 0) {
                ++e14;
                cancelados += r[3 + 20 + 1 + 20 + 2 + 6 + 6 + 8 + 14 + 13 + 1 + 13 + 1 + 14] == 'S';
            }
        EXPECT_EQ(e14, 3);
        EXPECT_EQ(cancelados, 1);
    }
    // Another day has no reduction.
    EsperaRecusa(Ecf("GeraRegistrosCAT52MFD", {nullptr, Data("%d/%m/%Y", -1)}), 160, 1);
}

TEST_F(Arquivos, TabelaDeMercadoriasDoPeriodo)
{
    ASSERT_EQ(Ecf("AberturaDoDia", {"0", ""}).ret, 1);
    if (!DiaComVendas())
        GTEST_SKIP() << "the printer does not sell yet";
    ASSERT_EQ(
        Ecf("TabelaMercadoriasServicos3404", {"C:\\KORVA\\SAIDA.TXT", Data("%d/%m/%y"), Data("%d/%m/%y")})
            .ret,
        1);
    std::map<std::string, std::string> linha;
    for (const std::string &l : Linhas(DriveC() / "KORVA" / "SAIDA.TXT"))
        if (l.size() > 14)
            linha[l.substr(0, 14)] = l;
    // Pens: 3 sold for 4,50 at 18%; rice: the cancelled receipt does not count; the
    // cancelled service is not there.
    const std::string &caneta = linha["CAN01         "];
    ASSERT_FALSE(caneta.empty());
    EXPECT_EQ(caneta.substr(15, 11), "Caneta azul");
    EXPECT_EQ(caneta.substr(60, 15), "          3,000");
    EXPECT_EQ(caneta.substr(76, 16), "            4,50");
    EXPECT_EQ(caneta.substr(93), "18,00%");
    EXPECT_EQ(linha["ARR05         "].substr(60, 15), "          1,000");
    EXPECT_EQ(linha["ARR05         "].substr(93), "F");
    EXPECT_EQ(linha.count("SRV01         "), 0u);
    EXPECT_EQ(linha["TOTAL         "].substr(76, 16), "           14,50");
}

} // namespace

// ---------------------------------------------------------------------------------
// The files as an auditor reads them: a day with five rates, item and subtotal
// discounts and surcharges (one cancelled), a cancelled item, a receipt cancelled after
// closing and one cancelled while open, and services with a discount. Every file must
// add up, and every figure must be the Z reduction's.

namespace {

// A fixed-width record's field at 1-based columns [de, ate].
std::string Col(const std::string &r, size_t de, size_t ate)
{
    return de - 1 < r.size() ? r.substr(de - 1, ate - de + 1) : std::string();
}

// `s` without the blanks that fill its field.
std::string SemBrancos(std::string s)
{
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

long long Num(const std::string &s)
{
    return SoDigitos(s) ? std::stoll(s) : -1;
}

// The number after `rotulo` in a text, blanks between them skipped; -1 without one.
long long NumeroApos(const std::string &t, const std::string &rotulo)
{
    const size_t p = t.find(rotulo);
    if (p == std::string::npos)
        return -1;
    size_t i = p + rotulo.size();
    while (i < t.size() && t[i] == ' ')
        ++i;
    const size_t f = t.find_first_not_of("0123456789", i);
    return Num(t.substr(i, f == std::string::npos ? std::string::npos : f - i));
}

} // namespace

class Auditoria : public Arquivos {
protected:
    // COO 1 the day's X reading; then:
    //  COO 2 (CCF 1), consumer MARIA, CPF 123.456.789-09: 3 pens at 1,50 (T18%); rice
    //    10,00 (T12%) with an item discount of 0,50; 0,250 KG of cheese at 12,345 (T7%,
    //    a three-decimal price); wine 30,00 (T25%) with an item surcharge of 2,00 then
    //    cancelled; a service 20,00 (ISS 5%) with an item discount of 1,00; a pen sold
    //    and cancelled; subtotal discount 2,00 then surcharge 1,00; paid 40,00 cash and
    //    30,00 by cheque.
    //  COO 3 (CCF 2): 2 pens, subtotal surcharge 0,30 given and cancelled; paid 3,00
    //    cash, then 1,00 of it moved to cheque (COO 4, a non-fiscal slip).
    //  COO 5 (CCF 3): rice, closed and then cancelled (COO 6).
    //  COO 7 (CCF 4), CNPJ 98.765.432/0001-10: a service 20,00, cancelled while open.
    //  COO 8: a non-fiscal receipt of 5,00 paid in cash. COO 9: a management report.
    //  COO 10: the Z reduction (or the documents `maisDocumentos` prints, then the Z).
    void DiaDoAuditor(const std::function<void()> &maisDocumentos = {})
    {
        auto ok = [](const char *f, const std::vector<Argumentos::Entrada> &a) {
            EXPECT_EQ(Ecf(f, a).ret, 1) << f;
        };
        ok("AberturaDoDia", {"0", ""});
        ok("AbreCupomMFD", {"123.456.789-09", "MARIA DA SILVA", "RUA A, 1"});
        ok("VendeItem", {"CAN01", "Caneta azul", "T1800", "I", "3", 2, "1,50", "D", "0"});
        ok("VendeItem", {"ARR05", "Arroz 5kg", "T1200", "I", "1", 2, "10,00", "D", "0"});
        ok("AcrescimoDescontoItemMFD", {"2", "D", "$", "0,50"});
        ok("UsaUnidadeMedida", {"KG"});
        ok("VendeItem", {"QUE01", "Queijo", "T0700", "F", "0,250", 3, "12,345", "D", "0"});
        ok("VendeItem", {"VIN01", "Vinho", "T2500", "I", "1", 2, "30,00", "D", "0"});
        ok("AcrescimoDescontoItemMFD", {"4", "A", "$", "2,00"});
        ok("CancelaAcrescimoDescontoItemMFD", {"A", "4"});
        ok("VendeItem", {"SRV01", "Conserto", "S0500", "I", "1", 2, "20,00", "D", "0"});
        ok("AcrescimoDescontoItemMFD", {"5", "D", "$", "1,00"});
        ok("VendeItem", {"CAN01", "Caneta azul", "T1800", "I", "1", 2, "1,50", "D", "0"});
        ok("CancelaItemGenerico", {"6"});
        ok("AcrescimoDescontoSubtotalMFD", {"D", "$", "2,00"});
        ok("AcrescimoDescontoSubtotalMFD", {"A", "$", "1,00"});
        ok("TotalizaCupomMFD", {});
        ok("EfetuaFormaPagamento", {"Dinheiro", "40,00"});
        ok("EfetuaFormaPagamento", {"Cheque", "30,00"});
        ok("TerminaFechamentoCupom", {"OBRIGADO"});

        ok("AbreCupom", {""});
        ok("VendeItem", {"CAN01", "Caneta azul", "T1800", "I", "2", 2, "1,50", "D", "0"});
        ok("AcrescimoDescontoSubtotalMFD", {"A", "$", "0,30"});
        ok("CancelaAcrescimoDescontoSubtotalMFD", {"A"});
        ok("TotalizaCupomMFD", {});
        ok("EfetuaFormaPagamento", {"Dinheiro", "3,00"});
        ok("TerminaFechamentoCupom", {""});
        ok("EstornoFormasPagamento", {"Dinheiro", "Cheque", "1,00"});

        ok("AbreCupom", {""});
        ok("VendeItem", {"ARR05", "Arroz 5kg", "T1200", "I", "1", 2, "10,00", "D", "0"});
        ok("FechaCupom", {"Dinheiro", "D", "$", "0", "10,00", ""});
        ok("CancelaCupom", {});

        ok("AbreCupom", {"98.765.432/0001-10"});
        ok("VendeItem", {"SRV01", "Conserto", "S0500", "I", "1", 2, "20,00", "D", "0"});
        ok("CancelaCupom", {});

        ok("AbreRecebimentoNaoFiscalMFD", {"", "", ""});
        ok("EfetuaRecebimentoNaoFiscalMFD", {"01", "5,00"});
        ok("IniciaFechamentoRecebimentoNaoFiscalMFD", {"A", "$", "0", "0"});
        ok("EfetuaFormaPagamento", {"Dinheiro", "5,00"});
        ok("FechaRecebimentoNaoFiscalMFD", {""});

        ok("RelatorioGerencial", {"TEXTO DO RELATORIO"});
        ok("FechaRelatorioGerencial", {});
        if (maisDocumentos)
            maisDocumentos();
        ok("ReducaoZ", {"", ""});
    }
};

TEST_F(Auditoria, SintegraSomaComAReducao)
{
    DiaDoAuditor();
    ASSERT_EQ(Ecf("RegistrosTipo60").ret, 1);
    const std::vector<std::string> ma = Linhas("SINTEGRA.TXT");
    ASSERT_GE(ma.size(), 2u);
    const long long bruta = Num(Col(ma[0], 58, 73));
    std::map<std::string, long long> analitico;
    long long soma = 0;
    for (size_t k = 1; k < ma.size(); ++k) {
        analitico[Col(ma[k], 32, 35)] = Num(Col(ma[k], 36, 47));
        soma += Num(Col(ma[k], 36, 47));
    }
    // The analytic records add up to the master's gross sales; the ISS cancellation of
    // the receipt cancelled while open and the ISS discount are in them. Cancelled: the
    // service 20,00, the rice 10,00, a pen 1,50, the surcharges 2,00 and 0,30;
    // discounts: the service 1,00, the rice 0,50 and the subtotal 2,00.
    EXPECT_EQ(soma, bruta);
    EXPECT_EQ(analitico["CANC"], 2000 + 1000 + 150 + 200 + 30);
    EXPECT_EQ(analitico["DESC"], 100 + 50 + 200);

    ASSERT_EQ(Ecf("RelatorioTipo60AnaliticoMFD").ret, 1);
    std::map<std::string, long long> porDia, porItem;
    std::map<std::pair<int, int>, std::vector<std::string>> itens; // (COO, item)
    for (const std::string &l : Linhas("SINTEGRA.TXT")) {
        ASSERT_EQ(l.size(), 126u) << l;
        if (l.rfind("60D", 0) == 0)
            porDia[Col(l, 91, 94)] += Num(Col(l, 59, 74));
        if (l.rfind("60I", 0) == 0) {
            itens[{int(Num(Col(l, 34, 39))), int(Num(Col(l, 40, 42)))}].push_back(l);
            const std::string situacao = Col(l, 95, 98);
            if (situacao != "CANC")
                porItem[situacao] += Num(Col(l, 70, 82));
        }
    }
    // The items of the day and of each receipt carry the subtotal's adjustments: per
    // taxation they sum to the analytic records.
    for (const std::string s : {"1800", "1200", "0700", "2500", "ISS "}) {
        SCOPED_TRACE(s);
        EXPECT_GT(analitico[s], 0);
        EXPECT_EQ(porDia[s], analitico[s]);
        EXPECT_EQ(porItem[s], analitico[s]);
    }
    // An item's value is its net value, not its unit price: 2 pens of 1,50 are 3,00.
    const std::vector<std::string> &canetas = itens[std::pair{3, 1}];
    ASSERT_EQ(canetas.size(), 1u);
    EXPECT_EQ(Col(canetas[0], 57, 69), "0000000002000");
    EXPECT_EQ(Col(canetas[0], 70, 82), "0000000000300");
    // The cancelled item and every item of the cancelled receipts show as cancelled.
    for (const auto &k : {std::pair{2, 6}, std::pair{5, 1}, std::pair{7, 1}}) {
        ASSERT_EQ(itens[k].size(), 1u);
        EXPECT_EQ(Col(itens[k][0], 95, 98), "CANC");
    }

    // The month's file: the 60A and 60R add up the same way, and type 75 has the unit.
    ASSERT_EQ(Ecf("RelatorioSintegraMFD",
                  {63, "MES.TXT", Data("%m"), Data("%y"), "KORVA", "RUA A", "1", " ", "CENTRO", "SAO PAULO",
                   "01310-100", "(11)5555-1234", "(11)5555-1235", "Contato"})
                  .ret,
              1);
    std::map<std::string, long long> porMes;
    std::map<std::string, std::string> unidade;
    for (const std::string &l : Linhas("MES.TXT")) {
        if (l.rfind("60R", 0) == 0)
            porMes[Col(l, 69, 72)] += Num(Col(l, 37, 52));
        if (l.rfind("75", 0) == 0)
            unidade[Col(l, 19, 32)] = Col(l, 94, 99);
    }
    for (const std::string s : {"1800", "1200", "0700", "2500", "ISS "})
        EXPECT_EQ(porMes[s], analitico[s]) << s;
    EXPECT_EQ(unidade["QUE01         "], "KG    ");
    EXPECT_EQ(unidade["CAN01         "], "UN    ");
}

TEST_F(Auditoria, RegistrosEletronicosSomamComAReducao)
{
    DiaDoAuditor();
    const std::string hoje = Data("%Y%m%d");
    ASSERT_EQ(Ecf("GeraRegistrosCAT52MFD", {nullptr, Data("%d/%m/%Y")}).ret, 1);
    const fs::path arquivo = DriveC() / "KORVA" / "RFD" / "S E F A Z - ArqDigital = [CD] & [Transmitir]" /
                             (Serie + "_" + hoje + ".TXT");
    std::map<std::string, std::vector<std::string>> r;
    for (const std::string &l : Linhas(arquivo))
        r[l.substr(0, 3)].push_back(l);
    const std::map<std::string, size_t> largura = {{"E01", 166}, {"E02", 272}, {"E12", 101}, {"E13", 72},
                                                   {"E14", 191}, {"E15", 267}, {"E16", 90},  {"E21", 106}};
    for (const auto &[tipo, n] : largura) {
        ASSERT_FALSE(r[tipo].empty()) << tipo;
        for (const std::string &l : r[tipo])
            EXPECT_EQ(l.size(), n) << l;
    }

    // E01: the file's command and the act's version; E02: the user's registration,
    // made when this printer started today.
    EXPECT_EQ(Col(r["E01"][0], 113, 115), "MFD");
    EXPECT_EQ(Col(r["E01"][0], 152, 166), "AC1704 01.00.00");
    EXPECT_EQ(Col(r["E02"][0], 233, 240), hoje);
    EXPECT_EQ(Col(r["E02"][0], 247, 252), "000001");

    // E12: the day's figures; the printer takes discounts on services.
    const std::string &e12 = r["E12"][0];
    EXPECT_EQ(Col(e12, 101, 101), "S");

    // E14: each receipt as given.
    std::map<int, std::string> e14;
    for (const std::string &l : r["E14"])
        e14[int(Num(Col(l, 53, 58)))] = l;
    ASSERT_EQ(e14.size(), 4u);
    struct Cupom {
        int coo;
        const char *ccf, *subtotal, *desconto, *acrescimo, *total, *cancelado, *acrCancelado, *ordem, *nome,
            *cpf;
    };
    const Cupom cupons[] = {
        {2, "000001", "00000000006609", "0000000000200", "0000000000100", "00000000006509", "N",
         "0000000000000", "D", "MARIA DA SILVA", "00012345678909"},
        {3, "000002", "00000000000300", "0000000000000", "0000000000030", "00000000000300", "N",
         "0000000000030", "A", "", "00000000000000"},
        {5, "000003", "00000000001000", "0000000000000", "0000000000000", "00000000001000", "S",
         "0000000000000", "D", "", "00000000000000"},
        {7, "000004", "00000000002000", "0000000000000", "0000000000000", "00000000002000", "S",
         "0000000000000", "D", "", "98765432000110"},
    };
    for (const Cupom &c : cupons) {
        SCOPED_TRACE(c.coo);
        const std::string &l = e14[c.coo];
        EXPECT_EQ(Col(l, 47, 52), c.ccf);
        EXPECT_EQ(Col(l, 59, 66), hoje);
        EXPECT_EQ(Col(l, 67, 80), c.subtotal);
        EXPECT_EQ(Col(l, 81, 93), c.desconto);
        EXPECT_EQ(Col(l, 95, 107), c.acrescimo);
        EXPECT_EQ(Col(l, 109, 122), c.total);
        EXPECT_EQ(Col(l, 123, 123), c.cancelado);
        EXPECT_EQ(Col(l, 124, 136), c.acrCancelado);
        EXPECT_EQ(Col(l, 137, 137), c.ordem);
        EXPECT_EQ(Col(l, 138, 177), std::string(c.nome) + std::string(40 - std::strlen(c.nome), ' '));
        EXPECT_EQ(Col(l, 178, 191), c.cpf);
    }

    // E15: the items, each with its own net value; those in force sum per receipt to
    // E14's subtotal (the subtotal's adjustments stay in E14).
    std::map<std::pair<int, int>, std::string> e15;
    std::map<int, long long> porCupom;
    for (const std::string &l : r["E15"]) {
        const int coo = int(Num(Col(l, 47, 52)));
        e15[{coo, int(Num(Col(l, 59, 61)))}] = l;
        if (Col(l, 231, 231) == "N")
            porCupom[coo] += Num(Col(l, 210, 223));
    }
    EXPECT_EQ(porCupom[2], 6609);
    EXPECT_EQ(porCupom[3], 300);
    struct Item {
        int coo, item;
        const char *quantidade, *unidade, *unitario, *desconto, *acrescimo, *total, *cancelado,
            *qtdValorCancelado, *acrCancelado, *casas;
    };
    const Item itens[] = {
        {2, 1, "0003000", "UN ", "00000150", "00000000", "00000000", "00000000000450", "N",
         "00000000000000000000", "0000000000000", "A32"},
        {2, 2, "0001000", "UN ", "00001000", "00000050", "00000000", "00000000000950", "N",
         "00000000000000000000", "0000000000000", "A32"},
        {2, 3, "0000250", "KG ", "00012345", "00000000", "00000000", "00000000000309", "N",
         "00000000000000000000", "0000000000000", "A33"},
        {2, 4, "0001000", "UN ", "00003000", "00000000", "00000200", "00000000003000", "N",
         "00000000000000000000", "0000000000200", "A32"},
        {2, 6, "0001000", "UN ", "00000150", "00000000", "00000000", "00000000000150", "S",
         "00010000000000000150", "0000000000000", "A32"},
    };
    for (const Item &i : itens) {
        SCOPED_TRACE(i.item);
        const std::string &l = e15[{i.coo, i.item}];
        EXPECT_EQ(Col(l, 53, 58), "000001");
        EXPECT_EQ(Col(l, 176, 182), i.quantidade);
        EXPECT_EQ(Col(l, 183, 185), i.unidade);
        EXPECT_EQ(Col(l, 186, 193), i.unitario);
        EXPECT_EQ(Col(l, 194, 201), i.desconto);
        EXPECT_EQ(Col(l, 202, 209), i.acrescimo);
        EXPECT_EQ(Col(l, 210, 223), i.total);
        EXPECT_EQ(Col(l, 231, 231), i.cancelado);
        // A cancelled item: its quantity and value.
        EXPECT_EQ(Col(l, 232, 251), i.qtdValorCancelado);
        EXPECT_EQ(Col(l, 252, 264), i.acrCancelado);
        EXPECT_EQ(Col(l, 265, 267), i.casas);
    }

    // E16: the other documents, with their counters and symbols.
    std::map<int, std::string> e16;
    for (const std::string &l : r["E16"]) {
        e16[int(Num(Col(l, 47, 52)))] = l;
        EXPECT_EQ(Col(l, 77, 84), hoje);
    }
    const std::map<int, std::string> simbolos = {{1, "LX"}, {4, "CN"}, {6, "CF"},
                                                 {8, "CN"}, {9, "RG"}, {10, "RZ"}};
    EXPECT_EQ(e16.size(), simbolos.size());
    for (const auto &[coo, simbolo] : simbolos)
        EXPECT_EQ(Col(e16[coo], 75, 76), simbolo) << coo;
    EXPECT_GT(Num(Col(e16[1], 53, 58)), 0);   // the X reading's GNF
    EXPECT_GT(Num(Col(e16[4], 53, 58)), 0);   // the payment reversal's
    EXPECT_GT(Num(Col(e16[8], 53, 58)), 0);   // the non-fiscal receipt's
    EXPECT_EQ(Col(e16[9], 59, 64), "000001"); // the report's GRG
    EXPECT_EQ(Col(e16[10], 53, 68), std::string(16, '0'));
    EXPECT_EQ(Col(e16[10], 69, 74), "000001"); // the reduction's CRZ

    // E21: the payments of each receipt, the reversed one marked.
    // A non-fiscal receipt's payment has its GNF and no CCF.
    std::vector<std::string> e21;
    for (const std::string &l : r["E21"]) {
        e21.push_back(Col(l, 47, 58) + "|" + SemBrancos(Col(l, 65, 79)) + "|" + Col(l, 80, 106));
        EXPECT_EQ(Num(Col(l, 59, 64)) > 0, Col(l, 53, 58) == "000000") << l;
    }
    const std::vector<std::string> esperado = {
        "000002000001|Dinheiro|0000000004000N0000000000000",
        "000002000001|Cheque|0000000003000N0000000000000",
        "000003000002|Dinheiro|0000000000300S0000000000100",
        "000003000002|Cheque|0000000000100N0000000000000",
        "000005000003|Dinheiro|0000000001000N0000000000000",
        "000008000000|Dinheiro|0000000000500N0000000000000",
    };
    EXPECT_EQ(e21, esperado);
}

// An auditor rebuilds two store days and checks every electronic file against the
// receipts, the printer's own counters and its Z reductions: the first day of the
// auditor with every other kind of document (a supply by cheque and a withdrawal, a
// receipt of F, I and N items paid by card with its slip and the slip's reversal, a
// non-fiscal receipt cancelled while open and one cancelled after it closed), then a
// second day (a receipt with change and a fiscal memory reading). The first day's file
// is written again after the second day and must not change.
TEST_F(Auditoria, ArquivosEletronicosConferemComOsContadoresEAsReducoes)
{
    auto ok = [](const char *f, const std::vector<Argumentos::Entrada> &a) {
        EXPECT_EQ(Ecf(f, a).ret, 1) << f;
    };
    // What the printer itself says of each day: its Z reduction and its change.
    struct Dia {
        std::string data, argumento, reducao;
        long long troco = 0;
    };
    std::vector<Dia> dias;
    auto antesDaReducao = [&] {
        const int n = int(dias.size());
        dias.push_back({Data("%Y%m%d", n), Data("%d/%m/%Y", n), {}, Num(Ecf("RetornaTroco").saidas.at(0))});
    };
    auto reduz = [&] { dias.back().reducao = Ecf("DadosUltimaReducaoMFD").saidas.at(0); };
    auto cat52 = [&](size_t dia) {
        EXPECT_EQ(Ecf("GeraRegistrosCAT52MFD", {nullptr, dias[dia].argumento}).ret, 1);
        return LeArquivo(DriveC() / "KORVA" / "RFD" / "S E F A Z - ArqDigital = [CD] & [Transmitir]" /
                         (Serie + "_" + dias[dia].data + ".TXT"));
    };

    DiaDoAuditor([&] {
        ok("Suprimento", {"00000000001000", "Cheque"});
        ok("Sangria", {"00000000000100"});
        ok("AbreCupom", {"123.456.789-09"});
        ok("VendeItem", {"GAS01", "Gasolina", "FF", "I", "1", 2, "10,00", "D", "0"});
        ok("VendeItem", {"LIV01", "Livro", "II", "I", "1", 2, "20,00", "D", "0"});
        ok("VendeItem", {"JOR01", "Jornal", "NN", "I", "2", 2, "2,50", "D", "0"});
        ok("IniciaFechamentoCupom", {"D", "$", "0"});
        ok("EfetuaFormaPagamento", {"Cartao Credito", "35,00"});
        ok("TerminaFechamentoCupom", {""});
        ok("AbreComprovanteNaoFiscalVinculado", {"Cartao Credito", "00000000003500", ""});
        ok("UsaComprovanteNaoFiscalVinculadoTEF", {"COMPROVANTE DO CARTAO"});
        ok("FechaComprovanteNaoFiscalVinculado", {});
        ok("EstornoNaoFiscalVinculadoMFD", {"", "", ""});
        ok("UsaComprovanteNaoFiscalVinculadoTEF", {"ESTORNO DO CARTAO"});
        ok("FechaComprovanteNaoFiscalVinculado", {});
        ok("AbreRecebimentoNaoFiscalMFD", {"", "", ""});
        ok("EfetuaRecebimentoNaoFiscalMFD", {"01", "2,00"});
        ok("CancelaRecebimentoNaoFiscalMFD", {"", "", ""});
        ok("RecebimentoNaoFiscal", {"01", "00000000000300", "Dinheiro"});
        ok("CancelaRecebimentoNaoFiscalMFD", {"", "", ""});
        antesDaReducao();
    });
    reduz();
    const std::string primeiraGeracao = cat52(0);

    setenv("TALORIX_RELOGIO", "86400", 1);
    ok("AberturaDoDia", {"0", ""});
    ok("AbreCupom", {""});
    ok("VendeItem", {"CAN01", "Caneta azul", "T1800", "I", "2", 2, "1,50", "D", "0"});
    ok("FechaCupom", {"Dinheiro", "D", "$", "0", "5,00", ""});
    ok("LeituraMemoriaFiscalReducao", {"0001", "0001"});
    antesDaReducao();
    ok("ReducaoZ", {"", ""});
    reduz();

    std::vector<std::string> arquivos = {cat52(0), cat52(1)};
    ASSERT_EQ(Ecf("ReproduzirMemoriaFiscalMFD", {"3", "", "", "TDM.TXT", "MF.BIN"}).ret, 1);
    ASSERT_EQ(Ecf("ReproduzirMemoriaFiscalMFD", {"2", "", "", "MF.TXT", "MF.BIN"}).ret, 1);
    arquivos.push_back(LeArquivo("TDM.TXT"));
    arquivos.push_back(LeArquivo("MF.TXT"));

    // One row per check: what it is, what the files show, what they must show.
    struct Conferencia {
        std::string oQue, achado, esperado;
    };
    std::vector<Conferencia> tabela;
    auto confere = [&](const std::string &oQue, const auto &achado, const auto &esperado) {
        tabela.push_back({oQue, ::testing::PrintToString(achado), ::testing::PrintToString(esperado)});
    };
    auto seguidos = [](long long de, long long ate) {
        std::vector<long long> v;
        for (long long k = de; k <= ate; ++k)
            v.push_back(k);
        return v;
    };

    confere("the first day's file written again after the second day", arquivos[0], primeiraGeracao);
    const std::map<std::string, size_t> largura = {{"E01", 166}, {"E02", 272}, {"E12", 101}, {"E13", 72},
                                                   {"E14", 191}, {"E15", 267}, {"E16", 90},  {"E21", 106}};
    std::vector<std::map<std::string, std::vector<std::string>>> registros;
    for (size_t a = 0; a < arquivos.size(); ++a) {
        const std::string nome = "file " + std::to_string(a) + ": ";
        std::map<std::string, std::vector<std::string>> r;
        std::vector<std::string> foraDeLugar, largurasErradas, e13;
        std::string anterior;
        size_t p = 0;
        while (p < arquivos[a].size()) {
            const size_t f = arquivos[a].find("\r\n", p);
            ASSERT_NE(f, std::string::npos) << nome << "every record ends in CR LF";
            const std::string l = arquivos[a].substr(p, f - p);
            p = f + 2;
            const std::string tipo = l.substr(0, 3);
            if (tipo < anterior)
                foraDeLugar.push_back(l);
            anterior = tipo;
            if (!largura.count(tipo) || l.size() != largura.at(tipo))
                largurasErradas.push_back(l);
            if (tipo == "E13")
                e13.push_back(Col(l, 47, 59));
            r[tipo].push_back(l);
        }
        confere(nome + "records out of their type's place", foraDeLugar, std::vector<std::string>{});
        confere(nome + "records of a wrong width or type", largurasErradas, std::vector<std::string>{});
        std::vector<std::string> ordenados = e13;
        std::sort(ordenados.begin(), ordenados.end());
        confere(nome + "E13 by CRZ then totalizer code", e13, ordenados);
        confere(
            nome + "E02 is the registration's, grand total then", r["E02"],
            std::vector<std::string>{Col(registros.empty() ? r["E02"][0] : registros[0]["E02"][0], 1, 272)});
        confere(nome + "E02 grand total", Col(r["E02"][0], 253, 270), std::string(18, '0'));
        registros.push_back(std::move(r));
    }

    // Each day's file against its receipts, the printer's counters and its Z reduction.
    for (size_t d = 0; d < dias.size(); ++d) {
        auto &r = registros[d];
        const std::string &z = dias[d].reducao;
        const std::string *antes = d > 0 ? &dias[d - 1].reducao : nullptr;
        auto daReducao = [&](const std::string *rz, size_t de, size_t n) {
            return rz ? Num(rz->substr(de, n)) : 0;
        };
        const std::string dia = "day " + std::to_string(d + 1) + ": ";

        // E12 and E13: the reduction's figures.
        ASSERT_EQ(r["E12"].size(), 1u);
        const std::string &e12 = r["E12"][0];
        confere(dia + "E12 CRZ, COO, CRO",
                std::vector<long long>{Num(Col(e12, 47, 52)), Num(Col(e12, 53, 58)), Num(Col(e12, 59, 64))},
                std::vector<long long>{daReducao(&z, 8, 5), daReducao(&z, 13, 7), daReducao(&z, 3, 5)});
        confere(dia + "E12 movement date", Col(e12, 65, 72), dias[d].data);
        confere(dia + "E12 ISS discount as the printer is set", Col(e12, 101, 101), std::string("S"));
        std::map<std::string, long long> e13;
        long long somaE13 = 0;
        for (const std::string &l : r["E13"]) {
            const std::string t = SemBrancos(Col(l, 53, 59));
            e13[t] = Num(Col(l, 60, 72));
            if (t != "OPNF" && t != "AT" && t != "AS")
                somaE13 += e13[t];
        }
        confere(dia + "E12 gross sales = sum of E13 (sales, discounts, cancellations)",
                Num(Col(e12, 87, 100)), somaE13);
        const std::pair<const char *, size_t> fixos[] = {
            {"I1", 559},      {"N1", 574},     {"F1", 589},      {"IS1", 604},     {"NS1", 619},
            {"FS1", 634},     {"DT", 649},     {"DS", 664},      {"AT", 679},      {"AS", 694},
            {"Can-T", 709},   {"Can-S", 724},  {"01T1800", 334}, {"02T1200", 348}, {"03T0700", 362},
            {"04T2500", 376}, {"05S0500", 390}};
        for (const auto &[t, p] : fixos)
            confere(dia + "E13 " + t + " = the reduction's", e13[t], daReducao(&z, p, 14));

        // E14, E15 and E21: every receipt adds up.
        std::map<int, long long> itensEmVigor, descontosItens, cancelados, acrescimosCancelados, pago;
        std::vector<std::string> itensErrados;
        for (const std::string &l : r["E15"]) {
            const int coo = int(Num(Col(l, 47, 52)));
            const long long q = Num(Col(l, 176, 182)), u = Num(Col(l, 186, 193)),
                            desc = Num(Col(l, 194, 201)), acr = Num(Col(l, 202, 209)),
                            total = Num(Col(l, 210, 223)), valorCancelado = Num(Col(l, 239, 251)),
                            acrCancelado = Num(Col(l, 252, 264));
            long long divisor = 1;
            for (long long k = Num(Col(l, 266, 266)) + Num(Col(l, 267, 267)); k > 2; --k)
                divisor *= 10;
            const long long bruto = (q * u + (Col(l, 265, 265) == "A" ? divisor / 2 : 0)) / divisor;
            if (total != bruto - desc + acr - acrCancelado)
                itensErrados.push_back(l);
            const bool cancelado = Col(l, 231, 231) == "S";
            if (cancelado != (valorCancelado == total && Num(Col(l, 232, 238)) == q) ||
                (!cancelado && valorCancelado + Num(Col(l, 232, 238)) != 0))
                itensErrados.push_back(l);
            itensEmVigor[coo] += total - valorCancelado;
            descontosItens[coo] += desc;
            cancelados[coo] += valorCancelado;
            acrescimosCancelados[coo] += acrCancelado;
        }
        confere(dia + "E15 total = quantity x unit - discount + surcharge, cancellation as the item",
                itensErrados, std::vector<std::string>{});
        for (const std::string &l : r["E21"])
            pago[int(Num(Col(l, 47, 52)))] += Num(Col(l, 80, 92)) - Num(Col(l, 94, 106));
        std::vector<long long> ccfs, coos;
        std::vector<std::string> cuponsErrados;
        long long troco = 0, cfc = 0, descontos = 0, cancelamentos = 0;
        for (const std::string &l : r["E14"]) {
            const int coo = int(Num(Col(l, 53, 58)));
            coos.push_back(coo);
            ccfs.push_back(Num(Col(l, 47, 52)));
            const long long subtotal = Num(Col(l, 67, 80)), desc = Num(Col(l, 81, 93)),
                            acr = Num(Col(l, 95, 107)), total = Num(Col(l, 109, 122)),
                            acrCancelado = Num(Col(l, 124, 136));
            const bool cancelado = Col(l, 123, 123) == "S";
            if (subtotal != itensEmVigor[coo] || total != subtotal - desc + acr - acrCancelado ||
                (pago.count(coo) && pago[coo] < total))
                cuponsErrados.push_back(l);
            if (pago.count(coo) && !cancelado)
                troco += pago[coo] - total;
            cfc += cancelado;
            descontos += desc + descontosItens[coo];
            cancelamentos +=
                (cancelado ? total : 0) + cancelados[coo] + acrescimosCancelados[coo] + acrCancelado;
        }
        confere(dia + "E14 subtotal = its items, total = subtotal - discount + surcharge - cancelled, paid",
                cuponsErrados, std::vector<std::string>{});
        confere(dia + "sum of E21 - reversals - totals = the day's change", troco, dias[d].troco);
        confere(dia + "discounts of E14 and E15 = E13 DT + DS", descontos, e13["DT"] + e13["DS"]);
        confere(dia + "cancellations of E14 and E15 = E13 Can-T + Can-S", cancelamentos,
                e13["Can-T"] + e13["Can-S"]);
        confere(dia + "E14 cancelled = the CFC counter", cfc, daReducao(&z, 53, 5) - daReducao(antes, 53, 5));
        confere(dia + "CCF of E14, one after the other up to the printer's", ccfs,
                seguidos(daReducao(antes, 27, 7) + 1, daReducao(&z, 27, 7)));

        // E16: every other document, with its counters.
        std::vector<long long> gnfs, grgs, cdcs;
        std::map<long long, long long> gnfDoCoo;
        long long nc = 0;
        for (const std::string &l : r["E16"]) {
            coos.push_back(Num(Col(l, 47, 52)));
            gnfDoCoo[Num(Col(l, 47, 52))] = Num(Col(l, 53, 58));
            if (Num(Col(l, 53, 58)) > 0)
                gnfs.push_back(Num(Col(l, 53, 58)));
            if (Col(l, 75, 76) == "RG")
                grgs.push_back(Num(Col(l, 59, 64)));
            if (Col(l, 75, 76) == "CC" && (cdcs.empty() || cdcs.back() != Num(Col(l, 65, 68))))
                cdcs.push_back(Num(Col(l, 65, 68)));
            nc += Col(l, 75, 76) == "NC";
            if (Col(l, 75, 76) == "RZ")
                confere(dia + "E16 of the reduction: its CRZ", Num(Col(l, 69, 74)), daReducao(&z, 8, 5));
        }
        std::sort(coos.begin(), coos.end());
        std::sort(gnfs.begin(), gnfs.end());
        confere(dia + "COO of E14 and E16, one after the other up to the reduction's", coos,
                seguidos(daReducao(antes, 13, 7) + 1, daReducao(&z, 13, 7)));
        confere(dia + "GNF of E16, one after the other up to the printer's", gnfs,
                seguidos(daReducao(antes, 20, 7) + 1, daReducao(&z, 20, 7)));
        confere(dia + "GRG of E16", grgs, seguidos(daReducao(antes, 34, 7) + 1, daReducao(&z, 34, 7)));
        confere(dia + "CDC of E16", cdcs, seguidos(daReducao(antes, 300, 5) + 1, daReducao(&z, 300, 5)));
        confere(dia + "E16 NC = the NFC counter", nc, daReducao(&z, 48, 5) - daReducao(antes, 48, 5));
        // The payments of the non-fiscal documents, a supply's method among them, with the
        // GNF of their document.
        std::vector<std::string> naoFiscais;
        for (const std::string &l : r["E21"])
            if (Num(Col(l, 53, 58)) == 0)
                naoFiscais.push_back(SemBrancos(Col(l, 65, 79)) + " " + Col(l, 80, 92) +
                                     (gnfDoCoo[Num(Col(l, 47, 52))] == Num(Col(l, 59, 64)) ? "" : " GNF?"));
        confere(dia + "E21 of the non-fiscal documents", naoFiscais,
                d == 0 ? std::vector<std::string>{"Dinheiro 0000000000500", "Cheque 0000000001000",
                                                  "Dinheiro 0000000000300"}
                       : std::vector<std::string>{});
    }

    for (const Conferencia &c : tabela)
        EXPECT_EQ(c.achado, c.esperado) << c.oQue;
}

// The summary map totals each tax apart: ICMS over the ICMS rates, ISSQN over the
// service rate, never one added to the other.
TEST_F(Auditoria, MapaResumoTotalizaIcmsEIssqnApartados)
{
    DiaDoAuditor();
    ASSERT_EQ(Ecf("MapaResumoMFD").ret, 1);
    std::map<std::string, std::string> total;
    for (const std::string &l : Linhas("RETORNO.TXT"))
        if (l.rfind("TOTAL ", 0) == 0)
            total[SemBrancos(l.substr(0, 20))] = l.substr(l.find_last_of(' ') + 1);
    // ICMS: 7,43 at 18%, 9,36 at 12%, 3,04 at 7% and 29,55 at 25%; ISSQN: 18,71 at 5%.
    const std::map<std::string, std::string> esperado = {{"TOTAL ICMS", "10,06"}, {"TOTAL ISSQN", "0,94"}};
    EXPECT_EQ(total, esperado);
}

TEST_F(Arquivos, EstadoDoRegistro10VemDoCep)
{
    DiaSemVendas();
    struct Caso {
        const char *cidade, *cep, *municipio, *uf;
    };
    const Caso casos[] = {
        {"SAO PAULO SP", "01310-100", "SAO PAULO", "SP"},
        {"RIO DE JANEIRO", "20040-020", "RIO DE JANEIRO", "RJ"},
        {"PORTO ALEGRE RS", "90010-   ", "PORTO ALEGRE", "RS"},
        {"BRASILIA", "70040-010", "BRASILIA", "DF"},
        {"CAMPINAS", "13010-000", "CAMPINAS", "SP"},
        // Without a postal code, a state named after the city is taken as such.
        {"BELO HORIZONTE MG", "     -   ", "BELO HORIZONTE", "MG"},
        {"SANTO ANDRE", "     -   ", "SANTO ANDRE", "  "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.cidade);
        ASSERT_EQ(
            Ecf("RelatorioSintegraMFD", {63, "S.TXT", Data("%m"), Data("%y"), "KORVA", "RUA A", "1", " ",
                                         "CENTRO", c.cidade, c.cep, "(11)5555-1234", "(11)5555-1235", "C"})
                .ret,
            1);
        const std::string r10 = Linhas("S.TXT").at(0);
        EXPECT_EQ(SemBrancos(Col(r10, 66, 95)), c.municipio);
        EXPECT_EQ(Col(r10, 96, 97), c.uf);
    }
}

TEST_F(Arquivos, CfdContaAsEmissoesDaFitaDetalhe)
{
    ASSERT_EQ(Ecf("AberturaDoDia", {"0", ""}).ret, 1);
    // What the last X reading printed as the CFD.
    auto cfd = [&] {
        EXPECT_EQ(Ecf("LeituraX").ret, 1);
        EXPECT_EQ(Ecf("CapturaDocumentos", {"0", "", "", "X.TXT", "0"}).ret, 1);
        return NumeroApos(LeArquivo("X.TXT"), "CFD:");
    };
    EXPECT_EQ(cfd(), 0);
    // Downloads and captures of the journal count; of the fiscal memory, the software
    // and the other captures do not; a refused one does not either.
    ASSERT_EQ(Ecf("DownloadMFD", {"MFD.BIN", "0", "", "", "0"}).ret, 1);
    EXPECT_EQ(cfd(), 1);
    ASSERT_EQ(Ecf("CapturaDocumentos", {"5", "000001", "999999", "FITA.TXT", "0"}).ret, 1);
    ASSERT_EQ(Ecf("CapturaDocumentos", {"6", Data("%d/%m/%y"), Data("%d/%m/%y"), "FITA.TXT", "0"}).ret, 1);
    EXPECT_EQ(cfd(), 3);
    ASSERT_EQ(Ecf("DownloadMF", {"MF.BIN"}).ret, 1);
    ASSERT_EQ(Ecf("DownloadSB", {"SB.BIN"}).ret, 1);
    ASSERT_EQ(Ecf("CapturaDocumentos", {"7", "", "", "P.TXT", "0"}).ret, 1);
    EsperaRecusa(Ecf("DownloadMFD", {"MFD.BIN", "2", "000500", "000600", "0"}), 160, 1);
    EXPECT_EQ(cfd(), 3);
    // The Z reduction records it.
    ASSERT_EQ(Ecf("ReducaoZ", {"", ""}).ret, 1);
    ASSERT_EQ(Ecf("MapaResumoMFD").ret, 1);
    EXPECT_EQ(NumeroApos(LeArquivo("RETORNO.TXT"), "CFD:"), 3);
}

TEST_F(Arquivos, FaixaDeDatasAchaCadaRegistroPelaSuaData)
{
    // Two days, then the clock set back to the first: the journal's dates do not grow
    // with its COOs, and a range of dates still finds each record by its own date.
    DiaSemVendas();                        // COO 1 and 2, today
    setenv("TALORIX_RELOGIO", "86400", 1); // tomorrow
    DiaSemVendas();                        // COO 3 and 4
    setenv("TALORIX_RELOGIO", "0", 1);
    ASSERT_EQ(Ecf("RelatorioGerencial", {"DE VOLTA"}).ret, 1); // COO 5, today
    ASSERT_EQ(Ecf("FechaRelatorioGerencial").ret, 1);
    struct Caso {
        std::string ini, fim;
        std::vector<uint32_t> coos;
    };
    const Caso casos[] = {
        {"01/01/00", "31/12/99", {1, 2, 3, 4, 5}},
        {Data("%d/%m/%y", 1), Data("%d/%m/%y", 1), {3, 4}},
        {Data("%d/%m/%y"), Data("%d/%m/%y"), {1, 2, 5}},
        {Data("%d/%m/%y", 2), "31/12/99", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ini + " " + c.fim);
        if (c.coos.empty()) {
            EsperaRecusa(Ecf("DownloadMFD", {"F.BIN", "1", c.ini, c.fim, "0"}), 160, 1);
            continue;
        }
        ASSERT_EQ(Ecf("DownloadMFD", {"F.BIN", "1", c.ini, c.fim, "0"}).ret, 1);
        std::vector<uint32_t> coos;
        for (const std::string &x : LeImagem("F.BIN").registros)
            if (coos.empty() || coos.back() != U32(x, 0))
                coos.push_back(U32(x, 0));
        EXPECT_EQ(coos, c.coos);
    }
}

// ---------------------------------------------------------------------------------
// Files are written only where a user means: what is at a destination and is not a
// regular file is refused and left as it was; an image named as input that is not a
// regular file is refused, never downloaded over.

namespace {

enum class Coisa { Pasta, Fifo, LigacaoAPasta, LigacaoAFifo };

// Makes a thing of kind `k` at `p` (its targets beside it).
// The folder of `p`.
fs::path PastaDe(const fs::path &p)
{
    return p.parent_path().empty() ? fs::path(".") : p.parent_path();
}

void Cria(Coisa k, const fs::path &p)
{
    fs::create_directories(PastaDe(p));
    const fs::path alvo = p.string() + ".alvo";
    switch (k) {
    case Coisa::Pasta:
        fs::create_directory(p);
        break;
    case Coisa::Fifo:
        ASSERT_EQ(mkfifo(p.c_str(), 0644), 0);
        break;
    case Coisa::LigacaoAPasta:
        fs::create_directory(alvo);
        fs::create_symlink(alvo, p);
        break;
    case Coisa::LigacaoAFifo:
        ASSERT_EQ(mkfifo(alvo.c_str(), 0644), 0);
        fs::create_symlink(alvo, p);
        break;
    }
}

// Whether `p` is still the thing Cria made.
bool Intacta(Coisa k, const fs::path &p)
{
    const fs::path alvo = p.string() + ".alvo";
    switch (k) {
    case Coisa::Pasta:
        return fs::is_directory(fs::symlink_status(p)) && fs::is_empty(p);
    case Coisa::Fifo:
        return fs::is_fifo(fs::symlink_status(p));
    case Coisa::LigacaoAPasta:
        return fs::is_symlink(p) && fs::read_symlink(p) == alvo && fs::is_directory(alvo) &&
               fs::is_empty(alvo);
    case Coisa::LigacaoAFifo:
        return fs::is_symlink(p) && fs::read_symlink(p) == alvo && fs::is_fifo(alvo);
    }
    return false;
}

std::set<std::string> Conteudo(const fs::path &pasta)
{
    std::set<std::string> r;
    for (const auto &x : fs::directory_iterator(pasta))
        r.insert(x.path().filename().string());
    return r;
}

} // namespace

class Destinos : public Arquivos {
protected:
    struct Comando {
        const char *funcao;
        std::vector<Argumentos::Entrada> args;
        fs::path destino;
    };
    std::vector<Comando> Comandos()
    {
        const std::string hoje = Data("%d/%m/%y");
        return {
            {"RegistrosTipo60", {}, "SINTEGRA.TXT"},
            {"MapaResumoMFD", {}, "RETORNO.TXT"},
            {"RelatorioSintegraMFD",
             {63, "D.TXT", Data("%m"), Data("%y"), "K", "R", "1", " ", "B", "C", "01310-100", "", "", ""},
             "D.TXT"},
            {"DownloadSB", {"D.BIN"}, "D.BIN"},
            {"DownloadMF", {"D.BIN"}, "D.BIN"},
            {"DownloadMFD", {"D.BIN", "0", "", "", "0"}, "D.BIN"},
            {"FormatoDadosMFD", {"MFD.BIN", "D.TXT", "0", "0", "", "", "0"}, "D.TXT"},
            {"CapturaDocumentos", {"7", "", "", "D.TXT", "0"}, "D.TXT"},
            {"TabelaMercadoriasServicos3404", {"D.TXT", hoje, hoje}, "D.TXT"},
            {"ReproduzirMemoriaFiscalMFD", {"1", "", "", "D.TXT", "MF.BIN"}, "D.TXT"},
            {"GeraRegistrosCAT52MFD",
             {nullptr, Data("%d/%m/%Y")},
             DriveC() / "KORVA" / "RFD" / "S E F A Z - ArqDigital = [CD] & [Transmitir]" /
                 (Serie + "_" + Data("%Y%m%d") + ".TXT")},
        };
    }
    void SetUp() override
    {
        Arquivos::SetUp();
        ASSERT_EQ(Ecf("AberturaDoDia", {"0", ""}).ret, 1);
        if (Vende()) {
            EXPECT_EQ(Ecf("VendeItem", {"CAN01", "Caneta azul", "T1800", "I", "1", 2, "1,50", "D", "0"}).ret,
                      1);
            EXPECT_EQ(Ecf("FechaCupom", {"Dinheiro", "D", "$", "0", "1,50", ""}).ret, 1);
        }
        ASSERT_EQ(Ecf("ReducaoZ", {"", ""}).ret, 1);
        ASSERT_EQ(Ecf("DownloadMFD", {"MFD.BIN", "0", "", "", "0"}).ret, 1);
        ASSERT_EQ(Ecf("DownloadMF", {"MF.BIN"}).ret, 1);
    }
};

TEST_F(Destinos, OQueNaoEArquivoNuncaESubstituido)
{
    for (const Comando &c : Comandos()) {
        // Each command first writes its file where it may, so the refusals below are
        // the destination's and nothing else's.
        SCOPED_TRACE(c.funcao);
        ASSERT_EQ(Ecf(c.funcao, c.args).ret, 1);
        for (Coisa k : {Coisa::Pasta, Coisa::Fifo, Coisa::LigacaoAPasta, Coisa::LigacaoAFifo}) {
            SCOPED_TRACE(int(k));
            fs::remove_all(c.destino);
            fs::remove_all(c.destino.string() + ".alvo");
            Cria(k, c.destino);
            const std::set<std::string> antes = Conteudo(PastaDe(c.destino));
            EsperaRecusa(Ecf(c.funcao, c.args), 18, 128);
            EXPECT_TRUE(Intacta(k, c.destino));
            // No temporary left beside it.
            EXPECT_EQ(Conteudo(PastaDe(c.destino)), antes);
        }
        fs::remove_all(c.destino);
        fs::remove_all(c.destino.string() + ".alvo");
    }
}

TEST_F(Destinos, ArquivoSoDeLeituraFicaComoEstava)
{
    for (const Comando &c : Comandos()) {
        SCOPED_TRACE(c.funcao);
        fs::create_directories(PastaDe(c.destino));
        EscreveArquivo(c.destino, "ANTES");
        fs::permissions(c.destino, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        EsperaRecusa(Ecf(c.funcao, c.args), 18, 128);
        EXPECT_EQ(LeArquivo(c.destino), "ANTES");
        fs::permissions(c.destino, fs::perms::owner_write, std::filesystem::perm_options::add);
        // Writable again, it is written.
        EXPECT_EQ(Ecf(c.funcao, c.args).ret, 1);
        EXPECT_NE(LeArquivo(c.destino), "ANTES");
        fs::remove(c.destino);
    }
}

TEST_F(Destinos, LigacaoAUmArquivoEscreveOArquivo)
{
    EscreveArquivo("ALVO.TXT", "ANTES");
    fs::create_symlink("ALVO.TXT", "LIGACAO.TXT");
    ASSERT_EQ(Ecf("CapturaDocumentos", {"7", "", "", "LIGACAO.TXT", "0"}).ret, 1);
    EXPECT_TRUE(fs::is_symlink("LIGACAO.TXT"));
    EXPECT_NE(LeArquivo("ALVO.TXT").find(Em1252("LEITURA DE PARÂMETROS")), std::string::npos);
}

TEST_F(Destinos, ImagemQueNaoEArquivoERecusadaSemDownload)
{
    struct Caso {
        const char *funcao;
        std::vector<Argumentos::Entrada> args;
    };
    const Caso casos[] = {
        {"FormatoDadosMFD", {"IMAGEM.BIN", "SAIDA.TXT", "0", "0", "", "", "0"}},
        {"ReproduzirMemoriaFiscalMFD", {"1", "", "", "SAIDA.TXT", "IMAGEM.BIN"}},
        {"ReproduzirMemoriaFiscalMFD", {"3", "", "", "SAIDA.TXT", "IMAGEM.BIN"}},
    };
    for (const Caso &c : casos)
        for (Coisa k : {Coisa::Pasta, Coisa::Fifo, Coisa::LigacaoAPasta, Coisa::LigacaoAFifo}) {
            SCOPED_TRACE(std::string(c.funcao) + " " + std::to_string(int(k)));
            Cria(k, "IMAGEM.BIN");
            EsperaRecusa(Ecf(c.funcao, c.args), 18, 128);
            EXPECT_TRUE(Intacta(k, "IMAGEM.BIN"));
            EXPECT_FALSE(fs::exists("SAIDA.TXT"));
            fs::remove_all("IMAGEM.BIN");
            fs::remove_all("IMAGEM.BIN.alvo");
        }
}

TEST_F(Destinos, ComandoRecusadoNaoDeixaImagemBaixada)
{
    // No image yet: a reproduction refused for its text file, or for a range without
    // reductions, downloads nothing.
    fs::create_directory("PASTA.TXT");
    EsperaRecusa(Ecf("ReproduzirMemoriaFiscalMFD", {"1", "", "", "PASTA.TXT", "NOVA.BIN"}), 18, 128);
    EXPECT_FALSE(fs::exists("NOVA.BIN"));
    EsperaRecusa(Ecf("ReproduzirMemoriaFiscalMFD", {"0", "0005", "0009", "SAIDA.TXT", "NOVA.BIN"}), 160, 1);
    EXPECT_FALSE(fs::exists("NOVA.BIN"));
    EXPECT_FALSE(fs::exists("SAIDA.TXT"));
    // An image out of date is not replaced by a formatting that is refused.
    const std::string imagem = LeArquivo("MFD.BIN");
    setenv("TALORIX_RELOGIO", "86400", 1);
    ASSERT_EQ(Ecf("LeituraX").ret, 1);
    EsperaRecusa(Ecf("FormatoDadosMFD", {"MFD.BIN", "SAIDA.TXT", "0", "2", "000500", "000600", "0"}), 160, 1);
    EXPECT_EQ(LeArquivo("MFD.BIN"), imagem);
    // The same commands accepted keep what they downloaded.
    ASSERT_EQ(Ecf("ReproduzirMemoriaFiscalMFD", {"1", "", "", "SAIDA.TXT", "NOVA.BIN"}).ret, 1);
    EXPECT_EQ(LeImagem("NOVA.BIN").magia, "TXMF");
    ASSERT_EQ(Ecf("FormatoDadosMFD", {"MFD.BIN", "SAIDA.TXT", "0", "0", "", "", "0"}).ret, 1);
    EXPECT_GT(LeImagem("MFD.BIN").registros.size(), LeImagemDe(imagem).registros.size());
}
