// fontconfig's choice for "monospace" in Japanese.
#include "gui/editor/JapaneseFixedFont.h"

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QString>

namespace veskolm::gui::editor {
namespace {

// The family fontconfig matches for the pattern; empty when it matches none.
QString MatchedFamily(const char* vPattern) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(vPattern));
  if (pattern == nullptr) return {};
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  QString family;
  FcChar8* name = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch) {
    family = QString::fromUtf8(reinterpret_cast<const char*>(name));
  }
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return family;
}

}  // namespace

QFont JapaneseFixedFont() {
  // One lookup per process: the fonts do not change while the program runs.
  static const QString family = MatchedFamily("monospace:lang=ja");
  QFont font = QApplication::font();
  font.setStyleHint(QFont::Monospace);
  if (!family.isEmpty()) font.setFamily(family);
  return font;
}

}  // namespace veskolm::gui::editor
