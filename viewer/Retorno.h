// The viewer of the files the library writes, and the offer to open one.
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
};

// The offer after a command that wrote a file: only when UltimoRetorno is 1, asks
// `pergunta`; on Yes presets the file-open dialog to `nome` (or, for the COTEPE
// files, sends its initial folder to their folder for the rest of the run), shows
// it, and loads the dialog's file into the viewer, in front. A file that cannot be
// read is named in an error box and the viewer is put away, so that it never shows
// an earlier file's text under the new name.
struct OfertaArquivo {
    QString pergunta;
    QString nome;             // preset file name; unused when pastaCotepe is set
    bool pastaCotepe = false; // CAT 52: the dialog keeps its last name, the folder changes
};
void OfereceArquivo(const OfertaArquivo &oferta);
// The same offer after a command whose own result is `retorno`: a command whose
// analysis ran a status query offers only when the command itself wrote its file.
void OfereceArquivo(const OfertaArquivo &oferta, int retorno);

// The folder the CAT 52 records go to.
extern const char *const PastaCotepe;
