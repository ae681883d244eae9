/*
 * Benchmark support: a driver table of functions that return 1, the offscreen application, thread
 * CPU timing and the benchmark run.
 */
#include "ApoioBench.h"

#include "Declaracoes.h"
#include "Inicio.h"

#include <QApplication>
#include <QFont>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {

ecf::Tabela tabelaInerte()
{
    ecf::Tabela t;
// Each function ECF_FUNCOES names gets a lambda that takes any arguments and returns 1.
#define ECF_INERTE(nome, ...) t.nome = [](auto...) { return 1; };
    ECF_FUNCOES(ECF_INERTE)
#undef ECF_INERTE
    return t;
}

} // namespace

void UsaDriverInerte()
{
    static ecf::Tabela tabela = tabelaInerte();
    ecf::Driver = &tabela;
}

struct AplicacaoBench::Dados {
    QApplication app;
    Dados(int &argc, char **argv) : app(argc, argv) {}
};

AplicacaoBench::AplicacaoBench(int &argc, char **argv)
{
    // Set before the QApplication is built, because that is when the platform is read; a choice
    // already made in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    d_ = new Dados(argc, argv);
    ConfiguraAplicacao();
}

AplicacaoBench::~AplicacaoBench()
{
    delete d_;
}

double TempoCpu()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

int RodaBenchmarks(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
