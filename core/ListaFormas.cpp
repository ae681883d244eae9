/*
 * Builds editable payment-method lists and fills them from the printer's captured payment table.
 */
#include "ListaFormas.h"

#include "FuncoesApoio.h"

#include <QComboBox>

QComboBox *CriaListaFormas(QWidget *pai, const QString &nome)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(nome);
    c->setEditable(true);
    c->setCompleter(nullptr);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

void PreencheFormas(std::initializer_list<QComboBox *> listas)
{
    // The capture is run once; every list then gets the same items and its own record's name,
    // which is empty past record 19.
    CapturaTabela(2);
    const QStringList formas = FormasPagamentoCapturadas();
    int registro = 0;
    for (QComboBox *lista : listas) {
        lista->clear();
        lista->addItems(formas);
        lista->setEditText(FormaPagamentoCapturada(registro++));
    }
}
