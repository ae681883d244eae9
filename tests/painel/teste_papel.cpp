// The panel's paper: a document printed through the bundled library shows in the view
// with its attributes and its barcode as a symbol, a screen reader reads its text, and
// the exported picture and PDF hold what was printed (read back with zbarimg and pdftotext).
#include "Apoio.h"

#include "Desenho.h"
#include "Diario.h"
#include "Exportacao.h"
#include "VistaPapel.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

namespace {

using namespace painel;

// What a program prints: its stdout, or empty when it failed.
QString Saida(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

class Papel : public Ambiente {
protected:
    QString Pasta() const { return QString::fromStdString((dir_ / "exemplo-vendrel").string()); }
    QString Arquivo(const char *nome) const { return QString::fromStdString((dir_ / nome).string()); }

    // A management report with a bold and a double-width line and an EAN-13; its COO.
    long long Recibo()
    {
        EXPECT_EQ(Ecf("ConfiguraCodigoBarrasMFD", {"80", "2", "2", "0", "24"}).ret, 1);
        EXPECT_EQ(Ecf("AbreRelatorioGerencial").ret, 1);
        EXPECT_EQ(Ecf("RelatorioGerencial", {"\x10"
                                             "BTOTAL EM NEGRITO\x10"
                                             "N\r\n\x10"
                                             "VLARGO\x10"
                                             "N\r\nLINHA NORMAL\r\n"})
                      .ret,
                  1);
        EXPECT_EQ(Ecf("CodigoBarrasEAN13MFD", {"789000000001"}).ret, 1);
        EXPECT_EQ(Ecf("FechaRelatorioGerencial").ret, 1);
        return std::stoll(Ecf("RetornaCOO").saidas.at(0));
    }
};

// Draws the view as the screen would (a hidden offscreen window is not painted by itself).
QImage Desenha(VistaPapel &v)
{
    return v.viewport()->grab().toImage();
}

// The lines of a document as laid out, by their text, with their print.
const Pedaco *PedacoCom(const Composicao &c, const QString &texto)
{
    for (const LinhaComposta &l : c.linhas)
        for (const Pedaco &p : l.pedacos)
            if (p.texto.contains(texto))
                return &p;
    return nullptr;
}

TEST_F(Papel, ReciboNaVistaComAtributosTextoAcessivelEBarras)
{
    const long long coo = Recibo();
    painel::Diario diario(Pasta());
    QString erro;
    ASSERT_TRUE(diario.Abre(erro)) << erro.toStdString();
    const std::optional<painel::Documento> d = diario.Le(coo);
    ASSERT_TRUE(d);
    ASSERT_EQ(d->coo, coo);
    EXPECT_EQ(d->tipo, "RG");

    // Drawn as printed: bold, double width, normal.
    const painel::Composicao c = painel::Compoe(*d);
    const painel::Pedaco *negrito = PedacoCom(c, "TOTAL EM NEGRITO"), *largo = PedacoCom(c, "LARGO"),
                         *normal = PedacoCom(c, "LINHA NORMAL");
    ASSERT_TRUE(negrito && largo && normal);
    EXPECT_TRUE(negrito->negrito && !negrito->largo);
    EXPECT_TRUE(largo->largo && !largo->negrito);
    EXPECT_TRUE(!normal->negrito && !normal->largo);

    painel::VistaPapel vista(diario);
    vista.resize(900, 1400);
    vista.show();
    vista.IrAoFim();
    Desenha(vista);

    // A screen reader finds the document, named by its COO and kind, its text as text.
    QAccessibleInterface *papel = QAccessible::queryAccessibleInterface(&vista);
    ASSERT_TRUE(papel);
    QString texto, nome;
    for (int i = 0; i < papel->childCount(); ++i) {
        QAccessibleInterface *filho = papel->child(i);
        ASSERT_TRUE(filho && filho->textInterface());
        if (filho->text(QAccessible::Name).contains(QString("COO %1").arg(coo, 6, 10, QChar('0')))) {
            nome = filho->text(QAccessible::Name);
            texto = filho->textInterface()->text(0, filho->textInterface()->characterCount());
        }
    }
    EXPECT_TRUE(nome.contains("Relatório gerencial")) << nome.toStdString();
    for (const char *linha :
         {"TOTAL EM NEGRITO", "LARGO", "LINHA NORMAL", "código de barras EAN13: 7890000000017"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(linha))) << linha << "\n" << texto.toStdString();

    // The barcode is a symbol a reader reads off the screen.
    const QString tela = Arquivo("tela.png");
    ASSERT_TRUE(Desenha(vista).save(tela));
    EXPECT_TRUE(Saida("zbarimg", {"--raw", "-q", tela}).contains("7890000000017"));
}

TEST_F(Papel, ExportaPngNaLarguraDoPapelComBarrasLegiveisEPdfComOTexto)
{
    const long long coo = Recibo();
    QString erro;
    const QString png = Arquivo("recibo.png"), pdf = Arquivo("recibo.pdf");
    ASSERT_TRUE(painel::ExportaDocumentos(Pasta(), coo, coo, png, erro)) << erro.toStdString();
    const QImage imagem(png);
    EXPECT_EQ(imagem.width(), 576);
    EXPECT_GT(imagem.height(), 8 * 24);
    EXPECT_EQ(Saida("zbarimg", {"--raw", "-q", png}).trimmed(), "7890000000017");

    ASSERT_TRUE(painel::ExportaDocumentos(Pasta(), coo, coo, pdf, erro)) << erro.toStdString();
    const QString texto = Saida("pdftotext", {"-layout", pdf, "-"});
    for (const char *linha : {"TOTAL EM NEGRITO", "LINHA NORMAL", "7890000000017", "RELATÓRIO GERENCIAL"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(linha))) << linha << "\n" << texto.toStdString();
    // The page is the paper's real width: 80 mm.
    const QString info = Saida("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains("Page size:       227 x")) << info.toStdString();
}

// Every symbology the printer prints is drawn as a symbol that decodes to the printed data.
TEST_F(Papel, SeteSimbologiasDecodificam)
{
    struct Caso {
        const char *fn, *dados, *lido;
    };
    const Caso casos[] = {
        {"CodigoBarrasEAN13MFD", "789000000001", "7890000000017"},
        {"CodigoBarrasEAN8MFD", "7890001", "78900011"},
        {"CodigoBarrasUPCAMFD", "03600029145", "036000291452"},
        {"CodigoBarrasUPCEMFD", "0123456", "01234565"},
        {"CodigoBarrasITFMFD", "0123456789", "0123456789"},
        {"CodigoBarrasCODE39MFD", "GSJ-220097", "GSJ-220097"},
        {"CodigoBarrasCODABARMFD", "A40156B", "40156"},
    };
    ASSERT_EQ(Ecf("ConfiguraCodigoBarrasMFD", {"60", "2", "0", "0", "24"}).ret, 1);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.fn);
        ASSERT_EQ(Ecf("AbreRelatorioGerencial").ret, 1);
        ASSERT_EQ(Ecf(c.fn, {c.dados}).ret, 1);
        ASSERT_EQ(Ecf("FechaRelatorioGerencial").ret, 1);
        const long long coo = std::stoll(Ecf("RetornaCOO").saidas.at(0));
        QString erro;
        const QString png = Arquivo("barras.png");
        ASSERT_TRUE(painel::ExportaDocumentos(Pasta(), coo, coo, png, erro)) << erro.toStdString();
        const QString lido = Saida("zbarimg", {"--raw", "-q", "-Supce.enable", "-Supca.enable", png});
        EXPECT_TRUE(lido.contains(c.lido)) << lido.toStdString();
    }
}

// A range exports every document in it; what is not there is said.
TEST_F(Papel, ExportaFaixaEDizOQueFalta)
{
    const long long primeiro = Recibo();
    ASSERT_EQ(Ecf("RelatorioGerencial", {"SEGUNDO DOCUMENTO"}).ret, 1);
    ASSERT_EQ(Ecf("FechaRelatorioGerencial").ret, 1);
    const long long segundo = std::stoll(Ecf("RetornaCOO").saidas.at(0));
    QString erro;
    const QString pdf = Arquivo("faixa.pdf");
    ASSERT_TRUE(painel::ExportaDocumentos(Pasta(), primeiro, segundo, pdf, erro)) << erro.toStdString();
    const QString texto = Saida("pdftotext", {pdf, "-"});
    EXPECT_TRUE(texto.contains("TOTAL EM NEGRITO"));
    EXPECT_TRUE(texto.contains("SEGUNDO DOCUMENTO"));
    EXPECT_TRUE(Saida("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+2")));

    EXPECT_FALSE(painel::ExportaDocumentos(Pasta(), segundo + 10, segundo + 20, pdf, erro));
    EXPECT_TRUE(erro.contains(QString::number(segundo + 10))) << erro.toStdString();
    EXPECT_FALSE(painel::ExportaDocumentos(Pasta(), primeiro, primeiro, Arquivo("recibo.jpg"), erro));
    EXPECT_FALSE(painel::ExportaDocumentos(Arquivo("nenhuma"), 1, 1, pdf, erro));
}

// Live: at the end the view follows what is printed; scrolled back, it stays and counts.
TEST_F(Papel, AcompanhaNoFimEFicaQuandoRoladaParaTras)
{
    const long long primeiro = Recibo();
    painel::Diario diario(Pasta());
    QString erro;
    ASSERT_TRUE(diario.Abre(erro));
    painel::VistaPapel vista(diario);
    vista.resize(900, 500);
    vista.show();
    Desenha(vista);
    EXPECT_TRUE(vista.Seguindo());

    ASSERT_EQ(Ecf("RelatorioGerencial", {"NOVO"}).ret, 1);
    ASSERT_EQ(Ecf("FechaRelatorioGerencial").ret, 1);
    const long long novo = std::stoll(Ecf("RetornaCOO").saidas.at(0));
    ASSERT_TRUE(diario.Mudou());
    vista.Atualiza();
    Desenha(vista);
    ASSERT_FALSE(vista.Visiveis().isEmpty());
    EXPECT_EQ(vista.Visiveis().last().coo, novo);
    EXPECT_TRUE(vista.Seguindo());

    ASSERT_TRUE(vista.Mostra(primeiro));
    EXPECT_FALSE(vista.Seguindo());
    ASSERT_EQ(Ecf("RelatorioGerencial", {"MAIS UM"}).ret, 1);
    ASSERT_EQ(Ecf("FechaRelatorioGerencial").ret, 1);
    ASSERT_TRUE(diario.Mudou());
    vista.Atualiza();
    EXPECT_FALSE(vista.Seguindo());
    EXPECT_EQ(vista.Novos(), 1);
    EXPECT_EQ(vista.Topo(), primeiro);
    EXPECT_FALSE(diario.Mudou());
}

// Found by COO, by day and by text.
TEST_F(Papel, BuscaPorCooDiaETexto)
{
    const long long primeiro = Recibo();
    ASSERT_EQ(Ecf("RelatorioGerencial", {"AGULHA NO PALHEIRO"}).ret, 1);
    ASSERT_EQ(Ecf("FechaRelatorioGerencial").ret, 1);
    const long long segundo = std::stoll(Ecf("RetornaCOO").saidas.at(0));
    painel::Diario diario(Pasta());
    QString erro;
    ASSERT_TRUE(diario.Abre(erro));
    EXPECT_EQ(diario.Le(primeiro)->coo, primeiro);
    EXPECT_EQ(diario.BuscaTexto("agulha no", 0, false), segundo);
    EXPECT_EQ(diario.BuscaTexto("AGULHA", segundo, true), std::nullopt);
    EXPECT_EQ(diario.BuscaTexto("NEGRITO", segundo, true), primeiro);
    EXPECT_EQ(diario.BuscaTexto("nada disso", 0, false), std::nullopt);
    const std::optional<long long> hoje = diario.BuscaDia(diario.Le(primeiro)->Dia());
    ASSERT_TRUE(hoje);
    EXPECT_LE(*hoje, primeiro);
    EXPECT_EQ(diario.BuscaDia(diario.Le(primeiro)->Dia().addDays(1)), std::nullopt);
    EXPECT_EQ(diario.Proximo(primeiro), segundo);
    EXPECT_EQ(diario.Anterior(segundo), primeiro);
}

} // namespace

namespace {

// From the keyboard alone: Enter selects the document at the top, Shift+Enter after
// scrolling grows the range to the one then at the top; the text copied is theirs.
TEST_F(Papel, SelecionaPeloTecladoECopiaOTexto)
{
    const long long primeiro = Recibo();
    ASSERT_EQ(Ecf("RelatorioGerencial", {"SEGUNDO"}).ret, 1);
    ASSERT_EQ(Ecf("FechaRelatorioGerencial").ret, 1);
    const long long segundo = std::stoll(Ecf("RetornaCOO").saidas.at(0));
    Diario diario(Pasta());
    QString erro;
    ASSERT_TRUE(diario.Abre(erro));
    VistaPapel vista(diario);
    vista.resize(900, 300);
    ASSERT_TRUE(vista.Mostra(primeiro));
    Desenha(vista);
    const auto tecla = [&](int k, Qt::KeyboardModifiers m) {
        QKeyEvent e(QEvent::KeyPress, k, m);
        QApplication::sendEvent(&vista, &e);
        Desenha(vista);
    };
    tecla(Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(vista.Selecao(), std::make_pair(primeiro, primeiro));
    tecla(Qt::Key_End, Qt::NoModifier);
    tecla(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(vista.Selecao(), std::make_pair(primeiro, segundo));
    const QString texto = vista.TextoSelecionado();
    EXPECT_TRUE(texto.contains("TOTAL EM NEGRITO"));
    EXPECT_TRUE(texto.contains("SEGUNDO"));
    EXPECT_FALSE(texto.contains(QChar(0x10)));
}

} // namespace

// The application for every test, made before them and gone before the program's end.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
