#include "principal.h"

#include "Acessibilidade.h"
#include "BarraStatus.h"
#include "Caminhos.h"
#include "ColagemSegura.h"
#include "FuncoesApoio.h"
#include "LinhasMenu.h"
#include "Menu.h"
#include "Retorno.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStyle>
#include <QVBoxLayout>
#include <stdexcept>
#include <vector>

namespace {

constexpr int LarguraCliente = 858;
constexpr int AlturaCliente = 438;

// Every window of the program, in the order start-up creates it. A window that no
// part of this build registered is not made.
const char *const Janelas[] = {
    "TFormCPF",
    "TFormSeLData",
    "TFormSelReducao",
    "TFormAumentaDescricao",
    "TFormUnidadeMedida",
    "TFormVendeItem",
    "TFormVendeItem3",
    "TFormVendeItemD",
    "TFormAberturaDia",
    "TFormDescontoSobreItem",
    "TFormCancelaAcresDescIMFD",
    "TFormIniciaFechamentoCupom",
    "TFormIniciaFechamentoCupomMFD",
    "TFormFechaCupom",
    "TFormAtivaDesativaCorteProximoMFD",
    "TFormEstornoFormasPagamento",
    "TFormAbreComprovanteNaoFiscalVinculado",
    "TFormUsaComprovanteNaoFiscalVinculado",
    "TFormImprimirRespostaCartao",
    "TFormAbreRecebimentoNaoFiscal",
    "TFormRecebimentoNaoFiscal",
    "TFormRelatorioGerencial",
    "TFormReducaoZ",
    "TFormAutenticacao",
    "TFormCheque",
    "TFormCidadeFavorecido",
    "TFormImprimeCheque",
    "TFormRetorno",
    "TFormStatusProgramacao",
    "TFormUltimaTransacao",
    "TFormAcumuladoresDiarios",
    "TFormContadores",
    "TFormStatusECF",
    "TFormSintegra",
    "TFormDiversos",
    "TFormValoresaposRZ",
    "TFormDadosUltimaz",
    "TFormDownload",
    "TFormDadosMFD",
    "TFormCapturaDocumentos",
    "TFormTabelaMercadoriasServicos",
    "TFormReproduzirMFMFD",
    "TFormGeraRegistrosCAT52MFD",
    "TFormConfiguraCodigoBarras",
    "TFormCOdigoBarras",
};

} // namespace

TFormPrincipal::TFormPrincipal(QWidget *pai) : QMainWindow(pai)
{
    protegeColagem();
    setObjectName(QStringLiteral("FormPrincipal"));
    setWindowTitle(QStringLiteral("Exemplo Vendrel/C "));

    auto *cliente = new QWidget(this);
    cliente->setObjectName(QStringLiteral("Cliente"));
    cliente->setFixedSize(LarguraCliente, AlturaCliente);
    setCentralWidget(cliente);

    Memo1 = new QPlainTextEdit(cliente);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAccessibleName(QStringLiteral("Registro de comandos"));
    Memo1->setTabChangesFocus(true); // a tab is not the log's content
    Memo1->setGeometry(LarguraCliente - 426, 0, 426, 400);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setPlainText(QStringLiteral("Memo1"));

    // The two bars, read together as the window's status bar: a screen reader's
    // status-bar command says every panel. The announcements of the commands' ends
    // come from there too.
    auto *barras = new AreaStatus(QStringLiteral("Barras de status"), cliente);
    barras->setObjectName(QStringLiteral("Barras"));
    barras->setGeometry(0, 400, LarguraCliente, 38);
    StatusBar1 =
        new BarraStatus(QStringLiteral("StatusBar1"), QStringLiteral("Barra de status 1"), {250}, barras);
    StatusBar1->setGeometry(0, 0, LarguraCliente, 19);
    StatusBar2 = new BarraStatus(QStringLiteral("StatusBar2"), QStringLiteral("Barra de status 2"),
                                 {250, 250}, barras);
    StatusBar2->setGeometry(0, 19, LarguraCliente, 19);
    new Aviso(barras);

    RegistraTela({this, StatusBar1, StatusBar2, Memo1});
    Memo1->setFocus();

    criaMenu();
    // Fixed frame: the client area keeps its size, the menu rows sit above it.
    setFixedSize(LarguraCliente, AlturaCliente + menuWidget()->sizeHint().height());
    move(56, 139);

    // The window's own commands and the viewer; the other parts register theirs from
    // start-up. Windows are made at their first use.
    defineComando({QStringLiteral("Comunicação"), QStringLiteral("Abre Porta Serial")},
                  [this] { AbrePortaSerial1Click(); });
    defineComando({QStringLiteral("Comunicação"), QStringLiteral("Fecha Porta Serial")},
                  [this] { FechaPortaSerial1Click(); });
    defineComando({QStringLiteral("Sair")}, [this] { Sair1Click(); });
    registraJanela<TFormRetorno>();
}

TFormPrincipal::~TFormPrincipal()
{
    qDeleteAll(menus_);
    // However the run ends, the port is closed once more; the result is not kept.
    if (ecf::Driver)
        ecf::Driver->FechaPortaSerial();
    if (TelaAtual().janela == this)
        RegistraTela({});
}

namespace {

// What the menu table gives every main window alike, worked out once per run: each
// entry's caption, component name and depth, whether it is a submenu, and the
// entries by their path of captions.
struct EntradaMenu {
    QString legenda, nome;
    int nivel;
    bool submenu;
};
struct MenuPronto {
    std::vector<EntradaMenu> entradas;
    QHash<QString, int> porCaminho; // caption path joined with "/"
};

const MenuPronto &Pronto()
{
    static const MenuPronto pronto = [] {
        MenuPronto m;
        QHash<QString, int> ocorrencias;
        QStringList caminho;
        m.entradas.reserve(size_t(TotalItensMenu));
        m.porCaminho.reserve(TotalItensMenu);
        for (int i = 0; i < TotalItensMenu; ++i) {
            const ItemMenu &item = ItensMenu[i];
            const QString legenda = QString::fromUtf8(item.legenda);
            const QString base = NomeItemMenu(legenda);
            const bool submenu = i + 1 < TotalItensMenu && ItensMenu[i + 1].nivel > item.nivel;
            m.entradas.push_back({legenda, base + QString::number(++ocorrencias[base]), item.nivel, submenu});
            caminho = caminho.mid(0, item.nivel);
            caminho << legenda;
            m.porCaminho.insert(caminho.join(QLatin1Char('/')), i);
        }
        return m;
    }();
    return pronto;
}

// Where the bar's rows begin: the index, among the bar's own entries, of each row's
// first. The captions do not fit one row at the window's width, so the bar wraps
// onto several rows as the entries come. The captions are measured once per run for
// each font, style and width.
QList<int> InicioLinhas(const QList<QAction *> &principais, int largura)
{
    static QHash<QString, QList<int>> medidas;
    const QString chave = QApplication::font().key() + QLatin1Char('|') + QApplication::style()->name() +
                          QLatin1Char('|') + QString::number(largura);
    if (auto i = medidas.constFind(chave); i != medidas.cend())
        return *i;
    QMenuBar medida;
    medida.setNativeMenuBar(false);
    medida.addActions(principais);
    medida.resize(100000, medida.sizeHint().height());
    const int margem = medida.sizeHint().width() - medida.actionGeometry(principais.last()).right() - 1;
    QList<int> inicios;
    int inicio = 0;
    for (int k = 0; k < principais.size(); ++k) {
        const QRect r = medida.actionGeometry(principais[k]);
        if (inicios.isEmpty() || r.right() + 1 + margem - inicio > largura) {
            inicios << k;
            inicio = r.left() - medida.actionGeometry(principais.first()).left();
        }
    }
    medidas.insert(chave, inicios);
    return inicios;
}

} // namespace

void TFormPrincipal::criaMenu()
{
    const MenuPronto &pronto = Pronto();
    QList<QAction *> principais; // the entries of the bar itself, in order
    QList<QMenu *> pais;
    acoes_.assign(pronto.entradas.size(), nullptr);
    comandos_.assign(pronto.entradas.size(), {});
    for (size_t i = 0; i < pronto.entradas.size(); ++i) {
        const EntradaMenu &e = pronto.entradas[i];
        pais.resize(e.nivel);
        QAction *acao;
        if (e.submenu) {
            // Menus are owned by the window, not parented to the bar: taking the
            // window's input away during a command then leaves them untouched.
            auto *m = new QMenu(e.legenda);
            m->setObjectName(e.nome);
            menus_ << m;
            acao = m->menuAction();
            pais << m;
        } else {
            acao = new QAction(e.legenda, this);
            connect(acao, &QAction::triggered, this, [this, i] {
                if (const auto c = comandos_[i])
                    c();
            });
        }
        acao->setObjectName(e.nome);
        if (e.nivel == 0)
            principais << acao;
        else
            pais[e.nivel - 1]->addAction(acao);
        acoes_[i] = acao;
    }

    auto *area = new AreaMenu(this);
    area->setObjectName(QStringLiteral("MainMenu1"));
    area->setAccessibleName(QStringLiteral("Menu principal"));
    auto *linhas = new QVBoxLayout(area);
    linhas->setContentsMargins(0, 0, 0, 0);
    linhas->setSpacing(0);
    QList<int> inicios = InicioLinhas(principais, LarguraCliente);
    inicios << int(principais.size());
    QList<LinhaMenu *> todas;
    for (int r = 0; r + 1 < inicios.size(); ++r) {
        auto *linha = new LinhaMenu(area);
        linhas->addWidget(linha);
        todas << linha;
        linha->addActions(principais.mid(inicios[r], inicios[r + 1] - inicios[r]));
    }
    UneLinhasMenu(this, todas);
    setMenuWidget(area);
}

QStringList TFormPrincipal::ordemCriacao() const
{
    QStringList ordem;
    for (const char *c : Janelas)
        if (const QString nome = QString::fromLatin1(c); fabricas_.contains(nome))
            ordem << nome;
    return ordem;
}

QWidget *TFormPrincipal::janela(const QString &nome) const
{
    if (QWidget *w = janelas_.value(nome))
        return w;
    const auto cria = fabricas_.value(nome);
    if (!cria)
        return nullptr;
    QWidget *w = cria(const_cast<TFormPrincipal *>(this));
    w->setObjectName(nome.mid(1));
    janelas_.insert(nome, w);
    return w;
}

TFormRetorno *TFormPrincipal::FormRetorno() const
{
    return janela<TFormRetorno>();
}

void TFormPrincipal::ofereceArquivo(const OfertaArquivo &oferta, int retorno)
{
    if (retorno != 1)
        return;
    if (!operador().pergunta(this, oferta.pergunta))
        return;
    if (oferta.pastaCotepe) {
        // The COTEPE files have no name of their own: the dialog keeps the one it held,
        // as a name in their folder, not as a path into the folder it came from.
        OpenDialog1.pastaInicial = QString::fromLatin1(PastaCotepe);
        OpenDialog1.nomeArquivo = NomeSemPasta(OpenDialog1.nomeArquivo);
    } else {
        OpenDialog1.nomeArquivo = oferta.nome;
    }
    // Open gives the chosen file as this machine names it, used as it is. Cancelling
    // keeps the preset name, mapped as the driver maps it: it is loaded all the same.
    // The name left by an earlier offer is not the COTEPE files': nothing loads.
    const bool escolhido = operador().abreArquivo(this, OpenDialog1);
    if (!escolhido && oferta.pastaCotepe)
        return;
    const QString nome = OpenDialog1.nomeArquivo;
    TFormRetorno *v = FormRetorno();
    if (!v)
        return;
    const QString local = escolhido ? nome : QString::fromStdString(ecf::MapeiaCaminho(nome.toStdString()));
    // The box says only that the file cannot be opened; why goes to stderr.
    if (!v->mostra(nome, local))
        operador().erro(this, QStringLiteral("Cannot open file %1").arg(nome));
}

void TFormPrincipal::registraJanela(const QString &nome, std::function<QWidget *(TFormPrincipal *)> cria)
{
    fabricas_.insert(nome, std::move(cria));
}

QAction *TFormPrincipal::acaoMenu(const QStringList &caminho) const
{
    const int i = Pronto().porCaminho.value(caminho.join(QLatin1Char('/')), -1);
    return i < 0 ? nullptr : acoes_[size_t(i)];
}

void TFormPrincipal::defineComando(const QStringList &caminho, std::function<void()> comando)
{
    const MenuPronto &pronto = Pronto();
    const int i = pronto.porCaminho.value(caminho.join(QLatin1Char('/')), -1);
    // A caption mistyped in a part would leave its entry without a command.
    if (i < 0 || pronto.entradas[size_t(i)].submenu)
        throw std::invalid_argument("o menu não tem a entrada \"" +
                                    caminho.join(QStringLiteral(" > ")).toStdString() + "\" para um comando");
    comandos_[size_t(i)] = std::move(comando);
}

// ---- serial port -------------------------------------------------------------

void TFormPrincipal::portaSerial(const QString &titulo, int (*funcao)(), const QString &rotulo)
{
    UltimoRetorno = 0;
    Comando c;
    c.titulo = titulo;
    c.rotulo = rotulo;
    c.chamada = [funcao] { return funcao ? funcao() : 0; };
    c.analisePrimeiro = true;
    c.repinta = false;
    ExecutaComando(c);
}

void TFormPrincipal::AbrePortaSerial1Click()
{
    portaSerial(QStringLiteral("Abre Porta Serial"), ecf::Driver ? ecf::Driver->AbrePortaSerial : nullptr,
                QStringLiteral("Abrir Porta:"));
}

void TFormPrincipal::FechaPortaSerial1Click()
{
    portaSerial(QStringLiteral("Fecha Porta Serial"), ecf::Driver ? ecf::Driver->FechaPortaSerial : nullptr,
                QStringLiteral("Fechar Porta:"));
}

void TFormPrincipal::Sair1Click()
{
    UltimoRetorno = ecf::Driver ? ecf::Driver->FechaPortaSerial() : 0;
    close();
}
