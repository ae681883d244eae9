/*
 * Reads and changes the printer's store, the SQLite file impressora.db in the data folder. Abre
 * opens it once, and only after checking that the folder and file exist and that the file has the
 * table estado. Every other public method calls Abre first and reuses its handle, which the
 * destructor closes. LeResumo reads the JSON sections of estado and the physical state in one
 * transaction and turns them into the display strings of a Resumo. It adds the printer's clock
 * from the environment and the port's holder from the kernel's lock list. The Define and Fecha
 * methods hand their change to talorix::fisico and wrap its reason in one message.
 */
#include "Loja.h"

#include "Caminhos.h"
#include "CodigosST3.h"
#include "memoria/EstadoFisico.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace painel {

namespace {

QString Arquivo(const QString &pasta)
{
    return QDir(pasta).filePath(QStringLiteral("impressora.db"));
}

// Cents as the printer writes an amount: 1.234,56.
QString Valor(long long centavos)
{
    // Negation goes through unsigned arithmetic, so even the most negative long long gives its
    // magnitude without overflow. Example: -123456 gives v 123456; "1234" gets a dot after its
    // first digit, giving "1.234"; the cents are "56", so the result is "-1.234,56". An input of 5
    // gives "0,05".
    const bool negativo = centavos < 0;
    const unsigned long long v =
        negativo ? 0ULL - (unsigned long long)centavos : (unsigned long long)centavos;
    QString inteiro = QString::number(v / 100);
    for (int i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, QLatin1Char('.'));
    return (negativo ? QStringLiteral("-") : QString()) + inteiro + QLatin1Char(',') +
           QStringLiteral("%1").arg(v % 100, 2, 10, QLatin1Char('0'));
}

QString Contador(const QJsonObject &o, const char *nome, int digitos)
{
    // Zero-pads the counter to `digitos` places: coo 42 with 6 gives "000042". An absent key reads
    // as 0, giving "000000".
    return QStringLiteral("%1").arg(o.value(QLatin1String(nome)).toInteger(), digitos, 10, QLatin1Char('0'));
}

// The printer's clock as the bundled library keeps it: the system clock moved by
// TALORIX_RELOGIO seconds, or standing at "@<seconds since 1970>". The panel started
// beside a program with that setting shows that program's clock.
QDateTime RelogioDaImpressora(long long &desvio)
{
    // Any value that does not parse falls back to the system clock with desvio 0. With "-3600" the
    // clock runs an hour behind and desvio is -3600. With "@N" the clock stands at N and desvio is
    // N minus the current seconds.
    const QDateTime agora = QDateTime::currentDateTime();
    desvio = 0;
    const QByteArray v = qgetenv("TALORIX_RELOGIO").trimmed();
    if (v.isEmpty())
        return agora;
    bool ok = false;
    if (v.startsWith('@')) {
        const long long s = v.mid(1).toLongLong(&ok);
        if (!ok)
            return agora;
        desvio = s - agora.toSecsSinceEpoch();
        return QDateTime::fromSecsSinceEpoch(s);
    }
    const long long s = v.toLongLong(&ok);
    if (!ok)
        return agora;
    desvio = s;
    return agora.addSecs(s);
}

QString Hoje(const QDateTime &relogio)
{
    // Day, month and two-digit year: the form compared with the stored dataMovimento strings.
    return relogio.toString(QStringLiteral("ddMMyy"));
}

// Who holds a lock on the file (its process id and name), from the kernel's list of locks.
long long DonoDaTrava(const QString &arquivo, QString &nome)
{
    // stat supplies the device and inode by which /proc/locks names the file. A missing file or an
    // unreadable list returns 0, meaning no holder.
    struct stat st {};
    if (::stat(QFile::encodeName(arquivo).constData(), &st) != 0)
        return 0;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return 0;
    // Formatted as major:minor:inode, with the device numbers in at least two hex digits and the
    // inode in decimal. The comparison below ignores case so hex letters match either way.
    const QString alvo = QStringLiteral("%1:%2:%3")
                             .arg(major(st.st_dev), 2, 16, QLatin1Char('0'))
                             .arg(minor(st.st_dev), 2, 16, QLatin1Char('0'))
                             .arg(qulonglong(st.st_ino));
    for (const QByteArray &linha : locks.readAll().split('\n')) {
        const QList<QByteArray> c = linha.simplified().split(' ');
        // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"; a waiter's line has "->".
        if (c.size() < 6 || c[1] == "->" || c[1] != "FLOCK")
            continue;
        if (QString::fromLatin1(c[5]).compare(alvo, Qt::CaseInsensitive) != 0)
            continue;
        // The first matching FLOCK line decides. Its pid is returned even when the process name
        // cannot be read, which leaves `nome` unchanged.
        const long long pid = c[4].toLongLong();
        QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
        if (comm.open(QIODevice::ReadOnly))
            nome = QString::fromLocal8Bit(comm.readAll()).trimmed();
        return pid;
    }
    return 0;
}

QString Texto(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

} // namespace

QString Loja::PastaPadrao()
{
    // The parent folder of the path that ecf::PastaDrive('c') returns.
    return QFileInfo(QString::fromStdString(ecf::PastaDrive('c'))).path();
}

QStringList Loja::NomesEstados()
{
    QStringList r;
    // The names in the order of talorix::fisico::Nomes, which is also the order LeResumo lists
    // active states in.
    for (const talorix::fisico::NomeEstado &n : talorix::fisico::Nomes)
        r << QString::fromLatin1(n.nome);
    return r;
}

Loja::Loja(QString pasta) : pasta_(std::move(pasta)) {}

Loja::~Loja()
{
    // sqlite3_close accepts null, so a Loja that never opened closes nothing.
    sqlite3_close(db_);
}

bool Loja::Abre(QString &erro)
{
    // Once open, later calls reuse the handle and repeat none of the checks.
    if (db_)
        return true;
    const QString arquivo = Arquivo(pasta_);
    if (!QFileInfo(pasta_).isDir()) {
        erro = QStringLiteral("a pasta %1 não existe").arg(pasta_);
        return false;
    }
    // The open flags below lack SQLITE_OPEN_CREATE, so a missing file would fail there too;
    // checking it here gives the clearer message.
    if (!QFileInfo::exists(arquivo)) {
        erro = QStringLiteral("não há impressora em %1 (%2 não existe: a porta dessa impressora nunca foi "
                              "aberta)")
                   .arg(pasta_, arquivo);
        return false;
    }
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
        erro = QStringLiteral("não foi possível abrir %1: %2").arg(arquivo, db ? Texto(db) : QString());
        sqlite3_close(db);
        return false;
    }
    // Waits up to 5 seconds for a lock held by another connection before a statement gives up as
    // busy.
    sqlite3_busy_timeout(db, 5000);
    // A printer's store has its state's table; anything else is not used.
    sqlite3_stmt *s = nullptr;
    int r = sqlite3_prepare_v2(
        db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'estado'", -1, &s, nullptr);
    // A prepare failure means the file cannot be read as a database, and the message carries
    // SQLite's reason. A query that runs but finds no such table gives the "not a printer's
    // memory" message instead.
    const bool impressora = r == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW && sqlite3_column_int(s, 0) == 1;
    const QString motivo = r == SQLITE_OK ? QString() : Texto(db);
    sqlite3_finalize(s);
    if (!impressora) {
        erro = motivo.isEmpty()
                   ? QStringLiteral("%1 não é a memória de uma impressora (falta a tabela do estado)")
                         .arg(arquivo)
                   : QStringLiteral("%1 está danificado ou não é um banco de dados: %2").arg(arquivo, motivo);
        sqlite3_close(db);
        return false;
    }
    // db_ is set only after every check passes, so a failed Abre leaves the Loja unopened and the
    // next call tries again.
    db_ = db;
    return true;
}

std::optional<Resumo> Loja::LeResumo(QString &erro)
{
    if (!Abre(erro))
        return std::nullopt;
    // One read transaction: the counters and the document of one moment.
    QHash<QString, QJsonObject> secoes;
    // COMMIT below runs after the reads on every path, failures included, so the transaction never
    // stays open. Only a failed first prepare rolls back instead.
    sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db_,
                           "SELECT secao, dados FROM estado WHERE secao IN ('cont', 'dia', 'doc', 'id', "
                           "'avulsos', 'ultimaZ')",
                           -1, &s, nullptr) != SQLITE_OK) {
        erro = QStringLiteral("o estado da impressora não pode ser lido: %1").arg(Texto(db_));
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return std::nullopt;
    }
    int r;
    while ((r = sqlite3_step(s)) == SQLITE_ROW) {
        const QByteArray dados(reinterpret_cast<const char *>(sqlite3_column_text(s, 1)),
                               sqlite3_column_bytes(s, 1));
        // A section whose dados is not a JSON object is stored as an empty object, so its fields
        // read as defaults rather than failing.
        secoes.insert(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0))),
                      QJsonDocument::fromJson(dados).object());
    }
    sqlite3_finalize(s);
    talorix::fisico::Painel p;
    std::string erroFisico;
    // The physical state is read only when every section row was read, inside the same
    // transaction. `r` keeps the last step result for the error check after COMMIT.
    const bool fisicoLido = r == SQLITE_DONE && talorix::fisico::Le(db_, p, erroFisico);
    QString ultima;
    // Without a last-refusal row `ultima` stays empty, and ultimaRecusa is then left empty.
    if (fisicoLido && sqlite3_prepare_v2(db_, "SELECT valor FROM fisico WHERE chave = 'ultima-recusa'", -1,
                                         &s, nullptr) == SQLITE_OK) {
        if (sqlite3_step(s) == SQLITE_ROW)
            ultima = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
    }
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (r != SQLITE_DONE || !fisicoLido) {
        erro = QStringLiteral("o estado da impressora não pode ser lido: %1")
                   .arg(r != SQLITE_DONE ? Texto(db_) : QString::fromStdString(erroFisico));
        return std::nullopt;
    }
    // Only the counters are required. Other missing sections read as empty objects and give zeros,
    // false and empty text.
    if (!secoes.contains(QStringLiteral("cont"))) {
        erro = QStringLiteral("o estado da impressora está incompleto (faltam os contadores)");
        return std::nullopt;
    }

    Resumo z;
    const QJsonObject cont = secoes.value(QStringLiteral("cont")), dia = secoes.value(QStringLiteral("dia")),
                      doc = secoes.value(QStringLiteral("doc")), id = secoes.value(QStringLiteral("id")),
                      av = secoes.value(QStringLiteral("avulsos")),
                      uz = secoes.value(QStringLiteral("ultimaZ"));
    z.coo = Contador(cont, "coo", 6);
    z.ccf = Contador(cont, "ccf", 6);
    z.gnf = Contador(cont, "gnf", 6);
    z.crz = Contador(cont, "crz", 4);
    z.cro = Contador(cont, "cro", 4);
    z.cfd = Contador(cont, "cfd", 6);
    const long long gt = av.value(QStringLiteral("grandeTotal")).toInteger();
    z.grandeTotal = Valor(gt);
    const QDateTime relogio = RelogioDaImpressora(z.desvioRelogioS);
    z.relogio = relogio.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    const bool aberto = dia.value(QStringLiteral("aberto")).toBool();
    const QString movimento = dia.value(QStringLiteral("dataMovimento")).toString();
    // The day waits for a Z when the flag says so, or when it is still open under a movement date
    // other than today by the printer's clock. Otherwise a closed day whose last reduction carries
    // today's date reads as blocked until tomorrow.
    const bool pendente =
        dia.value(QStringLiteral("reducaoPendente")).toBool() || (aberto && movimento != Hoje(relogio));
    const bool zHoje = av.value(QStringLiteral("temReducao")).toBool() &&
                       uz.value(QStringLiteral("dataMovimento")).toString() == Hoje(relogio);
    z.estadoDia = pendente ? QStringLiteral("aguardando Z")
                  : aberto ? QStringLiteral("aberto")
                  : zHoje  ? QStringLiteral("bloqueado até amanhã")
                           : QStringLiteral("fechado");
    // While the day is open, gross sales are the grand total minus its value at the day's start:
    // 150000 and 100000 cents give "500,00". A closed day shows "0,00".
    z.vendaBrutaDia = Valor(aberto ? gt - av.value(QStringLiteral("gtInicioDia")).toInteger() : 0);
    // The kinds of document in progress, in the printer's order.
    static const char *const tipos[] = {nullptr, "cupom fiscal", "comprovante não fiscal",
                                        "comprovante de crédito ou débito", "relatório gerencial"};
    const int tipo = doc.value(QStringLiteral("tipo")).toInt();
    // Types 1 to 4 index the table. Type 0 and anything out of range read as no document.
    z.documentoEmCurso = tipo > 0 && tipo < int(std::size(tipos))
                             ? QStringLiteral("%1, COO %2")
                                   .arg(QString::fromUtf8(tipos[tipo]))
                                   .arg(doc.value(QStringLiteral("coo")).toInt(), 6, 10, QLatin1Char('0'))
                             : QStringLiteral("nenhum");
    z.numeroSerie = id.value(QStringLiteral("serie")).toString();
    // The drawer counts as open only while the current COO still equals the one recorded with it,
    // so the next document that advances the COO shows it closed.
    z.gavetaAberta =
        av.value(QStringLiteral("gavetaAberta")).toBool() &&
        av.value(QStringLiteral("cooGaveta")).toInt() == cont.value(QStringLiteral("coo")).toInt();

    for (const talorix::fisico::NomeEstado &n : talorix::fisico::Nomes)
        if (p.estados & n.bit)
            z.estados << QString::fromLatin1(n.nome);
    // A negative delay is shown as 0.
    z.demoraMs = p.demoraMs < 0 ? 0 : p.demoraMs;
    if (p.recusa)
        z.proximaRecusa = {(*p.recusa)[0], (*p.recusa)[1], (*p.recusa)[2], (*p.recusa)[3]};
    // "ACK,ST1,ST2,ST3" of the last refusal, with its reason's text.
    if (const QStringList b = ultima.split(QLatin1Char(',')); b.size() == 4) {
        // An ST3 outside the table leaves the text after the dash empty. A value that does not
        // have exactly four parts leaves ultimaRecusa empty.
        const int st3 = b[3].toInt();
        z.ultimaRecusa =
            QStringLiteral("ACK %1, ST1 %2, ST2 %3, ST3 %4 - %5")
                .arg(b[0], b[1], b[2], b[3],
                     st3 >= 0 && st3 < ecf::st3::Total ? QString::fromUtf8(ecf::st3::Tabela[st3].texto)
                                                       : QString());
    }

    // The library holds the data folder itself locked while its port is open.
    z.pidPorta = DonoDaTrava(pasta_, z.programaPorta);
    // Only the first reason that applies is kept: another program holding the port, then a folder
    // that cannot be written, then a disk with no blocks free for ordinary users.
    if (z.pidPorta)
        z.motivoSemPorta = QStringLiteral("a porta está com outro programa: %1 (pid %2)")
                               .arg(z.programaPorta)
                               .arg(z.pidPorta);
    else if (::access(QFile::encodeName(pasta_).constData(), W_OK) != 0)
        z.motivoSemPorta = QStringLiteral("não é possível escrever na pasta %1").arg(pasta_);
    else if (struct statvfs v{}; ::statvfs(QFile::encodeName(pasta_).constData(), &v) == 0 && v.f_bavail == 0)
        z.motivoSemPorta = QStringLiteral("o disco de %1 está cheio").arg(pasta_);
    return z;
}

namespace {

bool Resultado(bool ok, const std::string &motivo, QString &erro)
{
    // Adds the library's reason to the message on failure; `erro` is left untouched on success.
    if (!ok)
        erro = QStringLiteral("a impressora não aceitou a mudança: %1").arg(QString::fromStdString(motivo));
    return ok;
}

} // namespace

bool Loja::DefineEstados(const QStringList &estados, QString &erro)
{
    if (!Abre(erro))
        return false;
    std::string motivo;
    // An empty list is passed as "normal", which clears every state. EstadosDe checks the names
    // again, and an unknown one gets a message listing the valid ones.
    const std::optional<unsigned> m = talorix::fisico::EstadosDe(
        estados.isEmpty() ? std::string("normal") : estados.join(QLatin1Char(',')).toStdString(), motivo);
    if (!m) {
        erro = QStringLiteral("estado desconhecido na lista \"%1\" (os estados: %2)")
                   .arg(estados.join(QLatin1Char(',')), NomesEstados().join(QStringLiteral(", ")));
        return false;
    }
    return Resultado(talorix::fisico::GravaEstados(db_, *m, motivo), motivo, erro);
}

bool Loja::FechaGaveta(QString &erro)
{
    if (!Abre(erro))
        return false;
    std::string motivo;
    return Resultado(talorix::fisico::PedeFechoGaveta(db_, motivo), motivo, erro);
}

bool Loja::DefineDemora(int ms, QString &erro)
{
    if (!Abre(erro))
        return false;
    std::string motivo;
    return Resultado(talorix::fisico::GravaDemora(db_, ms, motivo), motivo, erro);
}

bool Loja::DefineProximaRecusa(const QList<int> &status, QString &erro)
{
    // The count is checked before opening, so a wrong count never touches the store.
    if (status.size() != 4) {
        erro = QStringLiteral("a recusa tem quatro valores: ACK,ST1,ST2,ST3");
        return false;
    }
    if (!Abre(erro))
        return false;
    std::string motivo;
    return Resultado(talorix::fisico::GravaRecusa(db_, {status[0], status[1], status[2], status[3]}, motivo),
                     motivo, erro);
}

} // namespace painel
