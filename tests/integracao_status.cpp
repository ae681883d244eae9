// The status screens on the bundled library, bound by name through the production
// binding: a small day (a receipt with a discount and a cancelled item, a supply, a
// non-fiscal receipt), each screen opened from the menu, the figures on the screens
// checked against what the day sold and against each other, then the Z reduction
// and the same figures in its record.
#include "AcumuladoresDiarios.h"
#include "Comandos.h"
#include "Contadores.h"
#include "DadosUltimaZ.h"
#include "FuncoesApoio.h"
#include "Impressao.h"
#include "OperadorRoteirizado.h"
#include "StatusDiversos.h"
#include "StatusECF.h"
#include "StatusProgramacao.h"
#include "StatusValoresaposRZ.h"
#include "Subsistemas.h"
#include "UltimaTransacao.h"
#include "principal.h"

#include <QAction>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

QString S(const char *t)
{
    return QString::fromUtf8(t);
}
// An amount as the screens show it, written with '.'.
QString V(const char *t)
{
    return S(t).replace(QLatin1Char('.'), QLocale::system().decimalPoint());
}

TEST(IntegracaoStatus, FigurasDeUmDiaPequeno)
{
    static ecf::Tabela tabela;
    const ecf::ResultadoLigacao ligacao = ecf::Liga(tabela);
    ASSERT_TRUE(ligacao.ok()) << ligacao.erroCarga;
    ecf::Driver = &tabela;
    OperadorRoteirizado operador;
    {
        TFormPrincipal janela;
        RegistraSubsistemas(janela);
        auto menu = [&janela](const char *a, const char *b) {
            QAction *acao = janela.acaoMenu({S(a), S(b)});
            ASSERT_NE(acao, nullptr) << b;
            acao->trigger();
            EXPECT_TRUE(TelaHabilitada()) << b;
            EXPECT_EQ(janela.cursor().shape(), Qt::ArrowCursor) << b;
        };
        auto status = [&menu](const char *tela) { menu("Status", tela); };
        menu("Comunicação", "Abre Porta Serial");

        // A refused command (no receipt to cancel an item of) turns its indicators red;
        // the ECF window shows them, and its own status query turns them black.
        menu("Cupom Fiscal", "Cancela Item Anterior");
        ASSERT_TRUE(IndicadorVermelho[TotalIndicadores - 1]); // "Comando não executado"
        operador.dialogos.push_back([](QDialog &d) {
            auto &t = static_cast<TFormStatusECF &>(d);
            EXPECT_TRUE(EmVermelho(t.IndicadoresStatus[TotalIndicadores - 1]));
            t.Button2->click();
            for (QLabel *l : t.IndicadoresStatus)
                EXPECT_FALSE(EmVermelho(l)) << l->text().toStdString();
        });
        status("ECF");

        // The day: 100,00 at the opening, a receipt of 10,00 and 5,00 whose second item
        // is cancelled, 1,00 off the subtotal, paid with 20,00; 5,00 supplied and a
        // non-fiscal receipt of 3,00 in the first totalizer.
        ASSERT_EQ(Drv().AberturaDoDia("00000000010000", "Dinheiro"), 1);
        ASSERT_EQ(Drv().AbreCupom(""), 1);
        ASSERT_EQ(Drv().VendeItem("1", "CANETA", "1800", "I", "0001", 2, "000010,00", "$", "00000000"), 1);
        ASSERT_EQ(Drv().VendeItem("2", "LAPIS", "1800", "I", "0001", 2, "000005,00", "$", "00000000"), 1);
        ASSERT_EQ(Drv().CancelaItemAnterior(), 1);

        // With the receipt open: the last item sold and the open receipt's status.
        status("Valores da Última Transação");
        TFormUltimaTransacao &ultima = *janela.janela<TFormUltimaTransacao>();
        EXPECT_EQ(ultima.Label[13]->text(), S("0002"));
        EXPECT_TRUE(EmVermelho(ultima.Label[1])); // "CF "
        EXPECT_EQ(ultima.Label[14]->text(), V("     10.00"));
        status("ECF");
        TFormStatusECF &ecf = *janela.janela<TFormStatusECF>();
        EXPECT_EQ(ecf.Textos[0]->text(), S("1 - Cupom Fiscal Aberto"));
        EXPECT_TRUE(EmVermelho(ecf.IndicadoresFlags[0]));

        ASSERT_EQ(Drv().IniciaFechamentoCupom("D", "$", "00000100"), 1);
        ASSERT_EQ(Drv().EfetuaFormaPagamento("Dinheiro", "00000000002000"), 1);
        ASSERT_EQ(Drv().TerminaFechamentoCupom("Obrigado"), 1);

        status("Valores da Última Transação");
        EXPECT_TRUE(EmVermelho(ultima.Label[1]));
        EXPECT_EQ(ultima.Label[13]->text(), S("0000")); // no receipt open
        EXPECT_EQ(ultima.Label[14]->text(), V("      9.00"));
        EXPECT_EQ(ultima.Label[16]->text(), V("     20.00"));
        EXPECT_EQ(ultima.Label[19]->text(), V("      1.00"));
        EXPECT_EQ(ultima.Label[20]->text(), V("      5.00"));
        EXPECT_EQ(ultima.StringGrid1->Cells(0, 1), S("Dinheiro        "));
        EXPECT_EQ(ultima.StringGrid1->Cells(1, 1), V("     20.00"));
        EXPECT_EQ(ultima.StringGrid1->Cells(2, 1), S("N"));
        EXPECT_EQ(ultima.StringGrid2->Cells(1, 0), V("      1.00")); // discount ICMS
        EXPECT_EQ(ultima.StringGrid2->Cells(1, 4), V("      5.00")); // cancellation ICMS
        EXPECT_EQ(ultima.StringGrid2->Cells(1, 6), V("      9.00")); // net ICMS
        EXPECT_EQ(ultima.StringGrid2->Cells(1, 8), V("     15.00")); // gross ICMS
        EXPECT_EQ(ultima.StringGrid3->Cells(1, 1), S("1800"));
        EXPECT_EQ(ultima.StringGrid3->Cells(2, 1), V("       9.00"));
        const QString cooDoCupom = ultima.Label[17]->text();

        ASSERT_EQ(Drv().Suprimento("00000000000500", "Dinheiro"), 1);
        ASSERT_EQ(Drv().RecebimentoNaoFiscal("01", "00000000000300", "Dinheiro"), 1);

        status("Acumuladores Diários");
        TFormAcumuladoresDiarios &acumuladores = *janela.janela<TFormAcumuladoresDiarios>();
        EXPECT_EQ(acumuladores.Label[1]->text(), V("      0.00"));
        EXPECT_EQ(acumuladores.Label[2]->text(), V("      1.00"));
        EXPECT_EQ(acumuladores.Label[3]->text(), V("      5.00"));
        // The grand total grows by what was sold, before discounts and cancellations.
        EXPECT_EQ(acumuladores.Label[4]->text(), V("             15.00"));
        EXPECT_EQ(acumuladores.Label[5]->text(), V("             15.00"));
        EXPECT_EQ(acumuladores.Label[9]->text(), V("     11.00"));
        EXPECT_EQ(acumuladores.StringGrid1->Cells(0, 1), S("Conta Cliente      "));
        EXPECT_EQ(acumuladores.StringGrid1->Cells(1, 1), V("      3.00"));

        status("Contadores");
        TFormContadores &contadores = *janela.janela<TFormContadores>();
        EXPECT_EQ(contadores.Label[2]->text(), S("000001")); // CCF: one receipt
        EXPECT_EQ(contadores.Label[3]->text(), S("000000")); // none cancelled
        // The opening's X reading and supply, the supply, the non-fiscal receipt.
        EXPECT_EQ(contadores.Label[4]->text(), S("000004"));
        EXPECT_EQ(contadores.Label[8]->text(), S("000000")); // CFD
        EXPECT_EQ(contadores.Label[10]->text(), S("000000"));
        // The receipt was the document before the supply and the non-fiscal receipt.
        EXPECT_EQ(contadores.Label[11]->text().toInt(), cooDoCupom.toInt() + 2);

        status("Programação");
        TFormStatusProgramacao &programacao = *janela.janela<TFormStatusProgramacao>();
        EXPECT_EQ(programacao.Label[1]->text(), S("Mecanismo Térmico (MFD)"));
        EXPECT_EQ(programacao.Label[13]->text(), S("R$"));
        EXPECT_EQ(programacao.SG_Pagamento->Cells(0, 1), S("Dinheiro        "));
        EXPECT_EQ(programacao.SG_Aliquotas->Cells(0, 1), S("T"));
        EXPECT_EQ(programacao.SG_Aliquotas->Cells(2, 1), S("1800"));
        EXPECT_EQ(programacao.SG_TotalizadoresNaoFiscais->Cells(0, 1), S("Conta Cliente  "));

        status("Diversos");
        const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yy"));
        EXPECT_EQ(janela.janela<TFormDiversos>()->Label[6]->text(), S("Data movimento = ") + hoje);

        // The Z reduction records the day.
        ASSERT_EQ(Drv().ReducaoZ(qPrintable(hoje),
                                 qPrintable(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")))),
                  1);
        status("Dados Última Redução Z");
        TFormDadosUltimaz &z = *janela.janela<TFormDadosUltimaz>();
        EXPECT_EQ(z.Label[1]->text(), S("RZ Modo Manual"));
        EXPECT_EQ(z.Label[3]->text(), S("00001"));                                         // CRZ
        EXPECT_EQ(z.Label[6]->text().toInt(), 1);                                          // CCF
        EXPECT_EQ(z.Label[12]->text().trimmed(), acumuladores.Label[4]->text().trimmed()); // grand total
        EXPECT_EQ(z.StringGrid3->Cells(0, 1), V("          9.00"));
        EXPECT_EQ(z.StringGrid4->Cells(0, 1), V("18.00"));
        EXPECT_EQ(z.Label[19]->text(), V("          1.00")); // discount ICMS
        EXPECT_EQ(z.Label[23]->text(), V("          5.00")); // cancellation ICMS
        EXPECT_EQ(z.Label[25]->text(), V("          0.00")); // withdrawals
        EXPECT_EQ(z.Label[26]->text(), V("        105.00")); // supplies: opening and supply
        EXPECT_EQ(z.StringGrid1->Cells(0, 1), S("0001"));    // one operation in "Conta Cliente"
        EXPECT_EQ(z.Label[30]->text(), hoje);

        status("Valores após a Redução Z");
        TFormValoresaposRZ &apos = *janela.janela<TFormValoresaposRZ>();
        EXPECT_EQ(apos.Label[4]->text(), S("GT Última Redução= ") + z.Label[12]->text());
        EXPECT_TRUE(apos.Label[2]->text().startsWith(S("Data Redução = ") + hoje))
            << apos.Label[2]->text().toStdString();

        status("Contadores");
        EXPECT_EQ(contadores.Label[10]->text(), S("000001"));
    }
    ecf::Driver = nullptr;
}

} // namespace
