/*
 * Builds the Sintegra report dialog from one table of thirteen labelled fields. On OK it passes
 * their texts and the output path to the library in one long command. It then offers the written
 * file when the dialog's parent is the main window. A field's place in the table sets both its row
 * on screen and the order of the library arguments after the path.
 */
#include "Sintegra.h"

#include "ApoioArquivos.h"
#include "Comandos.h"
#include "Retorno.h"
#include "TMaskEdit.h"
#include "principal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QString PerguntaSintegra(const QString &arquivo)
{
    return QStringLiteral("Deseja abrir o arquivo ") + NomeSemPasta(arquivo) + QLatin1Char('?');
}

TFormSintegra::TFormSintegra(TFormPrincipal *principal) : TDialogo(principal)
{
    setWindowTitle(QStringLiteral("Relatório Sintegra MFD"));
    tamanhoExterno(696, 480);

    struct Campo {
        QWidget *campo;
        const char *nome, *rotulo, *mascara, *texto;
        int limite; // 0: no limit
    };
    // Created up front in table order, since Qt's default tab order follows creation, so Tab walks
    // the form from top to bottom.
    Edit1 = new QLineEdit(this);
    MaskEdit1 = new TMaskEdit(this);
    MaskEdit2 = new TMaskEdit(this);
    Edit2 = new QLineEdit(this);
    Edit3 = new QLineEdit(this);
    Edit4 = new QLineEdit(this);
    Edit5 = new QLineEdit(this);
    Edit6 = new QLineEdit(this);
    Edit7 = new QLineEdit(this);
    MaskEdit3 = new TMaskEdit(this);
    MaskEdit4 = new TMaskEdit(this);
    MaskEdit5 = new TMaskEdit(this);
    Edit8 = new QLineEdit(this);
    const Campo campos[] = {
        {Edit1, "Edit1", "Arquivo:", nullptr, "C:\\KORVA\\SINTEGRA.TXT", 0},
        {MaskEdit1, "MaskEdit1", "Mês Inicial:", "99", "06", 2},
        {MaskEdit2, "MaskEdit2", "Ano Inicial:", "99", "08", 2},
        {Edit2, "Edit2", "Razão Social:", nullptr, "KORVA INFORMATICA LTDA", 35},
        {Edit3, "Edit3", "Endereço:", nullptr, "RUA DAS ACACIAS", 34},
        {Edit4, "Edit4", "Número:", nullptr, "713", 5},
        {Edit5, "Edit5", "Complemento:", nullptr, " ", 22},
        {Edit6, "Edit6", "Bairro:", nullptr, "VILA MARIANA", 15},
        {Edit7, "Edit7", "Cidade:", nullptr, "SAO PAULO SP", 30},
        {MaskEdit3, "MaskEdit3", "CEP:", "00000\\-999;1;_", "04017-030", 9},
        {MaskEdit4, "MaskEdit4", "Telefone:", "!\\(99\\)0000-0000;1;_", "(11)5081-2200", 13},
        {MaskEdit5, "MaskEdit5", "Fax:", "!\\(99\\)0000-0000;1;_", "(11)5081-2201", 13},
        {Edit8, "Edit8", "Contato:", nullptr, "Nome do Contato", 0},
    };
    int y = 12;
    for (const Campo &c : campos) {
        c.campo->setObjectName(QString::fromLatin1(c.nome));
        // Short fields get 120 pixels and the rest get 400. Número (limit 5) and Telefone (13) get
        // 120; Razão Social (35) and Arquivo (0) get 400.
        c.campo->setGeometry(110, y, c.limite && c.limite <= 13 ? 120 : 400, 21);
        // Every TMaskEdit in the table has a mask, so only the QLineEdits reach the cast below.
        if (auto *m = qobject_cast<TMaskEdit *>(c.campo); m && c.mascara) {
            m->defineMascara(QString::fromLatin1(c.mascara));
            m->defineTexto(QString::fromUtf8(c.texto));
        } else {
            auto *e = static_cast<QLineEdit *>(c.campo);
            // A limit of zero keeps QLineEdit's default maximum, as for Arquivo and Contato.
            if (c.limite)
                e->setMaxLength(c.limite);
            e->setText(QString::fromUtf8(c.texto));
        }
        rotulo(QStringLiteral("Label%1").arg(&c - campos + 1), QString::fromUtf8(c.rotulo), c.campo, 12,
               y + 3);
        y += 30;
    }

    // Thirteen rows of 30 starting from 12 leave y at 402, just below the last field.
    BitBtn1 = BotaoOK(this, 600, y, &TFormSintegra::BitBtn1Click);
}

void TFormSintegra::BitBtn1Click()
{
    // Both this and resultado start at 0, so without a driver the offer below gets 0.
    UltimoRetorno = 0;
    const QString arquivo = Edit1->text();
    int resultado = 0;
    Comando c;
    c.titulo = QStringLiteral("Relatorio Sintegra MFD");
    c.rotulo = QStringLiteral("Relatório Sintegra MFD:");
    // Every text is read from the dialog here: the report is written beside the event loop.
    const QString t[] = {MaskEdit1->texto(), MaskEdit2->texto(), Edit2->text(),      Edit3->text(),
                         Edit4->text(),      Edit5->text(),      Edit6->text(),      Edit7->text(),
                         MaskEdit3->texto(), MaskEdit4->texto(), MaskEdit5->texto(), Edit8->text()};
    c.chamada = [&] {
        if (!ecf::Driver)
            return 0;
        // resultado keeps the library's return after the command, for the offer below.
        return resultado = Drv().RelatorioSintegraMFD(
                   Registros, Txt(arquivo), Txt(t[0]), Txt(t[1]), Txt(t[2]), Txt(t[3]), Txt(t[4]), Txt(t[5]),
                   Txt(t[6]), Txt(t[7]), Txt(t[8]), Txt(t[9]), Txt(t[10]), Txt(t[11]));
    };
    c.longa = true;
    ExecutaComando(c);
    // The file offered is the one written, wherever "Arquivo:" put it.
    const QString escrito = NomeEnviado(arquivo);
    // The offer is made only when the dialog's parent is the main window.
    if (auto *principal = qobject_cast<TFormPrincipal *>(parentWidget()))
        principal->ofereceArquivo({PerguntaSintegra(escrito), escrito}, resultado);
    accept();
}
