// The toolkit's own dialogs speak the desktop's language through Qt's translations,
// while the question boxes keep the buttons the program names.
#include "Inicio.h"
#include "Operador.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QLocale Portugues(QLocale::Portuguese, QLocale::Brazil);

// Runs `olha` on the modal window of that kind once its modal loop shows it; `olha`
// answers it.
template <class Janela> void QuandoAparecer(std::function<void(Janela &)> olha)
{
    auto *vez = new QTimer;
    vez->setInterval(10);
    QObject::connect(vez, &QTimer::timeout, [vez, olha, tentativas = 0]() mutable {
        auto *j = qobject_cast<Janela *>(QApplication::activeModalWidget());
        if (!j && ++tentativas < 500)
            return;
        vez->stop();
        vez->deleteLater();
        if (!j) {
            ADD_FAILURE() << "no modal window shown";
            return;
        }
        olha(*j);
    });
    vez->start();
}

class Idioma : public ::testing::Test {
protected:
    ~Idioma() override { TraduzDialogosQt(QLocale::c()); }
};

// Loaded for Portuguese, Qt's texts are Portuguese; for a language Qt has no
// translation of, the earlier one goes and English comes back.
TEST_F(Idioma, TraducaoDoQtCarregadaETrocada)
{
    const char *contexto = "QFileDialog";
    const char *texto = "Look in:";
    ASSERT_TRUE(TraduzDialogosQt(Portugues)) << "qt6-translations-l10n is missing: run scripts/deps.sh";
    EXPECT_NE(QCoreApplication::translate(contexto, texto), QString::fromLatin1(texto));
    EXPECT_FALSE(TraduzDialogosQt(QLocale::c()));
    EXPECT_EQ(QCoreApplication::translate(contexto, texto), QString::fromLatin1(texto));
}

// The real file-open dialog in Portuguese: its Open button is no longer "Open".
TEST_F(Idioma, DialogoDeArquivoNaLinguaDaArea)
{
    ASSERT_TRUE(TraduzDialogosQt(Portugues));
    QTemporaryDir pasta;
    QString abrir;
    QuandoAparecer<QFileDialog>([&abrir](QFileDialog &d) {
        if (auto *botoes = d.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox")))
            if (QPushButton *b = botoes->button(QDialogButtonBox::Open))
                abrir = b->text();
        d.reject();
    });
    DialogoAbrir dialogo;
    dialogo.pastaInicial = pasta.path();
    Operador real;
    real.abreArquivo(nullptr, dialogo);
    EXPECT_FALSE(abrir.isEmpty());
    EXPECT_NE(abrir.remove(QLatin1Char('&')), QStringLiteral("Open"));
}

// The question box keeps Yes and No whatever language Qt speaks, and answers by them.
TEST_F(Idioma, PerguntaMantemYesENo)
{
    ASSERT_TRUE(TraduzDialogosQt(Portugues));
    Operador real;
    for (const QMessageBox::StandardButton resposta : {QMessageBox::Yes, QMessageBox::No}) {
        QStringList botoes;
        QuandoAparecer<QMessageBox>([&botoes, resposta](QMessageBox &caixa) {
            for (QAbstractButton *b : caixa.buttons())
                botoes << b->text();
            caixa.button(resposta)->click();
        });
        const bool sim = real.pergunta(nullptr, QStringLiteral("Deseja abrir o arquivo RETORNO.TXT?"));
        EXPECT_EQ(sim, resposta == QMessageBox::Yes);
        botoes.sort();
        EXPECT_EQ(botoes, (QStringList{QStringLiteral("&No"), QStringLiteral("&Yes")}));
    }
}

} // namespace
