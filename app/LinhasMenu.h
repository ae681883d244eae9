// The main menu's rows: the captions do not fit one bar at the window's width, so
// the bar wraps onto several rows, each a QMenuBar. For the keyboard and for
// assistive technology the rows are one menu bar: Alt or F10 reaches its first menu,
// the arrow keys walk all the menus in order from one row to the next and back, and
// the area that holds the rows is read as one menu bar of every menu in order.
#pragma once
#include <QMenuBar>

class QAction;

class LinhaMenu : public QMenuBar {
    Q_OBJECT
public:
    explicit LinhaMenu(QWidget *pai = nullptr);

    LinhaMenu *anterior = nullptr;
    LinhaMenu *proxima = nullptr;

    // Makes `acao` of this row the current menu, its popup open with the keyboard.
    void ativa(QAction *acao);
};

// The area that holds the rows; assistive technology reads it as one menu bar.
class AreaMenu : public QWidget {
    Q_OBJECT
public:
    explicit AreaMenu(QWidget *pai = nullptr);
};

// Ties the rows (in order) together: arrow keys from row to row, and Alt or F10 on
// the window `janela` reaching the first menu.
void UneLinhasMenu(QWidget *janela, const QList<LinhaMenu *> &linhas);
