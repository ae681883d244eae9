// The windows are laid out for Windows fonts that a Linux desktop lacks. Each is
// mapped to a Debian-packaged font whose widths match it (the package is a
// dependency), so captions fit where the layouts put them.
#pragma once
#include <QString>

// The font that stands for the one the windows are laid out in.
inline const QString FonteDasJanelas = QStringLiteral("Liberation Sans");

// Installs the mappings; before the first window is made.
void MapeiaFontes();
