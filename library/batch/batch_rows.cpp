#include "library/batch/batch_rows.h"

#include <algorithm>

#include "library/metric_table.h"

namespace korvane_tool {
namespace {

// RFC 4180: a cell with a comma, quote or line break is quoted, its quotes doubled.
std::string CsvCell(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string Joined(const std::vector<std::string>& cells) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "," : "") + cells[i];
  return line + "\n";
}

}  // namespace

std::optional<std::vector<std::string>> ChosenMetrics(const std::vector<std::string>& asked,
                                                      std::string& problem) {
  const auto& names = korvane::metric_table::Names();
  std::vector<std::string> chosen, unknown;
  for (const std::string& name : asked) {
    if (std::find(names.begin(), names.end(), name) == names.end())
      unknown.push_back("\"" + name + "\"");
    else if (std::find(chosen.begin(), chosen.end(), name) == chosen.end())
      chosen.push_back(name);
  }
  if (!unknown.empty()) {
    problem = "unknown metric";
    problem += unknown.size() > 1 ? "s " : " ";
    for (std::size_t i = 0; i < unknown.size(); ++i) problem += (i ? ", " : "") + unknown[i];
    problem += "; known are all";
    for (const std::string& n : names) problem += ", " + n;
    return std::nullopt;
  }
  return chosen;
}

std::vector<std::string> SplitMetricList(const std::string& text) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= text.size()) {
    const auto comma = text.find(',', start);
    std::string name = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    names.push_back(std::move(name));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return names;
}

std::optional<std::vector<std::string>> ParseMetricList(const std::string& text, std::string& problem) {
  if (text == "all") return korvane::metric_table::Names();
  auto chosen = ChosenMetrics(SplitMetricList(text), problem);
  if (!chosen) problem = "--metrics: " + problem;
  return chosen;
}

std::string CsvHeader(const BatchColumns& columns) {
  std::vector<std::string> cells;
  for (const std::string& k : columns.sweepKeys) cells.push_back(CsvCell(k));
  cells.emplace_back("seed");
  for (const std::string& m : columns.metrics) cells.push_back(m);
  if (columns.times) cells.emplace_back("seconds");
  cells.emplace_back("error");
  return Joined(cells);
}

std::vector<std::string> FilterNames() {
  std::vector<std::string> names = korvane::metric_table::Names();
  names.emplace_back("seed");
  return names;
}

std::string BatchRow(const nlohmann::ordered_json& result,
                     const std::vector<nlohmann::ordered_json>& sweepValues, const BatchColumns& columns,
                     BatchFormat format, const std::optional<MetricFilter>& where) {
  const bool failed = result.contains("error");
  const nlohmann::ordered_json empty = nlohmann::ordered_json::object();
  const nlohmann::ordered_json& metrics = result.contains("metrics") ? result.at("metrics") : empty;
  if (!failed && where) {
    const bool passes = where->Passes([&](const std::string& name) {
      if (name == "seed") return result.at("seed").get<double>();
      return metrics.contains(name) ? metrics.at(name).get<double>() : 0.0;
    });
    if (!passes) return {};
  }
  if (format == BatchFormat::Jsonl) {
    nlohmann::ordered_json line;
    for (std::size_t k = 0; k < columns.sweepKeys.size(); ++k) line[columns.sweepKeys[k]] = sweepValues[k];
    line["seed"] = result.at("seed");
    if (failed) {
      line["error"] = result.at("error");
      if (result.contains("output")) line["output"] = result.at("output");
      return line.dump() + "\n";
    }
    for (const std::string& m : columns.metrics) line[m] = metrics.contains(m) ? metrics.at(m) : nullptr;
    if (columns.times && result.contains("seconds")) line["seconds"] = result.at("seconds");
    return line.dump() + "\n";
  }
  std::vector<std::string> cells;
  for (const nlohmann::ordered_json& v : sweepValues) cells.push_back(v.dump());
  cells.push_back(result.at("seed").dump());
  for (const std::string& m : columns.metrics)
    cells.push_back(!failed && metrics.contains(m) ? metrics.at(m).dump() : std::string());
  if (columns.times)
    cells.push_back(!failed && result.contains("seconds") ? result.at("seconds").dump() : "");
  cells.push_back(failed ? CsvCell(result.at("error").get<std::string>()) : std::string());
  return Joined(cells);
}

}  // namespace korvane_tool
