// The paper strip of the window: the journal's documents one after another, drawn as
// they come out of the printer, only those in sight, read from the store as the view
// reaches them. It follows the printer while it is at the end.
#pragma once
#include "Desenho.h"
#include "Diario.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>

#include <memory>
#include <optional>

namespace painel {

class VistaPapel : public QAbstractScrollArea {
    Q_OBJECT
public:
    // A document in sight: its COO and where it is in the viewport.
    struct Visivel {
        long long coo;
        int topo, fim;
    };
    struct Item {
        Documento d;
        Composicao c;
    };

    explicit VistaPapel(Diario &diario, QWidget *parent = nullptr);

    // Reads the journal again (someone printed): follows to the new end when at the end,
    // else counts the new documents and stays where it is.
    void Atualiza();
    void IrAoFim();
    // Looks at the store every `ms` milliseconds and reads the journal again when the
    // printer wrote to it (Atualizada then says so).
    void Acompanha(int ms);
    // Puts the document with COO `coo` (or the first after it) at the top and selects it.
    bool Mostra(long long coo);
    bool Seguindo() const { return seguindo_; }
    int Novos() const { return novos_; }
    // The selected COO range, nothing when none.
    std::optional<std::pair<long long, long long>> Selecao() const;
    void Seleciona(long long de, long long ate);
    // The selected documents' text.
    QString TextoSelecionado();
    const QList<Visivel> &Visiveis() const { return visiveis_; }
    // The document with COO `coo`, laid out (kept while it may be in sight again).
    std::shared_ptr<const Item> Documento_(long long coo);
    long long Topo() const { return topo_; }

signals:
    // Following, or scrolled back with `novos` documents printed since.
    void SituacaoMudou();
    void SelecaoMudou();
    // The journal was read again after the printer wrote to it.
    void Atualizada();

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void wheelEvent(QWheelEvent *) override;
    void keyPressEvent(QKeyEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void scrollContentsBy(int, int) override {}

private:
    int Altura(long long coo);
    // Scrolls by `dy` dots (down when positive), document by document.
    void Rola(int dy);
    // Whether the end of the last document is in sight.
    bool NoFim();
    void AjustaBarra();
    void DefineSeguindo(bool seguindo);
    void AoMoverBarra(int valor);
    int Esquerda() const;

    Diario &diario_;
    std::optional<std::pair<long long, long long>> faixa_;
    long long topo_ = 0; // the COO of the document at the top
    int desvio_ = 0;     // dots of it above the viewport
    bool seguindo_ = true;
    int novos_ = 0;
    bool ajustando_ = false;
    QHash<long long, std::shared_ptr<const Item>> cache_;
    QList<long long> usados_; // the cache's documents, the last used last
    QList<Visivel> visiveis_;
    std::optional<long long> selDe_, selAte_, ancora_;
};

} // namespace painel
