// Images and sprites: loading theme images, placing and sizing sprites, depth
// and the hit test that the program's buttons rely on.
#include "agk/Commands.h"

namespace tablesmith::agk {
namespace {

using B = TypeRef::Base;
constexpr ArgType I = ArgType::Integer;
constexpr ArgType F = ArgType::Float;
constexpr ArgType S = ArgType::String;

int LoadImageInto(Engine& engine, int id, const std::string& file) {
  const ProgramFileName checked = CheckFileName(file);
  if (checked.problem)
    throw EngineError{"Could not load image \"" + file + "\": " + *checked.problem};
  // With no readMedia set, the empty read falls through to "Could not find image". Only the media
  // reader is asked, never the write folder.
  RegularFileRead read = engine.readMedia ? engine.readMedia(checked.relative) : RegularFileRead{};
  if (read.error) throw EngineError{"Could not load image \"" + file + "\": " + *read.error};
  std::optional<std::string>& bytes = read.bytes;
  if (!bytes) throw EngineError{"Could not find image \"" + file + "\""};
  // The width and height come from PngSize. Bytes that it does not accept make the load fail.
  const auto size = PngSize(*bytes);
  if (!size) throw EngineError{"The image \"" + file + "\" is not a PNG image"};
  Image image;
  image.file = file;
  image.width = size->first;
  image.height = size->second;
  // The bytes are held by a shared pointer to const, so copies of this Image share one buffer.
  image.bytes = std::make_shared<const std::string>(std::move(*bytes));
  // An id already in use is replaced by the new image.
  engine.images[id] = std::move(image);
  return id;
}

int CreateSpriteWith(Engine& engine, int id, int image) {
  Sprite sprite;
  sprite.image = image;
  // Image 0 means no image, and the sprite keeps the default size of Sprite.
  if (image != 0) {
    const Image& source = engine.GetImage(image);
    sprite.width = static_cast<float>(source.width);
    sprite.height = static_cast<float>(source.height);
  }
  // Each new sprite takes the next order number, even when it replaces a sprite with the same id.
  sprite.order = engine.nextOrder++;
  engine.sprites[id] = sprite;
  return id;
}

Value SetSpriteSize(Engine& engine, const Arguments& a) {
  Sprite& sprite = engine.GetSprite(a[0].integer);
  float width = a[1].real, height = a[2].real;
  // A size of -1 keeps the image's aspect ratio; both -1 give the image's size.
  float imageWidth = 1, imageHeight = 1;
  // With no image, or with its image deleted, both image sizes stay 1, so a size of -1, -1 gives a
  // 1 by 1 sprite.
  if (sprite.image != 0 && engine.images.count(sprite.image)) {
    imageWidth = static_cast<float>(engine.images.at(sprite.image).width);
    imageHeight = static_cast<float>(engine.images.at(sprite.image).height);
  }
  if (width < 0 && height < 0) {
    width = imageWidth;
    height = imageHeight;
  } else if (width < 0) {
    // Example: a 200 by 100 image with the size -1, 50 gives a width of 50 * 200 / 100 = 100.
    width = height * imageWidth / imageHeight;
  } else if (height < 0) {
    // Example: the same image with the size 100, -1 gives a height of 100 * 100 / 200 = 50.
    height = width * imageHeight / imageWidth;
  }
  sprite.width = width;
  sprite.height = height;
  return {};
}

}  // namespace

void AddImageAndSpriteCommands(CommandTable& t) {
  t.Add("LoadImage", {S}, B::Integer, [](Engine& e, const Arguments& a) {
    // The one-argument form takes its id from nextImage and returns it.
    return IntegerValue(LoadImageInto(e, e.nextImage++, a[0].text));
  });
  t.Add("LoadImage", {I, S}, B::None, [](Engine& e, const Arguments& a) {
    // This form uses the caller's id and leaves nextImage as it is.
    LoadImageInto(e, a[0].integer, a[1].text);
    return Value{};
  });
  t.Add("CreateImageColor", {I, I, I, I}, B::Integer, [](Engine& e, const Arguments& a) {
    Image image;
    // A plain color image with no file and no bytes. Its width and height stay at the defaults of
    // Image.
    image.color = Color{a[0].integer, a[1].integer, a[2].integer, a[3].integer};
    const int id = e.nextImage++;
    e.images[id] = image;
    return IntegerValue(id);
  });
  t.Add("GetImageExists", {I}, B::Integer,
        [](Engine& e, const Arguments& a) { return BoolValue(e.images.count(a[0].integer) != 0); });
  t.Add("DeleteImage", {I}, B::None, [](Engine& e, const Arguments& a) {
    // Sprites that use this image keep its id. SetSpriteSize then falls back to the size of 1 for
    // them, because it checks images.count.
    e.images.erase(a[0].integer);
    return Value{};
  });
  t.Add("CreateSprite", {I}, B::Integer, [](Engine& e, const Arguments& a) {
    // Works like the one-argument LoadImage, taking and returning the next free number from
    // nextSprite.
    return IntegerValue(CreateSpriteWith(e, e.nextSprite++, a[0].integer));
  });
  t.Add("CreateSprite", {I, I}, B::None, [](Engine& e, const Arguments& a) {
    CreateSpriteWith(e, a[0].integer, a[1].integer);
    return Value{};
  });
  t.Add("DeleteSprite", {I}, B::None, [](Engine& e, const Arguments& a) {
    e.sprites.erase(a[0].integer);
    return Value{};
  });
  t.Add("GetSpriteExists", {I}, B::Integer, [](Engine& e, const Arguments& a) {
    return BoolValue(e.sprites.count(a[0].integer) != 0);
  });
  t.Add("SetSpriteSize", {I, F, F}, B::None, SetSpriteSize);
  t.Add("SetSpritePosition", {I, F, F}, B::None, [](Engine& e, const Arguments& a) {
    Sprite& sprite = e.GetSprite(a[0].integer);
    sprite.x = a[1].real;
    sprite.y = a[2].real;
    return Value{};
  });
  t.Add("SetSpriteDepth", {I, I}, B::None, [](Engine& e, const Arguments& a) {
    e.GetSprite(a[0].integer).depth = a[1].integer;
    return Value{};
  });
  t.Add("SetSpriteVisible", {I, I}, B::None, [](Engine& e, const Arguments& a) {
    // Any nonzero value makes the sprite visible.
    e.GetSprite(a[0].integer).visible = a[1].integer != 0;
    return Value{};
  });
  t.Add("SetSpriteColor", {I, I, I, I, I}, B::None, [](Engine& e, const Arguments& a) {
    e.GetSprite(a[0].integer).color = Color{a[1].integer, a[2].integer, a[3].integer, a[4].integer};
    return Value{};
  });
  t.Add("GetSpriteX", {I}, B::Float,
        [](Engine& e, const Arguments& a) { return FloatValue(e.GetSprite(a[0].integer).x); });
  t.Add("GetSpriteY", {I}, B::Float,
        [](Engine& e, const Arguments& a) { return FloatValue(e.GetSprite(a[0].integer).y); });
  t.Add("GetSpriteWidth", {I}, B::Float,
        [](Engine& e, const Arguments& a) { return FloatValue(e.GetSprite(a[0].integer).width); });
  t.Add("GetSpriteHeight", {I}, B::Float,
        [](Engine& e, const Arguments& a) { return FloatValue(e.GetSprite(a[0].integer).height); });
  t.Add("GetSpriteDepth", {I}, B::Integer, [](Engine& e, const Arguments& a) {
    return IntegerValue(e.GetSprite(a[0].integer).depth);
  });
  t.Add("GetSpriteVisible", {I}, B::Integer,
        [](Engine& e, const Arguments& a) { return BoolValue(e.GetSprite(a[0].integer).visible); });
  t.Add("GetSpriteHit", {F, F}, B::Integer, [](Engine& e, const Arguments& a) {
    // Passes on, as an integer, whatever SpriteAt answers for the point.
    return IntegerValue(e.SpriteAt(a[0].real, a[1].real));
  });
}

}  // namespace tablesmith::agk
