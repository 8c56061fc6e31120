#include "library/settings/strict_json.h"

#include <set>
#include <utility>
#include <vector>

#include "library/settings/settings_error.h"

namespace korvane_tool {
namespace {

using Json = nlohmann::json;

// Builds the tree from the parser's events itself (through the library's public SAX interface)
// and keeps, per open object, the keys seen so far and, per open array, the index of the next
// element, to name a duplicate's path.
class DuplicateRefusingParser final : public nlohmann::json_sax<Json> {
 public:
  DuplicateRefusingParser(Json& root, const std::string& file) : root_(root), file_(file) {}

  bool null() override { return Place(Json(nullptr)); }
  bool boolean(bool v) override { return Place(Json(v)); }
  bool number_integer(number_integer_t v) override { return Place(Json(v)); }
  bool number_unsigned(number_unsigned_t v) override { return Place(Json(v)); }
  bool number_float(number_float_t v, const string_t&) override { return Place(Json(v)); }
  bool string(string_t& v) override { return Place(Json(std::move(v))); }
  bool binary(binary_t& v) override { return Place(Json::binary(std::move(v))); }
  bool start_object(std::size_t) override {
    Json* object = Open(Json::object());
    frames_.push_back(Frame{false, 0, {}, {}, object});
    return true;
  }
  bool end_object() override {
    frames_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override {
    Json* array = Open(Json::array());
    frames_.push_back(Frame{true, 0, {}, {}, array});
    return true;
  }
  bool end_array() override {
    frames_.pop_back();
    return true;
  }
  bool key(string_t& k) override {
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
    return true;
  }
  bool parse_error(std::size_t position, const std::string& token, const Json::exception& e) override {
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
    // The open object or array; it stays in place while it is open, as only its own elements
    // are added meanwhile.
    Json* value;
  };

  // Puts value where the next element goes (the root, the open array's end or the open
  // object's current key) and returns it there.
  Json* Open(Json value) {
    if (frames_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Frame& frame = frames_.back();
    if (frame.array) {
      ++frame.next;
      frame.value->push_back(std::move(value));
      return &frame.value->back();
    }
    Json& slot = (*frame.value)[frame.key];
    slot = std::move(value);
    return &slot;
  }
  bool Place(Json value) {
    Open(std::move(value));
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

  Json& root_;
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
