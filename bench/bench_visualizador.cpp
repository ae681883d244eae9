// The file viewer: loading a 50 MB report written in code page 1252 into the
// viewer, against reading it into a bare QPlainTextEdit with Qt alone.
#include "ApoioBench.h"
#include "Retorno.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype TamanhoArquivo = 50 * 1024 * 1024;

// A report as the printer's reading files look: fixed-width lines of printable
// ASCII with accented words in 1252. Every accented byte is at or above 0xC0,
// where 1252 and Latin-1 agree, so Latin-1 decodes the file exactly.
QByteArray relatorio()
{
    static const char *const Descricoes[] = {
        "CAF\xC9 TORRADO E MO\xCD"
        "DO 500G",
        "A\xC7\xDA"
        "CAR CRISTAL 1KG",
        "FEIJ\xC3O CARIOCA 1KG",
        "P\xC3O FRANC\xCAS KG",
        "MA\xC7\xC3 GALA KG",
        "LIM\xC3O TAHITI KG",
        "ARROZ AGULHINHA 5KG",
        "\xD3LEO DE SOJA 900ML",
        "LEITE UHT INTEGRAL 1L",
        "MAC\xC3"
        "O INSTANT\xC2NEO 85G",
    };
    // printf formats: each takes the Z number and the line number, used or not.
    static const char *const Cabecalhos[] = {
        "LEITURA DA MEM\xD3RIA FISCAL - PER\xCDODO DE 01/01/2024 A 31/12/2024",
        "REDU\xC7\xC3O Z      CRZ:%05d  COO:%06d  CRO:001  Data do movimento: 12/03/2024",
        "Totalizador Geral: R$ 1.234.567,89   Venda Bruta Di\xC1ria: R$ 12.345,67",
        "ICMS: T01 18,00%%  T02 12,00%%  T03 07,00%%  S01 ISS 05,00%%  Isen\xE7\xE3o / N\xE3o incid\xEAncia",
    };
    QByteArray r;
    r.reserve(TamanhoArquivo + 256);
    char linha[160];
    for (int i = 0; r.size() < TamanhoArquivo; ++i) {
        int n;
        if (i % 25 == 0)
            n = std::snprintf(linha, sizeof linha, Cabecalhos[(i / 25) % 4], i / 25, i);
        else
            n = std::snprintf(linha, sizeof linha, "%06d %013lld %-26s %3d,%03d UN x %7d,%02d %9d,%02d T%02d",
                              i, 7891000000000LL + i % 99991, Descricoes[i % 10], i % 7 + 1, i % 1000,
                              i % 9999, i % 100, i % 99999, (i * 7) % 100, i % 4 + 1);
        r.append(linha, n);
        r.append("\r\n");
    }
    return r;
}

// The report, written once per run in a folder of the run's own.
const QString &arquivoRelatorio()
{
    static QTemporaryDir pasta;
    static const QString caminho = [] {
        const QString c = pasta.filePath(QStringLiteral("LEITURA.TXT"));
        QFile f(c);
        if (!f.open(QIODevice::WriteOnly) || f.write(relatorio()) < TamanhoArquivo)
            return QString();
        return c;
    }();
    return caminho;
}

// The bare way: read the file and hand its decoded text to a QPlainTextEdit.
bool carregaNu(QPlainTextEdit &texto, const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    texto.setPlainText(QString::fromLatin1(f.readAll()));
    return true;
}

// Both panes are shown, so a load also lays out and paints the first page.
template <class Painel, class Carrega> void mede(benchmark::State &state, Painel &pane, Carrega carrega)
{
    for (auto _ : state) {
        pane.clear();
        QCoreApplication::processEvents();
        const double t0 = TempoCpu();
        const bool ok = carrega();
        QCoreApplication::processEvents();
        const double t1 = TempoCpu();
        if (!ok) {
            state.SkipWithError("the file could not be loaded");
            return;
        }
        state.SetIterationTime(t1 - t0);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * QFile(arquivoRelatorio()).size());
}

void BM_Visualizador(benchmark::State &state)
{
    const QString &caminho = arquivoRelatorio();
    if (caminho.isEmpty()) {
        state.SkipWithError("the report could not be written");
        return;
    }
    TFormRetorno viewer;
    viewer.show();
    mede(state, *viewer.RichEdit1, [&] { return viewer.carrega(caminho) == TFormRetorno::Carga::Carregado; });

    // The viewer shows the same text as the bare way (checked once: it is slow).
    static bool verificado = false;
    if (verificado)
        return;
    verificado = true;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly) ||
        viewer.RichEdit1->toPlainText() !=
            QString::fromLatin1(f.readAll()).replace(QLatin1Char('\r'), QString()))
        state.SkipWithError("the viewer's text differs from the file's");
}

void BM_Nu(benchmark::State &state)
{
    const QString &caminho = arquivoRelatorio();
    if (caminho.isEmpty()) {
        state.SkipWithError("the report could not be written");
        return;
    }
    QPlainTextEdit texto;
    texto.resize(559, 480);
    texto.show();
    mede(state, texto, [&] { return carregaNu(texto, caminho); });
}

// One load per repetition; run.sh interleaves the repetitions of the two.
BENCHMARK(BM_Visualizador)
    ->Iterations(1)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Nu)->Iterations(1)->Repetitions(5)->DisplayAggregatesOnly(true)->UseManualTime()->Unit(
    benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    AplicacaoBench app(argc, argv);
    return RodaBenchmarks(argc, argv);
}
