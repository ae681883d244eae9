// The program's style: the platform's own, with its standard icons made once. Every
// menu bar asks the style for the icon of its overflow button when it is built, and
// the style reads that icon from its image files each time; the console builds one
// bar per menu row.
#pragma once
#include <QHash>
#include <QProxyStyle>

class EstiloConsole : public QProxyStyle {
    Q_OBJECT
public:
    EstiloConsole();

    QIcon standardIcon(StandardPixmap icone, const QStyleOption *opcao = nullptr,
                       const QWidget *widget = nullptr) const override;

private:
    mutable QHash<quint64, QIcon> icones_;
};
