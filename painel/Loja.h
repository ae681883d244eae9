// The panel's way to the printer: its store (impressora.db in the printer's data
// folder). The fiscal state is only read; the physical states (paper, cover, power...),
// the next refusal, the drawer and the answers' delay are written, each change in one
// short transaction, and the library picks them up at its next call.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct sqlite3;

namespace painel {

// The printer at a glance, as texts ready to show (empty when not known).
struct Resumo {
    QString coo, ccf, gnf, crz, cro, cfd, grandeTotal, vendaBrutaDia,
        estadoDia /* "fechado", "aberto", "aguardando Z", "bloqueado até amanhã" */, documentoEmCurso,
        relogio, numeroSerie, programaPorta, ultimaRecusa /* with its ST3 text */, motivoSemPorta;
    long long desvioRelogioS = 0, pidPorta = 0;
    QStringList estados; // the physical states set, by their names (NomesEstados)
    bool gavetaAberta = false;
    int demoraMs = 0;
    QList<int> proximaRecusa; // ACK, ST1, ST2, ST3 waiting for the next command; empty: none
};

class Loja {
public:
    // The folder of the printer the bundled library uses: $XDG_DATA_HOME/exemplo-vendrel
    // (~/.local/share/exemplo-vendrel when XDG_DATA_HOME is unset).
    static QString PastaPadrao();
    // The names of the physical states, in the order they are listed.
    static QStringList NomesEstados();

    explicit Loja(QString pasta);
    ~Loja();
    Loja(const Loja &) = delete;
    Loja &operator=(const Loja &) = delete;

    const QString &pasta() const { return pasta_; }

    // Opens the store of an existing printer (a printer whose port was opened once).
    // False with `erro` set (in Portuguese) when there is none, or it is damaged or
    // not a printer's store.
    bool Abre(QString &erro);
    // What the printer holds now; nothing with `erro` set when the store cannot be read.
    std::optional<Resumo> LeResumo(QString &erro);

    // The physical state becomes exactly `estados` (names of NomesEstados; empty: normal).
    bool DefineEstados(const QStringList &estados, QString &erro);
    // Closes the cash drawer.
    bool FechaGaveta(QString &erro);
    // Every answer takes `ms` milliseconds (0: none).
    bool DefineDemora(int ms, QString &erro);
    // The next command is refused with ACK, ST1, ST2, ST3 = `status` (four values).
    bool DefineProximaRecusa(const QList<int> &status, QString &erro);

private:
    QString pasta_;
    sqlite3 *db_ = nullptr;
};

} // namespace painel
