// The printer's journal as the panel reads it: the documents one after another, read
// from the printer's store by ranges (never whole), without ever writing to it.
#pragma once
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace painel {

// From column `coluna` (in characters) of a line to its end: bold, double width.
struct Trecho {
    int coluna = 0;
    bool negrito = false, largo = false;
};

// A barcode printed as line `linha` of a document, with the settings it was printed with.
struct Barras {
    int linha = 0;
    QString simbologia, dados; // "EAN13", "EAN8", "UPCA", "UPCE", "ITF", "CODE39", "CODABAR"
    int altura = 162, largura = 2, posicao = 0, fonte = 0, margem = 0;
};

// One document of the journal: the records that share its COO, in order.
struct Documento {
    long long coo = 0;
    QString tipo;                      // the first record's kind: "CF", "CNF", "CCD", "RG", "LX", "RZ" ...
    QString data, hora;                // DDMMYY, HHMMSS of its first record
    QStringList linhas;                // the printed text, one line each
    QHash<int, QList<Trecho>> trechos; // by line; a line without any is normal
    QList<Barras> barras;

    // The text as printed, one line ending in "\n" each.
    QString Texto() const;
    // The kind in words ("Cupom fiscal", "Relatório gerencial" ...).
    QString NomeDoTipo() const;
    QDate Dia() const;
    // "dd/mm/aaaa hh:mm:ss".
    QString Quando() const;
    // Where the barcode printed as line `linha` is, or null.
    const Barras *BarrasDaLinha(int linha) const;
};

// A read-only connection to the printer's store (impressora.db in the data folder).
class Diario {
public:
    explicit Diario(QString pasta);
    ~Diario();
    Diario(const Diario &) = delete;
    Diario &operator=(const Diario &) = delete;

    // Opens the store for reading; false with `erro` set when there is none or it is not one.
    bool Abre(QString &erro);
    // Whether someone wrote to the store since the last time this was asked (cheap: it
    // reads a number the store keeps).
    bool Mudou();
    // The first and the last COO of the journal; nothing while it is empty.
    std::optional<std::pair<long long, long long>> Faixa();
    // The document with COO `coo`, or the first after it when there is none.
    std::optional<Documento> Le(long long coo);
    // The COO of the document after / before the one with COO `coo`.
    std::optional<long long> Proximo(long long coo);
    std::optional<long long> Anterior(long long coo);
    // The first document after (`paraTras`: before) COO `desde` whose text holds
    // `texto` (letters of either case).
    std::optional<long long> BuscaTexto(const QString &texto, long long desde, bool paraTras);
    // The first document printed on `dia`, or the first after it.
    std::optional<long long> BuscaDia(const QDate &dia);
    QString Erro() const;

private:
    sqlite3_stmt *Prepara(const char *sql);
    // Row number of the first record with COO >= `coo` (one past the last when none).
    long long PrimeiroId(long long coo);
    std::optional<long long> CooDoId(long long id);

    QString arquivo_;
    sqlite3 *db_ = nullptr;
    long long versao_ = -1;
    std::vector<sqlite3_stmt *> preparados_;
    sqlite3_stmt *versaoSql_ = nullptr, *cooDoId_ = nullptr, *limites_ = nullptr, *registros_ = nullptr,
                 *papel_ = nullptr, *anterior_ = nullptr, *buscaFrente_ = nullptr, *buscaTras_ = nullptr,
                 *buscaDia_ = nullptr;
};

} // namespace painel
