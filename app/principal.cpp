#include "principal.h"

#include "BarraStatus.h"
#include "FuncoesApoio.h"
#include "LinhasMenu.h"
#include "Menu.h"
#include "Retorno.h"
#include "Subsistemas.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TFormPrincipal *FormPrincipal = nullptr;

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
    FormPrincipal = this;
    setObjectName(QStringLiteral("FormPrincipal"));
    setWindowTitle(QStringLiteral("Exemplo Vendrel/C "));

    auto *cliente = new QWidget(this);
    cliente->setObjectName(QStringLiteral("Cliente"));
    cliente->setFixedSize(LarguraCliente, AlturaCliente);
    setCentralWidget(cliente);

    Memo1 = new QPlainTextEdit(cliente);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAccessibleName(QStringLiteral("Memo1"));
    Memo1->setGeometry(LarguraCliente - 426, 0, 426, 400);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setPlainText(QStringLiteral("Memo1"));

    StatusBar1 = new BarraStatus(QStringLiteral("StatusBar1"), {250}, cliente);
    StatusBar1->setGeometry(0, 400, LarguraCliente, 19);
    StatusBar2 = new BarraStatus(QStringLiteral("StatusBar2"), {250, 250}, cliente);
    StatusBar2->setGeometry(0, 419, LarguraCliente, 19);

    RegistraTela({this, StatusBar1, StatusBar2, Memo1});

    criaMenu();
    // Fixed frame: the client area keeps its size, the menu rows sit above it.
    setFixedSize(LarguraCliente, AlturaCliente + menuWidget()->sizeHint().height());
    move(56, 139);

    defineComando({QStringLiteral("Comunicação"), QStringLiteral("Abre Porta Serial")},
                  [this] { AbrePortaSerial1Click(); });
    defineComando({QStringLiteral("Comunicação"), QStringLiteral("Fecha Porta Serial")},
                  [this] { FechaPortaSerial1Click(); });
    defineComando({QStringLiteral("Sair")}, [this] { Sair1Click(); });

    registraJanela<TFormRetorno>();
    RegistraSubsistemas(*this);
    criaJanelas();
}

TFormPrincipal::~TFormPrincipal()
{
    qDeleteAll(menus_);
    // However the run ends, the port is closed once more; the result is not kept.
    if (ecf::Driver)
        ecf::Driver->FechaPortaSerial();
    if (FormPrincipal == this)
        FormPrincipal = nullptr;
    if (TelaAtual().janela == this)
        RegistraTela({});
}

void TFormPrincipal::criaMenu()
{
    QHash<QString, int> ocorrencias;
    QList<QAction *> principais; // the entries of the bar itself, in order
    QList<QMenu *> pais;
    QStringList caminho;
    for (int i = 0; i < TotalItensMenu; ++i) {
        const ItemMenu &item = ItensMenu[i];
        const QString legenda = QString::fromUtf8(item.legenda);
        const bool submenu = i + 1 < TotalItensMenu && ItensMenu[i + 1].nivel > item.nivel;
        const QString base = NomeItemMenu(legenda);
        const QString nome = base + QString::number(++ocorrencias[base]);
        pais.resize(item.nivel);
        caminho = caminho.mid(0, item.nivel);
        caminho << legenda;

        QAction *acao;
        if (submenu) {
            // Menus are owned by the window, not parented to the bar: taking the
            // window's input away during a command then leaves them untouched.
            auto *m = new QMenu(legenda);
            m->setObjectName(nome);
            menus_ << m;
            acao = m->menuAction();
            pais << m;
        } else {
            acao = new QAction(legenda, this);
            connect(acao, &QAction::triggered, this, [this, acao] {
                if (auto c = comandos_.value(acao))
                    c();
            });
        }
        acao->setObjectName(nome);
        if (item.nivel == 0)
            principais << acao;
        else
            pais[item.nivel - 1]->addAction(acao);
        acoes_.insert(caminho.join(QLatin1Char('/')), acao);
    }

    // The captions do not fit one row at this width: the bar wraps onto several rows,
    // each a menu bar of its own, as the entries come. Each caption is measured once.
    QMenuBar medida;
    medida.setNativeMenuBar(false);
    medida.addActions(principais);
    medida.resize(100000, medida.sizeHint().height());
    const int margem = medida.sizeHint().width() - medida.actionGeometry(principais.last()).right() - 1;

    auto *area = new AreaMenu(this);
    area->setObjectName(QStringLiteral("MainMenu1"));
    area->setAccessibleName(QStringLiteral("MainMenu1"));
    auto *linhas = new QVBoxLayout(area);
    linhas->setContentsMargins(0, 0, 0, 0);
    linhas->setSpacing(0);
    LinhaMenu *linha = nullptr;
    QList<LinhaMenu *> todas;
    int inicio = 0;
    for (QAction *a : principais) {
        const QRect r = medida.actionGeometry(a);
        if (!linha || r.right() + 1 + margem - inicio > LarguraCliente) {
            linha = new LinhaMenu(area);
            linhas->addWidget(linha);
            todas << linha;
            inicio = r.left() - medida.actionGeometry(principais.first()).left();
        }
        linha->addAction(a);
    }
    UneLinhasMenu(this, todas);
    setMenuWidget(area);
}

void TFormPrincipal::criaJanelas()
{
    for (const char *c : Janelas)
        if (const QString nome = QString::fromLatin1(c); fabricas_.contains(nome))
            ordem_ << nome;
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

void TFormPrincipal::registraJanela(const QString &nome, std::function<QWidget *(TFormPrincipal *)> cria)
{
    fabricas_.insert(nome, std::move(cria));
}

QAction *TFormPrincipal::acaoMenu(const QStringList &caminho) const
{
    return acoes_.value(caminho.join(QLatin1Char('/')));
}

void TFormPrincipal::defineComando(const QStringList &caminho, std::function<void()> comando)
{
    if (QAction *a = acaoMenu(caminho))
        comandos_.insert(a, std::move(comando));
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
