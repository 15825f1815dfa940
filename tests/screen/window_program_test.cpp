// The window program's seed: the core's rule for a typed seed, a message that names the value and
// where it came from, and the system's random device left alone when a seed is given.

#include <QTest>

#include <cstdint>
#include <optional>

#include "window_program.hpp"

using challenges::gui::ChooseSeed;
using challenges::gui::SeedChoice;
using challenges::gui::SeedOrFresh;

using MaybeText = std::optional<QString>;
using MaybeSeed = std::optional<std::uint64_t>;

// Qt Test keeps table cells by metatype, so the optional types are declared before they serve as
// columns.
Q_DECLARE_METATYPE(MaybeText)
Q_DECLARE_METATYPE(MaybeSeed)

class WindowProgramTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void seedFollowsTheCoreRule_data();
  void seedFollowsTheCoreRule();
  void givenSeedNeverDrawsAFreshOne();
};

// An empty optional means the source was not given at all, which differs from a given text that is
// no seed.
void WindowProgramTest::seedFollowsTheCoreRule_data() {
  QTest::addColumn<MaybeText>("option");
  QTest::addColumn<MaybeText>("variable");
  QTest::addColumn<MaybeSeed>("seed");
  QTest::addColumn<QString>("error");
  const MaybeText none;
  // Neither a seed nor an error: the case in which SeedOrFresh, tested below, draws one.
  QTest::newRow("neither") << none << none << MaybeSeed{} << QString();
  QTest::newRow("--seed") << MaybeText("42") << none << MaybeSeed(42) << QString();
  QTest::newRow("the variable") << none << MaybeText("7") << MaybeSeed(7) << QString();
  QTest::newRow("--seed wins over the variable")
      << MaybeText("1") << MaybeText("2") << MaybeSeed(1) << QString();
  // This is 2^64 - 1, the last value a 64-bit seed holds; the "too large" row is one more and must
  // be refused, not wrapped round to 0.
  QTest::newRow("the largest") << MaybeText("18446744073709551615") << none << MaybeSeed(UINT64_MAX)
                               << QString();
  const QString values = QStringLiteral("; use a whole number from 0 to 18446744073709551615");
  // Blanks are not trimmed away, and the message quotes the text as typed so that they can be
  // seen.
  QTest::newRow("blanks around it")
      << MaybeText(" 5 ") << none << MaybeSeed{} << (R"(--seed: " 5 " is not a seed)" + values);
  QTest::newRow("a plus sign") << none << MaybeText("+5") << MaybeSeed{}
                               << (R"(CHALLENGES_SEED: "+5" is not a seed)" + values);
  QTest::newRow("too large") << MaybeText("18446744073709551616") << none << MaybeSeed{}
                             << (R"(--seed: "18446744073709551616" is not a seed)" + values);
  QTest::newRow("empty variable") << none << MaybeText("") << MaybeSeed{}
                                  << (R"(CHALLENGES_SEED: "" is not a seed)" + values);
  // A bad variable does not matter when --seed is given.
  QTest::newRow("bad variable under --seed")
      << MaybeText("3") << MaybeText("x") << MaybeSeed(3) << QString();
}

void WindowProgramTest::seedFollowsTheCoreRule() {
  QFETCH(MaybeText, option);
  QFETCH(MaybeText, variable);
  QFETCH(MaybeSeed, seed);
  QFETCH(QString, error);
  const SeedChoice choice = ChooseSeed(option, variable);
  // Both fields are compared in every row, so a refused text must also leave the seed empty, and
  // an accepted one must leave no error.
  QCOMPARE(choice.seed, seed);
  QCOMPARE(choice.error, error);
}

void WindowProgramTest::givenSeedNeverDrawsAFreshOne() {
  int drawn = 0;
  // Counts its calls and returns 99, which is none of the seeds given below, so the result shows
  // where it came from.
  const auto fresh = [&drawn] {
    ++drawn;
    return std::uint64_t{99};
  };
  QCOMPARE(SeedOrFresh(std::uint64_t{5}, fresh), std::uint64_t{5});
  // Zero is a seed like any other: testing the number instead of the optional would draw a fresh
  // one here.
  QCOMPARE(SeedOrFresh(std::uint64_t{0}, fresh), std::uint64_t{0});
  // Checked before the empty case, which is the one call that may raise the count, from 0 to 1.
  QCOMPARE(drawn, 0);
  QCOMPARE(SeedOrFresh(std::nullopt, fresh), std::uint64_t{99});
  QCOMPARE(drawn, 1);
}

// Runs on QCoreApplication alone, as no widget is made here.
QTEST_GUILESS_MAIN(WindowProgramTest)
#include "window_program_test.moc"
