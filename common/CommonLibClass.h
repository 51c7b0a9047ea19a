// The general-purpose class that every program and engine class creates for itself: dates,
// times, numbers, character tests, random numbers, the process id and waiting, and (in their
// places of the published member order) byte-wise strings, dialogs, paths, retrying file
// operations and regular expressions. Instances share nothing.
#pragma once

#include <cstdint>
#include <string>

#include "common/VbDate.h"

namespace veskolm::common {

class CommonLibClass {
 public:
  // The id of the current process.
  std::int32_t GetProcessId() const;

  // (CenteringForm, SelectText, QuestionBox, ErrMsgBox: forms and message boxes.)

  // Remembers the time of day (seconds since midnight, single precision); returns "0".
  std::string StartTimer();
  // Seconds since StartTimer, as the standard text of a single.
  std::string GetTime() const;

  // (PanelTextOut: status bar text.)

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

  // (ReplaceString: text replacement.)

  // Suspends the thread without processing window messages.
  void SleepWait(std::int32_t vMilliseconds) const;

  // (ClibRightB, CLibLeftB, ClibMidB, CLibLenB: byte-wise strings.)

  // Six or eight characters get date separators (yy/mm/dd, yyyy/mm/dd) when that makes a valid
  // date; every other text comes back unchanged.
  std::string CDateString(const std::string& vValue) const;

  // (GetFileNameFromFullPath, GetPathFromFullPath: paths.)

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

  // (FolderFormat: paths.)

  // Seconds of an hours:minutes:seconds text; 0 unless it has exactly three parts; 13 for a
  // part that is no number, 6 beyond the 32-bit range.
  std::int32_t ChangeSecond(const std::string& vTime) const;

  // (QuickOpen, ExploreOpen, WorningMsgBox, InformationMsgBox, ExistsDir, AddYen.)

  // Waits that many seconds, letting the thread's message pump run every 100 ms.
  void Wait(float vSeconds) const;

  // The value cut towards zero, away from zero, and rounded half away from zero; 6 beyond the
  // 32-bit range.
  std::int32_t RoundDown(double vValue) const;
  std::int32_t RoundUp(double vValue) const;
  std::int32_t RoundOff(double vValue) const;

  // (DeleteFile, MoveFile, CopyFile, CreateDirectory, RemoveDirectory, LastDllErrorText:
  // retrying file operations.)

  // Whether the text is a valid hh:mm time of five characters (24:00 included).
  bool CheckTime(const std::string& vTime) const;

  // The text after the substitution "s/pattern/replacement/flags".
  std::string ReplaceRegex(const std::string& vExpression, const std::string& vText) const;

  // (CreateTempFolder: work folders.)

  // Whether the text is a plain number in the currency sense: no exponent, no digit grouping,
  // no trailing sign, within the currency range.
  bool IsCurrency(const std::string& vText) const;

  // Whether the pattern, with the flag letters of vOptions, matches the text.
  bool IsMatch(const std::string& vPattern, const std::string& vText,
               const std::string& vOptions) const;

 private:
  float timerStart_ = 0;
};

}  // namespace veskolm::common
