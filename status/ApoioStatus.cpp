/*
 * Runs the status screens' queries and builds their shared controls. ChamaTextos sizes one zeroed
 * buffer per output from ecf::Funcoes, dispatches by id to the driver's function of the same name,
 * and decodes each buffer into text. PassoConsulta and PassoCaptura wrap a call or a capture in
 * the command steps and the log line. TStringGrid maps coordinates that count a fixed header row
 * and caption column onto a QTableWidget and its header items. TTelaStatus, when the program shows
 * a screen, sets focus stops, grid names and the starting focus for screen readers.
 */
#include "ApoioStatus.h"

#include "Acessibilidade.h"
#include "Comandos.h"
#include "FuncoesApoio.h"
#include "principal.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QShowEvent>
#include <utility>

// ---- queries -------------------------------------------------------------------

namespace {

// True only for ecf::O<n>, for any n; chama uses it to refuse any function with another kind of
// argument.
template <class K> inline constexpr bool SaidaTexto = false;
template <int n> inline constexpr bool SaidaTexto<ecf::O<n>> = true;

// The index pack passes b[0] to the first parameter, b[1] to the second and so on; chama makes
// sure that b holds exactly one buffer per parameter.
template <class... K, size_t... i>
int chamaCom(ecf::Ponteiro<K...> f, std::vector<QByteArray> &b, std::index_sequence<i...>)
{
    return f(b[i].data()...);
}

// Calls `f` with the buffers when every argument is a text output.
template <class... K> int chama(ecf::Ponteiro<K...> f, std::vector<QByteArray> &b)
{
    // This fold is decided at compile time, so for a function with any non-text argument the call
    // is never built and the answer is 0. With no arguments the empty fold is true, so such a
    // function is called.
    if constexpr ((SaidaTexto<K> && ...)) {
        if (f && b.size() == sizeof...(K))
            return chamaCom<K...>(f, b, std::index_sequence_for<K...>{});
    }
    return 0;
}

// ECF_FUNCOES expands ECF_CHAMA once per function, giving each Id a case that calls the driver
// member of that name with its argument kinds.
int chamaPorId(ecf::Id id, std::vector<QByteArray> &b)
{
    using namespace ecf;
    switch (id) {
#define ECF_CHAMA(nome, ...)                                                                                 \
    case Id::nome:                                                                                           \
        return chama<__VA_ARGS__>(Driver->nome, b);
        ECF_FUNCOES(ECF_CHAMA)
#undef ECF_CHAMA
    default:
        return 0;
    }
}

} // namespace

Respostas ChamaTextos(ecf::Id id)
{
    Respostas r;
    // Without a driver, or with an id outside [0, Total), the answer has result 0, no buffers and
    // no texts.
    if (!ecf::Driver || id < ecf::Id{} || id >= ecf::Id::Total)
        return r;
    const ecf::DescrFuncao &f = ecf::Funcoes[int(id)];
    // One spare byte per buffer keeps a NUL after an output that fills its whole size: a size of
    // 10 gives 11 bytes.
    for (int i = 0; i < f.nargs; ++i)
        r.buffers.emplace_back(f.args[i].tamanho + 1, '\0');
    r.retorno = chamaPorId(id, r.buffers);
    for (int i = 0; i < f.nargs; ++i) {
        const char *b = r.buffers[size_t(i)].constData();
        // qstrnlen stops at the first NUL or at the declared size, so the text never reaches the
        // spare byte.
        r.textos << De1252(b, qstrnlen(b, uint(f.args[i].tamanho)));
    }
    return r;
}

Respostas PassoConsulta(const QString &titulo, const QString &rotulo, ecf::Id id, bool analisa)
{
    UltimoRetorno = 0;
    Respostas r;
    Comando c;
    c.titulo = titulo;
    c.rotulo = rotulo;
    // The lambda holds r by reference, so ExecutaComando must run it before r is returned; the
    // texts come back through r, and only the result goes to the command.
    c.chamada = [&r, id] {
        r = ChamaTextos(id);
        return r.retorno;
    };
    c.linhaApos = false;
    c.analisa = analisa;
    ExecutaComando(c);
    return r;
}

void PassoCaptura(const QString &titulo, const QString &rotulo, unsigned tipo,
                  const std::function<void()> &escreve)
{
    TituloComando(titulo);
    IniciaComando();
    CapturaTabela(tipo);
    if (escreve)
        escreve();
    // The value is read after escreve has run, so the log line ends with whatever UltimoRetorno
    // holds once the capture and the grid fill are done.
    Registra(rotulo + QString::number(UltimoRetorno));
}

// ---- controls ----------------------------------------------------------------------

namespace {

// A grid cell: read with its row and column, by their captions where the grid has them.
class Celula : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;

    // Only the accessible description is computed here; every other role goes to the base class. A
    // row with no caption at column 1, whose first cell is "Dinheiro", under column caption
    // "Valor", reads "Dinheiro, Valor". With neither caption known, row 2 column 1 reads "Linha 3,
    // Coluna 2".
    QVariant data(int papel) const override
    {
        if (papel != Qt::AccessibleDescriptionRole || !tableWidget())
            return QTableWidgetItem::data(papel);
        const QTableWidget *t = tableWidget();
        const int l = row(), c = column();
        auto legenda = [](const QTableWidgetItem *cabecalho, bool visivel) {
            return visivel && cabecalho ? cabecalho->text().trimmed() : QString();
        };
        // An empty cell reads as empty, as it shows.
        if (text().trimmed().isEmpty())
            return QString();
        QString linha = legenda(t->verticalHeaderItem(l), !t->verticalHeader()->isHidden());
        // With no row captions, a row is named by its first cell, as it reads on screen.
        if (linha.isEmpty() && c > 0 && t->item(l, 0))
            linha = t->item(l, 0)->text().trimmed();
        QString coluna = legenda(t->horizontalHeaderItem(c), !t->horizontalHeader()->isHidden());
        if (linha.isEmpty())
            linha = QStringLiteral("Linha %1").arg(l + 1);
        if (coluna.isEmpty())
            coluna = QStringLiteral("Coluna %1").arg(c + 1);
        return QStringLiteral("%1, %2").arg(linha, coluna);
    }
};

} // namespace

// The table gets only the non-fixed rows and columns, and the fixed ones become its headers,
// visible only when they exist. Two columns, fifty rows and one fixed row give a 49 × 2 table with
// the horizontal header shown.
TStringGrid::TStringGrid(const QString &nome, int colunas, int linhas, int fixasLinha, int fixasColuna,
                         QWidget *pai)
    : QTableWidget(linhas - fixasLinha, colunas - fixasColuna, pai), fixasLinha_(fixasLinha),
      fixasColuna_(fixasColuna)
{
    setObjectName(nome);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalHeader()->setVisible(fixasLinha > 0);
    verticalHeader()->setVisible(fixasColuna > 0);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(24);
    horizontalHeader()->setMinimumSectionSize(1);
    // Every header slot gets an empty item, so defineCelula can set header text without checking
    // for null.
    for (int c = 0; c < columnCount(); ++c)
        setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
    for (int l = 0; l < rowCount(); ++l)
        setVerticalHeaderItem(l, new QTableWidgetItem(QString()));
}

QString TStringGrid::Cells(int coluna, int linha) const
{
    // A value of −1 names the fixed row or column. Anything lower, or the corner where both are
    // fixed, reads as empty. With one fixed row, Cells(0, 0) gives l = −1, which is column 0's
    // header text.
    const int c = coluna - fixasColuna_, l = linha - fixasLinha_;
    if (c < -1 || l < -1 || (c < 0 && l < 0))
        return {};
    if (l < 0)
        return c < columnCount() && horizontalHeaderItem(c) ? horizontalHeaderItem(c)->text() : QString();
    if (c < 0)
        return l < rowCount() && verticalHeaderItem(l) ? verticalHeaderItem(l)->text() : QString();
    const QTableWidgetItem *i = item(l, c);
    return i ? i->text() : QString();
}

void TStringGrid::defineCelula(int coluna, int linha, const QString &texto)
{
    const int c = coluna - fixasColuna_, l = linha - fixasLinha_;
    // Writes outside the table are ignored; the grid never grows.
    if (c < -1 || l < -1 || (c < 0 && l < 0) || c >= columnCount() || l >= rowCount())
        return;
    if (l < 0)
        horizontalHeaderItem(c)->setText(texto);
    else if (c < 0)
        verticalHeaderItem(l)->setText(texto);
    else if (QTableWidgetItem *i = item(l, c))
        i->setText(texto);
    else
        setItem(l, c, new Celula(texto));
}

// A column index before the fixed count sets the width of the caption column, which is the
// vertical header.
void TStringGrid::defineLargura(int coluna, int largura)
{
    if (coluna < fixasColuna_)
        verticalHeader()->setFixedWidth(largura);
    else
        setColumnWidth(coluna - fixasColuna_, largura);
}

void TStringGrid::defineAlturaLinha(int linha, int altura)
{
    if (linha < fixasLinha_)
        horizontalHeader()->setFixedHeight(altura);
    else
        setRowHeight(linha - fixasLinha_, altura);
}

QLabel *RotuloValor(QGroupBox *grupo, const QString &nome, const QString &texto, int y)
{
    // Read as its group's caption and the value it shows.
    auto *l = new RotuloLegendado(texto, grupo);
    l->setObjectName(nome);
    l->setGeometry(8, y, grupo->width() - 16, 16);
    return l;
}

void PintaIndicador(QLabel *indicador, bool vermelho)
{
    QPalette p = indicador->palette();
    p.setColor(QPalette::WindowText, vermelho ? Qt::red : Qt::black);
    indicador->setPalette(p);
    // The colour in words, for those who do not see it.
    EstadoIndicador(indicador, vermelho);
}

bool EmVermelho(const QLabel *indicador)
{
    // Red means exactly the colour that PintaIndicador sets; any other colour reads as false.
    return indicador->palette().color(QPalette::WindowText) == QColor(Qt::red);
}

TTelaStatus::TTelaStatus(TFormPrincipal *principal) : TDialogo(principal), principal_(principal) {}

void TTelaStatus::showEvent(QShowEvent *e)
{
    TDialogo::showEvent(e);
    // Shows that come from the window system are skipped, so this setup runs only when the program
    // itself shows the screen.
    if (e->spontaneous())
        return;
    // Every value and indicator is a stop of the keyboard's walk, each grid is named
    // by its group's caption or the window's title, and the keyboard starts on the
    // first value: a screen reader says each as the walk reaches it.
    for (QLabel *l : findChildren<QLabel *>())
        if (qobject_cast<RotuloLegendado *>(l) || EhIndicador(l))
            l->setFocusPolicy(Qt::TabFocus);
    // A grid that already has an accessible name keeps it.
    for (TStringGrid *g : findChildren<TStringGrid *>())
        if (g->accessibleName().isEmpty()) {
            const auto *grupo = qobject_cast<const QGroupBox *>(g->parentWidget());
            g->setAccessibleName(grupo ? grupo->title().trimmed() : windowTitle());
        }
    // Focus goes to the first visible, enabled label in OrdemDeLeitura's order; when there is
    // none, focus stays where it was.
    for (QWidget *w : OrdemDeLeitura(this))
        if (w->isVisibleTo(this) && w->isEnabled() && qobject_cast<QLabel *>(w)) {
            w->setFocus(Qt::TabFocusReason);
            break;
        }
}

// The size given becomes the dialog's fixed size, so the window cannot be resized.
void TTelaStatus::clienteFixo(int largura, int altura)
{
    setFixedSize(largura, altura);
}

void ExibeTela(TFormPrincipal &principal, QDialog &tela)
{
    ExibeDialogo(tela);
    DevolveTela();
}
