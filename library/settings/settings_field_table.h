#pragma once

// Builds the description of one kind (settings_fields.h) from member pointers of its plain
// settings struct C (or of a base of C): booleans, integers, floats and enumerations. Each default
// is read from one freshly constructed C, so it is the code's own. Derived is the builder that
// every call returns (a builder may add fields of other types).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "library/settings/seed_value.h"
#include "library/settings/settings_fields.h"

namespace korvane_tool {

// The shortest decimal text that reads back as the same float, as a double: 0.8f shows as 0.8.
nlohmann::ordered_json FloatJson(float value);

template <class E>
using Enumerators = std::vector<std::pair<std::string, E>>;

template <class C, class Derived>
class SettingsFieldTable {
 public:
  using Component = C;
  using Json = nlohmann::ordered_json;

  SettingsFieldTable(std::string section, std::string kind, std::string meaning) {
    kind_.section = std::move(section);
    kind_.kind = std::move(kind);
    kind_.meaning = std::move(meaning);
  }

  template <class Owner>
  Derived& Bool(std::string name, bool Owner::*member, std::string meaning) {
    bool C::*field = member;
    SettingsField f = Start(std::move(name), FieldType::Bool, std::move(meaning));
    f.apply = [field](void* t, const nlohmann::json& v, const std::string&, const std::string&) {
      Of(t).*field = v.get<bool>();
    };
    f.read = [field](const void* t) { return Json(Of(t).*field); };
    return Add(std::move(f));
  }

  template <class Owner>
  Derived& Int(std::string name, std::int32_t Owner::*member, std::string meaning,
               std::optional<double> min = std::nullopt, std::optional<double> max = std::nullopt,
               std::string limit = {}) {
    std::int32_t C::*field = member;
    SettingsField f = Start(std::move(name), FieldType::Int, std::move(meaning));
    f.min = min;
    f.max = max;
    f.limit = std::move(limit);
    f.apply = [field](void* t, const nlohmann::json& v, const std::string&, const std::string&) {
      // The low 32 bits: the value itself for a signed 32-bit field, the same seed for an
      // unsigned one (the only field whose bounds pass 2147483647).
      Of(t).*field = SeedFromValue(v.get<std::int64_t>());
    };
    f.read = [field](const void* t) { return Json(Of(t).*field); };
    return Add(std::move(f));
  }

  template <class Owner>
  Derived& Float(std::string name, float Owner::*member, std::string meaning,
                 std::optional<double> min = std::nullopt, std::optional<double> max = std::nullopt) {
    float C::*field = member;
    SettingsField f = Start(std::move(name), FieldType::Float, std::move(meaning));
    f.min = min;
    f.max = max;
    f.apply = [field](void* t, const nlohmann::json& v, const std::string&, const std::string&) {
      Of(t).*field = static_cast<float>(v.get<double>());
    };
    f.read = [field](const void* t) { return FloatJson(Of(t).*field); };
    return Add(std::move(f));
  }

  template <class Owner, class E>
  Derived& Enum(std::string name, E Owner::*member, Enumerators<E> names, std::string meaning) {
    E C::*field = member;
    SettingsField f = Start(std::move(name), FieldType::Enum, std::move(meaning));
    for (const auto& [enumerator, value] : names) f.enumerators.push_back(enumerator);
    f.apply = [field, names](void* t, const nlohmann::json& v, const std::string&, const std::string&) {
      const std::string text = v.get<std::string>();
      for (const auto& [enumerator, value] : names)
        if (enumerator == text) Of(t).*field = value;
    };
    f.read = [field, names](const void* t) {
      for (const auto& [enumerator, value] : names)
        if (value == Of(t).*field) return Json(enumerator);
      return Json(static_cast<std::int64_t>(Of(t).*field));
    };
    return Add(std::move(f));
  }

  // The kind as described so far, reading its sections into fresh C.
  SettingsKind BuildKind() const {
    SettingsKind kind = kind_;
    kind.settingsType = typeid(C);
    kind.readSettings = [fields = kind_.fields, section = kind_.section](
                            const nlohmann::json& values, const std::string& file) -> std::shared_ptr<void> {
      auto settings = std::make_shared<C>();
      for (const SettingsField& field : fields) {
        const auto at = values.find(field.name);
        if (at == values.end()) continue;
        field.apply(settings.get(), *at, file, section + "." + field.name);
      }
      return settings;
    };
    return kind;
  }

 protected:
  static C& Of(void* target) { return *static_cast<C*>(target); }
  static const C& Of(const void* target) { return *static_cast<const C*>(target); }

  SettingsField Start(std::string name, FieldType type, std::string meaning) {
    SettingsField f;
    f.name = std::move(name);
    f.type = type;
    f.meaning = std::move(meaning);
    return f;
  }
  Derived& Add(SettingsField f) {
    f.defaultValue = f.read(&defaults_);
    kind_.fields.push_back(std::move(f));
    return static_cast<Derived&>(*this);
  }

  C defaults_;
  SettingsKind kind_;
};

// The table of a kind that has only such fields.
template <class C>
class PlainSettingsTable final : public SettingsFieldTable<C, PlainSettingsTable<C>> {
 public:
  using SettingsFieldTable<C, PlainSettingsTable<C>>::SettingsFieldTable;
};

}  // namespace korvane_tool
