/*
 * Turns the panel's arguments into a Pedido and carries out the requests that open no window.
 * LeArgumentos walks the list once. It accepts "--option value" and "--option=value", checks each
 * value and records the action through Pede, filling in the default folder afterwards.
 * ExecutaSemJanela then dispatches on that action to Estado, Exporta or Mostra. Each works through
 * one Loja built on the chosen folder and reports failures on stderr with exit status 2. Help is
 * answered before any Loja exists, and the window action is refused here.
 */
#include "LinhaDeComando.h"

#include "Exportacao.h"
#include "Loja.h"

#include <QGuiApplication>
#include <QRegularExpression>

#include <cstdio>
#include <memory>

namespace painel {

namespace {

// Parses a non-negative decimal number into `v` and checks that it lies in [minimo, maximo]. The
// pattern allows only 1 to 12 digits, so signs, spaces and empty text are refused and the
// conversion cannot overflow. Leading zeros are fine: "007" gives 7. `v` is written even when the
// range check then fails.
bool Inteiro(const QString &texto, long long minimo, long long maximo, long long &v)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,12}$"));
    if (!digitos.match(texto).hasMatch())
        return false;
    v = texto.toLongLong();
    return v >= minimo && v <= maximo;
}

// The action an option asks for; a second, different one is a mistake.
bool Pede(Pedido &p, Acao a, const QString &opcao, QString &erro)
{
    // Janela is the starting value and means no action chosen yet. Asking again for the same
    // action is allowed, so --estado, --gaveta, --demora and --proxima-recusa combine, while
    // --mostra after --estado fails here.
    if (p.acao != Acao::Janela && p.acao != a) {
        erro = QStringLiteral("%1 não pode ser usada com as outras opções dadas").arg(opcao);
        return false;
    }
    p.acao = a;
    return true;
}

void Erro(const QString &texto)
{
    std::fprintf(stderr, "exemplo-vendrel-painel: %s\n", qUtf8Printable(texto));
}

QString Lista(const QList<int> &v)
{
    QStringList r;
    for (int x : v)
        r << QString::number(x);
    return r.join(QLatin1Char(','));
}

// Prints the store's summary as one "name: value" line per entry, in the fixed order below, for
// scripts to read. An unreadable store gives its message and status 2.
int Mostra(Loja &loja)
{
    QString erro;
    const std::optional<Resumo> r = loja.LeResumo(erro);
    if (!r) {
        Erro(erro);
        return 2;
    }
    // Empty lists become "normal" or "nenhuma" and a pid of 0 becomes "livre", so no value is ever
    // printed blank.
    const QList<QPair<const char *, QString>> linhas = {
        {"pasta", loja.pasta()},
        {"coo", r->coo},
        {"ccf", r->ccf},
        {"gnf", r->gnf},
        {"crz", r->crz},
        {"cro", r->cro},
        {"cfd", r->cfd},
        {"grande-total", r->grandeTotal},
        {"venda-bruta-dia", r->vendaBrutaDia},
        {"dia", r->estadoDia},
        {"documento", r->documentoEmCurso},
        {"relogio", r->relogio},
        {"desvio-relogio", QString::number(r->desvioRelogioS)},
        {"numero-serie", r->numeroSerie},
        {"estados", r->estados.isEmpty() ? QStringLiteral("normal") : r->estados.join(QLatin1Char(','))},
        {"gaveta", r->gavetaAberta ? QStringLiteral("aberta") : QStringLiteral("fechada")},
        {"demora", QString::number(r->demoraMs)},
        {"proxima-recusa", r->proximaRecusa.isEmpty() ? QStringLiteral("nenhuma") : Lista(r->proximaRecusa)},
        {"ultima-recusa", r->ultimaRecusa.isEmpty() ? QStringLiteral("nenhuma") : r->ultimaRecusa},
        {"porta", r->pidPorta ? r->programaPorta : QStringLiteral("livre")},
        {"porta-pid", QString::number(r->pidPorta)},
    };
    QString texto;
    for (const auto &[nome, valor] : linhas)
        texto += QString::fromLatin1(nome) + QStringLiteral(": ") + valor + QLatin1Char('\n');
    std::fputs(qUtf8Printable(texto), stdout);
    return 0;
}

int Estado(Loja &loja, const Pedido &p)
{
    QString erro;
    // The changes go in this order and && stops at the first failure, leaving that call's message
    // in `erro`. Changes already written by earlier calls stay written. A field at its default
    // (false, negative, empty) skips its call.
    const bool ok = (!p.defineEstados || loja.DefineEstados(p.estados, erro)) &&
                    (!p.fechaGaveta || loja.FechaGaveta(erro)) &&
                    (p.demoraMs < 0 || loja.DefineDemora(p.demoraMs, erro)) &&
                    (p.proximaRecusa.isEmpty() || loja.DefineProximaRecusa(p.proximaRecusa, erro));
    if (!ok) {
        Erro(erro);
        return 2;
    }
    return 0;
}

int Exporta(Loja &loja, const Pedido &p)
{
    QString erro;
    // Opening the store first reports a missing or foreign store before any GUI application is
    // created.
    if (!loja.Abre(erro)) {
        Erro(erro);
        return 2;
    }
    // The export draws the paper, which needs a GUI application; without a screen,
    // the offscreen one.
    std::unique_ptr<QGuiApplication> app;
    if (!QGuiApplication::instance()) {
        // The offscreen platform is forced only when no platform was chosen and neither an X11 nor
        // a Wayland display is set, so an explicit QT_QPA_PLATFORM or a real display is respected.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // QGuiApplication keeps references to argc and argv, so they are static to outlive `app`.
        // The unique_ptr destroys the application when Exporta returns, and an existing instance
        // is used as it is.
        static int argc = 1;
        static char nome[] = "exemplo-vendrel-painel";
        static char *argv[] = {nome, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    if (!ExportaDocumentos(loja.pasta(), p.cooDe, p.cooAte, p.arquivo, erro)) {
        Erro(erro);
        return 2;
    }
    return 0;
}

} // namespace

bool LeArgumentos(const QStringList &argumentos, Pedido &p, QString &erro)
{
    // Starts from a default Pedido so nothing from an earlier request remains. A later value of
    // the same option replaces an earlier one.
    p = Pedido{};
    for (int i = 0; i < argumentos.size(); ++i) {
        QString opcao = argumentos[i];
        // Only options starting with "--" split at their first '='. "--demora=50" becomes option
        // "--demora" with attached value "50", while "-h=1" stays whole and is reported as
        // unknown.
        std::optional<QString> valorJunto;
        if (const int igual = opcao.indexOf(QLatin1Char('='));
            opcao.startsWith(QLatin1String("--")) && igual > 0) {
            valorJunto = opcao.mid(igual + 1);
            opcao.truncate(igual);
        }
        // Gives the option its value: the attached one, otherwise the next argument, which it
        // consumes by advancing i. An option at the end with nothing after it is an error.
        const auto valor = [&](QString &v) {
            if (valorJunto) {
                v = *valorJunto;
                return true;
            }
            if (i + 1 >= argumentos.size()) {
                erro = QStringLiteral("falta o valor de %1").arg(opcao);
                return false;
            }
            v = argumentos[++i];
            return true;
        };
        // For options that take no value, an attached "=..." is an error.
        const auto semValor = [&] {
            if (valorJunto)
                erro = QStringLiteral("%1 não leva valor").arg(opcao);
            return !valorJunto;
        };
        QString v;
        // Returning at once means arguments after --help are never checked, though an error in one
        // before it has already stopped the parse.
        if (opcao == QLatin1String("--help") || opcao == QLatin1String("-h")) {
            if (!semValor())
                return false;
            p.acao = Acao::Ajuda; // wins over everything else
            return true;
        } else if (opcao == QLatin1String("--pasta")) {
            if (!valor(v))
                return false;
            if (v.isEmpty()) {
                erro = QStringLiteral("--pasta pede uma pasta");
                return false;
            }
            p.pasta = v;
        } else if (opcao == QLatin1String("--estado")) {
            // The list replaces any earlier --estado. "normal", with or without surrounding
            // spaces, leaves it empty with defineEstados set, which later clears every state.
            if (!valor(v) || !Pede(p, Acao::Estado, opcao, erro))
                return false;
            const QStringList nomes = v.split(QLatin1Char(','));
            p.defineEstados = true;
            p.estados.clear();
            if (v.trimmed() == QLatin1String("normal"))
                continue;
            // Each name is trimmed and must be one of Loja::NomesEstados. A repeated name is kept
            // once, so "sem-papel, sem-papel" yields a single entry.
            for (const QString &n : nomes) {
                const QString nome = n.trimmed();
                if (!Loja::NomesEstados().contains(nome)) {
                    erro =
                        QStringLiteral("estado desconhecido \"%1\" em --estado (os estados: %2, ou normal)")
                            .arg(nome, Loja::NomesEstados().join(QStringLiteral(", ")));
                    return false;
                }
                if (!p.estados.contains(nome))
                    p.estados << nome;
            }
        } else if (opcao == QLatin1String("--gaveta")) {
            if (!valor(v) || !Pede(p, Acao::Estado, opcao, erro))
                return false;
            if (v != QLatin1String("fechada")) {
                erro = QStringLiteral("--gaveta aceita só \"fechada\" (a gaveta abre por comando, com Aciona "
                                      "Gaveta)");
                return false;
            }
            p.fechaGaveta = true;
        } else if (opcao == QLatin1String("--demora")) {
            long long ms = 0;
            if (!valor(v) || !Pede(p, Acao::Estado, opcao, erro))
                return false;
            // The regex refuses a sign, so a given delay is never negative, which keeps -1 meaning
            // unchanged.
            if (!Inteiro(v, 0, 60000, ms)) {
                erro = QStringLiteral("--demora pede milissegundos, de 0 a 60000: \"%1\"").arg(v);
                return false;
            }
            p.demoraMs = int(ms);
        } else if (opcao == QLatin1String("--proxima-recusa")) {
            if (!valor(v) || !Pede(p, Acao::Estado, opcao, erro))
                return false;
            // Parsing stops at the first part that is not a number from 0 to 255, so both counts
            // must be four. "6,4,1,1" gives [6,4,1,1], "6,4,1" fails on three parts and
            // "6,300,1,1" stops with one parsed.
            const QStringList b = v.split(QLatin1Char(','));
            QList<int> st;
            for (const QString &x : b) {
                long long n = 0;
                if (!Inteiro(x.trimmed(), 0, 255, n))
                    break;
                st << int(n);
            }
            if (b.size() != 4 || st.size() != 4) {
                erro =
                    QStringLiteral("--proxima-recusa pede ACK,ST1,ST2,ST3, quatro números de 0 a 255: \"%1\"")
                        .arg(v);
                return false;
            }
            p.proximaRecusa = st;
        } else if (opcao == QLatin1String("--exporta")) {
            if (!valor(v) || !Pede(p, Acao::Exporta, opcao, erro))
                return false;
            // This check runs after valor. In "--exporta 12-15 f.pdf", i now points at the range
            // and the file must follow it; with "--exporta=12-15" the file is the very next
            // argument.
            if (i + 1 >= argumentos.size()) {
                erro = QStringLiteral("--exporta pede COO[-COO] e o arquivo: --exporta 12-15 cupons.pdf");
                return false;
            }
            // "12-15" gives de 12 and ate 15, and a single "12" is used for both. "15-12", "12-"
            // and "1-2-3" are refused: the end must not be below the start, each part must be
            // digits and at most one dash is allowed.
            const QStringList faixa = v.split(QLatin1Char('-'));
            long long de = 0, ate = 0;
            if (faixa.size() > 2 || !Inteiro(faixa[0], 1, 999999, de) ||
                !Inteiro(faixa.size() == 2 ? faixa[1] : faixa[0], 1, 999999, ate) || ate < de) {
                erro = QStringLiteral(
                           "--exporta: \"%1\" não é um COO nem uma faixa COO-COO crescente (de 1 a 999999)")
                           .arg(v);
                return false;
            }
            p.cooDe = de;
            p.cooAte = ate;
            // The file argument is consumed even when its suffix is then refused. The suffix test
            // ignores case, so "A.PDF" passes.
            p.arquivo = argumentos[++i];
            if (!p.arquivo.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) &&
                !p.arquivo.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
                erro = QStringLiteral("--exporta: o arquivo \"%1\" deve terminar em .png (imagem) ou .pdf")
                           .arg(p.arquivo);
                return false;
            }
        } else if (opcao == QLatin1String("--mostra")) {
            if (!semValor() || !Pede(p, Acao::Mostra, opcao, erro))
                return false;
        } else {
            // A leftover word that does not start with '-' is reported as an unexpected argument
            // rather than an unknown option.
            erro = opcao.startsWith(QLatin1Char('-')) ? QStringLiteral("opção desconhecida: %1").arg(opcao)
                                                      : QStringLiteral("argumento inesperado: %1").arg(opcao);
            return false;
        }
    }
    // The default folder is filled in only after the loop, so --pasta anywhere in the list wins;
    // an empty --pasta was already refused above.
    if (p.pasta.isEmpty())
        p.pasta = Loja::PastaPadrao();
    return true;
}

QString Uso()
{
    return QStringLiteral(
        "Uso: exemplo-vendrel-painel [--pasta PASTA] [OPÇÃO...]\n"
        "\n"
        "O painel da impressora embutida (libtalorix.so): sem opção, a janela com o papel\n"
        "como sai da impressora e a impressora num relance. Com as opções abaixo, não abre\n"
        "janela: muda os estados da impressora, exporta documentos ou mostra o estado, para\n"
        "scripts e testes de outros programas. A mudança vale a partir da próxima chamada do\n"
        "programa que usa a impressora.\n"
        "\n"
        "  --pasta PASTA          a impressora cuja memória (impressora.db) está em PASTA\n"
        "                         (padrão: a da biblioteca, $XDG_DATA_HOME/exemplo-vendrel)\n"
        "  --estado LISTA         o estado físico passa a ser exatamente os estados da lista,\n"
        "                         separados por vírgula:\n"
        "                           pouco-papel           os documentos saem; o status diz\n"
        "                                                 \"Pouco papel\" (ST1 64)\n"
        "                           sem-papel             o que imprime é recusado (ST1 128,\n"
        "                                                 ST3 11); o documento aberto continua\n"
        "                                                 quando o papel volta\n"
        "                           tampa-aberta          o que imprime é recusado (ST1 8, ST3 12)\n"
        "                           erro-mecanismo        o que imprime é recusado (ST1 8, ST3 10)\n"
        "                           desligada             toda chamada responde 0, como antes de\n"
        "                                                 abrir a porta; a porta continua com o\n"
        "                                                 programa que a abriu\n"
        "                           erro-relogio          o que imprime é recusado (ST1 32, ST3 57)\n"
        "                           memoria-fiscal-cheia  a redução Z é recusada (ST2 64, ST3 51)\n"
        "                           erro-memoria          todo comando é recusado (ST2 32, ST3 61)\n"
        "  --estado normal        limpa todos os estados\n"
        "  --gaveta fechada       fecha a gaveta (aberta por Aciona Gaveta)\n"
        "  --demora MS            cada resposta leva MS milissegundos (0 a 60000; 0: sem demora)\n"
        "  --proxima-recusa ACK,ST1,ST2,ST3\n"
        "                         o próximo comando é recusado com esses bytes de status\n"
        "                         (de 0 a 255), por exemplo 6,4,1,1 para \"Comando inexistente\"\n"
        "  --exporta COO[-COO] ARQUIVO\n"
        "                         os documentos desses COO como imagem (.png) ou PDF (.pdf),\n"
        "                         como a janela os exporta\n"
        "  --mostra               contadores, estado do dia, estados físicos e quem está com a\n"
        "                         porta, um \"nome: valor\" por linha\n"
        "  -h, --help             esta ajuda\n"
        "\n"
        "--estado, --gaveta, --demora e --proxima-recusa podem ir juntas; --exporta e --mostra\n"
        "vão sozinhas. Saída: 0 feito; 2 com uma mensagem quando a memória da impressora não\n"
        "pode ser usada ou um argumento está errado.\n");
}

int ExecutaSemJanela(const Pedido &p)
{
    // Help is answered before a Loja is built, so it works even when the folder does not exist.
    if (p.acao == Acao::Ajuda) {
        std::fputs(qUtf8Printable(Uso()), stdout);
        return 0;
    }
    // Each action opens the store itself, through Abre or LeResumo, so building the Loja here
    // touches no file.
    Loja loja(p.pasta);
    switch (p.acao) {
    case Acao::Estado:
        return Estado(loja, p);
    case Acao::Exporta:
        return Exporta(loja, p);
    case Acao::Mostra:
        return Mostra(loja);
    // Acao::Janela lands here, because a window request has no windowless form.
    default:
        Erro(QStringLiteral("nada a fazer sem janela"));
        return 2;
    }
}

} // namespace painel
