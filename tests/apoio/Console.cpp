#include "Console.h"

#include "BarraStatus.h"

#include <algorithm>

Console::Console()
{
    UltimoRetorno = 0;
    ApagaIndicadores();
    janela = std::make_unique<TFormPrincipal>();
    driver.limpa();
}

Console::~Console()
{
    janela.reset();
    UltimoRetorno = 0;
}

void Console::menu(const QStringList &caminho)
{
    QAction *a = janela->acaoMenu(caminho);
    ASSERT_NE(a, nullptr) << caminho.join(QLatin1Char('/')).toStdString();
    a->trigger();
}

QStringList Console::log() const
{
    return janela->Memo1->toPlainText().split(QLatin1Char('\n'));
}
QString Console::barra1(int painel) const
{
    return janela->StatusBar1->texto(painel);
}
QString Console::barra2(int painel) const
{
    return janela->StatusBar2->texto(painel);
}
