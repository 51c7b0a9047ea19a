// Message table of the last-error codes.
#include "dwobject/DwApiErrorCode.h"

namespace veskolm::dwobject {

// Turns numeric last-error codes into Japanese texts in two stages. DwApiErrorMessage answers the
// wrapper's own small codes and hands the rest to XdwResultMessage, which lists failure values of
// the document API. The constant below belongs to neither table, as it serves a caller that has no
// wrapper to ask for a code.
const char* const kNoWrapperMessage = "CDocuWorksオブジェクトが生成されていません。";

std::string XdwResultMessage(std::int32_t code) {
  // The labels exceed the int32 range, so the code is compared as unsigned: -2147024894 becomes
  // 0x80070002 and finds the missing-file text.
  switch (static_cast<std::uint32_t>(code)) {
    case 0x80001156u: return "アプリケーションの起動ができませんでした。";
    case 0x8000FFFFu: return "その他のエラーです。";
    case 0x80040001u:
      return "DocuWorksがインストールされていません。または、正しくインストールされていません。";
    case 0x80040002u: return "問い合わせた情報(インストール情報、属性値など)は存在しません。";
    case 0x80040003u:
      return "認証に失敗したため文書を開くことができません、または認可されていない操作を行いました。";
    case 0x80040004u:
      return "無効な操作(回転できないページに対して回転、白黒イメージでないページに対してノイズ除去等)を行いました。";
    case 0x80040005u: return "処理がキャンセルされました。";
    case 0x80070002u: return "入力に指定したパスのファイルが見つかりません。";
    case 0x80070005u: return "アクセス権がないため、ファイルオープンやファイル生成に失敗しました。";
    case 0x8007000Bu: return "指定されたDocuWorks文書ファイルが正しいフォーマットではありません。";
    case 0x8007000Eu: return "メモリーの獲得に失敗しました。";
    case 0x8007001Du: return "書き込み中にエラーが発生しました。";
    case 0x80070020u: return "ファイルが使用中です。";
    case 0x80070027u: return "ディスク不足です。";
    case 0x80070050u: return "出力に指定したパスのファイルがすでに存在しています。";
    case 0x80070057u: return "関数の引数に仕様外の値を渡しました。";
    case 0x8007007Au: return "バッファ領域が不足しているため、情報を取得できません。";
    case 0x8007007Bu: return "パス名の指定が正しくありません。";
    case 0x800E0004u: return "DocuWorksファイルのバージョンが新しいため、開くことができません。";
    case 0x800E0005u:
      return "ネットワーク関連のエラーです(ネットワークパスが間違っている、ログオンに失敗したなど)。";
    default: return "予期しないエラーが発生しました。";
  }
}

std::string DwApiErrorMessage(std::int32_t code) {
  // The wrapper's negative codes cannot meet a label of the other table: -100 is 0xFFFFFF9C as
  // unsigned, far above the 0x80... values there.
  switch (code) {
    case kDwApiSuccess: return "処理は正常に終了しました。(VeskDwObject)";
    case kDwApiNoDocumentHandle: return "DocuWorksハンドルが不正です。(VeskDwObject)";
    case kDwApiNoAnnotationHandle: return "アノテーションハンドルが不正です。(VeskDwObject)";
    case kDwApiFileOpenFailed: return "ファイルのオープンに失敗しました。(VeskDwObject)";
    case kDwApiNotSupported:
      return "インストールされているDocuWorksが対応していないAPIです。(VeskDwObject)";
    case kDwApiLibraryNotLoaded: return "xdwapi.dllのロードに失敗しました。(VeskDwObject)";
    case kDwApiFunctionMissing: return "xdwapi.dllの関数の呼び出しに失敗しました。(VeskDwObject)";
    // Success must be caught before this point, since XdwResultMessage has no entry for 0 and
    // would report an unexpected error.
    default: return XdwResultMessage(code);
  }
}

}  // namespace veskolm::dwobject
