// The host: knows nothing of Korvane; loads the plugin at run time and prints what it returns.
//
//   plugin_host PLUGIN.so SETTINGS.json

#include <dlfcn.h>

#include <cstdio>
#include <vector>

using SummaryFunction = int (*)(const char*, char*, unsigned long);

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: plugin_host PLUGIN.so SETTINGS.json\n");
    return 2;
  }
  void* plugin = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!plugin) {
    std::fprintf(stderr, "dlopen: %s\n", dlerror());
    return 1;
  }
  auto summary = reinterpret_cast<SummaryFunction>(dlsym(plugin, "korvane_plugin_summary"));
  if (!summary) {
    std::fprintf(stderr, "dlsym: %s\n", dlerror());
    return 1;
  }
  std::vector<char> text(1 << 22);
  const int status = summary(argv[2], text.data(), text.size());
  std::fputs(text.data(), status == 0 ? stdout : stderr);
  dlclose(plugin);
  return status;
}
