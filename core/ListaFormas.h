// What the dialogs that offer the printer's payment methods share: the editable list
// and its filling from the printer at every showing.
#pragma once
#include <QString>
#include <initializer_list>

class QComboBox;
class QWidget;

// An editable list of payment methods: what the operator types is what goes, with no
// completion, and Enter adds nothing to the list.
QComboBox *CriaListaFormas(QWidget *pai, const QString &nome = QStringLiteral("ComboBox1"));

// Captures the printer's payment methods once and lists each name once in every list:
// a list is emptied before it is filled, and the text of the k-th list becomes the
// k-th record's name (empty when the printer has none there). The capture leaves the
// main window busy; see DevolveTela.
void PreencheFormas(std::initializer_list<QComboBox *> listas);
inline void PreencheFormas(QComboBox *lista)
{
    PreencheFormas({lista});
}
