// The general-purpose class that every program and engine class creates for itself: dates,
// times, numbers, character tests, random numbers, the process id and waiting, and (in their
// places of the published member order) byte-wise strings, dialogs, paths, retrying file
// operations and regular expressions. Instances share nothing.
#pragma once

#include <cstdint>
#include <string>

#include "common/vb/VbDate.h"

namespace veskolm::common {

struct MoveOutcome;
class PanelStatusBar;
class PositionedForm;
class SelectableTextBox;

class CommonLibClass {
 public:
  // The id of the current process.
  std::int32_t GetProcessId() const;

  // Places the form in the middle of its screen.
  void CenteringForm(PositionedForm& vForm) const;
  // Selects the whole text of the box.
  void SelectText(SelectableTextBox& vTextBox) const;
  // Asks a Yes/No question captioned "確認"; true for Yes. vYesDefault makes Yes the default
  // button, else No.
  bool QuestionBox(const std::string& vMessage, bool vYesDefault) const;
  // An error box with OK; an empty caption shows "エラーメッセージ".
  void ErrMsgBox(const std::string& vMessage, const std::string& vCaption = "") const;

  // Remembers the time of day (seconds since midnight, single precision); returns "0".
  std::string StartTimer();
  // Seconds since StartTimer, as the standard text of a single.
  std::string GetTime() const;

  // Shows the text in panel vPanelNo of a bar with panels, or as the simple text of a simple
  // bar, then refreshes the bar.
  void PanelTextOut(const std::string& vText, PanelStatusBar& vStatusBar,
                    std::int16_t vPanelNo) const;

  // The local time as 17 digits (yyyymmddhhnnss and milliseconds), and with separators
  // ("2024/10/10 15:30:45:123").
  std::string ClibGetLocalTime() const;
  std::string ClibGetLocalTime2() const;

  // Whether the standard text of the value has at most vIntLen characters before its point
  // (a minus sign counts) and at most vDecLen after it.
  bool DoubleLenCheck(double vValue, std::int16_t vIntLen, std::int16_t vDecLen) const;

  // 0 when the date is today, 1 when it lies before today, 2 after; only the day counts.
  std::int16_t CheckDateNow(VbDate vDate) const;

  // Rounds half away from zero at a digit position (1 the ones, 2 the tens, -1 and 0 the first
  // decimal, -2 the second ...); the value unchanged when the position or the value leaves the
  // 32-bit range the rounding works in.
  double Round(double vValue, std::int16_t vDigit) const;

  // The text with every occurrence of vFind replaced from left to right, replacements never
  // searched again; vIgnoreCase finds without regard to letter case. An empty vFind changes
  // nothing.
  std::string ReplaceString(const std::string& vText, const std::string& vFind,
                            const std::string& vReplace, bool vIgnoreCase) const;

  // Suspends the thread without processing window messages.
  void SleepWait(std::int32_t vMilliseconds) const;

  // Byte-wise parts of a text, counted in bytes of the system code page. A cut never splits a
  // character: a double-byte character the cut would split is left out. Each raises 5 for a
  // count below 1 (an empty text with a count of 0 gives the empty text), a start outside the
  // text or a length below -1.
  // The last vLength bytes.
  std::string ClibRightB(const std::string& vText, std::int16_t vLength) const;
  // The first vLength bytes.
  std::string CLibLeftB(const std::string& vText, std::int16_t vLength) const;
  // vLength bytes from byte vStart (1 the first; a start inside a character moves to the next
  // one); -1 for the rest of the text.
  std::string ClibMidB(const std::string& vText, std::int16_t vStart, std::int16_t vLength) const;
  // The number of bytes of the text in the system code page.
  std::int32_t CLibLenB(const std::string& vText) const;

  // Six or eight characters get date separators (yy/mm/dd, yyyy/mm/dd) when that makes a valid
  // date; every other text comes back unchanged.
  std::string CDateString(const std::string& vValue) const;

  // The text after the last "/" (the whole text without one), and the text up to and
  // including it (empty without one).
  std::string GetFileNameFromFullPath(const std::string& vFullPath) const;
  std::string GetPathFromFullPath(const std::string& vFullPath) const;

  // A pseudo-random whole number from vLower to vUpper; 6 (overflow) when the range or the
  // result leaves the 16-bit range. The generator is not seeded here.
  std::int16_t GetRandomNumber(std::int16_t vLower, std::int16_t vUpper) const;

  // A number of seconds as a time of day ("1:01:01"; "24:00:00" for 86400; "無効" above it; an
  // empty text for a text that is no number); format type 1 writes "1時間1分1秒". Raises 6 for
  // numbers beyond the 32-bit range or below -32768.
  std::string TimeSerialEx(const std::string& vSeconds, std::int16_t vFormatType) const;

  // The remainder with the dividend's sign, the divisor instead of 0; 11 for a divisor of 0.
  std::int32_t ModPlus(std::int32_t vDividend, std::int32_t vDivisor) const;

  // Whether every character is an upper-case ASCII letter (true for an empty text).
  bool IsAlphabet(const std::string& vText) const;

  // The path without its trailing "/" characters.
  std::string FolderFormat(const std::string& vPath) const;

  // Seconds of an hours:minutes:seconds text; 0 unless it has exactly three parts; 13 for a
  // part that is no number, 6 beyond the 32-bit range.
  std::int32_t ChangeSecond(const std::string& vTime) const;

  // Asks the desktop to open the file, or to show the folder; failures are ignored.
  void QuickOpen(const std::string& vPath) const;
  void ExploreOpen(const std::string& vFolder) const;
  // A warning box and an information box with OK; an empty caption shows "警告メッセージ" and
  // "情報メッセージ".
  void WorningMsgBox(const std::string& vMessage, const std::string& vCaption = "") const;
  void InformationMsgBox(const std::string& vMessage, const std::string& vCaption = "") const;
  // Whether a file or folder exists at the path (trailing "/" ignored); never raises.
  bool ExistsDir(const std::string& vPath) const;
  // The path with a trailing "/" (the empty path gives "/").
  std::string AddYen(const std::string& vPath) const;

  // Waits that many seconds, letting the thread's message pump run every 100 ms.
  void Wait(float vSeconds) const;

  // The value cut towards zero, away from zero, and rounded half away from zero; 6 beyond the
  // 32-bit range.
  std::int32_t RoundDown(double vValue) const;
  std::int32_t RoundUp(double vValue) const;
  std::int32_t RoundOff(double vValue) const;

  // File operations that retry every 100 ms for vSecond seconds (at least one attempt), with
  // vEvents the front end's events handled in between; after the last failed attempt each
  // raises 6800 with the operation, the system error code and message, and its paths.
  void DeleteFile(const std::string& vFilePath, double vSecond, bool vEvents) const;
  // Moves or renames a file, never replacing an existing one; answers the target used. With
  // vSeqName a taken target gives way to the first free numbered name beside it
  // ("b.xdw" -> "b_0001.xdw"), also when it is taken between attempts.
  std::string MoveFile(const std::string& vFromFilePath, const std::string& vToFilePath,
                       double vSecond, bool vEvents, bool vSeqName) const;
  // The same for a caller that reports what became of the source (a step that has just seen it
  // there): a source that another program took away ends the move at once, nothing placed and
  // nothing raised; a source path that a move across file systems left alone, because it named
  // another file by then, is said too (MoveOutcome).
  std::string MoveFile(const std::string& vFromFilePath, const std::string& vToFilePath,
                       double vSecond, bool vEvents, bool vSeqName, MoveOutcome& vOutcome) const;
  // Copies a file, never replacing an existing one; answers the target used, as MoveFile.
  std::string CopyFile(const std::string& vFromFilePath, const std::string& vToFilePath,
                       double vSecond, bool vEvents, bool vSeqName) const;
  // Creates one folder (its parent must exist), and removes an empty one.
  void CreateDirectory(const std::string& vPath, double vSecond, bool vEvents) const;
  void RemoveDirectory(const std::string& vPath, double vSecond, bool vEvents) const;
  // The system's message for a system error code, with its line break; empty when it has none.
  std::string LastDllErrorText(std::int32_t vlngDllError) const;

  // Whether the text is a valid hh:mm time of five characters (24:00 included).
  bool CheckTime(const std::string& vTime) const;

  // The text after the substitution "s/pattern/replacement/flags".
  std::string ReplaceRegex(const std::string& vExpression, const std::string& vText) const;

  // Makes sure the work folder exists as a folder of the running user alone (mode 0700, see
  // CreatePrivateFolder), creating every missing level; with vDeleteFile an existing folder is
  // emptied of its files (its subfolders stay). Errors are raised again with "CreateTempFolder:"
  // before their description.
  void CreateTempFolder(const std::string& vFolderPath, double vSecond, bool vDeleteFile) const;

  // Whether the text is a plain number in the currency sense: no exponent, no digit grouping,
  // no trailing sign, within the currency range.
  bool IsCurrency(const std::string& vText) const;

  // Whether the pattern, with the flag letters of vOptions, matches the text.
  bool IsMatch(const std::string& vPattern, const std::string& vText,
               const std::string& vOptions) const;

 private:
  // The target itself when it is free, else the first free numbered name in its folder.
  std::string GetSeqFilePath(const std::string& vFilePath) const;

  float timerStart_ = 0;
};

}  // namespace veskolm::common
