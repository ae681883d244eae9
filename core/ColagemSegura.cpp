#include "ColagemSegura.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {

// The text area a widget is, or whose viewport it is; null for any other widget and for
// areas the operator cannot type into.
QWidget *areaEditavel(QObject *alvo, bool viaViewport)
{
    auto *w = qobject_cast<QWidget *>(alvo);
    if (!w)
        return nullptr;
    QWidget *area = viaViewport ? w->parentWidget() : w;
    if (auto *p = qobject_cast<QPlainTextEdit *>(area)) {
        if (viaViewport && p->viewport() != w)
            return nullptr;
        return p->isReadOnly() ? nullptr : p;
    }
    if (auto *t = qobject_cast<QTextEdit *>(area)) {
        if (viaViewport && t->viewport() != w)
            return nullptr;
        return t->isReadOnly() ? nullptr : t;
    }
    return nullptr;
}

// Whether the area takes rich text as well as plain text.
bool aceitaRica(const QWidget *area)
{
    auto *t = qobject_cast<const QTextEdit *>(area);
    return t && t->acceptRichText();
}

bool podeColar(QClipboard::Mode modo, const QWidget *area)
{
    const QClipboard *origem = QGuiApplication::clipboard();
    if (modo == QClipboard::Selection && !origem->supportsSelection())
        return true; // the toolkit pastes nothing then
    return colagemAceitavel(origem->mimeData(modo), aceitaRica(area));
}

class FiltroColagem : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *alvo, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // The middle button pastes the selection on release; press and double click
            // go with it, so that the area sees the whole gesture or none of it.
            if (static_cast<QMouseEvent *>(e)->button() != Qt::MiddleButton)
                return false;
            if (QWidget *area = areaEditavel(alvo, true))
                return !podeColar(QClipboard::Selection, area);
            return false;
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
            if (!static_cast<QKeyEvent *>(e)->matches(QKeySequence::Paste))
                return false;
            if (QWidget *area = areaEditavel(alvo, false)) {
                if (podeColar(QClipboard::Clipboard, area))
                    return false;
                e->accept(); // taken here: no menu shortcut fires in its place
                return true;
            }
            return false;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            if (QWidget *area = areaEditavel(alvo, true)) {
                if (colagemAceitavel(static_cast<QDropEvent *>(e)->mimeData(), aceitaRica(area)))
                    return false;
                e->ignore();
                return true;
            }
            return false;
        default:
            return false;
        }
    }
};

QPointer<FiltroColagem> filtro;

} // namespace

bool colagemAceitavel(const QMimeData *dados, bool textoRico)
{
    if (!dados)
        return false;
    if (dados->hasText() && !dados->text().isEmpty())
        return true;
    return textoRico && dados->hasHtml();
}

void protegeColagem()
{
    if (filtro || !qApp)
        return;
    filtro = new FiltroColagem(qApp);
    qApp->installEventFilter(filtro);
}
