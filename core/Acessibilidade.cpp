#include "Acessibilidade.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QApplication>
#include <QGroupBox>
#include <QHash>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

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
QHash<QString, QAccessible::Role> &papeis()
{
    static QHash<QString, QAccessible::Role> p;
    return p;
}

// A widget read by its role, its accessible name or else its window title.
class AcessoPapel : public QAccessibleWidget {
public:
    AcessoPapel(QWidget *w, QAccessible::Role papel) : QAccessibleWidget(w, papel) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty() && widget()->isWindow())
            return widget()->windowTitle();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *fabrica(const QString &classe, QObject *objeto)
{
    if (const Fabrica f = fabricas().value(classe))
        return f(objeto);
    if (auto p = papeis().constFind(classe); p != papeis().cend() && objeto && objeto->isWidgetType())
        return new AcessoPapel(static_cast<QWidget *>(objeto), *p);
    return nullptr;
}

void InstalaFabrica()
{
    static const bool instalada = (QAccessible::installFactory(fabrica), true);
    Q_UNUSED(instalada);
}

class AcessoRotulo : public QAccessibleWidget {
public:
    explicit AcessoRotulo(RotuloLegendado *r) : QAccessibleWidget(r, QAccessible::StaticText) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (EhIndicador(static_cast<const QLabel *>(widget()))) {
            s.checkable = true;
            s.checked = IndicadorMarcado(static_cast<const QLabel *>(widget()));
            s.readOnly = true;
        }
        return s;
    }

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
    InstalaFabrica();
    fabricas().insert(QString::fromLatin1(classe), cria);
}

void InstalaPapel(const char *classe, QAccessible::Role papel)
{
    InstalaFabrica();
    papeis().insert(QString::fromLatin1(classe), papel);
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
    QString r = l.isEmpty() || valor.isEmpty() ? (l.isEmpty() ? valor : l) : l + QStringLiteral(": ") + valor;
    if (EhIndicador(this))
        r += QStringLiteral(": ") + accessibleDescription();
    return r;
}

// ---- indicators ----------------------------------------------------------------

namespace {
const char *const PropIndicador = "indicadorMarcado";
}

void EstadoIndicador(QLabel *indicador, bool marcado)
{
    const bool antes = EhIndicador(indicador) && IndicadorMarcado(indicador);
    const bool novo = !EhIndicador(indicador);
    indicador->setProperty(PropIndicador, marcado);
    const QString estado = marcado ? QStringLiteral("Sim") : QStringLiteral("Não");
    indicador->setAccessibleDescription(estado);
    if (!qobject_cast<RotuloLegendado *>(indicador)) {
        // A plain label reads its name: its text, then the state.
        indicador->setAccessibleName(indicador->text() + QStringLiteral(": ") + estado);
    } else if (QAccessible::isActive() && (novo || antes != marcado)) {
        QAccessibleEvent nome(indicador, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nome);
        QAccessible::State s;
        s.checked = true;
        QAccessibleStateChangeEvent estadoMudou(indicador, s);
        QAccessible::updateAccessibility(&estadoMudou);
    }
}

bool EhIndicador(const QLabel *l)
{
    return l && l->property(PropIndicador).isValid();
}

bool IndicadorMarcado(const QLabel *l)
{
    return l && l->property(PropIndicador).toBool();
}

// ---- announcements -------------------------------------------------------------

namespace {
QPointer<Aviso> avisoAtual;
// Long enough for the focus to have settled after a dialog closed and the window
// behind it took the keyboard back; short enough to follow the key press.
constexpr int EsperaAviso = 250;

} // namespace

Aviso::Aviso(QWidget *pai) : QWidget(pai)
{
    InstalaPapel(staticMetaObject.className(), QAccessible::Notification);
    setObjectName(QStringLiteral("Aviso"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    hide();
    espera_.setSingleShot(true);
    espera_.setInterval(EsperaAviso);
    connect(&espera_, &QTimer::timeout, this, &Aviso::publica);
    avisoAtual = this;
}

Aviso *Aviso::atual()
{
    return avisoAtual;
}

void Aviso::anuncia(const QString &texto)
{
    if (pendente_.isEmpty())
        ativaAntes_ = QApplication::activeWindow();
    pendente_ = texto;
    espera_.start();
}

void Aviso::publica()
{
    espera_.stop();
    const QString texto = std::exchange(pendente_, QString());
    if (texto.isEmpty())
        return;
    if (QApplication::activeWindow() != ativaAntes_)
        return;
    hide();
    setAccessibleName(texto);
    if (window()->isVisible())
        show();
}

void Anuncia(const QString &texto)
{
    if (Aviso *a = Aviso::atual())
        a->anuncia(texto);
}

// ---- the keyboard's walk -------------------------------------------------------

namespace {

// Direct children in reading order: a row is the widgets whose tops lie within a few
// pixels of each other.
QList<QWidget *> EmOrdem(QWidget *pai)
{
    QList<QWidget *> filhos = pai->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    filhos.removeIf([](QWidget *w) { return w->isWindow(); });
    constexpr int Fila = 6;
    std::stable_sort(filhos.begin(), filhos.end(), [](const QWidget *a, const QWidget *b) {
        const QRect ra = a->geometry(), rb = b->geometry();
        if (std::abs(ra.top() - rb.top()) > Fila)
            return ra.top() < rb.top();
        return ra.left() < rb.left();
    });
    return filhos;
}

void Coleta(QWidget *pai, QList<QWidget *> &ordem)
{
    for (QWidget *w : EmOrdem(pai)) {
        if (auto *p = qobject_cast<QPlainTextEdit *>(w))
            p->setTabChangesFocus(true);
        else if (auto *t = qobject_cast<QTextEdit *>(w))
            t->setTabChangesFocus(true);
        const bool parada = w->focusPolicy() & Qt::TabFocus || w->focusProxy();
        if (parada)
            ordem << w;
        // A control made of parts (a field with its buttons) keeps its own order.
        if (!parada || qobject_cast<QGroupBox *>(w))
            Coleta(w, ordem);
    }
}

} // namespace

QList<QWidget *> OrdemDeLeitura(QWidget *janela)
{
    QList<QWidget *> ordem;
    Coleta(janela, ordem);
    for (qsizetype i = 1; i < ordem.size(); ++i)
        QWidget::setTabOrder(ordem[i - 1], ordem[i]);
    return ordem;
}
