#include "Estilo.h"

#include <QGuiApplication>

EstiloConsole::EstiloConsole() : QProxyStyle() {}

QIcon EstiloConsole::standardIcon(StandardPixmap icone, const QStyleOption *opcao,
                                  const QWidget *widget) const
{
    // With no option the icon depends only on which it is and on the direction of the
    // application's layout (the arrows of right-to-left layouts point the other way).
    if (opcao)
        return QProxyStyle::standardIcon(icone, opcao, widget);
    const quint64 chave = (quint64(icone) << 1) | (QGuiApplication::layoutDirection() == Qt::RightToLeft);
    auto i = icones_.constFind(chave);
    if (i == icones_.cend())
        i = icones_.insert(chave, QProxyStyle::standardIcon(icone, nullptr, widget));
    return *i;
}
