// Program language codes against the pairs a self-hosted translation server
// lists.

#include "VnMtLanguages.h"

#include <gtest/gtest.h>

namespace {

// The listed pairs include both "spa"→"eng" and "spa"→"eng_US", so the cases show when a region
// picks the more specific target and when it falls back to the bare language.
TEST(VnMtServerPair, FindsTheListedPairForProgramCodes) {
  const QList<TVnMtPair> pairs{{"spa", "eng"}, {"spa", "eng_US"}, {"eng", "spa"},
                               {"nob", "nno"}, {"xx", "eng"},     {"kok", "eng"}};
  const struct {
    const char *Source, *Target, *From, *To;
  } cases[] = {
      {"en_US", "es_ES", "eng", "spa"},
      {"es", "en_US", "spa", "eng_US"},
      {"es", "en", "spa", "eng"},
      {"es_ES", "en_GB", "spa", "eng"},
      {"nb_NO", "nn", "nob", "nno"},
      {"xx_YY", "en", "xx", "eng"},
      {"kok_IN", "en", "kok", "eng"},
      {"eng", "spa", "eng", "spa"},
      // Not listed, or no language at all.
      {"en", "fi", "", ""},
      {"en", "", "", ""},
      {"en_US", "xx", "", ""},
  };
  for (const auto &c : cases) {
    // An unmatched request gives no pair. value_or turns that into an empty pair, so the last
    // three cases expect empty strings.
    const std::optional<TVnMtPair> pair = VnMtServerPair(c.Source, c.Target, pairs);
    const TVnMtPair expected{c.From, c.To};
    EXPECT_EQ(pair.value_or(TVnMtPair()), expected) << c.Source << " " << c.Target;
  }
}

} // namespace
