// The tables of the insertion menu's fixed families, and the entries built from them.
#include "gui/editorkit/InsertionEntries.h"

#include <algorithm>
#include <span>

#include "common/base/CodePage.h"
#include "common/vb/VbFormat.h"

namespace veskolm::gui::editorkit {
namespace {

// One row of a family table. An access caption left out follows the rule (AccessCaptionOfCall);
// an empty one means none. A caption with captionBytes is padded with blanks to that many bytes
// in the code page, so that the hints behind it line up.
struct FixedEntry {
  // FixedFamilyTemplate returns the first row with the wanted key, so a key must occur once within
  // its table.
  std::int32_t key;
  const char* caption;
  // Inserted exactly as written, including the \r\n line ends of the multi-line rows.
  const char* templateText;
  const char* accessCaption = nullptr;
  // Counted in code page bytes, not in the bytes of the stored string; 0 leaves the caption
  // unpadded.
  std::size_t captionBytes = 0;
};

// 日付書式: the patterns of keys 200 to 210, each inserted as a DATE call and shown with an
// example of the moment the menu is built.
struct DatePattern {
  std::int32_t key;
  // One string has three uses: it is the padded caption, the format of the example and the
  // argument of the DATE call. A change here therefore alters what is shown and what is inserted
  // together.
  const char* pattern;
};
// The longest pattern, "yyyy/mm/dd hh:nn", takes 16 bytes, so 17 leaves at least one blank behind
// each pattern. A longer pattern needs a larger value here, since PadToAnsiBytes does not shorten.
constexpr std::size_t kDateCaptionBytes = 17;
// Array order is menu order. In these patterns "mm" is the month and "nn" the minutes, as in VB's
// Format.
constexpr DatePattern kDatePatterns[] = {
    {200, "yyyy/mm/dd"},     {201, "yyyy-mm-dd"}, {202, "yyyy/mm/dd hh:nn"},
    {203, "yyyy/m/d"},       {204, "yyyymmdd"},   {205, "ggge年m月d日"},
    {206, "ggge年mm月dd日"}, {207, "mm/dd"},      {208, "mm-dd"},
    {209, "yy-mm"},          {210, "yymm"},
};

// These rows come behind the patterns above and continue their keys. None gives an access caption,
// so it is derived from the first call alone: 213 inserts six lines but shows "{%CALENDAR_JP()}".
constexpr FixedEntry kDateEntries[] = {
    {211, "日時の加減算", "{%DATE_ADD(日付,yyyy/mm/dd hh:nn:ss)+1d}"},
    {212, "日時形式判定", "{%IS_DATE(日付)}"},
    // Six lines, each with its line end.
    {213, "和暦取得",
     "{%CALENDAR_JP({%DATE(yyyymmdd)},和暦)}\r\n"
     "{%GET_USER_DATA(和暦,元号)}\r\n"
     "{%GET_USER_DATA(和暦,元号記号)}\r\n"
     "{%GET_USER_DATA(和暦,年)}\r\n"
     "{%GET_USER_DATA(和暦,月)}\r\n"
     "{%GET_USER_DATA(和暦,日)}\r\n"},
    {214, "営業日取得",
     "{%BUSINESS_DATE(日付,前営業日(BEFORE)、翌営業日(AFTER)または日数指定,"
     "祝祭日ユーザーデータ名,休日ユーザーデータ名)}"},
};

// ファイル名書式. The examples of the paths are written as the paths of this system are.
constexpr std::size_t kFileCaptionBytes = 22;
// The width of 22 is that of the longest padded caption, the one of key 251: ten Japanese
// characters at two bytes each plus two parentheses. "フォルダ名" takes 10 bytes and gets 12 blanks.
// Rows 250 to 254 show an example as their hint. The rows from 255 on pass an empty string to show
// no hint; leaving the argument out would instead derive one, such as "{%FILE_NO}".
constexpr FixedEntry kFileNameEntries[] = {
    {250, "ファイル名", "{%FILE_NAME}", "例 Test01.xdw", kFileCaptionBytes},
    {251, "ファイル名(拡張子なし)", "{%BASE_FILE_NAME}", "例 Test01", kFileCaptionBytes},
    {252, "フォルダパス", "{%FOLDER_PATH}", "例 /Temp/", kFileCaptionBytes},
    {253, "フォルダ名", "{%FOLDER_NAME}", "例 /Temp/Test01.xdwの場合Temp", kFileCaptionBytes},
    {254, "フルパスファイル名", "{%FILE_FULL_PATH}", "例 /Temp/Test01.xdw", kFileCaptionBytes},
    {255, "ファイル番号", "{%FILE_NO}", ""},
    {256, "ファイル数合計", "{%TOTAL_FILE_COUNT}", ""},
    {257, "ページ番号", "{%PAGE_NO}", ""},
    {258, "設定名", "{%SETTING_NAME}", ""},
    {259, "処理名", "{%PROC_NAME}", ""},
    {260, "処理中ファイル変更", "{%CHANGE_FILE(フルパスファイル名)}", ""},
    {261, "処理中ファイル復元", "{%PUT_BACK_FILE}", ""},
    {262, "マクロ読み込み", "{%LOAD_MACRO(フルパスファイル名)}", ""},
};

// 制御書式: the skeletons of the processor's own constructs, shown as they are inserted.
constexpr FixedEntry kControlEntries[] = {
    {500, "IF書式", "{%IF(,,)}", "{%IF(,,)}"},
    {501, "LOOP書式", "{%LOOP L1 9()}", "{%LOOP L1 9()}"},
    {502, "LOOP書式内インデックス", "[L_IDX(L1)]", "[L_IDX(L1)]"},
};

// 文字列書式
constexpr FixedEntry kStringEntries[] = {
    {550, "両端スペース削除", "{%TRIM(文字列)}"},
    {551, "左端抽出", "{%LEFT(文字列,文字数)}"},
    {552, "右端抽出", "{%RIGHT(文字列,文字数)}"},
    {553, "抽出", "{%MID(文字列,開始位置,文字数)}"},
    {554, "長さ", "{%LEN(文字列)}"},
    {555, "左端抽出(バイト)", "{%LEFT_B(文字列,文字数)}"},
    {556, "右端抽出(バイト)", "{%RIGHT_B(文字列,文字数)}"},
    {557, "抽出(バイト)", "{%MID_B(文字列,開始位置,文字数)}"},
    {558, "長さ(バイト)", "{%LEN_B(文字列)}"},
    {559, "置換", "{%REPLACE(文字列,検索文字,置換文字)}"},
    {560, "フォーマット", "{%FORMAT(文字列,書式)}"},
    {561, "文字列分割", "{%SPLIT(文字列,区切り文字,ユーザデータ名)}"},
    {562, "文字列連結", "{%JOIN(ユーザデータ名,連結文字)}"},
    {563, "正規表現抽出", "{%REGEX_CAPTURE(正規表現,文字列,オプション)}"},
    {564, "正規表現検索", "{%REGEX_MATCH(正規表現,文字列,結果格納用ユーザデータ名,オプション)}"},
    {565, "正規表現置換", "{%REGEX_REPLACE(正規表現,置換文字列,対象文字列,オプション)}"},
    {566, "文字変換", "{%STR_CONV(文字列,変換種類)}"},
};

// 数学書式
constexpr FixedEntry kMathEntries[] = {
    {950, "四則演算", "{%CALC(計算式)}"},
    {951, "四捨五入", "{%ROUND(数値,小数点位置)}"},
    {952, "切り捨て", "{%ROUND_DOWN(数値,小数点位置)}"},
    {953, "切り上げ", "{%ROUND_UP(数値,小数点位置)}"},
    {954, "剰余", "{%MOD(数値,数値)}"},
};

// 実行書式
constexpr FixedEntry kExecEntries[] = {
    {600, "メッセージBOX", "{%MSGBOX(メッセージ)}"},
    {601, "インプットBOX", "{%INPUTBOX(文字を入力してください。,初期値)}"},
    {602, "エラー発生", "{%ERROR_RAISE(メッセージ)}"},
    {603, "ログ出力", "{%LOG_OUT(メッセージ)}"},
    {604, "フォルダ作成", "{%CREATE_FOLDER(フォルダ名)}"},
    {605, "ファイル削除", "{%DELETE_FILE(ファイル名)}"},
    {606, "フォルダ削除", "{%DELETE_FOLDER(フォルダ名)}"},
    {607, "ファイル存在チェック", "{%EXISTS_FILE(ファイル名)}"},
    {608, "フォルダ存在チェック", "{%EXISTS_FOLDER(フォルダ名)}"},
    {609, "ファイルコピー", "{%COPY_FILE(元,先)}"},
    {610, "複数ファイルコピー", "{%MULTI_COPY_FILE(元,先,回数)}"},
    {611, "ファイル移動", "{%MOVE_FILE(元,先)}"},
    {612, "空フォルダチェック", "{%IS_FOLDER_EMPTY(フォルダ名)}"},
    {613, "連番ファイル名取得", "{%GET_SEQUENCE_FILENAME(ファイル名)}"},
    {614, "ファイル・フォルダ作成日時取得", "{%GET_CREATION_TIME(ファイル名・フォルダ名)}"},
    {615, "ファイル・フォルダ更新日時取得", "{%GET_LAST_WRITE_TIME(ファイル名・フォルダ名)}"},
    {616, "ファイル・フォルダアクセス日時取得", "{%GET_LAST_ACCESS_TIME(ファイル名・フォルダ名)}"},
    {617, "ファイル読み込み", "{%FILE_READ(ファイル名,データ名)}"},
    {618, "CSVファイル読み込み", "{%CSV_FILE_READ(ファイル名,データ名,キー番号)}"},
    {619, "ファイル書き込み", "{%FILE_WRITE(ファイル名,データ名,OUTPUT|APPEND)}"},
    {620, "ファイル検索", "{%SEARCH_FILE(フォルダ名,ファイル名,データ名,SUB_DIR|CURRENT_DIR,FOLDER|FILE,FULL|NAME)}"},
    {621, "ファイル検索移動(キュー方式)",
     "{%MOVE_FILE_USING_QUEUE(検索フォルダ名,ファイル名,移動先フォルダ名,一時フォルダ名["
     ",ソート対象(FILE|DATE)][,並び順(ASC|DESC)])}"},
    {622, "ファイル読み込みとマクロ実行", "{%FILE_READ_AND_MACRO_EXECUTE(ファイル名,データ名,グローバルデータ名)}"},
    {623, "クリップボード記憶", "{%SET_CLIPBOARD_TEXT(文字列)}"},
    {624, "クリップボード取得", "{%GET_CLIPBOARD_TEXT}"},
    {625, "QRコード画像出力", "{%CREATE_QR_BITMAP(画像ファイルのパス,内容,セルサイズ,誤り訂正レベル(L|M|Q|H),余白サイズ,解像度)}"},
    {626, "メール送信", "{%SEND_MAIL(データ名(宛先),送信元メールアドレス,データ名(CC),データ名(BCC),件名,本文,データ名(ファイル))}"},
    {627, "画像情報取得", "{%GET_IMAGE_INFORMATION(ファイル名)}"},
    {628, "スリープ", "{%SLEEP(ミリ秒)}"},
    {629, "カレントフォルダ移動", "{%CHANGE_FOLDER(フォルダ名)}"},
    {630, "文字検索結果抽出", "{%EXTRACT_FOUND_DATA(検索対象文字列,ユーザーデータ,項目位置,結果格納用ユーザーデータ)}"},
    {631, "制御コード除去", "{%REMOVE_CONTROL_CHAR(入力ファイル名,出力ファイル名)}"},
    {632, "ファイルループ中断", "{%STOP_FILE_LOOP()}"},
    {633, "コマンド実行", "{%COMMAND(コマンド)}"},
};

// ユーザデータ書式
constexpr FixedEntry kUserDataEntries[] = {
    {750, "ユーザデータ設定", "{%SET_USER_DATA(データ名,キー,値)}"},
    {751, "ユーザデータ取得", "{%GET_USER_DATA(データ名,キー)}"},
    {752, "ユーザデータ取得", "{%GET_USER_DATA_BY_NUMBER(データ名,番号)}"},
    {753, "ユーザデータのキー取得", "{%GET_USER_DATA_KEY_BY_NUMBER(データ名,番号)}"},
    {754, "ユーザデータ数取得", "{%GET_USER_DATA_COUNT(データ名)}"},
    {755, "ユーザデータ存在チェック", "{%GET_USER_DATA_EXISTS(データ名,キー)}"},
    {756, "ユーザデータ削除", "{%DELETE_USER_DATA(データ名,キー)}"},
    {757, "ユーザデータファイル読み込み", "{%LOAD_USER_DATA(ファイル名,データ名,Delete | Leave)}"},
    {758, "ユーザデータファイル保存", "{%SAVE_USER_DATA(ファイル名,データ名)}"},
    {759, "ユーザデータ分割", "{%SPLIT_USER_DATA(対象ユーザデータ,出力ユーザデータ,区切り文字,キーとなる項目番号)}"},
    {760, "ユーザデータ並び替え", "{%SORT_USER_DATA(対象ユーザデータ,ASC|DEC,KEY|VALUE,STRING|INTEGER)}"},
};

// DocuWorksAPI書式
constexpr FixedEntry kDocuWorksApiEntries[] = {
    {650, "総ページ数", "{%DW_TOTAL_PAGE}"},
    {651, "バインダ内の文書数", "{%DW_DOCUMENTS_IN_BINDER}"},
    {652, "ページ横幅", "{%DW_PAGE_WIDTH(ページ)}"},
    {653, "ページ縦幅", "{%DW_PAGE_HEIGHT(ページ)}"},
    {654, "ページ情報取得", "{%DW_GET_PAGE_INFORMATION(ページ)}"},
    {655, "ページカラー情報取得", "{%DW_GET_PAGE_COLOR_INFORMATION(ページ)}"},
    {656, "用紙サイズ取得", "{%DW_GET_PAPER_SIZE(幅,高さ,誤差範囲)}"},
    {657, "文書属性設定", "{%DW_SET_USER_ATTRIBUTE(属性名,属性値)}"},
    {658, "文書属性取得", "{%DW_GET_USER_ATTRIBUTE(属性名)}"},
    {659, "文書属性削除", "{%DW_DELETE_USER_ATTRIBUTE(属性名)}"},
    {660, "TIFFイメージ出力",
     "{%DW_OUTPUT_TIFF_IMAGE(出力ファイル名,解像度,MONO | COLOR,開始ページ,終了ページ"
     ",NOCOMPRESS | PACKBITS | JPEG | G4)}"},
    {661, "JPEGイメージ出力",
     "{%DW_OUTPUT_JPEG_IMAGE(出力ファイル名,解像度,MONO | COLOR,変換ページ"
     ",NORMAL | HIGHQUALITY | HIGHCOMPRESS)}"},
    {662, "BMPイメージ出力", "{%DW_OUTPUT_BMP_IMAGE(出力ファイル名,解像度,MONO | COLOR,変換ページ)}"},
    {663, "イメージPDF出力",
     "{%DW_OUTPUT_PDF_IMAGE(出力ファイル名,解像度,MONO | COLOR,開始ページ,終了ページ"
     ",MRC_NORMAL | MRC_HIGHQUALITY | MRC_HIGHCOMPRESS | NORMAL | HIGHQUALITY | HIGHCOMPRESS"
     ",MRC_ORIGINAL | MRC_OS)}"},
    {664, "ページのノイズ除去", "{%DW_REDUCE_PAGE_NOISE(ページ,NORMAL | WEAK | STRONG)}"},
    {665, "ページの回転", "{%DW_ROTATE_PAGE(ページ,90 | 180 | 270)}"},
    {666, "ページの自動正立", "{%DW_ROTATE_PAGE_AUTO(ページ)}"},
    {667, "ページの削除", "{%DW_DELETE_PAGE(ページ)}"},
    {668, "文書の挿入", "{%DW_INSERT_DOCUMENT(1 | BOTTOM,ファイル名)}"},
    {669, "テキストアノテーションの貼り付け", "{%DW_PASTE_TEXT_ANNOTATION(ページ,テキスト,X座標,Y座標,ユーザ定義データ名)}"},
    {670, "リンクアノテーションの貼り付け", "{%DW_PASTE_LINK_ANNOTATION(ページ,リンクテキスト,X座標,Y座標,ユーザ定義データ名)}"},
    {671, "ビットマップアノテーションの貼り付け", "{%DW_PASTE_BITMAP_ANNOTATION(ページ,ビットマップファイル名,X座標,Y座標)}"},
    {672, "日付アノテーションの貼り付け",
     "{%DW_PASTE_DATESTAMP_ANNOTATION(ページ,上部テキスト,下部テキスト,X座標,Y座標,ユーザ定義データ名)}"},
    {673, "矩形アノテーションの貼り付け", "{%DW_PASTE_RECT_ANNOTATION(ページ,X座標,Y座標,幅,高さ,ユーザ定義データ名)}"},
    {674, "直線アノテーションの貼り付け", "{%DW_PASTE_LINE_ANNOTATION(ページ,X座標,Y座標,水平移動量,垂直移動量,ユーザ定義データ名)}"},
    {675, "付箋アノテーションの貼り付け", "{%DW_PASTE_FUSEN_ANNOTATION(ページ,X座標,Y座標,幅,高さ,ユーザ定義データ名)}"},
    {676, "アノテーションファイルの貼り付け", "{%DW_PASTE_ANNOTATION_TOOL_FILE(ページ,X座標,Y座標,アノテーションツールファイル名,番号)}"},
    {677, "アノテーションの削除(タイプ別)", "{%DW_DEL_ANNO_TYPE(ページ,タイプ,座標)}"},
    {678, "アノテーションの削除(テキスト)", "{%DW_DEL_ANNO_TEXT(ページ,正規表現,座標)}"},
    {679, "アノテーションの削除(日付印)", "{%DW_DEL_ANNO_STAMP(ページ,正規表現,座標)}"},
    {680, "空のバインダの作成", "{%DW_CREATE_BINDER(バインダファイル名)}"},
    {681, "バインダにXDW文書を挿入", "{%DW_INSERT_DOCUMENT_TO_BINDER(XDWファイル名,バインダファイル名)}"},
    {682, "バインダ内文書の全ての文書名取得", "{%DW_GET_NAMES_OF_ALL_DOCUMENTS_IN_BINDER(バインダファイル名,結果用ユーザーデータ名)}"},
    {683, "バインダ内文書の全てのページ数取得", "{%DW_GET_PAGES_OF_ALL_DOCUMENTS_IN_BINDER(バインダファイル名,結果用ユーザーデータ名)}"},
    {684, "バインダ内文書の全出力", "{%DW_GET_ALL_DOCUMENTS_FROM_BINDER(バインダファイル名,出力フォルダ名)}"},
    {685, "バインダ内の指定文書出力", "{%DW_GET_DOCUMENT_FROM_BINDER(バインダファイル名,文書番号,出力ファイル名)}"},
    {686, "バインダ内の指定文書削除", "{%DW_DELETE_DOCUMENT_IN_BINDER(バインダファイル名,文書番号)}"},
    // Eight lines, the last without a line end.
    {687, "セキュリティ文書の作成",
     "{%SET_USER_DATA(オプション,DocEdit,True)}\r\n"
     "{%SET_USER_DATA(オプション,AnnoEdit,True)}\r\n"
     "{%SET_USER_DATA(オプション,Print,True)}\r\n"
     "{%SET_USER_DATA(オプション,Copy,True)}\r\n"
     "{%SET_USER_DATA(オプション,OpenPass,password)}\r\n"
     "{%SET_USER_DATA(オプション,FullAccessPass,password)}\r\n"
     "{%SET_USER_DATA(オプション,Comment,comment)}\r\n"
     "{%DW_PROTECT_DOCUMENT(対象ファイル名,新規ファイル名,オプション)}",
     "{%DW_PROTECT_DOCUMENT()}"},
    {688, "アノテーション表示/非表示切り替え", "{%DW_SHOW_AND_HIDE_ANNOTATION(SHOW|HIDE)}"},
    {689, "アノテーションのコピー", "{%DW_COPY_ANNOTATION(コピー元ファイル名)}"},
    {690, "文書属性のコピー", "{%DW_COPY_ATTRIBUTE(コピー元ファイル名,SUMMARY|USER)}"},
    {691, "検索文字の座標取得",
     "{%DW_GET_TEXT_POSITION(ページ,検索文字列,結果返却用ユーザーデータ,大文字小文字同一視(0|1)"
     ",全角半角同一視(0|1),ひらがなカタカナ同一視(0|1),パディング値)}"},
    {692, "文書保存", "{%DW_SAVE_DOCUMENT}"},
    {693, "オリジナルデータ数取得", "{%DW_GET_COUNT_OF_ORIGINAL_DATA}"},
    {694, "オリジナルデータの名前取得", "{%DW_GET_NAMES_OF_ORIGINAL_DATA(結果用ユーザーデータ名)}"},
    {695, "オリジナルデータ取得", "{%DW_GET_ORIGINAL_DATA(番号,出力ファイル名)}"},
    {696, "オリジナルデータ挿入", "{%DW_INSERT_ORIGINAL_DATA(挿入先ファイル名,挿入元ファイル名,[位置])}"},
    {697, "オリジナルデータ削除", "{%DW_DELETE_ORIGINAL_DATA(ファイル名,番号)}"},
};

// ブラウザフォーム書式
constexpr FixedEntry kBrowserFormEntries[] = {
    {1050, "読み込み", "{%LOAD_BROWSER_FORM}"},
    {1051, "表示", "{%SHOW_BROWSER_FORM}"},
    {1052, "閉じる", "{%CLOSE_BROWSER_FORM}"},
    {1053, "位置設定", "{%SET_BROWSER_POSITION(X座標,Y座標,幅,高さ)}"},
    {1054, "タイトル設定", "{%SET_BROWSER_TEXT(タイトル)}"},
    {1055, "Navigateメソッドの実行", "{%NAVIGATE_BROWSER(URL又はファイル名)}"},
    {1056, "Elementプロパティの設定", "{%SET_BROWSER_ELEMENT(名前,属性名,値)}"},
    {1057, "Elementプロパティの取得", "{%GET_BROWSER_ELEMENT(名前,属性名)}"},
    {1058, "ElementByIdプロパティの設定", "{%SET_BROWSER_ELEMENT_BY_ID(ID,属性名,値)}"},
    {1059, "ElementByIdプロパティの取得", "{%GET_BROWSER_ELEMENT_BY_ID(ID,属性名)}"},
    {1060, "ElementClickHandlerの設定", "{%SET_BROWSER_ELEMENT_CLICK_HANDLER(エレメント名)}"},
};

// データベース書式
constexpr FixedEntry kDatabaseEntries[] = {
    {1100, "データベースオープンマクロ", "{%DB_OPEN(識別名,DBファイル名)}"},
    {1101, "トランザクション開始マクロ", "{%DB_BEGIN_TRANS(識別名)}"},
    {1102, "連番リセットマクロ", "{%RESET_SEQ_NO(識別名,比較対照(RESET_KEY|NUMBER),比較符号,比較データ,連番初期値[,リセットキー初期値])}"},
    {1103, "連番取得とカウントアップマクロ", "{%GET_SEQ_NO_AND_COUNT_UP(識別名)}"},
    {1104, "連番取得マクロ", "{%GET_SEQ_NO(識別名)}"},
    {1105, "ロールバックマクロ", "{%DB_ROLLBACK(識別名)}"},
    {1106, "コミットマクロ", "{%DB_COMIT(識別名)}"},
    {1107, "データベースクローズマクロ", "{%DB_CLOSE(識別名)}"},
};

// 実行書式2: the two existence checks of the execution family.
constexpr std::int32_t kExec2Keys[] = {607, 608};

// グローバルデータ書式: the named entries follow (GlobalDataEntries).
constexpr FixedEntry kGlobalDataEntries[] = {
    {850, "グローバルデータ取得", "{%GET_GLOBAL_DATA(名前)}"},
};

// プラグインデータ書式
constexpr FixedEntry kPluginDataEntries[] = {
    {1000, "プラグインデータ取得", "{%GET_PLUGIN_DATA(名前)}"},
};

// Gives a view of a family's static table, which stays valid for the life of the program. Two
// families need more than their table: kDate also has the patterns in kDatePatterns, and kExec2
// shares the whole execution table, so callers must pass each row through Offers. A new family
// needs its case here, or it falls to the empty span at the end and has no entries.
std::span<const FixedEntry> TableOf(FixedFamily family) {
  switch (family) {
    case FixedFamily::kDate: return kDateEntries;
    case FixedFamily::kFileName: return kFileNameEntries;
    case FixedFamily::kControl: return kControlEntries;
    case FixedFamily::kString: return kStringEntries;
    case FixedFamily::kMath: return kMathEntries;
    case FixedFamily::kExec:
    case FixedFamily::kExec2: return kExecEntries;
    case FixedFamily::kUserData: return kUserDataEntries;
    case FixedFamily::kGlobalData: return kGlobalDataEntries;
    case FixedFamily::kPluginData: return kPluginDataEntries;
    case FixedFamily::kDocuWorksApi: return kDocuWorksApiEntries;
    case FixedFamily::kBrowserForm: return kBrowserFormEntries;
    case FixedFamily::kDatabase: return kDatabaseEntries;
  }
  return {};
}

// Narrows the shared execution table to keys 607 and 608 for kExec2. For every other family it
// answers true whatever the key, so it does not tell whether a key exists; callers use it only on
// a key taken from, or matched with, a table row.
bool Offers(FixedFamily family, std::int32_t key) {
  return family != FixedFamily::kExec2 || std::ranges::find(kExec2Keys, key) != std::end(kExec2Keys);
}

// Measures in the code page because the stored strings are not in it: a Japanese character is two
// bytes there but three in UTF-8, and counting with size() would leave the hints out of line.
std::string PadToAnsiBytes(const std::string& text, std::size_t bytes) {
  const std::size_t length = common::AnsiLength(text);
  // Text already at or over the width is returned whole, never cut. The test also keeps the
  // unsigned subtraction from wrapping round. "yyyymmdd" at a width of 17 gets 9 blanks.
  return length >= bytes ? text : text + std::string(bytes - length, ' ');
}

// Turns one table row into a menu entry, filling in what the row leaves to the rules: the padding
// and the derived access caption.
InsertionEntry EntryOf(const FixedEntry& row) {
  const std::string caption =
      row.captionBytes > 0 ? PadToAnsiBytes(row.caption, row.captionBytes) : row.caption;
  // Tests the pointer, not the text: null asks for the derived caption, while an empty string
  // passes through as no hint.
  const std::string access =
      row.accessCaption != nullptr ? row.accessCaption : AccessCaptionOfCall(row.templateText);
  // The order of members differs from the table rows: an entry has its access caption before the
  // template, a row has it after. Both are strings, so a swap would compile.
  return {row.key, caption, access, row.templateText};
}

// Used both for the menu entries and for the lookup by key, so the two cannot differ. "yyyy/mm/dd"
// becomes "{%DATE(yyyy/mm/dd)}".
std::string DateTemplate(const char* pattern) { return std::string("{%DATE(") + pattern + ")}"; }

}  // namespace

// Builds the list anew on each call. vNow matters only to kDate, whose hints are written with it;
// for the other families its value has no effect.
std::vector<InsertionEntry> FixedFamilyEntries(FixedFamily vFamily, common::VbDate vNow) {
  std::vector<InsertionEntry> entries;
  if (vFamily == FixedFamily::kDate) {
    for (const auto& date : kDatePatterns) {
      // For a moment on 9 March 2024 the pattern "yymm" gives the hint "例 2403" and the template
      // "{%DATE(yymm)}". The example is for display only; the inserted call holds the pattern, not
      // the formatted date.
      entries.push_back({date.key, PadToAnsiBytes(date.pattern, kDateCaptionBytes),
                         "例 " + common::Format(vNow, date.pattern), DateTemplate(date.pattern)});
    }
  }
  // Runs for kDate as well and adds keys 211 to 214 behind the patterns, which keeps the family in
  // ascending key order.
  for (const auto& row : TableOf(vFamily)) {
    if (Offers(vFamily, row.key)) entries.push_back(EntryOf(row));
  }
  return entries;
}

// Finds the template straight from the tables, without building the entries, so no moment is
// needed. It must search the same sources as FixedFamilyEntries, or a shown entry would have
// nothing to insert.
std::optional<std::string> FixedFamilyTemplate(FixedFamily vFamily, std::int32_t vKey) {
  if (vFamily == FixedFamily::kDate) {
    for (const auto& date : kDatePatterns) {
      // No match among the patterns is not yet a failure: keys 211 to 214 are found in the table
      // below.
      if (date.key == vKey) return DateTemplate(date.pattern);
    }
  }
  for (const auto& row : TableOf(vFamily)) {
    // The Offers test keeps the shared table from answering too much: key 600 has a template under
    // kExec but none under kExec2.
    if (row.key == vKey && Offers(vFamily, vKey)) return row.templateText;
  }
  // Keys of named global data end here too: the table of kGlobalData holds only 850, and the calls
  // for 851 and up come from GlobalDataTemplate.
  return std::nullopt;
}

// Cuts the first call down to its keyword, dropping the arguments and whatever follows. Text in
// which no call can be made out comes back unchanged, so the result is empty only for an empty
// template.
std::string AccessCaptionOfCall(const std::string& vTemplate) {
  const std::size_t start = vTemplate.find("{%");
  // A template without "{%", such as "[L_IDX(L1)]", is its own caption.
  if (start == std::string::npos) return vTemplate;
  // Starts behind the two characters of "{%" and stops at the first bracket of the set. An opening
  // parenthesis therefore ends the keyword before any nested call is reached:
  // "{%CALENDAR_JP({%DATE(yyyymmdd)},和暦)}" yields CALENDAR_JP, not DATE.
  const std::size_t end = vTemplate.find_first_of("()}", start + 2);
  if (end == std::string::npos) return vTemplate;
  // In "{%TRIM(文字列)}" start is 0 and end is 6, so 4 characters are taken from position 2: "TRIM".
  const std::string keyword = vTemplate.substr(start + 2, end - start - 2);
  // The character that ended the keyword decides the form: "{%TRIM(文字列)}" gives "{%TRIM()}", while
  // "{%DW_TOTAL_PAGE}" keeps its form without parentheses.
  return vTemplate[end] == '(' ? "{%" + keyword + "()}" : "{%" + keyword + "}";
}

// Supplies the part of the global-data family that depends on the data; the fixed row 850 comes
// from FixedFamilyEntries. The tree is only read, and the list reflects the names at the time of
// the call.
std::vector<InsertionEntry> GlobalDataEntries(const common::StructuredDataPtr& vBasicSet) {
  std::vector<InsertionEntry> entries;
  // The null test has to come first, as the same condition then uses the pointer. Asking Exists
  // before Thread makes a tree without global data an ordinary empty result.
  if (!vBasicSet || !vBasicSet->Exists("グローバルデータ")) return entries;
  const auto names = vBasicSet->Thread("グローバルデータ");
  // The name can exist without a thread behind it, so the pointer is tested again before its keys
  // are read.
  if (!names) return entries;
  const auto keys = names->RefDataKey();
  // The key list counts from 1, which makes the first name's menu key 850 + 1 = 851 and leaves 850
  // to the fixed row.
  for (long i = 1; i <= keys.Count(); ++i) {
    const auto key = static_cast<std::int32_t>(kGlobalDataNameKeyBase + i);
    // The 31st name gets key 881 and is still listed; the 32nd would get 882 and ends the loop.
    // Later names are left out without any message.
    if (key > kGlobalDataNameKeyLast) break;
    const std::string call = GlobalDataTemplate(keys.Item(i));
    // All these entries share one caption; the access caption, which is the full call with the
    // name, tells them apart. It is also the template, so the menu shows exactly what a click
    // inserts.
    entries.push_back({key, "グローバルデータ取得", call, call});
  }
  return entries;
}

// The name is placed in the call unchanged. The form matches the template of row 850, with the
// real name in place of "名前".
std::string GlobalDataTemplate(const std::string& vName) {
  return "{%GET_GLOBAL_DATA(" + vName + ")}";
}

}  // namespace veskolm::gui::editorkit
