// The CSV reader of CSV_FILE_READ. The special characters are ASCII, so the UTF-8 text is
// walked byte by byte: no byte of a multi-byte character can be taken for one of them.
#include "appmacro/CsvText.h"

#include <string_view>

namespace veskolm::appmacro {
namespace {

std::string UndoubleQuotes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') ++i;
  }
  return out;
}

class CsvParser {
 public:
  CsvParser(const std::string& text, const std::function<void(const CsvRecord&)>& onRecord)
      : text_(text), onRecord_(onRecord) {}

  void Run() {
    const std::size_t n = text_.size();
    if (n == 0) return;
    const std::size_t last = n - 1;
    for (std::size_t j = 0; j < n; ++j) {
      const char ch = text_[j];
      bool closingQuoteAtEnd = false;
      if (ch == '"') {
        if (!quoted_) {
          quoted_ = true;
          start_ = j + 1;
        } else if (j == last) {
          closingQuoteAtEnd = true;
        } else if (text_[j + 1] == '"') {
          doubled_ = true;
          ++j;
        } else {
          j = CloseQuote(j, last);
        }
      } else if (ch == ',' && !quoted_) {
        StoreField(Between(start_, j));
        ++column_;
        start_ = j + 1;
        if (j == last) {
          // A comma that ends the text ends a field and is followed by an empty one, as when a
          // line end came after it; the record is kept.
          StoreField({});
          EndRecord();
        }
      } else if (ch == '\r' && !quoted_) {
        StoreField(Between(start_, j));
        EndRecord();
        start_ = j + 1;
      } else if (ch == '\n' && !quoted_) {
        start_ = j + 1;
      }
      if (j == last && j >= start_) {
        // The closing quote of a last field that has no line end is no part of its value.
        StoreField(Between(start_, closingQuoteAtEnd ? j : j + 1));
        EndRecord();
        start_ = n;
      }
    }
    // A text that ends in the middle of a record (after an LF, or with a quote just opened)
    // still yields the fields read so far: nothing of the file is dropped unseen.
    if (column_ > 1 || !fields_.empty()) {
      StoreField(Between(start_, n));
      EndRecord();
    }
  }

 private:
  // The closing quote at j: stores the quoted value and what stands between the quote and the
  // next comma or CR; returns the position of that comma or CR (or the last character).
  std::size_t CloseQuote(std::size_t j, std::size_t last) {
    quoted_ = false;
    std::string value = Undoubled(Between(start_, j));
    std::size_t p = j + 1;
    while (text_[p] != '\r' && text_[p] != ',' && p < last) ++p;
    const bool takesLast = p == last && text_[p] != '\r' && text_[p] != ',';
    value.append(Between(j + 1, takesLast ? p + 1 : p));
    StoreValue(std::move(value));
    if (text_[p] == ',') {
      ++column_;
    } else {
      EndRecord();
    }
    start_ = p + 1;
    return p;
  }

  std::string_view Between(std::size_t from, std::size_t to) const {
    if (to <= from) return {};
    return std::string_view(text_).substr(from, to - from);
  }

  // The text with doubled quotes made single when the field held any; clears that mark.
  std::string Undoubled(std::string_view text) {
    const bool doubled = doubled_;
    doubled_ = false;
    return doubled ? UndoubleQuotes(text) : std::string(text);
  }

  void StoreField(std::string_view text) { StoreValue(Undoubled(text)); }

  void StoreValue(std::string value) {
    if (fields_.size() < static_cast<std::size_t>(column_)) fields_.resize(column_);
    fields_[column_ - 1] = std::move(value);
  }

  void EndRecord() {
    CsvRecord record;
    record.fields = std::move(fields_);
    record.number = ++records_;
    fields_.clear();
    column_ = 1;
    onRecord_(record);
  }

  const std::string& text_;
  const std::function<void(const CsvRecord&)>& onRecord_;
  std::size_t start_ = 0;
  std::int32_t column_ = 1;
  std::int32_t records_ = 0;
  bool quoted_ = false;
  bool doubled_ = false;
  std::vector<std::string> fields_;
};

}  // namespace

void ParseCsvText(const std::string& vText,
                  const std::function<void(const CsvRecord&)>& vOnRecord) {
  CsvParser(vText, vOnRecord).Run();
}

}  // namespace veskolm::appmacro
