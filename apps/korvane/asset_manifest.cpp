#include "apps/korvane/asset_manifest.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/gltf/decode_budget.h"
#include "engine/gltf/glb_template_import.h"
#include "engine/gltf/png_decoder.h"
#include "engine/mesh_components.h"
#include "engine/object_template.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "library/settings/json_field_reader.h"
#include "library/settings/settings_error.h"
#include "library/settings/strict_json.h"

namespace korvane_tool {
namespace {

namespace fs = std::filesystem;

// Large enough for any sensible template or picture; a bigger file is refused unread.
constexpr std::uintmax_t kMaxAssetFileBytes = std::uintmax_t{256} << 20;
// The built-in assets' folder: user assets may not replace them.
constexpr std::string_view kBuiltInFolder = "Korvane_Resources";

std::string ReadWholeFile(const fs::path& path, const std::string& what) {
  const std::string name = path.string();
  std::error_code ec;
  if (!fs::exists(path, ec)) throw SettingsError(name, "", what + " does not exist");
  if (fs::is_directory(path, ec)) throw SettingsError(name, "", what + " is a directory");
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) throw SettingsError(name, "", what + " cannot be read: " + ec.message());
  if (size > kMaxAssetFileBytes)
    throw SettingsError(name, "",
                        what + " is larger than " + std::to_string(kMaxAssetFileBytes >> 20) + " MB");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SettingsError(name, "", what + " cannot be opened for reading: " + std::strerror(errno));
  std::ostringstream bytes;
  bytes << in.rdbuf();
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

std::string BudgetHint(const engine::DecodeBudget& budget) {
  if (!budget.refused()) return "";
  return " (--max-asset-mib raises the budget of " + std::to_string(budget.limit() >> 20) + " MiB)";
}

// The key under which a file named twice is found again: its canonical path where it has one.
std::string FileKey(const fs::path& path) {
  std::error_code ec;
  const fs::path canonical = fs::weakly_canonical(path, ec);
  return (ec ? path : canonical).string();
}

// One more template of a decoded file: of the same name it shares the mesh and material; of
// another name they are copied to carry it (the glTF export names them), the texture is shared.
std::shared_ptr<engine::ObjectTemplate> RenamedTemplate(const engine::ObjectTemplate& decoded,
                                                        const std::string& name, engine::DecodeBudget& budget,
                                                        const std::string& file) {
  auto renamed = engine::ObjectTemplate::Create(name);
  const auto* filter = decoded.root().GetComponent<engine::MeshFilter>();
  const auto* renderer = decoded.root().GetComponent<engine::MeshRenderer>();
  if (!filter || !filter->sharedMesh || !renderer) return nullptr;
  if (name == decoded.name()) {
    renamed->root().AddComponent<engine::MeshFilter>().sharedMesh = filter->sharedMesh;
    renamed->root().AddComponent<engine::MeshRenderer>().SetSharedMaterial(renderer->sharedMaterial());
    return renamed;
  }
  const engine::Mesh& mesh = *filter->sharedMesh;
  const std::uint64_t bytes = mesh.vertices.size() * (3 + 3 + 2) * 4 + mesh.indices.size() * 4;
  if (!budget.Take(bytes)) {
    throw SettingsError(file, "",
                        "cannot be used as an object template once more: its copy passes the budget for "
                        "decoded assets" +
                            BudgetHint(budget));
  }
  auto meshCopy = std::make_shared<engine::Mesh>(mesh);
  meshCopy->name = name;
  renamed->root().AddComponent<engine::MeshFilter>().sharedMesh = std::move(meshCopy);
  std::shared_ptr<engine::Material> material;
  if (renderer->sharedMaterial()) {
    material = std::make_shared<engine::Material>(*renderer->sharedMaterial());
    material->name = name;
  }
  renamed->root().AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::move(material));
  return renamed;
}

}  // namespace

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
    return path;
  }
  for (const fs::path& part : path)
    if (part == "..")
      throw SettingsError(file, key, "\"" + named + "\" leaves the folder of this file (\"..\")");
  const fs::path resolved = folder / path;
  // A symbolic link inside the folder may still point outside it. Both sides are made absolute
  // first: a relative path whose file does not exist (yet) would stay relative and never match,
  // and a missing file must be reported as missing, by its name.
  std::error_code ec;
  const fs::path base = fs::weakly_canonical(fs::absolute(folder.empty() ? fs::path(".") : folder, ec), ec);
  const fs::path target = ec ? fs::path() : fs::weakly_canonical(fs::absolute(resolved, ec), ec);
  if (!ec) {
    const auto mismatch = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    if (mismatch.first != base.end())
      throw SettingsError(file, key, "\"" + named + "\" leads outside the folder of this file");
  }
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
  engine::DecodeBudget budget(policy.maxDecodedBytes);
  // Each file is decoded once, however many entries name it.
  std::map<std::string, std::shared_ptr<const engine::Texture>> pictures;
  std::map<std::string, std::shared_ptr<engine::ObjectTemplate>> templates;
  // Anything but a refusal thrown while a file is read or decoded ends the run naming the file.
  const auto guarded = [](const fs::path& asset, const std::function<void()>& read) {
    try {
      read();
    } catch (const SettingsError&) {
      throw;
    } catch (const std::bad_alloc&) {
      throw AssetOutOfMemory(asset.string() + ": ran out of memory while reading it");
    } catch (const std::exception& e) {
      throw SettingsError(asset.string(), "", std::string("cannot be read: ") + e.what());
    }
  };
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
  // The picture's pixels for one more entry's texture: the first decodes the file, the others
  // copy the first's.
  const auto picture = [&](const fs::path& png, const std::shared_ptr<engine::Texture>& texture) {
    guarded(png, [&] {
      auto& decoded = pictures[FileKey(png)];
      if (decoded) {
        if (!budget.Take(decoded->image.rgba.size())) {
          throw SettingsError(png.string(), "",
                              "cannot be used as a picture once more: its copy passes the budget for "
                              "decoded assets" +
                                  BudgetHint(budget));
        }
        texture->image = decoded->image;
        return;
      }
      std::string why;
      std::optional<engine::Image> image =
          engine::DecodePngImage(ReadWholeFile(png, "the picture"), &why, &budget);
      if (!image)
        throw SettingsError(png.string(), "", "cannot be used as a picture: " + why + BudgetHint(budget));
      texture->image = std::move(*image);
      decoded = texture;
    });
  };
  const auto leafName = [](const std::string& path) {
    std::string name = path;
    while (!name.empty() && name.back() == '/') name.pop_back();
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
  };

  eachEntry("templates", [&](const std::string& path, const nlohmann::json& value, const std::string& key) {
    const fs::path glb = fileOf(value, key);
    if (glb.extension() != ".glb")
      throw SettingsError(file, key,
                          "\"" + glb.string() + "\" is not a .glb file (templates come from binary glTF)");
    std::shared_ptr<engine::ObjectTemplate> objectTemplate;
    guarded(glb, [&] {
      auto& decoded = templates[FileKey(glb)];
      if (decoded) {
        objectTemplate = RenamedTemplate(*decoded, leafName(path), budget, glb.string());
        return;
      }
      std::string why;
      objectTemplate =
          engine::ImportGlbTemplate(ReadWholeFile(glb, "the template file"), leafName(path), &why, &budget);
      if (!objectTemplate)
        throw SettingsError(glb.string(), "",
                            "cannot be used as an object template: " + why + BudgetHint(budget));
      decoded = objectTemplate;
    });
    registrations.push_back([path, objectTemplate] { engine::Resources::Register(path, objectTemplate); });
  });
  eachEntry("textures", [&](const std::string& path, const nlohmann::json& value, const std::string& key) {
    auto texture = std::make_shared<engine::Texture>();
    texture->name = leafName(path);
    picture(fileOf(value, key), texture);
    registrations.push_back([path, texture] { engine::Resources::Register(path, texture); });
  });
  eachEntry("sprites", [&](const std::string& path, const nlohmann::json& value, const std::string& key) {
    nlohmann::json fileName = value;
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
      if (value.contains("pixelsPerUnit") && !(pixelsPerUnit > 0 && pixelsPerUnit < 1e6f))
        entry.Fail("pixelsPerUnit", "must be above 0");
      fileName = value.at("file");
    }
    auto texture = std::make_shared<engine::Texture>();
    texture->name = leafName(path);
    picture(fileOf(fileName, value.is_object() ? key + ".file" : key), texture);
    // By default a sprite is as wide as one tile of the 2D sprite renderer (4 world units).
    if (pixelsPerUnit <= 0) pixelsPerUnit = static_cast<float>(texture->image.width) / 4.0f;
    auto sprite = engine::Sprite::FromTexture(texture, pixelsPerUnit);
    sprite->name = leafName(path);
    registrations.push_back([path, sprite] { engine::Resources::Register(path, sprite); });
  });
  for (const auto& registerAsset : registrations) registerAsset();
}

}  // namespace korvane_tool
