/*
 * Answers for one built-in game, taking rows and picks from a bank, and written texts and vetos
 * from the catalogue and Veto. Prepare must run before Row or PickOf, which read the bank it
 * chose.
 */
#include "generation/builtin_source.hpp"

#include <cassert>

#include "catalogue/catalogue_data.hpp"
#include "generation/veto.hpp"

namespace challenges {

void BuiltInSource::Prepare(platform::RandomSource& random, platform::LogSink& log) {
  if (bank != nullptr) {
    return;
  }
  if (own == nullptr) {
    bank = &Bank::Get(random, log);
    return;
  }
  // Built on first use and then kept by the owner of `own`, so that storage must outlive this
  // source's use of `bank`, which points into it.
  if (!own->has_value()) {
    own->emplace(random, log);
  }
  bank = &**own;
}

const std::vector<std::string>& BuiltInSource::Row(Side side, std::int32_t tier) const {
  assert(bank != nullptr);
  return bank->Of(side, tier)[static_cast<std::size_t>(game)];
}

std::int32_t BuiltInSource::PickOf(Side side, std::int32_t tier, std::size_t index) const {
  assert(bank != nullptr);
  return bank->PickOf(side, tier, game, index);
}

std::string BuiltInSource::WrittenAs(Side side, std::int32_t tier, std::size_t index) const {
  return catalogue::Written(catalogue::Row(game, side, tier)[index]);
}

bool BuiltInSource::Allows(std::string_view candidate, std::vector<std::string>& vetos) const {
  return Veto::Check(game, candidate, vetos);
}

}  // namespace challenges
