/*
 * Lets the user pick a document to capture and, for the MF reading and the tape detail, a range by
 * number or by date. The choice goes to the driver's CapturaDocumentos as a kind code with start
 * and end texts, written to a fixed file. Clicking a document button enables its range groups and
 * clears the fields of the other kinds. Clicking a range button resets its two fields to a mask
 * and default values. OK maps the checked buttons to the code and runs the call through
 * ExecutaComandoArquivo, which offers the output file; FormShow starts with every range group
 * disabled.
 */
#include "CapturaDocumentos.h"

#include "ApoioArquivos.h"
#include "Comandos.h"
#include "TMaskEdit.h"
#include "principal.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

// This Windows-style path is sent to the driver unchanged and is also the file that the offer
// names.
const char *const TFormCapturaDocumentos::Saida = "C:\\KORVA\\SAIDA.TXT";

namespace {

// Shared by both date ranges; it matches the "dd/mm/yy" text that Hoje gives as their default.
const QString MascaraData = QStringLiteral("!99/99/00;1;_");

QRadioButton *radio(QGroupBox *g, const char *nome, const char *legenda, int x, int y, bool escolhido = false)
{
    // Every option is 200×17 at the given place; escolhido sets its initial check.
    auto *r = Opcao(g, QString::fromLatin1(nome), QString::fromUtf8(legenda), {x, y, 200, 17});
    r->setChecked(escolhido);
    return r;
}

} // namespace

TFormCapturaDocumentos::TFormCapturaDocumentos(TFormPrincipal *principal) : TDialogo(principal)
{
    setWindowTitle(QStringLiteral("Captura Documentos MFD"));
    tamanhoExterno(456, 417);

    GroupBox1 = Grupo(this, QStringLiteral("GroupBox1"), QStringLiteral("Documento"), {8, 8, 440, 70});
    RB_LeituraX = radio(GroupBox1, "RB_LeituraX", "Leitura X", 12, 20, true);
    RB_LMF = radio(GroupBox1, "RB_LMF", "Leitura MF", 220, 20);
    RB_FitaDetalhe = radio(GroupBox1, "RB_FitaDetalhe", "Fita-Detalhe", 12, 44);
    RB_Parametros = radio(GroupBox1, "RB_Parametros", "Leitura de Parâmetros", 220, 44);

    // A range group: two radio buttons over "Início" and "Fim", fields empty and unmasked.
    auto faixa = [this](QGroupBox *g, QRadioButton *&a, const char *nomeA, const char *legendaA,
                        QRadioButton *&b, const char *nomeB, const char *legendaB, const char *campos[4],
                        QLabel *&la, TMaskEdit *&ma, QLabel *&lb, TMaskEdit *&mb) {
        // The first option of each range group starts checked and its fields start empty and
        // unmasked; a range button's click then sets the mask and defaults.
        a = radio(g, nomeA, legendaA, 12, 20, true);
        b = radio(g, nomeB, legendaB, 110, 20);
        auto campo = [&](const char *nome, const char *nomeRotulo, const char *legenda, int x, QLabel *&l,
                         TMaskEdit *&m) {
            m = new TMaskEdit(g);
            m->setObjectName(QString::fromLatin1(nome));
            m->setGeometry(x, 62, 97, 21);
            l = rotulo(QString::fromLatin1(nomeRotulo), QString::fromUtf8(legenda), m, x, 46, g);
        };
        campo(campos[0], campos[1], "Início", 12, la, ma);
        campo(campos[2], campos[3], "Fim", 120, lb, mb);
        // The group stays disabled until the matching document button enables it.
        g->setEnabled(false);
    };
    GroupBox2 = Grupo(this, QStringLiteral("GroupBox2"), QStringLiteral("LMF"), {8, 86, 230, 96});
    const char *camposLMF[4] = {"MaskEdit1", "Label1", "MaskEdit2", "Label2"};
    faixa(GroupBox2, RB_CRZ, "RB_CRZ", "CRZ", RB_Data, "RB_Data", "Data", camposLMF, Label1, MaskEdit1,
          Label2, MaskEdit2);

    GroupBox3 = Grupo(this, QStringLiteral("GroupBox3"), QStringLiteral("LMF"), {246, 86, 202, 96});
    RB_Simples = radio(GroupBox3, "RB_Simples", "Simplificada", 12, 24, true);
    RB_Completa = radio(GroupBox3, "RB_Completa", "Completa", 12, 52);
    // The simplified/complete choice belongs to the MF reading, so habilitaGrupos enables it
    // together with GroupBox2.
    GroupBox3->setEnabled(false);

    GroupBox4 = Grupo(this, QStringLiteral("GroupBox4"), QStringLiteral("Fita-Detalhe"), {8, 190, 230, 96});
    const char *camposFD[4] = {"MaskEdit3", "Label3", "MaskEdit4", "Label4"};
    faixa(GroupBox4, RB_COO, "RB_COO", "COO", RB_FD_Data, "RB_FD_Data", "Data", camposFD, Label3, MaskEdit3,
          Label4, MaskEdit4);

    CheckBox1 = new QCheckBox(QStringLiteral("Exibe na tela"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(8, 300, 150, 17);

    BitBtn1 = BotaoOK(this, 373, 340, &TFormCapturaDocumentos::BitBtn1Click);

    connect(RB_LeituraX, &QRadioButton::clicked, this, &TFormCapturaDocumentos::RB_LeituraXClick);
    connect(RB_LMF, &QRadioButton::clicked, this, &TFormCapturaDocumentos::RB_LMFClick);
    connect(RB_FitaDetalhe, &QRadioButton::clicked, this, &TFormCapturaDocumentos::RB_FitaDetalheClick);
    connect(RB_Parametros, &QRadioButton::clicked, this, &TFormCapturaDocumentos::RB_ParametrosClick);
    connect(RB_CRZ, &QRadioButton::clicked, this, &TFormCapturaDocumentos::RB_CRZClick);
    connect(RB_Data, &QRadioButton::clicked, this, &TFormCapturaDocumentos::RB_DataClick);
    connect(RB_COO, &QRadioButton::clicked, this, &TFormCapturaDocumentos::RB_COOClick);
    connect(RB_FD_Data, &QRadioButton::clicked, this, &TFormCapturaDocumentos::RB_FD_DataClick);
}

void TFormCapturaDocumentos::habilitaGrupos(bool lmf, bool fitaDetalhe)
{
    GroupBox2->setEnabled(lmf);
    GroupBox3->setEnabled(lmf);
    GroupBox4->setEnabled(fitaDetalhe);
}

void TFormCapturaDocumentos::FormShow()
{
    habilitaGrupos(false, false);
}

void TFormCapturaDocumentos::RB_LeituraXClick()
{
    habilitaGrupos(false, false);
    // Leitura X sends no range, so all four fields are cleared.
    for (TMaskEdit *m : {MaskEdit1, MaskEdit2, MaskEdit3, MaskEdit4})
        m->defineTexto(QString());
}

void TFormCapturaDocumentos::RB_LMFClick()
{
    habilitaGrupos(true, false);
    // Switching to the MF reading clears the tape-detail fields; RB_FitaDetalheClick clears the MF
    // fields in the same way.
    MaskEdit3->defineTexto(QString());
    MaskEdit4->defineTexto(QString());
}

void TFormCapturaDocumentos::RB_FitaDetalheClick()
{
    habilitaGrupos(false, true);
    MaskEdit1->defineTexto(QString());
    MaskEdit2->defineTexto(QString());
}

void TFormCapturaDocumentos::RB_ParametrosClick()
{
    habilitaGrupos(false, false);
}

void TFormCapturaDocumentos::RB_CRZClick()
{
    // A CRZ range is four digits; the defaults 0001 to 9999 cover every value the mask allows. The
    // COO range below works the same with six digits.
    MaskEdit1->reinicia(QStringLiteral("!0000;1;_"), QStringLiteral("0001"));
    MaskEdit2->reinicia(QStringLiteral("!0000;1;_"), QStringLiteral("9999"));
}

void TFormCapturaDocumentos::RB_DataClick()
{
    // Both ends of a date range default to today.
    MaskEdit1->reinicia(MascaraData, Hoje());
    MaskEdit2->reinicia(MascaraData, Hoje());
}

void TFormCapturaDocumentos::RB_COOClick()
{
    MaskEdit3->reinicia(QStringLiteral("!000000;1;_"), QStringLiteral("000001"));
    MaskEdit4->reinicia(QStringLiteral("!000000;1;_"), QStringLiteral("999999"));
}

void TFormCapturaDocumentos::RB_FD_DataClick()
{
    MaskEdit3->reinicia(MascaraData, Hoje());
    MaskEdit4->reinicia(MascaraData, Hoje());
}

void TFormCapturaDocumentos::BitBtn1Click()
{
    // The first rule that holds chooses the kind; the buttons are read whether or not
    // their group is enabled.
    QString tipo, inicio, fim;
    // Codes: Leitura X 0; MF reading by CRZ 1 (simplified) or 2 (complete), by date 3 or 4; tape
    // detail by COO 5, by date 6; parameters 7. Example: MF reading by date, complete, gives crz
    // and simples false, so 4. When no rule holds, tipo, inicio and fim stay empty and are still
    // sent.
    const bool crz = RB_CRZ->isChecked(), simples = RB_Simples->isChecked();
    if (RB_LeituraX->isChecked()) {
        tipo = QStringLiteral("0");
    } else if (RB_LMF->isChecked() && (crz || RB_Data->isChecked()) &&
               (simples || RB_Completa->isChecked())) {
        tipo = QString::number(crz ? (simples ? 1 : 2) : (simples ? 3 : 4));
        inicio = MaskEdit1->texto();
        fim = MaskEdit2->texto();
    } else if (RB_FitaDetalhe->isChecked() && (RB_COO->isChecked() || RB_FD_Data->isChecked())) {
        tipo = RB_COO->isChecked() ? QStringLiteral("5") : QStringLiteral("6");
        inicio = MaskEdit3->texto();
        fim = MaskEdit4->texto();
    } else if (RB_Parametros->isChecked()) {
        tipo = QStringLiteral("7");
        inicio = MaskEdit3->texto();
        fim = MaskEdit4->texto();
    }
    // Every text is taken from the widgets before the call, because chamada runs beside the event
    // loop and must touch no window.
    const QString saida = QString::fromLatin1(Saida);
    const QString exibe = CheckBox1->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    ExecutaComandoArquivo(*this, {
                                     .titulo = QStringLiteral("Captura Documentos"),
                                     .rotulo = QStringLiteral("Captura Documentos:"),
                                     .chamada =
                                         [&] {
                                             return Drv().CapturaDocumentos(Txt(tipo), Txt(inicio), Txt(fim),
                                                                            Txt(saida), Txt(exibe));
                                         },
                                     .oferta = {PerguntaAbrir(saida), saida},
                                 });
    // The dialog closes only after ExecutaComandoArquivo has logged, offered the file and
    // repainted it.
    accept();
}
