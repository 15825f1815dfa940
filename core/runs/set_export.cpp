/*
 * Turns one dealt set into what leaves the program: plain text, a Markdown task list, or JSON with
 * a file name to go with it. Both text forms take their wording from the set's catalogue. The JSON
 * and the name also look up the set's pack among the loaded ones, and both still give a result
 * when it is not there. Nothing here writes a file or changes the set.
 */
#include "runs/set_export.hpp"

#include <cstddef>
#include <string_view>

#include "generation/manager.hpp"
#include "platform/date.hpp"
#include "sets/set_json.hpp"

namespace challenges::runs {

namespace {

/// Markdown marks a challenge text could contain, escaped so that a text reads as itself.
std::string MarkdownEscaped(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    // The backslash is in the list too, so one already in a text is doubled and cannot swallow the
    // escape after it: a*b becomes a\*b.
    if (std::string_view{"\\`*_~[]<>#|"}.find(c) != std::string_view::npos) {
      escaped += '\\';
    }
    escaped += c;
  }
  return escaped;
}

}  // namespace

std::string PlainText(const sets::ChallengeSet& set, const sets::GameCatalogue& catalogue) {
  return sets::HaveToText(set, catalogue) + "\n\n" + sets::MustNotText(set, catalogue);
}

std::string MarkdownText(const sets::ChallengeSet& set, const sets::GameCatalogue& catalogue) {
  // This fallback returns the texts unescaped and without task boxes.
  if (catalogue.DrawsNothing()) {
    return PlainText(set, catalogue);
  }
  std::string text;
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    if (side == Side::MustNot) {
      text += "\n\n";
    }
    text += side == Side::HaveTo ? Manager::HaveToHeading : Manager::MustNotHeading;
    for (const sets::Line& line : set.Of(side)) {
      const std::string escaped = MarkdownEscaped(sets::TextOf(catalogue, side, line));
      if (side == Side::HaveTo) {
        text += line.marked ? "\n- [x] " : "\n- [ ] ";
        text += escaped;
      } else {
        text += "\n- [ ] ";
        // A marked line on this side is struck through and its box stays empty. The tildes go on
        // after escaping, or they would be escaped as well: a*b gives ~~a\*b~~.
        text += line.marked ? "~~" + escaped + "~~" : escaped;
      }
    }
  }
  return text;
}

std::string ExportJson(const sets::ChallengeSet& set, const sets::GameCatalogue& catalogue,
                       const LoadedPacks& packs, const platform::DateTime& dealt,
                       const std::vector<LineRef>& pins) {
  // Null both for a built-in game and for a pack that is not loaded; in the second case the share
  // code is empty too.
  const LoadedPack* loaded = set.pack ? FindPack(packs, set.pack->pack) : nullptr;
  const std::string moment = RunsText::FormatDateTime(dealt);
  const std::string share = RunsText::CodeOf(set, packs);
  sets::SetJsonFields fields{.pack = loaded != nullptr ? loaded->pack.get() : nullptr,
                             .dealt = moment,
                             .earned = true,
                             .share = share};
  // A pin's index counts within its own side, so the two sides are gathered apart.
  for (const LineRef& pin : pins) {
    (pin.side == Side::HaveTo ? fields.keptHaveTo : fields.keptMustNot)
        .push_back(static_cast<std::size_t>(pin.index));
  }
  return sets::SetJson(set, catalogue, fields);
}

std::string ExportName(const sets::ChallengeSet& set, const LoadedPacks& packs,
                       const platform::DateTime& dealt) {
  std::string name = "challenges-";
  if (set.pack) {
    const LoadedPack* loaded = FindPack(packs, set.pack->pack);
    // The game's index is checked against the loaded pack before use; if either is missing, the
    // pack's id stands in for the game's.
    name += loaded != nullptr && set.pack->game < loaded->pack->games.size()
                ? loaded->pack->games[set.pack->game].id
                : set.pack->pack;
  } else {
    name += Bank::GameNames[static_cast<std::size_t>(set.game)];
  }
  name += '-';
  // Clamped as FormatDateTime does, so the name and the JSON agree on the day even when the clock
  // is out of range.
  name += platform::FormatDate(RunsText::Clamped(dealt).date);
  name += ".json";
  return name;
}

}  // namespace challenges::runs
