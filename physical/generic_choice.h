#pragma once

// A weighted alternative in a variation list: an asset and how often it is picked relative to
// the other records of its list.

#include <cstdint>
#include <memory>

#include "engine/image.h"
#include "engine/object_template.h"
#include "engine/sprite.h"

namespace DungeonGenerator {

template <class T>
class GenericChoice {
 public:
  // The asset; may be null until defaults are filled in.
  std::shared_ptr<T> choice;
  std::int32_t weight = 1;
};

class TemplateChoice : public GenericChoice<engine::ObjectTemplate> {};
class SpriteChoice : public GenericChoice<engine::Sprite> {};
class TextureChoice : public GenericChoice<engine::Texture> {};

// Boxed integers, so that plain numbers can be listed as weighted choices too.
class IntRef {
 public:
  explicit IntRef(std::int32_t v_) : v(v_) {}
  std::int32_t v;
};

class IdLayerRef {
 public:
  IdLayerRef(std::int32_t id_, std::int32_t layer_) : id(id_), layer(layer_) {}
  std::int32_t id;
  std::int32_t layer;
};

class IntChoice : public GenericChoice<IntRef> {};
class IdLayerChoice : public GenericChoice<IdLayerRef> {};

}  // namespace DungeonGenerator
