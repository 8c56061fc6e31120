#pragma once

// The test of korvane batch --where: "rooms>=5 and linearity<0.4". A small expression language
// of our own, parsed once and evaluated per seed, never handed to anything else:
//   expr  := term ("or" term)*        term := factor ("and" factor)*
//   factor := "not" factor | "(" expr ")" | value [("<" | "<=" | ">" | ">=" | "==" | "!=") value]
//   value := a number | a name
// A name is a metric (docs/metrics.md) or "seed"; a value alone passes when it is not 0.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane_tool {

class MetricFilter {
 public:
  // nullopt, with the reason in problem (naming what is wrong and where), for an expression that
  // does not parse or names something that is not in names.
  static std::optional<MetricFilter> Parse(std::string_view text, const std::vector<std::string>& names,
                                           std::string& problem);
  // lookup gives each name's value (it is asked only for names the expression uses).
  bool Passes(const std::function<double(const std::string&)>& lookup) const;
  // The names the expression reads.
  const std::vector<std::string>& Names() const { return names_; }

  struct Node;

 private:
  std::shared_ptr<const Node> root_;
  std::vector<std::string> names_;
};

}  // namespace korvane_tool
