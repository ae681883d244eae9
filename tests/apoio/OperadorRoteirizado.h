// An operator for tests: it acts on the real widgets of each modal showing, in the
// order the test scripted, and notes everything it was shown.
#pragma once
#include "Operador.h"

#include <QDialog>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

class OperadorRoteirizado : public Operador {
public:
    using AcaoDialogo = std::function<void(QDialog &)>;

    OperadorRoteirizado(); // takes the operator's place
    ~OperadorRoteirizado() override;

    // What the operator does with the next dialogs, one action each. A dialog with
    // no action left is closed by its close box.
    std::deque<AcaoDialogo> dialogos;
    // Answers to the next questions (true = Yes). With none left: No.
    std::deque<bool> respostas;
    // What the operator types in the next file-open dialogs' name field before Open
    // (a name in the folder the dialog shows, or a local path); Abrir = Open on the
    // name the dialog proposes; nullopt = Cancel. With none left: Cancel. Open gives
    // what the real dialog gives: an absolute local path.
    std::deque<std::optional<QString>> arquivos;
    static inline const std::optional<QString> Abrir = QString();

    // What was shown, in order.
    QStringList titulosDialogos;
    QStringList perguntas;
    QStringList informacoes; // information boxes
    QStringList mensagens;   // plain message boxes
    QStringList erros;
    QStringList pastasAbrir; // initial folder of each file-open dialog
    QStringList nomesAbrir;  // preset name of each file-open dialog
    QStringList vistasAbrir; // local folder and name each file-open dialog showed, joined by '|'

    int exibeModal(QDialog &dialogo) override;
    bool pergunta(QWidget *pai, const QString &texto) override;
    void informa(QWidget *pai, const QString &texto) override;
    void mensagem(QWidget *pai, const QString &texto) override;
    void erro(QWidget *pai, const QString &texto) override;
    bool abreArquivo(QWidget *pai, DialogoAbrir &dialogo) override;

    // Ready-made actions.
    static void clica(QDialog &d, const QString &botao); // clicks the button of that name
    static void ok(QDialog &d) { clica(d, QStringLiteral("BitBtn1")); }
    static void fecha(QDialog &d) { d.close(); } // the window's close box
};
