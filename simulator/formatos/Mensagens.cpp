/*
 * Turns errno values into Portuguese messages for stderr, with one message shared by close causes,
 * and tells the out-of-space errors apart from the rest.
 */
#include "formatos/Mensagens.h"

#include <cerrno>
#include <cstring>

namespace talorix {

bool FaltaEspaco(int erro)
{
    // The same three codes whose messages speak of no free space.
    return erro == ENOSPC || erro == EDQUOT || erro == EFBIG;
}

std::string MotivoDoSistema(int erro)
{
    switch (erro) {
    case ENOSPC:
        return "o disco está cheio (sem espaço livre)";
    case EDQUOT:
        return "a cota de disco do usuário acabou (sem espaço livre)";
    case EFBIG:
        return "sem espaço: o arquivo chegou ao tamanho máximo que este processo pode gravar";
    case EROFS:
        return "o sistema de arquivos está montado somente para leitura";
    case EACCES:
    // EACCES and EPERM share one message, as EMFILE and ENFILE do below.
    case EPERM:
        return "sem permissão de escrita (a pasta ou o arquivo não pode ser gravado)";
    case ENOENT:
        return "o arquivo ou a pasta não existe";
    case ENOTDIR:
        return "uma parte do caminho é um arquivo, não uma pasta";
    case EISDIR:
        return "é uma pasta, não um arquivo";
    case ENXIO:
        return "é um FIFO sem leitor";
    case EIO:
        return "erro de leitura ou gravação no disco";
    case ENOMEM:
        return "falta memória";
    case EMFILE:
    case ENFILE:
        return "arquivos abertos demais";
    case ELOOP:
        return "ligações simbólicas em ciclo";
    case ENAMETOOLONG:
        return "nome de arquivo longo demais";
    case EAGAIN:
        return "o arquivo não aceita escrita sem espera";
    case EPIPE:
        return "o leitor fechou o canal";
    default:
        // Any other code keeps its number and the system's own text, so an unlisted error still
        // says something.
        return std::string("erro do sistema ") + std::to_string(erro) + " (" + std::strerror(erro) + ")";
    }
}

} // namespace talorix
