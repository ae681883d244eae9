/*
 * Builds the programming-status window and fills it on demand. The constructor places 24 captioned
 * groups from a table, puts 19 value labels into them, turns group 14 into a read-only pane for
 * the header text, and adds four grids for the rates, the non-fiscal totals, the payment methods
 * and the managerial reports. Preenche runs single queries through PassoConsulta and writes a
 * field only when the result is 1. It also runs table captures through PassoCaptura, whose
 * callbacks cut fixed-width records out of the captured buffers with LeRegistro. The first byte of
 * the type answer decides which registration queries run and how groups 9 and 10 are captioned.
 */
#include "StatusProgramacao.h"

#include "FuncoesApoio.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

// Caption and rectangle of one group, in the window's own coordinates.
struct GrupoProgramacao {
    const char *legenda;
    QRect onde;
};

// GroupBox1 ... GroupBox24: captions and places. The value label of group g (the
// first 13 and 15 to 17, 20, 23 and 24) is numbered in the order of the groups.
const GrupoProgramacao Grupos[24] = {
    {"Tipo do ECF", {8, 4, 174, 36}},
    {"Versão da DLL", {8, 44, 174, 36}},
    {"Versão Firmware", {8, 84, 174, 36}},
    {"Número de Série", {8, 124, 174, 36}},
    {"Número MFD ", {8, 164, 174, 36}},
    {"Marca", {8, 204, 174, 36}},
    {"Modelo", {8, 244, 174, 36}},
    {"Tipo Impressora", {8, 284, 174, 36}},
    {"CGC", {8, 324, 174, 36}},
    {"IE", {8, 364, 174, 36}},
    {"Inscrição Municipal MFD", {8, 404, 174, 36}},
    {"Substituições Proprietarios", {8, 444, 174, 36}},
    {"Símbolo do Moeda ", {186, 4, 206, 36}},
    {"Clichê", {186, 44, 206, 124}},
    {"Número da Loja", {186, 172, 206, 36}},
    {"Número do Caixa", {186, 212, 206, 36}},
    {"Data e Hora Impressora", {186, 252, 206, 36}},
    {"Alíquotas ICMS e ISS", {396, 4, 140, 495}},
    {"Totalizadores Não Fiscais ", {540, 4, 126, 495}},
    {"Modo de Operação", {186, 292, 206, 36}},
    {"Meios de Pagamento", {670, 4, 126, 495}},
    {"Relatório Gerencial", {800, 4, 127, 495}},
    {"Casas Decimais", {186, 332, 206, 36}},
    {"Truncamento ", {186, 372, 206, 36}},
};
// The group of each value label, Label1 ... Label19.
const int GrupoDoRotulo[20] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 20, 23, 24};

// Fills the group below its caption: 2 pixels of margin at each side and the bottom, and 15 at the
// top. The grid is a child of the group, so it moves and is freed with it.
TStringGrid *Grade(QGroupBox *g, const QString &nome, int colunas, int linhas)
{
    auto *grade = new TStringGrid(nome, colunas, linhas, 1, 0, g);
    grade->setGeometry(2, 15, g->width() - 4, g->height() - 17);
    return grade;
}

// The programmed tables as the grids walk them: record size and fields.
const CampoFixo CamposAliquota[3] = {{0, 1}, {1, 1}, {2, 4}};
// Each name table is read as a single field at the start of each record. Preenche passes a step
// one byte larger than the field, so the byte after each name is never read. For example, with 15
// and a step of 16, record 3 starts at byte 32 and its name is bytes 32 to 46.
const CampoFixo CampoTotalizador[1] = {{0, 15}};
const CampoFixo CampoForma[1] = {{0, 16}};
const CampoFixo CampoRelatorio[1] = {{0, 19}};

// Rows 1 ... registros of a grid of one column: the name of each record.
template <int N>
void EscreveNomes(TStringGrid *g, const char (&buffer)[N], int registros, int passo,
                  const CampoFixo (&campo)[1])
{
    // Row 0 is the header, so record k goes to row k. The grid must therefore have at least
    // registros + 1 rows.
    g->defineCelula(0, 0, Utf8("DESCRIÇÃO"));
    // front() takes the one field that the single-entry field list yields.
    for (int k = 1; k <= registros; ++k)
        g->defineCelula(0, k, LeRegistro(buffer, (k - 1) * passo, campo).front());
}

} // namespace

// Group and label pointers are kept at their own numbers, with slot 0 left null, so the code can
// say GroupBox[14] for GroupBox14.
TFormStatusProgramacao::TFormStatusProgramacao(TFormPrincipal *principal) : TTelaStatus(principal)
{
    setWindowTitle(Utf8("Status Programação"));
    clienteFixo(933, 503);
    GroupBox[0] = nullptr;
    for (int g = 1; g <= 24; ++g)
        GroupBox[g] =
            Grupo(this, QStringLiteral("GroupBox%1").arg(g), Utf8(Grupos[g - 1].legenda), Grupos[g - 1].onde);
    // GroupBox1 holds the type label; disabling it also disables that label.
    GroupBox[1]->setEnabled(false);
    Label[0] = nullptr;
    for (int l = 1; l <= 19; ++l)
        Label[l] = RotuloValor(GroupBox[GrupoDoRotulo[l]], QStringLiteral("Label%1").arg(l));

    // The pane lives inside the Clichê group. It has no frame, the window's background and no
    // viewport fill, so it reads like the other value labels while still keeping several lines.
    Memo1 = new QPlainTextEdit(GroupBox[14]);
    Memo1->setObjectName(Utf8("Memo1"));
    // The group's caption becomes the pane's accessible name, because the pane has no caption of
    // its own.
    Memo1->setAccessibleName(GroupBox[14]->title());
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setBackgroundRole(QPalette::Window);
    Memo1->viewport()->setAutoFillBackground(false);
    Memo1->setGeometry(4, 16, GroupBox[14]->width() - 8, GroupBox[14]->height() - 20);

    // Each grid has one header row plus the records that Preenche writes: 50 rate records, 30
    // non-fiscal totals and 30 reports. The payment grid has 30 rows, but only 16 records are
    // written to it.
    SG_Aliquotas = Grade(GroupBox[18], Utf8("SG_Aliquotas"), 3, 51);
    SG_Aliquotas->defineLargura(0, 31);
    SG_Aliquotas->defineLargura(1, 33);
    SG_Aliquotas->defineLargura(2, 44);
    SG_TotalizadoresNaoFiscais = Grade(GroupBox[19], Utf8("SG_TotalizadoresNaoFiscais"), 1, 31);
    SG_Pagamento = Grade(GroupBox[21], Utf8("SG_Pagamento"), 1, 30);
    SG_RelatorioGerencial = Grade(GroupBox[22], Utf8("SG_RelatorioGerencial"), 1, 31);
    for (TStringGrid *g : {SG_TotalizadoresNaoFiscais, SG_Pagamento, SG_RelatorioGerencial})
        g->defineLargura(0, 117);
}

// The steps run in a fixed order, each waiting for its answer. The type answer is kept so the
// registration branch can read it after the four identification queries.
void TFormStatusProgramacao::Preenche()
{
    using ecf::Id;
    // A query step: on 1, `mostra` shows the answers.
    auto passo = [](const char *titulo, const char *rotulo, Id id,
                    const std::function<void(const Respostas &)> &mostra) {
        // A failed step still returns its answers, so the caller can inspect the buffers even when
        // the result is not 1.
        const Respostas r = PassoConsulta(Utf8(titulo), Utf8(rotulo), id);
        if (r.retorno == 1)
            mostra(r);
        return r;
    };
    // Builds a callback that writes answer i into label l. For example, em(Label[2]) writes the
    // first answer into the DLL version label.
    auto em = [](QLabel *l, int i = 0) { return [l, i](const Respostas &r) { l->setText(r.texto(i)); }; };

    const Respostas tipo =
        passo("Retorna Tipo ECF", "Retorna Tipo ECF:", Id::RetornaTipoEcf, [this](const Respostas &r) {
            // Only the first character is tested: '0' gives the dot-matrix text and any other
            // answer gives the thermal one, including an empty one.
            Label[1]->setText(r.texto().startsWith(QLatin1Char('0')) ? Utf8("Mecanismo Matricial")
                                                                     : Utf8("Mecanismo Térmico (MFD)"));
        });
    passo("Versão da DLL", "Versão da DLL:", Id::VersaoDll, em(Label[2]));
    passo("Versão Firmware", "Versão da Firmware:", Id::VersaoFirmware, em(Label[3]));
    passo("Número de Série", "Número de Série:", Id::NumeroSerieMFD, em(Label[4]));
    passo("Número da MFD", "Número da MFD:", Id::NumeroSerieMemoriaMFD, em(Label[5]));
    passo("Marca Modelo Tipo Impressora MFD",
          "Marca Modelo Tipo Impressora MFD:", Id::MarcaModeloTipoImpressoraMFD, [this](const Respostas &r) {
              // A single query fills three labels: answers 0, 1 and 2 go to Label6 (Marca), Label7
              // (Modelo) and Label8 (Tipo Impressora).
              for (int i = 0; i < 3; ++i)
                  Label[6 + i]->setText(r.texto(i));
          });

    // The registration numbers, by the first byte of the type answer whatever its result.
    UltimoRetorno = 0;
    // This reads the raw first buffer even when the type query failed. An empty answer list takes
    // the else branch; so does a first buffer that does not start with '0'.
    if (!tipo.buffers.empty() && tipo.buffers.front().at(0) == '0') {
        GroupBox[9]->setTitle(Utf8("CGC"));
        GroupBox[10]->setTitle(Utf8("IE"));
        // In this branch one query yields both numbers, and Label11 keeps whatever it showed
        // before.
        passo("CGC e IE", "CGC e IE:", Id::CGC_IE, [this](const Respostas &r) {
            Label[9]->setText(r.texto(0));
            Label[10]->setText(r.texto(1));
        });
    } else {
        GroupBox[9]->setTitle(Utf8("CNPJ MFD"));
        GroupBox[10]->setTitle(Utf8("Inscricao Estadual MFD"));
        passo("CNPJ MFD", "CNPJ MFD :", Id::CNPJMFD, em(Label[9]));
        passo("Inscricao Estadual MFD", "Inscricao Estadual MFD:", Id::InscricaoEstadualMFD, em(Label[10]));
        passo("Inscricao Municipal MFD", "Inscricao Municipal MFD:", Id::InscricaoMunicipalMFD,
              em(Label[11]));
    }

    passo("Número de Substituições de Proprietário",
          "Número de Substituições de Proprietário:", Id::NumeroSubstituicoesProprietario, em(Label[12]));
    passo("Símbolo da Moeda", "Símbolo da Moeda:", Id::SimboloMoeda, em(Label[13]));
    passo("Clichê Proprietário", "Clichê Proprietário:", Id::ClicheProprietario, [this](const Respostas &r) {
        QString t = r.texto();
        // CRLF pairs are folded first, then lone CRs. In the reverse order, "a\r\nb" would become
        // "a\n\nb" and show an empty line.
        t.replace(Utf8("\r\n"), Utf8("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        // The text is appended rather than set, so the pane grows by one copy of the header per
        // fill.
        Memo1->appendPlainText(t);
    });
    passo("Número da Loja", "Número da Loja:", Id::NumeroLoja, em(Label[14]));
    passo("Número do Caixa", "Número do Caixa:", Id::NumeroCaixa, em(Label[15]));
    passo("Data Hora Impressora", "Data Hora Impresora:", Id::DataHoraImpressora, [this](const Respostas &r) {
        // Answer 0 is the date and answer 1 is the time; Pares joins their digits with '/' and
        // ':'.
        Label[16]->setText(Pares(r.texto(0), QLatin1Char('/')) + Utf8(" ") +
                           Pares(r.texto(1), QLatin1Char(':')));
    });

    // The callback decodes 50 rate records of 7 bytes each: type in byte 0, index in byte 1, rate
    // in bytes 2 to 5, and byte 6 unread. Row 2, for example, reads from byte 7.
    PassoCaptura(Utf8("Ler Alíquotas com Índice"), Utf8("Ler Alíquotas com Índice:"), 3, [this] {
        SG_Aliquotas->defineCelula(0, 0, Utf8("Tipo"));
        SG_Aliquotas->defineCelula(1, 0, Utf8("Índice"));
        SG_Aliquotas->defineCelula(2, 0, Utf8("Taxa"));
        for (int k = 1; k <= 50; ++k) {
            const QStringList f = LeRegistro(BufferAliquotasIndice, (k - 1) * 7, CamposAliquota);
            for (int c = 0; c < 3; ++c)
                SG_Aliquotas->defineCelula(c, k, f[c]);
        }
    });
    PassoCaptura(Utf8("Verifica Totalizadores Não Fiscais MFD"),
                 Utf8("Verifica Totalizadores Nao Fiscais MFD:"), 4, [this] {
                     // Writes 30 non-fiscal totalizer names of 15 bytes, taken at 16-byte steps.
                     EscreveNomes(SG_TotalizadoresNaoFiscais, BufferTotalizadoresNF, 30, 16,
                                  CampoTotalizador);
                 });
    passo("Verifica Modo Operação", "Verifica Modo Operação:", Id::VerificaModoOperacao,
          [this](const Respostas &r) {
              // Only the exact answer "1" means Normal; every other answer, empty included, shows
              // MIT.
              Label[17]->setText(r.texto() == QLatin1String("1") ? Utf8("Normal") : Utf8("MIT"));
          });
    PassoCaptura(Utf8("Verifica Descricao Formas Pagamento"), Utf8("Verifica Descricao Formas Pagamento:"), 2,
                 [this] { EscreveNomes(SG_Pagamento, BufferFormasPagamento, 16, 17, CampoForma); });
    PassoCaptura(
        Utf8("Verifica Relatório Gerencial Prog MFD"), Utf8("Verifica Relatório Gerencial Prog MFD:"), 5,
        [this] { EscreveNomes(SG_RelatorioGerencial, BufferRelatoriosGerenciais, 30, 20, CampoRelatorio); });
    passo("Casas Decimais Programada", "Casas Decimais Programada:", Id::CasasDecimaisProgramada,
          [this](const Respostas &r) {
              // Answer 0 is the unit-price decimals and answer 1 is the quantity decimals.
              Label[18]->setText(Utf8("Unitario:") + r.texto(0) + Utf8(" Qtde:") + r.texto(1));
          });
    passo("Verifica Truncamento", "Verifica Truncamento:", Id::VerificaTruncamento,
          [this](const Respostas &r) {
              // Only the exact answer "0" shows ABNT rounding; anything else reads as truncation.
              Label[19]->setText(r.texto() == QLatin1String("0") ? Utf8("Arredondamento ABNT habilitado")
                                                                 : Utf8("Preço total será truncado"));
          });
}
