// The fiscal data files on the bundled library, bound through the production
// binding: two days with a sale and a Z reduction each, then every file command
// through the menu, each file found where its Windows-style path maps to, offered,
// opened in the viewer and holding the days' records.
#include "BarraStatus.h"
#include "Caminhos.h"
#include "Comandos.h"
#include "Declaracoes.h"
#include "FuncoesApoio.h"
#include "Impressao.h"
#include "Inicio.h"
#include "OperadorRoteirizado.h"
#include "Retorno.h"
#include "Subsistemas.h"
#include "TMaskEdit.h"
#include "principal.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using O = OperadorRoteirizado;

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

QString local(const QString &windows)
{
    return QString::fromStdString(ecf::MapeiaCaminho(windows.toStdString()));
}

QByteArray bytes(const QString &windows)
{
    QFile f(local(windows));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A file's text as the viewer shows it: code page 1252, lines ended by LF.
QString texto(const QString &windows)
{
    return De1252(bytes(windows)).replace(S("\r\n"), S("\n"));
}

QStringList linhasQueComecam(const QString &windows, const QString &inicio)
{
    QStringList r;
    for (const QString &l : texto(windows).split(QLatin1Char('\n')))
        if (l.startsWith(inicio))
            r << l;
    return r;
}

// Types over a field of the dialog.
void escreve(QDialog &d, const char *nome, const QString &texto)
{
    auto *m = d.findChild<QLineEdit *>(QString::fromLatin1(nome));
    ASSERT_NE(m, nullptr) << nome;
    if (auto *mascara = qobject_cast<TMaskEdit *>(m))
        mascara->defineTexto(texto);
    else
        m->setText(texto);
}
void clica(QDialog &d, const char *nome)
{
    auto *b = d.findChild<QAbstractButton *>(QString::fromLatin1(nome));
    ASSERT_NE(b, nullptr) << nome;
    b->click();
}

// The scripted operator, who can also meet Qt's own file dialog: with `dialogoReal`
// set, the file-open dialog is the program's real one (the non-native dialog, which
// runs offscreen) and the script's next choice is made on its widgets: Open on the
// name it proposes (O::Abrir), a name typed before Open, or Cancel (nullopt).
class OperadorComDialogo : public OperadorRoteirizado {
public:
    bool dialogoReal = false;

    bool abreArquivo(QWidget *pai, DialogoAbrir &dialogo) override
    {
        if (!dialogoReal)
            return OperadorRoteirizado::abreArquivo(pai, dialogo);
        pastasAbrir << dialogo.pastaInicial;
        nomesAbrir << dialogo.nomeArquivo;
        std::optional<QString> escolha;
        if (!arquivos.empty()) {
            escolha = arquivos.front();
            arquivos.pop_front();
        }
        // The dialog is met once its modal loop runs.
        auto *vez = new QTimer;
        vez->setInterval(10);
        QObject::connect(vez, &QTimer::timeout, [this, vez, escolha, tentativas = 0]() mutable {
            QFileDialog *d = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *f = qobject_cast<QFileDialog *>(w); f && f->isVisible())
                    d = f;
            if (!d && ++tentativas < 500)
                return;
            vez->stop();
            vez->deleteLater();
            if (!d) {
                ADD_FAILURE() << "no file dialog shown";
                return;
            }
            atende(*d, escolha);
        });
        vez->start();
        return Operador::abreArquivo(pai, dialogo);
    }

private:
    void atende(QFileDialog &d, const std::optional<QString> &escolha)
    {
        auto *nome = d.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        auto *botoes = d.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        if (!nome || !botoes) {
            ADD_FAILURE() << "not Qt's own file dialog";
            d.reject();
            return;
        }
        vistasAbrir << d.directory().absolutePath() + QLatin1Char('|') + nome->text();
        if (!escolha) {
            botoes->button(QDialogButtonBox::Cancel)->click();
            return;
        }
        if (!escolha->isEmpty())
            nome->setText(*escolha);
        botoes->button(QDialogButtonBox::Open)->click();
        if (d.isVisible()) {
            ADD_FAILURE() << "Open did not close the dialog on " << nome->text().toStdString();
            d.reject();
        }
    }
};

class ArquivosFiscais : public ::testing::Test {
protected:
    ArquivosFiscais()
    {
        // A brand-new printer and drive of the test's own; bare names go to the working folder.
        qputenv("XDG_DATA_HOME", dados_.path().toLocal8Bit());
        anterior_ = QDir::currentPath();
        QDir::setCurrent(trabalho_.path());
        qunsetenv("TALORIX_TRACE");
        qunsetenv("TALORIX_SCRIPT");
        static ecf::Tabela tabela;
        const ecf::ResultadoLigacao r = ecf::Liga(tabela);
        EXPECT_TRUE(r.ok()) << r.erroCarga;
        ecf::Driver = &tabela;
        janela = std::make_unique<TFormPrincipal>();
        RegistraSubsistemas(*janela);
    }
    ~ArquivosFiscais() override
    {
        janela.reset();
        ecf::Driver = nullptr;
        qunsetenv("TALORIX_RELOGIO");
        QDir::setCurrent(anterior_);
    }

    // Chooses the menu entry; gives the log lines it added.
    QStringList menu(const QStringList &caminho)
    {
        const int antes = janela->Memo1->toPlainText().split(QLatin1Char('\n')).size();
        QAction *a = janela->acaoMenu(caminho);
        EXPECT_NE(a, nullptr) << caminho.join(QLatin1Char('/')).toStdString();
        if (a)
            a->trigger();
        EXPECT_TRUE(TelaHabilitada());
        EXPECT_EQ(janela->cursor().shape(), Qt::ArrowCursor);
        EXPECT_TRUE(operador.dialogos.empty());
        EXPECT_TRUE(operador.respostas.empty());
        return janela->Memo1->toPlainText().split(QLatin1Char('\n')).mid(antes);
    }

    // One fiscal day with the printer's clock moved by `segundos`: a sale, then its Z reduction.
    void dia(int segundos)
    {
        qputenv("TALORIX_RELOGIO", QByteArray::number(segundos));
        EXPECT_EQ(Drv().AbreCupom(Txt(QString())), 1);
        EXPECT_EQ(Drv().VendeItem(Txt(S("7890000001234")), Txt(S("Caneta azul")), Txt(S("1800")), Txt(S("I")),
                                  Txt(S("0002")), 2, Txt(S("000001,50")), Txt(S("%")), Txt(S("0000"))),
                  1);
        EXPECT_EQ(Drv().IniciaFechamentoCupom(Txt(S("D")), Txt(S("$")), Txt(S("0000"))), 1);
        EXPECT_EQ(Drv().EfetuaFormaPagamento(Txt(S("Dinheiro")), Txt(S("00000000000300"))), 1);
        EXPECT_EQ(Drv().TerminaFechamentoCupom(Txt(S("Obrigado"))), 1);
        EXPECT_EQ(Drv().ReducaoZ(Txt(QString()), Txt(QString())), 1);
    }

    // The offer after a command: the question asked, Yes, the file-open dialog
    // cancelled, so that the preset name is what the viewer loads.
    void aceita()
    {
        operador.respostas.push_back(true);
        operador.arquivos.push_back(std::nullopt);
    }
    // The viewer shows the file `windows` exactly as it is on disk, under the name
    // the offer loaded (the preset name when the dialog was cancelled).
    void abriu(const QString &windows, const QString &titulo = {})
    {
        TFormRetorno &v = *janela->FormRetorno();
        EXPECT_TRUE(v.isVisible());
        EXPECT_EQ(v.windowTitle(), titulo.isEmpty() ? windows : titulo);
        EXPECT_FALSE(texto(windows).isEmpty()) << windows.toStdString();
        EXPECT_EQ(v.RichEdit1->toPlainText(), texto(windows));
        EXPECT_TRUE(operador.erros.isEmpty());
        v.hide();
    }

    QTemporaryDir dados_, trabalho_;
    QString anterior_;
    OperadorComDialogo operador;
    std::unique_ptr<TFormPrincipal> janela;
};

TEST_F(ArquivosFiscais, DoisDiasECadaArquivo)
{
    menu({S("Comunicação"), S("Abre Porta Serial")});
    const QDate hoje = QDate::currentDate(), ontem = hoje.addDays(-1);
    dia(-86400);
    dia(0);
    const QString movimento = S("Movimento Gravado ECF");

    // Serial readings into RETORNO.TXT of the working folder.
    aceita();
    EXPECT_EQ(menu({movimento, S("Leitura X Serial")}), QStringList{S("Leitura X Serial:1")});
    EXPECT_TRUE(QFileInfo::exists(trabalho_.filePath(S("RETORNO.TXT"))));
    abriu(S("RETORNO.TXT"));

    operador.dialogos.push_back([&](QDialog &d) {
        escreve(d, "MaskEdit1", ontem.toString(S("dd/MM/yy")));
        clica(d, "RBCompleta");
        O::ok(d);
    });
    aceita();
    EXPECT_EQ(menu({movimento, S("Leitura Memória Fiscal Serial"), S("Por Data MFD")}),
              (QStringList{S("Leitura da Memória Fiscal Serial por Data MFD:1"), QString()}));
    abriu(S("RETORNO.TXT"));
    const QStringList movimentos = linhasQueComecam(S("RETORNO.TXT"), S("MOVIMENTO:"));
    ASSERT_EQ(movimentos.size(), 2);
    EXPECT_TRUE(movimentos[0].endsWith(ontem.toString(S("dd/MM/yyyy"))));
    EXPECT_TRUE(movimentos[1].endsWith(hoje.toString(S("dd/MM/yyyy"))));

    operador.dialogos.push_back([&](QDialog &d) {
        escreve(d, "MaskEdit1", S("0002"));
        O::ok(d);
    });
    aceita();
    EXPECT_EQ(menu({movimento, S("Leitura Memória Fiscal Serial"), S("Por Redução")}),
              (QStringList{S("Leitura da Memória Fiscal Serial por Reducao:1"), QString()}));
    abriu(S("RETORNO.TXT"));
    EXPECT_EQ(linhasQueComecam(S("RETORNO.TXT"), S("CRZ:")),
              QStringList{S("CRZ:               0002 CRO:               0001")});

    // A date left with blanks: refused and analysed, nothing offered, the earlier file intact.
    const QByteArray anterior = bytes(S("RETORNO.TXT"));
    operador.dialogos.push_back([&](QDialog &d) {
        escreve(d, "MaskEdit1", S("31/12/  "));
        O::ok(d);
    });
    const int perguntas = operador.perguntas.size();
    const QStringList recusa = menu({movimento, S("Leitura Memória Fiscal Serial"), S("Por Data")});
    ASSERT_EQ(recusa.size(), 5);
    EXPECT_NE(recusa[0], S("Leitura da Memória Fiscal Serial por Data:1"));
    EXPECT_TRUE(recusa[2].startsWith(S("RetornoImpressoraMFD:")));
    EXPECT_EQ(operador.perguntas.size(), perguntas);
    EXPECT_EQ(bytes(S("RETORNO.TXT")), anterior);

    // Printed readings go to the paper roll.
    operador.dialogos.push_back(O::ok);
    EXPECT_EQ(menu({S("Leituras Fiscais"), S("Leitura da Memória Fiscal"), S("Por Redução MFD")}),
              (QStringList{S("Leitura da Memória Fiscal por Reducao:1"), QString()}));
    operador.dialogos.push_back(O::ok);
    EXPECT_EQ(menu({S("Leituras Fiscais"), S("Leitura da Memória Fiscal"), S("Por Data")}),
              (QStringList{S("Leitura da Memória Fiscal por Data:1"), QString()}));

    aceita();
    EXPECT_EQ(menu({S("Status"), S("Mapa Resumo MFD")}), QStringList{S("Mapa Resumo MFD:1")});
    abriu(S("RETORNO.TXT"));
    EXPECT_EQ(linhasQueComecam(S("RETORNO.TXT"), S("CRZ: 0002")).size(), 1);

    const QString sintegra = S("Sintegra");
    aceita();
    EXPECT_EQ(menu({sintegra, S("Registros Tipo 60")}), QStringList{S("Registros Tipo 60:1")});
    abriu(S("SINTEGRA.TXT"));
    const QString dia = hoje.toString(S("yyyyMMdd"));
    EXPECT_EQ(linhasQueComecam(S("SINTEGRA.TXT"), S("60M") + dia).size(), 1);
    aceita();
    EXPECT_EQ(menu({sintegra, S("RelatórioTipo 60 Mestre")}),
              (QStringList{S("Travar Teclado1"), S("Registros Tipo 60 Mestre:1"), S("Travar Teclado1")}));
    abriu(S("SINTEGRA.TXT"));
    aceita();
    EXPECT_EQ(menu({sintegra, S("Relatório Tipo 60 Analítico")}),
              QStringList{S("Registros Tipo 60 Analítico:1")});
    abriu(S("SINTEGRA.TXT"));
    aceita();
    EXPECT_EQ(menu({sintegra, S("Relatório Tipo 60 Analítico MFD")}),
              QStringList{S("Registros Tipo 60 Analítico MFD:1")});
    abriu(S("SINTEGRA.TXT"));
    for (const char *registro : {"60A", "60D", "60I"})
        EXPECT_EQ(linhasQueComecam(S("SINTEGRA.TXT"), S(registro) + dia).size(), 1) << registro;

    // The month's file where "Arquivo:" put it, offered by that name.
    operador.dialogos.push_back([&](QDialog &d) {
        escreve(d, "Edit1", S("C:\\KORVA\\MES.TXT"));
        escreve(d, "MaskEdit1", hoje.toString(S("MM")));
        escreve(d, "MaskEdit2", hoje.toString(S("yy")));
        O::ok(d);
    });
    aceita();
    EXPECT_EQ(menu({sintegra, S("Relatório Sintegra MFD")}),
              (QStringList{S("Relatório Sintegra MFD:1"), QString()}));
    EXPECT_EQ(operador.perguntas.last(), S("Deseja abrir o arquivo MES.TXT?"));
    abriu(S("C:\\KORVA\\MES.TXT"));
    const QString mes = S("C:\\KORVA\\MES.TXT");
    EXPECT_TRUE(texto(mes).startsWith(S("10")));
    EXPECT_EQ(linhasQueComecam(mes, S("11")).size(), 1);
    EXPECT_EQ(linhasQueComecam(mes, S("60M")).size(), ontem.month() == hoje.month() ? 2 : 1);
    EXPECT_EQ(linhasQueComecam(mes, S("90")).size(), 1);

    operador.dialogos.push_back([&](QDialog &d) {
        for (const char *c : {"CheckBox1", "CheckBox2", "CheckBox3"})
            d.findChild<QCheckBox *>(QString::fromLatin1(c))->setChecked(true);
        O::ok(d);
    });
    EXPECT_EQ(menu({movimento, S("Download")}),
              (QStringList{S("Download Software Basico:1"), S("Download Memoria de Fita-Detalhe:1"),
                           S("Download Memoria Fiscal:1")}));
    EXPECT_EQ(bytes(S("C:\\KORVA\\SB.BIN")).left(4), QByteArray("TXSB"));
    EXPECT_EQ(bytes(S("C:\\KORVA\\MFD.TXT")).left(4), QByteArray("TXMD"));
    EXPECT_EQ(bytes(S("C:\\KORVA\\MF.BIN")).left(4), QByteArray("TXMF"));

    // The journal formatted: its image downloaded first, only when it is not there.
    const QString fita = S("C:\\KORVA\\TX010000000000012345.TXT");
    for (bool presente : {false, true}) {
        SCOPED_TRACE(presente);
        EXPECT_EQ(QFileInfo::exists(local(S("C:\\KORVA\\MFD.BIN"))), presente);
        operador.dialogos.push_back(O::ok);
        aceita();
        const QStringList formato = {S("Formato Dados MFD:1"), QString()};
        EXPECT_EQ(menu({movimento, S("Formato Dados MFD")}),
                  presente ? formato : QStringList{S("Download MFD:1")} + formato);
        abriu(fita);
        EXPECT_TRUE(texto(fita).contains(S("Caneta azul")));
    }

    const QString saida = S("C:\\KORVA\\SAIDA.TXT");
    operador.dialogos.push_back([&](QDialog &d) {
        clica(d, "RB_LMF");
        clica(d, "RB_CRZ");
        O::ok(d);
    });
    aceita();
    EXPECT_EQ(menu({movimento, S("Captura Documentos MFD")}),
              (QStringList{S("Captura Documentos:1"), QString()}));
    abriu(saida);
    EXPECT_EQ(linhasQueComecam(saida, S("0001 ") + ontem.toString(S("dd/MM/yyyy"))).size(), 1);
    EXPECT_EQ(linhasQueComecam(saida, S("0002 ") + hoje.toString(S("dd/MM/yyyy"))).size(), 1);

    operador.dialogos.push_back([&](QDialog &d) {
        escreve(d, "MaskEdit1", ontem.toString(S("dd/MM/yy")));
        escreve(d, "MaskEdit2", hoje.toString(S("dd/MM/yy")));
        O::ok(d);
    });
    aceita();
    EXPECT_EQ(menu({S("COTEPE"), S("Tabela Mercadorias e Serviços")}),
              (QStringList{S("Tabelas de Mercadorias e Serviços:1"), QString()}));
    abriu(saida);
    const QStringList item = linhasQueComecam(saida, S("7890000001234"));
    ASSERT_EQ(item.size(), 1);
    EXPECT_TRUE(item[0].contains(S("6,00")));

    // A destination whose folder cannot be made (a file stands in its place): refused
    // and analysed, nothing offered, the file in the way intact.
    const QByteArray tabela = bytes(saida);
    operador.dialogos.push_back([&](QDialog &d) {
        escreve(d, "Edit1", saida + S("\\T.TXT"));
        O::ok(d);
    });
    const int ofertas = operador.perguntas.size();
    const QStringList semPasta = menu({S("COTEPE"), S("Tabela Mercadorias e Serviços")});
    ASSERT_EQ(semPasta.size(), 5);
    EXPECT_NE(semPasta[0], S("Tabelas de Mercadorias e Serviços:1"));
    EXPECT_TRUE(semPasta[2].startsWith(S("RetornoImpressoraMFD:")));
    EXPECT_EQ(operador.perguntas.size(), ofertas);
    EXPECT_EQ(bytes(saida), tabela);

    // The reproduction downloads the fiscal memory first when its image is not there.
    QFile::remove(local(S("C:\\KORVA\\MF.BIN")));
    operador.dialogos.push_back(O::ok);
    aceita();
    EXPECT_EQ(menu({S("COTEPE"), S("Reproduzir Memória Fiscal MFD")}),
              (QStringList{S("Download MF:1"), S("Reproduzir Memória Fiscal MFD:1"), QString()}));
    EXPECT_EQ(bytes(S("C:\\KORVA\\MF.BIN")).left(4), QByteArray("TXMF"));
    abriu(S("C:\\KORVA\\ARQUIVO.TXT"));
    EXPECT_TRUE(texto(S("C:\\KORVA\\ARQUIVO.TXT")).startsWith(S("E01")));

    const QString cat52 = QString::fromLatin1(PastaCotepe) + S("\\TX010000000000012345_") +
                          hoje.toString(S("yyyyMMdd")) + S(".TXT");
    operador.dialogos.push_back([&](QDialog &d) {
        escreve(d, "MaskEdit1", hoje.toString(S("dd/MM/yyyy")));
        O::ok(d);
    });
    operador.respostas.push_back(true);
    operador.arquivos.push_back(local(cat52)); // picked in the dialog: a local path
    EXPECT_EQ(menu({S("COTEPE"), S("Gera Registros CAT 52 MFD")}),
              (QStringList{S("Gera Registros CAT 52 MFD:1"), QString()}));
    abriu(cat52, local(cat52));
    EXPECT_TRUE(texto(cat52).startsWith(S("E01")));
    EXPECT_EQ(linhasQueComecam(cat52, S("E12")).size(), 1);
    // From now on the file-open dialog starts in the CAT 52 folder.
    aceita();
    menu({movimento, S("Leitura X Serial")});
    abriu(S("RETORNO.TXT"));
    EXPECT_EQ(operador.pastasAbrir.mid(operador.pastasAbrir.size() - 2),
              (QStringList{QString::fromLatin1(PastaCotepe), QString::fromLatin1(PastaCotepe)}));
}

// The offers as a person meets them: Qt's own file dialog, Yes, then Open on the name
// the dialog proposes, and the viewer shows the file the command wrote. Then the CAT 52
// offer after those Opens: its folder, the name left as a name, and the later offers.
TEST_F(ArquivosFiscais, CadaOfertaAbreComODialogoReal)
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // As the program does: bare names meet in the folder "C:\KORVA" maps to.
    ASSERT_TRUE(EntraPastaTrabalho());
    menu({S("Comunicação"), S("Abre Porta Serial")});
    const QDate hoje = QDate::currentDate(), ontem = hoje.addDays(-1);
    dia(-86400);
    dia(0);
    operador.dialogoReal = true;

    const QString movimento = S("Movimento Gravado ECF"), lmf = S("Leitura Memória Fiscal Serial");
    const QString sintegra = S("Sintegra"), cotepe = S("COTEPE");
    const QString saida = S("C:\\KORVA\\SAIDA.TXT");
    struct Oferta {
        QStringList menu;
        O::AcaoDialogo dialogo; // the command's own dialog, if it has one
        QString arquivo;        // the file written, as the command names it
    };
    const std::vector<Oferta> ofertas = {
        {{movimento, S("Leitura X Serial")}, nullptr, S("RETORNO.TXT")},
        {{movimento, lmf, S("Por Data")}, O::ok, S("RETORNO.TXT")},
        {{movimento, lmf, S("Por Data MFD")}, O::ok, S("RETORNO.TXT")},
        {{movimento, lmf, S("Por Redução")}, O::ok, S("RETORNO.TXT")},
        {{movimento, lmf, S("Por Redução MFD")}, O::ok, S("RETORNO.TXT")},
        {{S("Cheque"), S("Leitura Leiautes Cheques")}, nullptr, S("RETORNO.TXT")},
        {{S("Status"), S("Mapa Resumo MFD")}, nullptr, S("RETORNO.TXT")},
        {{sintegra, S("Registros Tipo 60")}, nullptr, S("SINTEGRA.TXT")},
        {{sintegra, S("RelatórioTipo 60 Mestre")}, nullptr, S("SINTEGRA.TXT")},
        {{sintegra, S("Relatório Tipo 60 Analítico")}, nullptr, S("SINTEGRA.TXT")},
        {{sintegra, S("Relatório Tipo 60 Analítico MFD")}, nullptr, S("SINTEGRA.TXT")},
        {{sintegra, S("Relatório Sintegra MFD")},
         [&](QDialog &d) {
             escreve(d, "MaskEdit1", hoje.toString(S("MM")));
             escreve(d, "MaskEdit2", hoje.toString(S("yy")));
             O::ok(d);
         },
         S("C:\\KORVA\\SINTEGRA.TXT")},
        {{movimento, S("Formato Dados MFD")}, O::ok, S("C:\\KORVA\\TX010000000000012345.TXT")},
        {{movimento, S("Captura Documentos MFD")},
         [&](QDialog &d) {
             clica(d, "RB_LMF");
             clica(d, "RB_CRZ");
             O::ok(d);
         },
         saida},
        {{cotepe, S("Tabela Mercadorias e Serviços")},
         [&](QDialog &d) {
             escreve(d, "MaskEdit1", ontem.toString(S("dd/MM/yy")));
             escreve(d, "MaskEdit2", hoje.toString(S("dd/MM/yy")));
             O::ok(d);
         },
         saida},
        {{cotepe, S("Reproduzir Memória Fiscal MFD")}, O::ok, S("C:\\KORVA\\ARQUIVO.TXT")},
    };
    TFormRetorno &v = *janela->FormRetorno();
    for (const Oferta &o : ofertas) {
        SCOPED_TRACE(o.menu.join(QLatin1Char('/')).toStdString());
        const QFileInfo escrito(QDir::current().absoluteFilePath(local(o.arquivo)));
        QFile::remove(escrito.filePath()); // what the viewer shows is this command's file
        if (o.dialogo)
            operador.dialogos.push_back(o.dialogo);
        operador.respostas.push_back(true);
        operador.arquivos.push_back(O::Abrir);
        menu(o.menu);
        // The dialog showed the file's own folder and its bare name.
        ASSERT_FALSE(operador.vistasAbrir.isEmpty());
        EXPECT_EQ(operador.vistasAbrir.last(), escrito.path() + S("|") + escrito.fileName());
        EXPECT_TRUE(operador.erros.isEmpty()) << operador.erros.join(S("; ")).toStdString();
        operador.erros.clear();
        EXPECT_TRUE(v.isVisible());
        EXPECT_EQ(v.windowTitle(), escrito.filePath());
        EXPECT_FALSE(texto(o.arquivo).isEmpty());
        EXPECT_EQ(v.RichEdit1->toPlainText(), texto(o.arquivo));
        v.hide();
    }

    // CAT 52 after an Open: its folder, and the name the last offer left, as a name.
    const QString pasta = QDir::current().absoluteFilePath(local(QString::fromLatin1(PastaCotepe)));
    const QString registros = S("TX010000000000012345_") + hoje.toString(S("yyyyMMdd")) + S(".TXT");
    operador.dialogos.push_back([&](QDialog &d) {
        escreve(d, "MaskEdit1", hoje.toString(S("dd/MM/yyyy")));
        O::ok(d);
    });
    operador.respostas.push_back(true);
    operador.arquivos.push_back(registros);
    menu({cotepe, S("Gera Registros CAT 52 MFD")});
    EXPECT_EQ(operador.vistasAbrir.last(), pasta + S("|ARQUIVO.TXT"));
    EXPECT_EQ(v.windowTitle(), pasta + S("/") + registros);
    EXPECT_TRUE(v.RichEdit1->toPlainText().startsWith(S("E01")));
    EXPECT_TRUE(operador.erros.isEmpty());
    v.hide();

    // From then on a bare name is proposed in the CAT 52 folder; cancelled, the preset
    // name is loaded from the working folder. A name with a drive letter opens in its own folder.
    operador.respostas.push_back(true);
    operador.arquivos.push_back(std::nullopt);
    menu({movimento, S("Leitura X Serial")});
    EXPECT_EQ(operador.vistasAbrir.last(), pasta + S("|RETORNO.TXT"));
    abriu(S("RETORNO.TXT"));
    operador.dialogos.push_back([&](QDialog &d) {
        clica(d, "RB_LMF");
        clica(d, "RB_CRZ");
        O::ok(d);
    });
    operador.respostas.push_back(true);
    operador.arquivos.push_back(O::Abrir);
    menu({movimento, S("Captura Documentos MFD")});
    const QFileInfo capturado(QDir::current().absoluteFilePath(local(saida)));
    EXPECT_EQ(operador.vistasAbrir.last(), capturado.path() + S("|SAIDA.TXT"));
    abriu(saida, capturado.filePath());
}

} // namespace
