#include "Retorno.h"

#include "Caminhos.h"
#include "Conversao.h"
#include "FuncoesApoio.h"
#include "Operador.h"
#include "principal.h"

#include <QFile>
#include <QFileInfo>
#include <QVBoxLayout>

#include <cstring>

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

} // namespace

TFormRetorno::TFormRetorno(QWidget *pai) : QWidget(pai, Qt::Window)
{
    setGeometry(164, 112, 559, 480);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Read-only, wrapped to its width, without scroll bars.
    RichEdit1 = new VisorTexto(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setAccessibleName(QStringLiteral("RichEdit1"));
    // The files hold fixed-width layouts.
    RichEdit1->setFont(QFont(QStringLiteral("Monospace"), font().pointSize()));
    layout->addWidget(RichEdit1);
}

bool TFormRetorno::carrega(const QString &caminho)
{
    const QString local = QString::fromStdString(ecf::MapeiaCaminho(caminho.toStdString()));
    // Only a regular file: a folder has no text, and a pipe would never end.
    if (!QFileInfo(local).isFile())
        return false;
    QFile f(local);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The library writes code page 1252. The file is read, not mapped: another
    // program that shortens it while it loads must not bring the console down.
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return false;
    TrocaNul(bytes.data(), bytes.size());
    QString texto = De1252(bytes);
    bytes = QByteArray();
    UneFinsDeLinha(texto);
    RichEdit1->defineTexto(std::move(texto));
    return true;
}

void OfereceArquivo(const OfertaArquivo &oferta)
{
    OfereceArquivo(oferta, UltimoRetorno);
}

void OfereceArquivo(const OfertaArquivo &oferta, int retorno)
{
    TFormPrincipal *p = FormPrincipal;
    if (!p || retorno != 1)
        return;
    if (!operador().pergunta(p, oferta.pergunta))
        return;
    if (oferta.pastaCotepe)
        p->OpenDialog1.pastaInicial = QString::fromLatin1(PastaCotepe);
    else
        p->OpenDialog1.nomeArquivo = oferta.nome;
    // Cancelling keeps the preset name: it is loaded all the same. The COTEPE files
    // have none, and the name left by an earlier offer is not theirs: nothing loads.
    if (!operador().abreArquivo(p, p->OpenDialog1) && oferta.pastaCotepe)
        return;
    const QString nome = p->OpenDialog1.nomeArquivo;
    TFormRetorno *v = p->FormRetorno;
    if (!v)
        return;
    v->setWindowTitle(nome);
    if (!v->carrega(nome)) {
        v->hide();
        operador().erro(p, QStringLiteral("Cannot open file %1").arg(nome));
        return;
    }
    v->show();
    v->raise();
    v->activateWindow();
}
