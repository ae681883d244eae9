// Makes the README's screenshots (run by scripts/capturas.sh under a virtual display):
// the console on the bundled printer sells a receipt through its own menu, with an
// operator that presses OK in each dialog; then the main window is photographed, and
// the window that "Status" -> "ECF" shows; then the day ends with an X reading and the Z
// reduction, and the main window is photographed again as the printer refuses a new
// receipt on the same day.
//
// Usage: capturas OUTPUT_FOLDER
// Writes principal.png, status-ecf.png and primeiro-dia.png there. Exit status: 0 all
// made; 1 a command failed or a file could not be written; 2 the library could not be
// bound, or there is no display; 3 the status entry showed no window (status-ecf.png not made).
#include "BarraStatus.h"
#include "Declaracoes.h"
#include "Exibicao.h"
#include "Inicio.h"
#include "Operador.h"
#include "Subsistemas.h"
#include "TMaskEdit.h"
#include "principal.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QWindow>
#include <cstdio>
#include <deque>
#include <functional>

namespace {

void imprime(const QString &texto)
{
    std::fprintf(stderr, "capturas: %s\n", texto.toLocal8Bit().constData());
}

// The window manager's frame around `janela`: its ancestor just below the root window,
// as the X server tells (xwininfo); 0 while the window manager has not framed it.
WId moldura(QWidget &janela)
{
    const QRegularExpression raiz(QStringLiteral("Root window id: (0x[0-9a-f]+)"));
    const QRegularExpression pai(QStringLiteral("Parent window id: (0x[0-9a-f]+)"));
    WId id = janela.winId();
    for (int nivel = 0; nivel < 8; ++nivel) {
        QProcess xwininfo;
        xwininfo.start(QStringLiteral("xwininfo"),
                       {QStringLiteral("-tree"), QStringLiteral("-id"), QString::number(id)});
        if (!xwininfo.waitForFinished(5000))
            return 0;
        const QString texto = QString::fromLocal8Bit(xwininfo.readAllStandardOutput());
        const QString r = raiz.match(texto).captured(1), p = pai.match(texto).captured(1);
        if (r.isEmpty() || p.isEmpty())
            return 0;
        if (p == r)
            return id == janela.winId() ? 0 : id;
        id = p.toULongLong(nullptr, 16);
    }
    return 0;
}

// Waits for the window to be shown (and framed, when a window manager runs on X) and
// painted; returns its frame, 0 when it has none.
WId assenta(QWidget &janela)
{
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    QElapsedTimer relogio;
    relogio.start();
    WId quadro = 0;
    while (relogio.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        if (janela.windowHandle() && janela.windowHandle()->isExposed() &&
            (!x11 || (quadro = moldura(janela))))
            break;
    }
    relogio.restart();
    while (relogio.elapsed() < 600)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return quadro;
}

// The window as it shows on the screen, in the frame the window manager drew; without
// one, the window's own rendering.
QPixmap fotografa(QWidget &janela)
{
    if (const WId quadro = assenta(janela); quadro && janela.screen()) {
        QPixmap p = janela.screen()->grabWindow(quadro);
        if (p.width() >= janela.width() && p.height() >= janela.height())
            return p;
    }
    return janela.grab();
}

// Plays the operator: each modal showing gets the next action of the list (OK when
// none is left) and is closed by its close box if the action left it open.
class OperadorCapturas : public Operador {
public:
    using Acao = std::function<void(QDialog &)>;
    std::deque<Acao> acoes;
    int exibidos = 0;

    int exibeModal(QDialog &dialogo) override
    {
        ++exibidos;
        dialogo.setResult(QDialog::Rejected);
        dialogo.show();
        Acao acao = ok;
        if (!acoes.empty()) {
            acao = std::move(acoes.front());
            acoes.pop_front();
        }
        acao(dialogo);
        if (dialogo.isVisible())
            dialogo.close();
        return dialogo.result();
    }
    bool pergunta(QWidget *, const QString &texto) override
    {
        imprime(QStringLiteral("pergunta respondida com Não: ") + texto);
        return false;
    }
    void informa(QWidget *, const QString &texto) override { imprime(texto); }
    void erro(QWidget *, const QString &texto) override { imprime(QStringLiteral("erro: ") + texto); }
    bool abreArquivo(QWidget *, DialogoAbrir &) override { return false; }

    static void ok(QDialog &d)
    {
        if (auto *botao = d.findChild<QAbstractButton *>(QStringLiteral("BitBtn1")))
            botao->click();
    }
};

bool salva(const QPixmap &foto, const QString &arquivo)
{
    if (foto.isNull() || !foto.save(arquivo)) {
        imprime(QStringLiteral("não foi possível gravar ") + arquivo);
        return false;
    }
    imprime(QStringLiteral("gravado ") + arquivo);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (std::string motivo; !ExibicaoDisponivel(argc, argv, &motivo)) {
        AvisaSemExibicao("capturas", argv[0], motivo);
        return 2;
    }
    QApplication app(argc, argv);
    if (argc != 2) {
        imprime(QStringLiteral("uso: capturas PASTA_DE_SAIDA"));
        return 1;
    }
    // Before the console enters its working folder.
    const QDir saida(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    ConfiguraAplicacao();
    EntraPastaTrabalho();

    static ecf::Tabela tabela;
    if (!ecf::Liga(tabela).ok()) {
        imprime(
            QStringLiteral("não foi possível ligar a biblioteca %1").arg(QLatin1String(ecf::NomeBiblioteca)));
        return 2;
    }
    ecf::Driver = &tabela;

    OperadorCapturas operador;
    DefineOperador(&operador);
    TFormPrincipal janela;
    RegistraSubsistemas(janela);
    janela.show();
    assenta(janela);

    // A sale from the opening of the day to the paid receipt: three items, one in each
    // form of sale, the default discount of the closing, and two payments of 1,00.
    const auto valor = [](const char *texto) {
        return [texto](QDialog &d) {
            if (auto *campo = d.findChild<TMaskEdit *>(QStringLiteral("MaskEdit1")))
                campo->defineTexto(QString::fromLatin1(texto));
            OperadorCapturas::ok(d);
        };
    };
    const auto forma = [](const char *nome) {
        return [nome](QDialog &d) {
            if (auto *combo = d.findChild<QComboBox *>(QStringLiteral("ComboBox1")))
                combo->setEditText(QString::fromUtf8(nome));
            OperadorCapturas::ok(d);
        };
    };
    struct Passo {
        const char *menu;
        const char *entrada;
        OperadorCapturas::Acao acao;
    };
    const Passo venda[] = {
        {"Comunicação", "Abre Porta Serial", OperadorCapturas::ok},
        {"Início do Dia", "Abertura do dia", OperadorCapturas::ok},
        {"Cupom Fiscal", "Abre Cupom", OperadorCapturas::ok},
        {"Cupom Fiscal", "Vende Item", OperadorCapturas::ok},
        {"Cupom Fiscal", "Vende Item 3 decimais", OperadorCapturas::ok},
        {"Cupom Fiscal", "Vende Item Departamento", OperadorCapturas::ok},
        {"Cupom Fiscal", "Inicia Fechamento do Cupom", OperadorCapturas::ok},
        {"Cupom Fiscal", "Efetua Forma de Pagamento", valor("000000000001,00")},
        {"Cupom Fiscal", "Efetua Forma de Pagamento", forma("Cheque")},
        {"Cupom Fiscal", "Termina Fechamento Cupom", OperadorCapturas::ok},
    };
    const auto executa = [&](const auto &passos) {
        for (const Passo &p : passos) {
            QAction *acao = janela.acaoMenu({QString::fromUtf8(p.menu), QString::fromUtf8(p.entrada)});
            if (!acao) {
                imprime(QStringLiteral("o menu não tem %1 → %2")
                            .arg(QString::fromUtf8(p.menu), QString::fromUtf8(p.entrada)));
                return false;
            }
            operador.acoes = {p.acao};
            acao->trigger();
        }
        return true;
    };
    if (!executa(venda))
        return 1;
    if (janela.StatusBar1->texto(1) != QStringLiteral("Comando Executado com sucesso!")) {
        imprime(QStringLiteral("a venda não terminou: ") + janela.StatusBar1->texto(1));
        return 1;
    }
    if (!salva(fotografa(janela), saida.filePath(QStringLiteral("principal.png"))))
        return 1;

    // The ECF status window: photographed while it shows, then closed by its close box.
    bool gravada = false;
    operador.exibidos = 0;
    operador.acoes = {
        [&](QDialog &d) { gravada = salva(fotografa(d), saida.filePath(QStringLiteral("status-ecf.png"))); }};
    if (QAction *status = janela.acaoMenu({QStringLiteral("Status"), QStringLiteral("ECF")}))
        status->trigger();
    const bool semStatus = operador.exibidos == 0;
    if (semStatus)
        imprime(
            QStringLiteral("\"Status\" → \"ECF\" não mostrou nenhuma janela; status-ecf.png não foi feito"));

    // The end of the day: the X reading, the Z reduction, and a receipt the printer now
    // refuses until the next day ("63-BLOQUEIO POR RZ").
    const Passo fimDoDia[] = {
        {"Leituras Fiscais", "Leitura X", OperadorCapturas::ok},
        {"Encerramento do Dia", "Redução Z", OperadorCapturas::ok},
        {"Cupom Fiscal", "Abre Cupom", OperadorCapturas::ok},
    };
    if (!executa(fimDoDia))
        return 1;
    if (!janela.StatusBar2->texto(2).startsWith(QStringLiteral("63-"))) {
        imprime(QStringLiteral("a impressora não bloqueou depois da redução Z: ") +
                janela.StatusBar2->texto(2));
        return 1;
    }
    if (!salva(fotografa(janela), saida.filePath(QStringLiteral("primeiro-dia.png"))))
        return 1;
    if (semStatus)
        return 3;
    return gravada ? 0 : 1;
}
