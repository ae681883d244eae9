/*
 * Program entry: passes the arguments to IniciaConsole and exits with its status.
 */
#include "Inicio.h"

int main(int argc, char **argv)
{
    return IniciaConsole(argc, argv);
}
