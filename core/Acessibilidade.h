// What assistive technology reads of the console's own controls. Qt reads its
// standard controls by itself; a class of the console that needs more gives Qt its
// own accessible interface through InstalaInterface, from its constructor, so the
// interface is there before anything asks for it.
#pragma once
#include <QLabel>

class QAccessibleInterface;

// From now on an object of class `classe` (its most derived class name) is read
// through the interface `cria` makes. Idempotent; needs the application object.
void InstalaInterface(const char *classe, QAccessibleInterface *(*cria)(QObject *));

// A label that shows a value: read as its caption and the value it shows, e.g.
// "Status Cupom Fiscal: 0 - Não há cupom fiscal aberto". The caption is the title
// of the group the label sits in; the name, when one is set, stands in its place.
class RotuloLegendado : public QLabel {
    Q_OBJECT
public:
    explicit RotuloLegendado(const QString &texto, QWidget *pai = nullptr);

    QString legenda() const;
    // What a screen reader says: the caption and the value, or the one that exists.
    QString leitura() const;
};
