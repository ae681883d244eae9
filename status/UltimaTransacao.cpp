/*
 * Builds and fills the last-transaction window. The constructor places 13 groups from a table,
 * stacks the 12 document-kind indicators in group 1, puts the value labels in their groups, and
 * adds grids for payment methods, sales totals and tax totals. Preenche clears the indicators,
 * paints the one matching the last document's code and derives group 1's accessible name from it.
 * It then runs the value queries and the payment capture. Finally it decodes a single sales
 * capture into both StringGrid2 and StringGrid3.
 */
#include "UltimaTransacao.h"

#include "FuncoesApoio.h"

#include <QGroupBox>
#include <QLabel>

namespace {

struct GrupoTransacao {
    const char *legenda;
    QRect onde;
};
const GrupoTransacao Grupos[13] = {
    {"Último Documento", {8, 4, 300, 222}},
    {"Último item vendido", {8, 230, 145, 38}},
    {"Subtotal", {163, 230, 145, 38}},
    {"Subtotal CNF MFD", {8, 272, 145, 38}},
    {"Valor Pago Último Cupm", {163, 272, 145, 38}},
    {"COO ", {8, 314, 145, 38}},
    {"Meios Pagamento", {316, 4, 365, 300}},
    {"Totais Venda ", {316, 310, 260, 282}},
    {"Totais Tributação", {584, 310, 292, 282}},
    {"Acréscimo Último Cupom", {8, 356, 300, 38}},
    {"Desconto Último Cupom", {8, 398, 300, 38}},
    {"Cancelamentos Último Cupom (ICMS)", {8, 440, 300, 38}},
    {"Cancelamentos Último Cupom (ISS)", {8, 482, 300, 38}},
};

// The document kinds: the 3-character code of Label1 ... Label11; Label12 stands for
// any other answer.
struct TipoDocumento {
    // Codes are exactly three characters, with space padding, because they are compared against
    // the first three bytes of the answer.
    const char *codigo;
    const char *legenda;
};
// The twelfth entry has no code; it is reached only when none of the first eleven codes matches.
const TipoDocumento Tipos[12] = {
    {"CF ", "CF - Cupom Fiscal"},
    {"CFC", "CFC - Cupom Fiscal Cancelado"},
    {"CNF", "CNF - Comprovante Não Vinculado"},
    {"CCD", "CCD - Comprovante de Débito e Crédito"},
    {"RG ", "RG - Relatório Gerencial"},
    {"LRZ", "LRZ - Redução Z"},
    {"LX ", "LX - Leitura X"},
    {"LMF", "LMF - Leitura da Memória Fiscal"},
    {"LP ", "LP - Leitura de Parâmetros"},
    {"NFC", "NFC - Comprovante Não Vinculado Cancelado"},
    {"ECD", "ECD - Estorno de Comprovante de Débito e Crédito"},
    {nullptr, "Não existe documento ou ECF desconectado"},
};

// The group of each value label Label13 ... Label21.
const int GrupoDoValor[9] = {2, 3, 4, 5, 6, 10, 11, 12, 13};

// The payment-method totals: 50 records of 58 bytes.
const CampoFixo CamposForma[3] = {{0, 16}, {36, 20}, {56, 1}};
// The sales totals: thirteen amounts of 14, then 15 tax records of 19 from 143.
const CampoFixo CamposVenda[13] = {{0, 14},  {14, 14},  {28, 14},  {42, 14},  {56, 14},  {70, 14}, {84, 14},
                                   {98, 14}, {112, 14}, {126, 14}, {561, 14}, {575, 14}, {589, 14}};
// Tax record: type in byte 0, rate in bytes 1 to 4 and total in bytes 5 to 18, 19 bytes in all.
// The loop in Preenche steps by that size.
const CampoFixo CamposTributo[3] = {{0, 1}, {1, 4}, {5, 14}};
const char *const LegendasVenda[13] = {
    "Desconto ICMS",           "Desconto ISS",     "Acréscimo ICMS",      "Acréscimo ISS",
    "Cancelamento ICMS",       "Cancelamento ISS", "Venda Líquida ICMS",  "Venda Líquida ISS",
    "Venda Bruta ICMS",        "Venda Bruta ISS",  "Desconto Nao Fiscal", "Acréscimo Nao Fiscal",
    "Cancelamento Nao Fiscal",
};
// Row of "Cancelamento ISS" in the sales grid; for this row an unreadable amount shows the raw
// text instead of being blanked.
constexpr int LinhaCancelamentoIss = 5;

} // namespace

TFormUltimaTransacao::TFormUltimaTransacao(TFormPrincipal *principal) : TTelaStatus(principal)
{
    setWindowTitle(Utf8("Valores da Última Transação"));
    // The kind labels follow at y = 18 + 16 × (l − 1), so Label12 lands at 194, inside group 1's
    // height of 222.
    tamanhoExterno(901, 629);
    GroupBox[0] = nullptr;
    for (int g = 1; g <= 13; ++g)
        GroupBox[g] =
            Grupo(this, QStringLiteral("GroupBox%1").arg(g), Utf8(Grupos[g - 1].legenda), Grupos[g - 1].onde);
    Label[0] = nullptr;
    for (int l = 1; l <= 12; ++l) {
        Label[l] = RotuloValor(GroupBox[1], QStringLiteral("Label%1").arg(l), Utf8(Tipos[l - 1].legenda),
                               18 + 16 * (l - 1));
        // All indicators start black, so before the first fill no kind is marked.
        PintaIndicador(Label[l], false);
    }
    for (int l = 13; l <= 21; ++l)
        Label[l] = RotuloValor(GroupBox[GrupoDoValor[l - 13]], QStringLiteral("Label%1").arg(l));

    // Same placement as the groups' grids in other windows: 2 pixels of margin at each side and 15
    // at the top for the caption.
    auto grade = [](QGroupBox *g, TStringGrid *s) {
        s->setGeometry(2, 15, g->width() - 4, g->height() - 17);
        return s;
    };
    StringGrid1 = grade(GroupBox[7], new TStringGrid(Utf8("StringGrid1"), 3, 51, 1, 0, GroupBox[7]));
    StringGrid1->defineLargura(0, 109);
    StringGrid1->defineLargura(1, 158);
    StringGrid1->defineLargura(2, 64);
    // Thirteen rows, one for each entry of LegendasVenda.
    StringGrid2 = grade(GroupBox[8], new TStringGrid(Utf8("StringGrid2"), 2, 13, 0, 1, GroupBox[8]));
    StringGrid2->defineLargura(0, 124);
    StringGrid2->defineLargura(1, 111);
    StringGrid2->defineAlturaLinha(10, 30);
    StringGrid3 = grade(GroupBox[9], new TStringGrid(Utf8("StringGrid3"), 3, 16, 1, 0, GroupBox[9]));
    StringGrid3->defineLargura(0, 28);
    StringGrid3->defineLargura(1, 47);
    StringGrid3->defineLargura(2, 167);
}

void TFormUltimaTransacao::Preenche()
{
    using ecf::Id;
    // The answer is formatted by Valor at width 10. On any result other than 1 the label keeps
    // what it had.
    auto valor = [this](int l, const char *titulo, const char *rotulo, Id id) {
        const Respostas r = PassoConsulta(Utf8(titulo), Utf8(rotulo), id);
        if (r.retorno == 1)
            Label[l]->setText(Valor(r.texto(), 10));
    };

    // 1. and 2. The kind of the last document, compared over its three characters.
    for (int l = 1; l <= 12; ++l)
        PintaIndicador(Label[l], false);
    // Every indicator was cleared just before this query, so a failed query leaves none painted.
    const Respostas tipo =
        PassoConsulta(Utf8("Tipo Último Documento"), Utf8("Tipo Último Documento:"), Id::TipoUltimoDocumento);
    if (tipo.retorno == 1) {
        // The first three bytes are compared with the codes, trailing spaces included. For
        // example, "CF 0" matches "CF " and marks Label1, while "XYZ" matches nothing and marks
        // Label12.
        const QByteArray codigo = tipo.buffers.front().left(3);
        int l = 12;
        for (int i = 0; i < 11; ++i)
            if (codigo == QByteArray(Tipos[i].codigo)) {
                l = i + 1;
                break;
            }
        PintaIndicador(Label[l], true);
    }
    // The list of kinds says which one is marked, where a screen reader enters it.
    QString marcado;
    // The marked label's text is found from its colour. If several were red, the last one would
    // win; this method paints at most one.
    for (int l = 1; l <= 12; ++l)
        if (EmVermelho(Label[l]))
            marcado = Label[l]->text();
    const QString grupo = GroupBox[1]->title().trimmed();
    // For example, "Último Documento: CF - Cupom Fiscal". With nothing marked, only the trimmed
    // caption is used.
    GroupBox[1]->setAccessibleName(marcado.isEmpty() ? grupo : grupo + QStringLiteral(": ") + marcado);

    // 3. The last item sold: the number of the last item of the open receipt.
    const Respostas item =
        PassoConsulta(Utf8("Último Item Vendido"), Utf8("Último Iterm Vendido:"), Id::UltimoItemVendido);
    if (item.retorno == 1)
        Label[13]->setText(item.texto());

    valor(14, "Subtotal", "Subtotal:", Id::SubTotal);
    valor(15, "Subtotal Comprovante Não Fiscal MFD",
          "Subtotal Comprovante Não Fiscal MFD:", Id::SubTotalComprovanteNaoFiscalMFD);
    valor(16, "Valor Pago Último Cupom", "Valor Pago Último Cupom:", Id::ValorPagoUltimoCupom);
    const Respostas coo = PassoConsulta(Utf8("Número Cupom"), Utf8("Número Cupom:"), Id::NumeroCupom);
    if (coo.retorno == 1)
        Label[17]->setText(coo.texto());

    // 8. The payment-method totals.
    PassoCaptura(Utf8("Verifica Formas Pagamento"), Utf8("Verifica Formas Pagamento:"), 6, [this] {
        StringGrid1->defineCelula(0, 0, Utf8("Descrição"));
        StringGrid1->defineCelula(1, 0, Utf8("Valor Recebido Cupom"));
        StringGrid1->defineCelula(2, 0, Utf8("TEF"));
        for (int k = 1; k <= 50; ++k) {
            const QStringList f = LeRegistro(BufferTotaisFormasPagamento, (k - 1) * 58, CamposForma);
            StringGrid1->defineCelula(0, k, f[0]);
            StringGrid1->defineCelula(1, k, Valor(f[1], 10));
            // Only "1" or "0" writes S or N; any other flag leaves the TEF cell as it was.
            if (f[2] == QLatin1String("1") || f[2] == QLatin1String("0"))
                StringGrid1->defineCelula(2, k, f[2] == QLatin1String("1") ? Utf8("S") : Utf8("N"));
        }
    });

    // 9. The sales totals: the capture logs nothing here.
    for (int r = 0; r < 13; ++r)
        StringGrid2->defineCelula(0, r, Utf8(LegendasVenda[r]));
    // Fills BufferTotaisVenda, which both this grid and the tax loop below decode.
    CapturaTabela(7);
    const QStringList venda = LeRegistro(BufferTotaisVenda, 0, CamposVenda);
    for (int r = 0; r < 13; ++r) {
        QString v = Valor(venda[r], 10);
        // Valor signals an unreadable amount with a single space.
        if (r == LinhaCancelamentoIss && v == QLatin1String(" "))
            v = venda[r];
        StringGrid2->defineCelula(1, r, v);
    }

    // 10. The tax totals: an unreadable total leaves its cell.
    StringGrid3->defineCelula(0, 0, Utf8("Tipo"));
    StringGrid3->defineCelula(1, 0, Utf8("Taxa"));
    StringGrid3->defineCelula(2, 0, Utf8("Totalizador"));
    // Fifteen tax records from byte 143 at 19-byte steps; record 2, for example, starts at 162.
    for (int k = 1; k <= 15; ++k) {
        const QStringList f = LeRegistro(BufferTotaisVenda, 143 + (k - 1) * 19, CamposTributo);
        StringGrid3->defineCelula(0, k, f[0]);
        StringGrid3->defineCelula(1, k, f[1]);
        // Width 11 here, unlike the 10 used elsewhere, and a single-space result leaves the cell
        // untouched.
        if (const QString v = Valor(f[2], 11); v != QLatin1String(" "))
            StringGrid3->defineCelula(2, k, v);
    }

    // The four adjustment queries go through the same result-1 rule as the earlier values.
    valor(18, "Valor Acréscimos Último Cupom",
          "Valor Acréscimos Último Cupom:", Id::ValorAcrescimosUltimoCupom);
    valor(19, "Valor Descontos Último Cupom", "Valor Descontos Último Cupom:", Id::ValorDescontosUltimoCupom);
    valor(20, "Valor Cancelamentos Último Cupom (ICMS)",
          "Valor Cancelamentos Último Cupom (ICMS):", Id::ValorCancelamentosUltimoCupom);
    valor(21, "Valor Cancelamentos Último Cupom (ISS)",
          "Valor Cancelamentos Último Cupom (ISS):", Id::ValorCancelamentosUltimoCupomISS);
}
