/*
 * Builds the goods and services table dialog and, on OK, hands ExecutaComandoArquivo a call to the
 * library's TabelaMercadoriasServicos3404 with the typed output file and the two dates, plus an
 * offer to open the file written. The constructor only lays the fields out; BitBtn1Click reads
 * them when clicked.
 */
#include "TabelaMercadoriasServicos.h"

#include "ApoioArquivos.h"
#include "Comandos.h"
#include "TMaskEdit.h"
#include "principal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormTabelaMercadoriasServicos::TFormTabelaMercadoriasServicos(TFormPrincipal *principal)
    : TDialogo(principal)
{
    setWindowTitle(QStringLiteral("Tabela de Mercadorias e Serviços"));
    tamanhoExterno(381, 180);

    Edit1 =
        CampoTexto(this, QStringLiteral("Edit1"), QStringLiteral("C:\\KORVA\\SAIDA.TXT"), {8, 24, 365, 21});
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Arquivo de saída:"), Edit1, 8, 8);

    // Builds one date field at x with its label 16 pixels above it and returns both, so "Início"
    // sits at x 8 and "Fim" at x 120 on one row.
    auto data = [this](const char *nome, const char *nomeRotulo, const char *legenda, int x) {
        auto *m = new TMaskEdit(this);
        m->setObjectName(QString::fromLatin1(nome));
        m->defineMascara(QStringLiteral("!99/99/00;1;_"));
        m->defineTexto(QStringLiteral("  /  /  "));
        m->setGeometry(x, 72, 97, 21);
        return std::pair{rotulo(QString::fromLatin1(nomeRotulo), QString::fromUtf8(legenda), m, x, 56), m};
    };
    std::tie(Label2, MaskEdit1) = data("MaskEdit1", "Label2", "Início", 8);
    std::tie(Label3, MaskEdit2) = data("MaskEdit2", "Label3", "Fim", 120);

    BitBtn1 = BotaoOK(this, 298, 112, &TFormTabelaMercadoriasServicos::BitBtn1Click);
}

void TFormTabelaMercadoriasServicos::BitBtn1Click()
{
    const QString saida = Edit1->text();
    // The offer names the file by what NomeEnviado gives for the typed path, while the library
    // itself receives the path as typed.
    const QString escrito = NomeEnviado(saida);
    // The two dates are copied into the call when it is built, at the moment of the click.
    ExecutaComandoArquivo(*this, {
                                     .titulo = QStringLiteral("Tabelas de Mercadorias e Serviços"),
                                     .rotulo = QStringLiteral("Tabelas de Mercadorias e Serviços:"),
                                     .chamada =
                                         [&, inicio = MaskEdit1->texto(), fim = MaskEdit2->texto()] {
                                             return Drv().TabelaMercadoriasServicos3404(
                                                 Txt(saida), Txt(inicio), Txt(fim));
                                         },
                                     .oferta = {PerguntaAbrir(escrito), escrito},
                                 });
    // The dialog closes whatever the command reported, since accept follows unconditionally.
    accept();
}
