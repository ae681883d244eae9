// A fresh console for one test: the recording driver, the scripted operator and
// the real main window, in that order, gone at the end of the test.
#pragma once
#include "DriverFalso.h"
#include "FuncoesApoio.h"
#include "OperadorRoteirizado.h"
#include "principal.h"

#include <QAction>
#include <QPlainTextEdit>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable texts in test failures.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

class Console : public ::testing::Test {
protected:
    Console();
    ~Console() override;

    // Chooses the menu entry at the end of the caption path; fails the test if none.
    void menu(const QStringList &caminho);
    // The log pane's lines.
    QStringList log() const;
    // Lines added since the start-up line "Memo1".
    QStringList logNovo() const { return log().mid(1); }
    // Shows every window of the console but the main one, each once, as its command
    // shows it (the screens a command fills first are filled); `olha` sees each while
    // it is shown. Returns how many windows there were.
    int cadaJanela(const std::function<void(QWidget &)> &olha);
    QString barra1(int painel) const;
    QString barra2(int painel) const;

    DriverFalso driver;
    OperadorRoteirizado operador_;
    std::unique_ptr<TFormPrincipal> janela;
};
