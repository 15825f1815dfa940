#include "stream/stream_state.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "generation/manager.hpp"
#include "json/json_writer.hpp"
#include "sets/set_json.hpp"

namespace challenges::stream {

namespace {

/// One line as the stream shows it: its text, or the placeholder while it is hidden.
struct StreamLine {
  std::string text;
  std::int32_t tier = 0;
  bool marked = false;
  bool hidden = false;
};

/// The lines `views` of one side of the current set as the stream shows them.
std::vector<StreamLine> StreamLines(const runs::Runs& runs, Side side,
                                    const std::vector<runs::LineView>& views) {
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

void WriteSide(json::JsonWriter& json, const runs::Runs& runs, Side side) {
  const runs::SideView view = runs.ViewOf(side);
  json.BeginObject();
  // The heading stands for a game that draws nothing too, beside its message; none without a set.
  json.Key<"heading">();
  json.String(view.heading.empty()   ? std::string_view{}
              : side == Side::HaveTo ? Manager::HaveToHeading
                                     : Manager::MustNotHeading);
  json.Key<"message">();
  json.String(view.message ? view.heading : std::string{});
  json.Key<"lines">();
  json.BeginArray();
  for (const StreamLine& line : StreamLines(runs, side, view.lines)) {
    json.BeginObject();
    json.Key<"text">();
    json.String(line.text);
    json.Key<"tier">();
    json.Int(line.tier);
    json.Key<"mark">();
    json.String(sets::MarkWord(side, line.marked));
    json.Key<"hidden">();
    json.Bool(line.hidden);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
}

std::string SideFile(const runs::Runs& runs, Side side) {
  const runs::SideView view = runs.ViewOf(side);
  // A game that draws nothing shows its message alone, as the window does.
  if (view.message) {
    return view.heading;
  }
  std::string text = view.heading;
  for (const StreamLine& line : StreamLines(runs, side, view.lines)) {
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
  std::string text;
  json::JsonWriter json{text};
  json.BeginObject();
  json.Key<"set">();
  json.Bool(run != nullptr);
  json.Key<"revision">();
  json.Int(static_cast<std::int64_t>(runs.Revision()));
  json.Key<"game">();
  json.String(run != nullptr ? runs.GameTitle() : std::string{});
  json.Key<"gameKey">();
  json.String(run != nullptr ? runs.SelectedGame() : std::string{});
  json.Key<"level">();
  json.Int(run != nullptr ? run->set.level : 0);
  json.Key<"hideUntilRevealed">();
  json.Bool(runs.HideOnStream());
  // Without a set both sides are empty, so that the overlay reads one shape.
  json.Key<"haveTo">();
  WriteSide(json, runs, Side::HaveTo);
  json.Key<"mustNot">();
  WriteSide(json, runs, Side::MustNot);
  json.Key<"score">();
  json.String(runs.ScoreLine());
  json.Key<"code">();
  json.String(runs.ShareCode());
  json.EndObject();
  return text;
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
