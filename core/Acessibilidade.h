// What assistive technology reads of the console's own controls. Qt reads its
// standard controls by itself; a class of the console that needs more gives Qt its
// own accessible interface through InstalaInterface, from its constructor, so the
// interface is there before anything asks for it.
#pragma once
#include <QAccessible>
#include <QLabel>
#include <QPointer>
#include <QTimer>

class QAccessibleInterface;

// From now on an object of class `classe` (its most derived class name) is read
// through the interface `cria` makes. Idempotent; needs the application object.
void InstalaInterface(const char *classe, QAccessibleInterface *(*cria)(QObject *));
// From now on a widget of class `classe` is read as a plain widget of role `papel`
// (a status bar, a window), named by its accessible name or its window title.
void InstalaPapel(const char *classe, QAccessible::Role papel);

// What a person is told without the focus moving: the end of a command, its
// outcome. A screen reader speaks a notification when it appears, so each
// announcement shows the object anew with the text as its name. Announcements made
// in one go (a command's steps) come out as one, the last, a moment after the
// program went back to waiting: after the focus has settled where the command left
// it. One that another window, taking the keyboard meanwhile, would only interrupt
// is dropped: that window speaks for itself.
class Aviso : public QWidget {
    Q_OBJECT
public:
    explicit Aviso(QWidget *pai);

    // The announcement in force, if any (the one in force is made by anuncia()).
    static Aviso *atual();
    void anuncia(const QString &texto);
    // What waits to be said; empty once said or dropped.
    QString pendente() const { return pendente_; }
    // What was said last.
    QString dito() const { return accessibleName(); }
    // Says what waits now, unless another window became the active one since.
    void publica();

private:
    QString pendente_;
    QPointer<QWidget> ativaAntes_; // the active window when it was asked
    QTimer espera_;
};

// Makes what a command ends with known: the outcome and the printer's status texts.
// Does nothing while no Aviso is in force.
void Anuncia(const QString &texto);

// The keyboard walks a window as it is laid out: top to bottom, then left to right,
// a group's controls together where the group stands. Text panes give Tab back to
// the walk (a tab is not their content). Returns the stops in that order.
QList<QWidget *> OrdemDeLeitura(QWidget *janela);

// A label that shows a value: read as its caption and the value it shows, e.g.
// "Status Cupom Fiscal: 0 - Não há cupom fiscal aberto". The caption is the title
// of the group the label sits in; the name, when one is set, stands in its place.
class RotuloLegendado : public QLabel {
    Q_OBJECT
public:
    explicit RotuloLegendado(const QString &texto, QWidget *pai = nullptr);

    QString legenda() const;
    // What a screen reader says: the caption and the value, or the one that exists;
    // for an indicator (see EstadoIndicador) its state after them.
    QString leitura() const;
};

// An indicator's state ("Sim" when set, red on screen), carried where screen readers
// read it: in its name after its text, as a checked state, and in its description.
void EstadoIndicador(QLabel *indicador, bool marcado);
// Whether the label is an indicator, and its state.
bool EhIndicador(const QLabel *l);
bool IndicadorMarcado(const QLabel *l);
