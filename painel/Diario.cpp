/*
 * Reads the printer's SQLite journal without writing to it, grouping the consecutive `mfd` rows
 * that share a COO into one Documento and answering navigation and search queries by COO. Abre
 * prepares every statement once. Each query then binds, steps and resets its statement so it can
 * be reused, and the destructor finalizes them all before closing. Most lookups start from
 * PrimeiroId, a binary search over row ids that relies on records being appended in COO order. Le
 * reads records from that id in batches of 64 and, when the `papel` table exists, attaches each
 * record's attributes and barcodes.
 */
#include "Diario.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sqlite3.h>

namespace painel {

namespace {

// Takes the byte count after the text pointer, so a column holding a NUL is not cut short there.
// An SQL NULL gives a null QString.
QString Coluna(sqlite3_stmt *s, int i)
{
    const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(s, i));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(s, i)) : QString();
}

// What the journal keeps beside a record's text (its attributes and barcodes), into
// `d`, whose line `base` is the record's first.
void LePapel(const QByteArray &json, int base, Documento &d)
{
    // JSON that does not parse yields an empty object, so both loops are skipped and the record
    // keeps its plain text.
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    for (const QJsonValue &v : o.value("atributos").toArray()) {
        const QJsonArray a = v.toArray();
        // Each entry is [line within the record, column, state letters]. Entries of any other
        // length are ignored.
        if (a.size() != 3)
            continue;
        const QString estado = a.at(2).toString();
        d.trechos[base + a.at(0).toInt()].append(
            {a.at(1).toInt(), estado.contains(u'B'), estado.contains(u'V')});
    }
    for (const QJsonValue &v : o.value("barras").toArray()) {
        const QJsonObject b = v.toObject();
        // Missing keys fall back to height 162 and width 2, the same defaults as Barras's own
        // fields, and to 0 for the rest.
        d.barras.append({base + b.value("linha").toInt(), b.value("simbologia").toString(),
                         b.value("dados").toString(), b.value("altura").toInt(162),
                         b.value("largura").toInt(2), b.value("posicao").toInt(), b.value("fonte").toInt(),
                         b.value("margem").toInt()});
    }
}

} // namespace

QString Documento::Texto() const
{
    QString r;
    for (const QString &l : linhas)
        r += l + u'\n';
    return r;
}

QString Documento::NomeDoTipo() const
{
    static const QHash<QString, QString> nomes = {
        {"CF", "Cupom fiscal"},
        {"CNF", "Comprovante não fiscal"},
        {"CCD", "Comprovante de crédito ou débito"},
        {"RG", "Relatório gerencial"},
        {"LX", "Leitura X"},
        {"RZ", "Redução Z"},
        {"LMF", "Leitura da memória fiscal"},
        {"CHQ", "Cheque"},
        {"AUT", "Autenticação"},
    };
    // An unknown code is shown as it stands, and an empty one as "Documento".
    return nomes.value(tipo, tipo.isEmpty() ? QStringLiteral("Documento") : tipo);
}

QDate Documento::Dia() const
{
    if (data.size() != 6)
        return {};
    // `data` is DDMMYY and the year is read as 2000 + YY. Non-digit parts become 0 through toInt,
    // which makes the QDate invalid.
    return QDate(2000 + data.mid(4, 2).toInt(), data.mid(2, 2).toInt(), data.left(2).toInt());
}

QString Documento::Quando() const
{
    QString r = Dia().isValid() ? Dia().toString("dd/MM/yyyy") : QString();
    // HHMMSS becomes HH:MM:SS, preceded by a space only when a date was written first.
    if (hora.size() == 6)
        r += (r.isEmpty() ? "" : " ") + hora.left(2) + ":" + hora.mid(2, 2) + ":" + hora.mid(4, 2);
    return r;
}

const Barras *Documento::BarrasDaLinha(int linha) const
{
    // Returns the first match. The pointer points into `barras` and stays valid only while that
    // list is unchanged.
    for (const Barras &b : barras)
        if (b.linha == linha)
            return &b;
    return nullptr;
}

// Only builds the path. Nothing is opened until Abre.
Diario::Diario(QString pasta) : arquivo_(pasta + "/impressora.db") {}

Diario::~Diario()
{
    // Statements are finalized first, because sqlite3_close refuses with SQLITE_BUSY while any
    // remain.
    for (sqlite3_stmt *s : preparados_)
        sqlite3_finalize(s);
    sqlite3_close(db_);
}

QString Diario::Erro() const
{
    // Empty before Abre has set `db_`.
    return db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
}

sqlite3_stmt *Diario::Prepara(const char *sql)
{
    sqlite3_stmt *s = nullptr;
    // PERSISTENT tells SQLite that the statement will be reused many times. A statement that fails
    // to prepare is not kept, and null is returned.
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
        return nullptr;
    preparados_.push_back(s);
    return s;
}

bool Diario::Abre(QString &erro)
{
    // Checked first because a read-only open cannot create the file, and this message says why the
    // file is missing.
    if (!QFileInfo(arquivo_).isFile()) {
        erro = QString("não há impressora em %1 (a porta nunca foi aberta ali)").arg(arquivo_);
        return false;
    }
    // Read-only: the panel never writes the journal, and a busy printer only waits for it a little.
    if (sqlite3_open_v2(arquivo_.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // `db_` may be set even when the open fails. Erro reads its message from it, and the
        // destructor closes it.
        erro = QString("%1 não pode ser aberto: %2").arg(arquivo_, Erro());
        return false;
    }
    // Waits up to 2 s for the printer's write lock before a query gives up with SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 2000);
    // data_version changes whenever another connection commits, which is what Mudou compares.
    versaoSql_ = Prepara("PRAGMA data_version");
    cooDoId_ = Prepara("SELECT coo FROM mfd WHERE id >= ? ORDER BY id LIMIT 1");
    // Two lookups, not one scan: SQLite finds min() or max() by the key only when alone.
    limites_ = Prepara("SELECT (SELECT min(id) FROM mfd), (SELECT max(id) FROM mfd)");
    registros_ =
        Prepara("SELECT id, coo, tipo, data, hora, texto FROM mfd WHERE id >= ? ORDER BY id LIMIT 64");
    anterior_ = Prepara("SELECT coo FROM mfd WHERE id < ? ORDER BY id DESC LIMIT 1");
    buscaFrente_ = Prepara("SELECT coo FROM mfd WHERE id >= ? AND instr(lower(texto), lower(?)) > 0 "
                           "ORDER BY id LIMIT 1");
    buscaTras_ = Prepara("SELECT coo FROM mfd WHERE id < ? AND instr(lower(texto), lower(?)) > 0 "
                         "ORDER BY id DESC LIMIT 1");
    buscaDia_ = Prepara("SELECT coo FROM mfd WHERE dia >= ? ORDER BY id LIMIT 1");
    // A journal without the paper's table (an earlier build's) shows its text plainly.
    papel_ = Prepara("SELECT id, marcas FROM papel WHERE id BETWEEN ? AND ? ORDER BY id");
    // `papel_` is left out of this check, so a journal without that table still opens and Le skips
    // the marks.
    if (!versaoSql_ || !cooDoId_ || !limites_ || !registros_ || !anterior_ || !buscaFrente_ || !buscaTras_ ||
        !buscaDia_) {
        erro = QString("%1 não é o banco de uma impressora: %2").arg(arquivo_, Erro());
        return false;
    }
    // Records the current version, so that the first later call to Mudou reports only writes made
    // after opening.
    Mudou();
    return true;
}

bool Diario::Mudou()
{
    long long v = versao_;
    // If the step fails, the old version is kept and the call reports no change.
    if (sqlite3_step(versaoSql_) == SQLITE_ROW)
        v = sqlite3_column_int64(versaoSql_, 0);
    sqlite3_reset(versaoSql_);
    const bool mudou = v != versao_;
    versao_ = v;
    return mudou;
}

std::optional<long long> Diario::CooDoId(long long id)
{
    std::optional<long long> r;
    sqlite3_bind_int64(cooDoId_, 1, id);
    if (sqlite3_step(cooDoId_) == SQLITE_ROW)
        r = sqlite3_column_int64(cooDoId_, 0);
    sqlite3_reset(cooDoId_);
    return r;
}

long long Diario::PrimeiroId(long long coo)
{
    long long lo = 0, hi = 0;
    if (sqlite3_step(limites_) == SQLITE_ROW) {
        lo = sqlite3_column_int64(limites_, 0);
        // The upper bound is one past the largest id, so "no such COO" comes out as max+1. On an
        // empty table both values read as 0, the loop probes id 0, finds nothing and returns 0.
        hi = sqlite3_column_int64(limites_, 1) + 1;
    }
    sqlite3_reset(limites_);
    // Records are appended in COO order: a binary search on the row number.
    while (lo < hi) {
        const long long meio = lo + (hi - lo) / 2;
        // CooDoId returns the COO of the first row at or after `meio`, so gaps in ids act like the
        // row that follows. Example: ids 1..5 with COOs 7,7,8,9,9 and a search for 8 gives lo=1,
        // hi=6. Then meio=3 gives 8 and hi=3, meio=2 gives 7 and lo=3, and the result is 3.
        const std::optional<long long> c = CooDoId(meio);
        // No row at or past `meio` means the search is beyond the end, so it moves left.
        if (!c)
            hi = meio;
        else if (*c < coo)
            lo = meio + 1;
        else
            hi = meio;
    }
    return lo;
}

std::optional<std::pair<long long, long long>> Diario::Faixa()
{
    std::optional<std::pair<long long, long long>> r;
    long long lo = 0, hi = -1;
    // An empty table gives min NULL, and `hi` then stays -1, below `lo`, so nothing is returned.
    if (sqlite3_step(limites_) == SQLITE_ROW && sqlite3_column_type(limites_, 0) != SQLITE_NULL) {
        lo = sqlite3_column_int64(limites_, 0);
        hi = sqlite3_column_int64(limites_, 1);
    }
    sqlite3_reset(limites_);
    if (hi < lo)
        return r;
    const std::optional<long long> primeiro = CooDoId(lo);
    std::optional<long long> ultimo;
    // Reuses `anterior_` with max+1 to get the COO of the row with the largest id.
    sqlite3_bind_int64(anterior_, 1, hi + 1);
    if (sqlite3_step(anterior_) == SQLITE_ROW)
        ultimo = sqlite3_column_int64(anterior_, 0);
    sqlite3_reset(anterior_);
    if (primeiro && ultimo)
        r.emplace(*primeiro, *ultimo);
    return r;
}

std::optional<Documento> Diario::Le(long long coo)
{
    // When `coo` is absent, this lands on the first record of the next larger COO. That is why Le
    // can return a later document.
    long long id = PrimeiroId(coo);
    std::optional<Documento> d;
    long long primeiroId = -1, ultimoId = -1;
    QList<int> inicios; // the first line of each record, by its place in the document
    bool fim = false;
    while (!fim) {
        // Each batch resumes at the row after the last one consumed.
        sqlite3_bind_int64(registros_, 1, id);
        int lidos = 0;
        while (sqlite3_step(registros_) == SQLITE_ROW) {
            ++lidos;
            const long long este = sqlite3_column_int64(registros_, 1);
            // The first row with another COO ends the document. It is not consumed.
            if (d && este != d->coo) {
                fim = true;
                break;
            }
            id = sqlite3_column_int64(registros_, 0) + 1;
            if (!d) {
                d.emplace();
                d->coo = este;
                d->tipo = Coluna(registros_, 2);
                d->data = Coluna(registros_, 3);
                d->hora = Coluna(registros_, 4);
                primeiroId = id - 1;
            }
            ultimoId = id - 1;
            QString texto = Coluna(registros_, 5);
            // Drops one trailing newline so that split adds no empty last line: "A\nB\n" gives
            // ["A","B"].
            if (texto.endsWith(u'\n'))
                texto.chop(1);
            inicios.append(int(d->linhas.size()));
            d->linhas += texto.split(u'\n');
        }
        sqlite3_reset(registros_);
        // A short batch means the table has ended.
        if (lidos < 64)
            fim = true;
    }
    if (d && papel_) {
        sqlite3_bind_int64(papel_, 1, primeiroId);
        sqlite3_bind_int64(papel_, 2, ultimoId);
        while (sqlite3_step(papel_) == SQLITE_ROW) {
            const long long i = sqlite3_column_int64(papel_, 0) - primeiroId;
            // `papel` rows whose offset falls outside the records read are ignored.
            if (i >= 0 && i < inicios.size())
                LePapel(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(papel_, 1)),
                                   sqlite3_column_bytes(papel_, 1)),
                        inicios.at(int(i)), *d);
        }
        sqlite3_reset(papel_);
    }
    return d;
}

std::optional<long long> Diario::Proximo(long long coo)
{
    // The first record with a COO of at least coo+1. Past the end, PrimeiroId returns max+1 and
    // CooDoId finds nothing.
    return CooDoId(PrimeiroId(coo + 1));
}

std::optional<long long> Diario::Anterior(long long coo)
{
    std::optional<long long> r;
    // The row just before `coo`'s first record belongs to the previous document.
    sqlite3_bind_int64(anterior_, 1, PrimeiroId(coo));
    if (sqlite3_step(anterior_) == SQLITE_ROW)
        r = sqlite3_column_int64(anterior_, 0);
    sqlite3_reset(anterior_);
    return r;
}

std::optional<long long> Diario::BuscaTexto(const QString &texto, long long desde, bool paraTras)
{
    std::optional<long long> r;
    sqlite3_stmt *s = paraTras ? buscaTras_ : buscaFrente_;
    const QByteArray t = texto.toUtf8();
    // Forward searches start at desde+1 and backward searches stop before `desde`'s first record,
    // so the document at `desde` is skipped in both directions.
    sqlite3_bind_int64(s, 1, PrimeiroId(paraTras ? desde : desde + 1));
    // SQLITE_TRANSIENT makes SQLite copy the text, so the binding does not point into `t` after it
    // is destroyed.
    sqlite3_bind_text(s, 2, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(s) == SQLITE_ROW)
        r = sqlite3_column_int64(s, 0);
    sqlite3_reset(s);
    return r;
}

std::optional<long long> Diario::BuscaDia(const QDate &dia)
{
    std::optional<long long> r;
    // Builds a YYYYMMDD integer compared with `dia` using >=. Numbers of this form sort in the
    // same order as the days they stand for.
    sqlite3_bind_int64(buscaDia_, 1, dia.year() * 10000 + dia.month() * 100 + dia.day());
    if (sqlite3_step(buscaDia_) == SQLITE_ROW)
        r = sqlite3_column_int64(buscaDia_, 0);
    sqlite3_reset(buscaDia_);
    return r;
}

} // namespace painel
