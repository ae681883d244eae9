// Receipt opening, consumer identification and item sale, through the menu, the
// scripted operator and the recording driver.
#include "AumentaDescricao.h"
#include "BarraStatus.h"
#include "CPF.h"
#include "Subsistemas.h"
#include "TMaskEdit.h"
#include "TabelaComandos.h"
#include "UnidadeMedida.h"
#include "VendeItem.h"
#include "VendeItem3.h"
#include "VendeItemD.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <functional>
#include <string>

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}
QStringList cupom(const char *entrada)
{
    return {u("Cupom Fiscal"), u(entrada)};
}

using Acao = std::function<void(QDialog &)>;

// Types `texto` into a field as the keyboard does, one key at a time, where the cursor is.
void teclas(QWidget *campo, const QString &texto)
{
    for (QChar c : texto) {
        const bool quebra = c == QLatin1Char('\n');
        QKeyEvent tecla(QEvent::KeyPress, quebra ? Qt::Key_Return : 0, Qt::NoModifier,
                        quebra ? QStringLiteral("\r") : QString(c));
        QApplication::sendEvent(campo, &tecla);
    }
}

// The operator's acts on a dialog, by control name.
Acao escreve(const char *nome, QString texto)
{
    return [nome, texto](QDialog &d) {
        QWidget *w = d.findChild<QWidget *>(QString::fromLatin1(nome));
        ASSERT_NE(w, nullptr) << nome;
        if (auto *m = qobject_cast<TMaskEdit *>(w); m && m->modelo().temMascara()) {
            m->setCursorPosition(0); // a masked field is typed over from its start
        } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
            e->clear();
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(w)) {
            memo->clear();
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            c->lineEdit()->clear();
            w = c->lineEdit();
        }
        teclas(w, texto);
    };
}
Acao clica(const char *nome)
{
    return [nome](QDialog &d) {
        ASSERT_NE(d.findChild<QAbstractButton *>(QString::fromLatin1(nome)), nullptr) << nome;
        OperadorRoteirizado::clica(d, QString::fromLatin1(nome));
    };
}
const Acao ok = [](QDialog &d) { OperadorRoteirizado::ok(d); };
// Several acts in turn; the dialog is closed by its close box afterwards if it is still open.
Acao faz(std::vector<Acao> acoes)
{
    return [acoes](QDialog &d) {
        for (const Acao &a : acoes)
            a(d);
    };
}

// An answer of the tax-rate capture: one record of five bytes per code ("" for an empty
// record), the fifth a separator, NUL up to 300 bytes.
std::string tabelaAliquotas(const QStringList &codigos)
{
    std::string r(300, '\0');
    for (int i = 0; i < codigos.size(); ++i) {
        const QByteArray b = codigos[i].toLatin1();
        r.replace(size_t(i) * 5, size_t(b.size()), b.constData(), size_t(b.size()));
        r[size_t(i) * 5 + 4] = ',';
    }
    return r;
}

class Venda : public TabelaComandos {
protected:
    Venda()
    {
        aliquotas({u("1800"), u("1200"), u("0700")});
        confereBarra2 = true; // the tables' cases run on a console as at start-up
    }

    // What the printer answers from now on when its tax rates are captured.
    void aliquotas(const QStringList &codigos, int ret = 1)
    {
        driver.respondeSempre("ECF_RetornoAliquotas", DriverFalso::Resposta{ret, {tabelaAliquotas(codigos)}});
    }
    // A console as at start-up, for the next case of a table.
    void reinicia()
    {
        janela.reset();
        janela = std::make_unique<TFormPrincipal>();
        RegistraSubsistemas(*janela);
        driver.limpa();
        operador_.titulosDialogos.clear();
    }
    // The menu entry, with the operator doing `acao` in the dialog it shows (null: close box).
    void escolhe(const QStringList &entrada, const Acao &acao)
    {
        if (acao)
            operador_.dialogos.push_back(acao);
        else
            operador_.dialogos.push_back(OperadorRoteirizado::fecha);
        menu(entrada);
    }
    // The argument bytes of the last call of `fn`.
    QByteArray argumento(const std::string &fn, size_t i) const
    {
        for (auto g = driver.gravadas().rbegin(); g != driver.gravadas().rend(); ++g)
            if (g->fn == fn)
                return g->args.at(i).bytes;
        ADD_FAILURE() << fn << " not called";
        return {};
    }
    void janelaLivre()
    {
        EXPECT_TRUE(TelaHabilitada());
        EXPECT_EQ(janela->cursor().shape(), Qt::ArrowCursor);
    }
};

// ---- one table per part ----------------------------------------------------------------

const QString TituloCPF = QString::fromUtf8("Informe o CPF ou CNPJ para registro no CF");

// The printer answers `ret` to the receipt's and the sale's commands.
std::function<void(Roteiro &)> responde(int ret)
{
    return [ret](Roteiro &r) {
        for (const char *fn : {"ECF_AbreCupom", "ECF_AbreCupomMFD", "ECF_IdentificaConsumidor",
                               "ECF_AumentaDescricaoItem", "ECF_UsaUnidadeMedida", "ECF_VendeItem",
                               "ECF_VendeItemTresDecimais", "ECF_VendeItemDepartamento"})
            r.driver.respondeSempre(fn, DriverFalso::Resposta{ret, {}});
    };
}

TEST_F(Venda, AberturaEIdentificacao)
{
    // Each case on a console as at start-up; asked, the printer's status is 6, 2, 1, 7.
    antesDeCada = [this] {
        reinicia();
        driver.status(6, 2, 1, 7);
    };
    roda({
        {.caso = "abre cupom com o CPF inicial",
         .menu = cupom("Abre Cupom"),
         .operador = ok,
         .mostrado = {TituloCPF},
         .chamadas = {u("ECF_AbreCupom(\"1234567890\")")},
         .log = {u("Abre Cupom:1"), u("")},
         .barra0 = u("Abre Cupom"),
         .barra1 = u("Comando Executado com sucesso!")},
        {.caso = "abre cupom fechado pela caixa", .menu = cupom("Abre Cupom"), .mostrado = {TituloCPF}},
        {.caso = "abre cupom não executado",
         .menu = cupom("Abre Cupom"),
         .operador = ok,
         .prepara = responde(0),
         .mostrado = {TituloCPF},
         .chamadas = {u("ECF_AbreCupom(\"1234567890\")")},
         .log = {u("Abre Cupom:0"), u("")},
         .barra0 = u("Abre Cupom"),
         .barra1 = u("Comando não executado!")},
        // An emptied field is no marker: the call goes out, with no text at all.
        {.caso = "abre cupom com o campo esvaziado",
         .menu = cupom("Abre Cupom"),
         .operador = faz({escreve("Edit1", u("")), ok}),
         .mostrado = {TituloCPF},
         .chamadas = {u("ECF_AbreCupom(null)")},
         .log = {u("Abre Cupom:1"), u("")},
         .barra0 = u("Abre Cupom"),
         .barra1 = u("Comando Executado com sucesso!")},
        {.caso = "abre cupom MFD com o CNPJ digitado",
         .menu = cupom("Abre Cupom MFD"),
         .operador = faz({escreve("Edit1", u("12.345.678/0001-90")), ok}),
         .mostrado = {TituloCPF},
         .chamadas = {u(
             "ECF_AbreCupomMFD(\"12.345.678/0001-90\", \"Nome do Consumidor\", \"Endereço do Consumidor\")")},
         .log = {u("Abre Cupom:1"), u("")},
         .barra0 = u("Abre Cupom"),
         .barra1 = u("Comando Executado com sucesso!")},
        {.caso = "abre cupom MFD fechado pela caixa",
         .menu = cupom("Abre Cupom MFD"),
         .mostrado = {TituloCPF}},
        // Name, address, then CPF/CNPJ.
        {.caso = "identifica consumidor com nome e endereço digitados",
         .menu = cupom("Identifica Consumidor"),
         .operador = faz({escreve("Edit2", u("Maria")), escreve("Edit3", u("Rua A, 1")), ok}),
         .mostrado = {TituloCPF},
         .chamadas = {u("ECF_IdentificaConsumidor(\"Maria\", \"Rua A, 1\", \"1234567890\")")},
         .log = {u("Identifica Consumidor:1"), u("")},
         .barra0 = u("Identifica Consumidor"),
         .barra1 = u("Comando Executado com sucesso!")},
        // Called all the same, with the slots as start-up left them: no texts.
        {.caso = "identifica consumidor fechado pela caixa",
         .menu = cupom("Identifica Consumidor"),
         .mostrado = {TituloCPF},
         .chamadas = {u("ECF_IdentificaConsumidor(null, null, null)")},
         .log = {u("Identifica Consumidor:1"), u("")},
         .barra0 = u("Identifica Consumidor"),
         .barra1 = u("Comando Executado com sucesso!")},
        // A refusal is analysed: the status query's lines follow the command's.
        {.caso = "abre cupom MFD recusado: registra antes de analisar",
         .menu = cupom("Abre Cupom MFD"),
         .operador = ok,
         .prepara = responde(-27),
         .mostrado = {TituloCPF},
         .chamadas =
             {u("ECF_AbreCupomMFD(\"1234567890\", \"Nome do Consumidor\", \"Endereço do Consumidor\")"),
              u("ECF_RetornoImpressoraMFD(out, out, out, out)")},
         .log = {u("Abre Cupom:-27"), u(""), u("RetornoImpressoraMFD:1"), u("Estado=6 - 2 - 1 - 7"), u("")},
         .barra0 = u("Abre Cupom"),
         .barra1 = u(" "),
         .barra2 = {u("2-Cupom Fiscal Aberto"), u("1-Comando não executado"), u("7-CUPOM FISCAL ABERTO")}},
    });
}

TEST_F(Venda, VendaDeItens)
{
    const QString captura = u("ECF_RetornoAliquotas(out)");
    const QString item = u("\"78900000012345\", \"Descrição do produto\", \"1800\"");
    const QString item3 = u("\"78900000012345\", \"Descrição do produto com 201 caracteres\", \"1800\"");
    const QString itemD = u("\"12345678901234567901234567890123456790123456789\", "
                            "\"Descrição do produto com 201 caracteres\", \"1800\"");
    const QStringList venda = {u(""), u("VendeItem:1"), u("")};
    const QStringList venda3 = {u(""), u("Vende Item 3 decimais:1"), u("")};
    const QStringList vendaD = {u(""), u("Vende Item Departamento:1"), u("")};
    const char *sucesso = "Comando Executado com sucesso!";
    // Each case on a console as at start-up, the printer with two tax rates; asked, its
    // status is 6, 2, 9, 17.
    antesDeCada = [this] {
        reinicia();
        aliquotas({u("1800"), u("1200")});
        driver.status(6, 2, 9, 17);
    };
    roda({
        {.caso = "aumenta descrição com o texto inicial",
         .menu = cupom("Aumenta Descrição Item"),
         .operador = ok,
         .mostrado = {u("Descricao Complementar")},
         .chamadas = {u("ECF_AumentaDescricaoItem(\"Insira a descrição do produto\")")},
         .log = {u("Aumenta Descrição Item:1"), u("")},
         .barra0 = u("Aumenta Descricao Item"),
         .barra1 = u(sucesso)},
        // Typed lines go out joined by CR LF.
        {.caso = "aumenta descrição com duas linhas",
         .menu = cupom("Aumenta Descrição Item"),
         .operador = faz({escreve("Memo1", u("Lata 350 ml\nsabor limão")), ok}),
         .mostrado = {u("Descricao Complementar")},
         .chamadas = {u("ECF_AumentaDescricaoItem(\"Lata 350 ml\r\nsabor limão\")")},
         .log = {u("Aumenta Descrição Item:1"), u("")},
         .barra0 = u("Aumenta Descricao Item"),
         .barra1 = u(sucesso)},
        // Called all the same: no OK yet in this run, so no text.
        {.caso = "aumenta descrição fechado pela caixa",
         .menu = cupom("Aumenta Descrição Item"),
         .mostrado = {u("Descricao Complementar")},
         .chamadas = {u("ECF_AumentaDescricaoItem(null)")},
         .log = {u("Aumenta Descrição Item:1"), u("")},
         .barra0 = u("Aumenta Descricao Item"),
         .barra1 = u(sucesso)},
        {.caso = "unidade de medida inicial",
         .menu = cupom("Usa Unidade de Medida"),
         .operador = ok,
         .mostrado = {u("Usa Unidade de Medida")},
         .chamadas = {u("ECF_UsaUnidadeMedida(\"KG\")")},
         .log = {u("Usa Unidade Medida:1"), u("")},
         .barra0 = u("Usa Unidade Medida"),
         .barra1 = u(sucesso)},
        {.caso = "unidade de medida digitada além do limite",
         .menu = cupom("Usa Unidade de Medida"),
         .operador = faz({escreve("Edit1", u("LTX")), ok}),
         .mostrado = {u("Usa Unidade de Medida")},
         .chamadas = {u("ECF_UsaUnidadeMedida(\"LT\")")},
         .log = {u("Usa Unidade Medida:1"), u("")},
         .barra0 = u("Usa Unidade Medida"),
         .barra1 = u(sucesso)},
        {.caso = "unidade de medida fechada pela caixa",
         .menu = cupom("Usa Unidade de Medida"),
         .mostrado = {u("Usa Unidade de Medida")}},
        // The ordinary sale as it starts: whole quantity, 2 decimals, a discount of eight digits.
        {.caso = "venda com os valores iniciais",
         .menu = cupom("Vende Item"),
         .operador = ok,
         .mostrado = {u("Vende Item")},
         .chamadas = {captura, u("ECF_VendeItem(%1, \"I\", \"0001\", 2, \"000001,00\", \"$\", \"00000000\")")
                                   .arg(item)},
         .log = venda,
         .barra0 = u("Vende Item"),
         .barra1 = u(sucesso)},
        {.caso = "venda fracionária, 3 decimais, desconto percentual",
         .menu = cupom("Vende Item"),
         .operador = faz({clica("RBFracao"), clica("RB_3Decimais"), clica("RB_Desconto_percentual"), ok}),
         .mostrado = {u("Vende Item")},
         .chamadas = {captura, u("ECF_VendeItem(%1, \"F\", \"0001,000\", 3, \"00001,000\", \"%\", \"0100\")")
                                   .arg(item)},
         .log = venda,
         .barra0 = u("Vende Item"),
         .barra1 = u(sucesso)},
        // Clicking the kind already chosen still resets its field; back to whole and 2 decimals.
        {.caso = "venda de volta a inteira e 2 decimais",
         .menu = cupom("Vende Item"),
         .operador = faz({clica("RBFracao"), clica("RB_3Decimais"), clica("RB_Desconto_valor"),
                          clica("RBInteira"), clica("RB_2Decimais"), ok}),
         .mostrado = {u("Vende Item")},
         .chamadas = {captura, u("ECF_VendeItem(%1, \"I\", \"0001\", 2, \"000001,00\", \"$\", \"000001,00\")")
                                   .arg(item)},
         .log = venda,
         .barra0 = u("Vende Item"),
         .barra1 = u(sucesso)},
        // Typed values, a typed tax-rate code, the comma kept.
        {.caso = "venda com os valores digitados",
         .menu = cupom("Vende Item"),
         .operador =
             faz({escreve("Edit1", u("123")), escreve("Edit2", u("Café")), escreve("ComboBox1", u("T05")),
                  escreve("MaskEdit1", u("0012")), escreve("MaskEdit2", u("00002599")), ok}),
         .mostrado = {u("Vende Item")},
         .chamadas = {captura,
                      u("ECF_VendeItem(\"123\", \"Café\", \"T05\", \"I\", \"0012\", 2, \"000025,99\", \"$\", "
                        "\"00000000\")")},
         .log = venda,
         .barra0 = u("Vende Item"),
         .barra1 = u(sucesso)},
        // Closed without a sale: the capture only; its texts stay in the status bar.
        {.caso = "venda fechada pela caixa",
         .menu = cupom("Vende Item"),
         .mostrado = {u("Vende Item")},
         .chamadas = {captura},
         .barra0 = u("Capturando Alíquotas"),
         .barra1 = u("Aguarde ...")},
        // A refused sale: its lines, then the status query's.
        {.caso = "venda recusada: registra antes de analisar",
         .menu = cupom("Vende Item"),
         .operador = ok,
         .prepara = responde(-2),
         .mostrado = {u("Vende Item")},
         .chamadas =
             {captura,
              u("ECF_VendeItem(%1, \"I\", \"0001\", 2, \"000001,00\", \"$\", \"00000000\")").arg(item),
              u("ECF_RetornoImpressoraMFD(out, out, out, out)")},
         .log = {u(""), u("VendeItem:-2"), u(""), u("RetornoImpressoraMFD:1"), u("Estado=6 - 2 - 9 - 17"),
                 u("")},
         .barra0 = u("Vende Item"),
         .barra1 = u(" "),
         .barra2 = {u("2-Cupom Fiscal Aberto"), u("9-Comando não executado"),
                    u("17-CUPOM FISCAL SEM ITEM VENDIDO")}},
        {.caso = "venda 3 decimais com os valores iniciais",
         .menu = cupom("Vende Item 3 decimais"),
         .operador = ok,
         .mostrado = {u("Vende Item 3 decimais")},
         .chamadas = {captura, u("ECF_VendeItemTresDecimais(%1, \"0001\", \"00001,000\", \"A\", \"0000\")")
                                   .arg(item3)},
         .log = venda3,
         .barra0 = u("Vende Item 3 decimais"),
         .barra1 = u(sucesso)},
        {.caso = "venda 3 decimais com desconto e descrição de duas linhas",
         .menu = cupom("Vende Item 3 decimais"),
         .operador = faz({clica("RB_TipoTaxa_desconto"), escreve("MaskEdit3", u("0150")),
                          escreve("MemoDescricao", u("A\nB")), ok}),
         .mostrado = {u("Vende Item 3 decimais")},
         .chamadas = {captura, u("ECF_VendeItemTresDecimais(\"78900000012345\", \"A\r\nB\", \"1800\", "
                                 "\"0001\", \"00001,000\", "
                                 "\"D\", \"0150\")")},
         .log = venda3,
         .barra0 = u("Vende Item 3 decimais"),
         .barra1 = u(sucesso)},
        // The show step reports the capture as a command's end.
        {.caso = "venda 3 decimais fechada pela caixa",
         .menu = cupom("Vende Item 3 decimais"),
         .mostrado = {u("Vende Item 3 decimais")},
         .chamadas = {captura},
         .barra0 = u("Capturando Alíquotas"),
         .barra1 = u(sucesso)},
        // Price before quantity, surcharge before discount, both without their comma.
        {.caso = "venda por departamento com os valores iniciais",
         .menu = cupom("Vende Item Departamento"),
         .operador = ok,
         .mostrado = {u("Vende Item Departamento")},
         .chamadas =
             {captura,
              u("ECF_VendeItemDepartamento(%1, \"000001000\", \"0001000\", \"0000000000\", \"0000000000\", "
                "\"00\", \"UN\")")
                  .arg(itemD)},
         .log = vendaD,
         .barra0 = u("Vende Item departamento"),
         .barra1 = u(sucesso)},
        {.caso = "venda por departamento com os valores digitados",
         .menu = cupom("Vende Item Departamento"),
         .operador = faz({escreve("MaskEdit1", u("2,5")), escreve("MaskEdit2", u("1.234")),
                          escreve("MaskEdit3", u("0000001234")), escreve("MaskEdit4", u("0000000050")),
                          escreve("MaskEdit5", u("07")), escreve("Edit2", u("kg")), ok}),
         .mostrado = {u("Vende Item Departamento")},
         .chamadas =
             {captura,
              u("ECF_VendeItemDepartamento(%1, \"1.234\", \"2,5\", \"0000001234\", \"0000000050\", \"07\", "
                "\"kg\")")
                  .arg(itemD)},
         .log = vendaD,
         .barra0 = u("Vende Item departamento"),
         .barra1 = u(sucesso)},
        {.caso = "venda por departamento fechada pela caixa",
         .menu = cupom("Vende Item Departamento"),
         .mostrado = {u("Vende Item Departamento")},
         .chamadas = {captura},
         .barra0 = u("Capturando Alíquotas"),
         .barra1 = u("Aguarde ...")},
    });
}

// ---- the consumer dialog -----------------------------------------------------------------

TEST_F(Venda, ConsumidorFormasEPersistencia)
{
    auto *cpf = janela->janela<TFormCPF>();
    ASSERT_NE(cpf, nullptr);
    bool nomeVisivel = false, enderecoVisivel = false;
    auto olha = [&](QDialog &d) {
        nomeVisivel = d.findChild<QWidget *>(u("Edit2"))->isVisible() &&
                      d.findChild<QWidget *>(u("Label2"))->isVisible();
        enderecoVisivel = d.findChild<QWidget *>(u("Edit3"))->isVisible() &&
                          d.findChild<QWidget *>(u("Label3"))->isVisible();
    };

    // MFD opening: the full form; the operator clears the name and types a CPF.
    escolhe(cupom("Abre Cupom MFD"),
            faz({olha, escreve("Edit1", u("111.222.333-44")), escreve("Edit2", u("")), ok}));
    EXPECT_TRUE(nomeVisivel);
    EXPECT_TRUE(enderecoVisivel);
    EXPECT_EQ(cpf->Height(), 170);
    EXPECT_EQ(cpf->height(), 170 - 27);

    // Plain opening: the short form, which still copies the hidden name and address.
    janela->Parametros.NomeConsumidor = u("x");
    janela->Parametros.EnderecoConsumidor = u("y");
    escolhe(cupom("Abre Cupom"), faz({olha, escreve("Edit3", u("Rua B")), ok}));
    EXPECT_FALSE(nomeVisivel);
    EXPECT_FALSE(enderecoVisivel);
    EXPECT_EQ(cpf->Height(), 105);
    EXPECT_EQ(cpf->height(), 105 - 27);
    EXPECT_EQ(janela->Parametros.CpfCnpj, u("111.222.333-44")); // what was typed last time
    EXPECT_EQ(janela->Parametros.NomeConsumidor, u(""));
    EXPECT_EQ(janela->Parametros.EnderecoConsumidor, u("Rua B"));
    EXPECT_EQ(driver.chamadas().last(), u("ECF_AbreCupom(\"111.222.333-44\")"));

    // The identification is made even after a close box, with the last OK's values...
    escolhe(cupom("Identifica Consumidor"), nullptr);
    EXPECT_EQ(driver.chamadas().last(), u("ECF_IdentificaConsumidor(null, \"Rua B\", \"111.222.333-44\")"));
    // ... unless an opening closed without OK left its marker: it goes as an empty text.
    escolhe(cupom("Abre Cupom"), nullptr);
    EXPECT_TRUE(EhMarca(janela->Parametros.CpfCnpj));
    escolhe(cupom("Identifica Consumidor"), nullptr);
    EXPECT_EQ(driver.chamadas().last(), u("ECF_IdentificaConsumidor(null, \"Rua B\", \"\")"));
    EXPECT_FALSE(driver.gravadas().back().args[2].nulo);
    EXPECT_TRUE(driver.gravadas().back().args[0].nulo);
}

TEST_F(Venda, ConsumidorTituloDeOutroComando)
{
    auto *cpf = janela->janela<TFormCPF>();
    // Another command's title holds for its own showing, by OK or by the close box.
    operador_.dialogos.push_back(ok);
    EXPECT_TRUE(ExibeDialogo(*cpf, u("Cancela Cupom MFD"), 170));
    escolhe(cupom("Abre Cupom"), ok);
    operador_.dialogos.push_back(OperadorRoteirizado::fecha);
    EXPECT_FALSE(ExibeDialogo(*cpf, u("Cancela Recebimento Não Fiscal MFD"), 170));
    escolhe(cupom("Identifica Consumidor"), nullptr);
    EXPECT_EQ(operador_.titulosDialogos,
              (QStringList{u("Cancela Cupom MFD"), u("Informe o CPF ou CNPJ para registro no CF"),
                           u("Cancela Recebimento Não Fiscal MFD"),
                           u("Informe o CPF ou CNPJ para registro no CF")}));
    EXPECT_EQ(cpf->windowTitle(), TFormCPF::TituloPadrao);
}

// ---- the fields: captions, first texts, limits, characters ---------------------------------

struct Campo {
    const char *nome;
    const char *rotulo;  // its label's caption; null for a field inside a group box
    const char *inicial; // its first text, as the program reads it
    int limite;          // characters it takes; 0: not tested
};

QString textoDe(QWidget *w)
{
    if (auto *m = qobject_cast<TMaskEdit *>(w))
        return m->texto();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *memo = dynamic_cast<MemoLimitado *>(w))
        return memo->texto();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    return u("?");
}

TEST_F(Venda, CamposDosDialogos)
{
    struct Dialogo {
        const char *classe;
        const char *titulo;
        std::vector<Campo> campos;
    };
    const Dialogo dialogos[] = {
        {"TFormCPF",
         "Informe o CPF ou CNPJ para registro no CF",
         {{"Edit1", "CPF/CNPJ", "1234567890", 20},
          {"Edit2", "Nome", "Nome do Consumidor", 30},
          {"Edit3", "Endereço", "Endereço do Consumidor", 80}}},
        {"TFormAumentaDescricao",
         "Descricao Complementar",
         {{"Memo1", "Descricao", "Insira a descrição do produto", 200}}},
        {"TFormUnidadeMedida", "Usa Unidade de Medida", {{"Edit1", "Unidade", "KG", 2}}},
        {"TFormVendeItem",
         "Vende Item",
         {{"Edit1", "Código", "78900000012345", 14},
          {"Edit2", "Descrição", "Descrição do produto", 29},
          {"ComboBox1", "Alíquota", "", 0},
          {"MaskEdit1", nullptr, "0001", 4},
          {"MaskEdit2", nullptr, "000001,00", 9},
          {"MaskEdit3", nullptr, "00000000", 8}}},
        {"TFormVendeItem3",
         "Vende Item 3 decimais",
         {{"Edit1", "Código", "78900000012345", 14},
          {"MemoDescricao", "Descrição", "Descrição do produto com 201 caracteres", 201},
          {"ComboBox1", "Alíquota", "", 0},
          {"MaskEdit1", "Quantidade", "0001", 4},
          {"MaskEdit2", "Unitário", "00001,000", 9},
          {"MaskEdit3", nullptr, "0000", 4}}},
        {"TFormVendeItemD",
         "Vende Item Departamento",
         {{"Edit1", "Código", "12345678901234567901234567890123456790123456789", 49},
          {"Memo1", "Descrição", "Descrição do produto com 201 caracteres", 201},
          {"ComboBox1", "Alíquota", "", 0},
          {"MaskEdit1", "Quantidade", "0001000", 0},
          {"MaskEdit2", "Unitário", "000001000", 0},
          {"MaskEdit3", "Acréscimo", "00000000,00", 11},
          {"MaskEdit4", "Desconto", "00000000,00", 11},
          {"MaskEdit5", "Índice Depto", "00", 2},
          {"Edit2", "Unidade de Medida", "UN", 2}}},
    };
    // Created at start-up, in their turn.
    QStringList minhas;
    for (const QString &n : janela->ordemCriacao())
        if (n == u("TFormCPF") || n == u("TFormAumentaDescricao") || n == u("TFormUnidadeMedida") ||
            n.startsWith(u("TFormVendeItem")))
            minhas << n;
    EXPECT_EQ(minhas, (QStringList{u("TFormCPF"), u("TFormAumentaDescricao"), u("TFormUnidadeMedida"),
                                   u("TFormVendeItem"), u("TFormVendeItem3"), u("TFormVendeItemD")}));

    for (const Dialogo &d : dialogos) {
        auto *dialogo = qobject_cast<QDialog *>(janela->janela(u(d.classe)));
        ASSERT_NE(dialogo, nullptr) << d.classe;
        EXPECT_EQ(dialogo->windowTitle(), u(d.titulo)) << d.classe;
        EXPECT_FALSE(dialogo->isVisible());
        auto *bitBtn1 = dialogo->findChild<QPushButton *>(u("BitBtn1"));
        ASSERT_NE(bitBtn1, nullptr) << d.classe;
        EXPECT_EQ(bitBtn1->text(), u("OK"));
        EXPECT_TRUE(bitBtn1->isDefault());
        EXPECT_EQ(dialogo->findChildren<QPushButton *>().size(), 1) << d.classe << ": OK only";
        const auto rotulos = dialogo->findChildren<QLabel *>();
        for (const Campo &c : d.campos) {
            SCOPED_TRACE(std::string(d.classe) + "." + c.nome);
            QWidget *w = dialogo->findChild<QWidget *>(u(c.nome));
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(textoDe(w), u(c.inicial));
            if (c.rotulo) {
                int achados = 0;
                for (QLabel *l : rotulos)
                    achados += l->buddy() == w && l->text() == u(c.rotulo);
                EXPECT_EQ(achados, 1);
            }
            EXPECT_FALSE(w->accessibleName().isEmpty());
            if (c.limite > 0 && !qobject_cast<TMaskEdit *>(w)) {
                // One more than the limit is typed; the last is refused.
                escreve(c.nome, QString(c.limite + 1, QLatin1Char('7')))(*dialogo);
                EXPECT_EQ(textoDe(w), QString(c.limite, QLatin1Char('7')));
            } else if (auto *m = qobject_cast<TMaskEdit *>(w); m && c.limite > 0) {
                EXPECT_EQ(m->modelo().tamanhoMaximo(), c.limite);
            }
        }
    }
}

TEST_F(Venda, RadiosEMascarasDaVendaComum)
{
    auto *v = janela->janela<TFormVendeItem>();
    EXPECT_TRUE(v->RBInteira->isChecked());
    EXPECT_TRUE(v->RB_2Decimais->isChecked());
    EXPECT_TRUE(v->RB_Desconto_valor->isChecked());
    const struct {
        const char *botao;
        TMaskEdit *campo;
        const char *mascara, *texto;
    } casos[] = {
        {"RBFracao", v->MaskEdit1, "9999,999", "0001,000"},
        {"RBInteira", v->MaskEdit1, "9999", "0001"},
        {"RB_3Decimais", v->MaskEdit2, "99999,999", "00001,000"},
        {"RB_2Decimais", v->MaskEdit2, "999999,99", "000001,00"},
        {"RB_Desconto_percentual", v->MaskEdit3, "9999", "0100"},
        {"RB_Desconto_valor", v->MaskEdit3, "999999,99", "000001,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.botao);
        c.campo->defineTexto(u("1")); // the operator's text is replaced
        clica(c.botao)(*v);
        EXPECT_EQ(c.campo->mascara(), u(c.mascara));
        EXPECT_EQ(c.campo->texto(), u(c.texto));
        EXPECT_TRUE(v->findChild<QRadioButton *>(u(c.botao))->isChecked());
    }
    // The 3-decimal sale's kind of amount leaves its field as it is.
    auto *v3 = janela->janela<TFormVendeItem3>();
    v3->MaskEdit3->defineTexto(u("0042"));
    clica("RB_TipoTaxa_desconto")(*v3);
    clica("RB_TipoTaxa_acrescimo")(*v3);
    EXPECT_EQ(v3->MaskEdit3->texto(), u("0042"));
}

// ---- sales from one showing, markers and the main window -----------------------------------

TEST_F(Venda, TresItensDeUmaVez)
{
    auto *v = janela->janela<TFormVendeItem>();
    bool abertoEntreVendas = true;
    escolhe(cupom("Vende Item"),
            faz({ok, [&](QDialog &d) { abertoEntreVendas = abertoEntreVendas && d.isVisible(); },
                 escreve("Edit1", u("2")), ok,
                 [&](QDialog &d) { abertoEntreVendas = abertoEntreVendas && d.isVisible(); },
                 escreve("Edit1", u("3")), clica("RBFracao"), ok}));
    EXPECT_TRUE(abertoEntreVendas);
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(driver.conta("ECF_RetornoAliquotas"), 1);
    QStringList codigos;
    for (const ChamadaGravada &g : driver.gravadas())
        if (g.fn == "ECF_VendeItem")
            codigos << QString::fromLatin1(g.args[0].bytes) + u(" ") + QString::fromLatin1(g.args[3].bytes);
    EXPECT_EQ(codigos, (QStringList{u("78900000012345 I"), u("2 I"), u("3 F")}));
    QStringList esperado;
    for (int i = 0; i < 3; ++i)
        esperado << u("") << u("VendeItem:1") << u("");
    EXPECT_EQ(logNovo(), esperado);
    janelaLivre();
}

TEST_F(Venda, MarcasDaVendaSemOk)
{
    ParametrosComando &p = janela->Parametros;
    const std::vector<QString ParametrosComando::*> marcadas[] = {
        {&ParametrosComando::CodigoItem, &ParametrosComando::DescricaoItem, &ParametrosComando::Aliquota,
         &ParametrosComando::TipoQuantidade, &ParametrosComando::Quantidade,
         &ParametrosComando::ValorUnitario, &ParametrosComando::TipoAcrescimoDesconto,
         &ParametrosComando::ValorAcrescimoDesconto},
        {&ParametrosComando::CodigoItem, &ParametrosComando::DescricaoItem, &ParametrosComando::Aliquota,
         &ParametrosComando::Quantidade, &ParametrosComando::ValorUnitario,
         &ParametrosComando::TipoAcrescimoDesconto, &ParametrosComando::AcrescimoDescontoItem},
        {&ParametrosComando::CodigoItem, &ParametrosComando::DescricaoItem, &ParametrosComando::Aliquota,
         &ParametrosComando::Quantidade, &ParametrosComando::ValorUnitario,
         &ParametrosComando::ValorAcrescimoDesconto, &ParametrosComando::ValorAcrescimo,
         &ParametrosComando::IndiceDepartamento, &ParametrosComando::UnidadeMedida},
    };
    const char *entradas[] = {"Vende Item", "Vende Item 3 decimais", "Vende Item Departamento"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(entradas[i]);
        // A sale first, so that every slot holds a text; then a showing closed without OK.
        escolhe(cupom(entradas[i]), ok);
        for (auto s : marcadas[i])
            EXPECT_FALSE(EhMarca(p.*s));
        p.NomeConsumidor = u("fica");
        escolhe(cupom(entradas[i]), nullptr);
        for (auto s : marcadas[i])
            EXPECT_TRUE(EhMarca(p.*s));
        EXPECT_EQ(p.NomeConsumidor, u("fica"));
        janelaLivre();
    }
    EXPECT_EQ(p.CasasDecimais, 0); // the ordinary sale's "not given"
    escolhe(cupom("Vende Item"), faz({clica("RB_3Decimais"), ok}));
    EXPECT_EQ(p.CasasDecimais, 3);
    escolhe(cupom("Vende Item"), nullptr);
    EXPECT_EQ(p.CasasDecimais, 0);
}

// ---- the tax-rate list ------------------------------------------------------------------------

TEST_F(Venda, ListaDeAliquotas)
{
    QStringList dezesseis;
    for (int i = 1; i <= 16; ++i)
        dezesseis << QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0'));
    const QStringList fixas = {u("FF"), u("II"), u("NN"), u("FS"), u("IS"), u("NS")};
    const struct {
        QStringList tabela;
        QStringList lista;
        const char *preselecao;
    } casos[] = {
        {dezesseis, dezesseis + fixas, "T01"},
        // Empty records are skipped; an empty first record leaves no preselection.
        {{u(""), u("1800"), u(""), u("0700")}, QStringList{u("1800"), u("0700")} + fixas, ""},
        // Twenty full records of four characters: the separators are never part of a code.
        {QStringList(20, u("1234")), QStringList(20, u("1234")) + fixas, "1234"},
    };
    QList<TDialogoVenda *> vendas = {janela->janela<TFormVendeItem>(), janela->janela<TFormVendeItem3>(),
                                     janela->janela<TFormVendeItemD>()};
    const char *entradas[] = {"Vende Item", "Vende Item 3 decimais", "Vende Item Departamento"};
    for (const auto &c : casos)
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(std::string(entradas[i]) + " / " + c.tabela.join(u(",")).toStdString());
            aliquotas(c.tabela);
            // Shown twice: the list is the one capture's, not one copy per showing.
            for (int vez = 0; vez < 2; ++vez) {
                QStringList lista;
                QString preselecao;
                bool focoNoCodigo = false;
                escolhe(cupom(entradas[i]), [&](QDialog &d) {
                    auto *combo = d.findChild<QComboBox *>(u("ComboBox1"));
                    for (int k = 0; k < combo->count(); ++k)
                        lista << combo->itemText(k);
                    preselecao = combo->currentText();
                    focoNoCodigo = d.focusWidget() == d.findChild<QWidget *>(u("Edit1"));
                    combo->setEditText(u("XX")); // typed over: gone at the next showing
                });
                EXPECT_EQ(lista, c.lista);
                EXPECT_EQ(preselecao, u(c.preselecao));
                EXPECT_TRUE(focoNoCodigo);
                EXPECT_EQ(vendas[i]->ComboBox1->count(), c.lista.size());
            }
        }
}

TEST_F(Venda, CapturaQueFalha)
{
    // The printer refuses the capture: the ordinary sale leaves the capture's state alone,
    // the 3-decimal sale reports it as any command's failure.
    aliquotas({u("1800")}, -5);
    driver.status(6, 0, 1, 14);
    escolhe(cupom("Vende Item"), nullptr);
    EXPECT_EQ(barra1(1), u("Aguarde ..."));
    EXPECT_EQ(driver.conta("ECF_RetornoImpressoraMFD"), 0);
    EXPECT_EQ(logNovo(), QStringList{});
    janelaLivre();

    escolhe(cupom("Vende Item 3 decimais"), nullptr);
    EXPECT_EQ(barra1(0), u("Capturando Alíquotas"));
    EXPECT_EQ(barra1(1), u(" "));
    EXPECT_EQ(barra2(1), u("1-Comando não executado"));
    EXPECT_EQ(barra2(2), u("14-ALÍQUOTA NÃO PROGRAMADA"));
    EXPECT_EQ(logNovo(), (QStringList{u("RetornoImpressoraMFD:1"), u("Estado=6 - 0 - 1 - 14"), u("")}));
    janelaLivre();

    // A capture that answers nothing copies what the scratch buffer held: the last answer.
    driver.respondeSempre("ECF_RetornoAliquotas", DriverFalso::Resposta{0, {}});
    QStringList lista;
    escolhe(cupom("Vende Item Departamento"), [&](QDialog &d) {
        auto *combo = d.findChild<QComboBox *>(u("ComboBox1"));
        for (int k = 0; k < combo->count(); ++k)
            lista << combo->itemText(k);
    });
    EXPECT_EQ(lista, (QStringList{u("1800"), u("FF"), u("II"), u("NN"), u("FS"), u("IS"), u("NS")}));
}

// ---- the complementary description -----------------------------------------------------------

TEST_F(Venda, DescricaoComplementarEMensagemPromocional)
{
    auto *d = janela->janela<TFormAumentaDescricao>();
    // The closing's promotional message, byte for byte.
    const QByteArray promocional("\x10"
                                 "EVolte Sempre\r\n\x10"
                                 "BObrigado pela preferencia!");
    EXPECT_EQ(MensagemPromocional().size(), 44);
    EXPECT_EQ(Para1252(MensagemPromocional()), promocional);

    QString rotulo, memo;
    auto olha = [&](QDialog &dlg) {
        rotulo = dlg.findChild<QLabel *>(u("Label1"))->text();
        memo = dynamic_cast<MemoLimitado *>(dlg.findChild<QWidget *>(u("Memo1")))->texto();
    };
    // Shown by a closing under its own title: the message is offered and OK keeps it...
    operador_.dialogos.push_back(faz({olha, ok}));
    EXPECT_TRUE(ExibeDialogo(*d, u("Termina Fechamento Cupom")));
    EXPECT_EQ(rotulo, u("Mensagem Promocional"));
    EXPECT_EQ(memo, MensagemPromocional());
    EXPECT_EQ(janela->Parametros.TextoComplementar, MensagemPromocional());

    // ... and reaches the next description sent after a close box.
    escolhe(cupom("Aumenta Descrição Item"),
            faz({olha, escreve("Memo1", u("apagado")), OperadorRoteirizado::fecha}));
    EXPECT_EQ(rotulo, u("Descricao"));
    EXPECT_EQ(memo, u("Insira a descrição do produto"));
    EXPECT_EQ(argumento("ECF_AumentaDescricaoItem", 0), promocional);

    // Every showing starts afresh, whatever the operator typed before.
    operador_.dialogos.push_back(faz({olha, escreve("Memo1", u("outra"))}));
    ExibeDialogo(*d, u("Fecha Recebimento Não Fiscal MFD"));
    EXPECT_EQ(memo, MensagemPromocional());
    escolhe(cupom("Aumenta Descrição Item"), olha);
    EXPECT_EQ(memo, u("Insira a descrição do produto"));
    EXPECT_EQ(operador_.titulosDialogos,
              (QStringList{u("Termina Fechamento Cupom"), u("Descricao Complementar"),
                           u("Fecha Recebimento Não Fiscal MFD"), u("Descricao Complementar")}));
}

TEST_F(Venda, LimitesDoMemo)
{
    auto *memo = janela->janela<TFormAumentaDescricao>()->Memo1;
    const struct {
        QString digitado;
        QString fica;
    } casos[] = {
        {QString(200, QLatin1Char('a')), QString(200, QLatin1Char('a'))},
        {QString(250, QLatin1Char('a')), QString(200, QLatin1Char('a'))},
        // A line break counts two, as CR LF.
        {QString(100, QLatin1Char('a')) + u("\n") + QString(100, QLatin1Char('b')),
         QString(100, QLatin1Char('a')) + u("\r\n") + QString(98, QLatin1Char('b'))},
        // With one character left, a line break does not fit, a letter does.
        {QString(199, QLatin1Char('a')) + u("\nb"), QString(199, QLatin1Char('a')) + u("b")},
        // A line break at the end is part of the text.
        {u("ab\n"), u("ab\r\n")},
    };
    for (const auto &c : casos) {
        memo->clear();
        teclas(memo, c.digitado);
        EXPECT_EQ(memo->texto(), c.fica);
    }
    // A paste that does not fit is cut to what fits, at the cursor.
    memo->defineTexto(QString(190, QLatin1Char('x')));
    QTextCursor fim = memo->textCursor();
    fim.movePosition(QTextCursor::Start);
    fim.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 10);
    memo->setTextCursor(fim);
    memo->insertPlainText(u("0123456789ABCDEF"));
    EXPECT_EQ(memo->texto(),
              QString(10, QLatin1Char('x')) + u("0123456789") + QString(180, QLatin1Char('x')));
}

// ---- characters the printer's code page has not ---------------------------------------------

TEST_F(Venda, CaracteresForaDaPaginaDeCodigo)
{
    escolhe(cupom("Abre Cupom MFD"),
            faz({escreve("Edit2", u("José Ωmega")), escreve("Edit3", u("Rua 中文 ç")), ok}));
    EXPECT_EQ(argumento("ECF_AbreCupomMFD", 1), QByteArray("Jos\xe9 ?mega"));
    EXPECT_EQ(argumento("ECF_AbreCupomMFD", 2), QByteArray("Rua ?? \xe7"));
    escolhe(cupom("Vende Item 3 decimais"), faz({escreve("MemoDescricao", u("Pão → forno")), ok}));
    EXPECT_EQ(argumento("ECF_VendeItemTresDecimais", 1), QByteArray("P\xe3o ? forno"));
}

TEST_F(Venda, EnterVende)
{
    // Enter in any field is OK, and sells; in a memo it starts a new line.
    const struct {
        const char *entrada, *campo;
        int vendas;
    } casos[] = {
        {"Vende Item", "Edit1", 1},
        {"Vende Item", "ComboBox1", 1},
        {"Vende Item", "MaskEdit2", 1},
        {"Vende Item 3 decimais", "MaskEdit3", 1},
        {"Vende Item 3 decimais", "MemoDescricao", 0},
        {"Vende Item Departamento", "MaskEdit1", 1},
        {"Vende Item Departamento", "MaskEdit4", 1},
        {"Vende Item Departamento", "Memo1", 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.entrada) + " / " + c.campo);
        driver.limpa();
        escolhe(cupom(c.entrada), [&](QDialog &d) {
            QWidget *w = d.findChild<QWidget *>(QString::fromLatin1(c.campo));
            if (auto *combo = qobject_cast<QComboBox *>(w))
                w = combo->lineEdit();
            w->setFocus();
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(w, &enter);
            EXPECT_TRUE(d.isVisible());
        });
        EXPECT_EQ(int(driver.gravadas().size()) - 1, c.vendas);
    }
}

} // namespace
