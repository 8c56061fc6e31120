#include "apps/korvane/serve_page_policy.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

namespace korvane_tool {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Whether the attributes of an opening tag include one of that name.
bool HasAttribute(std::string_view attributes, std::string_view name) {
  const std::string lower = Lower(attributes);
  for (std::size_t at = lower.find(name); at != std::string::npos; at = lower.find(name, at + 1)) {
    const bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(lower[at - 1]));
    const std::size_t after = at + name.size();
    const bool endsWord = after == lower.size() || lower[after] == '=' ||
                          std::isspace(static_cast<unsigned char>(lower[after])) || lower[after] == '>';
    if (startsWord && endsWord) return true;
  }
  return false;
}

// "sha256-" and the base64 of the text's SHA-256, as a policy names an inline script.
std::string HashSource(std::string_view text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("cannot compute the SHA-256 of the page's inline script");
  std::array<unsigned char, 4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1> base64{};
  const int written = EVP_EncodeBlock(base64.data(), digest.data(), static_cast<int>(length));
  return "'sha256-" +
         std::string(reinterpret_cast<const char*>(base64.data()), static_cast<std::size_t>(written)) + "'";
}

}  // namespace

std::vector<std::string> InlineScripts(std::string_view html) {
  const std::string lower = Lower(html);
  std::vector<std::string> scripts;
  for (std::size_t open = lower.find("<script"); open != std::string::npos;
       open = lower.find("<script", open + 1)) {
    const std::size_t tagEnd = lower.find('>', open);
    if (tagEnd == std::string::npos) break;
    const std::size_t close = lower.find("</script", tagEnd);
    if (close == std::string::npos) break;
    const std::string_view attributes = html.substr(open + 7, tagEnd - open - 7);
    if (!HasAttribute(attributes, "src")) scripts.emplace_back(html.substr(tagEnd + 1, close - tagEnd - 1));
    open = close;
  }
  return scripts;
}

std::string ContentSecurityPolicy(std::string_view indexHtml) {
  std::string scripts = "'self'";
  for (const std::string& script : InlineScripts(indexHtml)) scripts += " " + HashSource(script);
  return "default-src 'none'; script-src " + scripts +
         "; style-src 'self'; img-src 'self' blob: data:; connect-src 'self' blob: data:; "
         "base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
}

}  // namespace korvane_tool
