#pragma once

#include "platform/clock.hpp"

namespace challenges::gui {

/// The core's clock over Qt's: the current moment in UTC.
class QtClock final : public platform::Clock {
 public:
  platform::DateTime Now() override;
};

}  // namespace challenges::gui
