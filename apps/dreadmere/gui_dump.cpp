/*
 * Turns a list of GUI commands into tab-separated text and reports a failed write to the caller as
 * well as to the log.
 */
#include "apps/dreadmere/gui_dump.h"

#include <fstream>

#include "engine/log.h"

namespace Dreadmere {
namespace {

const char* KindName(engine::GuiCommandKind kind) {
  switch (kind) {
    case engine::GuiCommandKind::Label:
      return "Label";
    case engine::GuiCommandKind::Button:
      return "Button";
    case engine::GuiCommandKind::Box:
      return "Box";
    case engine::GuiCommandKind::DrawTexture:
      return "Texture";
  }
  // Reached only for a kind the switch does not list.
  return "Command";
}

}  // namespace

bool WriteGuiDump(const std::vector<engine::GuiCommand>& pass, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (const engine::GuiCommand& c : pass) {
    std::string text = c.text;
    for (char& ch : text)
      if (ch == '\n' || ch == '\r' || ch == '\t') ch = ' ';  // one command, one line
    out << KindName(c.kind) << '\t' << text << '\n';
  }
  // Flushing first makes a late write error show in the stream's state; a file that could not be
  // opened fails the same test.
  out.flush();
  if (!out) {
    engine::Log::Error("cannot write the GUI dump " + file.string(), nullptr);
    return false;
  }
  return true;
}

}  // namespace Dreadmere
