/*
 * Builds three alike sections, each a group with a tick box and a path, and puts the shared range
 * inside the journal section. OK takes every path and the range into one call per section. It then
 * runs each ticked section as its own long command through ExecutaComando.
 */
#include "Download.h"

#include "ApoioArquivos.h"
#include "Comandos.h"
#include "TMaskEdit.h"
#include "principal.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

TFormDownload::TFormDownload(TFormPrincipal *principal) : TFormFaixaDownload(principal)
{
    setWindowTitle(QStringLiteral("Download binarios"));
    setFixedSize(409, 429);

    // Each section is a group at 8, y of the given height, with the tick box on its first row and
    // the path below. The field's accessible name joins the box text and the group title, e.g.
    // "Fazer o download do arquivo Software Básico".
    auto secao = [this](const char *nome, const char *legenda, const char *nomeCaixa, const char *edit,
                        const char *caminho, int y, int altura, QCheckBox *&caixa, QLineEdit *&campo) {
        auto *g = Grupo(this, QString::fromLatin1(nome), QString::fromUtf8(legenda), {8, y, 393, altura});
        caixa = new QCheckBox(QStringLiteral("Fazer o download do arquivo"), g);
        caixa->setObjectName(QString::fromLatin1(nomeCaixa));
        caixa->setGeometry(12, 20, 200, 17);
        campo = new QLineEdit(QString::fromLatin1(caminho), g);
        campo->setObjectName(QString::fromLatin1(edit));
        campo->setAccessibleName(caixa->text() + QLatin1Char(' ') + g->title());
        campo->setGeometry(12, 42, 369, 21);
        return g;
    };
    GroupBox1 = secao("GroupBox1", "Software Básico", "CheckBox1", "Edit1", "C:\\KORVA\\SB.BIN", 8, 76,
                      CheckBox1, Edit1);
    GroupBox2 = secao("GroupBox2", "Memória de Fita-Detalhe", "CheckBox2", "Edit2", "C:\\KORVA\\MFD.TXT", 92,
                      176, CheckBox2, Edit2);
    // The range sits at 12, 70 inside the journal group, below its path, with empty start and end
    // fields. The group's height of 176 leaves room for it.
    criaFaixa(GroupBox2, 12, 70, QString());
    GroupBox3 = secao("GroupBox3", "Memória Fiscal", "CheckBox3", "Edit3", "C:\\KORVA\\MF.BIN", 276, 76,
                      CheckBox3, Edit3);

    BitBtn1 = BotaoOK(this, 167, 380, &TFormDownload::BitBtn1Click);
}

void TFormDownload::BitBtn1Click()
{
    struct Secao {
        QCheckBox *marcada;
        const char *titulo, *rotulo;
        std::function<int()> chamada;
    };
    // Every text is read from the dialog here: the downloads run beside the event loop.
    const Secao secoes[] = {
        {CheckBox1, "Download Software Basico",
         "Download Software Basico:", [sb = Edit1->text()] { return Drv().DownloadSB(Txt(sb)); }},
        {CheckBox2, "Download Memoria de Fita-Detalhe", "Download Memoria de Fita-Detalhe:",
         [mfd = Edit2->text(), tipo = TipoDownload, inicio = MaskEdit1->texto(), fim = MaskEdit2->texto()] {
             return Drv().DownloadMFD(Txt(mfd), Txt(tipo), Txt(inicio), Txt(fim), Txt(QStringLiteral("0")));
         }},
        {CheckBox3, "Download Memoria Fiscal",
         "Download Memoria Fiscal:", [mf = Edit3->text()] { return Drv().DownloadMF(Txt(mf)); }},
    };
    for (const Secao &s : secoes) {
        if (!s.marcada->isChecked())
            continue;
        Comando c;
        c.titulo = QString::fromUtf8(s.titulo);
        c.rotulo = QString::fromUtf8(s.rotulo);
        // Holds s by reference; the element lives in secoes until this method returns. Without a
        // driver the section counts as having returned 0.
        c.chamada = [&s] { return ecf::Driver ? s.chamada() : 0; };
        c.linhaApos = false;
        c.longa = true;
        ExecutaComando(c);
    }
    accept();
}
