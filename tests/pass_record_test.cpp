// The record of the pack files that passed the checker: it vouches for a file only with the same
// name, size, time and bytes, under the same checker and program; its text reads back as written,
// and a text it did not write reads as no record at all.

#include "packs/pass_record.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "packs/pack_checker.hpp"

namespace challenges::packs {
namespace {

const FileStamp Stamp{224516, 1798171721914, 0x84f46e158a2e666aULL};

TEST(PassRecord, VouchesOnlyForTheSameFileUnderTheSameChecker) {
  PassRecord record;
  record.Note("large.json", Stamp, 0x29c7afbd03382670ULL);
  const PassRecord::Passed* vouched = record.Vouches("large.json", Stamp);
  ASSERT_NE(vouched, nullptr);
  EXPECT_EQ(vouched->packDigest, 0x29c7afbd03382670ULL);

  struct Case {
    const char* name;
    std::string file;
    FileStamp stamp;
  };
  const std::vector<Case> changed{
      {"another size", "large.json", {Stamp.size + 1, Stamp.modified, Stamp.digest}},
      {"another time", "large.json", {Stamp.size, Stamp.modified - 1, Stamp.digest}},
      {"other bytes", "large.json", {Stamp.size, Stamp.modified, Stamp.digest ^ 1U}},
      {"another name", "Large.json", Stamp},
  };
  for (const Case& c : changed) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(record.Vouches(c.file, c.stamp), nullptr);
  }

  // A record of another checker or another program reads, and vouches for nothing.
  const std::string text = record.Text();
  const std::string versions = "checker " + std::to_string(CheckerVersion) + " ";
  ASSERT_NE(text.find(versions), std::string::npos);
  for (const std::string& other : {"checker " + std::to_string(CheckerVersion - 1) + " ",
                                   "checker " + std::to_string(CheckerVersion + 1) + " "}) {
    std::string older = text;
    older.replace(older.find(versions), versions.size(), other);
    const std::optional<PassRecord> read = PassRecord::Parse(older);
    ASSERT_TRUE(read.has_value());
    EXPECT_FALSE(read->Current());
    EXPECT_EQ(read->Vouches("large.json", Stamp), nullptr);
  }
  std::string otherProgram = text;
  const std::size_t program = text.find(versions) + versions.size();
  otherProgram.replace(program, text.find('\n', program) - program, "0.9.0");
  ASSERT_TRUE(PassRecord::Parse(otherProgram).has_value());
  EXPECT_EQ(PassRecord::Parse(otherProgram)->Vouches("large.json", Stamp), nullptr);
}

TEST(PassRecord, TextReadsBackAsWritten) {
  PassRecord record;
  record.Note("zz.json", {1, -5, 0}, 7);
  record.Note("a b.json", Stamp, 0xffffffffffffffffULL);
  record.Note("farm.json", {10, 20, 30}, 40);
  record.Note("farm.json", {11, 21, 31}, 41);  // the same name again: the later one counts
  const std::string text = record.Text();
  EXPECT_EQ(text.substr(text.find('\n', text.find('\n') + 1) + 1),
            "84f46e158a2e666a 224516 1798171721914 ffffffffffffffff a b.json\n"
            "000000000000001f 11 21 0000000000000029 farm.json\n"
            "0000000000000000 1 -5 0000000000000007 zz.json\n");
  const std::optional<PassRecord> read = PassRecord::Parse(text);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, record);
  EXPECT_TRUE(read->Current());

  // A name that a line cannot hold is left out, and that file is checked every time.
  record.Note("two\nlines.json", Stamp, 0);
  EXPECT_EQ(record.Text(), text);
}

TEST(PassRecord, ATextItDidNotWriteIsNoRecord) {
  PassRecord record;
  record.Note("a.json", {10, 20, 30}, 40);
  record.Note("b.json", {11, 21, 31}, 41);
  const std::string text = record.Text();
  const std::size_t files = text.find('\n', text.find('\n') + 1) + 1;
  const std::string head = text.substr(0, files);
  const std::string first = "000000000000001e 10 20 0000000000000028 a.json\n";
  const std::string second = "000000000000001f 11 21 0000000000000029 b.json\n";
  ASSERT_EQ(text, head + first + second);
  const std::vector<std::pair<const char*, std::string>> cases{
      {"nothing", ""},
      {"another heading", "challenges-packs-passed 2\n" + text.substr(text.find('\n') + 1)},
      {"no versions", text.substr(0, text.find('\n') + 1)},
      {"cut inside a line", text.substr(0, text.size() - 3)},
      {"no line feed at the end", text.substr(0, text.size() - 1)},
      {"the lines out of order", head + second + first},
      {"a name twice", head + first + first},
      {"a digest too short", head + first.substr(1)},
      {"a size that is no number", head + "000000000000001e ten 20 0000000000000028 a.json\n"},
      {"a size with a sign", head + "000000000000001e +10 20 0000000000000028 a.json\n"},
      {"no name", head + "000000000000001e 10 20 0000000000000028 \n"},
      {"no pack digest", head + "000000000000001e 10 20 a.json\n"},
      {"two blanks", head + "000000000000001e  10 20 0000000000000028 a.json\n"},
      {"a carriage return", head + "000000000000001e 10 20 0000000000000028 a.json\r\n"},
  };
  for (const auto& [name, broken] : cases) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(PassRecord::Parse(broken).has_value());
  }
}

TEST(PassRecord, TheDigestOfAFileMovesWithEveryByte) {
  // Long enough for whole words and bytes left over; each byte changed at its place in turn, and
  // the bytes of two words swapped, change the digest.
  const std::string text = "{\"format\": 1, \"id\": \"farm-life\"}\n";
  const std::uint64_t digest = FileDigest(text);
  for (std::size_t at = 0; at < text.size(); ++at) {
    std::string changed = text;
    changed[at] = static_cast<char>(changed[at] ^ 0x20);
    EXPECT_NE(FileDigest(changed), digest) << "byte " << at;
  }
  EXPECT_NE(FileDigest(text.substr(8, 8) + text.substr(0, 8) + text.substr(16)), digest);
  EXPECT_NE(FileDigest(text + " "), digest);
  EXPECT_NE(FileDigest(""), FileDigest(std::string(1, '\0')));
}

}  // namespace
}  // namespace challenges::packs
