// What the non-fiscal dialogs that offer the printer's payment methods share: the
// editable list and its filling from the printer at every showing.
#pragma once

class QComboBox;
class QWidget;

// An editable list of payment methods: what the operator types is what goes, with no
// completion, and Enter adds nothing to the list.
QComboBox *CriaListaFormas(QWidget *pai);

// Captures the printer's payment methods and lists each name once: the list is emptied
// before it is filled, and its text becomes the first record's name (empty when the
// printer has none). The capture leaves the main window busy; see DevolveTela.
void PreencheFormas(QComboBox *lista);
