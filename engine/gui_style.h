#pragma once

// GUI skins and text styles.

#include <memory>
#include <string>
#include <vector>

#include "engine/image.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

struct GuiStyle {
  std::string name;
  int fontSize = 0;  // 0: the backend's default size
  Color32 textColor{255, 255, 255, 255};
  TextAnchor alignment = TextAnchor::UpperLeft;
  FontStyle fontStyle = FontStyle::Normal;
  bool wordWrap = false;
  // Drawn around every glyph when its alpha is above 0, so the text stays readable over light
  // and dark backgrounds alike.
  Color32 outlineColor{0, 0, 0, 0};
  std::shared_ptr<Texture> background;  // optional
};

struct GuiSkin {
  std::string name;
  GuiStyle label = Named("label", TextAnchor::UpperLeft);
  GuiStyle button = Named("button", TextAnchor::MiddleCenter);
  GuiStyle box = Named("box", TextAnchor::UpperCenter);
  std::vector<GuiStyle> customStyles;

  static GuiStyle Named(std::string name, TextAnchor alignment) {
    GuiStyle s;
    s.name = std::move(name);
    s.alignment = alignment;
    return s;
  }
  // The numbered custom style; an index out of range gives the label style.
  const GuiStyle& Custom(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < customStyles.size()
               ? customStyles[static_cast<std::size_t>(index)]
               : label;
  }
};

}  // namespace engine
