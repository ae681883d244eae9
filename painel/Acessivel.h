// What a screen reader finds in the paper: the strip as a list, each document in sight
// one item of it, named by its COO, kind and time, with its printed text as text.
#pragma once
#include <QString>

namespace painel {

struct Documento;

// Installs, once, the accessible form of the paper view.
void RegistraAcessivel();
// A document's text as it is read aloud: the printed lines, each barcode said in words.
QString TextoFalado(const Documento &d);
// "COO 000042, Relatório gerencial, 18/12/2026 14:03:22".
QString NomeFalado(const Documento &d);

} // namespace painel
