// Every command of the menu with an operator who abandons it: each dialog closed by
// its close box, each question answered No, each file choice cancelled. Nothing acts
// on the printer where the command tests its slots, the log holds only what such a
// command logs, and the main window always ends with its input and its normal cursor.
#include "Console.h"
#include "hostil/MenuReal.h"

#include <QApplication>
#include <QDialog>
#include <QRegularExpression>
#include <algorithm>

namespace {

// A call that only reads the printer: every argument an output (the table captures of
// the show steps, the status screens' queries). Anything else acts on the printer.
bool SoLeitura(const ChamadaGravada &c)
{
    return !c.args.empty() && std::all_of(c.args.begin(), c.args.end(), [](const ArgGravado &a) {
        return a.tipo == ecf::Tipo::InteiroSaida || a.tipo == ecf::Tipo::TextoSaida ||
               a.tipo == ecf::Tipo::TextoReferencia;
    });
}

// The commands that reach the printer although the operator abandoned them: those with
// no dialog, and those that call whatever the dialog's outcome. Every call (the fake
// answers 1 and leaves outputs alone) and every log line of a fresh console.
struct Abandonado {
    QStringList menu;
    QStringList chamadas;
    QStringList log;
};

// clang-format off
const Abandonado ComandosQueChamam[] = {
    {{"Cupom Fiscal", "Identifica Consumidor"}, {"ECF_IdentificaConsumidor(null, null, null)"}, {"Identifica Consumidor:1", ""}},
    {{"Cupom Fiscal", "Aumenta Descrição Item"}, {"ECF_AumentaDescricaoItem(null)"}, {"Aumenta Descrição Item:1", ""}},
    {{"Cupom Fiscal", "Cancela Item Anterior"}, {"ECF_CancelaItemAnterior()"}, {"Cancela Item Anterior:1", ""}},
    {{"Cupom Fiscal", "Totaliza Cupom MFD"}, {"ECF_TotalizaCupomMFD()"}, {"Totaliza Cupom MFD:1", ""}},
    {{"Cupom Fiscal", "Termina Fechamento Cupom"}, {"ECF_TerminaFechamentoCupom(null)"}, {"Termina Fechamento Cupom:1", ""}},
    {{"Cupom Fiscal", "Cupom Adicional MFD"}, {"ECF_CupomAdicionalMFD()"}, {"Cupom Adicional MFD:1", ""}},
    {{"Cupom Fiscal", "Programa Arredondamento"}, {"ECF_ProgramaArredondamento()"}, {"Programa Arredondamento:1", ""}},
    {{"Cupom Fiscal", "Programa Truncamento"}, {"ECF_ProgramaTruncamento()"}, {"Programa Truncamento:1", ""}},
    {{"Cancelamentos", "Cancela Cupom"}, {"ECF_CancelaCupom()"}, {"Cancela Cupom:1", ""}},
    {{"Comprovante Crédito e Débito (TEF)", "Fecha Comprovante Não Fiscal Vinculado"}, {"ECF_FechaComprovanteNaoFiscalVinculado()"}, {"Fecha Comprovante Não Fiscal Vinculado:1", ""}},
    {{"Comprovante Crédito e Débito (TEF)", "Segunda Via Não Fiscal Vinculado MFD"}, {"ECF_SegundaViaNaoFiscalVinculadoMFD()"}, {"Segunda Via Não Fiscal Vinculado MFD:1", ""}},
    {{"Comprovante Crédito e Débito (TEF)", "Reimpressão Não Fiscal Vinculado MFD"}, {"ECF_ReimpressaoNaoFiscalVinculadoMFD()"}, {"Reimpressão Não Fiscal Vinculado MFD:1", ""}},
    {{"Comprovante Crédito e Débito (TEF)", "Estorno Não Fiscal Vinculado MFD"}, {"ECF_EstornoNaoFiscalVinculadoMFD(null, null, null)"}, {"Estorno Não Fiscal Vinculado MFD:1", ""}},
    {{"Comprovante Crédito e Débito (TEF)", "Fecha Relatório"}, {"ECF_TEF_FechaRelatorio()"}, {"TEF Fecha Relatório:1", ""}},
    {{"Comprovantes", "Abre Recebimento Não Fiscal MFD"}, {"ECF_AbreRecebimentoNaoFiscalMFD(null, null, null)"}, {"Abre Recebimento Não Fiscal MFD:1", ""}},
    {{"Comprovantes", "Totaliza Recebimento MFD"}, {"ECF_TotalizaRecebimentoMFD()"}, {"Totaliza Recebimento MFD:1", ""}},
    {{"Comprovantes", "Fecha Recebimento Não Fiscal MFD"}, {"ECF_FechaRecebimentoNaoFiscalMFD(null)"}, {"Fecha Recebimento Não Fiscal MFD:1", ""}},
    {{"Relatório Gerencial", "Abre Relatório Gerencial"}, {"ECF_AbreRelatorioGerencial()"}, {"Abre Relatorio Gerencial:1", ""}},
    {{"Relatório Gerencial", "Fecha Relatório Gerencial"}, {"ECF_FechaRelatorioGerencial()"}, {"Fecha Relatório Gerencial:1", ""}},
    {{"Relatório Gerencial", "Fecha Relatório X ou Z"}, {"ECF_FechaRelatorioXouZ()"}, {"Fecha Relatório X ou Z:1", ""}},
    {{"Leituras Fiscais", "Leitura X"}, {"ECF_LeituraX()"}, {"Leitura X:1", ""}},
    {{"Status", "Mapa Resumo MFD"}, {"ECF_MapaResumoMFD()"}, {"Mapa Resumo MFD:1"}},
    {{"Sintegra", "Registros Tipo 60"}, {"ECF_RegistrosTipo60()"}, {"Registros Tipo 60:1"}},
    {{"Sintegra", "RelatórioTipo 60 Mestre"}, {"ECF_TEF_TravarTeclado()", "ECF_RelatorioTipo60Mestre()", "ECF_TEF_TravarTeclado()"}, {"Travar Teclado1", "Registros Tipo 60 Mestre:1", "Travar Teclado1"}},
    {{"Sintegra", "Relatório Tipo 60 Analítico"}, {"ECF_RelatorioTipo60Analitico()"}, {"Registros Tipo 60 Analítico:1"}},
    {{"Sintegra", "Relatório Tipo 60 Analítico MFD"}, {"ECF_RelatorioTipo60AnaliticoMFD()"}, {"Registros Tipo 60 Analítico MFD:1"}},
    {{"Movimento Gravado ECF", "Leitura X Serial"}, {"ECF_LeituraXSerial()"}, {"Leitura X Serial:1"}},
    {{"Autenticação", "Autenticação"}, {"ECF_Autenticacao()"}, {"Autenticação:1", ""}},
    {{"Autenticação", "Verifica Doc Autenticação"}, {"ECF_VerificaDocAutenticacao()"}, {"Verifica Doc Autenticação:1", ""}},
    {{"Gaveta", "Aciona Gaveta"}, {"ECF_AcionaGaveta()"}, {"Aciona Gaveta:1", ""}},
    {{"Gaveta", "Verifica Estado Gaveta"}, {"ECF_VerificaEstadoGaveta(out)"}, {"Verifica Estado Gaveta:1", ""}},
    {{"Gaveta", "Verifica Estado Gaveta Str"}, {"ECF_VerificaEstadoGavetaStr(out)"}, {"Verifica Estado Gaveta Str:1", ""}},
    {{"Cheque", "Verifica Status Cheque"}, {"ECF_VerificaStatusCheque(out)"}, {"Verifica Estado Cheque:1", ""}},
    {{"Cheque", "Verifica Status Cheque STR"}, {"ECF_VerificaStatusChequeStr(out)"}, {"Verifica Status Cheque Str:1", ""}},
    {{"Cheque", "Imprime Cópia Cheque"}, {"ECF_ImprimeCopiaCheque()"}, {"Imprime Cópia Cheque:1", ""}},
    {{"Cheque", "Cancela Impressão Cheque"}, {"ECF_CancelaImpressaoCheque()"}, {"Cancela Impressão Cheque:1", ""}},
    {{"Cheque", "Leitura Cheque MFD"}, {"ECF_LeituraChequeMFD(out)"}, {"Leitura Cheque MFD:1", ""}},
    {{"Cheque", "Leitura Leiautes Cheques"}, {"ECF_LeituraLeiautesCheques()"}, {"Leitura Leiautes Cheques:1", ""}},
    {{"Comunicação", "Abre Porta Serial"}, {"ECF_AbrePortaSerial()"}, {"Abrir Porta:1", ""}},
    {{"Comunicação", "Fecha Porta Serial"}, {"ECF_FechaPortaSerial()"}, {"Fechar Porta:1", ""}},
    {{"Sair"}, {"ECF_FechaPortaSerial()"}, {}},
};
// clang-format on

// The screens that read the printer whenever they are shown, whatever the operator does
// then: each query logs its label and its result. They pass the printer nothing.
const QStringList TelasQueLeem[] = {
    {"Status", "Programação"},
    {"Status", "Valores da Última Transação"},
    {"Status", "Acumuladores Diários"},
    {"Status", "Contadores"},
    {"Status", "ECF"},
    {"Status", "Diversos"},
    {"Status", "Valores após a Redução Z"},
    {"Status", "Dados Última Redução Z"},
};

const Abandonado *abandonado(const QStringList &menu)
{
    for (const Abandonado &a : ComandosQueChamam)
        if (a.menu == menu)
            return &a;
    return nullptr;
}

class Comando : public Console, public ::testing::WithParamInterface<QStringList> {
protected:
    // The calls that pass the printer anything: a text or a number.
    QStringList entradas() const
    {
        QStringList r;
        for (const ChamadaGravada &c : driver.gravadas())
            if (std::any_of(c.args.begin(), c.args.end(), [](const ArgGravado &a) {
                    return a.tipo == ecf::Tipo::TextoEntrada || a.tipo == ecf::Tipo::InteiroEntrada;
                }))
                r << c.texto();
        return r;
    }
    // The calls that act on the printer.
    QStringList acoes() const
    {
        QStringList r;
        for (const ChamadaGravada &c : driver.gravadas())
            if (!SoLeitura(c))
                r << c.texto();
        return r;
    }
};

TEST_P(Comando, AbandonadoPeloOperador)
{
    const QStringList &caminho = GetParam();
    menu(caminho);
    if (const Abandonado *a = abandonado(caminho)) {
        EXPECT_EQ(driver.chamadas(), a->chamadas);
        EXPECT_EQ(logNovo(), a->log);
    } else if (std::find(std::begin(TelasQueLeem), std::end(TelasQueLeem), caminho) !=
               std::end(TelasQueLeem)) {
        EXPECT_EQ(entradas(), QStringList());
        QStringList linhas;
        for (const QString &l : logNovo())
            if (!l.trimmed().isEmpty())
                linhas << l;
        EXPECT_LE(linhas.size(), qsizetype(driver.gravadas().size()));
        for (const QString &l : linhas)
            EXPECT_TRUE(l.contains(QRegularExpression(QStringLiteral("-?[0-9]+$")))) << l.toStdString();
    } else {
        EXPECT_EQ(acoes(), QStringList());
        EXPECT_EQ(logNovo(), QStringList())
            << "calls: " << driver.chamadas().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_TRUE(TelaHabilitada());
    EXPECT_EQ(janela->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog *>(w)) {
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Menu, Comando, ::testing::ValuesIn(ComandosDoMenu()),
                         [](const ::testing::TestParamInfo<QStringList> &i) { return NomeComando(i.param); });

// A row of the tables that names no command of the menu would hide a command that changed.
TEST(ComandosQueChamam, SaoComandosDoMenu)
{
    const std::vector<QStringList> comandos = ComandosDoMenu();
    for (const Abandonado &a : ComandosQueChamam)
        EXPECT_NE(std::find(comandos.begin(), comandos.end(), a.menu), comandos.end())
            << a.menu.join('/').toStdString();
    for (const QStringList &t : TelasQueLeem)
        EXPECT_NE(std::find(comandos.begin(), comandos.end(), t), comandos.end())
            << t.join('/').toStdString();
}

} // namespace
