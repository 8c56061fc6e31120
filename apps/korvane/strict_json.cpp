#include "apps/korvane/strict_json.h"

#include <set>
#include <vector>

#include "apps/korvane/settings_error.h"

namespace korvane_tool {
namespace {

using Json = nlohmann::json;
using DomParser = nlohmann::detail::json_sax_dom_parser<Json>;

// Passes every event on to the library's own tree builder and keeps, per open object, the keys
// seen so far and, per open array, the index of the next element, to name a duplicate's path.
class DuplicateRefusingParser {
 public:
  DuplicateRefusingParser(Json& root, const std::string& file) : dom_(root), file_(file) {}

  bool null() { return Value() && dom_.null(); }
  bool boolean(bool v) { return Value() && dom_.boolean(v); }
  bool number_integer(Json::number_integer_t v) { return Value() && dom_.number_integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return Value() && dom_.number_unsigned(v); }
  bool number_float(Json::number_float_t v, const Json::string_t& s) {
    return Value() && dom_.number_float(v, s);
  }
  bool string(Json::string_t& v) { return Value() && dom_.string(v); }
  bool binary(Json::binary_t& v) { return Value() && dom_.binary(v); }
  bool start_object(std::size_t n) {
    Value();
    frames_.push_back(Frame{false, 0, {}, {}});
    return dom_.start_object(n);
  }
  bool end_object() {
    frames_.pop_back();
    return dom_.end_object();
  }
  bool start_array(std::size_t n) {
    Value();
    frames_.push_back(Frame{true, 0, {}, {}});
    return dom_.start_array(n);
  }
  bool end_array() {
    frames_.pop_back();
    return dom_.end_array();
  }
  bool key(Json::string_t& k) {
    Frame& frame = frames_.back();
    frame.key = k;
    if (!frame.keys.insert(k).second) {
      const std::string path = Path();
      if (k.empty()) {
        std::string section = path.empty() ? path : path.substr(0, path.size() - 1);
        throw SettingsError::EmptyKey(file_, section, "appears twice in one object");
      }
      throw SettingsError(file_, path, "appears twice in one object (a key may be given once)");
    }
    return dom_.key(k);
  }
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
    if (e.id == 406) {
      throw SettingsError(file_, Path(true),
                          "number " + QuotedText(token) + " at byte " + std::to_string(position) +
                              " is too large for a number (beyond about 1.8e308)");
    }
    std::string what = e.what();
    // The library's own message starts with its exception name; the rest says what and where.
    if (const auto at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
    throw SettingsError(file_, "", "not valid JSON: " + what);
  }

 private:
  struct Frame {
    bool array;
    std::size_t next;
    std::string key;
    std::set<std::string> keys;
  };

  // Counts an array element; always true.
  bool Value() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().next;
    return true;
  }
  // The dotted path of the current key (array elements as [i]); pending: of the value being read,
  // which an array has not counted yet.
  std::string Path(bool pending = false) const {
    std::string path;
    for (std::size_t i = 0; i < frames_.size(); ++i) {
      const Frame& frame = frames_[i];
      if (frame.array) {
        path += "[" + std::to_string(pending && i + 1 == frames_.size() ? frame.next : frame.next - 1) + "]";
      } else {
        if (!path.empty()) path += ".";
        path += frame.key;
      }
    }
    return path;
  }

  DomParser dom_;
  const std::string& file_;
  std::vector<Frame> frames_;
};

}  // namespace

Json ParseStrictJson(std::string_view text, const std::string& file) {
  Json root;
  DuplicateRefusingParser parser(root, file);
  try {
    Json::sax_parse(text.begin(), text.end(), &parser);
  } catch (const nlohmann::json::exception& e) {
    throw SettingsError(file, "", std::string("not valid JSON: ") + e.what());
  }
  return root;
}

}  // namespace korvane_tool
