// The status-message writer: keyword handlers and steps leave their ordinary failures as a status
// code with a detail text in the run's per-thread block (RunThreadState.h) instead of raising
// them; ReportError turns a pending status into one "ERR" message on "Msg1" and "Msg2". It lives
// beside the block, below the macro engine, because the engine, the keyword vocabulary and the
// main program all report through it and the vocabulary may not include the engine.
#pragma once

#include <cstdint>
#include <string>

namespace veskolm::run {

// The status codes, by what they report.
inline constexpr std::int16_t kStatusSuccess = 0;
inline constexpr std::int16_t kStatusKeywordNotObtained = 1;  // pattern did not fit, value not found
inline constexpr std::int16_t kStatusPageCountMismatch = 2;   // a split part has another page count
inline constexpr std::int16_t kStatusNameTooLong = 3;         // found data too long for a name
inline constexpr std::int16_t kStatusDocumentApi = 4;         // the document API reported an error
inline constexpr std::int16_t kStatusProgramNotFound = 5;
inline constexpr std::int16_t kStatusFileNotFound = 6;
inline constexpr std::int16_t kStatusNoDataForName = 7;
inline constexpr std::int16_t kStatusMacroError = 8;          // an error raised inside a keyword
inline constexpr std::int16_t kStatusOutsideModule = 9;
inline constexpr std::int16_t kStatusErrorKeyword = 99;       // raised by the settings author

// The text with every macro result marker (characters 1 and 2) removed.
std::string RemoveResultMarkers(const std::string& vText);

// The message of a status code, without its detail; empty for 0 and for unknown codes.
std::string StatusMessageText(std::int16_t vCode);

// The message ReportError sends for the pending status: the code's text and the detail without
// markers; empty for code 0 and for unknown codes. The status stays pending.
std::string PendingErrorMessage();

// Sends the pending status (markers removed from the detail) to "Msg1", then "Msg2", status
// "ERR", through the thread's message object, and resets code and detail; gErrorRaised stays.
// An unknown code is reset without a message. A failure of the message object is raised and
// leaves the status pending.
void ReportError();

// Code 0, empty detail, gErrorRaised False: every step action starts so.
void ClearError();

}  // namespace veskolm::run
