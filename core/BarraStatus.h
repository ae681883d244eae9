// A status bar of fixed-width panels, read by assistive technology as a status bar
// named as a person calls it ("Barra de status 1"); each panel is a label read by its
// text, its place ("Barra de status 1, painel 1") its description. The last panel
// runs to the bar's right edge.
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

// Where the bars stand, read as one status bar named `legenda`, of every bar's panels.
class AreaStatus : public QWidget {
    Q_OBJECT
public:
    explicit AreaStatus(const QString &legenda, QWidget *pai = nullptr);
};
