// The printer's ST3 codes, shared by the library's refusals and the console's status texts.
#include "CodigosST3.h"
#include "formatos/Cp1252.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The console shows every code's text in the second status bar, in code page 1252: a
// code without a text, or with a character 1252 has no byte for, would show wrong.
TEST(CodigosST3, CadaCodigoTemTextoQue1252Guarda)
{
    for (const ecf::st3::Entrada &c : ecf::st3::Tabela) {
        SCOPED_TRACE(c.nome);
        const std::string texto = c.texto;
        EXPECT_FALSE(texto.empty());
        EXPECT_EQ(talorix::Utf8De1252(talorix::Cp1252DeUtf8(texto)), texto);
    }
}

} // namespace
