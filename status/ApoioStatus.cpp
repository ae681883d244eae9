#include "ApoioStatus.h"

#include "Comandos.h"
#include "FuncoesApoio.h"
#include "principal.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <utility>

// ---- queries -------------------------------------------------------------------

namespace {

template <class K> inline constexpr bool SaidaTexto = false;
template <int n> inline constexpr bool SaidaTexto<ecf::O<n>> = true;

template <class... K, size_t... i>
int chamaCom(ecf::Ponteiro<K...> f, std::vector<QByteArray> &b, std::index_sequence<i...>)
{
    return f(b[i].data()...);
}

// Calls `f` with the buffers when every argument is a text output.
template <class... K> int chama(ecf::Ponteiro<K...> f, std::vector<QByteArray> &b)
{
    if constexpr ((SaidaTexto<K> && ...)) {
        if (f && b.size() == sizeof...(K))
            return chamaCom<K...>(f, b, std::index_sequence_for<K...>{});
    }
    return 0;
}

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
    if (!ecf::Driver || id < ecf::Id{} || id >= ecf::Id::Total)
        return r;
    const ecf::DescrFuncao &f = ecf::Funcoes[int(id)];
    for (int i = 0; i < f.nargs; ++i)
        r.buffers.emplace_back(f.args[i].tamanho + 1, '\0');
    r.retorno = chamaPorId(id, r.buffers);
    for (int i = 0; i < f.nargs; ++i) {
        const char *b = r.buffers[size_t(i)].constData();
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
    Registra(rotulo + QString::number(UltimoRetorno));
}

// ---- fixed-width answers -------------------------------------------------------

QStringList LeRegistro(const char *buffer, int tamanho, int inicio, std::span<const CampoFixo> campos)
{
    QStringList r;
    for (const CampoFixo &c : campos)
        r << CampoBuffer(buffer, tamanho, inicio + c.inicio, c.largura);
    return r;
}

QStringList LeCampos(const char *buffer, int tamanho, std::span<const CampoFixo> campos)
{
    return LeRegistro(buffer, tamanho, 0, campos);
}

// ---- conversions -----------------------------------------------------------------

QString Valor(const QString &texto, int largura)
{
    const QString sep = QLocale::system().decimalPoint();
    static QRegularExpression formato;
    const QString padrao =
        QStringLiteral("^([+-]?)([0-9]*)(?:%1([0-9]*))?$").arg(QRegularExpression::escape(sep));
    if (formato.pattern() != padrao)
        formato.setPattern(padrao);
    const QRegularExpressionMatch m = formato.match(texto.trimmed());
    if (!m.hasMatch() || m.captured(2).size() + m.captured(3).size() == 0)
        return QStringLiteral(" ");
    // The digits of the number and how many of them are decimals, counting the two
    // the division by 100 adds; then rounded to two decimals, half away from zero.
    QString digitos = m.captured(2) + m.captured(3);
    qsizetype sobra = m.captured(3).size(); // decimals beyond the two kept
    bool sobe = false;
    if (sobra > 0) {
        sobe = digitos.at(digitos.size() - sobra) >= QLatin1Char('5');
        digitos.chop(sobra);
    }
    if (sobe) {
        qsizetype i = digitos.size() - 1;
        for (; i >= 0 && digitos.at(i) == QLatin1Char('9'); --i)
            digitos[i] = QLatin1Char('0');
        if (i >= 0)
            digitos[i] = QChar(digitos.at(i).unicode() + 1);
        else
            digitos.prepend(QLatin1Char('1'));
    }
    if (digitos.size() < 3)
        digitos = QString(3 - digitos.size(), QLatin1Char('0')) + digitos;
    QString inteiro = digitos.left(digitos.size() - 2);
    while (inteiro.size() > 1 && inteiro.front() == QLatin1Char('0'))
        inteiro.remove(0, 1);
    const QString decimais = digitos.right(2);
    const bool zero = inteiro == QLatin1String("0") && decimais == QLatin1String("00");
    const QString sinal = m.captured(1) == QLatin1String("-") && !zero ? QStringLiteral("-") : QString();
    return (sinal + inteiro + sep + decimais).rightJustified(largura, QLatin1Char(' '));
}

QString Pares(const QString &texto, QChar separador)
{
    return texto.mid(0, 2) + separador + texto.mid(2, 2) + separador + texto.mid(4, 2);
}

QString ParesOuNada(const QString &texto, QChar separador)
{
    return texto.isEmpty() ? QString() : Pares(texto, separador);
}

// ---- controls ----------------------------------------------------------------------

TStringGrid::TStringGrid(const QString &nome, int colunas, int linhas, int fixasLinha, int fixasColuna,
                         QWidget *pai)
    : QTableWidget(linhas - fixasLinha, colunas - fixasColuna, pai), fixasLinha_(fixasLinha),
      fixasColuna_(fixasColuna)
{
    setObjectName(nome);
    setAccessibleName(nome);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalHeader()->setVisible(fixasLinha > 0);
    verticalHeader()->setVisible(fixasColuna > 0);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(24);
    horizontalHeader()->setMinimumSectionSize(1);
    for (int c = 0; c < columnCount(); ++c)
        setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
    for (int l = 0; l < rowCount(); ++l)
        setVerticalHeaderItem(l, new QTableWidgetItem(QString()));
}

QString TStringGrid::Cells(int coluna, int linha) const
{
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
    if (c < -1 || l < -1 || (c < 0 && l < 0) || c >= columnCount() || l >= rowCount())
        return;
    if (l < 0)
        horizontalHeaderItem(c)->setText(texto);
    else if (c < 0)
        verticalHeaderItem(l)->setText(texto);
    else if (QTableWidgetItem *i = item(l, c))
        i->setText(texto);
    else
        setItem(l, c, new QTableWidgetItem(texto));
}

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

QGroupBox *Grupo(QWidget *pai, const QString &nome, const QString &legenda, const QRect &onde)
{
    auto *g = new QGroupBox(legenda, pai);
    g->setObjectName(nome);
    g->setGeometry(onde);
    return g;
}

QLabel *RotuloValor(QGroupBox *grupo, const QString &nome, const QString &texto, int y)
{
    auto *l = new QLabel(texto, grupo);
    l->setObjectName(nome);
    l->setGeometry(8, y, grupo->width() - 16, 16);
    // Read by its group's caption.
    l->setAccessibleName(grupo->title().trimmed());
    return l;
}

void PintaIndicador(QLabel *indicador, bool vermelho)
{
    QPalette p = indicador->palette();
    p.setColor(QPalette::WindowText, vermelho ? Qt::red : Qt::black);
    indicador->setPalette(p);
}

bool EmVermelho(const QLabel *indicador)
{
    return indicador->palette().color(QPalette::WindowText) == QColor(Qt::red);
}

TTelaStatus::TTelaStatus(TFormPrincipal *principal) : TDialogo(principal), principal_(principal) {}

void TTelaStatus::clienteFixo(int largura, int altura)
{
    setFixedSize(largura, altura);
}

void TTelaStatus::tamanhoExterno(int largura, int altura)
{
    // The frame: a border of 4 on each side, and the title bar above.
    resize(largura - 8, altura - 27);
}

void DevolveTela(TFormPrincipal &principal)
{
    HabilitaTela(1);
    principal.setCursor(Qt::ArrowCursor);
    principal.repaint();
}

void ExibeTela(TFormPrincipal &principal, QDialog &tela)
{
    ExibeDialogo(tela);
    DevolveTela(principal);
}
