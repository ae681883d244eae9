/*
 * Builds a fixed-size dialog with a two-digit masked field, its label and an OK button. Clicking
 * OK copies the field's text, as the mask leaves it, into the main form's IndiceRelatorio
 * parameter and accepts the dialog.
 */
#include "RelatorioGerencial.h"

#include "TMaskEdit.h"
#include "principal.h"

#include <QLabel>
#include <QPushButton>

TFormRelatorioGerencial::TFormRelatorioGerencial(TFormPrincipal *principal)
    : TDialogo(principal), principal_(principal)
{
    setWindowTitle(QStringLiteral("Abre Relatorio Gerencial MFD"));
    setFixedSize(200, 56);

    MaskEdit1 = Mascarado(this, QStringLiteral("MaskEdit1"), QStringLiteral("99"), QStringLiteral("  "),
                          {8, 24, 33, 21});
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Índice do Relatório"), MaskEdit1, 8, 8);

    BitBtn1 = BotaoOK(this, 117, 22, &TFormRelatorioGerencial::BitBtn1Click);
}

void TFormRelatorioGerencial::BitBtn1Click()
{
    principal_->Parametros.IndiceRelatorio = MaskEdit1->texto();
    accept();
}
