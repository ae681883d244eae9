/*
 * Builds a dialog for choosing a reproduction kind, a start and an end, and the text and binary
 * files. On OK it makes sure the fiscal memory image exists, then has the library reproduce into
 * those files. Each radio button writes its kind into TipoReproducao when clicked. OK reads that
 * value and all four fields into the library call at the moment it is pressed.
 */
#include "ReproduzirMFMFD.h"

#include "ApoioArquivos.h"
#include "Comandos.h"
#include "TMaskEdit.h"
#include "principal.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// The download checks and writes this path. It equals the default of "Binário" but does not follow
// that field.
const QString ImagemMF = QStringLiteral("C:\\KORVA\\MF.BIN");
} // namespace

TFormReproduzirMFMFD::TFormReproduzirMFMFD(TFormPrincipal *principal) : TDialogo(principal)
{
    setWindowTitle(QStringLiteral("Reproduzir Memória Fiscal MFD"));
    tamanhoExterno(399, 454);

    GroupBox1 = Grupo(this, QStringLiteral("GroupBox1"), QStringLiteral("Tipo"), {8, 8, 383, 140});
    // botao is a reference to the member pointer, so assigning through t.botao sets RadioButton1
    // to RadioButton5 themselves.
    struct Tipo {
        QRadioButton *&botao;
        const char *legenda, *tipo;
    };
    const Tipo tipos[] = {
        {RadioButton1, "0 - LMF Simplificada (TEXTO)", "0"},
        {RadioButton2, "1 - LMF Completa (TEXTO)", "1"},
        {RadioButton3, "2- LMF Completa  (COTEPE)", "2"},
        {RadioButton4, "2 - MFD (COTEPE)", "2"},
        {RadioButton5, "3 - TDM (COTEPE)", "3"},
    };
    int y = 20;
    for (const Tipo &t : tipos) {
        // Names follow table order, RadioButton1 to RadioButton5. Rows step 23 pixels from 20, so
        // the last sits at 112, inside the 140-high group.
        t.botao = Opcao(GroupBox1, QStringLiteral("RadioButton%1").arg(&t - tipos + 1),
                        QString::fromUtf8(t.legenda), {12, y, 250, 17});
        y += 23;
        const QString tipo = QString::fromLatin1(t.tipo);
        // The third and fourth buttons both send "2", so the library gets the same kind for either
        // choice.
        connect(t.botao, &QRadioButton::clicked, this, [this, tipo] { TipoReproducao = tipo; });
    }
    // setChecked emits no clicked signal, so TipoReproducao starts at "3" on its own to agree with
    // this choice.
    RadioButton5->setChecked(true);

    auto linha = [this](QGroupBox *g, QWidget *campo, const char *nome, const char *nomeRotulo,
                        const char *legenda, int y) {
        // The fields are made without a parent and placed into their group here. The field goes at
        // x 80 and its label at x 12, three pixels lower so it lines up with the field's text.
        campo->setParent(g);
        campo->setObjectName(QString::fromLatin1(nome));
        campo->setGeometry(80, y, 290, 21);
        return rotulo(QString::fromLatin1(nomeRotulo), QString::fromUtf8(legenda), campo, 12, y + 3, g);
    };
    GroupBox2 = Grupo(this, QStringLiteral("GroupBox2"), QStringLiteral("Faixa"), {8, 156, 383, 80});
    MaskEdit1 = new TMaskEdit;
    // Six spaces and no mask, so the bounds go to the library as typed.
    MaskEdit1->defineTexto(QStringLiteral("      "));
    Label1 = linha(GroupBox2, MaskEdit1, "MaskEdit1", "Label1", "Início", 20);
    MaskEdit2 = new TMaskEdit;
    MaskEdit2->defineTexto(QStringLiteral("      "));
    Label2 = linha(GroupBox2, MaskEdit2, "MaskEdit2", "Label2", "Fim", 48);

    GroupBox3 = Grupo(this, QStringLiteral("GroupBox3"), QStringLiteral("Arquivos"), {8, 244, 383, 80});
    Edit1 = new QLineEdit(QStringLiteral("C:\\KORVA\\ARQUIVO.TXT"));
    Label3 = linha(GroupBox3, Edit1, "Edit1", "Label3", "Texto", 20);
    Edit2 = new QLineEdit(QStringLiteral("C:\\KORVA\\MF.BIN"));
    Label4 = linha(GroupBox3, Edit2, "Edit2", "Label4", "Binário", 48);

    BitBtn1 = BotaoOK(this, 162, 380, &TFormReproduzirMFMFD::BitBtn1Click);
}

void TFormReproduzirMFMFD::BitBtn1Click()
{
    const QString texto = Edit1->text();
    const QString escrito = NomeEnviado(texto);
    ExecutaComandoArquivo(*this, {
                                     .titulo = QStringLiteral("Reproduzir Memória Fiscal MFD"),
                                     .rotulo = QStringLiteral("Reproduzir Memória Fiscal MFD:"),
                                     .chamada =
                                         [&, tipo = TipoReproducao, inicio = MaskEdit1->texto(),
                                          fim = MaskEdit2->texto(), binario = Edit2->text()] {
                                             return Drv().ReproduzirMemoriaFiscalMFD(
                                                 Txt(tipo), Txt(inicio), Txt(fim), Txt(texto), Txt(binario));
                                         },
                                     .oferta = {PerguntaAbrir(escrito), escrito},
                                     // Always the fixed image, whatever "Binário" names; one that is there is
                                     // used however old.
                                     .antes =
                                         [] {
                                             BaixaSeFaltar(ImagemMF, "Download MF:", [] {
                                                 return Drv().DownloadMF(Txt(ImagemMF));
                                             });
                                         },
                                 });
    accept();
}
