// The non-fiscal documents on the bundled library, bound by name through the
// production binding: a receipt paid partly by card with its linked slip, second copy,
// reprint and reversal, then a non-fiscal receipt built step by step; every call the
// console makes, with its argument bytes, as the library's trace records it, and the
// printer's counters and totals read back afterwards.
#include "Conversao.h"
#include "Declaracoes.h"
#include "FuncoesApoio.h"
#include "Impressao.h"
#include "OperadorRoteirizado.h"
#include "Subsistemas.h"
#include "TMaskEdit.h"
#include "principal.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using O = OperadorRoteirizado;

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

// The trace, one entry per call: name, arguments as JSON and result, with the answers
// of the table captures left out (their layout is the library's business) and the
// date and time in the texts replaced by a mark.
QStringList rastro(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QRegularExpression momento(S("\\d\\d/\\d\\d/\\d\\d ?\\d\\d:\\d\\d:\\d\\d"));
    QStringList r;
    for (const QByteArray &linha : f.readAll().split('\n')) {
        if (linha.isEmpty())
            continue;
        const QJsonObject o = QJsonDocument::fromJson(linha).object();
        const QString fn = o.value(S("fn")).toString();
        QJsonArray args = o.value(S("args")).toArray();
        if (fn == S("ECF_RetornoAliquotas") || fn == S("ECF_VerificaDescricaoFormasPagamento"))
            args = QJsonArray{S("...")};
        QString texto = fn + QString::fromUtf8(QJsonDocument(args).toJson(QJsonDocument::Compact)) +
                        QString::number(o.value(S("ret")).toInt());
        texto.replace(momento, S("<momento>"));
        r << texto;
    }
    return r;
}

// A counter or total as the printer answers it.
QString consulta(ecf::Ponteiro<ecf::O<6>> funcao)
{
    SaidaTexto saida(6);
    EXPECT_EQ(funcao(saida), 1);
    return saida.texto();
}

// The day's amount of the first non-fiscal totalizer, "Conta Cliente" on a new printer:
// records of its name (19) and the amount in cents (15).
long long totalConta()
{
    static char totais[3024];
    EXPECT_EQ(ecf::Driver->VerificaRecebimentoNaoFiscalMFD(totais), 1);
    EXPECT_EQ(QByteArray(totais, 19), QByteArray("Conta Cliente      "));
    return QByteArray(totais + 19, 15).toLongLong();
}

TEST(IntegracaoNaoFiscal, CartaoComVinculadoERecebimentoPassoAPasso)
{
    QTemporaryDir dir;
    const QString caminhoRastro = dir.filePath(S("naofiscal.jsonl"));
    qputenv("TALORIX_TRACE", caminhoRastro.toLocal8Bit());
    qunsetenv("TALORIX_SCRIPT");
    static ecf::Tabela tabela;
    ASSERT_TRUE(ecf::Liga(tabela).ok());
    ecf::Driver = &tabela;

    O operador;
    auto ok = [](QDialog &d) { O::ok(d); };
    auto texto = [](QDialog &d, const char *campo, const QString &t) {
        d.findChild<QLineEdit *>(S(campo))->setText(t);
    };
    auto valor = [](QDialog &d, const char *campo, const char *t) {
        d.findChild<TMaskEdit *>(S(campo))->defineTexto(S(t));
    };
    auto forma = [](QDialog &d, int indice) {
        d.findChild<QComboBox *>(S("ComboBox1"))->setCurrentIndex(indice);
    };

    QStringList antes, depois;
    long long totalAntes = -1, totalDepois = -1;
    {
        TFormPrincipal janela;
        RegistraSubsistemas(janela);
        QStringList falhas;
        auto menu = [&](const char *a, const char *b, std::vector<O::AcaoDialogo> acoes = {}) {
            for (O::AcaoDialogo &acao : acoes)
                operador.dialogos.push_back(std::move(acao));
            janela.acaoMenu({S(a), S(b)})->trigger();
            EXPECT_TRUE(TelaHabilitada()) << b;
            if (UltimoRetorno != 1)
                falhas << S(b);
        };
        const char *cupom = "Cupom Fiscal";
        const char *tef = "Comprovante Crédito e Débito (TEF)";
        const char *comprovantes = "Comprovantes";

        // A receipt of 1,00 paid half in cash, half by credit card.
        menu("Comunicação", "Abre Porta Serial");
        menu(cupom, "Abre Cupom", {ok});
        menu(cupom, "Vende Item", {ok});
        menu(cupom, "Totaliza Cupom MFD");
        menu(cupom, "Efetua Forma de Pagamento", {[&](QDialog &d) {
                 valor(d, "MaskEdit1", "000000000000,50");
                 O::ok(d);
             }});
        menu(cupom, "Efetua Forma de Pagamento", {[&](QDialog &d) {
                 forma(d, 2);
                 O::ok(d);
             }});
        menu(cupom, "Termina Fechamento Cupom", {ok});
        totalAntes = totalConta();
        antes = {consulta(tabela.NumeroOperacoesNaoFiscais), consulta(tabela.ContadorComprovantesCreditoMFD),
                 consulta(tabela.ContadorOperacoesNaoFiscaisCanceladasMFD)};

        // Its linked slip for the card's half, with the sample text, the copies and the reversal.
        menu(tef, "Abre Comprovante Não Fiscal Vinculado", {[&](QDialog &d) {
                 forma(d, 2);
                 valor(d, "MaskEdit1", "000000000000,50");
                 O::ok(d);
             }});
        menu(tef, "Usa Comprovante Não Fiscal Vinculado TEF", {ok});
        menu(tef, "Fecha Comprovante Não Fiscal Vinculado");
        menu(tef, "Segunda Via Não Fiscal Vinculado MFD");
        menu(tef, "Reimpressão Não Fiscal Vinculado MFD");
        menu(tef, "Estorno Não Fiscal Vinculado MFD", {ok});
        menu(tef, "Fecha Comprovante Não Fiscal Vinculado");

        // A non-fiscal receipt step by step: two amounts for totalizer 01, the first
        // cancelled, 1,00 off the second and 1,00 off the subtotal, paid 40,00 in cash
        // and 8,00 by cheque, closed with the promotional message.
        menu(comprovantes, "Abre Recebimento Não Fiscal MFD", {ok});
        menu(comprovantes, "Efetua Recebimento Nao Fiscal MFD", {[&](QDialog &d) {
                 valor(d, "MaskEdit2", "01");
                 O::ok(d);
             }});
        menu(comprovantes, "Efetua Recebimento Nao Fiscal MFD", {[&](QDialog &d) {
                 valor(d, "MaskEdit1", "000000000050,00");
                 O::ok(d);
             }});
        menu(comprovantes, "Cancela Item Não Fiscal MFD", {[&](QDialog &d) {
                 texto(d, "Edit1", S("1"));
                 O::ok(d);
             }});
        menu(comprovantes, "Acréscimo Desconto Item Não Fiscal MFD", {[&](QDialog &d) {
                 texto(d, "Edit1", S("2"));
                 O::ok(d);
             }});
        menu(comprovantes, "Acréscimo Desconto Subtotal Recebimento MFD", {ok});
        menu(comprovantes, "Totaliza Recebimento MFD");
        menu(comprovantes, "Efetua Forma Pagamento Não Fiscal", {[&](QDialog &d) {
                 valor(d, "MaskEdit1", "000000000040,00");
                 O::ok(d);
             }});
        menu(comprovantes, "Efetua Forma Pagamento Não Fiscal", {[&](QDialog &d) {
                 valor(d, "MaskEdit1", "000000000008,00");
                 forma(d, 1);
                 texto(d, "Edit1", S("Cheque 000123"));
                 O::ok(d);
             }});
        menu(comprovantes, "Fecha Recebimento Não Fiscal MFD", {ok});
        EXPECT_EQ(falhas, QStringList());
        EXPECT_TRUE(operador.dialogos.empty());
        depois = {consulta(tabela.NumeroOperacoesNaoFiscais), consulta(tabela.ContadorComprovantesCreditoMFD),
                  consulta(tabela.ContadorOperacoesNaoFiscaisCanceladasMFD)};

        totalDepois = totalConta();
    }
    ecf::Driver = nullptr;
    qunsetenv("TALORIX_TRACE");

    // Every document moved the non-fiscal counter (slip, copy, reprint, reversal and
    // the receipt); only the slip counts as a credit slip; nothing was cancelled.
    auto mais = [](const QString &n, int k) {
        return QString::number(n.toInt() + k).rightJustified(6, u'0');
    };
    ASSERT_EQ(antes.size(), 3);
    // Totalizer 01 took the receipt: 50,00 less the item's and the subtotal's 1,00.
    EXPECT_EQ(totalDepois - totalAntes, 4800);
    EXPECT_EQ(depois, (QStringList{mais(antes[0], 5), mais(antes[1], 1), antes[2]}));

    const QString formas = S("ECF_VerificaDescricaoFormasPagamento[\"...\"]1");
    const QString consumidor = S("\"1234567890\",\"Nome do Consumidor\",\"Endereço do Consumidor\"");
    // The calls between the counters read before the slip and those read after the receipt.
    const QStringList chamadas = rastro(caminhoRastro);
    auto posicao = [&](const char *fn, qsizetype de) {
        for (qsizetype i = de; i < chamadas.size(); ++i)
            if (chamadas[i].startsWith(S(fn)))
                return i;
        return qsizetype(-1);
    };
    const qsizetype de = posicao("ECF_ContadorOperacoesNaoFiscaisCanceladasMFD", 0) + 1;
    const qsizetype ate = posicao("ECF_NumeroOperacoesNaoFiscais", de);
    ASSERT_GT(de, 0);
    ASSERT_GT(ate, de);
    const QStringList naoFiscal = chamadas.mid(de, ate - de);
    EXPECT_EQ(
        naoFiscal,
        (QStringList{
            formas,
            S("ECF_AbreComprovanteNaoFiscalVinculado[\"Cartao Credito  \",\"00000000000050\",\"      \"]1"),
            S("ECF_UsaComprovanteNaoFiscalVinculadoTEF[\"\\u0010BTERM: 32700424\\u0010N           "
              "LOTE:00056\\r\\n"
              "AUTE: 123456789   <momento>\\r\\n\\u0010VCV: 6688156           AUTO:340056\\u0010N\\r\\n"
              "VENDA CREDITO A VISTA\\r\\nTOTAL APROVADO         R$00000000000050\\r\\n"
              "Reconheco e pagasrei a divida aqui apresentada\\r\\n\\r\\nAssinatura do Cliente\\r\\n"
              "\\r\\n\\r\\n\\r\\n\"]1"),
            S("ECF_FechaComprovanteNaoFiscalVinculado[]1"),
            S("ECF_SegundaViaNaoFiscalVinculadoMFD[]1"),
            S("ECF_ReimpressaoNaoFiscalVinculadoMFD[]1"),
            S("ECF_EstornoNaoFiscalVinculadoMFD[") + consumidor + S("]1"),
            S("ECF_FechaComprovanteNaoFiscalVinculado[]1"),
            S("ECF_AbreRecebimentoNaoFiscalMFD[") + consumidor + S("]1"),
            formas,
            S("ECF_EfetuaRecebimentoNaoFiscalMFD[\"01\",\"00000000010000\"]1"),
            formas,
            S("ECF_EfetuaRecebimentoNaoFiscalMFD[\"01\",\"00000000005000\"]1"),
            S("ECF_CancelaItemNaoFiscalMFD[\"1\"]1"),
            S("ECF_AcrescimoItemNaoFiscalMFD[\"2\",\"D\",\"$\",\"00000100\"]1"),
            S("ECF_AcrescimoDescontoSubtotalRecebimentoMFD[\"D\",\"$\",\"00000100\"]1"),
            S("ECF_TotalizaRecebimentoMFD[]1"),
            formas,
            S("ECF_EfetuaFormaPagamentoDescricaoForma[\"Dinheiro        \",\"00000000004000\","
              "\"Comentários sobre o pagamento\"]1"),
            formas,
            S("ECF_EfetuaFormaPagamentoDescricaoForma[\"Cheque          \",\"00000000000800\",\"Cheque "
              "000123\"]1"),
            S("ECF_FechaRecebimentoNaoFiscalMFD[\"\\u0010EVolte Sempre\\r\\n\\u0010BObrigado pela "
              "preferencia!\"]1"),
        }));
}

// The rest of the three menus as a new user tries them: supply and withdrawal, a
// receipt in one call and its cancellation, a receipt opened in one call with a discount,
// a card response printed from a text file, TEF reports, management reports by the three
// text functions, an index the printer lacks.
TEST(IntegracaoNaoFiscal, DemaisComandosNaImpressora)
{
    QTemporaryDir dir;
    const QString caminhoRastro = dir.filePath(S("demais.jsonl"));
    const QString resposta = dir.filePath(S("resposta.txt"));
    {
        QFile f(resposta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("000-000 = CRT\r\n029-001 = \"COMPROVANTE DE CREDITO\"\r\n029-002 = \"VALOR APROVADO R$ "
                "1,00\"\r\n");
    }
    qputenv("TALORIX_TRACE", caminhoRastro.toLocal8Bit());
    qunsetenv("TALORIX_SCRIPT");
    static ecf::Tabela tabela;
    ASSERT_TRUE(ecf::Liga(tabela).ok());
    ecf::Driver = &tabela;

    O operador;
    auto ok = [](QDialog &d) { O::ok(d); };
    QStringList resultados, esperados;
    {
        TFormPrincipal janela;
        RegistraSubsistemas(janela);
        auto menu = [&](const char *a, const char *b, std::vector<O::AcaoDialogo> acoes = {},
                        int espera = 1) {
            for (O::AcaoDialogo &acao : acoes)
                operador.dialogos.push_back(std::move(acao));
            janela.Memo1->clear();
            janela.acaoMenu({S(a), S(b)})->trigger();
            EXPECT_TRUE(TelaHabilitada()) << b;
            // The result as the log line shows it.
            const QStringList log = janela.Memo1->toPlainText().split(u'\n', Qt::SkipEmptyParts);
            resultados << S(b) + S(" ") + (log.isEmpty() ? QString() : log.first().section(u':', -1));
            esperados << S(b) + S(" ") + QString::number(espera);
        };
        auto valor = [](const char *t) {
            return [t](QDialog &d) {
                d.findChild<TMaskEdit *>(S("MaskEdit1"))->defineTexto(S(t));
                O::ok(d);
            };
        };
        auto cartao = [](O::AcaoDialogo depois) {
            return [depois](QDialog &d) {
                d.findChild<QComboBox *>(S("ComboBox1"))->setCurrentIndex(2);
                depois(d);
            };
        };
        auto texto = [](const char *t) {
            return [t](QDialog &d) {
                d.findChild<QPlainTextEdit *>(S("Memo1"))->setPlainText(S(t));
                O::ok(d);
            };
        };
        const char *cupom = "Cupom Fiscal";
        const char *tef = "Comprovante Crédito e Débito (TEF)";
        const char *comp = "Comprovantes";
        const char *rel = "Relatório Gerencial";

        menu("Comunicação", "Abre Porta Serial");
        menu(comp, "Suprimento", {ok});
        menu(comp, "Sangria", {ok});
        menu(comp, "Recebimento Não Fiscal", {[](QDialog &d) {
                 d.findChild<TMaskEdit *>(S("MaskEdit2"))->defineTexto(S("01"));
                 O::ok(d);
             }});
        menu(comp, "Cancela Recebimento Não Fiscal MFD", {ok});
        menu(comp, "Abre Recebimento Não Fiscal", {[](QDialog &d) {
                 d.findChild<QLineEdit *>(S("Edit1"))->setText(S("01"));
                 d.findChild<TMaskEdit *>(S("MaskEdit2"))->defineTexto(S("000010,00"));
                 O::ok(d);
             }});
        menu(comp, "Efetua Forma Pagamento Não Fiscal", {valor("000000000009,00")});
        menu(comp, "Fecha Recebimento Não Fiscal MFD", {ok});

        // A receipt paid by card, then its card response printed from the file.
        menu(cupom, "Abre Cupom", {ok});
        menu(cupom, "Vende Item", {ok});
        menu(cupom, "Totaliza Cupom MFD");
        menu(cupom, "Efetua Forma de Pagamento", {cartao(valor("000000000001,00"))});
        menu(cupom, "Termina Fechamento Cupom", {ok});
        operador.arquivos.push_back(resposta);
        menu(tef, "Imprimir  Resposta  Cartão", {cartao([](QDialog &d) {
                 d.findChild<QAbstractButton *>(S("SpeedButton1"))->click();
                 d.findChild<TMaskEdit *>(S("MaskEdit1"))->defineTexto(S("000000000001,00"));
                 O::ok(d);
             })});
        menu(tef, "Fecha Relatório");
        menu(tef, "Relatório Gerencial TEF", {texto("RELATORIO TEF\nLINHA 2")});
        menu(tef, "Usa Relatorio Gerencial MFD TEF", {texto("MAIS UMA LINHA")});
        menu(tef, "Fecha Relatório");

        menu(rel, "Abre Relatório Gerencial");
        menu(rel, "Envia Texto CNF", {ok});
        menu(rel, "Relatório Gerencial", {ok});
        menu(rel, "Usa Relatório Gerencial MFD", {ok});
        menu(rel, "Fecha Relatório Gerencial");
        menu(rel, "Abre Relatório Gerencial MFD", {[](QDialog &d) {
                 d.findChild<TMaskEdit *>(S("MaskEdit1"))->defineTexto(S("01"));
                 O::ok(d);
             }});
        menu(rel, "Fecha Relatório X ou Z");
        // Report 09 is not programmed: refused, and the status shows why.
        menu(rel, "Abre Relatório Gerencial MFD", {[](QDialog &d) {
                 d.findChild<TMaskEdit *>(S("MaskEdit1"))->defineTexto(S("09"));
                 O::ok(d);
             }},
             -27);
        EXPECT_TRUE(operador.dialogos.empty());
        EXPECT_TRUE(operador.erros.isEmpty());
    }
    ecf::Driver = nullptr;
    qunsetenv("TALORIX_TRACE");
    EXPECT_EQ(resultados, esperados);

    // The arguments as they reached the library.
    const QStringList chamadas = rastro(caminhoRastro);
    for (const QString &esperada : {
             S("ECF_Suprimento[\"00000000010000\",\"Dinheiro        \"]1"),
             S("ECF_Sangria[\"00000000010000\"]1"),
             S("ECF_RecebimentoNaoFiscal[\"01\",\"00000000010000\",\"Dinheiro        \"]1"),
             S("ECF_AbreRecebimentoNaoFiscal[\"01\",\"D\",\"$\",\"000001,00\",\"000010,00\",null]1"),
             S("ECF_TEF_ImprimirRespostaCartao[") +
                 QString::fromUtf8(QJsonDocument(QJsonArray{resposta}).toJson(QJsonDocument::Compact))
                     .mid(1)
                     .chopped(1) +
                 S(",\"Cartao Credito  \",\"0\",\"00000000000100\"]1"),
             S("ECF_RelatorioGerencialTEF[\"RELATORIO TEF\\r\\nLINHA 2\"]1"),
             S("ECF_EnviarTextoCNF[\"\\u0010B          RELATORIO GERAL\\u0010N\\r\\nMOVIMENTACAO DO DIA "
               "<momento>\\r\\n"
               "\\u0010VSISTEMA DE CONTROLE DE VENDAS\\u0010N\\r\\nTEXTO DO RELATORIO\\r\\nTEXTO DO "
               "RELATORIO\\r\\n"
               "TEXTO DO RELATORIO\\r\\nTEXTO DO RELATORIO\\r\\nTEXTO DO RELATORIO\\r\\nTEXTO DO "
               "RELATORIO\\r\\n\"]1"),
             S("ECF_AbreRelatorioGerencialMFD[\"09\"]-27"),
         })
        EXPECT_TRUE(chamadas.contains(esperada)) << esperada.toStdString();

    // The library read the file itself: its response fields are on the paper roll.
    QFile bobina(QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + S("/exemplo-vendrel/bobina.txt"));
    ASSERT_TRUE(bobina.open(QIODevice::ReadOnly));
    const QByteArray papel = bobina.readAll();
    EXPECT_TRUE(papel.contains("COMPROVANTE DE CREDITO"));
    EXPECT_TRUE(papel.contains("VALOR APROVADO R$ 1,00"));
}

} // namespace
