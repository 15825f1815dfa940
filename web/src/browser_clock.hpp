#pragma once

#include "platform/clock.hpp"

namespace challenges::web {

/// The browser's clock (JavaScript's Date), read in UTC.
class BrowserClock final : public platform::Clock {
 public:
  platform::DateTime Now() override;
};

}  // namespace challenges::web
