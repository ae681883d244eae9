// The viewer of the files the library writes, and what a command offers of them.
#pragma once
#include "VisorTexto.h"

#include <QWidget>

class TFormRetorno : public QWidget {
    Q_OBJECT
public:
    explicit TFormRetorno(QWidget *pai = nullptr);

    VisorTexto *RichEdit1 = nullptr;

    enum class Carga { Carregado, Ilegivel, NaoEhArquivo };
    // Loads the text of the local file `caminho` in place of what the pane held. A
    // file that cannot be read, or a name that is not a regular file, leaves the pane
    // as it was.
    Carga carrega(const QString &caminho);
    // Shows the local file `local` titled `nome`, in front. A file that cannot be read
    // puts the viewer away, so that it never shows an earlier file's text under the new
    // name, says why on stderr and returns false.
    bool mostra(const QString &nome, const QString &local);
};

// What is offered after a command that wrote a file (see TFormPrincipal::ofereceArquivo).
struct OfertaArquivo {
    QString pergunta;
    QString nome;             // preset file name; unused when pastaCotepe is set
    bool pastaCotepe = false; // CAT 52: the dialog keeps its last name, the folder changes
};

// The folder the CAT 52 records go to.
extern const char *const PastaCotepe;
