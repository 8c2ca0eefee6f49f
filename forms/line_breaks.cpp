// Line breaks in the captions the layer shows.
#include "forms/forms_p.h"

namespace forms::detail {

// Qt may break a line after any "/", as in a long address, so a wrapping caption can split
// "~/Kestrovan" into "~/" and "Kestrovan", which reads as a path with a blank in it. A
// zero-width joiner after each "/" that a character other than a blank or a line break
// follows keeps such a word on one line, as the classic captions do (they break at blanks
// only). Not the word joiner U+2060: the caption fonts have no glyph for it, and the fallback
// font that draws it makes every line of the label taller.
QString keepPathsOnOneLine(const QString& text) {
  constexpr char16_t kJoiner = 0x200D;
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] != u'/' || i + 1 >= text.size()) continue;
    const QChar next = text[i + 1];
    if (!next.isSpace() && next != QChar(kJoiner)) out += QChar(kJoiner);
  }
  return out;
}

}  // namespace forms::detail
