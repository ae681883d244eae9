#include "Retorno.h"

#include "Acessibilidade.h"
#include "Caminhos.h"
#include "Conversao.h"

#include <QFile>
#include <QFileInfo>
#include <QVBoxLayout>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const char *const PastaCotepe = "C:\\KORVA\\RFD\\S E F A Z - ArqDigital = [CD] & [Transmitir]";

namespace {

// A NUL byte (a binary file) becomes 0x1A, a visible mark, instead of ending the text.
void TrocaNul(char *bytes, qsizetype n)
{
    char *const fim = bytes + n;
    for (auto *z = static_cast<char *>(std::memchr(bytes, '\0', size_t(n))); z;
         z = static_cast<char *>(std::memchr(z + 1, '\0', size_t(fim - z - 1))))
        *z = '\x1A';
}

// CR LF and a lone CR become LF, in place: the text and what is copied from it
// end every line alike.
void UneFinsDeLinha(QString &texto)
{
    const QStringView v(texto);
    qsizetype cr = v.indexOf(u'\r');
    if (cr < 0)
        return;
    QChar *const inicio = texto.data();
    const qsizetype n = texto.size();
    QChar *escrita = inicio + cr;
    while (cr >= 0) {
        *escrita++ = u'\n';
        qsizetype leitura = cr + 1;
        if (leitura < n && inicio[leitura] == u'\n')
            ++leitura;
        cr = v.indexOf(u'\r', leitura);
        const qsizetype ate = cr < 0 ? n : cr;
        std::memmove(static_cast<void *>(escrita), inicio + leitura, size_t(ate - leitura) * sizeof(QChar));
        escrita += ate - leitura;
    }
    texto.truncate(escrita - inicio);
}

// Why `local` could not be read: what it is when it is not a regular file, else the
// system's reason.
QString Motivo(const QString &local)
{
    struct stat st {};
    if (::stat(QFile::encodeName(local).constData(), &st) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("é uma pasta");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return QStringLiteral("é um dispositivo");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("é um pipe");
    if (S_ISSOCK(st.st_mode))
        return QStringLiteral("é um socket");
    return QStringLiteral("não pôde ser lido");
}

} // namespace

TFormRetorno::TFormRetorno(QWidget *pai) : QWidget(pai, Qt::Window)
{
    // A window of its own for assistive technology, read by its title.
    InstalaPapel(staticMetaObject.className(), QAccessible::Window);
    setGeometry(164, 112, 559, 480);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Read-only, wrapped to its width, without scroll bars.
    RichEdit1 = new VisorTexto(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    // Named after the file it shows (see mostra()); before any, after what it is.
    RichEdit1->setAccessibleName(QStringLiteral("Arquivo"));
    // The program's font in its fixed-pitch form: the reports are laid out in
    // 48 columns and read as they are printed.
    RichEdit1->setFont(QFont(QStringLiteral("Monospace"), font().pointSize()));
    layout->addWidget(RichEdit1);
}

TFormRetorno::Carga TFormRetorno::carrega(const QString &caminho)
{
    const QByteArray local = QFile::encodeName(caminho);
    // Opened without waiting (a FIFO would block for ever) and looked at before it is
    // read: only a regular file is read (a device such as /dev/zero never ends).
    const int fd = ::open(local.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Carga::Ilegivel;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Carga::NaoEhArquivo;
    }
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Carga::Ilegivel;
    }
    // The library writes code page 1252. The file is read, not mapped: another
    // program that shortens it while it loads must not bring the console down.
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return Carga::Ilegivel;
    TrocaNul(bytes.data(), bytes.size());
    QString texto = De1252(bytes);
    bytes = QByteArray();
    UneFinsDeLinha(texto);
    RichEdit1->defineTexto(std::move(texto));
    return Carga::Carregado;
}

bool TFormRetorno::mostra(const QString &nome, const QString &local)
{
    setWindowTitle(nome);
    RichEdit1->setAccessibleName(NomeSemPasta(nome));
    if (carrega(local) != Carga::Carregado) {
        hide();
        std::fprintf(stderr, "exemplo-vendrel: não foi possível abrir %s: %s\n",
                     QFile::encodeName(local).constData(), Motivo(local).toLocal8Bit().constData());
        return false;
    }
    show();
    raise();
    activateWindow();
    return true;
}
