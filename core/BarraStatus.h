// A status bar of fixed-width panels; each panel is a label that assistive
// technology reads by a name a person understands ("Barra de status 1, painel 1")
// and its text. The last panel runs to the bar's right edge.
#pragma once
#include <QLabel>
#include <QList>
#include <QWidget>

class BarraStatus : public QWidget {
    Q_OBJECT
public:
    // `larguras` gives every panel but the last, which takes the rest. `nome` is the
    // control's name, `legenda` what a person calls it.
    BarraStatus(const QString &nome, const QString &legenda, const QList<int> &larguras,
                QWidget *pai = nullptr);

    int paineis() const { return int(paineis_.size()); }
    QString texto(int painel) const { return paineis_.value(painel) ? paineis_[painel]->text() : QString(); }
    void defineTexto(int painel, const QString &texto);
    // Paints the panels whose text changed since the last time, at once (before a
    // blocking call); the event loop would only paint them later.
    void repinta();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void posiciona();

    QList<int> larguras_;
    QList<QLabel *> paineis_;
    unsigned mudados_ = 0; // one bit per panel
};
