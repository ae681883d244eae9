// exemplo-vendrel-painel: the bundled printer's front panel.
#include "Exibicao.h"
#include "Janela.h"
#include "LinhaDeComando.h"

#include <QApplication>

#include <cstdio>
#include <string>

int main(int argc, char **argv)
{
    // Arguments from argv[1] on, decoded from the local 8-bit encoding.
    QStringList argumentos;
    for (int i = 1; i < argc; ++i)
        argumentos << QString::fromLocal8Bit(argv[i]);
    painel::Pedido pedido;
    QString erro;
    if (!painel::LeArgumentos(argumentos, pedido, erro)) {
        // Bad arguments print the error and the usage, then exit with 2.
        std::fprintf(stderr, "exemplo-vendrel-painel: %s\n\n%s", qUtf8Printable(erro),
                     qUtf8Printable(painel::Uso()));
        return 2;
    }
    // Actions other than the window run before any QApplication exists, so they need no display.
    if (pedido.acao != painel::Acao::Janela)
        return painel::ExecutaSemJanela(pedido);
    // The display is checked before QApplication is built; without one a notice is given and the
    // exit code is 2.
    if (std::string motivo; !ExibicaoDisponivel(argc, argv, &motivo)) {
        AvisaSemExibicao("exemplo-vendrel-painel", argv[0], motivo);
        return 2;
    }
    QApplication app(argc, argv);
    return painel::ExecutaJanela(pedido);
}
