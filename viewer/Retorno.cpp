#include "Retorno.h"

#include "Caminhos.h"
#include "Conversao.h"
#include "FuncoesApoio.h"
#include "Operador.h"
#include "principal.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QVBoxLayout>

const char *const PastaCotepe = "C:\\KORVA\\RFD\\S E F A Z - ArqDigital = [CD] & [Transmitir]";

TFormRetorno::TFormRetorno(QWidget *pai) : QWidget(pai, Qt::Window)
{
    setGeometry(164, 112, 559, 480);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    RichEdit1 = new QPlainTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setAccessibleName(QStringLiteral("RichEdit1"));
    RichEdit1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setReadOnly(true);
    // The files hold fixed-width layouts.
    RichEdit1->setFont(QFont(QStringLiteral("Monospace"), font().pointSize()));
    layout->addWidget(RichEdit1);
}

bool TFormRetorno::carrega(const QString &caminho)
{
    QFile f(QString::fromStdString(ecf::MapeiaCaminho(caminho.toStdString())));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return false;
    // The library writes code page 1252; a NUL byte (a binary file) shows as a
    // visible mark instead of ending the text.
    bytes.replace('\0', '\x1A');
    RichEdit1->setPlainText(De1252(bytes));
    return true;
}

void OfereceArquivo(const OfertaArquivo &oferta)
{
    TFormPrincipal *p = FormPrincipal;
    if (!p || UltimoRetorno != 1)
        return;
    if (!operador().pergunta(p, oferta.pergunta))
        return;
    if (oferta.pastaCotepe)
        p->OpenDialog1.pastaInicial = QString::fromLatin1(PastaCotepe);
    else
        p->OpenDialog1.nomeArquivo = oferta.nome;
    // Cancelling keeps the preset name: it is loaded all the same.
    operador().abreArquivo(p, p->OpenDialog1);
    const QString nome = p->OpenDialog1.nomeArquivo;
    TFormRetorno *v = p->FormRetorno;
    if (!v)
        return;
    v->setWindowTitle(nome);
    if (!v->carrega(nome)) {
        operador().erro(p, QStringLiteral("Cannot open file %1").arg(nome));
        return;
    }
    v->show();
    v->raise();
    v->activateWindow();
}
