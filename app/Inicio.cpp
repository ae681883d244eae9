#include "Inicio.h"

#include "Caminhos.h"
#include "Declaracoes.h"
#include "Estilo.h"
#include "Gravacao.h"
#include "Operador.h"
#include "principal.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QIcon>
#include <cstdio>

namespace {

QString mensagemLigacao(const ecf::ResultadoLigacao &r)
{
    if (!r.carregada)
        return QStringLiteral("Não foi possível carregar a biblioteca %1: %2")
            .arg(QLatin1String(ecf::NomeBiblioteca), QString::fromLocal8Bit(r.erroCarga.c_str()));
    QStringList nomes;
    for (const std::string &f : r.faltando)
        nomes << QString::fromStdString(f);
    return QStringLiteral("A biblioteca %1 não tem as funções: %2")
        .arg(QLatin1String(ecf::NomeBiblioteca), nomes.join(QStringLiteral(", ")));
}

} // namespace

void ConfiguraAplicacao()
{
    QApplication::setApplicationName(QStringLiteral("exemplo-vendrel"));
    // The menu entry and the icon that the package installs.
    QGuiApplication::setDesktopFileName(QStringLiteral("exemplo-vendrel"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("exemplo-vendrel")));
    QApplication::setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    QApplication::setStyle(new EstiloConsole);
}

bool EntraPastaTrabalho()
{
    const QString pasta = QString::fromStdString(ecf::MapeiaCaminho(PastaTrabalho));
    if (!QDir().mkpath(pasta) || !QDir::setCurrent(pasta)) {
        std::fprintf(stderr, "exemplo-vendrel: não foi possível usar a pasta de trabalho %s\n",
                     pasta.toLocal8Bit().constData());
        return false;
    }
    return true;
}

int IniciaConsole(int argc, char **argv)
{
    QApplication app(argc, argv);
    ConfiguraAplicacao();
    const std::optional<std::string> biblioteca = BibliotecaDaSessao(argc, argv);
    if (!biblioteca)
        return 2;
    EntraPastaTrabalho();

    static ecf::Tabela tabela;
    const ecf::ResultadoLigacao r = ecf::Liga(tabela, biblioteca->c_str());
    if (!r.ok()) {
        const QString msg = mensagemLigacao(r);
        std::fprintf(stderr, "exemplo-vendrel: %s\n", msg.toLocal8Bit().constData());
        operador().erro(nullptr, msg);
        return 2;
    }
    ecf::Driver = &tabela;

    TFormPrincipal janela;
    janela.show();
    const int status = QApplication::exec();
    return status;
}
