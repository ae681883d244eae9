/*
 * Builds and fills the ECF status window: the fiscal flags, the extended status, the RFD data, the
 * printer status bits with a text pane, the printer type and model, and eight one-character
 * answers. The constructor lays everything out and numbers labels in creation order. The three
 * buttons each run a single query, while FormShow runs thirteen steps in a fixed order. Steps 8
 * and 13 read UltimoRetorno after their command, so moving a step changes which result that read
 * sees. The printer status indicators are painted from IndicadorVermelho by
 * mostraIndicadoresStatus.
 */
#include "StatusECF.h"

#include "Comandos.h"
#include "FuncoesApoio.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace {

// Holds a bit number in a flag value and the caption of the indicator that bit lights; a table's
// row index is its indicator's index.
struct Indicador {
    int bit;
    const char *legenda;
};

// Bit 3 has no indicator here.
const Indicador BitsFlags[6] = {
    {0, "Cupom Fiscal Aberto"},
    {1, "Fechamento de Formas de Pagamento Iniciado"},
    {2, "Horário de Verão Selecionado"},
    {4, "Já houve Redução Z no dia"},
    {5, "Permitir cancelar Cupom Fiscal"},
    {6, "Memória Fiscal sem espaço"},
};

// The bits are listed from 6 down, which is their order on screen from top to bottom; bit 4 has no
// indicator.
const Indicador BitsEstendido[6] = {
    {6, "Estorno de CDC permitido"},   {5, "Permite cancelamento de comprovante"}, {3, "Totalizando o cupom"},
    {2, "Relatório Gerencial aberto"}, {1, "Comprovante de CDC aberto"},           {0, "Comprovante aberto"},
};

// Each one-character answer and the text it shows.
struct Caso {
    const char *resposta;
    const char *texto;
};
struct PassoTexto {
    const char *titulo; // also the log label
    ecf::Id funcao;
    const char *grupo;
    // Two-valued answers leave the third case empty, and passoTexto skips its null resposta.
    Caso casos[3];
};

// Steps 4 to 7 and 9 to 12 of a showing, in this order.
const PassoTexto Passos[8] = {
    {"Status Cupom Fiscal:",
     ecf::Id::StatusCupomFiscal,
     "Status Cupom Fiscal",
     {{"1", "1 - Cupom Fiscal Aberto"}, {"0", "0 - Não há cupom fiscal aberto"}, {}}},
    {"Status Relatório Gerencial:",
     ecf::Id::StatusRelatorioGerencial,
     "Status Relatório Gerencial",
     {{"1", "1 - Relatório Gerencial Aberto"}, {"0", "0 - Não há relatório gerencial aberto"}, {}}},
    {"Status CNF Vinculado:",
     ecf::Id::StatusComprovanteNaoFiscalVinculado,
     "Status CNF Vinculado",
     {{"1", "1 - CNF Vinculado Aberto"}, {"0", "0 - Não há CNF Vinculado aberto"}, {}}},
    {"Status CNF Não Vinculado:",
     ecf::Id::StatusComprovanteNaoFiscalVinculado,
     "Status CNF Não Vinculado",
     {{"1", "1 - CNF Não Vinculado Aberto"}, {"0", "0 - Não há CNF Não Vinculado aberto"}, {}}},
    {"Verifica Horário de Verão:",
     ecf::Id::VerificaHorarioVerao,
     "Verifica Horário de Verão",
     {{"1", "1 - Horário de verão ativo"}, {"0", "0 - Horário normal"}, {}}},
    {"Verifica Z Pendente:",
     ecf::Id::VerificaZPendente,
     "Verifica Z Pendente",
     {{"1", "1 - RZ Pendente (deve ser feito)"}, {"0", "0 - RZ Já efetuada"}, {}}},
    {"Verifica Dia Aberto:",
     ecf::Id::VerificaDiaAberto,
     "Verifica Dia Aberto",
     {{"0", "0 - \"Dia encerrado\" ou \"Encerra o dia\""},
      {"1", "1 - Pode registrar cupons e comprovantes"},
      {}}},
    {"Verifica Flag Corte MFD:",
     ecf::Id::VerificaFlagCorteMFD,
     "Verifica Flag Corte MFD",
     {{"0", "0 - Não acionar o corte"},
      {"1", "1 - Acionar o corte no fechamento de doc"},
      {"2", "2- Deixar posicionado, mas não cortar"}}},
};

// The table is indexed by type minus one, and FormShow uses it only for types 1 to 8.
const char *const TiposImpressora[8] = {
    "1 - Impressora fiscal, gaveta, autenticação",      "2 - Impressora fiscal, gaveta, cutter",
    "3 - Impressora fiscal, presenter, autenticação",   "4 - Impressora fiscal, presenter, cutter",
    "5 - bilhete de passagem, gaveta, autenticação",    "6 - bilhete de passagem, gaveta, cutter",
    "7 - bilhete de passagem, presenter, autenticação", "8 - bilhete de passagem, presenter, cutter",
};

struct Modelo {
    int codigo;
    const char *texto;
};
// Models are looked up by exact code, so a code that is not listed leaves the label's earlier
// text.
const Modelo Modelos[] = {
    {0, "Falha ao ler o modelo"}, {1, "1 - IF KX10"},    {2, "2 - IF KX11"},    {3, "3 - IF KX20"},
    {4, "4 - IF KX21"},           {5, "5 - IF KX30"},    {50, "50 - IF-QR-9A"}, {51, "51 - IF-QR-9B"},
    {52, "52 - IF-QR-9C"},        {53, "53 - IF-QR-9D"}, {54, "54 - IF-QR-9E"}, {55, "55 - IF-QR-7A"},
    {56, "56 - IF-QR-7B"},        {57, "57 - IF-QR-7C"},
};

// The RFD answer: RFD on, journal present, model code, two texts of 20, the fiscal
// memory's cradle, the reductions and the movement date.
const CampoFixo LayoutRFD[8] = {{0, 1}, {1, 1}, {2, 2}, {4, 20}, {24, 20}, {44, 1}, {45, 4}, {49, 6}};
// This is the buffer length handed to LeCampos; LayoutRFD ends at byte 55.
constexpr int TamanhoRFD = 100;

// What "Outros" lists for each set bit of the other flags.
const Indicador BitsOutros[5] = {
    {0, "Impressora com pouco papel!"},
    {1, "Sensor de pouco papel habilitado!"},
    {4, "Desconto em ISS habilitado (igual a 1)!"},
    {5, "Redução Z automática (igual a 1)!"},
    {6, "ECF OFF LINE"},
};

// Example: v = 48 has bits 4 and 5 set, so Bit(48, 5) is true and Bit(48, 6) is false.
bool Bit(int v, int bit)
{
    return (v >> bit) & 1;
}

QLabel *NovoIndicador(QGroupBox *g, const QString &nome, const char *legenda, int x, int y, int largura)
{
    auto *l = new QLabel(Utf8(legenda), g);
    l->setObjectName(nome);
    l->setGeometry(x, y, largura, 15);
    l->setToolTip(l->text()); // whole, where the column cuts it
    // Every indicator starts unlit.
    PintaIndicador(l, false);
    return l;
}

} // namespace

TFormStatusECF::TFormStatusECF(TFormPrincipal *principal) : TTelaStatus(principal)
{
    setWindowTitle(Utf8("Status do ECF"));
    clienteFixo(719, 464);
    move(172, 144);
    // Each nome() call takes the next number, so adding a label shifts every later name. The flags
    // are Label1 to Label6, the extended status Label7 to Label12, the RFD texts Label13 to
    // Label20, and ST1 is Label21.
    int n = 0; // labels are numbered in the order they are made
    auto nome = [&n] { return QStringLiteral("Label%1").arg(++n); };

    // Left column: the flags, the extended status and the RFD data.
    QGroupBox *flags = Grupo(this, Utf8("GroupBox1"), Utf8("Flags Fiscais"), {4, 4, 240, 148});
    // The flags and the extended status run to the frame: their longest caption needs it.
    for (int i = 0; i < 6; ++i)
        IndicadoresFlags[i] = NovoIndicador(flags, nome(), BitsFlags[i].legenda, 6, 18 + 16 * i, 232);
    Flags = new QPushButton(Utf8("Executa"), flags);
    Flags->setObjectName(Utf8("Flags"));
    Flags->setGeometry(157, 116, 75, 25);
    connect(Flags, &QPushButton::clicked, this, &TFormStatusECF::FlagsClick);

    QGroupBox *estendido = Grupo(this, Utf8("GroupBox4"), Utf8("Status Estendido MFD"), {4, 156, 240, 118});
    for (int i = 0; i < 6; ++i)
        IndicadoresEstendido[i] =
            NovoIndicador(estendido, nome(), BitsEstendido[i].legenda, 6, 18 + 16 * i, 232);

    QGroupBox *rfd = Grupo(this, Utf8("GroupBox14"), Utf8("Gera RFD"), {4, 278, 240, 182});
    for (int i = 0; i < 8; ++i) {
        const bool longo = i == 0 || i == 3 || i == 5 || i == 7;
        TextosRFD[i] =
            RotuloValor(rfd, nome(), longo ? Utf8("aaaaaaaaaaaaaaaa") : Utf8("aaaaaaaaaaaa"), 18 + 19 * i);
    }

    // Middle: the printer status with its text pane, then the type and the model.
    QGroupBox *estado =
        Grupo(this, Utf8("GroupBox2"), Utf8("Verifica Estado Impressora"), {248, 4, 296, 362});
    auto *st1 = new QLabel(Utf8("ST1"), estado);
    st1->setObjectName(nome());
    st1->setGeometry(8, 16, 150, 15);
    // Byte-1 indicators stack from y 32 under ST1 and the rest from y 216 under ST2; each
    // indicator moves only its own column down by 16.
    int y1 = 32, y2 = 216;
    for (int i = 0; i < TotalIndicadores; ++i) {
        // ST2 is made when i reaches 6, so its label number falls between those of the sixth and
        // seventh indicators.
        if (i == 6) {
            auto *st2 = new QLabel(Utf8("ST2"), estado);
            st2->setObjectName(nome());
            st2->setGeometry(8, 200, 150, 15);
        }
        int &y = MapaIndicadores[i].byte == 1 ? y1 : y2;
        IndicadoresStatus[i] = NovoIndicador(estado, nome(), MapaIndicadores[i].legenda, 8, y,
                                             MapaIndicadores[i].byte == 1 ? 130 : 280);
        y += 16;
    }
    Memo1 = new QPlainTextEdit(estado);
    Memo1->setObjectName(Utf8("Memo1"));
    Memo1->setAccessibleName(Utf8("Resultado de Outros"));
    Memo1->setGeometry(143, 32, 145, 161);
    Button3 = new QPushButton(Utf8("Outros"), estado);
    Button3->setObjectName(Utf8("Button3"));
    Button3->setGeometry(133, 328, 75, 25);
    connect(Button3, &QPushButton::clicked, this, &TFormStatusECF::Button3Click);
    Button2 = new QPushButton(Utf8("Executa"), estado);
    Button2->setObjectName(Utf8("Button2"));
    Button2->setGeometry(213, 328, 75, 25);
    connect(Button2, &QPushButton::clicked, this, &TFormStatusECF::Button2Click);

    TipoImpressora = RotuloValor(
        Grupo(this, Utf8("GroupBox3"), Utf8("Verifica Tipo de Impressora"), {248, 370, 296, 44}), nome());
    ModeloEcf = RotuloValor(
        Grupo(this, Utf8("GroupBox9"), Utf8("Verifica Modelo do ECF"), {248, 418, 296, 44}), nome());

    // Right: the one-character answers, one group each.
    const int grupos[8] = {5, 6, 7, 8, 10, 11, 12, 13};
    for (int i = 0; i < 8; ++i) {
        QGroupBox *g = Grupo(this, QStringLiteral("GroupBox%1").arg(grupos[i]), Utf8(Passos[i].grupo),
                             {548, 4 + 57 * i, 167, 53});
        Textos[i] = RotuloValor(g, nome());
        Textos[i]->setWordWrap(true);
        Textos[i]->setGeometry(8, 16, 151, 34);
    }
}

void TFormStatusECF::mostraIndicadoresStatus()
{
    // Repaints from the stored state, so the screen matches IndicadorVermelho after any step that
    // changes it.
    for (int i = 0; i < TotalIndicadores; ++i)
        PintaIndicador(IndicadoresStatus[i], IndicadorVermelho[i]);
}

void TFormStatusECF::FlagsClick()
{
    // The flags are cleared first, so only bits from this query's answer light.
    for (QLabel *l : IndicadoresFlags)
        PintaIndicador(l, false);
    int flags = 0;
    Comando c;
    c.titulo = Utf8("Flags Fiscais:");
    c.rotulo = Utf8("Flags Fiscais:");
    // With no driver, the call returns 0 and flags stays 0.
    c.chamada = [&flags] { return ecf::Driver ? Drv().FlagsFiscais(&flags) : 0; };
    c.analisePrimeiro = true;
    c.linhaComBranco = true;
    // aposAnalise reads the flags that chamada wrote into the local variable.
    c.aposAnalise = [&] {
        for (int i = 0; i < 6; ++i)
            if (Bit(flags, BitsFlags[i].bit))
                PintaIndicador(IndicadoresFlags[i], true);
    };
    ExecutaComando(c);
    mostraIndicadoresStatus();
}

void TFormStatusECF::Button2Click()
{
    // The stored state is cleared and shown unlit before the query, so bits from an earlier query
    // do not stay red.
    ApagaIndicadores();
    mostraIndicadoresStatus();
    int ack = 0, st1 = 0, st2 = 0;
    Comando c;
    c.titulo = Utf8("Retorno Impressora:");
    c.rotulo = Utf8("Verifica Estado Impressora:");
    c.chamada = [&] { return ecf::Driver ? Drv().RetornoImpressora(&ack, &st1, &st2) : 0; };
    c.analisePrimeiro = true;
    c.linhaComBranco = true;
    // Every mapped bit that is set turns red, whatever ST2 holds.
    c.aposAnalise = [&] { MarcaIndicadores(st1, st2); };
    ExecutaComando(c);
    mostraIndicadoresStatus();
}

void TFormStatusECF::Button3Click()
{
    int flags = 0;
    // This is not a Comando: no log step runs, and the result goes straight into UltimoRetorno,
    // which FormShow's first step tests.
    UltimoRetorno = ecf::Driver ? Drv().FlagsFiscais3MFD(&flags) : 0;
    // An empty line first separates this run from the previous one in the pane.
    acrescenta(QString());
    acrescenta(Utf8("ECF_FlagsFiscais3MFD:") + QString::number(UltimoRetorno));
    acrescenta(Utf8("Flags:") + QString::number(flags));
    for (const auto &b : BitsOutros)
        if (Bit(flags, b.bit))
            acrescenta(Utf8(b.legenda));
}

void TFormStatusECF::acrescenta(const QString &linha)
{
    QTextCursor c(Memo1->document());
    c.movePosition(QTextCursor::End);
    // linhasMemo_ counts the lines added; only lines after the first open a new block.
    if (linhasMemo_++ > 0)
        c.insertBlock();
    c.insertText(linha);
}

void TFormStatusECF::passoTexto(int i)
{
    const PassoTexto &p = Passos[i];
    const Respostas r = PassoConsulta(Utf8(p.titulo), Utf8(p.titulo), p.funcao, true);
    // The whole answer is compared, and an answer that matches no case leaves the earlier text.
    // The index i serves both Passos and Textos.
    for (const Caso &c : p.casos)
        if (c.resposta && r.texto() == QLatin1String(c.resposta))
            Textos[i]->setText(Utf8(c.texto));
}

void TFormStatusECF::FormShow()
{
    // 1. The flags, twice, when the last command succeeded.
    if (UltimoRetorno == 1) {
        FlagsClick();
        FlagsClick();
    }

    // 2. The printer type.
    int tipo = 0;
    Comando c;
    c.titulo = Utf8("Verifica Tipo Impresora:");
    c.rotulo = Utf8("Verifica Tipo da Impressora:");
    c.chamada = [&tipo] { return ecf::Driver ? Drv().VerificaTipoImpressora(&tipo) : 0; };
    c.linhaApos = false;
    ExecutaComando(c);
    // A type outside 1 to 8, including the 0 left when there is no driver, keeps the earlier text.
    if (tipo >= 1 && tipo <= 8)
        TipoImpressora->setText(Utf8(TiposImpressora[tipo - 1]));

    // 3. The extended status: no log line.
    for (QLabel *l : IndicadoresEstendido)
        PintaIndicador(l, false);
    int estendido = 0;
    // The command is reset to its defaults so that step 2's linhaApos = false does not carry over.
    c = Comando{};
    c.titulo = Utf8("Status Estendido MFD:");
    c.chamada = [&estendido] { return ecf::Driver ? Drv().StatusEstendidoMFD(&estendido) : 0; };
    c.registra = false;
    ExecutaComando(c);
    // The bits are tested whatever the call returned; with no driver, estendido stays 0 and
    // nothing lights.
    for (int i = 0; i < 6; ++i)
        if (Bit(estendido, BitsEstendido[i].bit))
            PintaIndicador(IndicadoresEstendido[i], true);

    // 4. to 7.
    for (int i = 0; i < 4; ++i)
        passoTexto(i);

    // 8. The model: the result is the model's code. No analysis: the next step's
    // gives the main window back.
    c = Comando{};
    c.titulo = Utf8("Verifica Modelo ECF:");
    c.rotulo = Utf8("VerificaModeloECF:");
    c.chamada = [] { return ecf::Driver ? Drv().VerificaModeloEcf() : 0; };
    c.linhaApos = false;
    c.analisa = false;
    ExecutaComando(c);
    for (const Modelo &m : Modelos)
        if (m.codigo == UltimoRetorno)
            ModeloEcf->setText(Utf8(m.texto));

    // 9. to 12.
    for (int i = 4; i < 8; ++i)
        passoTexto(i);

    // 13. The RFD data, logged again after the analysis.
    const Respostas r = PassoConsulta(Utf8("Gera RFD:"), Utf8("Gera RFD:"), ecf::Id::GeraRFD, true);
    // The step's result is logged by itself, read after PassoConsulta.
    Registra(Utf8("Gera RFD:") + QString::number(UltimoRetorno));
    // With no answer buffer, the reader gets a null pointer and size 0, so all eight fields come
    // back empty and f[0] to f[7] still exist.
    const QStringList f = LeCampos(r.buffers.empty() ? nullptr : r.buffers.front().constData(),
                                   r.buffers.empty() ? 0 : TamanhoRFD, LayoutRFD);
    // Only "0" or "1" changes the first two lines; any other answer keeps the earlier text.
    if (f[0] == QLatin1String("0"))
        TextosRFD[0]->setText(Utf8("0 - sem RFD"));
    else if (f[0] == QLatin1String("1"))
        TextosRFD[0]->setText(Utf8("0 - RFD habilitado"));
    if (f[1] == QLatin1String("0"))
        TextosRFD[1]->setText(Utf8("0 - ECF sem MFD "));
    else if (f[1] == QLatin1String("1"))
        TextosRFD[1]->setText(Utf8("0 - ECF com MFD"));
    TextosRFD[2]->setText(Utf8("Cód. Modelo=") + f[2]);
    TextosRFD[3]->setText(f[3]);
    TextosRFD[4]->setText(f[4]);
    TextosRFD[5]->setText(Utf8("Berço (2a. MF)=") + f[5]);
    TextosRFD[6]->setText(Utf8("No. Reduções=") + f[6]);
    // Pares of an empty field gives "//".
    TextosRFD[7]->setText(Utf8("Movimento=") + Pares(f[7], QLatin1Char('/')));

    // Repaints the printer status indicators from the stored state at the end of the showing.
    mostraIndicadoresStatus();
}
