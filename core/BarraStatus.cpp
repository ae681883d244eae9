#include "BarraStatus.h"

#include <QHBoxLayout>

BarraStatus::BarraStatus(const QString &nome, const QList<int> &larguras, QWidget *pai) : QWidget(pai)
{
    setObjectName(nome);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (int i = 0; i <= larguras.size(); ++i) {
        auto *l = new QLabel(this);
        l->setObjectName(QStringLiteral("%1Painel%2").arg(nome).arg(i));
        l->setAccessibleName(QStringLiteral("%1 painel %2").arg(nome).arg(i));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setTextFormat(Qt::PlainText);
        l->setMinimumWidth(0);
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        if (i < larguras.size()) {
            l->setFixedWidth(larguras[i]);
            layout->addWidget(l);
        } else {
            layout->addWidget(l, 1);
        }
        paineis_.append(l);
    }
}

void BarraStatus::defineTexto(int painel, const QString &texto)
{
    if (painel < 0 || painel >= paineis_.size())
        return;
    paineis_[painel]->setText(texto);
    paineis_[painel]->setAccessibleDescription(texto);
}
