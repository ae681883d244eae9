/*
 * Creates the editable payment-method list of the non-fiscal dialogs and refills it from the
 * records CapturaTabela(2) captures.
 */
#include "ListaFormas.h"

#include "FuncoesApoio.h"

#include <QComboBox>

QComboBox *CriaListaFormas(QWidget *pai)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QStringLiteral("ComboBox1"));
    c->setEditable(true);
    c->setCompleter(nullptr);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

void PreencheFormas(QComboBox *lista)
{
    CapturaTabela(2);
    lista->clear();
    lista->addItems(FormasPagamentoCapturadas());
    lista->setEditText(FormaPagamentoCapturada(0));
}
