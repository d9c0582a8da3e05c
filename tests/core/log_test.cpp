// The log stays bounded however long the game runs: first and latest lines kept, the rest
// counted, and a line written every frame folded into one.
#include "engine/core/log.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <string>

namespace ws {
namespace {

std::size_t heapInUse() { return mallinfo2().uordblks; }

TEST(Log, AMillionLinesKeepTheFirstAndTheLatestInBoundedMemory) {
  Log log;
  log.setEcho(false);
  constexpr std::size_t kLines = 1000000;
  std::size_t heapAfterFill = 0;
  for (std::size_t i = 0; i < kLines; ++i) {
    log.info("Current level: " + std::to_string(i));
    if (i + 1 == 2 * (Log::kFirstLines + Log::kLatestLines)) heapAfterFill = heapInUse();
  }
  const auto lines = log.lines();
  ASSERT_EQ(lines.size(), Log::kFirstLines + Log::kLatestLines);
  EXPECT_EQ(log.count(), kLines);
  EXPECT_EQ(log.dropped(), kLines - lines.size());
  EXPECT_EQ(log.gapAt(), Log::kFirstLines);
  EXPECT_EQ(lines.front().text, "Current level: 0");
  EXPECT_EQ(lines[Log::kFirstLines - 1].text,
            "Current level: " + std::to_string(Log::kFirstLines - 1));
  EXPECT_EQ(lines[Log::kFirstLines].text,
            "Current level: " + std::to_string(kLines - Log::kLatestLines));
  EXPECT_EQ(lines.back().text, "Current level: " + std::to_string(kLines - 1));
  // Once full, the log holds its size: the heap grows by far less than the lines written.
  EXPECT_LT(heapInUse(), heapAfterFill + (256u << 10));
}

TEST(Log, ALineWrittenAgainAndAgainIsOneLineWithItsCount) {
  Log log;
  log.setEcho(false);
  log.warning("start");
  for (int i = 0; i < 100000; ++i) log.info("calisiyor");
  log.info("calisiyor");
  log.warning("calisiyor");  // another level is another line
  log.info("end");
  const auto lines = log.lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1].text, "calisiyor");
  EXPECT_EQ(lines[1].repeats, 100001u);
  EXPECT_EQ(lines[2].repeats, 1u);
  EXPECT_EQ(lines[3].seq, 100003u);
  EXPECT_EQ(log.written(), 100004u);
  EXPECT_EQ(log.count(), 4u);
  EXPECT_EQ(log.dropped(), 0u);
}

TEST(Log, SmallLimitsLeaveOutTheMiddle) {
  Log log;
  log.setEcho(false);
  log.setLimits(2, 3);
  for (const char* text : {"a", "b", "c", "d", "d", "e", "f", "g"}) log.info(text);
  const auto lines = log.lines();
  ASSERT_EQ(lines.size(), 5u);
  std::string kept;
  for (const auto& line : lines) kept += line.text;
  EXPECT_EQ(kept, "abefg");
  EXPECT_EQ(log.dropped(), 2u);  // c and the folded d
  EXPECT_EQ(log.gapAt(), 2u);
}

}  // namespace
}  // namespace ws
