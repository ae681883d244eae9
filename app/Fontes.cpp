#include "Fontes.h"

#include <QFont>

void MapeiaFontes()
{
    // "MS Sans Serif" at 8 points. Measured over every window's captions:
    // fontconfig's own choice, DejaVu Sans, is about an eighth wider and cuts five
    // of them; Liberation Sans (Arial's widths) and Nimbus Sans (Helvetica's) cut one,
    // by 8 pixels, where the layout itself was tight (now widened); a narrow face
    // cuts none but is not the width the layouts were drawn for. Liberation Sans is
    // Debian's font metric-compatible with the Windows fonts.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), FonteDasJanelas);
}
