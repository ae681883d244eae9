/*
 * Builds the "Dados MFD" dialog on the shared range of TFormFaixaDownload, and fills in its output
 * name from the printer's serial number each time it is shown. OK takes the range kind and both
 * range fields, makes sure the journal image exists through BaixaSeFaltar, then has the library
 * format that image into the chosen file and offers the file that NomeEnviado names.
 */
#include "DadosMFD.h"

#include "ApoioArquivos.h"
#include "Comandos.h"
#include "TMaskEdit.h"
#include "principal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Both the formatting call and the fallback download name this one path, so the image read is the
// image written.
const QString ImagemMFD = QStringLiteral("C:\\KORVA\\MFD.BIN");
} // namespace

QString NomeSaidaDadosMFD(const QString &numeroSerie)
{
    QString nome;
    // Keeps only ASCII letters and digits: isLetterOrNumber alone would also admit letters such as
    // "Ç". For example " BE-0123/45 " becomes "BE012345", giving "C:\KORVA\BE012345.TXT".
    for (const QChar c : numeroSerie)
        if (c.isLetterOrNumber() && c.unicode() < 0x80)
            nome += c;
    return QStringLiteral("C:\\KORVA\\") + nome + QStringLiteral(".TXT");
}

TFormDadosMFD::TFormDadosMFD(TFormPrincipal *principal) : TFormFaixaDownload(principal)
{
    setWindowTitle(QStringLiteral("Dados MFD"));
    // The show step's query leaves the main window busy; OK's analysis gives it back
    // already, the close box does not.
    devolveTelaAoFechar(true);
    setFixedSize(386, 224);

    Edit1 = CampoTexto(this, QStringLiteral("Edit1"), QString(), {8, 24, 369, 21});
    Label3 = rotulo(QStringLiteral("Label3"), QStringLiteral("Arquivo de saída:"), Edit1, 8, 8);

    criaFaixa(this, 8, 56, QStringLiteral("      "));

    BitBtn1 = BotaoOK(this, 155, 186, &TFormDadosMFD::BitBtn1Click);
}

void TFormDadosMFD::FormShow()
{
    TituloComando(QStringLiteral("Número de Série"));
    IniciaComando();
    SaidaTexto serie(TamanhoNumeroSerie);
    // Neither logged nor analysed: a failed query leaves the serial part empty.
    UltimoRetorno = ecf::Driver ? Drv().NumeroSerieMFD(serie) : 0;
    // Replaces whatever was typed last time, so each showing proposes a fresh name.
    Edit1->setText(NomeSaidaDadosMFD(serie.texto()));
}

void TFormDadosMFD::BitBtn1Click()
{
    const QString saida = Edit1->text();
    const QString escrito = NomeEnviado(saida);
    ExecutaComandoArquivo(
        *this, {
                   .titulo = QStringLiteral("Formato Dados MFD"),
                   .rotulo = QStringLiteral("Formato Dados MFD:"),
                   .chamada =
                       [&, tipo = TipoDownload, inicio = MaskEdit1->texto(), fim = MaskEdit2->texto()] {
                           // The arguments are the image, the output, "0", the range kind, the
                           // start, the end and "0". The kind and both bounds are the values when
                           // OK was clicked, e.g. kind "2" with "000001" and "999999".
                           return Drv().FormatoDadosMFD(Txt(ImagemMFD), Txt(saida), Txt(QStringLiteral("0")),
                                                        Txt(tipo), Txt(inicio), Txt(fim),
                                                        Txt(QStringLiteral("0")));
                       },
                   .oferta = {PerguntaAbrir(escrito), escrito},
                   // The whole journal, when its image is not there yet; one that is there
                   // is formatted as it is.
                   .antes =
                       [] {
                           BaixaSeFaltar(ImagemMFD, "Download MFD:", [] {
                               return Drv().DownloadMFD(Txt(ImagemMFD), Txt(QStringLiteral("0")),
                                                        Txt(QStringLiteral(" ")), Txt(QStringLiteral(" ")),
                                                        Txt(QStringLiteral("0")));
                           });
                       },
               });
    accept();
}
