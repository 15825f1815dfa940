#pragma once

#include <string>
#include <string_view>

namespace challenges::stream {

/// What a front end tells the user, and a screen reader, after a change of what is on stream.
inline constexpr std::string_view AllRevealedNotice = "Every line revealed on stream.";
inline constexpr std::string_view HidingOnNotice =
    "Lines hidden on stream until revealed; you still see them here.";
inline constexpr std::string_view HidingOffNotice = "Every line shown on stream.";

/// After a line was revealed: "Revealed on stream: Kill a king."
[[nodiscard]] inline std::string RevealedNotice(std::string_view line) {
  std::string notice = "Revealed on stream: ";
  notice += line;
  if (notice.back() != '.' && notice.back() != '!' && notice.back() != '?') {
    notice += '.';
  }
  return notice;
}

/// After "Hide lines on stream until revealed" was turned on or off.
[[nodiscard]] constexpr std::string_view HidingNotice(bool hide) {
  return hide ? HidingOnNotice : HidingOffNotice;
}

}  // namespace challenges::stream
