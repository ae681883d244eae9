/*
 * Implements the real operator, where each modal showing runs Qt's own loop. A file-level pointer
 * picks the Operador that operador() returns, and DefineOperador swaps it. Vista turns the
 * configured Windows-style folder and name into the local folder and name that abreArquivo shows,
 * after creating that folder.
 */
#include "Operador.h"

#include "Caminhos.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {
Operador real;
// Starts at the built-in instance, and DefineOperador maps null back to it, so operador() never
// dereferences null.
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
    QMessageBox caixa(QMessageBox::Question, QString::fromUtf8(TituloCaixas), texto,
                      QMessageBox::Yes | QMessageBox::No, pai);
    // The buttons keep their own names whatever language Qt's dialogs speak.
    caixa.button(QMessageBox::Yes)->setText(QStringLiteral("&Yes"));
    caixa.button(QMessageBox::No)->setText(QStringLiteral("&No"));
    return caixa.exec() == QMessageBox::Yes;
}

void Operador::informa(QWidget *pai, const QString &texto)
{
    QMessageBox::information(pai, QString::fromUtf8(TituloCaixas), texto);
}

void Operador::mensagem(QWidget *pai, const QString &texto)
{
    QMessageBox caixa(QMessageBox::NoIcon, QString::fromUtf8(TituloCaixas), texto, QMessageBox::Ok, pai);
    caixa.exec();
}

void Operador::erro(QWidget *pai, const QString &texto)
{
    // Only the error box is skipped without a screen; the other boxes here still run their loops.
    if (semTela())
        return;
    QMessageBox::critical(pai, QString::fromUtf8(TituloCaixas), texto);
}

VistaAbrir Vista(const DialogoAbrir &dialogo)
{
    auto local = [](const QString &windows) {
        return QString::fromStdString(ecf::MapeiaCaminho(windows.toStdString()));
    };
    const QString &nome = dialogo.nomeArquivo;
    // A bare "RETORNO.TXT" stays as it is in the mapped initial folder, while a relative
    // "SUB\A.TXT" is joined to pastaInicial with a backslash before mapping.
    const bool comPasta = nome.contains(QLatin1Char('\\')) || nome.contains(QLatin1Char('/'));
    if (!comPasta)
        return {local(dialogo.pastaInicial), nome};
    // A leading "/" or a drive letter and colon, as in "D:\X.TXT", marks the name as absolute, so
    // pastaInicial is ignored.
    const bool absoluto = nome.startsWith(QLatin1Char('/')) ||
                          (nome.size() >= 2 && nome[0].isLetter() && nome[1] == QLatin1Char(':'));
    const QFileInfo caminho(local(absoluto ? nome : dialogo.pastaInicial + QLatin1Char('\\') + nome));
    return {caminho.path(), caminho.fileName()};
}

bool Operador::abreArquivo(QWidget *pai, DialogoAbrir &dialogo)
{
    const VistaAbrir vista = Vista(dialogo);
    QDir().mkpath(vista.pasta);
    QFileDialog d(pai);
    // A typed name of a file that does not exist yet is taken as it is: the viewer
    // then says it cannot open it.
    d.setFileMode(QFileDialog::AnyFile);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setDirectory(vista.pasta);
    d.setDefaultSuffix(dialogo.extensaoPadrao);
    d.selectFile(vista.nome);
    // On cancel or an empty selection, nomeArquivo keeps its old value.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return false;
    dialogo.nomeArquivo = d.selectedFiles().first();
    return true;
}
