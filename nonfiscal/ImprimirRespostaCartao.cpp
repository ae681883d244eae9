/*
 * Builds and runs the card-response dialog: a payment-method list, an amount, and a file panel
 * with a path, a browse button and a read-only preview. LeResposta is the one check on a response
 * file. The browse step uses it to fill the preview and OK uses it before writing the parameters,
 * so both apply the same existence, type and size rules. FormShow refills the payment list and
 * places the file panel by the outer height, hiding the amount in the shorter form.
 */
#include "ImprimirRespostaCartao.h"

#include "Caminhos.h"
#include "Conversao.h"
#include "FuncoesApoio.h"
#include "ListaFormas.h"
#include "TMaskEdit.h"
#include "principal.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFormImprimirRespostaCartao::TFormImprimirRespostaCartao(TFormPrincipal *principal)
    : TDialogo(principal), principal_(principal)
{
    setWindowTitle(QStringLiteral("FormImprimirRespostaCartao"));
    // The capture of the show step leaves the main window busy.
    devolveTelaAoFechar(true);
    setFixedWidth(420);

    ComboBox1 = CriaListaFormas(this);
    ComboBox1->setGeometry(8, 20, 185, 21);
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Pagamento"), ComboBox1, 8, 4);

    BitBtn1 = BotaoOK(this, 337, 18, &TFormImprimirRespostaCartao::BitBtn1Click);

    MaskEdit1 = Mascarado(this, QStringLiteral("MaskEdit1"), QStringLiteral("999999999999,99;1;_"),
                          QStringLiteral("000000000100,00"), {8, 60, 121, 21});
    Label5 = rotulo(QStringLiteral("Label5"), QStringLiteral("Valor"), MaskEdit1, 8, 45);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::NoFrame);
    auto *coluna = new QVBoxLayout(Panel1);
    coluna->setContentsMargins(8, 0, 8, 8);
    coluna->setSpacing(2);
    Label2 = new QLabel(QStringLiteral("Caminho do arquivo"), Panel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    coluna->addWidget(Label2);
    auto *linha = new QHBoxLayout;
    linha->setSpacing(0);
    Edit1 = new QLineEdit(Panel1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(Label2->text());
    Label2->setBuddy(Edit1);
    linha->addWidget(Edit1);
    SpeedButton1 = new QToolButton(Panel1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setAccessibleName(QStringLiteral("Procurar arquivo"));
    SpeedButton1->setFixedSize(23, 21);
    linha->addWidget(SpeedButton1);
    coluna->addLayout(linha);
    coluna->addSpacing(6);
    // A preview only: what is printed is the file the driver reads.
    Memo1 = new QPlainTextEdit(QStringLiteral("Memo1"), Panel1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAccessibleName(QStringLiteral("Conteúdo do arquivo"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setFont(QFont(QStringLiteral("Monospace"), font().pointSize()));
    // Stretch factor 1 gives the preview whatever height the panel has left once FormShow has
    // sized the panel; the label and the path row keep their natural heights.
    coluna->addWidget(Memo1, 1);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormImprimirRespostaCartao::SpeedButton1Click);

    OpenDialog1.extensaoPadrao = QStringLiteral("txt");
    OpenDialog1.nomeArquivo.clear(); // no file chosen yet

    setTabOrder(ComboBox1, MaskEdit1);
    setTabOrder(MaskEdit1, Edit1);
    setTabOrder(Edit1, SpeedButton1);
    setTabOrder(SpeedButton1, Memo1);
    setTabOrder(Memo1, BitBtn1);
    defineAltura(AlturaComValor);
}

bool TFormImprimirRespostaCartao::LeResposta(const QString &caminho, QByteArray *conteudo, QString *erro)
{
    // Sets erro only when the caller passes one, and always returns false, so each check below
    // exits in one statement with its own message.
    auto falha = [erro](const QString &motivo) {
        if (erro)
            *erro = motivo;
        return false;
    };
    if (caminho.trimmed().isEmpty())
        return falha(QStringLiteral("Nenhum arquivo de resposta foi escolhido."));
    // The checks run on the mapped local path, while every message quotes caminho as the operator
    // typed it.
    const QString local = QString::fromStdString(ecf::MapeiaCaminho(caminho.toStdString()));
    const QFileInfo info(local);
    if (!info.exists())
        return falha(QStringLiteral("Arquivo de resposta não encontrado: %1").arg(caminho));
    if (!info.isFile())
        return falha(
            QStringLiteral("%1 não é um arquivo de resposta: é uma pasta ou um dispositivo.").arg(caminho));
    // Refused before opening: with TamanhoMaximo = 256 * 1024 = 262144, a 300000-byte file fails
    // here, with its size in the message.
    if (info.size() > TamanhoMaximo)
        return falha(
            QStringLiteral("O arquivo %1 tem %2 bytes; uma resposta de cartão tem no máximo %3 bytes.")
                .arg(caminho)
                .arg(info.size())
                .arg(TamanhoMaximo));
    QFile f(local);
    if (!f.open(QIODevice::ReadOnly))
        return falha(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, f.errorString()));
    // Read with the limit: a file that grew since it was measured is not read past it.
    QByteArray bytes = f.read(TamanhoMaximo + 1);
    if (f.error() != QFileDevice::NoError)
        return falha(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, f.errorString()));
    // Asking for 262145 bytes tells an over-limit file apart: a file of exactly 262144 bytes
    // returns 262144 and passes, while one that grew returns 262145 and fails.
    if (bytes.size() > TamanhoMaximo)
        return falha(QStringLiteral("O arquivo %1 passa de %2 bytes; uma resposta de cartão não passa disso.")
                         .arg(caminho)
                         .arg(TamanhoMaximo));
    // conteudo is optional: BitBtn1Click passes null to run the checks alone.
    if (conteudo)
        *conteudo = std::move(bytes);
    return true;
}

void TFormImprimirRespostaCartao::FormShow()
{
    PreencheFormas(ComboBox1);
    // Height() is the outer height. At 400 the amount and its label hide and the panel moves up to
    // 48, just below the payment row. The panel takes the rest of the client height, clamped at 0:
    // a client height of 370 with the amount shown gives 370 - 83 = 287.
    const bool semValor = Height() == AlturaSemValor;
    Label5->setVisible(!semValor);
    MaskEdit1->setVisible(!semValor);
    const int topo = semValor ? 48 : 83;
    Panel1->setGeometry(0, topo, width(), qMax(0, height() - topo));
}

void TFormImprimirRespostaCartao::SpeedButton1Click()
{
    // Cancelled, the dialog keeps the name chosen last (none before the first choice).
    operador().abreArquivo(this, OpenDialog1);
    // Overwrites any path typed by hand. Before the first choice the name is empty, so LeResposta
    // then reports that no file was chosen.
    Edit1->setText(OpenDialog1.nomeArquivo);
    QByteArray bytes;
    QString erro;
    if (!LeResposta(Edit1->text(), &bytes, &erro)) {
        operador().erro(this, erro); // the previous preview stays
        return;
    }
    // Code page 1252, as the driver reads it; a NUL (a binary file) shows as a mark
    // instead of ending the text.
    bytes.replace('\0', '\x1A');
    QString texto = De1252(bytes);
    // Windows line ends are replaced first, then lone carriage returns; the other order would turn
    // each \r\n into two line breaks.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Memo1->setPlainText(texto);
    repaint();
}

void TFormImprimirRespostaCartao::BitBtn1Click()
{
    QString erro;
    if (!LeResposta(Edit1->text(), nullptr, &erro)) {
        // Nothing the driver could print: say why and let the operator choose again.
        operador().erro(this, erro);
        return;
    }
    ParametrosComando &p = principal_->Parametros;
    p.ValorVinculado = SemPrimeiraVirgula(MaskEdit1->texto());
    p.FormaPagamentoVinculado = ComboBox1->currentText();
    // Mensagem gets the path unmapped; the mapping in LeResposta serves only its own checks.
    p.Mensagem = Edit1->text();
    accept();
}
