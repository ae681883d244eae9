// The operator seam: every modal showing (dialogs, message boxes, questions, the
// file-open dialog) goes through one Operador. The program runs the real modal
// loops; tests put a scripted operator in its place that acts on the real widgets.
#pragma once
#include <QString>

class QDialog;
class QWidget;

// The working folder of the program's files, where the file-open dialog starts.
inline constexpr const char *PastaTrabalho = "C:\\KORVA";
// The title of the message and question boxes.
inline constexpr const char *TituloCaixas = "Exemplo Vendrel/C";

// The main window's file-open dialog, as the commands configure it.
struct DialogoAbrir {
    QString extensaoPadrao = QStringLiteral("TXT");
    QString nomeArquivo = QStringLiteral("RETORNO.TXT");
    QString pastaInicial = QString::fromLatin1(PastaTrabalho);
};

// The dialog as it opens on this machine: the local folder it shows and the name in
// its name field. A name with a folder (a drive letter, a local path, a relative
// folder) opens in that folder, mapped, with its file name; a bare name stays bare
// in the initial folder.
struct VistaAbrir {
    QString pasta;
    QString nome;
};
VistaAbrir Vista(const DialogoAbrir &dialogo);

class Operador {
public:
    virtual ~Operador() = default;
    // Shows `dialogo` modally; returns its result code (QDialog::Accepted or Rejected).
    virtual int exibeModal(QDialog &dialogo);
    // A confirmation box (question icon, Yes and No); true when the answer is Yes.
    virtual bool pergunta(QWidget *pai, const QString &texto);
    // An information box with an OK button.
    virtual void informa(QWidget *pai, const QString &texto);
    // A plain message box: the text and an OK button, no icon.
    virtual void mensagem(QWidget *pai, const QString &texto);
    // An error box with an OK button.
    virtual void erro(QWidget *pai, const QString &texto);
    // Shows the file-open dialog; on Open its file name becomes the chosen file, an
    // absolute local path.
    virtual bool abreArquivo(QWidget *pai, DialogoAbrir &dialogo);
};

// The operator in charge; the real one unless a test replaced it.
Operador &operador();
void DefineOperador(Operador *o); // null restores the real one
