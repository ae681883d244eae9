// The front panel's paper on the bundled printer.
//
//  - Opening the paper of a printer with 100,000 documents against one with 1,000:
//    the time to the first drawn screen (target under a second, and no more for the
//    long journal than for the short one), a screen scrolled (smooth: a frame well
//    under 16 ms), and the peak memory of a panel that went through the whole journal
//    (not growing with the number of documents).
//  - Live: a second process sells 1,000 receipts while the panel follows the printer as
//    its window does; each receipt must appear, in order, and the lag from the return of
//    the call that printed it to the panel having it on screen is measured (target
//    under a quarter of a second).
// Timed by the wall clock: the panel waits for the store and for the other process.
#include "ApoioBench.h"
#include "Biblioteca.h"
#include "Declaracoes.h"
#include "Diario.h"
#include "VistaPapel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path Raiz()
{
    static const fs::path r = PastaNova("bench-papel");
    return r;
}

void Sql(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "bench_papel: %s: %s\n", sql, sqlite3_errmsg(db));
        std::exit(2);
    }
}

// A printer whose journal holds `n` documents: a fiscal receipt and a management
// report with bold, double width and a barcode, printed by the library, then copied
// in the store with the following COOs. Made once per size; its data folder.
QString Impressora(int n)
{
    const fs::path pasta = Raiz() / ("documentos-" + std::to_string(n));
    const fs::path banco = pasta / "exemplo-vendrel/impressora.db";
    if (fs::exists(banco))
        return QString::fromStdString((pasta / "exemplo-vendrel").string());
    setenv("XDG_DATA_HOME", pasta.c_str(), 1);
    ecf::Tabela &t = Lib();
    t.FechaPortaSerial();
    if (t.AbrePortaSerial() != 1)
        std::exit(2);
    t.AbreCupom(nullptr);
    for (int i = 0; i < 3; ++i)
        t.VendeItem("7891234567895", "CANETA AZUL", "T1800", "I", "1", 2, "1,00", "D", "0");
    t.IniciaFechamentoCupom("D", "$", "0");
    t.EfetuaFormaPagamento("Dinheiro", "100,00");
    t.TerminaFechamentoCupom("OBRIGADO");
    t.RelatorioGerencial("\x10"
                         "BRELATORIO EM NEGRITO\x10"
                         "N\r\n\x10"
                         "VLARGO\x10"
                         "N\r\nTEXTO\r\n");
    t.CodigoBarrasEAN13MFD("789000000001");
    t.FechaRelatorioGerencial();
    t.FechaPortaSerial();

    sqlite3 *db = nullptr;
    sqlite3_open(banco.c_str(), &db);
    Sql(db, "BEGIN");
    // The model: every record as printed, with what the paper table holds for it.
    struct Registro {
        long long coo;
        std::string tipo, data, hora, texto, dados, marcas;
    };
    std::vector<Registro> modelo;
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(
        db,
        "SELECT coo, tipo, data, hora, texto, dados, coalesce(marcas, '') FROM mfd LEFT JOIN papel "
        "USING (id) ORDER BY id",
        -1, &s, nullptr);
    const auto col = [&](int i) {
        return std::string(reinterpret_cast<const char *>(sqlite3_column_text(s, i)));
    };
    while (sqlite3_step(s) == SQLITE_ROW)
        modelo.push_back({sqlite3_column_int64(s, 0), col(1), col(2), col(3), col(4), col(5), col(6)});
    sqlite3_finalize(s);
    const long long primeiro = modelo.front().coo, ultimo = modelo.back().coo;
    const long long passo = ultimo - primeiro + 1;
    sqlite3_stmt *mfd = nullptr, *papel = nullptr;
    sqlite3_prepare_v2(
        db, "INSERT INTO mfd(coo, tipo, dia, data, hora, texto, dados) VALUES (?, ?, 20260101, ?, ?, ?, ?)",
        -1, &mfd, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO papel(id, marcas) VALUES (last_insert_rowid(), ?)", -1, &papel,
                       nullptr);
    const auto texto = [](sqlite3_stmt *st, int i, const std::string &v) {
        sqlite3_bind_text(st, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
    };
    for (long long copia = 1; (copia + 1) * passo <= n; ++copia)
        for (const Registro &r : modelo) {
            sqlite3_bind_int64(mfd, 1, r.coo + copia * passo);
            texto(mfd, 2, r.tipo);
            texto(mfd, 3, r.data);
            texto(mfd, 4, r.hora);
            texto(mfd, 5, r.texto);
            texto(mfd, 6, r.dados);
            sqlite3_step(mfd);
            sqlite3_reset(mfd);
            if (!r.marcas.empty()) {
                texto(papel, 1, r.marcas);
                sqlite3_step(papel);
                sqlite3_reset(papel);
            }
        }
    sqlite3_finalize(mfd);
    sqlite3_finalize(papel);
    Sql(db, "COMMIT");
    sqlite3_close(db);
    return QString::fromStdString((pasta / "exemplo-vendrel").string());
}

// Opening: the store, the view, its first screen drawn.
void AbrePapel(benchmark::State &state)
{
    const QString pasta = Impressora(int(state.range(0)));
    for (auto _ : state) {
        painel::Diario diario(pasta);
        QString erro;
        if (!diario.Abre(erro)) {
            state.SkipWithError(erro.toUtf8().constData());
            break;
        }
        painel::VistaPapel vista(diario);
        vista.resize(1100, 800);
        benchmark::DoNotOptimize(vista.viewport()->grab());
    }
}
BENCHMARK(AbrePapel)
    ->Name("BM_AbrePapel")
    ->ArgName("documentos")
    ->Arg(1000)
    ->Arg(100000)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// One frame of scrolling: the view moved by a page at a random place and drawn.
void RolaPapel(benchmark::State &state)
{
    const QString pasta = Impressora(int(state.range(0)));
    painel::Diario diario(pasta);
    QString erro;
    diario.Abre(erro);
    painel::VistaPapel vista(diario);
    vista.resize(1100, 800);
    (void)vista.viewport()->grab();
    std::mt19937 acaso(7);
    QScrollBar *barra = vista.verticalScrollBar();
    int i = 0;
    for (auto _ : state) {
        // Mostly a page down, now and then a jump, as a person reading and searching.
        if (++i % 20 == 0)
            vista.Mostra(barra->minimum() +
                         long(acaso() % unsigned(barra->maximum() - barra->minimum() + 1)));
        else
            vista.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        benchmark::DoNotOptimize(vista.viewport()->grab());
    }
}
BENCHMARK(RolaPapel)
    ->Name("BM_RolaPapel")
    ->ArgName("documentos")
    ->Arg(1000)
    ->Arg(100000)
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The peak memory of a panel that went through the whole journal, page by page:
// measured in a process of its own (this program, run with --memoria N), in KiB.
long long PicoKiB(const char *programa, int n)
{
    QProcess p;
    p.start(QString::fromLocal8Bit(programa), {"--memoria", QString::number(n)});
    p.waitForFinished(600000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed().toLongLong();
}

int MedeMemoria(int n)
{
    const QString pasta = Impressora(n);
    painel::Diario diario(pasta);
    QString erro;
    diario.Abre(erro);
    painel::VistaPapel vista(diario);
    vista.resize(1100, 800);
    vista.Mostra(vista.verticalScrollBar()->minimum());
    // Through the whole journal by jumps of one screen in a hundred, and a thousand
    // screens one after another, drawing each.
    const int de = vista.verticalScrollBar()->minimum(), ate = vista.verticalScrollBar()->maximum();
    for (int coo = de; coo <= ate; coo += std::max(1, (ate - de) / 2000)) {
        vista.Mostra(coo);
        (void)vista.viewport()->grab();
    }
    for (int i = 0; i < 1000; ++i) {
        vista.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        (void)vista.viewport()->grab();
    }
    std::FILE *f = std::fopen("/proc/self/status", "r");
    char linha[256];
    long long pico = 0;
    while (f && std::fgets(linha, sizeof linha, f))
        if (std::sscanf(linha, "VmHWM: %lld", &pico) == 1)
            break;
    if (f)
        std::fclose(f);
    std::printf("%lld\n", pico);
    return 0;
}

const char *Programa = nullptr;

void MemoriaPapel(benchmark::State &state)
{
    long long curto = 0, longo = 0;
    for (auto _ : state) {
        curto = PicoKiB(Programa, 1000);
        longo = PicoKiB(Programa, 100000);
    }
    state.counters["pico_curto_KiB"] = double(curto);
    state.counters["pico_longo_KiB"] = double(longo);
}
BENCHMARK(MemoriaPapel)->Name("BM_MemoriaPapel")->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

long long AgoraNs()
{
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

// Live: the view follows a printer that another process drives, as the window does.
void AoVivo(benchmark::State &state)
{
    constexpr int Recibos = 1000;
    std::vector<double> atrasos;
    bool emOrdem = true;
    int vistos = 0;
    for (auto _ : state) {
        const fs::path pasta = Raiz() / "ao-vivo";
        fs::remove_all(pasta);
        setenv("XDG_DATA_HOME", pasta.c_str(), 1);
        // The printer exists before the panel opens it: its port opened once.
        Lib().FechaPortaSerial();
        Lib().AbrePortaSerial();
        Lib().FechaPortaSerial();
        painel::Diario diario(QString::fromStdString((pasta / "exemplo-vendrel").string()));
        QString erro;
        if (!diario.Abre(erro)) {
            state.SkipWithError(erro.toUtf8().constData());
            return;
        }
        painel::VistaPapel vista(diario);
        vista.resize(1100, 800);
        vista.show();
        vista.Acompanha(100);
        std::map<long long, long long> impresso; // COO -> when the call returned
        std::map<long long, long long> naTela;   // COO -> when the view first had it on screen
        long long ultimo = 0;
        QProcess vendedor;
        QObject::connect(&vendedor, &QProcess::readyReadStandardOutput, [&] {
            while (vendedor.canReadLine()) {
                const QList<QByteArray> p = vendedor.readLine().trimmed().split(' ');
                if (p.size() == 2)
                    impresso[p[0].toLongLong()] = p[1].toLongLong();
            }
        });
        // What the view has on screen: the last document in sight, drawn now.
        QObject::connect(&vista, &painel::VistaPapel::Atualizada, [&] {
            (void)vista.viewport()->grab();
            const long long agora = AgoraNs();
            if (vista.Visiveis().isEmpty())
                return;
            const long long fim = vista.Visiveis().last().coo;
            if (fim < ultimo)
                emOrdem = false;
            for (long long coo = ultimo + 1; coo <= fim; ++coo)
                naTela[coo] = agora;
            ultimo = std::max(ultimo, fim);
        });
        QEventLoop laco;
        QObject::connect(&vendedor, &QProcess::finished, &laco, [&] {
            // The last receipts: give the view a few of its rounds to show them.
            QTimer::singleShot(500, &laco, &QEventLoop::quit);
        });
        vendedor.start(QString::fromLocal8Bit(VENDEDOR_CAMINHO), {QString::number(Recibos)});
        laco.exec();
        // A document can be on screen a moment before its call has returned: the
        // store has it before the answer goes back; that is no lag.
        for (const auto &[coo, quando] : impresso)
            if (const auto it = naTela.find(coo); it != naTela.end()) {
                atrasos.push_back(std::max(0.0, double(it->second - quando) / 1e6));
                ++vistos;
            }
        if (vistos < Recibos) // the first receipt may come before the first look
            state.SkipWithError(("only " + std::to_string(vistos) + " receipts seen").c_str());
    }
    std::sort(atrasos.begin(), atrasos.end());
    const auto quantil = [&](double q) {
        return atrasos.empty() ? 0.0 : atrasos[size_t(q * (atrasos.size() - 1))];
    };
    state.counters["recibos"] = vistos;
    state.counters["em_ordem"] = emOrdem ? 1 : 0;
    state.counters["atraso_mediano_ms"] = quantil(0.5);
    state.counters["atraso_p99_ms"] = quantil(0.99);
    state.counters["atraso_maximo_ms"] = atrasos.empty() ? 0.0 : atrasos.back();
}
BENCHMARK(AoVivo)->Name("BM_AoVivo")->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    Programa = argv[0];
    AplicacaoBench app(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "--memoria")
        return MedeMemoria(std::atoi(argv[2]));
    return RodaBenchmarks(argc, argv);
}
