/*
 * Builds status bars from label panels placed by hand, plus an area that groups bars, and
 * registers both to be read as status bars. The constructor makes one panel more than there are
 * widths, names and describes each one, then places them. A resize places them again. defineTexto
 * marks each changed panel in a bit mask, and repinta paints only the marked panels and then
 * clears the mask.
 */
#include "BarraStatus.h"

#include "Acessibilidade.h"

#include <QResizeEvent>

BarraStatus::BarraStatus(const QString &nome, const QString &legenda, const QList<int> &larguras,
                         QWidget *pai)
    : QWidget(pai), larguras_(larguras)
{
    InstalaPapel(staticMetaObject.className(), QAccessible::StatusBar);
    setObjectName(nome);
    setAccessibleName(legenda);
    // The loop runs one time past the last width. Widths {100, 200} give three panels, and the
    // third takes what is left.
    for (int i = 0; i <= larguras.size(); ++i) {
        auto *l = new QLabel(this);
        l->setObjectName(QStringLiteral("%1Painel%2").arg(nome).arg(i));
        l->setAccessibleDescription(QStringLiteral("%1, painel %2").arg(legenda).arg(i + 1));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setTextFormat(Qt::PlainText);
        paineis_.append(l);
    }
    posiciona();
}

// The panels are placed by hand, not by a layout: a new text then repaints its
// panel and nothing else. They touch: panel i starts where panel i-1 ends.
void BarraStatus::posiciona()
{
    int x = 0;
    for (int i = 0; i < paineis_.size(); ++i) {
        // With widths {100, 200} on a bar 500 wide, the panels span 0–100, 100–300 and 300–500. On
        // a bar narrower than 300, the last panel gets width 0.
        const int w = i < larguras_.size() ? larguras_[i] : qMax(0, width() - x);
        paineis_[i]->setGeometry(x, 0, w, height());
        x += w;
    }
}

void BarraStatus::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    posiciona();
}

void BarraStatus::defineTexto(int painel, const QString &texto)
{
    // An unchanged text sets no bit, so repinta does not paint that panel.
    if (painel < 0 || painel >= paineis_.size() || paineis_[painel]->text() == texto)
        return;
    paineis_[painel]->setText(texto);
    mudados_ |= 1u << painel;
}

void BarraStatus::repinta()
{
    for (int i = 0; i < paineis_.size(); ++i)
        if (mudados_ & (1u << i))
            paineis_[i]->repaint();
    mudados_ = 0;
}

AreaStatus::AreaStatus(const QString &legenda, QWidget *pai) : QWidget(pai)
{
    InstalaPapel(staticMetaObject.className(), QAccessible::StatusBar);
    setAccessibleName(legenda);
}
