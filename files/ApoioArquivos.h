// What the commands of the fiscal data files share: the existence check of a file
// named as the driver names it, the question that names a file, the automatic
// download that a command makes when its image is missing, and the command of a
// dialog's OK that offers its file before the result is analysed.
#pragma once
#include "Dialogo.h"
#include "Retorno.h"

#include <QString>
#include <functional>

class QWidget;

// A regular file at the place the Windows-style path maps to.
bool ExisteArquivo(const QString &caminhoWindows);

// "Deseja abrir o arquivo <nome> ?"
QString PerguntaAbrir(const QString &nome);

// A file name as the library receives it: a character that code page 1252 cannot
// hold travels as "?", and the file written is named so. The offers name that file.
QString NomeEnviado(const QString &nome);

// When `caminhoWindows` is not there: UltimoRetorno := baixa(), and the log line
// `rotulo` with the result; no analysis. An existing file is used as it is. The
// download runs beside the event loop, so `baixa` must not touch a window.
void BaixaSeFaltar(const QString &caminhoWindows, const char *rotulo, const std::function<int()> &baixa);

// The OK of a file dialog: `antes` (after the title and the begin), the call with
// its log line and an empty line, the offer when the call returned 1, then the
// analysis and a repaint of the dialog. The call runs beside the event loop (a real
// printer takes seconds to write these files): `chamada` gets every text it sends
// from the dialog beforehand and touches no window.
struct ComandoArquivo {
    QString titulo;
    QString rotulo;
    std::function<int()> chamada;
    OfertaArquivo oferta;
    std::function<void()> antes = {};
};
void ExecutaComandoArquivo(QWidget &dialogo, const ComandoArquivo &c);

// The text the dialogs show as today's date, "dd/mm/yy".
QString Hoje();
