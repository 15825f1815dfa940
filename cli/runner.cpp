/*
 * Carries out one validated request and turns its outcome into an exit code. Run picks the work by
 * mode; the modes that need a catalogue go through Draw, which sets up the seed, the log, the
 * exclusions and the packs and then hands over to OpenCode, Generate or WriteSet. Results go to
 * the checked output, while errors and notes go to the diagnostics stream. One random source
 * serves the whole run and is passed by reference, so the order of the draws is part of what a
 * seed reproduces.
 */
#include "runner.hpp"

#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "file_log.hpp"
#include "formatter.hpp"
#include "generation/draw_engine.hpp"
#include "generation/exclusions.hpp"
#include "input_file.hpp"
#include "option_names.hpp"
#include "option_parser.hpp"
#include "packs/pack_catalogue.hpp"
#include "packs/pack_writer.hpp"
#include "platform/component.hpp"
#include "platform/fresh_seed.hpp"
#include "platform/portable_random.hpp"
#include "runs/request_draw.hpp"
#include "runs/set_in_play.hpp"
#include "sets/daily_set.hpp"
#include "sets/game_catalogue.hpp"
#include "sets/share_code.hpp"

namespace challenges::cli {

namespace {

/// The version line of --version.
constexpr std::string_view VersionLine = "challenges " CHALLENGES_VERSION "\n";
/// The first line of the --verbose log: the seed, so that a run shown as text can be replayed.
constexpr std::string_view SeedDescription = "Seed";

/// The option of an operation, as messages name it.
std::string_view OptionOf(Operation kind) {
  // WriteSet prints the result with %s through data(), so each name must end in a null character.
  // The empty text after the switch is reached only by a value outside the enum.
  switch (kind) {
    case Operation::Reroll:
      return option::Reroll;
    case Operation::Keep:
      return option::Keep;
    case Operation::Mark:
      return option::Mark;
  }
  return "";
}

/// The texts of an --exclude file: one a line, a carriage return before the line feed dropped,
/// blank lines skipped.
std::vector<std::string> ExcludedLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // "A\r\n\nB" gives "A" and "B": the first line loses its carriage return, the second is empty
  // and skipped, and the last ends at the end of the text. A line of spaces is not blank here and
  // is kept.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      end = text.size();
    }
    std::string_view line = text.substr(start, end - start);
    if (line.ends_with('\r')) {
      line.remove_suffix(1);
    }
    if (!line.empty()) {
      lines.emplace_back(line);
    }
    start = end + 1;
  }
  return lines;
}

/// Today in UTC, from the system's clock.
sets::Date Today() {
  return sets::DateOfUnixTime(static_cast<std::int64_t>(std::time(nullptr)));
}

}  // namespace

// The helpers return an error instead of printing it, so that the message and the exit code are
// settled in one place. Output is finished only when there is no error.
ExitCode Runner::Run(const Request& request) {
  // Both belong to a single run and are reset, so that a second call doesn't start from the first
  // one's count or verdict.
  drawn = 0;
  failedCheck = false;
  std::optional<CommandError> error;
  switch (request.mode) {
    case Mode::Help:
      output->Write(OptionParser::Help());
      break;
    case Mode::Version:
      output->Write(VersionLine);
      break;
    case Mode::ListGames: {
      // The packs load first, so that a pack that does not load leaves standard output empty.
      packs::PackShelf shelf;
      error = LoadPacks(request, shelf);
      if (error.has_value()) {
        break;
      }
      output->Write(Formatter::GameList());
      for (const auto& pack : shelf.Loaded()) {
        output->Write(Formatter::PackGameList(*pack));
      }
      break;
    }
    case Mode::CheckPack:
      error = CheckPack(request);
      break;
    case Mode::Catalogue:
    case Mode::Generate:
    case Mode::FromCode:
    case Mode::Daily:
      error = Draw(request);
      break;
  }
  if (error.has_value()) {
    std::fprintf(diagnostics, "%s\n", error->Message().c_str());
    return error->Code();
  }
  // Output holds text back until a chunk is full, so a short report reaches the stream only here,
  // and only now can a failed write be noticed. No success may be returned before this.
  if (!output->Finish()) {
    const CommandError failed = CommandError::WriteFailed(output->Failure());
    std::fprintf(diagnostics, "%s\n", failed.Message().c_str());
    return failed.Code();
  }
  // Looked at last: a report that could not be written counts as a failed write, whatever the
  // check found.
  return failedCheck ? ExitCode::Usage : ExitCode::Ok;
}

// Joins the packs to the shelf in the order given and stops at the first that fails; those before
// it stay on the shelf, and the caller is expected to give up the run.
std::optional<CommandError> Runner::LoadPacks(const Request& request, packs::PackShelf& shelf) {
  for (const std::string& file : request.packs) {
    auto read = InputFile::Read(option::Pack, file, packs::PackLimits{}.mostBytes);
    if (auto* error = std::get_if<CommandError>(&read)) {
      return std::move(*error);
    }
    const InputFile& bytes = std::get<InputFile>(read);
    const packs::JoinCheck joined = shelf.Join(file, bytes.bytes, bytes.size);
    if (joined.ok) {
      continue;
    }
    // A pack is turned down in one of two ways: with a single reason, which becomes the message
    // itself, or with a list of problems, which are printed first and then counted in the message.
    if (!joined.refusal.empty()) {
      return CommandError::PackFailed(option::Pack, file, joined.refusal);
    }
    for (const packs::PackProblem& problem : joined.check.problems) {
      // Only errors are printed, to match the count below; --check-pack shows the problems of
      // every severity.
      if (problem.severity == packs::Severity::Error) {
        std::fprintf(diagnostics, "%s\n", packs::FormatProblem(file, problem).c_str());
      }
    }
    const std::size_t errors = joined.check.errors;
    return CommandError::PackFailed(option::Pack, file,
                                    "does not load: " + std::to_string(errors) +
                                        (errors == 1 ? " error" : " errors") +
                                        " (see --check-pack)");
  }
  return std::nullopt;
}

// Searches the packs in the order they were loaded and returns the first match, as the pack and
// the index of the game in it. The pointer owns nothing, so the shelf must go on holding the pack
// while the result is used.
std::optional<Runner::PackGameFound> Runner::FindGame(const packs::PackShelf& shelf,
                                                      std::string_view id) {
  for (const auto& pack : shelf.Loaded()) {
    for (std::size_t game = 0; game < pack->games.size(); ++game) {
      if (pack->games[game].id == id) {
        return PackGameFound{pack.get(), game};
      }
    }
  }
  return std::nullopt;
}

// Prepares what the drawing modes share, then branches. The exclusions and packs are read before
// anything is written, so a file that fails leaves the output empty. A pack that does not load
// ends a Catalogue run too.
std::optional<CommandError> Runner::Draw(const Request& request) {
  // The system's source is opened only for a run without --seed.
  const std::uint64_t seed = request.seed.has_value() ? *request.seed : platform::FreshSeed();
  platform::PortableRandom random{seed};
  FileLog verboseLog{diagnostics};
  platform::NullLog quietLog;
  // The cast gives both arms of the conditional the base type they share; the log is chosen once
  // and used by reference from here on.
  platform::LogSink& log = request.verbose ? static_cast<platform::LogSink&>(verboseLog) : quietLog;
  log.Info(std::string{SeedDescription} + ' ' + std::to_string(seed));
  std::vector<std::string> leftOut;
  if (!request.excludeFile.empty()) {
    const std::size_t most = packs::PackLimits{}.mostBytes;
    auto read = InputFile::Read(option::Exclude, request.excludeFile, most);
    if (auto* error = std::get_if<CommandError>(&read)) {
      return std::move(*error);
    }
    const InputFile& text = std::get<InputFile>(read);
    // Reading a file over the limit is not an error in itself; its size is reported and has to be
    // compared here, before the text is used.
    if (text.size > most) {
      constexpr std::size_t Mebibyte = std::size_t{1024} * 1024;
      return CommandError::PackFailed(option::Exclude, request.excludeFile,
                                      "is larger than the " + std::to_string(most / Mebibyte) +
                                          " MiB (" + std::to_string(most) +
                                          " bytes) this option reads");
    }
    leftOut = ExcludedLines(text.bytes);
  }
  const Exclusions excluded{leftOut};
  // The options hold only the address of `excluded`, which therefore has to live as long as they
  // are used.
  const DrawOptions options{.oneOfAKind = request.oneOfAKind, .excluded = &excluded};
  packs::PackShelf shelf;
  if (auto failed = LoadPacks(request, shelf)) {
    return failed;
  }
  if (request.mode == Mode::Catalogue) {
    if (request.asPack) {
      output->Write(packs::WritePack(packs::BuiltInPack()));
      return std::nullopt;
    }
    output->Write(Formatter::Catalogue(Bank::Get(random, log), seed, request.game));
    return std::nullopt;
  }
  // Branches off before a game is chosen, because the code itself says which game its set belongs
  // to.
  if (request.mode == Mode::FromCode) {
    return OpenCode(request, shelf, seed, random, log, options, leftOut);
  }
  // The game of --game: a built-in one, or one of the packs given, with the run's catalogue of its
  // pack, which the requests and the operations share.
  sets::GameCatalogue game{request.game.value_or(Bank::Game::TheSims3)};
  std::optional<packs::PackCatalogue> packRunning;
  const packs::Pack* pack = nullptr;
  // The id can be looked up only now that the packs are loaded; one that no pack has ends the run.
  if (request.packGame.has_value()) {
    const auto found = FindGame(shelf, *request.packGame);
    if (!found.has_value()) {
      return CommandError::NotAPackGame(*request.packGame);
    }
    pack = found->pack;
    packRunning.emplace(*pack);
    game = sets::GameCatalogue::OfPack(*pack, found->game, &*packRunning);
  }
  // Stays null for a built-in game, which has no pack catalogue to share.
  packs::PackCatalogue* running = packRunning ? &*packRunning : nullptr;
  NoteNamingNoEntry(game, leftOut);
  Note(FillWarnings(runs::WrittenEntriesOf(game), request.difficulty, excluded));
  if (request.mode == Mode::Daily) {
    // The clock is read once and the date used for both the deal and the report, so the two agree
    // even when midnight passes in between.
    const sets::Date date = request.date.has_value() ? *request.date : Today();
    // The daily deal is not given the run's random source; here that serves only the operations
    // that follow.
    return WriteSet(sets::Daily(game, request.difficulty, date, options), request,
                    {.seed = seed, .daily = date, .catalogue = &game, .pack = pack}, random, log,
                    options, running);
  }
  return Generate(request, game, pack, running, seed, random, log, options);
}

void Runner::Note(const std::vector<std::string>& notes) {
  for (const std::string& note : notes) {
    std::fprintf(diagnostics, "challenges: note: %s\n", note.c_str());
  }
}

// Tells of each excluded text that matches nothing in the game. It only writes notes: the
// exclusions stay as they are and the run goes on.
void Runner::NoteNamingNoEntry(const sets::GameCatalogue& game,
                               const std::vector<std::string>& leftOut) {
  if (leftOut.empty()) {
    return;
  }
  const std::vector<std::string> unnamed = sets::NamingNoEntry(game, leftOut);
  if (unnamed.empty()) {
    return;
  }
  const std::string name = game.Name();
  std::vector<std::string> notes;
  notes.reserve(unnamed.size());
  for (const std::string& text : unnamed) {
    notes.push_back(std::string{option::Exclude} + ": \u201c" + CommandError::OneLine(text) +
                    "\u201d names no entry of " + name);
  }
  Note(notes);
}

// Returns an error only when the file cannot be read. What is wrong with the pack is this mode's
// result, so it goes to the output with the summary, not to the diagnostics as in LoadPacks.
std::optional<CommandError> Runner::CheckPack(const Request& request) {
  auto read = InputFile::Read(option::CheckPack, request.checkPack, packs::PackLimits{}.mostBytes);
  if (auto* error = std::get_if<CommandError>(&read)) {
    return std::move(*error);
  }
  // A file too large is one of the checker's problems, with its whole size, as the window says.
  const InputFile& file = std::get<InputFile>(read);
  const packs::PackCheck check = packs::CheckPackFile(file.bytes, file.size);
  for (const packs::PackProblem& problem : check.problems) {
    output->Write(packs::FormatProblem(request.checkPack, problem) + '\n');
  }
  output->Write(packs::Summary(request.checkPack, check) + '\n');
  if (!check.pack.has_value()) {
    // The problems are the answer, already written; the status says the pack does not load.
    failedCheck = true;
  }
  return std::nullopt;
}

// Decodes the share code with the loaded packs at hand and writes the set it holds. The exclusions
// and the one-of-a-kind rule don't alter the decoded set; they apply to the lines that operations
// draw afterwards.
std::optional<CommandError> Runner::OpenCode(const Request& request, const packs::PackShelf& shelf,
                                             std::uint64_t seed, platform::RandomSource& random,
                                             platform::LogSink& log, const DrawOptions& options,
                                             const std::vector<std::string>& leftOut) {
  // Gives a plain pointer to a pack that the shelf holds, or null when no loaded pack matches.
  const sets::PackLookup lookup = [&shelf](std::string_view id) -> const packs::Pack* {
    return shelf.Find(id).get();
  };
  auto opened = sets::DecodeShareCode(request.code, lookup);
  if (const auto* failure = std::get_if<sets::DecodeFailure>(&opened)) {
    return CommandError::NotACode(request.code, failure->message);
  }
  sets::ChallengeSet set = std::move(std::get<sets::ChallengeSet>(opened));
  // Has to outlive the WriteSet call below, as the report and the last argument point into it.
  const runs::SetCatalogue read = runs::CatalogueOfSet(set, lookup);
  NoteNamingNoEntry(read.catalogue, leftOut);
  // A code of a set dealt with one of a kind goes on with it.
  DrawOptions fromOptions = options;
  // Read before the set is moved into WriteSet. Either source is enough: the option turns the rule
  // on for a set dealt without it, but leaving the option out doesn't turn it off.
  fromOptions.oneOfAKind = options.oneOfAKind || set.oneOfAKind;
  return WriteSet(std::move(set), request,
                  {.seed = seed, .catalogue = &read.catalogue, .pack = read.pack}, random, log,
                  fromOptions, read.running.get());
}

// Draws the requests one after another from the same random source and writes each as it comes, so
// memory doesn't grow with their number. With operations it draws one request and leaves the
// writing to WriteSet.
std::optional<CommandError> Runner::Generate(const Request& request,
                                             const sets::GameCatalogue& game,
                                             const packs::Pack* pack, packs::PackCatalogue* running,
                                             std::uint64_t seed, platform::RandomSource& random,
                                             platform::LogSink& log, const DrawOptions& options) {
  // The requests share the run's catalogue: a pack's is built once, in the first attempt of the
  // run's first request, as the built-in catalogue is.
  runs::RequestDraw requests{random, log};
  // Declared outside the loop, like the two below, so that the JSON already written and the room
  // already allocated serve every request.
  RepeatedJson made;
  runs::DrawnSet dealt;
  std::string share;
  // Stops as soon as a write has failed, instead of drawing up to a million requests for nobody;
  // Run then reports the failure through Finish.
  for (; drawn < request.repeat && output->Good(); ++drawn) {
    requests.Draw(game, request.difficulty, options, random, log, running, dealt);
    if (!request.operations.empty()) {
      // The operations draw after the request, on the set it printed; there is one request.
      ++drawn;
      return WriteSet(std::move(dealt.set), request,
                      {.seed = seed, .catalogue = &game, .pack = pack}, random, log, options,
                      running);
    }
    // Written before every request but the first, so that the text doesn't end in a separator.
    // JSON needs none, as each request is a line of its own.
    if (drawn > 0 && !request.json) {
      output->Write(Formatter::TextSeparator);
    }
    // The JSON form gets the share code whether or not --share was given; as text it is added only
    // on request.
    if (request.json) {
      sets::EncodeShareCode(dealt.set, game, share);
      // A game that draws nothing has no draw to show, so the formatter is given null in its
      // place.
      output->Write(Formatter::Json(game, pack, request.difficulty,
                                    game.DrawsNothing() ? nullptr : &dealt.request.draw, seed,
                                    share, made));
      continue;
    }
    output->Write(Formatter::Text(dealt.request.haveToText, dealt.request.mustNotText));
    if (request.share) {
      output->Write(Formatter::ShareText(sets::EncodeShareCode(dealt.set, game)));
    }
  }
  return std::nullopt;
}

// Applies the operations to a set and writes the outcome. The set and the report are taken by
// value, since both are changed here.
std::optional<CommandError> Runner::WriteSet(sets::ChallengeSet set, const Request& request,
                                             SetReport report, platform::RandomSource& random,
                                             platform::LogSink& log, const DrawOptions& options,
                                             packs::PackCatalogue* running) {
  // Comes before any writing, so an operation that names a missing line leaves no half-finished
  // report behind.
  if (auto error = Apply(set, request, report, random, log, options, running)) {
    return error;
  }
  // Points at the local parameter, so the report must not be kept beyond this call.
  report.set = &set;
  const sets::GameCatalogue builtIn{set.game};
  const sets::GameCatalogue& catalogue = report.catalogue != nullptr ? *report.catalogue : builtIn;
  // Encoded after the operations, so that the code opens the set as shown and not the one they
  // started from.
  report.share = sets::EncodeShareCode(set, catalogue);
  if (request.json) {
    // The report already holds the changes, so the notes below are written for text alone.
    output->Write(Formatter::SetJson(report));
    return std::nullopt;
  }
  output->Write(Formatter::SetText(set, catalogue));
  if (request.share) {
    output->Write(Formatter::ShareText(report.share));
  }
  // What the text cannot show goes to standard error as notes; the run still succeeds.
  for (const SetChange& change : report.changes) {
    std::string note;
    // An empty list of changes is how Apply marks a reroll that found no replacement; the reason
    // then says why.
    if (change.kind == Operation::Reroll && change.changed.empty()) {
      note = "nothing else fits, the line stays: " + change.reason;
    } else if (change.haveToShort > 0 || change.mustNotShort > 0) {
      // With 2 points short on the have-to side and 1 on the other, this reads "3 of the points"
      // and then "(have to 2, must not 1)".
      note = "nothing acceptable was left for " +
             std::to_string(change.haveToShort + change.mustNotShort) +
             " of the points; the set is that much short (have to " +
             std::to_string(change.haveToShort) + ", must not " +
             std::to_string(change.mustNotShort) + ")";
    }
    if (!note.empty()) {
      std::fprintf(diagnostics, "%s: %s %s: %s\n", CommandError::ProgramName.data(),
                   OptionOf(change.kind).data(), change.given.c_str(), note.c_str());
    }
  }
  return std::nullopt;
}

// Plays the operations in order on the set and adds one SetChange to the report for each. The set
// is moved out at the start and back at the end, also after an error, so the caller's object holds
// a set again on either path. An error ends the sequence but does not undo the operations before
// it.
std::optional<CommandError> Runner::Apply(sets::ChallengeSet& set, const Request& request,
                                          SetReport& report, platform::RandomSource& random,
                                          platform::LogSink& log, const DrawOptions& options,
                                          packs::PackCatalogue* running) {
  // The set with the texts rerolled away from each line, so that they don't come straight back
  // while others fit: the window's and the page's model plays a set through the same type.
  runs::SetInPlay play{std::move(set)};
  // The catalogue that new lines draw from, with the run's picks, built when first needed as the
  // run's catalogue of the built-in games is.
  const auto drawing = [&]() -> sets::GameCatalogue {
    return runs::RunningCatalogue(
        report.catalogue != nullptr ? *report.catalogue : sets::GameCatalogue{play.Set().game},
        running, random, log);
  };
  std::optional<CommandError> error;
  for (const SetOperation& operation : request.operations) {
    for (const LineName& line : operation.lines) {
      // Counted afresh for each operation, because an earlier keep may have left the side with
      // another number of lines.
      const std::size_t count = play.Set().Of(line.side).size();
      // Numbers start at 1, so the count itself is still a line: on a side of 3 lines, 3 passes
      // and 4 is refused.
      if (line.number > count) {
        error = CommandError::LineBeyond(OptionOf(operation.kind), Formatter::LineText(line),
                                         line.side, count);
        break;
      }
    }
    // The break above leaves only the loop over the lines; this one ends the operations before any
    // part of the refused one is applied.
    if (error) {
      break;
    }
    SetChange change{.kind = operation.kind, .given = operation.given};
    // Every operation must name at least one line, as front() has no meaning on an empty list.
    // Reroll and Mark use just this one.
    const LineName& first = operation.lines.front();
    // From a number counted from 1 to an index counted from 0: "have:2" becomes index 1. The check
    // above has already bounded the number by the size of the side.
    const runs::LineRef line{first.side, static_cast<std::int32_t>(first.number - 1)};
    switch (operation.kind) {
      case Operation::Reroll: {
        runs::RerollResult outcome = play.Reroll(line, random, drawing(), options);
        if (outcome.changed) {
          change.changed.push_back(first);
        } else {
          // `changed` stays empty here, which WriteSet relies on to write its note.
          change.reason = std::move(outcome.reason);
        }
        break;
      }
      case Operation::Keep: {
        std::vector<runs::LineRef> kept;
        for (const LineName& named : operation.lines) {
          kept.push_back({named.side, static_cast<std::int32_t>(named.number - 1)});
        }
        // The pins have to be set before the deal, since they are what tells it which lines to
        // leave alone.
        play.PinOnly(kept);
        const runs::DealResult outcome = play.DealRest(random, drawing(), options);
        for (const runs::LineRef& dealt : outcome.dealt) {
          // Back to numbers counted from 1 for the report: a line dealt at index 0 is listed as 1.
          change.changed.push_back(
              {.side = dealt.side, .number = static_cast<std::uint64_t>(dealt.index) + 1});
        }
        change.haveToShort = outcome.haveToShort;
        change.mustNotShort = outcome.mustNotShort;
        break;
      }
      case Operation::Mark:
        play.ToggleMark(line);
        change.changed.push_back(first);
        // Read back after the toggle, so the report gives the state the mark ended in.
        change.marked = play.Set().Of(first.side)[static_cast<std::size_t>(line.index)].marked;
        break;
    }
    report.changes.push_back(std::move(change));
  }
  set = play.TakeSet();
  return error;
}

}  // namespace challenges::cli
