/*
 * Builds the range controls through criaFaixa and keeps TipoDownload in step with the radio
 * buttons through their clicked signals. A derived dialog must call criaFaixa in its constructor,
 * because the slots use the fields it creates. The derived dialogs then read TipoDownload and both
 * fields when they build their command.
 */
#include "FaixaDownload.h"

#include "ApoioArquivos.h"
#include "TMaskEdit.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <tuple>

TFormFaixaDownload::TFormFaixaDownload(QWidget *pai) : TDialogo(pai) {}

void TFormFaixaDownload::criaFaixa(QWidget *grupoPai, int x, int y, const QString &textoInicial)
{
    GroupBox4 = Grupo(grupoPai, QStringLiteral("GroupBox4"), QStringLiteral("Tipo"), {x, y, 225, 45});
    auto radio = [this](const char *nome, const char *legenda, int rx) {
        auto *r = Opcao(GroupBox4, QString::fromLatin1(nome), QString::fromUtf8(legenda), {rx, 18, 65, 17});
        return r;
    };
    RB_Total = radio("RB_Total", "Total", 10);
    RB_Total->setChecked(true);
    RadioButton2 = radio("RadioButton2", "Data", 80);
    RadioButton3 = radio("RadioButton3", "COO", 150);

    auto campo = [&](const char *nome, const char *rotuloNome, const char *legenda, int cx) {
        auto *m = new TMaskEdit(grupoPai);
        m->setObjectName(QString::fromLatin1(nome));
        m->defineTexto(textoInicial);
        m->setEnabled(false);
        // The fields sit below the 45-pixel group, with labels at y+54 and fields at y+70. The
        // start is at x and the end at x+120, so with y 56 the fields land at 126.
        m->setGeometry(cx, y + 70, 97, 21);
        QLabel *l =
            rotulo(QString::fromLatin1(rotuloNome), QString::fromUtf8(legenda), m, cx, y + 54, grupoPai);
        return std::pair{l, m};
    };
    std::tie(Label1, MaskEdit1) = campo("MaskEdit1", "Label1", "Início", x);
    std::tie(Label2, MaskEdit2) = campo("MaskEdit2", "Label2", "Fim", x + 120);

    connect(RB_Total, &QRadioButton::clicked, this, &TFormFaixaDownload::RB_TotalClick);
    connect(RadioButton2, &QRadioButton::clicked, this, &TFormFaixaDownload::RadioButton2Click);
    connect(RadioButton3, &QRadioButton::clicked, this, &TFormFaixaDownload::RadioButton3Click);
}

void TFormFaixaDownload::RB_TotalClick()
{
    TipoDownload = QStringLiteral("0");
    // The texts go, the last mask stays.
    for (TMaskEdit *m : {MaskEdit1, MaskEdit2}) {
        m->setEnabled(false);
        m->defineTexto(QString());
    }
}

void TFormFaixaDownload::RadioButton2Click()
{
    TipoDownload = QStringLiteral("1");
    for (TMaskEdit *m : {MaskEdit1, MaskEdit2}) {
        m->setEnabled(true);
        // Both fields get the same date mask with a two-digit year and start from Hoje().
        m->reinicia(QStringLiteral("!99/99/00;1;_"), Hoje());
    }
}

void TFormFaixaDownload::RadioButton3Click()
{
    TipoDownload = QStringLiteral("2");
    MaskEdit1->setEnabled(true);
    // 000001 and 999999 span every six-digit COO, so choosing "COO" without editing covers the
    // whole range.
    MaskEdit1->reinicia(QStringLiteral("!000000;1;_"), QStringLiteral("000001"));
    MaskEdit2->setEnabled(true);
    MaskEdit2->reinicia(QStringLiteral("!000000;1;_"), QStringLiteral("999999"));
}
