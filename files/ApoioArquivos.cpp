/*
 * Holds the steps that the fiscal-file dialogs share. A driver-style Windows path is mapped to a
 * local file to test whether it exists. A name is round-tripped through code page 1252 to get the
 * form the library writes. A missing file is downloaded through the driver with a log line. A
 * dialog's OK runs as a long command whose file offer is made just before the analysis, using the
 * call's own result.
 */
#include "ApoioArquivos.h"

#include "Caminhos.h"
#include "FuncoesApoio.h"
#include "principal.h"

#include <QDate>
#include <QFileInfo>
#include <QWidget>

bool ExisteArquivo(const QString &caminhoWindows)
{
    return QFileInfo(QString::fromStdString(ecf::MapeiaCaminho(caminhoWindows.toStdString()))).isFile();
}

QString PerguntaAbrir(const QString &nome)
{
    return QStringLiteral("Deseja abrir o arquivo ") + nome + QStringLiteral(" ?");
}

QString NomeEnviado(const QString &nome)
{
    // The round trip replaces every character that code page 1252 cannot hold, so the offer names
    // the file as it was actually written.
    return De1252(Para1252(nome));
}

void BaixaSeFaltar(const QString &caminhoWindows, const char *rotulo, const std::function<int()> &baixa)
{
    if (ExisteArquivo(caminhoWindows))
        return;
    // With no driver loaded the result is 0, and it is still logged.
    UltimoRetorno = ecf::Driver ? ChamaDriver(baixa) : 0;
    Registra(QString::fromUtf8(rotulo) + QString::number(UltimoRetorno));
}

void ExecutaComandoArquivo(QWidget &dialogo, const ComandoArquivo &c)
{
    TituloComando(c.titulo);
    IniciaComando();
    if (c.antes)
        c.antes();
    Comando cmd;
    cmd.rotulo = c.rotulo;
    cmd.iniciar = false;
    // With no driver loaded, the command's result is 0 without calling chamada.
    cmd.chamada = [&c] { return ecf::Driver ? c.chamada() : 0; };
    cmd.longa = true;
    // The offer follows the log lines and comes before the analysis, while the command
    // is still under way; UltimoRetorno is then the call's own result.
    cmd.antesAnalise = [&c, &dialogo] {
        // The offer is made only when the dialog's parent is the main form.
        if (auto *principal = qobject_cast<TFormPrincipal *>(dialogo.parentWidget()))
            principal->ofereceArquivo(c.oferta, UltimoRetorno);
    };
    ExecutaComando(cmd);
    dialogo.repaint();
}

QString Hoje()
{
    return DataDriver(QDate::currentDate());
}
