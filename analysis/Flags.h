#pragma once
// The words that mark a condition whose numbers need care. Each is fixed (lower_snake):
// scripts read them, and the README lists them.
#include <array>
#include <string_view>

namespace flag {

// The slope is not determined (slope, PSE, JND and illusion are null; pse_bracket says
// where the 50 % point must lie, from the counts alone):
inline constexpr std::string_view allLonger = "all_longer";   // every answer "大"
inline constexpr std::string_view allShorter = "all_shorter"; // every answer "小"
inline constexpr std::string_view singleLevel = "single_level"; // every answer at one comparison length
inline constexpr std::string_view completeSeparation = "complete_separation"; // all "大" below a length, all "小" above
inline constexpr std::string_view quasiSeparation = "quasi_separation";       // the same, with one mixed length between
inline constexpr std::string_view noMaximum = "no_maximum"; // with --lapse: a step explains the answers best
inline constexpr std::string_view fitFailed = "fit_failed"; // the iteration found no maximum

// The slope is determined, but:
inline constexpr std::string_view flat = "flat"; // slope 0: no 50 % point (PSE null)
inline constexpr std::string_view reversed = "reversed"; // "大" more often at longer bars: answers reversed?
inline constexpr std::string_view pseOutsideLevels = "pse_outside_levels"; // beyond the shortest or longest bar
inline constexpr std::string_view lapseAtLimit = "lapse_at_limit"; // the lapse rate took its largest value, 0.06
inline constexpr std::string_view bootstrapUnstable = "bootstrap_unstable"; // over 2.5 % of the refits failed

// A group of observers whose illusions are all equal: SD 0, no interval of the mean.
inline constexpr std::string_view noSpread = "no_spread";

inline constexpr std::array all{allLonger,   allShorter, singleLevel,      completeSeparation, quasiSeparation,
                                noMaximum,   fitFailed,  flat,             reversed,           pseOutsideLevels,
                                lapseAtLimit, bootstrapUnstable, noSpread};

} // namespace flag
