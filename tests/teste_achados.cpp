// Inputs on which the fuzz targets of fuzz/ found a fault, kept as regular tests.
#include "Conversao.h"

#include <gtest/gtest.h>

namespace {

// A text read from the printer goes back to it byte for byte: the five bytes the code
// page leaves undefined came back as "?".
TEST(Achados, BytesIndefinidosVoltamAoDriver)
{
    for (const char *bytes : {"\x81", "\x8D", "\x8F", "\x90", "\x9D", "\x8B\x30\xDB\x9D", "A\x81\x80\x9Dz"}) {
        const QByteArray b(bytes);
        EXPECT_EQ(Para1252(De1252(b)), b) << b.toHex().toStdString();
    }
    // A character of the same range that the code page does define elsewhere is no byte
    // of its own: U+0080 is not the euro sign.
    EXPECT_EQ(Para1252(QString(QChar(0x80))), QByteArray("?"));
}

} // namespace
