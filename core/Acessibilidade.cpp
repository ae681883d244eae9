#include "Acessibilidade.h"

#include <QAccessibleWidget>
#include <QGroupBox>
#include <QHash>
#include <QTextDocument>

namespace {

using Fabrica = QAccessibleInterface *(*)(QObject *);

QHash<QString, Fabrica> &fabricas()
{
    static QHash<QString, Fabrica> f;
    return f;
}

// Qt asks the factories for each class of an object's class chain, most derived
// first, and asks the last factory installed first: the console's is installed
// after the application's own.
QAccessibleInterface *fabrica(const QString &classe, QObject *objeto)
{
    const Fabrica f = fabricas().value(classe);
    return f ? f(objeto) : nullptr;
}

class AcessoRotulo : public QAccessibleWidget {
public:
    explicit AcessoRotulo(RotuloLegendado *r) : QAccessibleWidget(r, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        const auto *r = static_cast<const RotuloLegendado *>(widget());
        switch (t) {
        case QAccessible::Name:
            return r->leitura();
        case QAccessible::Value:
            return r->text();
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

QAccessibleInterface *criaAcessoRotulo(QObject *o)
{
    auto *r = qobject_cast<RotuloLegendado *>(o);
    return r ? new AcessoRotulo(r) : nullptr;
}

} // namespace

void InstalaInterface(const char *classe, Fabrica cria)
{
    static const bool instalada = (QAccessible::installFactory(fabrica), true);
    Q_UNUSED(instalada);
    fabricas().insert(QString::fromLatin1(classe), cria);
}

// Made empty, then given its text: the interface is asked for at the first text
// change, when the object is already of this class.
RotuloLegendado::RotuloLegendado(const QString &texto, QWidget *pai) : QLabel(pai)
{
    InstalaInterface(staticMetaObject.className(), criaAcessoRotulo);
    setText(texto);
}

QString RotuloLegendado::legenda() const
{
    if (!accessibleName().isEmpty())
        return accessibleName();
    const auto *g = qobject_cast<const QGroupBox *>(parentWidget());
    return g ? g->title().trimmed() : QString();
}

QString RotuloLegendado::leitura() const
{
    QString valor = text();
    if (textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(valor))) {
        QTextDocument d;
        d.setHtml(valor);
        valor = d.toPlainText();
    }
    const QString l = legenda();
    if (l.isEmpty() || valor.isEmpty())
        return l.isEmpty() ? valor : l;
    return l + QStringLiteral(": ") + valor;
}
