// The messages of the editors of a list of named strings (the global data and a desk button's
// plug-in data): both lists are kept alike, so their refusals read alike too.
#pragma once

namespace veskolm::gui::editorkit {

inline constexpr char kNameMissing[] = "名前を入力してください。";
inline constexpr char kStringMissing[] = "文字列を入力してください。";
inline constexpr char kNameTaken[] = "重複する名前は設定できません。";
inline constexpr char kNameNotListed[] = "名前を変更した場合は、追加ボタンを押してください。";
inline constexpr char kListEmpty[] = "削除する設定がありません。";
inline constexpr char kNoneSelected[] = "削除する設定をリストから選択してください。";
// Follows the name of the entry to delete.
inline constexpr char kDeleteQuestion[] = "を削除してもよろしいですか？";

}  // namespace veskolm::gui::editorkit
