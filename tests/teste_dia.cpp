// The day cycle: day opening with the value-and-payment dialog, X reading, Z
// reduction with its date-and-time dialog, day closing with its confirmation.
#include "AberturaDia.h"
#include "Console.h"
#include "TMaskEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

// The payment-method table as the printer answers it: records of a 16-character
// name padded with blanks and one gap byte, the records after the last name zeroed
// so that nothing of an earlier answer shows through.
std::string TabelaFormas(const std::vector<std::string> &nomes)
{
    std::string r;
    for (const std::string &n : nomes)
        r += (n + std::string(16, ' ')).substr(0, 16) + ',';
    r.resize(20 * 17, '\0');
    return r;
}

class Dia : public Console {
protected:
    Dia() { formas({"Dinheiro", "Cheque", "Cartao"}); }

    // Every capture of the payment methods from now on answers these names.
    void formas(const std::vector<std::string> &nomes)
    {
        driver.respondeSempre("ECF_VerificaDescricaoFormasPagamento",
                              DriverFalso::Resposta{1, {TabelaFormas(nomes)}});
    }
    TFormAberturaDia &abertura() { return *janela->janela<TFormAberturaDia>(); }
    // The calls other than the captures of the show steps.
    QStringList chamadasSemCaptura() const
    {
        QStringList r = driver.chamadas();
        r.removeIf([](const QString &c) {
            return c.startsWith(QStringLiteral("ECF_VerificaDescricaoFormasPagamento"));
        });
        return r;
    }
    void abreDia() { menu({S("Início do Dia"), S("Abertura do dia")}); }
};

TEST_F(Dia, AberturaComValoresIniciais)
{
    operador_.dialogos.push_back(OperadorRoteirizado::ok);
    abreDia();
    EXPECT_EQ(operador_.titulosDialogos, QStringList{S("Abertura do Dia")});
    EXPECT_EQ(driver.chamadas(),
              (QStringList{S("ECF_VerificaDescricaoFormasPagamento(out)"),
                           S("ECF_AberturaDoDia(\"00000000010000\", \"Dinheiro        \")")}));
    EXPECT_EQ(logNovo(), (QStringList{S("Abertura do Dia:1"), QString()}));
    EXPECT_EQ(barra1(0), S("Abertura do dia"));
    EXPECT_EQ(barra1(1), S("Comando Executado com sucesso!"));
    EXPECT_TRUE(janela->isEnabled());
    EXPECT_EQ(janela->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(Dia, AberturaFechadaPelaCaixa)
{
    abreDia(); // no action: the close box
    EXPECT_EQ(chamadasSemCaptura(), QStringList());
    EXPECT_EQ(driver.conta("ECF_VerificaDescricaoFormasPagamento"), 1);
    EXPECT_EQ(logNovo(), QStringList());
    EXPECT_TRUE(janela->isEnabled());
    EXPECT_EQ(janela->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(barra1(0), S("Capturando Meios de Pagamento"));
    EXPECT_EQ(barra1(1), S("Aguarde ..."));
}

} // namespace
