/*
 * Loads the templates, textures and sprites a JSON manifest names and registers them as engine
 * resources. Each entry passes the same steps: its resource path is checked, its file name
 * resolved against the manifest's folder, the file read and decoded, and a registration queued.
 * Problems are thrown as SettingsError with the file and, where there is one, the key. The queue
 * runs only after the last section has passed.
 */
#include "apps/korvane/asset_manifest.h"

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/korvane/json_field_reader.h"
#include "apps/korvane/settings_error.h"
#include "apps/korvane/strict_json.h"
#include "engine/gltf/glb_template_import.h"
#include "engine/gltf/png_decoder.h"
#include "engine/object_template.h"
#include "engine/resources.h"
#include "engine/sprite.h"

namespace korvane_tool {
namespace {

namespace fs = std::filesystem;

// Large enough for any sensible template or picture; a bigger file is refused unread.
constexpr std::uintmax_t kMaxAssetFileBytes = std::uintmax_t{256} << 20;
// The built-in assets' folder: user assets may not replace them.
constexpr std::string_view kBuiltInFolder = "Korvane_Resources";

// The text in what opens each error message, so it should read as a subject, such as "the
// picture".
std::string ReadWholeFile(const fs::path& path, const std::string& what) {
  const std::string name = path.string();
  // With an error code the file system calls report through it instead of throwing, so failures
  // leave here as SettingsError.
  std::error_code ec;
  if (!fs::exists(path, ec)) throw SettingsError(name, "", what + " does not exist");
  if (fs::is_directory(path, ec)) throw SettingsError(name, "", what + " is a directory");
  // The size is checked before the file is opened, so an oversized one costs no memory.
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) throw SettingsError(name, "", what + " cannot be read: " + ec.message());
  if (size > kMaxAssetFileBytes)
    throw SettingsError(name, "",
                        what + " is larger than " + std::to_string(kMaxAssetFileBytes >> 20) + " MB");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SettingsError(name, "", what + " cannot be opened for reading");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // Tests bad() on the input only. Copying an empty file sets the fail bit on the output stream,
  // so such a file comes back as an empty string and is left to the decoder.
  if (in.bad()) throw SettingsError(name, "", what + " could not be read");
  return std::move(bytes).str();
}

// A resource path the user may register: not empty, not the built-in folder, no "." or "..".
void CheckResourcePath(const std::string& path, const std::string& manifest, const std::string& key) {
  // Leading slashes are dropped for the check only, so "/Korvane_Resources/x" is refused like
  // "Korvane_Resources/x". A path made of slashes alone counts as empty.
  std::string trimmed = path;
  while (!trimmed.empty() && trimmed.front() == '/') trimmed.erase(trimmed.begin());
  if (trimmed.empty()) throw SettingsError(manifest, key, "a resource path may not be empty");
  std::stringstream parts(trimmed);
  std::string part, first;
  while (std::getline(parts, part, '/')) {
    if (first.empty()) first = part;
    if (part == "." || part == "..")
      throw SettingsError(manifest, key, "a resource path may not hold \".\" or \"..\"");
  }
  // Only the first part is compared, so "Mine/Korvane_Resources/x" is allowed.
  if (first == kBuiltInFolder)
    throw SettingsError(
        manifest, key,
        "\"" + std::string(kBuiltInFolder) + "/\" holds the built-in assets; choose another resource path");
}

}  // namespace

// Turns a name from the manifest into a path to open. Relative names are joined to the folder and
// must stay inside it; an absolute name needs the policy's permission.
fs::path ResolveNamedFile(const fs::path& folder, const std::string& named, const AssetPathPolicy& policy,
                          const std::string& file, const std::string& key) {
  if (named.empty()) throw SettingsError(file, key, "the file name is empty");
  const fs::path path(named);
  if (path.is_absolute()) {
    if (!policy.allowAbsolutePaths) {
      throw SettingsError(file, key,
                          "\"" + named +
                              "\" is an absolute path; name files relative to this file's folder, or "
                              "allow absolute paths on purpose with --allow-absolute-asset-paths");
    }
    // A permitted absolute path is returned as given, without the folder checks below.
    return path;
  }
  // Compares whole parts, so "a..b.png" passes, while "a/../b.png" is refused although it would
  // end up inside the folder.
  for (const fs::path& part : path)
    if (part == "..")
      throw SettingsError(file, key, "\"" + named + "\" leaves the folder of this file (\"..\")");
  const fs::path resolved = folder / path;
  // A symbolic link inside the folder may still point outside it.
  std::error_code ec;
  // A manifest named without a directory has an empty parent path, which stands for the current
  // folder.
  const fs::path base = fs::weakly_canonical(folder.empty() ? fs::path(".") : folder, ec);
  // The weak form accepts a path whose end does not exist, so a missing file is reported later,
  // when it is read.
  const fs::path target = fs::weakly_canonical(resolved, ec);
  if (!ec) {
    // Compares part by part, since a plain text prefix would be fooled: "/a/pack2/x.png" begins
    // with "/a/pack" but differs in its second part.
    const auto mismatch = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    if (mismatch.first != base.end())
      throw SettingsError(file, key, "\"" + named + "\" leads outside the folder of this file");
  }
  // Returns the joined path instead of the canonical one, so later messages show the name much as
  // the user wrote it.
  return resolved;
}

void RegisterAssetManifest(const fs::path& manifest, const AssetPathPolicy& policy) {
  const std::string file = manifest.string();
  const std::string text = ReadWholeFile(manifest, "the asset manifest");
  // Duplicate keys and numbers beyond a double are refused as in the settings file.
  const nlohmann::json root = ParseStrictJson(text, file);
  if (!root.is_object())
    throw SettingsError(file, "", "expected one JSON object, found " + JsonTypeName(root));
  JsonFieldReader top(root, file, "");
  const std::vector<std::string> sections = {"templates", "textures", "sprites"};
  for (const std::string& section : sections) top.Accept(section);
  top.RejectUnknownKeys(sections);
  const fs::path folder = manifest.parent_path();

  // Everything is read and checked first, then registered, so a refused manifest adds nothing.
  std::vector<std::function<void()>> registrations;
  // Walks one section and hands each entry to read with a key for messages, such as
  // "textures.walls/brick". A section that is absent is skipped, and the resource path is checked
  // before any file of the entry is opened.
  const auto eachEntry =
      [&](const char* section,
          const std::function<void(const std::string&, const nlohmann::json&, const std::string&)>& read) {
        if (!root.contains(section)) return;
        const nlohmann::json& entries = root.at(section);
        if (!entries.is_object())
          throw SettingsError(file, section,
                              "expected an object of resource paths, found " + JsonTypeName(entries));
        for (const auto& [path, value] : entries.items()) {
          const std::string key = std::string(section) + "." + path;
          CheckResourcePath(path, file, key);
          read(path, value, key);
        }
      };
  const auto fileOf = [&](const nlohmann::json& value, const std::string& key) {
    if (!value.is_string())
      throw SettingsError(file, key, "expected a file name, found " + JsonTypeName(value));
    return ResolveNamedFile(folder, value.get<std::string>(), policy, file, key);
  };
  // Errors in the picture itself name the PNG file, while a bad file name is reported against the
  // manifest and its key.
  const auto picture = [&](const fs::path& png) {
    std::string why;
    std::optional<engine::Image> image = engine::DecodePngImage(ReadWholeFile(png, "the picture"), &why);
    if (!image) throw SettingsError(png.string(), "", "cannot be used as a picture: " + why);
    return std::move(*image);
  };
  // Gives the last part of a resource path as the asset's name: "props/barrel/" and "props/barrel"
  // both give "barrel", and a path without a slash is used whole.
  const auto leafName = [](const std::string& path) {
    std::string name = path;
    while (!name.empty() && name.back() == '/') name.pop_back();
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
  };

  eachEntry("templates", [&](const std::string& path, const nlohmann::json& value, const std::string& key) {
    const fs::path glb = fileOf(value, key);
    // The comparison is case-sensitive, so "chest.GLB" is refused.
    if (glb.extension() != ".glb")
      throw SettingsError(file, key,
                          "\"" + glb.string() + "\" is not a .glb file (templates come from binary glTF)");
    std::string why;
    auto objectTemplate =
        engine::ImportGlbTemplate(ReadWholeFile(glb, "the template file"), leafName(path), &why);
    if (!objectTemplate)
      throw SettingsError(glb.string(), "", "cannot be used as an object template: " + why);
    // Path and template are captured by value, because the callback runs after this lambda has
    // returned.
    registrations.push_back([path, objectTemplate] { engine::Resources::Register(path, objectTemplate); });
  });
  eachEntry("textures", [&](const std::string& path, const nlohmann::json& value, const std::string& key) {
    auto texture = std::make_shared<engine::Texture>();
    texture->name = leafName(path);
    texture->image = picture(fileOf(value, key));
    registrations.push_back([path, texture] { engine::Resources::Register(path, texture); });
  });
  eachEntry("sprites", [&](const std::string& path, const nlohmann::json& value, const std::string& key) {
    // An entry is either a plain file name or an object with "file" and an optional
    // "pixelsPerUnit"; the object form replaces this value below.
    nlohmann::json fileName = value;
    // Zero stands for "not given" and selects the default further down.
    float pixelsPerUnit = 0;
    if (value.is_object()) {
      JsonFieldReader entry(value, file, key);
      entry.Accept("file");
      entry.Accept("pixelsPerUnit");
      entry.RejectUnknownKeys({"file", "pixelsPerUnit"});
      if (value.contains("pixelsPerUnit")) {
        const nlohmann::json& ppu = value.at("pixelsPerUnit");
        if (!ppu.is_number()) entry.Fail("pixelsPerUnit", "expected a number, found " + JsonTypeName(ppu));
        pixelsPerUnit = ppu.get<float>();
      }
      if (!value.contains("file")) entry.Fail("file", "missing: it names the PNG file");
      // Checked only when the field is present, so the zero of an omitted field is not taken for
      // an error. Values of a million and more are refused too.
      if (value.contains("pixelsPerUnit") && !(pixelsPerUnit > 0 && pixelsPerUnit < 1e6f))
        entry.Fail("pixelsPerUnit", "must be above 0");
      fileName = value.at("file");
    }
    auto texture = std::make_shared<engine::Texture>();
    texture->name = leafName(path);
    // In the object form the key gains ".file", so a message points at the field that holds the
    // name.
    texture->image = picture(fileOf(fileName, value.is_object() ? key + ".file" : key));
    // By default a sprite is as wide as one tile of the 2D sprite renderer (4 world units).
    if (pixelsPerUnit <= 0) pixelsPerUnit = static_cast<float>(texture->image.width) / 4.0f;
    // A picture 256 pixels wide with no pixelsPerUnit arrives here with 256 / 4 = 64, which makes
    // the sprite 4 units wide.
    auto sprite = engine::Sprite::FromTexture(texture, pixelsPerUnit);
    sprite->name = leafName(path);
    registrations.push_back([path, sprite] { engine::Resources::Register(path, sprite); });
  });
  // Reached only if no entry threw. The order is templates, textures, sprites, as queued above.
  for (const auto& registerAsset : registrations) registerAsset();
}

}  // namespace korvane_tool
