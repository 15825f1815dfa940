#pragma once

#include "picture/picture_layout.hpp"
#include "runs/runs.hpp"

namespace challenges::picture {

/// What the picture of the current set shows, read from the run model: the game's title, the
/// level, both sides with their marks (or their messages), the score line, the share code and the
/// day the set was dealt. Empty without a set.
[[nodiscard]] PictureContent ContentOf(const runs::Runs& runs);

}  // namespace challenges::picture
