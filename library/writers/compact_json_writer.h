#pragma once

// A JSON text writer that streams the dumps' readable layout as it is produced, with no document
// held in memory:
// - objects one key per line ("key": value), indented one space per level, "{}" when empty;
// - block arrays one element per line, "[]" when empty;
// - line arrays on one line with no spaces ([1,3], [["Door","East"]]).
// The caller picks the array kind; the dumps put an array on one line when it nests at most
// three arrays deep and holds no object, as locations, instance lists and grid columns do.
// Numbers are written as nlohmann::json writes them (floats shortest round-trip, "2.0" for a
// whole one), so a streamed dump has the same bytes as one printed from a JSON value.
//
// Output is buffered and handed to the stream in large pieces; Finish() ends the text with a
// line feed and flushes. The writer does not check the stream: the caller does, after Finish().

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace korvane_tool {

class CompactJsonWriter {
 public:
  explicit CompactJsonWriter(std::ostream& out);
  ~CompactJsonWriter();
  CompactJsonWriter(const CompactJsonWriter&) = delete;
  CompactJsonWriter& operator=(const CompactJsonWriter&) = delete;

  void BeginObject();
  void EndObject();
  // The next value belongs to this key of the open object.
  void Key(std::string_view key);

  void BeginBlockArray();
  void EndBlockArray();
  void BeginLineArray();
  void EndLineArray();

  void String(std::string_view text);
  void Int(std::int64_t value) { Int(value, true); }
  void Unsigned(std::uint64_t value);
  // Written as a double; not finite gives null, as nlohmann::json does.
  void Float(double value);
  void Bool(bool value);
  void Null();

  // Ends the text with a line feed and flushes everything to the stream.
  void Finish();

 private:
  enum class Kind : std::uint8_t { Object, BlockArray, LineArray };
  struct Open {
    Kind kind;
    bool empty = true;
  };

  // Separator and indentation before a value (or, in an object, before its key).
  void BeforeValue();
  // separate: first the separator before a value (false inside a value being written).
  void Int(std::int64_t value, bool separate);
  void Begin(Kind kind, char bracket);
  void End(char bracket);
  void Indent(std::size_t depth);
  void Put(char c) { buffer_.push_back(c); }
  void PutString(std::string_view text);
  void Put(std::string_view text) { buffer_.append(text); }
  void FlushIfFull();
  void Flush();

  std::ostream& out_;
  std::string buffer_;
  std::vector<Open> open_;
  // Number of open objects and block arrays: the indentation of their elements.
  std::size_t blockDepth_ = 0;
  bool afterKey_ = false;
};

}  // namespace korvane_tool
