// Documents of the journal as the paper shows them, to a picture or a PDF.
#pragma once
#include <QString>

namespace painel {

// Writes the documents whose COO is in [cooDe, cooAte] of the printer in `pasta` to
// `arquivo`, as a PNG (".png") or a PDF (".pdf"), at the paper's real width. Needs a
// QGuiApplication. False with `erro` set when nothing could be written.
bool ExportaDocumentos(const QString &pasta, long long cooDe, long long cooAte, const QString &arquivo,
                       QString &erro);

} // namespace painel
