#pragma once

// The Content-Security-Policy that the workbench server sends with every answer: the page may
// run only the server's own script files and the inline scripts of its index.html (its import
// map), named by their SHA-256, so that nothing injected into the page or its data can run; it
// may load styles and pictures only from the server (pictures also from the blob: and data: URLs
// that three.js makes of a glTF's textures), and no other site may frame it.

#include <string>
#include <string_view>
#include <vector>

namespace korvane_tool {

// The text of each <script> element of the page that has no src attribute, exactly as written.
std::vector<std::string> InlineScripts(std::string_view html);

// The policy for a page of that text (with no page, only the server's own files may run).
std::string ContentSecurityPolicy(std::string_view indexHtml);

}  // namespace korvane_tool
