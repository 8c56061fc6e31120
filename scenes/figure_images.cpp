#include "scenes/figure_images.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/image_drawing.h"

namespace Dreadmere {
using engine::Color32;
using engine::Image;
using engine::Texture;
namespace drawing = engine::drawing;
using drawing::FillEllipse;
using drawing::FillRect;
using drawing::FillSegment;
using drawing::Mix;
using drawing::Shade;

Image MakeSkeletonImage(int size) {
  Image img(size, size, Color32{0, 0, 0, 0});
  const float s = static_cast<float>(size);
  const Color32 bone{232, 226, 205, 255}, dark{20, 16, 14, 255};
  // Skull with dark eye sockets and teeth.
  FillEllipse(img, s * 0.5f, s * 0.15f, s * 0.12f, s * 0.12f, bone);
  FillRect(img, s * 0.42f, s * 0.2f, s * 0.58f, s * 0.29f, bone);
  FillEllipse(img, s * 0.45f, s * 0.14f, s * 0.035f, s * 0.04f, dark);
  FillEllipse(img, s * 0.55f, s * 0.14f, s * 0.035f, s * 0.04f, dark);
  for (int t = 0; t < 4; ++t)
    FillRect(img, s * (0.44f + 0.03f * t), s * 0.25f, s * (0.45f + 0.03f * t), s * 0.29f, dark);
  // Spine, ribs, pelvis.
  FillSegment(img, s * 0.5f, s * 0.29f, s * 0.5f, s * 0.62f, s * 0.018f, bone);
  for (int r = 0; r < 4; ++r) {
    const float y = s * (0.36f + 0.055f * r), w = s * (0.13f - 0.015f * r);
    FillSegment(img, s * 0.5f - w, y + s * 0.02f, s * 0.5f + w, y + s * 0.02f, s * 0.014f, bone);
  }
  FillEllipse(img, s * 0.5f, s * 0.64f, s * 0.09f, s * 0.04f, bone);
  // Arms and legs.
  FillSegment(img, s * 0.38f, s * 0.33f, s * 0.3f, s * 0.5f, s * 0.016f, bone);
  FillSegment(img, s * 0.3f, s * 0.5f, s * 0.27f, s * 0.64f, s * 0.014f, bone);
  FillSegment(img, s * 0.62f, s * 0.33f, s * 0.7f, s * 0.5f, s * 0.016f, bone);
  FillSegment(img, s * 0.7f, s * 0.5f, s * 0.73f, s * 0.64f, s * 0.014f, bone);
  FillSegment(img, s * 0.44f, s * 0.66f, s * 0.41f, s * 0.82f, s * 0.018f, bone);
  FillSegment(img, s * 0.41f, s * 0.82f, s * 0.4f, s * 0.96f, s * 0.016f, bone);
  FillSegment(img, s * 0.56f, s * 0.66f, s * 0.59f, s * 0.82f, s * 0.018f, bone);
  FillSegment(img, s * 0.59f, s * 0.82f, s * 0.6f, s * 0.96f, s * 0.016f, bone);
  return img;
}

Image MakeCandyImage(int size, Color32 wrapper) {
  Image img(size, size, Color32{0, 0, 0, 0});
  const float s = static_cast<float>(size);
  // Twisted wrapper ends, then the sweet with white stripes.
  for (int side = -1; side <= 1; side += 2)
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const float dx = (x + 0.5f - s * 0.5f) * side, dy = std::abs(y + 0.5f - s * 0.5f);
        if (dx > s * 0.2f && dx < s * 0.48f && dy < (dx - s * 0.15f) * 0.6f)
          img.SetPixel(x, y, Shade(wrapper, 0.85f));
      }
  FillEllipse(img, s * 0.5f, s * 0.5f, s * 0.24f, s * 0.2f, wrapper);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = (x + 0.5f - s * 0.5f) / (s * 0.24f), dy = (y + 0.5f - s * 0.5f) / (s * 0.2f);
      if (dx * dx + dy * dy <= 1.0f && static_cast<int>((x + y) / (s * 0.08f)) % 2 == 0)
        img.SetPixel(x, y, Color32{255, 240, 245, 255});
    }
  return img;
}

Image MakeKeyImage(int size) {
  Image img(size, size, Color32{0, 0, 0, 0});
  const float s = static_cast<float>(size);
  const Color32 gold{240, 196, 40, 255};
  FillEllipse(img, s * 0.25f, s * 0.5f, s * 0.18f, s * 0.18f, gold);
  FillEllipse(img, s * 0.25f, s * 0.5f, s * 0.08f, s * 0.08f, Color32{0, 0, 0, 0});
  FillSegment(img, s * 0.4f, s * 0.5f, s * 0.92f, s * 0.5f, s * 0.05f, gold);
  FillRect(img, s * 0.72f, s * 0.5f, s * 0.78f, s * 0.68f, gold);
  FillRect(img, s * 0.84f, s * 0.5f, s * 0.9f, s * 0.72f, gold);
  // A highlight so the key reads as metal.
  FillSegment(img, s * 0.45f, s * 0.47f, s * 0.88f, s * 0.47f, s * 0.012f, Color32{255, 240, 170, 255});
  return img;
}

Image MakeCauldronImage(int size) {
  Image img(size, size, Color32{0, 0, 0, 0});
  const float s = static_cast<float>(size);
  const Color32 iron{36, 36, 40, 255};
  FillSegment(img, s * 0.3f, s * 0.8f, s * 0.22f, s * 0.96f, s * 0.03f, iron);
  FillSegment(img, s * 0.7f, s * 0.8f, s * 0.78f, s * 0.96f, s * 0.03f, iron);
  FillEllipse(img, s * 0.5f, s * 0.62f, s * 0.36f, s * 0.28f, iron);
  FillEllipse(img, s * 0.5f, s * 0.4f, s * 0.38f, s * 0.08f, Shade(iron, 1.4f));
  FillEllipse(img, s * 0.5f, s * 0.4f, s * 0.32f, s * 0.055f, Color32{70, 220, 60, 255});
  // Bubbles rising from the brew.
  FillEllipse(img, s * 0.42f, s * 0.3f, s * 0.04f, s * 0.04f, Color32{120, 240, 100, 230});
  FillEllipse(img, s * 0.58f, s * 0.22f, s * 0.03f, s * 0.03f, Color32{120, 240, 100, 200});
  FillEllipse(img, s * 0.5f, s * 0.12f, s * 0.02f, s * 0.02f, Color32{120, 240, 100, 170});
  return img;
}

Image MakeBarImage(Color32 from, Color32 to, int width, int height) {
  Image img(std::max(1, width), std::max(1, height));
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const float t = img.width > 1 ? static_cast<float>(x) / (img.width - 1) : 0.0f;
      const float gloss = 1.15f - 0.3f * static_cast<float>(y) / img.height;
      img.SetPixel(x, y, Shade(Mix(from, to, t), gloss));
    }
  return img;
}

std::shared_ptr<Texture> MakeTexture(std::string_view name, Image image) {
  auto t = std::make_shared<Texture>();
  t->name = std::string(name);
  t->image = std::move(image);
  return t;
}

}  // namespace Dreadmere
