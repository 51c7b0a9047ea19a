// The 42 keywords of the processor's default list, in list order: what SetMainDefaultKeyword
// and SetLoopDefaultKeyword add to a white list. IF and LOOP are built in but not on it.
#pragma once

#include <array>
#include <string_view>

namespace veskolm::macro {

inline constexpr std::array<std::string_view, 42> kDefaultKeywordList = {
    "DATE",          "DATE_ADD",           "IS_DATE",          "TRIM",
    "LEFT",          "RIGHT",              "MID",              "LEN",
    "LEFT_B",        "RIGHT_B",            "MID_B",            "LEN_B",
    "REPLACE",       "FORMAT",             "REGEX_CAPTURE",    "REGEX_REPLACE",
    "MSGBOX",        "INPUTBOX",           "SET_CLIPBOARD_TEXT", "GET_CLIPBOARD_TEXT",
    "CREATE_FOLDER", "DELETE_FILE",        "DELETE_FOLDER",    "EXISTS_FILE",
    "EXISTS_FOLDER", "COPY_FILE",          "MULTI_COPY_FILE",  "MOVE_FILE",
    "IS_FOLDER_EMPTY", "GET_SEQUENCE_FILENAME", "CALC",        "ROUND",
    "ROUND_DOWN",    "ROUND_UP",           "MOD",              "SLEEP",
    "COMMAND",       "CHANGE_FOLDER",      "STR_CONV",         "GET_CREATION_TIME",
    "GET_LAST_WRITE_TIME", "GET_LAST_ACCESS_TIME",
};

}  // namespace veskolm::macro
