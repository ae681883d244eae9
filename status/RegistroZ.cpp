/*
 * Describes the last-Z record as a table of labelled fields and four runs of equal-width fields,
 * and turns it into display texts. LeUltimaZ cuts every field through LeRegistro at offset zero,
 * converts it by its form in Mostra and files the text by label number or grid, leaving the
 * widgets to the caller.
 */
#include "RegistroZ.h"

#include "Conversao.h"

namespace {

QString Mostra(const QString &texto, FormaZ forma)
{
    switch (forma) {
    case FormaZ::Valor14:
        return Valor(texto, 14);
    case FormaZ::Valor18:
        return Valor(texto, 18);
    case FormaZ::Data:
        return Pares(texto, QLatin1Char('/'));
    case FormaZ::Modo:
        // Only "0" is manual; LeUltimaZ lets no answer other than "0" or "1" reach this case.
        if (texto == QLatin1String("0"))
            return Utf8("RZ Modo Manual");
        return Utf8("RZ Modo Automático");
    default:
        return texto;
    }
}

} // namespace

// The rows follow the record's byte order, so labels 27 to 29 are out of numeric order. Each
// number from 1 to 30 appears once, which is what indexes UltimaZ::rotulos.
const CampoZ CamposZ[30] = {
    {1, {1, 1}, FormaZ::Modo, "Modo Redução Z "},
    {2, {3, 5}, FormaZ::Texto, "CRO"},
    {3, {8, 5}, FormaZ::Texto, "CRZ"},
    {4, {13, 7}, FormaZ::Texto, "COO"},
    {5, {20, 7}, FormaZ::Texto, "GNF"},
    {6, {27, 7}, FormaZ::Texto, "CCF"},
    {7, {34, 7}, FormaZ::Texto, "GRG"},
    {8, {41, 7}, FormaZ::Texto, "CFD"},
    {9, {48, 5}, FormaZ::Texto, "NFC"},
    {10, {53, 5}, FormaZ::Texto, "CFC"},
    {11, {300, 5}, FormaZ::Texto, "CDC"},
    {12, {315, 18}, FormaZ::Valor18, "Totalizador Geral"},
    {13, {559, 14}, FormaZ::Valor14, "Isento ICMS"},
    {14, {574, 14}, FormaZ::Valor14, "Não Incidência ICMS"},
    {15, {589, 14}, FormaZ::Valor14, "Substituição Tributária ICMS"},
    {16, {604, 14}, FormaZ::Valor14, "Isento ISSQN"},
    {17, {619, 14}, FormaZ::Valor14, "Não Incidência ISSQN"},
    {18, {634, 14}, FormaZ::Valor14, "Substituição Tributária ISSQN"},
    {19, {649, 14}, FormaZ::Valor14, "Desconto ICMS"},
    {20, {664, 14}, FormaZ::Valor14, "Desconto ISSQN"},
    {21, {679, 14}, FormaZ::Valor14, "Acréscimo ICMS"},
    {22, {694, 14}, FormaZ::Valor14, "Acréscimo ISSQN"},
    {23, {709, 14}, FormaZ::Valor14, "Cancelamento ICMS"},
    {24, {724, 14}, FormaZ::Valor14, "Cancelamento ISSQN"},
    {25, {1132, 14}, FormaZ::Valor14, "Sangria"},
    {26, {1147, 14}, FormaZ::Valor14, "Suprimentos"},
    {29, {1162, 14}, FormaZ::Valor14, "Cancelamento Não Fiscal"},
    {27, {1177, 14}, FormaZ::Valor14, "Desconto Não Fiscal"},
    {28, {1192, 14}, FormaZ::Valor14, "Acréscimo Não Fiscal"},
    {30, {1272, 6}, FormaZ::Data, "Data Movimento"},
};

// CON runs from 58 in steps of 4 up to 174, ending before CER starts at 179. The rates read 16
// fields into a grid of 29 rows, so the other rows are never written.
const GradeZ GradesZ[4] = {
    {"CON", {58, 4}, 30, 30},
    {"CER", {179, 4}, 30, 30},
    {"Parciais Tributados", {334, 14}, 16, 16},
    {"Alíquotas", {1207, 4}, 16, 29},
};

UltimaZ LeUltimaZ(const char *registro, int tamanho)
{
    UltimaZ z;
    for (const CampoZ &c : CamposZ) {
        // LeRegistro gives one entry per field, so front() is always there.
        const QString t = LeRegistro(registro, tamanho, 0, std::span(&c.campo, 1)).front();
        // The mode shows only a known answer; any other keeps the label as it was.
        if (c.forma != FormaZ::Modo || t == QLatin1String("0") || t == QLatin1String("1"))
            z.rotulos[size_t(c.rotulo)] = Mostra(t, c.forma);
    }
    for (size_t i = 0; i < 4; ++i) {
        const GradeZ &g = GradesZ[i];
        for (int k = 1; k <= g.registros; ++k) {
            const CampoFixo f{g.primeiro.inicio + (k - 1) * g.primeiro.largura, g.primeiro.largura};
            const QString t = LeRegistro(registro, tamanho, 0, std::span(&f, 1)).front();
            // CON and CER as text, the partial totals as amounts, the rates "%4.2f".
            z.grades[i] << (i < 2 ? t : Valor(t, i == 2 ? 14 : 4));
        }
    }
    return z;
}
