#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "agk/WriteFolder.h"
#include "model/RegularFile.h"

namespace tablesmith::agk {

// A problem an engine command finds (an id that does not exist, a file that
// cannot be read). The interpreter adds the file and line of the call.
struct EngineError {
  std::string message;
};

struct Color {
  int red = 255;
  int green = 255;
  int blue = 255;
  int alpha = 255;
};

struct Image {
  std::string file;  // as the program named it, relative to the media folder
  int width = 1;
  int height = 1;
  std::shared_ptr<const std::string> bytes;  // the PNG file; null for a colour image
  Color color;                               // the colour of CreateImageColor
};

struct Sprite {
  int image = 0;
  float x = 0, y = 0, width = 1, height = 1;
  int depth = 10;
  bool visible = true;
  Color color;
  std::uint64_t order = 0;  // creation order: among equal depths, later ones are in front
};

struct Text {
  std::string text;
  float x = 0, y = 0, size = 4;
  int depth = 9;
  bool visible = true;
  Color color;
  std::uint64_t order = 0;
};

struct EditBox {
  std::string text;
  float x = 0, y = 0, width = 100, height = 20, textSize = 15;
  int depth = 10;
  int borderSize = 2;
  bool visible = true;
  std::uint64_t order = 0;
};

struct OpenFile {
  bool writing = false;
  std::string name;  // the checked name in the write folder (a written file goes there)
  std::string bytes;
  std::size_t position = 0;
};

// What the host gives the program for one frame: the pointer in virtual
// coordinates, the keys pressed and held, the wheel and the text typed.
struct FrameInput {
  float pointerX = 0, pointerY = 0;
  bool pointerDown = false;
  bool pressStarted = false;  // released and pressed again since the last frame
  std::set<int> keysDown;
  std::set<int> keysPressed;
  float wheelDelta = 0;
  std::string typed;  // text typed into the edit box that has the focus
  bool backspace = false;
};

// Reads a file of the project's media folder by its checked name there (with
// '/'): bounded, and never a FIFO or a device.
using MediaReader = std::function<RegularFileRead(const std::string&)>;

// The state of the AGK engine that the program's commands change: images,
// sprites, texts, edit boxes, files, input and the window.
struct Engine {
  MediaReader readMedia;
  WriteFolder writeFolder;

  std::map<int, Image> images;
  std::map<int, Sprite> sprites;
  std::map<int, Text> texts;
  std::map<int, EditBox> editBoxes;
  std::map<int, OpenFile> files;
  std::uint64_t nextOrder = 1;
  int nextImage = 10001, nextSprite = 10001, nextText = 10001, nextEditBox = 10001;

  // The window.
  std::string windowTitle;
  int windowWidth = 1024, windowHeight = 768;
  float virtualWidth = 1024, virtualHeight = 768;
  Color clearColor{0, 0, 0, 255};
  int syncRate = 60;
  int errorMode = 1;
  std::vector<std::string> messages;  // the texts of Message(), oldest first

  // Input of the current frame.
  FrameInput input;
  bool pointerWasDown = false;
  bool pointerPressed = false;
  bool pointerReleased = false;
  int focusedEditBox = 0;

  // Starts a frame: the pointer's press and release, the focus of an edit box
  // clicked, and typing into the focused one.
  void BeginFrame(const FrameInput& frame);

  Image& GetImage(int id);
  Sprite& GetSprite(int id);
  Text& GetText(int id);
  EditBox& GetEditBox(int id);
  OpenFile& GetFile(int id);

  // The id of the visible sprite in front at a point, or 0.
  int SpriteAt(float x, float y) const;

  // A file by the program's name for it: the write folder first, then the
  // media folder. A name that leaves its folder is an error.
  RegularFileRead ReadFile(const std::string& name) const;
  // The file's bytes, or nothing when it is not there or cannot be read.
  std::optional<std::string> ReadFileBytes(const std::string& name) const;
};

// The width of a text in virtual pixels at a size, for the default font.
float TextWidth(const std::string& text, float size);

// The width and height of a PNG image from its header, or nothing.
std::optional<std::pair<int, int>> PngSize(const std::string& bytes);

}  // namespace tablesmith::agk
