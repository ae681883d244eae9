#include "DadosUltimaZ.h"

#include "Comandos.h"
#include "FuncoesApoio.h"

#include <QGroupBox>
#include <QLabel>
#include <cstring>

namespace {

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

enum class Forma { Texto, Modo, Valor14, Valor18, Data };

// One label of the record: where it is, how many characters it uses (an amount of
// 15 uses 14, the grand total of 19 uses 18), its group's caption and how it shows.
struct CampoZ {
    int rotulo; // LabelN
    CampoFixo campo;
    Forma forma;
    const char *legenda;
};

const CampoZ Campos[30] = {
    {1, {1, 1}, Forma::Modo, "Modo Redução Z "},
    {2, {3, 5}, Forma::Texto, "CRO"},
    {3, {8, 5}, Forma::Texto, "CRZ"},
    {4, {13, 7}, Forma::Texto, "COO"},
    {5, {20, 7}, Forma::Texto, "GNF"},
    {6, {27, 7}, Forma::Texto, "CCF"},
    {7, {34, 7}, Forma::Texto, "GRG"},
    {8, {41, 7}, Forma::Texto, "CFD"},
    {9, {48, 5}, Forma::Texto, "NFC"},
    {10, {53, 5}, Forma::Texto, "CFC"},
    {11, {300, 5}, Forma::Texto, "CDC"},
    {12, {315, 18}, Forma::Valor18, "Totalizador Geral"},
    {13, {559, 14}, Forma::Valor14, "Isento ICMS"},
    {14, {574, 14}, Forma::Valor14, "Não Incidência ICMS"},
    {15, {589, 14}, Forma::Valor14, "Substituição Tributária ICMS"},
    {16, {604, 14}, Forma::Valor14, "Isento ISSQN"},
    {17, {619, 14}, Forma::Valor14, "Não Incidência ISSQN"},
    {18, {634, 14}, Forma::Valor14, "Substituição Tributária ISSQN"},
    {19, {649, 14}, Forma::Valor14, "Desconto ICMS"},
    {20, {664, 14}, Forma::Valor14, "Desconto ISSQN"},
    {21, {679, 14}, Forma::Valor14, "Acréscimo ICMS"},
    {22, {694, 14}, Forma::Valor14, "Acréscimo ISSQN"},
    {23, {709, 14}, Forma::Valor14, "Cancelamento ICMS"},
    {24, {724, 14}, Forma::Valor14, "Cancelamento ISSQN"},
    {25, {1132, 14}, Forma::Valor14, "Sangria"},
    {26, {1147, 14}, Forma::Valor14, "Suprimentos"},
    {29, {1162, 14}, Forma::Valor14, "Cancelamento Não Fiscal"},
    {27, {1177, 14}, Forma::Valor14, "Desconto Não Fiscal"},
    {28, {1192, 14}, Forma::Valor14, "Acréscimo Não Fiscal"},
    {30, {1272, 6}, Forma::Data, "Data Movimento"},
};

// The four grids: header, first field, field size, fields used and how many rows
// of the grid there are below the header.
struct GradeZ {
    const char *cabecalho;
    CampoFixo primeiro;
    int registros;
    int linhas;
};
const GradeZ Grades[4] = {
    {"CON", {58, 4}, 30, 30},
    {"CER", {179, 4}, 30, 30},
    {"Parciais Tributados", {334, 14}, 16, 16},
    {"Alíquotas", {1207, 4}, 16, 29},
};

// Where each label's group stands: columns from left to right.
QRect Lugar(int rotulo)
{
    // Counters, then the fiscal day, in the first column.
    static const int contadores[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 30};
    // Withdrawals, supplies and the non-fiscal totals under the partial totals.
    static const int naoFiscais[] = {25, 26, 27, 28, 29};
    // The grand total, then the ICMS totals and the ISSQN totals.
    static const int totais[] = {12, 13, 14, 15, 19, 21, 23, 16, 17, 18, 20, 22, 24};
    for (int i = 0; i < 12; ++i)
        if (contadores[i] == rotulo)
            return {8, 4 + 50 * i, 150, 46};
    for (int i = 0; i < 5; ++i)
        if (naoFiscais[i] == rotulo)
            return {356, 344 + 50 * i, 170, 46};
    for (int i = 0; i < 13; ++i)
        if (totais[i] == rotulo)
            return {532, 4 + 46 * i, 180, 43};
    return {};
}

QString Mostra(const QString &texto, Forma forma)
{
    switch (forma) {
    case Forma::Valor14:
        return Valor(texto, 14);
    case Forma::Valor18:
        return Valor(texto, 18);
    case Forma::Data:
        return Pares(texto, QLatin1Char('/'));
    default:
        return texto;
    }
}

} // namespace

TFormDadosUltimaz::TFormDadosUltimaz(TFormPrincipal *principal) : TTelaStatus(principal)
{
    setWindowTitle(S("Dados Última Redução Z"));
    tamanhoExterno(891, 648);
    // Bold captions over values in the ordinary weight.
    QFont negrito = font(), normal = font();
    negrito.setBold(true);
    normal.setBold(false);
    Label[0] = nullptr;
    for (const CampoZ &c : Campos) {
        QGroupBox *g = Grupo(this, QStringLiteral("GroupBox%1").arg(c.rotulo), S(c.legenda), Lugar(c.rotulo));
        g->setFont(negrito);
        Label[c.rotulo] = RotuloValor(g, QStringLiteral("Label%1").arg(c.rotulo), S("Label1"), 20);
        Label[c.rotulo]->setFont(normal);
    }
    const QRect lugares[4] = {{164, 4, 90, 596}, {260, 4, 90, 596}, {356, 4, 170, 334}, {718, 4, 160, 596}};
    TStringGrid **grades[4] = {&StringGrid1, &StringGrid2, &StringGrid3, &StringGrid4};
    for (int i = 0; i < 4; ++i) {
        *grades[i] =
            new TStringGrid(QStringLiteral("StringGrid%1").arg(i + 1), 1, Grades[i].linhas + 1, 1, 0, this);
        (*grades[i])->setGeometry(lugares[i]);
        (*grades[i])->defineLargura(0, lugares[i].width() - 24);
    }
    StringGrid3->defineLargura(0, 143);
}

void TFormDadosUltimaz::FormShow()
{
    Comando c;
    c.titulo = S("Dados Ultima Redução MFD:");
    c.rotulo = c.titulo;
    c.linhaApos = false;
    c.chamada = [this] {
        const int r = ecf::Driver ? Drv().DadosUltimaReducaoMFD(BufferRetorno) : 0;
        // The window's own copy of the record. The scratch buffer is not cleared
        // before the call: after a failure it holds the previous answer.
        std::memcpy(registro_, BufferRetorno, sizeof registro_);
        return r;
    };
    ExecutaComando(c);
    preenche();
}

void TFormDadosUltimaz::preenche()
{
    for (const CampoZ &c : Campos) {
        const QString t = LeRegistro(registro_, 0, std::span(&c.campo, 1)).front();
        if (c.forma != Forma::Modo)
            Label[c.rotulo]->setText(Mostra(t, c.forma));
        else if (t == QLatin1String("0"))
            Label[c.rotulo]->setText(S("RZ Modo Manual"));
        else if (t == QLatin1String("1"))
            Label[c.rotulo]->setText(S("RZ Modo Automático"));
    }
    TStringGrid *grades[4] = {StringGrid1, StringGrid2, StringGrid3, StringGrid4};
    for (int i = 0; i < 4; ++i) {
        const GradeZ &g = Grades[i];
        grades[i]->defineCelula(0, 0, S(g.cabecalho));
        for (int k = 1; k <= g.registros; ++k) {
            const CampoFixo f{g.primeiro.inicio + (k - 1) * g.primeiro.largura, g.primeiro.largura};
            const QString t = LeRegistro(registro_, 0, std::span(&f, 1)).front();
            // CON and CER as text, the partial totals as amounts, the rates "%4.2f".
            grades[i]->defineCelula(0, k, i < 2 ? t : Valor(t, i == 2 ? 14 : 4));
        }
    }
}
