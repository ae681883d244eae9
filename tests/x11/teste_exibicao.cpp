// Under a real X server (the display the test runs in): the windows can be shown, by
// the server's own word, and a display that no server holds is still refused.
#include "Exibicao.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(ExibicaoX, ServidorQueAceitaAConexao)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    char programa[] = "programa";
    char *sem[] = {programa, nullptr};
    std::string motivo;
    EXPECT_TRUE(ExibicaoDisponivel(1, sem, &motivo)) << motivo;

    char opcao[] = "-display", outra[] = ":985";
    char *comOutra[] = {programa, opcao, outra, nullptr};
    EXPECT_FALSE(ExibicaoDisponivel(3, comOutra, &motivo));
    EXPECT_NE(motivo.find(":985"), std::string::npos) << motivo;
}

} // namespace
