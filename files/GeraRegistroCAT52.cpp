/*
 * Builds a one-field dialog for the movement day. On OK it runs the library's CAT 52 generation
 * for that day through ExecutaComandoArquivo, then closes.
 */
#include "GeraRegistroCAT52.h"

#include "ApoioArquivos.h"
#include "Comandos.h"
#include "TMaskEdit.h"
#include "principal.h"

#include <QGroupBox>
#include <QPushButton>

TFormGeraRegistrosCAT52MFD::TFormGeraRegistrosCAT52MFD(TFormPrincipal *principal) : TDialogo(principal)
{
    setWindowTitle(QStringLiteral("Gera Registros CAT 52"));
    tamanhoExterno(401, 160);

    GroupBox2 = Grupo(this, QStringLiteral("GroupBox2"), QStringLiteral("Data Movimento"), {8, 8, 200, 60});
    MaskEdit1 = new TMaskEdit(GroupBox2);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit1->setAccessibleName(GroupBox2->title());
    MaskEdit1->defineMascara(QStringLiteral("!99/99/0000;1;_"));
    // A blank date with its separators in place, ten characters like the mask, so only digits need
    // typing.
    MaskEdit1->defineTexto(QStringLiteral("  /  /    "));
    MaskEdit1->setGeometry(12, 24, 97, 21);

    BitBtn1 = BotaoOK(this, 318, 40, &TFormGeraRegistrosCAT52MFD::BitBtn1Click);
}

void TFormGeraRegistrosCAT52MFD::BitBtn1Click()
{
    ExecutaComandoArquivo(
        *this,
        {
            .titulo = QStringLiteral("Gera Registros CAT 52 MFD"),
            .rotulo = QStringLiteral("Gera Registros CAT 52 MFD:"),
            .chamada = [data =
                            MaskEdit1->texto()] { return Drv().GeraRegistrosCAT52MFD(nullptr, Txt(data)); },
            .oferta = {QStringLiteral("Deseja abrir o arquivo COTEPE ?"), QString(), true},
        });
    accept();
}
