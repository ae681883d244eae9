#include "Operador.h"

#include "Caminhos.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace {
Operador real;
Operador *atual = &real;

// With no screen (offscreen platform) nobody can answer a box: skip the loop.
bool semTela()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}
} // namespace

Operador &operador()
{
    return *atual;
}
void DefineOperador(Operador *o)
{
    atual = o ? o : &real;
}

int Operador::exibeModal(QDialog &dialogo)
{
    return dialogo.exec();
}

bool Operador::pergunta(QWidget *pai, const QString &texto)
{
    return QMessageBox::question(pai, QString::fromUtf8(TituloCaixas), texto,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void Operador::informa(QWidget *pai, const QString &texto)
{
    QMessageBox::information(pai, QString::fromUtf8(TituloCaixas), texto);
}

void Operador::erro(QWidget *pai, const QString &texto)
{
    if (semTela())
        return;
    QMessageBox::critical(pai, QString::fromUtf8(TituloCaixas), texto);
}

bool Operador::abreArquivo(QWidget *pai, DialogoAbrir &dialogo)
{
    QString pasta = QString::fromStdString(ecf::MapeiaCaminho(dialogo.pastaInicial.toStdString()));
    QDir().mkpath(pasta);
    QFileDialog d(pai);
    // A typed name of a file that does not exist yet is taken as it is: the viewer
    // then says it cannot open it.
    d.setFileMode(QFileDialog::AnyFile);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setDirectory(pasta);
    d.setDefaultSuffix(dialogo.extensaoPadrao);
    d.selectFile(dialogo.nomeArquivo);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return false;
    dialogo.nomeArquivo = d.selectedFiles().first();
    return true;
}
