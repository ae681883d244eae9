/*
 * Holds the table of the seven barcode symbologies: menu caption, title, sample code, and the
 * ecf::Tabela member to call. The data dialog is a masked field with OK. Each time it is shown,
 * its window title is looked up in the table to load that symbology's sample; OK stores the field
 * in Parametros.DadosCodigoBarras.
 */
#include "CodigoBarras.h"

#include "TMaskEdit.h"
#include "principal.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

// FormShow matches on `titulo` against the window title, so each title here must be exactly the
// one the command sets.
const Simbologia Simbologias[TotalSimbologias] = {
    {"CODABAR", "Código de Barras - CODABAR", "3111701320637", &ecf::Tabela::CodigoBarrasCODABARMFD},
    {"CODE 39", "Código de Barras - CODE 39", "*GSJ-220097*", &ecf::Tabela::CodigoBarrasCODE39MFD},
    {"EAN 13", "Código de Barras - EAN 13", "789000000001", &ecf::Tabela::CodigoBarrasEAN13MFD},
    {"EAN 8", "Código de Barras - EAN 8", "7890001", &ecf::Tabela::CodigoBarrasEAN8MFD},
    {"ITF (Intercalado 2x5)", "Código de Barras - ITF (Intercalado 2x5)", "0123456789012345",
     &ecf::Tabela::CodigoBarrasITFMFD},
    {"UPC A", "Código de Barras - UPC A", "01234567890", &ecf::Tabela::CodigoBarrasUPCAMFD},
    {"UPC E", "Código de Barras - UPC E", "01234567890", &ecf::Tabela::CodigoBarrasUPCEMFD},
};

TFormCOdigoBarras::TFormCOdigoBarras(TFormPrincipal *principal) : TDialogo(principal), principal_(principal)
{
    setWindowTitle(QStringLiteral("Código de Barras"));
    resize(320, 111);
    move(234, 119);

    MaskEdit1 = new TMaskEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit1->setGeometry(8, 24, 257, 21);
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Código"), MaskEdit1, 8, 8);

    BitBtn1 = BotaoOK(this, 190, 60, &TFormCOdigoBarras::BitBtn1Click, true);
}

void TFormCOdigoBarras::FormShow()
{
    // The comparison is by exact text; a title found in no entry leaves the field as it was.
    for (const Simbologia &s : Simbologias)
        if (windowTitle() == QString::fromUtf8(s.titulo))
            MaskEdit1->defineTexto(QString::fromUtf8(s.amostra));
}

void TFormCOdigoBarras::BitBtn1Click()
{
    principal_->Parametros.DadosCodigoBarras = MaskEdit1->texto();
    accept();
}
