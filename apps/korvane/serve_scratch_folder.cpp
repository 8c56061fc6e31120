#include "apps/korvane/serve_scratch_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace korvane_tool {

ScratchFolder::ScratchFolder(const std::filesystem::path& root) {
  std::string pattern = (root / "korvane-serve-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::filesystem::filesystem_error("cannot make a scratch folder", root,
                                            std::error_code(errno, std::generic_category()));
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace korvane_tool
