// The peripherals through the library's functions: barcodes checked as each
// symbology requires and printed only in a management report or a slip; the cheque
// station (amounts in words, refusals with their status bytes, copy, cancellation,
// CMC-7 reading, layouts file); the drawer; authentication of the last receipt.
#include "Apoio.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <unistd.h>

namespace {

constexpr int Recusado = -27;

class Perifericos : public Ambiente {
protected:
    std::filesystem::path Bobina() const { return dir_ / "exemplo-vendrel" / "bobina.txt"; }
    std::string Papel() const
    {
        return std::filesystem::exists(Bobina()) ? LeArquivo(Bobina()) : std::string();
    }
    // What the roll got since `antes` (its earlier content).
    std::string Novo(const std::string &antes) const { return Papel().substr(antes.size()); }

    void VendeERecebe()
    {
        ASSERT_EQ(Ecf("AbreCupom", {""}).ret, 1);
        ASSERT_EQ(Ecf("VendeItem", {"123", "Caneta", "T1800", "I", "1", 2, "1,00", "D", "0"}).ret, 1);
        ASSERT_EQ(Ecf("FechaCupomResumido", {"Dinheiro", "Obrigado"}).ret, 1);
    }
};

// Runs a refused call and checks what the status query tells.
void EsperaRecusa(const std::string &fn, const std::vector<Argumentos::Entrada> &args, int st3, int st2,
                  int st1 = 0)
{
    EXPECT_EQ(Ecf(fn, args).ret, Recusado) << fn;
    EXPECT_EQ(StatusAgora(), (std::array<int, 4>{6, st1, st2, st3})) << fn;
}

// ---------------------------------------------------------------- barcodes

struct CasoBarras {
    const char *fn;
    const char *dados;
    const char *impresso; // nullptr when the printer refuses the data
};

// clang-format off
const CasoBarras CasosBarras[] = {
    {"CodigoBarrasEAN13MFD", "789000000001", "7890000000017"},   // the printer adds the check digit
    {"CodigoBarrasEAN13MFD", "7891234567895", "7891234567895"},
    {"CodigoBarrasEAN13MFD", "7891234567890", nullptr},          // wrong check digit
    {"CodigoBarrasEAN13MFD", "78912345678", nullptr},
    {"CodigoBarrasEAN13MFD", "78912345678A", nullptr},
    {"CodigoBarrasEAN13MFD", "", nullptr},
    {"CodigoBarrasEAN8MFD", "7890001", "78900011"},
    {"CodigoBarrasEAN8MFD", "96385074", "96385074"},
    {"CodigoBarrasEAN8MFD", "96385075", nullptr},
    {"CodigoBarrasEAN8MFD", "963850", nullptr},
    {"CodigoBarrasUPCAMFD", "03600029145", "036000291452"},
    {"CodigoBarrasUPCAMFD", "036000291452", "036000291452"},
    {"CodigoBarrasUPCAMFD", "036000291453", nullptr},
    {"CodigoBarrasUPCAMFD", "0360002914", nullptr},
    {"CodigoBarrasUPCEMFD", "123456", "01234565"},               // number system 0, check of 01234500006
    {"CodigoBarrasUPCEMFD", "0123456", "01234565"},
    {"CodigoBarrasUPCEMFD", "01234565", "01234565"},
    {"CodigoBarrasUPCEMFD", "012345000065", "01234565"},         // UPC-A that suppresses its zeros
    {"CodigoBarrasUPCEMFD", "01234564", nullptr},
    {"CodigoBarrasUPCEMFD", "2123456", nullptr},                 // number system 2
    {"CodigoBarrasUPCEMFD", "01234567890", nullptr},             // UPC-A without zeros to suppress
    {"CodigoBarrasUPCEMFD", "12345", nullptr},
    {"CodigoBarrasITFMFD", "0123456789012345", "0123456789012345"},
    {"CodigoBarrasITFMFD", "12", "12"},
    {"CodigoBarrasITFMFD", "123", nullptr},                      // odd number of digits
    {"CodigoBarrasITFMFD", "12A4", nullptr},
    {"CodigoBarrasITFMFD", "01234567890123456789012345678901", nullptr}, // longer than the line holds
    {"CodigoBarrasCODE39MFD", "*GSJ-220097*", "*GSJ-220097*"},
    {"CodigoBarrasCODE39MFD", "ABC 12.$/+%", "*ABC 12.$/+%*"},
    {"CodigoBarrasCODE39MFD", "abc", nullptr},
    {"CodigoBarrasCODE39MFD", "AB*C", nullptr},
    {"CodigoBarrasCODE39MFD", "*ABC", nullptr},
    {"CodigoBarrasCODE39MFD", "**", nullptr},
    {"CodigoBarrasCODABARMFD", "3111701320637", "3111701320637"},
    {"CodigoBarrasCODABARMFD", "A40156B", "A40156B"},
    {"CodigoBarrasCODABARMFD", "c12-$:/.+d", "C12-$:/.+D"},
    {"CodigoBarrasCODABARMFD", "A40156", nullptr},               // start without stop
    {"CodigoBarrasCODABARMFD", "AB", nullptr},                   // nothing between them
    {"CodigoBarrasCODABARMFD", "40156E", nullptr},
    {"CodigoBarrasCODABARMFD", "12,5", nullptr},
};
// clang-format on

// The data is checked first: malformed data is refused as a bad parameter whatever is
// open; good data still needs a management report or a slip.
TEST_F(Perifericos, BarrasForaDeRelatorioRecusamComOMotivo)
{
    for (const CasoBarras &c : CasosBarras) {
        SCOPED_TRACE(std::string(c.fn) + " " + c.dados);
        if (c.impresso)
            EsperaRecusa(c.fn, {c.dados}, 101, 1);
        else
            EsperaRecusa(c.fn, {c.dados}, 4, 0x80);
    }
    EXPECT_EQ(Papel(), "");
}

TEST_F(Perifericos, BarrasImpressasNoRelatorioComDigitoVerificador)
{
    ASSERT_EQ(Ecf("AbreRelatorioGerencial").ret, 1);
    for (const CasoBarras &c : CasosBarras) {
        SCOPED_TRACE(std::string(c.fn) + " " + c.dados);
        const std::string antes = Papel();
        if (!c.impresso) {
            EsperaRecusa(c.fn, {c.dados}, 4, 0x80);
            EXPECT_EQ(Papel(), antes);
            continue;
        }
        ASSERT_EQ(Ecf(c.fn, {c.dados}).ret, 1);
        std::string nome = std::string(c.fn).substr(12);
        nome = nome.substr(0, nome.size() - 3); // "CodigoBarrasEAN13MFD" -> "EAN13"
        // The default configuration: medium bars, no readable text, no margin.
        EXPECT_EQ(Novo(antes), "|||| " + nome + " " + c.impresso + " ||||\n");
    }
    ASSERT_EQ(Ecf("FechaRelatorioGerencial").ret, 1);
    EsperaRecusa("CodigoBarrasEAN8MFD", {"7890001"}, 101, 1);
}

TEST_F(Perifericos, ConfiguracaoDeBarrasConfereFaixas)
{
    struct Caso {
        std::vector<Argumentos::Entrada> args;
        bool aceita;
    };
    const Caso casos[] = {
        {{"255", "2", "3", "1", "575"}, true}, {{"1", "0", "0", "0", "0"}, true},
        {{"", "", "", "", ""}, true}, // nothing chosen keeps what is programmed
        {{"0", "1", "2", "0", "0"}, false},    {{"256", "1", "2", "0", "0"}, false},
        {{"162", "3", "2", "0", "0"}, false},  {{"162", "1", "4", "0", "0"}, false},
        {{"162", "1", "2", "2", "0"}, false},  {{"162", "1", "2", "0", "576"}, false},
        {{"1a2", "1", "2", "0", "0"}, false},  {{"162", "-1", "2", "0", "0"}, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::get<std::string>(c.args[0]) + "/" + std::get<std::string>(c.args[4]));
        if (c.aceita)
            EXPECT_EQ(Ecf("ConfiguraCodigoBarrasMFD", c.args).ret, 1);
        else
            EsperaRecusa("ConfiguraCodigoBarrasMFD", c.args, 4, 0x80);
    }
}

// Position, width and margin show on the paper: readable text above and below, bar
// marks by width, the margin in dots of a 576-dot line as columns.
TEST_F(Perifericos, ConfiguracaoMudaOImpresso)
{
    ASSERT_EQ(Ecf("ConfiguraCodigoBarrasMFD", {"80", "0", "3", "0", "288"}).ret, 1);
    ASSERT_EQ(Ecf("ConfiguraCodigoBarrasMFD", {"", "", "", "", ""}).ret, 1); // keeps it
    ASSERT_EQ(Ecf("AbreRelatorioGerencial").ret, 1);
    const std::string antes = Papel();
    ASSERT_EQ(Ecf("CodigoBarrasEAN8MFD", {"7890001"}).ret, 1);
    const std::string m(24, ' ');
    EXPECT_EQ(Novo(antes), m + "78900011\n" + m + "|| EAN8 78900011 ||\n" + m + "78900011\n");
}

// ---------------------------------------------------------------- cheques

// The amount in words of a cheque printed to the bearer: the lines between the
// opening phrase and "ao portador", joined.
std::string Extenso(const std::string &papel)
{
    const std::string de = "Pague por este cheque a quantia de\n", ate = "ao portador\n";
    const size_t i = papel.rfind(de), f = papel.rfind(ate);
    if (i == std::string::npos || f == std::string::npos || f < i)
        return "?";
    std::string r = papel.substr(i + de.size(), f - i - de.size());
    std::replace(r.begin(), r.end(), '\n', ' ');
    while (!r.empty() && r.back() == ' ')
        r.pop_back();
    return r;
}

TEST_F(Perifericos, ChequeEscreveOValorPorExtenso)
{
    struct Caso {
        const char *valor, *extenso;
    };
    // clang-format off
    const Caso casos[] = {
        {"00000000012345", "cento e vinte e três reais e quarenta e cinco centavos"},
        {"00000000000100", "um real"},
        {"1,01", "um real e um centavo"},
        {"0,50", "cinquenta centavos"},
        {"100,00", "cem reais"},
        {"101,00", "cento e um reais"},
        {"14,14", "quatorze reais e quatorze centavos"},
        {"1000,00", "mil reais"},
        {"1100,00", "mil e cem reais"},
        {"1234,00", "mil duzentos e trinta e quatro reais"},
        {"2015,17", "dois mil e quinze reais e dezessete centavos"},
        {"1000000,00", "um milhão de reais"},
        {"2300000,00", "dois milhões e trezentos mil reais"},
        {"1000001,00", "um milhão e um reais"},
        {"1000000000,00", "um bilhão de reais"},
        {"999999999999,99", "novecentos e noventa e nove bilhões novecentos e noventa e nove milhões "
                            "novecentos e noventa e nove mil novecentos e noventa e nove reais e "
                            "noventa e nove centavos"},
    };
    // clang-format on
    ASSERT_EQ(Ecf("IncluiCidadeFavorecido", {"Campinas", ""}).ret, 1);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.valor);
        ASSERT_EQ(Ecf("ImprimeCheque", {"341", c.valor, "", "", "26/08/08", ""}).ret, 1);
        EXPECT_EQ(Extenso(Papel()), c.extenso);
    }
    // The programmed currency names, in lower case.
    ASSERT_EQ(Ecf("ProgramaMoedaSingular", {"D\xd3LAR"}).ret, 1);
    ASSERT_EQ(Ecf("ProgramaMoedaPlural", {"D\xd3LARES"}).ret, 1);
    ASSERT_EQ(Ecf("ImprimeCheque", {"341", "1,00", "", "", "26/08/08", ""}).ret, 1);
    EXPECT_EQ(Extenso(Papel()), "um dólar");
    ASSERT_EQ(Ecf("ImprimeCheque", {"341", "2,10", "", "", "26/08/08", ""}).ret, 1);
    EXPECT_EQ(Extenso(Papel()), "dois dólares e dez centavos");
}

TEST_F(Perifericos, ChequeImpressoComSeusCampos)
{
    const std::string antes = Papel();
    ASSERT_EQ(Ecf("ImprimeCheque", {"1", "00000000010000", "Korva Inform\xe1tica Ltda", "S\xe3o Paulo",
                                    "26/08/08", "Pedido 77"})
                  .ret,
              1);
    const std::string t = Novo(antes);
    for (const char *parte :
         {"CHEQUE BANCO 001", "No 000001", "R$ 100,00\n", "\ncem reais\n",
          "a Korva Informática Ltda ou à sua ordem\n", "São Paulo, 26 de agosto de 2008\n", "Pedido 77\n"})
        EXPECT_NE(t.find(parte), std::string::npos) << parte << "\n" << t;
    for (const std::string &l : LinhasDe(Bobina()))
        EXPECT_LE(l.size() - std::count_if(l.begin(), l.end(), [](char c) { return (c & 0xC0) == 0x80; }),
                  48u);

    // Printed on the back, the text goes after "VERSO".
    const std::string meio = Papel();
    ASSERT_EQ(Ecf("ImprimeChequeMFD", {"237", "5,00", "", "Santos", "01/01/10", "Endosso", "1"}).ret, 1);
    const std::string v = Novo(meio);
    const size_t verso = v.find("VERSO\n");
    ASSERT_NE(verso, std::string::npos) << v;
    EXPECT_NE(v.find("Endosso", verso), std::string::npos);
    EXPECT_NE(v.find("Santos, 01 de janeiro de 2010"), std::string::npos);
    EXPECT_NE(v.find("No 000002"), std::string::npos);
}

TEST_F(Perifericos, ChequeRecusadoPeloCampoErrado)
{
    struct Caso {
        std::vector<Argumentos::Entrada> args;
        int st3, st2;
    };
    const std::string longo121(121, 'x'), fav46(46, 'f'), cid28(28, 'c');
    const Caso casos[] = {
        {{"   ", "100", "F", "Rio", "26/08/08", ""}, 4, 0x80},
        {{"12A", "100", "F", "Rio", "26/08/08", ""}, 4, 0x80},
        {{"000", "100", "F", "Rio", "26/08/08", ""}, 4, 0x80},
        {{"341", "00000000000000", "F", "Rio", "26/08/08", ""}, 178, 1},
        {{"341", "0,00", "F", "Rio", "26/08/08", ""}, 178, 1},
        {{"341", "12,3,4", "F", "Rio", "26/08/08", ""}, 179, 0x80},
        {{"341", "abc", "F", "Rio", "26/08/08", ""}, 179, 0x80},
        {{"341", "", "F", "Rio", "26/08/08", ""}, 179, 0x80},
        {{"341", "000000000000100", "F", "Rio", "26/08/08", ""}, 179, 0x80}, // more than 14 digits
        {{"341", "1000000000000,00", "F", "Rio", "26/08/08", ""}, 127, 1},   // beyond the cheque's field
        {{"341", "100", "F", "   ", "26/08/08", ""}, 180, 1},                // no city, none programmed
        {{"341", "100", "F", "Rio", "31/02/08", ""}, 177, 1},
        {{"341", "100", "F", "Rio", "", ""}, 177, 1},
        {{"341", "100", "F", "Rio", "26/08/08", longo121}, 189, 1},
        {{"341", "100", fav46, "Rio", "26/08/08", ""}, 134, 1},
        {{"341", "100", "F", cid28, "26/08/08", ""}, 135, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::get<std::string>(c.args[0]) + "|" + std::get<std::string>(c.args[1]) + "|" +
                     std::get<std::string>(c.args[3]) + "|" + std::get<std::string>(c.args[4]));
        EsperaRecusa("ImprimeCheque", c.args, c.st3, c.st2);
        std::vector<Argumentos::Entrada> mfd = c.args;
        mfd.push_back(std::string("0"));
        EsperaRecusa("ImprimeChequeMFD", mfd, c.st3, c.st2);
    }
    EsperaRecusa("ImprimeChequeMFD", {"341", "100", "F", "Rio", "26/08/08", "", "2"}, 4, 0x80);
    EXPECT_EQ(Papel(), "");
    EsperaRecusa("ImprimeCopiaCheque", {}, 32, 1); // nothing was printed to copy
    // A refused cheque is no cheque: the station stays idle.
    EXPECT_EQ(Ecf("VerificaStatusCheque").saidas, std::vector<std::string>{"1"});

    // The programmed city and payee fill blank fields.
    ASSERT_EQ(Ecf("IncluiCidadeFavorecido", {"Rio Claro", "Loja Azul"}).ret, 1);
    ASSERT_EQ(Ecf("ImprimeCheque", {"341", "100", "", "", "26/08/08", ""}).ret, 1);
    EXPECT_NE(Papel().find("Rio Claro, 26 de agosto de 2008"), std::string::npos);
    EXPECT_NE(Papel().find("a Loja Azul ou à sua ordem"), std::string::npos);
}

TEST_F(Perifericos, MoedaECidadeProgramadasComLimites)
{
    EsperaRecusa("ProgramaMoedaSingular", {"   "}, 199, 1);
    EsperaRecusa("ProgramaMoedaPlural", {""}, 199, 1);
    EsperaRecusa("ProgramaMoedaPlural", {std::string(20, 'R')}, 4, 0x80);
    EXPECT_EQ(Ecf("ProgramaMoedaPlural", {std::string(19, 'R')}).ret, 1);
    EsperaRecusa("IncluiCidadeFavorecido", {std::string(28, 'c'), "F"}, 135, 1);
    EsperaRecusa("IncluiCidadeFavorecido", {"C", std::string(46, 'f')}, 134, 1);
    // With a receipt open the currency cannot change.
    ASSERT_EQ(Ecf("AbreCupom", {""}).ret, 1);
    EsperaRecusa("ProgramaMoedaSingular", {"REAL"}, 7, 1, 2);
}

TEST_F(Perifericos, EstacaoDeChequeCopiaLeituraECancelamento)
{
    EXPECT_EQ(Ecf("VerificaStatusCheque").saidas, std::vector<std::string>{"1"});
    EXPECT_EQ(Ecf("VerificaStatusChequeStr").saidas, std::vector<std::string>{"001"});
    EsperaRecusa("ImprimeCopiaCheque", {}, 32, 1);
    EsperaRecusa("CancelaImpressaoCheque", {}, 18, 4);

    // With no cheque in the station the reader gets the next blank one of the book.
    const std::string primeiro = Ecf("LeituraChequeMFD").saidas.at(0);
    EXPECT_EQ(primeiro.substr(0, 4), "<001");
    EXPECT_EQ(primeiro.substr(10, 10), "0180000015");

    ASSERT_EQ(Ecf("ImprimeCheque", {"341", "12345", "", "Rio", "26/08/08", ""}).ret, 1);
    EXPECT_EQ(Ecf("VerificaStatusCheque").saidas, std::vector<std::string>{"3"});
    EXPECT_EQ(Ecf("VerificaStatusChequeStr").saidas, std::vector<std::string>{"003"});

    // CMC-7 of the cheque in the station: bank 341, cheque 000001, check digits of
    // each field (weights 2, 1 from the right, digits of the products added).
    const std::string cmc7 = Ecf("LeituraChequeMFD").saidas.at(0);
    ASSERT_EQ(cmc7.size(), 34u) << cmc7;
    EXPECT_EQ(cmc7[0], '<');
    EXPECT_EQ(cmc7[9], '<');
    EXPECT_EQ(cmc7[20], '>');
    EXPECT_EQ(cmc7[33], ':');
    auto dv = [](const std::string &d) {
        int s = 0, w = 2;
        for (size_t i = d.size(); i-- > 0; w = 3 - w)
            s += (d[i] - '0') * w / 10 + (d[i] - '0') * w % 10;
        return char('0' + (10 - s % 10) % 10);
    };
    const std::string bancoAgencia = cmc7.substr(1, 7), campo2 = cmc7.substr(10, 10),
                      conta = cmc7.substr(22, 10);
    EXPECT_EQ(bancoAgencia.substr(0, 3), "341");
    EXPECT_EQ(campo2.substr(3, 6), "000001");
    EXPECT_EQ(cmc7[8], dv(campo2));
    EXPECT_EQ(cmc7[21], dv(bancoAgencia));
    EXPECT_EQ(cmc7[32], dv(conta));

    const std::string antes = Papel();
    ASSERT_EQ(Ecf("ImprimeCopiaCheque").ret, 1);
    const std::string copia = Novo(antes);
    EXPECT_EQ(copia.substr(0, 33), std::string(16, ' ') + "CÓPIA DE CHEQUE\n") << copia;
    EXPECT_NE(copia.find("\ncento e vinte e três reais e quarenta e cinco\ncentavos\n"), std::string::npos);

    ASSERT_EQ(Ecf("CancelaImpressaoCheque").ret, 1);
    EXPECT_NE(Papel().find("CHEQUE No 000001 CANCELADO"), std::string::npos);
    EXPECT_EQ(Ecf("VerificaStatusCheque").saidas, std::vector<std::string>{"1"});
    EsperaRecusa("ImprimeCopiaCheque", {}, 32, 1);
    EsperaRecusa("CancelaImpressaoCheque", {}, 18, 4);
    // The next blank cheque follows the one printed.
    EXPECT_EQ(Ecf("LeituraChequeMFD").saidas.at(0).substr(10, 10), "0180000025");

    // The station's state outlives the port.
    ASSERT_EQ(Ecf("ImprimeCheque", {"237", "100", "", "Rio", "26/08/08", ""}).ret, 1);
    ASSERT_EQ(Lib().FechaPortaSerial(), 1);
    ASSERT_EQ(Lib().AbrePortaSerial(), 1);
    EXPECT_EQ(Ecf("VerificaStatusChequeStr").saidas, std::vector<std::string>{"003"});
    EXPECT_EQ(Ecf("LeituraChequeMFD").saidas.at(0).substr(1, 3), "237");
}

TEST_F(Perifericos, LeiautesDeChequesEmRetornoTxt)
{
    const std::filesystem::path antes = std::filesystem::current_path();
    std::filesystem::create_directories(dir_ / "trabalho");
    std::filesystem::current_path(dir_ / "trabalho");
    const int ret = Ecf("LeituraLeiautesCheques").ret;
    const std::vector<std::string> linhas = LinhasDe(dir_ / "trabalho" / "RETORNO.TXT");
    const std::string bruto = LeArquivo(dir_ / "trabalho" / "RETORNO.TXT");
    std::filesystem::current_path(antes);

    ASSERT_EQ(ret, 1);
    ASSERT_GE(linhas.size(), 3u);
    EXPECT_EQ(bruto.substr(0, 21), "LEIAUTES DE CHEQUES\r\n");
    auto semCr = [](std::string s) {
        if (!s.empty() && s.back() == '\r')
            s.pop_back();
        return s;
    };
    EXPECT_EQ(semCr(linhas[1]), "BANCO;VALOR;EXTENSO1;EXTENSO2;FAVORECIDO;CIDADE;DIA;MES;ANO;MENSAGEM");
    std::vector<std::string> bancos;
    for (size_t i = 2; i < linhas.size(); ++i) {
        const std::string l = semCr(linhas[i]);
        SCOPED_TRACE(l);
        ASSERT_EQ(l.size(), 3u + 9 * 6) << "BBB and nine ;LL,CC";
        for (int c = 0; c < 3; ++c)
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(l[size_t(c)])));
        for (size_t p = 3; p < l.size(); p += 6) {
            EXPECT_EQ(l[p], ';');
            EXPECT_EQ(l[p + 3], ',');
            const int linha = std::stoi(l.substr(p + 1, 2)), coluna = std::stoi(l.substr(p + 4, 2));
            EXPECT_GE(linha, 1);
            EXPECT_GE(coluna, 1);
        }
        bancos.push_back(l.substr(0, 3));
    }
    EXPECT_EQ(bancos.front(), "000"); // the layout of any other bank
    EXPECT_TRUE(std::is_sorted(bancos.begin(), bancos.end()));
    EXPECT_EQ(std::adjacent_find(bancos.begin(), bancos.end()), bancos.end());
}

// ---------------------------------------------------------------- drawer

TEST_F(Perifericos, GavetaAbreEFechaNoProximoDocumento)
{
    EXPECT_EQ(Ecf("VerificaEstadoGaveta").saidas, std::vector<std::string>{"1"});
    EXPECT_EQ(Ecf("VerificaEstadoGavetaStr").saidas, std::vector<std::string>{"001"});
    ASSERT_EQ(Ecf("AcionaGaveta").ret, 1);
    for (int vez = 0; vez < 2; ++vez) { // checking does not close it
        EXPECT_EQ(Ecf("VerificaEstadoGaveta").saidas, std::vector<std::string>{"0"});
        EXPECT_EQ(Ecf("VerificaEstadoGavetaStr").saidas, std::vector<std::string>{"000"});
    }
    // It stays open across the port and is closed by the time the next document prints.
    ASSERT_EQ(Lib().FechaPortaSerial(), 1);
    ASSERT_EQ(Lib().AbrePortaSerial(), 1);
    EXPECT_EQ(Ecf("VerificaEstadoGavetaStr").saidas, std::vector<std::string>{"000"});
    ASSERT_EQ(Ecf("LeituraX").ret, 1);
    EXPECT_EQ(Ecf("VerificaEstadoGaveta").saidas, std::vector<std::string>{"1"});
    EXPECT_EQ(Ecf("VerificaEstadoGavetaStr").saidas, std::vector<std::string>{"001"});

    // Opened during a receipt's payment it stays open after the receipt closes.
    ASSERT_EQ(Ecf("AbreCupom", {""}).ret, 1);
    ASSERT_EQ(Ecf("AcionaGaveta").ret, 1);
    EXPECT_EQ(StatusAgora(), (std::array<int, 4>{6, 2, 0, 0}));
    ASSERT_EQ(Ecf("VendeItem", {"123", "Caneta", "T1800", "I", "1", 2, "1,00", "D", "0"}).ret, 1);
    ASSERT_EQ(Ecf("FechaCupomResumido", {"Dinheiro", ""}).ret, 1);
    EXPECT_EQ(Ecf("VerificaEstadoGaveta").saidas, std::vector<std::string>{"0"});
}

// ---------------------------------------------------------------- authentication

TEST_F(Perifericos, AutenticacaoSoDoUltimoCupomEAteQuatroVezes)
{
    // No document yet.
    EsperaRecusa("VerificaDocAutenticacao", {}, 92, 1);
    EsperaRecusa("Autenticacao", {}, 92, 1);
    EsperaRecusa("AutenticacaoStr", {"Pago"}, 92, 1);
    EsperaRecusa("AutenticacaoMFD", {"01", "Pago"}, 92, 1);

    // A receipt in progress cannot be authenticated.
    ASSERT_EQ(Ecf("AbreCupom", {""}).ret, 1);
    ASSERT_EQ(Ecf("VendeItem", {"123", "Caneta", "T1800", "I", "1", 2, "1,00", "D", "0"}).ret, 1);
    EsperaRecusa("Autenticacao", {}, 7, 1, 2);
    EsperaRecusa("VerificaDocAutenticacao", {}, 7, 1, 2);
    ASSERT_EQ(Ecf("FechaCupomResumido", {"Dinheiro", ""}).ret, 1);

    EXPECT_EQ(Ecf("VerificaDocAutenticacao").ret, 1);
    EsperaRecusa("AutenticacaoMFD", {"xx", "Pago"}, 4, 0x80);
    const std::string antes = Papel();
    EXPECT_EQ(Ecf("Autenticacao").ret, 1);
    EXPECT_EQ(Ecf("AutenticacaoStr", {""}).ret, 1); // an empty text still authenticates
    EXPECT_EQ(Ecf("AutenticacaoMFD", {"01", "Recebido"}).ret, 1);
    EXPECT_EQ(Ecf("AutenticacaoStr", {"Pago"}).ret, 1);
    EsperaRecusa("AutenticacaoStr", {"Pago"}, 92, 1);
    EsperaRecusa("VerificaDocAutenticacao", {}, 92, 1);

    // Each authentication: the receipt's COO, date and time, the count, then the text.
    std::vector<std::string> linhas;
    std::istringstream in(Novo(antes));
    for (std::string l; std::getline(in, l);)
        linhas.push_back(l);
    ASSERT_EQ(linhas.size(), 6u) << Novo(antes);
    const char *contagem[] = {"1/4", "2/4", "3/4", nullptr, "4/4", nullptr};
    for (size_t i = 0; i < linhas.size(); ++i) {
        if (!contagem[i])
            continue;
        SCOPED_TRACE(linhas[i]);
        ASSERT_EQ(linhas[i].size(), 48u);
        EXPECT_EQ(linhas[i].substr(0, 14), linhas[0].substr(0, 14)); // "AUT COO:nnnnnn", the same receipt
        EXPECT_EQ(linhas[i].substr(45), contagem[i]);
    }
    EXPECT_EQ(linhas[0].substr(0, 8), "AUT COO:");
    EXPECT_NE(linhas[0].substr(8, 6), "000000");
    EXPECT_EQ(linhas[3], "Recebido");
    EXPECT_EQ(linhas[5], "Pago");
    const std::string primeiroCoo = linhas[0].substr(8, 6);

    // The next document ends the authentication of this one; a reading is not authenticated.
    ASSERT_EQ(Ecf("LeituraX").ret, 1);
    EsperaRecusa("Autenticacao", {}, 92, 1);
    // A new receipt may be authenticated again.
    VendeERecebe();
    const std::string depois = Papel();
    EXPECT_EQ(Ecf("AutenticacaoStr", {"Outro"}).ret, 1);
    const std::string nova = Novo(depois);
    EXPECT_EQ(nova.substr(0, 8), "AUT COO:");
    EXPECT_NE(nova.substr(8, 6), primeiroCoo);
    EXPECT_EQ(nova.substr(45, 4), "1/4\n");
    // Cancelled, it is no longer authenticated: the cancellation is the last document.
    ASSERT_EQ(Ecf("CancelaCupom").ret, 1);
    EsperaRecusa("AutenticacaoStr", {"Outro"}, 92, 1);
    EsperaRecusa("VerificaDocAutenticacao", {}, 92, 1);
}

} // namespace
