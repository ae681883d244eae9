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
    return QMessageBox::question(pai, QApplication::applicationDisplayName(), texto,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void Operador::informa(QWidget *pai, const QString &texto)
{
    QMessageBox::information(pai, QApplication::applicationDisplayName(), texto);
}

void Operador::erro(QWidget *pai, const QString &texto)
{
    if (semTela())
        return;
    QMessageBox::critical(pai, QApplication::applicationDisplayName(), texto);
}

bool Operador::abreArquivo(QWidget *pai, DialogoAbrir &dialogo)
{
    QString pasta = QString::fromStdString(ecf::MapeiaCaminho(dialogo.pastaInicial.toStdString()));
    QDir().mkpath(pasta);
    QFileDialog d(pai);
    d.setFileMode(QFileDialog::ExistingFile);
    d.setDirectory(pasta);
    d.setDefaultSuffix(dialogo.extensaoPadrao);
    d.selectFile(dialogo.nomeArquivo);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return false;
    dialogo.nomeArquivo = d.selectedFiles().first();
    return true;
}
