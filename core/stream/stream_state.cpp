#include "stream/stream_state.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "generation/manager.hpp"
#include "json/json_string.hpp"

namespace challenges::stream {

namespace {

/// One line as the stream shows it: its text, or the placeholder while it is hidden.
struct StreamLine {
  std::string text;
  std::int32_t tier = 0;
  bool marked = false;
  bool hidden = false;
};

std::vector<StreamLine> StreamLines(const runs::Runs& runs, Side side) {
  const std::vector<runs::LineView> views = runs.Lines(side);
  std::vector<StreamLine> lines;
  lines.reserve(views.size());
  for (std::size_t i = 0; i < views.size(); ++i) {
    if (runs.Hidden({side, static_cast<std::int32_t>(i)})) {
      lines.push_back({std::string{Placeholder}, 0, views[i].marked, true});
    } else {
      lines.push_back({views[i].text, views[i].tier, views[i].marked, false});
    }
  }
  return lines;
}

std::string_view HeadingOf(Side side) {
  return side == Side::HaveTo ? Manager::HaveToHeading : Manager::MustNotHeading;
}

std::string_view MarkOf(Side side, bool marked) {
  if (!marked) {
    return NotYet;
  }
  return side == Side::HaveTo ? Done : Broken;
}

void AppendField(std::string& json, std::string_view name, std::string_view value) {
  json += '"';
  json += name;
  json += "\":";
  json::AppendString(json, value);
}

void AppendSide(std::string& json, const runs::Runs& runs, Side side) {
  json += '{';
  AppendField(json, "heading", HeadingOf(side));
  json += ',';
  AppendField(json, "message", runs.SideMessage(side));
  json += ",\"lines\":[";
  const std::vector<StreamLine> lines = StreamLines(runs, side);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) {
      json += ',';
    }
    json += '{';
    AppendField(json, "text", lines[i].text);
    json += ",\"tier\":" + std::to_string(lines[i].tier) + ',';
    AppendField(json, "mark", MarkOf(side, lines[i].marked));
    json += lines[i].hidden ? ",\"hidden\":true}" : ",\"hidden\":false}";
  }
  json += "]}";
}

std::string SideFile(const runs::Runs& runs, Side side) {
  // A game that draws nothing shows its message alone, as the window does.
  if (std::string message = runs.SideMessage(side); !message.empty()) {
    return message;
  }
  std::string text{HeadingOf(side)};
  for (const StreamLine& line : StreamLines(runs, side)) {
    text += '\n';
    if (!line.marked) {
      text += "[ ] ";
    } else {
      text += side == Side::HaveTo ? "[x] " : "[broken] ";
    }
    text += line.text;
  }
  return text;
}

}  // namespace

std::string StateJson(const runs::Runs& runs) {
  const runs::Run* run = runs.Current();
  std::string json = "{\"set\":";
  json += run != nullptr ? "true" : "false";
  json += ",\"revision\":" + std::to_string(runs.Revision()) + ',';
  AppendField(json, "game", run != nullptr ? runs.GameTitle() : std::string{});
  json += ',';
  AppendField(json, "gameKey", run != nullptr ? runs.SelectedGame() : std::string{});
  json += ",\"level\":" + std::to_string(run != nullptr ? run->set.level : 0);
  json += runs.HideOnStream() ? ",\"hideUntilRevealed\":true" : ",\"hideUntilRevealed\":false";
  if (run != nullptr) {
    json += ",\"haveTo\":";
    AppendSide(json, runs, Side::HaveTo);
    json += ",\"mustNot\":";
    AppendSide(json, runs, Side::MustNot);
  } else {
    const std::string empty = R"({"heading":"","message":"","lines":[]})";
    json += ",\"haveTo\":" + empty + ",\"mustNot\":" + empty;
  }
  json += ',';
  AppendField(json, "score", runs.ScoreLine());
  json += ',';
  AppendField(json, "code", runs.ShareCode());
  json += '}';
  return json;
}

TextFiles TextFilesOf(const runs::Runs& runs) {
  if (runs.Current() == nullptr) {
    return {};
  }
  TextFiles files;
  files.haveTo = SideFile(runs, Side::HaveTo);
  files.mustNot = SideFile(runs, Side::MustNot);
  files.set = files.haveTo + "\n\n" + files.mustNot;
  files.score = runs.ScoreLine();
  files.code = runs.ShareCode();
  return files;
}

}  // namespace challenges::stream
