// The main menu as data: every entry in order, with its depth. Entries with
// deeper entries after them are submenus; the others are commands.
#pragma once
#include <QString>

struct ItemMenu {
    int nivel;
    const char *legenda;
};

extern const ItemMenu ItensMenu[];
extern const int TotalItensMenu;

// The stem of a menu entry's component name, as the form designer gives it: the
// caption's ASCII letters and digits. A number after it keeps each name unique.
QString NomeItemMenu(const QString &legenda);
