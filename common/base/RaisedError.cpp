// The raised-error type and the standard texts of the run-time error numbers.
#include "common/base/RaisedError.h"

namespace veskolm::common {

// Turns an error number, a source and a description into a thrown exception. Raise takes the
// caller's own description, while RaiseRuntime looks one up with RuntimeErrorText; both end in
// this constructor. The description also goes to std::runtime_error, so what() gives the same text
// as Description(). The base is initialized first and copies the text, so the later move into the
// member does not empty what().
RaisedError::RaisedError(long number, std::string source, std::string description)
    : std::runtime_error(description), number_(number), source_(std::move(source)),
      description_(std::move(description)) {}

void Raise(long number, const std::string& source, const std::string& description) {
  throw RaisedError(number, source, description);
}

void RaiseRuntime(long number, const std::string& source) {
  // The number is passed on unchanged even when it has no text of its own: 11 carries the division
  // text, 12 the generic one.
  throw RaisedError(number, source, RuntimeErrorText(number));
}

std::string RuntimeErrorText(long number) {
  switch (number) {
    case kErrInvalidArgument: return "プロシージャの呼び出し、または引数が不正です。";
    case kErrOverflow: return "オーバーフローしました。";
    case kErrOutOfMemory: return "メモリが不足しています。";
    case kErrSubscriptOutOfRange: return "インデックスが有効範囲にありません。";
    case kErrDivisionByZero: return "0 で除算しました。";
    case kErrTypeMismatch: return "型が一致しません。";
    case kErrFileNotFound: return "ファイルが見つかりません。";
    case kErrDeviceIo: return "デバイス I/O エラーです。";
    case kErrFileAlreadyExists: return "既に同名のファイルが存在しています。";
    case kErrDiskFull: return "ディスクの空き容量が不足しています。";
    case kErrTooManyFiles: return "ファイルが多すぎます。";
    case kErrPermissionDenied: return "書き込みできません。";
    case kErrPathFileAccess: return "パス名が無効です。";
    case kErrPathNotFound: return "パスが見つかりません。";
    case kErrObjectNotSet: return "オブジェクト変数または With ブロック変数が設定されていません。";
    case kErrCannotCreateObject: return "ActiveX コンポーネントはオブジェクトを作成できません。";
    case kErrNoSuchMember: return "オブジェクトは、このプロパティまたはメソッドをサポートしていません。";
    case kErrKeyAlreadyPresent: return "このキーは既にこのコレクションの要素に割り当てられています。";
    // The system's own numbers, 5000 and above, end here too, so a specific text for one of them
    // has to be given through Raise.
    default: return "アプリケーション定義またはオブジェクト定義のエラーです。";
  }
}

}  // namespace veskolm::common
