// Built only while the paper's window and its export are not in the tree (see
// painel/CMakeLists.txt): the window and --exporta say they are missing, and the
// forms without a window work.
#include "Exportacao.h"
#include "Janela.h"

#include <cstdio>

namespace painel {

int ExecutaJanela(const Pedido &)
{
    std::fprintf(stderr, "exemplo-vendrel-painel: a janela do papel não faz parte desta compilação\n");
    return 2;
}

bool ExportaDocumentos(const QString &, long long, long long, const QString &, QString &erro)
{
    erro = QStringLiteral("a exportação do papel não faz parte desta compilação");
    return false;
}

} // namespace painel
