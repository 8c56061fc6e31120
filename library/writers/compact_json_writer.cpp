#include "library/writers/compact_json_writer.h"

#include <array>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace korvane_tool {
namespace {

// Large enough that the stream sees few writes, small enough to stay out of the peak.
constexpr std::size_t kFlushSize = std::size_t{1} << 16;

bool NeedsEscaping(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f || c == '"' || c == '\\') return true;
  }
  return false;
}

}  // namespace

CompactJsonWriter::CompactJsonWriter(std::ostream& out) : out_(out) { buffer_.reserve(kFlushSize + 4096); }

CompactJsonWriter::~CompactJsonWriter() { Flush(); }

void CompactJsonWriter::Indent(std::size_t depth) { buffer_.append(depth, ' '); }

void CompactJsonWriter::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (open_.empty()) return;
  Open& open = open_.back();
  if (open.kind == Kind::LineArray) {
    if (!open.empty) Put(',');
  } else {
    Put(open.empty ? "\n" : ",\n");
    Indent(blockDepth_);
  }
  open.empty = false;
}

void CompactJsonWriter::Key(std::string_view key) {
  BeforeValue();
  PutString(key);
  Put(": ");
  afterKey_ = true;
}

void CompactJsonWriter::Begin(Kind kind, char bracket) {
  BeforeValue();
  Put(bracket);
  open_.push_back(Open{kind});
  if (kind != Kind::LineArray) ++blockDepth_;
}

void CompactJsonWriter::End(char bracket) {
  const Open open = open_.back();
  open_.pop_back();
  if (open.kind != Kind::LineArray) {
    --blockDepth_;
    if (!open.empty) {
      Put('\n');
      Indent(blockDepth_);
    }
  }
  Put(bracket);
  FlushIfFull();
}

void CompactJsonWriter::BeginObject() { Begin(Kind::Object, '{'); }
void CompactJsonWriter::EndObject() { End('}'); }
void CompactJsonWriter::BeginBlockArray() { Begin(Kind::BlockArray, '['); }
void CompactJsonWriter::EndBlockArray() { End(']'); }
void CompactJsonWriter::BeginLineArray() { Begin(Kind::LineArray, '['); }
void CompactJsonWriter::EndLineArray() { End(']'); }

void CompactJsonWriter::String(std::string_view text) {
  BeforeValue();
  PutString(text);
}

void CompactJsonWriter::PutString(std::string_view text) {
  if (!NeedsEscaping(text)) {
    Put('"');
    Put(text);
    Put('"');
    return;
  }
  // Rare (log lines, names from files): nlohmann::json's own escaping, invalid UTF-8 replaced.
  Put(nlohmann::ordered_json(std::string(text))
          .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void CompactJsonWriter::Int(std::int64_t value, bool separate) {
  if (separate) BeforeValue();
  std::array<char, 24> digits;
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  Put(std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
}

void CompactJsonWriter::Unsigned(std::uint64_t value) {
  BeforeValue();
  std::array<char, 24> digits;
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  Put(std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
}

void CompactJsonWriter::Float(double value) {
  BeforeValue();
  if (!std::isfinite(value)) {
    Put("null");
    return;
  }
  // Whole numbers below 10^15 (most positions and angles) print as nlohmann::json prints them,
  // digits and ".0", without the general algorithm; -0.0 keeps its sign there.
  if (value != 0 && std::fabs(value) < 1e15 && value == std::trunc(value)) {
    Int(static_cast<std::int64_t>(value), /*separate=*/false);
    Put(".0");
    return;
  }
  // The number formatting of nlohmann::json's serializer (Grisu2, "%g"-like layout).
  std::array<char, 64> digits;
  char* end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), value);
  Put(std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
}

void CompactJsonWriter::Bool(bool value) {
  BeforeValue();
  Put(value ? "true" : "false");
}

void CompactJsonWriter::Null() {
  BeforeValue();
  Put("null");
}

void CompactJsonWriter::Finish() {
  Put('\n');
  Flush();
  out_.flush();
}

void CompactJsonWriter::FlushIfFull() {
  if (buffer_.size() >= kFlushSize) Flush();
}

void CompactJsonWriter::Flush() {
  if (buffer_.empty()) return;
  out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  buffer_.clear();
}

}  // namespace korvane_tool
