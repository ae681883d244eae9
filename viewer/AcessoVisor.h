// The text pane as assistive technology reads it: a read-only text with its lines,
// caret and selection, at the pane's own cost for large texts.
#pragma once

// Makes every VisorTexto read through that interface (see Acessibilidade.h).
void InstalaAcessoVisor();
