// Windows paths on this machine: a drive path stays inside the drive's folder whatever
// ".." it holds, for the library's files as for the console's.
#include "Apoio.h"

#include "Caminhos.h"

namespace fs = std::filesystem;

namespace {

class Caminhos : public Ambiente {};

TEST_F(Caminhos, PontoPontoNaoSobeAcimaDoDrive)
{
    const fs::path c = ecf::PastaDrive('c');
    const std::pair<const char *, fs::path> casos[] = {
        {"C:\\KORVA\\..\\..\\x", c / "x"},
        {"C:\\KORVA\\..\\..\\..\\..\\..\\etc\\passwd", c / "etc" / "passwd"},
        {"c:..\\..\\SAIDA.TXT", c / "SAIDA.TXT"},
        {"C:\\..", c},
        {"C:\\KORVA\\.\\RFD\\..\\SAIDA.TXT", c / "KORVA" / "SAIDA.TXT"},
        {"C:/KORVA/../../../x", c / "x"},
        {"D:\\..\\x", fs::path(ecf::PastaDrive('d')) / "x"},
        // A name relative to the working folder may name its parent, as on Windows.
        {"sub\\..\\A.TXT", "A.TXT"},
        {"..\\A.TXT", fs::path("..") / "A.TXT"},
        {"/tmp/../x", "/x"},
    };
    for (const auto &[windows, esperado] : casos)
        EXPECT_EQ(ecf::MapeiaCaminho(windows), esperado.string()) << windows;
}

// The library writes a file named with ".." past the drive's root inside the drive.
TEST_F(Caminhos, ArquivoDaImpressoraFicaDentroDoDrive)
{
    const fs::path c = ecf::PastaDrive('c');
    // A name of this test's own, so no file left by another run is taken for this one's.
    const std::string nome = "FORA-" + dir_.filename().string() + ".BIN";
    ASSERT_EQ(Ecf("DownloadSB", {"C:\\KORVA\\..\\..\\..\\..\\" + nome}).ret, 1);
    EXPECT_TRUE(fs::is_regular_file(c / nome));
    for (const fs::path &fora : {dir_ / nome, dir_ / "exemplo-vendrel" / nome, dir_.parent_path() / nome})
        EXPECT_FALSE(fs::exists(fora)) << fora;
}

} // namespace
