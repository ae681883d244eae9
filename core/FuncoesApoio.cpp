#include "FuncoesApoio.h"

#include "Acessibilidade.h"
#include "BarraStatus.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <future>
#include <thread>

int UltimoRetorno = 0;

// clang-format off
const char *const TextosST1[8] = {
    "Número de Parâmetros do comando inválido",
    "Cupom Fiscal Aberto",
    "Comando inexistente",
    "Irrelevante",
    "Impressora em erro",
    "Erro de relógio",
    "Pouco papel",
    "Fim de papel",
};

const char *const TextosST2[8] = {
    "Comando não executado",
    "CNPJ do Proprietário não cadastrado",
    "Cancelamento não permitido",
    "Capacidade de alíquotas esgotada",
    "Alíquota não programada",
    "Erro de memória",
    "Memória Fiscal cheia",
    "Tipo de parâmetro de comando inválido",
};

// The indicators of the ECF status window, one per status bit. ST1 bits 4 and 0
// and ST2 bit 7 have none; "Impressora em erro" follows ST1 bit 3.
const IndicadorStatus MapaIndicadores[TotalIndicadores] = {
    {1, 7, "Fim de papel"},
    {1, 6, "Pouco papel"},
    {1, 5, "Erro relógio"},
    {1, 3, "Impressora em erro"},
    {1, 2, "Comando inexistente"},
    {1, 1, "Cupom Fiscal Aberto"},
    {2, 6, "Memória Fiscal cheia"},
    {2, 5, "Erro RAM"},
    {2, 4, "Alíquota não programada"},
    {2, 3, "Capacidade de alíquotas esgotada"},
    {2, 2, "Cancelamento Não permitido"},
    {2, 1, "CNPJ/IE não programado"},
    {2, 0, "Comando não executado"},
};
// clang-format on

bool IndicadorVermelho[TotalIndicadores] = {};

int IndiceBit(int v)
{
    if (v <= 0 || (v & (v - 1)) != 0)
        return 0;
    int k = 0;
    while (v >>= 1)
        ++k;
    return k;
}

namespace {

// Status values with one bit above bit 7 do not occur for status bytes; they show
// the value and the hyphen with no text, as an ST3 code without one does.
QString textoTabela(const char *const (&tabela)[8], int v)
{
    int i = IndiceBit(v);
    return i < 8 ? QString::fromUtf8(tabela[i]) : QString();
}

Tela tela;

} // namespace

QString TextoST1(int st1)
{
    return textoTabela(TextosST1, st1);
}
QString TextoST2(int st2)
{
    return textoTabela(TextosST2, st2);
}
QString TextoST3(int st3)
{
    return st3 >= 0 && st3 < TotalMensagensST3 ? QString::fromUtf8(MensagensST3[st3]) : QString();
}

void MarcaIndicadores(int st1, int st2)
{
    for (int byte : {1, 2})
        for (int i = 0; i < TotalIndicadores; ++i) {
            const IndicadorStatus &ind = MapaIndicadores[i];
            int v = byte == 1 ? st1 : st2;
            if (ind.byte == byte && (v >> ind.bit) & 1)
                IndicadorVermelho[i] = true;
        }
}

void ApagaIndicadores()
{
    std::fill(std::begin(IndicadorVermelho), std::end(IndicadorVermelho), false);
}

void RegistraTela(const Tela &t)
{
    HabilitaTela(1);
    tela = t;
}
const Tela &TelaAtual()
{
    return tela;
}

void Registra(const QString &linha)
{
    if (!tela.memo)
        return;
    tela.memo->appendPlainText(linha);
    // Keep the newest line in view: the pane has no scroll bars of its own.
    QScrollBar *barra = tela.memo->verticalScrollBar();
    barra->setValue(barra->maximum());
}

void TituloComando(const QString &titulo)
{
    if (tela.statusBar1)
        tela.statusBar1->defineTexto(0, titulo);
}

namespace {

// A disabled main window takes no mouse or keyboard input, its menu included, but
// keeps its look: while a command runs, every input event for the window or any
// widget inside it is swallowed. Dialogs are windows of their own and stay usable.
class TravaEntrada : public QObject {
public:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            if (auto *w = qobject_cast<QWidget *>(o);
                w && tela.janela && (w == tela.janela || tela.janela->isAncestorOf(w)))
                return true;
            break;
        default:
            break;
        }
        return false;
    }
};

TravaEntrada trava;
bool habilitada = true;

// The parts of the window a command changes, painted at once; the log pane and
// anything else paint from the event loop right after.
void repintaBarras()
{
    if (tela.statusBar1)
        tela.statusBar1->repinta();
    if (tela.statusBar2)
        tela.statusBar2->repinta();
}

// The outcome as the bars show it, told to a person who does not see them: the
// first bar's outcome and every status text of the second.
void anunciaResultado()
{
    QStringList partes;
    if (tela.statusBar1)
        partes << tela.statusBar1->texto(1).trimmed();
    if (tela.statusBar2)
        for (int i = 0; i < tela.statusBar2->paineis(); ++i)
            partes << tela.statusBar2->texto(i).trimmed();
    partes.removeAll(QString());
    if (!partes.isEmpty())
        Anuncia(partes.join(QStringLiteral(". ")));
}

} // namespace

bool TelaHabilitada()
{
    return habilitada;
}

void HabilitaTela(int habilita)
{
    const bool nova = habilita != 0;
    if (nova == habilitada)
        return;
    habilitada = nova;
    if (habilitada)
        QCoreApplication::instance()->removeEventFilter(&trava);
    else if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(&trava);
}

void DevolveFoco()
{
    if (!tela.janela || !tela.memo)
        return;
    QWidget *foco = tela.janela->focusWidget();
    if (foco && foco != tela.memo && foco->isVisible() && !qobject_cast<QMenuBar *>(foco))
        return;
    // The log's newest line: the last one with something on it.
    QTextBlock b = tela.memo->document()->lastBlock();
    while (b.previous().isValid() && b.text().trimmed().isEmpty())
        b = b.previous();
    QTextCursor c = tela.memo->textCursor();
    if (c.hasSelection() || c.position() != b.position()) {
        c.setPosition(b.position());
        tela.memo->setTextCursor(c);
        QScrollBar *barra = tela.memo->verticalScrollBar();
        barra->setValue(barra->maximum());
    }
    if (foco != tela.memo)
        tela.memo->setFocus(Qt::OtherFocusReason);
}

void DevolveTela()
{
    HabilitaTela(1);
    DevolveFoco();
    if (tela.janela) {
        tela.janela->setCursor(Qt::ArrowCursor);
        tela.janela->repaint();
    }
}

void IniciaComando()
{
    HabilitaTela(0);
    if (tela.statusBar1)
        tela.statusBar1->defineTexto(1, QStringLiteral("Aguarde ..."));
    if (tela.janela)
        tela.janela->setCursor(Qt::WaitCursor);
    // The title and "Aguarde ..." must show before the driver call blocks.
    if (tela.statusBar1)
        tela.statusBar1->repinta();
}

void LimpaStatusImpressora()
{
    if (tela.statusBar2)
        for (int i = 0; i < 3; ++i)
            tela.statusBar2->defineTexto(i, QString());
}

void VerificaRetornoImpressora()
{
    LimpaStatusImpressora();
    int ack = 0, st1 = 0, st2 = 0, st3 = 0;
    UltimoRetorno =
        ecf::Driver
            ? ChamaDriverCurto([&] { return ecf::Driver->RetornoImpressoraMFD(&ack, &st1, &st2, &st3); })
            : 0;
    // The query itself failed: say so where the blank outcome stands, and go on with
    // whatever values the driver left.
    if (UltimoRetorno == 0 && tela.statusBar1)
        tela.statusBar1->defineTexto(1, QStringLiteral("Falha na Execução do comando"));
    if (tela.statusBar2) {
        if (st1 > 0)
            tela.statusBar2->defineTexto(0, QStringLiteral("%1-%2").arg(st1).arg(TextoST1(st1)));
        if (st2 > 0)
            tela.statusBar2->defineTexto(1, QStringLiteral("%1-%2").arg(st2).arg(TextoST2(st2)));
        tela.statusBar2->defineTexto(2, QStringLiteral("%1-%2").arg(st3).arg(TextoST3(st3)));
    }
    if (st2 > 0)
        MarcaIndicadores(st1, st2);
    Registra(QStringLiteral("RetornoImpressoraMFD:%1").arg(UltimoRetorno));
    Registra(QStringLiteral("Estado=%1 - %2 - %3 - %4").arg(ack).arg(st1).arg(st2).arg(st3));
    Registra(QString());
}

void AnalisaRetorno(int codigo)
{
    if (codigo == 1) {
        if (tela.statusBar1)
            tela.statusBar1->defineTexto(1, QStringLiteral("Comando Executado com sucesso!"));
        LimpaStatusImpressora();
    } else if (codigo == 0) {
        if (tela.statusBar1)
            tela.statusBar1->defineTexto(1, QStringLiteral("Comando não executado!"));
    } else {
        if (tela.statusBar1)
            tela.statusBar1->defineTexto(1, QStringLiteral(" "));
        VerificaRetornoImpressora();
    }
    HabilitaTela(1);
    if (tela.janela)
        tela.janela->setCursor(Qt::ArrowCursor);
    repintaBarras();
    anunciaResultado();
}

namespace {

// While a long driver call runs, the program paints but takes no input and no close
// request, in any window: the calls stay one at a time.
class TravaDuranteChamada : public QObject {
public:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (!o->isWidgetType() && !o->isWindowType())
            return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::Close:
            e->ignore();
            return true;
        default:
            return false;
        }
    }
};

// How long a call may take before the program shows it is busy and paints again.
constexpr std::chrono::milliseconds Momento(100);

} // namespace

int ChamaDriver(const std::function<int()> &chamada)
{
    if (!chamada)
        return 0;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return chamada();
    // The call runs beside the event loop; a quick one is simply waited for.
    std::packaged_task<int()> tarefa(chamada);
    std::future<int> resultado = tarefa.get_future();
    std::thread executor([&tarefa, app] {
        tarefa();
        // Wakes the loop below.
        QMetaObject::invokeMethod(
            app, [] {}, Qt::QueuedConnection);
    });
    if (resultado.wait_for(Momento) != std::future_status::ready) {
        TravaDuranteChamada trava;
        app->installEventFilter(&trava);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        while (resultado.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QGuiApplication::restoreOverrideCursor();
        app->removeEventFilter(&trava);
    }
    executor.join();
    return resultado.get();
}

int ChamaDriverCurto(const std::function<int()> &chamada)
{
    if (!chamada)
        return 0;
    QCoreApplication *app = QCoreApplication::instance();
    const auto inicio = std::chrono::steady_clock::now();
    const int r = chamada();
    // A quick answer leaves nothing worth dropping; past a moment the operator may have
    // clicked or pressed keys, which now wait in the queue: delivered with the windows
    // still closed to input, they are dropped there.
    if (app && QThread::currentThread() == app->thread() &&
        std::chrono::steady_clock::now() - inicio >= Momento) {
        TravaDuranteChamada trava;
        app->installEventFilter(&trava);
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(Momento.count()));
        app->removeEventFilter(&trava);
    }
    return r;
}

void ExecutaComando(const Comando &c)
{
    if (c.iniciar) {
        TituloComando(c.titulo);
        IniciaComando();
    }
    UltimoRetorno = c.longa ? ChamaDriver(c.chamada) : ChamaDriverCurto(c.chamada);
    auto registraResultado = [&] {
        if (!c.registra)
            return;
        if (c.linhaVaziaAntes)
            Registra(QString());
        Registra(c.rotulo + QString::number(UltimoRetorno));
        if (c.linhaApos)
            Registra(c.linhaComBranco ? QStringLiteral(" ") : QString());
    };
    auto analisa = [&] {
        if (c.antesAnalise)
            c.antesAnalise();
        if (c.analisa)
            AnalisaRetorno(UltimoRetorno);
        if (c.aposAnalise)
            c.aposAnalise();
    };
    if (c.analisePrimeiro) {
        analisa();
        registraResultado();
    } else {
        registraResultado();
        analisa();
    }
    if (c.repinta)
        repintaBarras();
    // A command that gave the window back leaves the keyboard where a person finds it.
    if (TelaHabilitada())
        DevolveFoco();
}

// ---- table capture ----------------------------------------------------------

char BufferRetorno[TamanhoBufferRetorno] = {};
char BufferAliquotas[300] = {};
char BufferFormasPagamento[340] = {};
char BufferAliquotasIndice[350] = {};
char BufferTotalizadoresNF[480] = {};
char BufferRelatoriosGerenciais[600] = {};
char BufferTotaisFormasPagamento[3016] = {};
char BufferTotaisVenda[620] = {};
char BufferRecebimentosNF[3016] = {};

namespace {

using FuncaoCaptura = ecf::Ponteiro<ecf::O<TamanhoBufferRetorno - 1>> ecf::Tabela::*;

struct TipoCaptura {
    FuncaoCaptura funcao;
    const char *titulo;
    char *buffer;
    int bytes; // copied from the answer: as many as the kind's reader walks
};

// Kinds 1 to 8. Kinds 2 to 5 are walked further than their first 300 bytes, so
// that much of the answer is copied: a reader sees every record the printer sent.
const TipoCaptura TiposCaptura[8] = {
    {&ecf::Tabela::RetornoAliquotas, "Capturando Alíquotas", BufferAliquotas, sizeof BufferAliquotas},
    {&ecf::Tabela::VerificaDescricaoFormasPagamento, "Capturando Meios de Pagamento", BufferFormasPagamento,
     sizeof BufferFormasPagamento},
    {&ecf::Tabela::LerAliquotasComIndice, "Capturando Alíquotas", BufferAliquotasIndice,
     sizeof BufferAliquotasIndice},
    {&ecf::Tabela::VerificaTotalizadoresNaoFiscaisEx, "Capturando Totalizadores Não Fiscais",
     BufferTotalizadoresNF, sizeof BufferTotalizadoresNF},
    {&ecf::Tabela::VerificaRelatorioGerencialProgMFD, "Capturando Relatório Gerencial",
     BufferRelatoriosGerenciais, sizeof BufferRelatoriosGerenciais},
    {&ecf::Tabela::VerificaFormasPagamento, "Capturando Totais Formas Pagamento", BufferTotaisFormasPagamento,
     sizeof BufferTotaisFormasPagamento},
    {&ecf::Tabela::TotaisVenda, "Capturando Totais Formas Pagamento", BufferTotaisVenda,
     sizeof BufferTotaisVenda},
    {&ecf::Tabela::VerificaRecebimentoNaoFiscalMFD, "Capturando Totais Não Fiscais", BufferRecebimentosNF,
     sizeof BufferRecebimentosNF},
};

} // namespace

void CapturaTabela(unsigned tipo)
{
    UltimoRetorno = 0;
    if (tipo < 1 || tipo > 8) {
        HabilitaTela(1);
        return;
    }
    const TipoCaptura &k = TiposCaptura[tipo - 1];
    TituloComando(QString::fromUtf8(k.titulo));
    IniciaComando();
    if (ecf::Driver)
        UltimoRetorno = ChamaDriverCurto([&k] { return (ecf::Driver->*k.funcao)(BufferRetorno); });
    // The copy is made whatever the result: BufferRetorno keeps the last answer.
    std::memcpy(k.buffer, BufferRetorno, size_t(k.bytes));
    HabilitaTela(1);
}

QString CampoBuffer(const char *buffer, int tamanho, int inicio, int largura)
{
    if (!buffer || inicio < 0 || largura <= 0 || inicio >= tamanho)
        return {};
    return De1252(buffer + inicio, qMin(largura, tamanho - inicio));
}

QString AliquotaCapturada(int i)
{
    return Campo(BufferAliquotas, i * 5, 4);
}
QString FormaPagamentoCapturada(int i)
{
    return Campo(BufferFormasPagamento, i * 17, 16);
}
QStringList AliquotasCapturadas()
{
    return Registros(BufferAliquotas, 20, 5, 4);
}
QStringList FormasPagamentoCapturadas()
{
    return Registros(BufferFormasPagamento, 20, 17, 16);
}
