#include "engine/gltf/glb_layout_check.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

// Most characters of a file's own text (a URI) quoted back in a message.
constexpr std::size_t kMaxQuoted = 200;

std::uint32_t LittleEndian32(const char* at) {
  std::uint32_t v;
  std::memcpy(&v, at, 4);
  return v;
}

// As a JSON string: control characters escaped and invalid UTF-8 replaced, so that the file's
// text reaches neither a terminal nor a JSON answer raw.
std::string Quoted(const std::string& text) {
  const auto quoted = [](const std::string& part) {
    return json(part).dump(-1, ' ', false, json::error_handler_t::replace);
  };
  if (text.size() <= kMaxQuoted) return quoted(text);
  return quoted(text.substr(0, kMaxQuoted)) + "... (" + std::to_string(text.size()) + " bytes in all)";
}

// The span [offset, offset + length) lies inside size bytes.
bool Inside(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
  return offset <= size && length <= size - offset;
}

class LayoutCheck {
 public:
  explicit LayoutCheck(const json& root) : root_(root) {}

  bool Run(std::uint64_t binSize) { return Buffers(binSize) && Views() && Accessors() && Images(); }
  const std::string& error() const { return error_; }

 private:
  bool Fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
    return false;
  }

  // The array at key (absent: empty); false for anything else.
  const json* Array(const char* key) {
    static const json kEmpty = json::array();
    if (!root_.contains(key)) return &kEmpty;
    const json& a = root_.at(key);
    if (!a.is_array()) return Fail(std::string("\"") + key + "\" is not an array"), nullptr;
    return &a;
  }

  // A non-negative whole number at key of the object (what a glTF index, offset or length is),
  // fallback when absent; nothing after failing for anything else.
  std::optional<std::uint64_t> Unsigned(const json& object, const char* key, const std::string& what,
                                        std::optional<std::uint64_t> fallback) {
    if (!object.contains(key)) {
      if (!fallback) Fail(what + " has no " + key);
      return fallback;
    }
    const json& v = object.at(key);
    if (v.is_number_unsigned()) return v.get<std::uint64_t>();
    if (v.is_number_float()) {
      const double d = v.get<double>();
      // Whole numbers written with a fraction are still whole numbers; 2^53 and above are not exact.
      if (d >= 0 && d < 9007199254740992.0 && std::floor(d) == d) return static_cast<std::uint64_t>(d);
    }
    Fail(what + "'s " + key + " is not a whole number of at least 0");
    return std::nullopt;
  }

  // An index into an array of count entries.
  std::optional<std::uint64_t> Index(const json& object, const char* key, const std::string& what,
                                     std::size_t count, const char* of) {
    const auto index = Unsigned(object, key, what, std::nullopt);
    if (!index) return std::nullopt;
    if (*index >= count) {
      Fail(what + "'s " + key + " " + std::to_string(*index) + " names no " + of);
      return std::nullopt;
    }
    return index;
  }

  bool Buffers(std::uint64_t binSize) {
    const json* buffers = Array("buffers");
    if (!buffers) return false;
    for (std::size_t i = 0; i < buffers->size(); ++i) {
      const json& b = (*buffers)[i];
      const std::string what = "buffer " + std::to_string(i);
      if (!b.is_object()) return Fail(what + " is not an object");
      const auto length = Unsigned(b, "byteLength", what, std::nullopt);
      if (!length) return false;
      // Nothing fits in 0 or 1 byte; the loader copies the first byte of even an empty buffer.
      if (*length < 2) return Fail(what + "'s byteLength of " + std::to_string(*length) + " is too small");
      if (b.contains("uri")) {
        const json& uri = b.at("uri");
        if (!uri.is_string()) return Fail(what + "'s uri is not a text");
        const std::string text = uri.get<std::string>();
        if (!text.starts_with("data:")) {
          return Fail(what + " refers to the outside file " + Quoted(text) +
                      "; only self-contained .glb files are read");
        }
        // The loader decodes a data: URI and checks its length against byteLength.
      } else {
        // Only the first buffer may be the file's binary chunk (the loader would copy the whole
        // chunk again for each buffer that claims it).
        if (i != 0) return Fail(what + " has no uri; only buffer 0 is the file's binary chunk");
        if (*length > binSize) {
          return Fail(what + "'s byteLength of " + std::to_string(*length) + " is more than the " +
                      std::to_string(binSize) + " bytes of the file's binary chunk");
        }
      }
      bufferSizes_.push_back(*length);
    }
    return true;
  }

  bool Views() {
    const json* views = Array("bufferViews");
    if (!views) return false;
    for (std::size_t i = 0; i < views->size(); ++i) {
      const json& v = (*views)[i];
      const std::string what = "buffer view " + std::to_string(i);
      if (!v.is_object()) return Fail(what + " is not an object");
      const auto buffer = Index(v, "buffer", what, bufferSizes_.size(), "buffer");
      const auto offset = buffer ? Unsigned(v, "byteOffset", what, 0) : std::nullopt;
      const auto length = offset ? Unsigned(v, "byteLength", what, std::nullopt) : std::nullopt;
      const auto stride = length ? Unsigned(v, "byteStride", what, 0) : std::nullopt;
      if (!stride) return false;
      if (*length == 0) return Fail(what + "'s byteLength is 0");
      if (*stride != 0 && (*stride < 4 || *stride > 252))
        return Fail(what + "'s byteStride of " + std::to_string(*stride) + " is not 4 to 252");
      const std::uint64_t size = bufferSizes_[*buffer];
      if (!Inside(*offset, *length, size)) {
        return Fail(what + " (" + std::to_string(*length) + " bytes from " + std::to_string(*offset) +
                    ") reaches outside its buffer of " + std::to_string(size) + " bytes");
      }
      viewLengths_.push_back(*length);
      viewStrides_.push_back(*stride);
    }
    return true;
  }

  static std::uint64_t ComponentBytes(std::uint64_t type) {
    switch (type) {
      case 5120:  // BYTE
      case 5121:  // UNSIGNED_BYTE
        return 1;
      case 5122:  // SHORT
      case 5123:  // UNSIGNED_SHORT
        return 2;
      case 5125:  // UNSIGNED_INT
      case 5126:  // FLOAT
        return 4;
      default:
        return 0;
    }
  }
  static std::uint64_t Components(const std::string& type) {
    if (type == "SCALAR") return 1;
    if (type == "VEC2") return 2;
    if (type == "VEC3") return 3;
    if (type == "VEC4" || type == "MAT2") return 4;
    if (type == "MAT3") return 9;
    if (type == "MAT4") return 16;
    return 0;
  }

  bool Accessors() {
    const json* accessors = Array("accessors");
    if (!accessors) return false;
    for (std::size_t i = 0; i < accessors->size(); ++i) {
      const json& a = (*accessors)[i];
      const std::string what = "accessor " + std::to_string(i);
      if (!a.is_object()) return Fail(what + " is not an object");
      if (a.contains("sparse")) return Fail(what + " is sparse; sparse accessors are not supported");
      const auto componentType = Unsigned(a, "componentType", what, std::nullopt);
      if (!componentType) return false;
      const std::uint64_t componentBytes = ComponentBytes(*componentType);
      if (componentBytes == 0)
        return Fail(what + "'s componentType " + std::to_string(*componentType) + " is not a glTF one");
      const std::uint64_t components =
          a.contains("type") && a.at("type").is_string() ? Components(a.at("type").get<std::string>()) : 0;
      if (components == 0) return Fail(what + "'s type is not SCALAR, VEC2 to VEC4 or MAT2 to MAT4");
      const auto count = Unsigned(a, "count", what, std::nullopt);
      if (!count) return false;
      if (*count == 0) return Fail(what + "'s count is 0");
      if (!a.contains("bufferView")) continue;  // all zeros: nothing is read
      const auto view = Index(a, "bufferView", what, viewLengths_.size(), "buffer view");
      const auto offset = view ? Unsigned(a, "byteOffset", what, 0) : std::nullopt;
      if (!offset) return false;
      // The first element at offset, each next one stride further (the elements themselves when
      // the view has no stride); the sum is bounded step by step so that it cannot wrap.
      const std::uint64_t element = components * componentBytes;
      const std::uint64_t stride = viewStrides_[*view] != 0 ? viewStrides_[*view] : element;
      const std::uint64_t length = viewLengths_[*view];
      const bool fits =
          Inside(*offset, element, length) && (*count - 1 <= (length - *offset - element) / stride);
      if (!fits) {
        return Fail(what + " (" + std::to_string(*count) + " elements of " + std::to_string(element) +
                    " bytes from " + std::to_string(*offset) + ") reaches outside its buffer view of " +
                    std::to_string(length) + " bytes");
      }
    }
    return true;
  }

  bool Images() {
    const json* images = Array("images");
    if (!images) return false;
    for (std::size_t i = 0; i < images->size(); ++i) {
      const json& image = (*images)[i];
      const std::string what = "image " + std::to_string(i);
      if (!image.is_object()) return Fail(what + " is not an object");
      if (image.contains("uri")) {
        const json& uri = image.at("uri");
        if (!uri.is_string()) return Fail(what + "'s uri is not a text");
        const std::string text = uri.get<std::string>();
        if (!text.starts_with("data:")) {
          return Fail(what + " refers to the outside file " + Quoted(text) +
                      "; only self-contained .glb files are read");
        }
      }
      // A view was checked against its buffer above; an index past the views is refused here.
      if (image.contains("bufferView") &&
          !Index(image, "bufferView", what, viewLengths_.size(), "buffer view"))
        return false;
    }
    return true;
  }

  const json& root_;
  std::string error_;
  std::vector<std::uint64_t> bufferSizes_;
  std::vector<std::uint64_t> viewLengths_;
  std::vector<std::uint64_t> viewStrides_;
};

}  // namespace

bool CheckGlbLayout(std::string_view glb, std::string* error) {
  const auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (glb.size() < 20 || glb.substr(0, 4) != "glTF") return fail("not a binary glTF (.glb) file");
  const std::uint32_t version = LittleEndian32(glb.data() + 4);
  if (version != 2) return fail("glTF version " + std::to_string(version) + " is not 2");
  const std::uint64_t length = LittleEndian32(glb.data() + 8);
  if (length > glb.size()) {
    return fail("the file header gives " + std::to_string(length) + " bytes; the file has " +
                std::to_string(glb.size()));
  }
  const std::uint64_t jsonLength = LittleEndian32(glb.data() + 12);
  if (glb.substr(16, 4) != "JSON" || jsonLength == 0 || !Inside(20, jsonLength, length))
    return fail("its JSON chunk is missing or reaches past the end of the file");
  std::uint64_t binSize = 0;
  const std::uint64_t binAt = 20 + jsonLength;
  if (binAt < length) {
    if (!Inside(binAt, 8, length)) return fail("its binary chunk's header reaches past the end of the file");
    binSize = LittleEndian32(glb.data() + binAt);
    if (glb.substr(binAt + 4, 4) != std::string_view("BIN\0", 4) || !Inside(binAt + 8, binSize, length))
      return fail("its binary chunk is damaged or reaches past the end of the file");
  }
  const json root = json::parse(glb.substr(20, jsonLength), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return fail("its JSON chunk is not valid JSON");
  if (!root.is_object()) return fail("its JSON chunk is not a JSON object");
  LayoutCheck check(root);
  if (!check.Run(binSize)) return fail(check.error());
  return true;
}

}  // namespace engine
