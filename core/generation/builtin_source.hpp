#pragma once

#include <optional>

#include "catalogue/bank.hpp"
#include "generation/draw_engine.hpp"

namespace challenges {

/// A built-in game as the draw loop sees it: the rows of the catalogue and the game's veto rules.
class BuiltInSource final : public DrawSource {
 public:
  /// Draws from the run's catalogue, built on the first attempt of the run.
  explicit BuiltInSource(Bank::Game drawn) noexcept : game(drawn) {}
  /// Draws from a catalogue of its own held in `catalogue`, built on its first attempt if
  /// `catalogue` is empty: a run's first request apart from the run's catalogue.
  BuiltInSource(Bank::Game drawn, std::optional<Bank>& catalogue) noexcept
      : game(drawn), own(&catalogue) {}

  void Prepare(platform::RandomSource& random, platform::LogSink& log) override;
  [[nodiscard]] const std::vector<std::string>& Row(Side side, std::int32_t tier) const override;
  [[nodiscard]] std::int32_t PickOf(Side side, std::int32_t tier, std::size_t index) const override;
  [[nodiscard]] std::string WrittenAs(Side side, std::int32_t tier,
                                      std::size_t index) const override;
  bool Allows(std::string_view candidate, std::vector<std::string>& vetos) const override;

 private:
  Bank::Game game;
  std::optional<Bank>* own = nullptr;
  const Bank* bank = nullptr;
};

}  // namespace challenges
