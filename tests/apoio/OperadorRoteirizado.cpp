#include "OperadorRoteirizado.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>

OperadorRoteirizado::OperadorRoteirizado()
{
    DefineOperador(this);
}
OperadorRoteirizado::~OperadorRoteirizado()
{
    DefineOperador(nullptr);
}

int OperadorRoteirizado::exibeModal(QDialog &dialogo)
{
    titulosDialogos << dialogo.windowTitle();
    dialogo.setResult(QDialog::Rejected);
    dialogo.show();
    if (!dialogos.empty()) {
        AcaoDialogo acao = std::move(dialogos.front());
        dialogos.pop_front();
        acao(dialogo);
    }
    // Whatever the script left open is closed by the close box, as a person would.
    if (dialogo.isVisible())
        dialogo.close();
    return dialogo.result();
}

bool OperadorRoteirizado::pergunta(QWidget *, const QString &texto)
{
    perguntas << texto;
    if (respostas.empty())
        return false;
    bool r = respostas.front();
    respostas.pop_front();
    return r;
}

void OperadorRoteirizado::informa(QWidget *, const QString &texto)
{
    informacoes << texto;
}
void OperadorRoteirizado::mensagem(QWidget *, const QString &texto)
{
    mensagens << texto;
}
void OperadorRoteirizado::erro(QWidget *, const QString &texto)
{
    erros << texto;
}

bool OperadorRoteirizado::abreArquivo(QWidget *, DialogoAbrir &dialogo)
{
    pastasAbrir << dialogo.pastaInicial;
    nomesAbrir << dialogo.nomeArquivo;
    const VistaAbrir vista = Vista(dialogo);
    vistasAbrir << vista.pasta + QLatin1Char('|') + vista.nome;
    if (arquivos.empty())
        return false;
    std::optional<QString> escolha = arquivos.front();
    arquivos.pop_front();
    if (!escolha)
        return false;
    // As the real dialog: the name field joined to the folder shown, the default
    // extension added to a name without a dot that is not a folder.
    QString nome = QDir(vista.pasta).absoluteFilePath(escolha->isEmpty() ? vista.nome : *escolha);
    const QFileInfo escolhido(nome);
    if (!dialogo.extensaoPadrao.isEmpty() && !escolhido.isDir() &&
        !escolhido.fileName().contains(QLatin1Char('.')))
        nome += QLatin1Char('.') + dialogo.extensaoPadrao;
    dialogo.nomeArquivo = nome;
    return true;
}

void OperadorRoteirizado::clica(QDialog &d, const QString &botao)
{
    if (auto *b = d.findChild<QAbstractButton *>(botao))
        b->click();
}
