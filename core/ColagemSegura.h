// Paste into the console's multi-line text areas only when there is something to paste.
//
// The toolkit's text areas (the log pane and every memo) die inside their paste code when
// the X clipboard or the primary selection has no owner or holds no text: a middle click,
// Ctrl+V or Shift+Insert on a desktop where nothing has been copied ends the program. One
// filter on the application stops those gestures (and drops that carry no text) before they
// reach a text area; when there is text, they go through unchanged.
#pragma once

class QMimeData;

// Installs the filter on the running application; calling it again does nothing.
void protegeColagem();

// Whether a text area can take this clipboard, selection or drop content: text that is not
// empty, or HTML for an area that takes rich text.
bool colagemAceitavel(const QMimeData *dados, bool textoRico = false);
