/*
 * Builds and fills the window of the day's accumulators: nine captioned groups down the left, each
 * holding one value label, and a grid of the non-fiscal receipt totals on the right. The
 * constructor lays the groups out from the Acumuladores table, indexed by label number. Preenche
 * queries each accumulator through PassoConsulta and captures the receipt buffer into the grid, in
 * a fixed order: labels 1 and 2, then the capture, then labels 3 to 9.
 */
#include "AcumuladoresDiarios.h"

#include "FuncoesApoio.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// Label1 ... Label9: its group, the group's caption, the query and the amount's width.
struct Acumulador {
    int grupo;
    const char *legenda;
    const char *rotulo; // status-bar title and log label
    ecf::Id funcao;
    int largura;
};
// Entry 0 is empty so that label l reads Acumuladores[l]; the group numbers skip 7, which is the
// receipt group built on its own below.
const Acumulador Acumuladores[10] = {
    {},
    {1, "Acréscimo", "Acréscimos:", ecf::Id::Acrescimos, 10},
    {2, "Desconto", "Descontos:", ecf::Id::Descontos, 10},
    {3, "Cancelamentos", "Cancelamentos:", ecf::Id::Cancelamentos, 10},
    {4, "Grande Total", "Grande Total:", ecf::Id::GrandeTotal, 18},
    {5, "Venda Bruta", "Venda Bruta:", ecf::Id::VendaBruta, 18},
    {6, "Acréscimo Não Fiscal", "Retorna Acréscimo NF:", ecf::Id::RetornaAcrescimoNF, 10},
    {8, "Desconto Não Fiscal", "Retorna Desconto NF:", ecf::Id::RetornaDescontoNF, 10},
    {9, "Cancelamento Não Fiscal", "Retorna Cancelamento NF:", ecf::Id::RetornaCancelamentoNF, 10},
    {10, "TROCO", "Retorna Troco:", ecf::Id::RetornaTroco, 10},
};

// The non-fiscal receipt totals: 28 records of 34 bytes.
const CampoFixo CamposRecebimento[2] = {{0, 19}, {19, 15}};

} // namespace

TFormAcumuladoresDiarios::TFormAcumuladoresDiarios(TFormPrincipal *principal) : TTelaStatus(principal)
{
    setWindowTitle(Utf8("Acumuladores Diários"));
    clienteFixo(561, 521);
    // Slot 0 of each array is never used; slots 1 to 6 and 8 to 10 of GroupBox are filled by the
    // loop and slot 7 after it.
    GroupBox[0] = nullptr;
    Label[0] = nullptr;
    // Groups stack 57 pixels apart by label number, each 53 tall: label 1 sits at y 4 and label 9
    // at 4 + 57 × 8 = 460.
    for (int l = 1; l <= 9; ++l) {
        const Acumulador &a = Acumuladores[l];
        GroupBox[a.grupo] = Grupo(this, QStringLiteral("GroupBox%1").arg(a.grupo), Utf8(a.legenda),
                                  {8, 4 + 57 * (l - 1), 190, 53});
        Label[l] = RotuloValor(GroupBox[a.grupo], QStringLiteral("Label%1").arg(l));
        Label[l]->setGeometry(8, 24, 174, 16);
    }
    GroupBox[7] = Grupo(this, Utf8("GroupBox7"), Utf8("Recebimento Não Fiscal"), {204, 4, 349, 513});
    // Two columns and fifty rows, one of them the fixed header row, so the table has 49 rows for
    // data; Preenche fills rows 1 to 28.
    StringGrid1 = new TStringGrid(Utf8("StringGrid1"), 2, 50, 1, 0, GroupBox[7]);
    StringGrid1->setGeometry(2, 15, GroupBox[7]->width() - 4, GroupBox[7]->height() - 17);
    StringGrid1->defineLargura(0, 158);
    StringGrid1->defineLargura(1, 158);
}

void TFormAcumuladoresDiarios::Preenche()
{
    auto acumulador = [this](int l) {
        const Acumulador &a = Acumuladores[l];
        const Respostas r = PassoConsulta(Utf8(a.rotulo), Utf8(a.rotulo), a.funcao);
        // Only a result of 1 writes the label, so a failed query leaves the previous text in
        // place.
        if (r.retorno == 1)
            Label[l]->setText(Valor(r.texto(), a.largura));
    };
    acumulador(1);
    acumulador(2);
    // Capture kind 8; the lambda writes the header captions and then one grid row per record.
    PassoCaptura(
        Utf8("Verifica Recebimento Não Fiscal MFD"), Utf8("Verifica Recebimento Não Fiscal MFD:"), 8, [this] {
            StringGrid1->defineCelula(0, 0, Utf8("Descrição"));
            StringGrid1->defineCelula(1, 0, Utf8("Valor"));
            // Record k starts at byte (k − 1) × 34: its description is in the first 19 bytes and
            // its amount in the next 15. Record 3, for example, starts at byte 68.
            for (int k = 1; k <= 28; ++k) {
                const QStringList f = LeRegistro(BufferRecebimentosNF, (k - 1) * 34, CamposRecebimento);
                StringGrid1->defineCelula(0, k, f[0]);
                StringGrid1->defineCelula(1, k, Valor(f[1], 10));
            }
        });
    for (int l = 3; l <= 9; ++l)
        acumulador(l);
}
