// Every menu command against a hostile driver library, bound by the production
// binding: out-buffers full to their last byte with no NUL, texts by reference
// unterminated or null, integers and results out of every range. The operator first
// presses OK on every dialog, answers Yes and picks a file of garbage; then he
// abandons everything. The console never reads or writes past what it owns (the
// sanitized build of this test says so), and the main window always ends with its
// input and its normal cursor back.
#include "Declaracoes.h"
#include "FuncoesApoio.h"
#include "MenuReal.h"
#include "OperadorRoteirizado.h"
#include "Subsistemas.h"
#include "principal.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <climits>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct Perfil {
    const char *nome;
    int retorno;         // every function's result
    int inteiro;         // every integer output, the status bytes included
    int byte;            // what fills every text output
    bool referenciaNula; // texts by reference: null, or unterminated
    int comprimento;     // texts of this many bytes; -1: full, with no NUL
};

// clang-format off
const Perfil Perfis[] = {
    {"sucesso, inteiros maximos, letras",             1,       INT_MAX,           'X',  false, -1},
    {"sucesso, inteiros minimos, digitos, nulos",     1,       INT_MIN,           '9',  true,  -1},
    {"falha -1, status -1, bytes 0xFF",               -1,      -1,                0xFF, false, -1},
    {"nao executado, ST3 alem da tabela, controle",   0,       TotalMensagensST3, 0x01, true,  -1},
    {"codigo minimo, bit 8, separadores",             INT_MIN, 256,               ',',  false, -1},
    {"codigo maximo, bytes sem letra em 1252",        INT_MAX, 0x7FFF,            0x81, true,  -1},
    {"codigo 2, todos os bits, branco",               2,       -2,                ' ',  false, -1},
    {"sucesso, textos vazios",                        1,       0,                 'A',  false, 0},
    {"sucesso, textos de um digito",                  1,       5,                 '7',  false, 1},
};
// clang-format on

// The operator who accepts: OK on every dialog, Yes to every question, `arquivo` in every
// file dialog. When he does not accept, the scripted operator abandons everything.
class OperadorQueAceita : public OperadorRoteirizado {
public:
    bool aceita = true;
    QString arquivo;

    int exibeModal(QDialog &d) override
    {
        if (aceita)
            dialogos.push_back(&OperadorRoteirizado::ok);
        return OperadorRoteirizado::exibeModal(d);
    }
    bool pergunta(QWidget *pai, const QString &texto) override
    {
        if (aceita)
            respostas.push_back(true);
        return OperadorRoteirizado::pergunta(pai, texto);
    }
    bool abreArquivo(QWidget *pai, DialogoAbrir &d) override
    {
        if (aceita)
            arquivos.push_back(arquivo);
        return OperadorRoteirizado::abreArquivo(pai, d);
    }
};

class Hostil : public ::testing::TestWithParam<QStringList> {
protected:
    static void SetUpTestSuite()
    {
        const ecf::ResultadoLigacao r = ecf::Liga(tabela, BIBLIOTECA_HOSTIL);
        ASSERT_TRUE(r.ok()) << r.erroCarga;
        void *h = dlopen(BIBLIOTECA_HOSTIL, RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(h, nullptr);
        definePerfil = reinterpret_cast<void (*)(int, int, int, int, int)>(dlsym(h, "HostilPerfil"));
        ASSERT_NE(definePerfil, nullptr);
        // A file of garbage for every file the operator is asked for: NULs, bytes that
        // are no text in any code page, a line far longer than any screen.
        pasta = std::make_unique<QTemporaryDir>();
        QFile f(pasta->filePath(QStringLiteral("LIXO.TXT")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray lixo;
        for (int i = 0; i < 256; ++i)
            lixo.append(char(i));
        lixo.append(QByteArray(100000, '\x81'));
        f.write(lixo);
    }
    static void TearDownTestSuite() { pasta.reset(); }

    void SetUp() override { ecf::Driver = &tabela; }
    void TearDown() override
    {
        ecf::Driver = nullptr;
        UltimoRetorno = 0;
        ApagaIndicadores();
    }

    static ecf::Tabela tabela;
    static void (*definePerfil)(int, int, int, int, int);
    static std::unique_ptr<QTemporaryDir> pasta;
};

ecf::Tabela Hostil::tabela;
void (*Hostil::definePerfil)(int, int, int, int, int) = nullptr;
std::unique_ptr<QTemporaryDir> Hostil::pasta;

TEST_P(Hostil, ComandoSobrevive)
{
    const QStringList &caminho = GetParam();
    for (const Perfil &p : Perfis)
        for (const bool aceita : {true, false}) {
            SCOPED_TRACE(std::string(p.nome) + (aceita ? ", OK e Sim" : ", caixa de fechar"));
            definePerfil(p.retorno, p.inteiro, p.byte, p.referenciaNula, p.comprimento);
            OperadorQueAceita operador;
            operador.aceita = aceita;
            operador.arquivo = pasta->filePath(QStringLiteral("LIXO.TXT"));
            {
                TFormPrincipal janela;
                RegistraSubsistemas(janela);
                QAction *acao = janela.acaoMenu(caminho);
                ASSERT_NE(acao, nullptr);
                acao->trigger();
                EXPECT_TRUE(TelaHabilitada());
                EXPECT_EQ(janela.cursor().shape(), Qt::ArrowCursor);
                EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
                // Whatever the driver answered, the log holds text only.
                EXPECT_FALSE(janela.Memo1->toPlainText().contains(QChar(0)));
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Menu, Hostil, ::testing::ValuesIn(ComandosDoMenu()),
                         [](const ::testing::TestParamInfo<QStringList> &i) { return NomeComando(i.param); });

} // namespace
