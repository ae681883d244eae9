#include "Inicio.h"

#include "Caminhos.h"
#include "Declaracoes.h"
#include "Estilo.h"
#include "Exibicao.h"
#include "Fontes.h"
#include "Gravacao.h"
#include "Opcoes.h"
#include "Operador.h"
#include "Subsistemas.h"
#include "principal.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTranslator>
#include <cstdio>
#include <dlfcn.h>
#include <stdexcept>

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

// The file the loader bound: the one that holds the functions found, made absolute
// against the folder the console was started in.
QString ArquivoLigado(const ecf::Tabela &tabela)
{
    Dl_info info{};
#define ECF_ARQUIVO(nome, ...)                                                                               \
    if (!info.dli_fname && tabela.nome && !ecf::EhOpcional("ECF_" #nome))                                    \
        dladdr(reinterpret_cast<void *>(tabela.nome), &info);
    ECF_FUNCOES(ECF_ARQUIVO)
#undef ECF_ARQUIVO
    if (!info.dli_fname)
        return QString::fromLatin1(ecf::NomeBiblioteca);
    return QDir::cleanPath(QDir::current().absoluteFilePath(QFile::decodeName(info.dli_fname)));
}

// The library's files named by a relative path in its variables keep the folder the
// console was started in, not the working folder it enters.
void FixaCaminhosDaBiblioteca()
{
    for (const char *variavel : {"TALORIX_TRACE", "TALORIX_SCRIPT"}) {
        const QByteArray valor = qgetenv(variavel);
        if (!valor.isEmpty() && !valor.startsWith('/'))
            qputenv(variavel, QFile::encodeName(QDir::current().absoluteFilePath(QFile::decodeName(valor))));
    }
}

} // namespace

bool TraduzDialogosQt(const QLocale &idioma)
{
    // Made once and kept for the run: the application holds a pointer to it.
    static QTranslator *traducao = nullptr;
    if (traducao) {
        QCoreApplication::removeTranslator(traducao);
        delete traducao;
    }
    traducao = new QTranslator;
    const bool carregada = traducao->load(idioma, QStringLiteral("qtbase"), QStringLiteral("_"),
                                          QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (carregada)
        QCoreApplication::installTranslator(traducao);
    return carregada;
}

void ConfiguraAplicacao()
{
    QApplication::setApplicationName(QStringLiteral("exemplo-vendrel"));
    // The menu entry and the icon that the package installs.
    QGuiApplication::setDesktopFileName(QStringLiteral("exemplo-vendrel"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("exemplo-vendrel")));
    MapeiaFontes();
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

namespace {

// The printer's front panel beside the console, on the same printer: the panel finds
// the printer's data folder from the same environment. It is a program of its own,
// beside the console's executable (installed and in the build tree), or on the PATH.
void AbrePainel()
{
    const QString aqui = QCoreApplication::applicationDirPath();
    QString programa = QStandardPaths::findExecutable(QStringLiteral("exemplo-vendrel-painel"), {aqui});
    if (programa.isEmpty())
        programa = QStandardPaths::findExecutable(QStringLiteral("exemplo-vendrel-painel"));
    if (programa.isEmpty() || !QProcess::startDetached(programa, {}))
        std::fprintf(stderr,
                     "exemplo-vendrel: --painel: o painel da impressora (exemplo-vendrel-painel) não foi "
                     "encontrado ao lado do console nem no PATH\n");
}

} // namespace

int IniciaConsole(int argc, char **argv)
{
    if (const std::optional<int> status = AtendeOpcoes(argc, argv))
        return *status;
    // Said plainly, before the toolkit aborts for want of a display.
    if (std::string motivo; !ExibicaoDisponivel(argc, argv, &motivo)) {
        AvisaSemExibicao("exemplo-vendrel", argc > 0 ? argv[0] : nullptr, motivo);
        return 2;
    }
    QApplication app(argc, argv);
    ConfiguraAplicacao();
    TraduzDialogosQt(QLocale::system());
    const std::optional<std::string> biblioteca = BibliotecaDaSessao(argc, argv);
    if (!biblioteca)
        return 2;

    // Bound before the working folder is entered: a relative folder in LD_LIBRARY_PATH
    // is searched from where the console was started, and the operator is told which
    // file answers, the bundled printer or a vendor's library.
    static ecf::Tabela tabela;
    const ecf::ResultadoLigacao r = ecf::Liga(tabela, biblioteca->c_str());
    if (r.carregada)
        std::fprintf(stderr, "exemplo-vendrel: biblioteca %s\n",
                     ArquivoLigado(tabela).toLocal8Bit().constData());
    if (!r.ok()) {
        const QString msg = mensagemLigacao(r);
        std::fprintf(stderr, "exemplo-vendrel: %s\n", msg.toLocal8Bit().constData());
        operador().erro(nullptr, msg);
        return 2;
    }
    ecf::Driver = &tabela;
    FixaCaminhosDaBiblioteca();
    EntraPastaTrabalho();

    TFormPrincipal janela;
    try {
        RegistraSubsistemas(janela);
    } catch (const std::invalid_argument &e) {
        std::fprintf(stderr, "exemplo-vendrel: %s\n", e.what());
        return 2;
    }
    janela.show();
    if (PedePainel(argc, argv))
        AbrePainel();
    const int status = QApplication::exec();
    return status;
}
