#include "UsaComprovanteNaoFiscalVinculado.h"

#include "Conversao.h"
#include "MemoLimitado.h"
#include "principal.h"

#include <QPushButton>
#include <limits>

const QString TFormUsaComprovanteNaoFiscalVinculado::TituloComprovante =
    QStringLiteral("Usa Comprovante Não Fiscal Vinculado");

namespace {

// Byte 0x10 and the letter: bold ("B"), normal ("N"), double width ("V").
QString atributo(char letra)
{
    return QString(QChar(0x10)) + QChar::fromLatin1(letra);
}

QString linhas(const QStringList &l)
{
    QString r;
    for (const QString &linha : l)
        r += linha + QStringLiteral("\r\n");
    return r;
}

} // namespace

QString AmostraComprovanteCartao(const QDateTime &agora, const QString &valor)
{
    // A slot that still holds the empty marker shows nothing: its NUL would end the
    // text where the driver reads it.
    const QString total = EhMarca(valor) ? QString() : valor;
    return linhas({
        atributo('B') + QStringLiteral("TERM: 32700424") + atributo('N') + QString(11, QLatin1Char(' ')) +
            QStringLiteral("LOTE:00056"),
        QStringLiteral("AUTE: 123456789   ") + DataDriver(agora.date()) + HoraDriver(agora.time()),
        atributo('V') + QStringLiteral("CV: 6688156           AUTO:340056") + atributo('N'),
        QStringLiteral("VENDA CREDITO A VISTA"),
        QStringLiteral("TOTAL APROVADO         R$") + total,
        QStringLiteral("Reconheco e pagasrei a divida aqui apresentada"),
        QString(),
        QStringLiteral("Assinatura do Cliente"),
        QString(),
        QString(),
        QString(),
    });
}

QString AmostraRelatorioGerencial(const QDateTime &agora)
{
    QStringList l = {
        atributo('B') + QString(10, QLatin1Char(' ')) + QStringLiteral("RELATORIO GERAL") + atributo('N'),
        QStringLiteral("MOVIMENTACAO DO DIA ") + DataDriver(agora.date()) + QLatin1Char(' ') +
            HoraDriver(agora.time()),
        atributo('V') + QStringLiteral("SISTEMA DE CONTROLE DE VENDAS") + atributo('N'),
    };
    for (int i = 0; i < 6; ++i)
        l << QStringLiteral("TEXTO DO RELATORIO");
    return linhas(l);
}

TFormUsaComprovanteNaoFiscalVinculado::TFormUsaComprovanteNaoFiscalVinculado(TFormPrincipal *principal)
    : TDialogo(principal), principal_(principal)
{
    setWindowTitle(TituloComprovante);
    resize(400, 300);

    // No length limit: the printer takes the text as long as it is.
    Memo1 = new MemoLimitado(std::numeric_limits<int>::max(), this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAccessibleName(QStringLiteral("Texto"));
    Memo1->setGeometry(8, 8, 384, 248);
    // The printer prints in fixed columns: so does the text the operator edits.
    Memo1->setFont(QFont(QStringLiteral("Monospace"), font().pointSize()));

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(317, 266, 75, 25);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormUsaComprovanteNaoFiscalVinculado::BitBtn1Click);
}

void TFormUsaComprovanteNaoFiscalVinculado::FormShow()
{
    // Rebuilt at every showing, whatever the operator left in it; date and time are
    // taken once.
    Memo1->clear();
    const QString titulo = windowTitle();
    const QDateTime agora = QDateTime::currentDateTime();
    if (titulo == TituloComprovante)
        Memo1->defineTexto(AmostraComprovanteCartao(agora, principal_->Parametros.Valor));
    else if (titulo == QStringLiteral("Enviar Texto CNF") ||
             titulo == QStringLiteral("Relatório Gerencial") ||
             titulo == QStringLiteral("Usa Relatório Gerencial MFD"))
        Memo1->defineTexto(AmostraRelatorioGerencial(agora));
}

void TFormUsaComprovanteNaoFiscalVinculado::BitBtn1Click()
{
    principal_->Parametros.Mensagem = Memo1->texto();
    accept();
}
