// DocuWorksAnnotationClass: the colour table AnnotationColorTable that names colour values and
// gives the values of names, and the Japanese labels of annotation kinds.
#include <string_view>

#include "common/vb/VbNumber.h"
#include "docuworks/DocuWorksAnnotationClass.h"

namespace veskolm::docuworks {
namespace {

// One palette entry. The value packs blue, green and red from the high byte down, so 255 is pure
// red, 16711680 (255 x 65536) pure blue, and 65535 red plus green, which is yellow.
struct Color {
  const char* name;
  std::int32_t value;
};

// The sixteen basic colours, then the four sticky-note colours.
constexpr Color kBasicColors[] = {
    {"黒", 0},           {"茶色", 128},        {"緑", 32768},      {"オリーブ", 32896},
    {"紺", 8388608},     {"紫", 8388736},      {"青緑", 8421376},  {"灰色", 8421504},
    {"銀", 12632256},    {"赤", 255},          {"黄緑", 65280},    {"黄", 65535},
    {"青", 16711680},    {"赤紫", 16711935},   {"水色", 16776960}, {"白", 16777215},
};
constexpr Color kFusenColors[] = {
    {"付箋赤", 16761599},
    {"付箋青", 16760733},
    {"付箋黄", 6619135},
    {"付箋緑", 12779421},
};
// No colour; named "なし", or "背景色なし" as a background.
constexpr std::int32_t kNoColor = 65793;
constexpr const char* kNoColorName = "なし";
constexpr const char* kNoBackColorName = "背景色なし";

// Stores the number as data under the name as key, the direction GetColorByName reads.
void AddNamed(const common::StructuredDataPtr& thread, const char* name, std::int32_t value) {
  thread->AddData(std::to_string(value), name);
}

// The reverse direction: the decimal text of the value is the key, so a lookup must format its
// number the same way, as GetColorName does with std::to_string.
void AddByValue(const common::StructuredDataPtr& thread, const char* name, std::int32_t value) {
  thread->AddData(name, std::to_string(value));
}

// Builds both directions of the lookup. The name-keyed threads can hold both no-colour names,
// though they share the value 65793. Keyed by value the two would collide, so text and background
// colours each get their own thread with one of the names.
common::StructuredDataPtr BuildColorTable() {
  common::StructuredDataPtr table = common::StructuredDataClass::Create();
  common::StructuredDataPtr colors = table->CreateThread("色");
  AddNamed(colors, kNoBackColorName, kNoColor);
  AddNamed(colors, kNoColorName, kNoColor);
  for (const Color& c : kBasicColors) AddNamed(colors, c.name, c.value);
  for (const Color& c : kFusenColors) AddNamed(colors, c.name, c.value);
  common::StructuredDataPtr basic = table->CreateThread("基本色");
  for (const Color& c : kBasicColors) AddNamed(basic, c.name, c.value);
  AddNamed(table->CreateThread("背景色なし"), kNoBackColorName, kNoColor);
  for (const char* threadName : {"色文字列", "背景色文字列"}) {
    common::StructuredDataPtr names = table->CreateThread(threadName);
    // The string_view makes this compare the characters; two const char* would compare addresses.
    AddByValue(names, std::string_view(threadName) == "色文字列" ? kNoColorName : kNoBackColorName,
               kNoColor);
    for (const Color& c : kBasicColors) AddByValue(names, c.name, c.value);
    for (const Color& c : kFusenColors) AddByValue(names, c.name, c.value);
  }
  return table;
}

}  // namespace

const common::StructuredDataPtr& DocuWorksAnnotationClass::ColorName() {
  // Built on first use: most annotation objects never name a colour.
  if (!colorName_) colorName_ = BuildColorTable();
  return colorName_;
}

std::string DocuWorksAnnotationClass::GetColorName(std::int32_t vColor) {
  // The mask keeps the three colour bytes, so -1 becomes 16777215 and finds "白". 65793 fits within
  // the mask and still finds "なし".
  return ColorName()->Thread("色文字列")->DataValue(std::to_string(vColor & 0xFFFFFF));
}

std::string DocuWorksAnnotationClass::GetBackColorName(std::int32_t vColor) {
  return ColorName()->Thread("背景色文字列")->DataValue(std::to_string(vColor & 0xFFFFFF));
}

std::int32_t DocuWorksAnnotationClass::GetColorByName(const std::string& vName) {
  // Both "なし" and "背景色なし" give 65793 here.
  return common::CLng(ColorName()->Thread("色")->DataValue(vName));
}

// Matches exactly, including case, and returns an empty text for an unknown keyword. The keywords
// are those GetAnnotation can store as the type, so a kind added there needs its label here too.
std::string DocuWorksAnnotationClass::Japanese(const std::string& vKeyword) {
  static const std::pair<std::string_view, const char*> kLabels[] = {
      {"FUSEN", "付箋"},         {"TEXT", "テキスト"},   {"STAMP", "日付印"},
      {"STRAIGHTLINE", "直線"},  {"RECTANGLE", "矩形"},  {"ARC", "楕円"},
      {"MARKER", "フリーハンド/マーカー"},               {"LINK", "リンク"},
      {"PAGEFORM", "見出し/ページ番号"},                 {"OLE", "OLE"},
      {"BITMAP", "ビットマップ"}, {"POLYGON", "多角形"}, {"TITLE", "タイトル"},
      {"CUSTOM", "カスタム"},    {"GROUP", "グループ"},
  };
  for (const auto& [keyword, label] : kLabels) {
    if (vKeyword == keyword) return label;
  }
  return {};
}

}  // namespace veskolm::docuworks
