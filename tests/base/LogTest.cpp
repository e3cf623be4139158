// Line format, the 247-byte cut and the two output modes of the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "game/base/CLog.h"
#include "platform/Files.h"
#include "tests/common/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class LogTest : public ::testing::Test {
protected:
    // Each test gets its own empty folder; the log file inside it exists only once a line is
    // written.
    void SetUp() override { ASSERT_FALSE(temp.path().empty()); }

    // The log is given the file in engine path form, converted from the native temporary path.
    std::string EngineFile() const { return platform::EnginePath(file.string()); }
    std::string Contents() const
    {
        // Binary mode, so line feeds are read back byte for byte.
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempFolder temp;
    fs::path folder = temp.path();
    fs::path file = folder / "errorlog.txt";
};

TEST_F(LogTest, LineCarriesDateTimeAndMessage)
{
    char message[64];
    std::snprintf(message, sizeof message, "Flip %x", 0x887601c2u);
    EXPECT_EQ(CLog::BuildLine(message, 12, 31, 2005, 23, 59, 58), "12/31/05 23:59:58 : Flip 887601c2\n");
    // The year shows as two digits and every field is zero-padded to two: 2010 becomes 10, 1
    // becomes 01.
    EXPECT_EQ(CLog::BuildLine("x", 1, 2, 2010, 3, 4, 5), "01/02/10 03:04:05 : x\n");
}

TEST_F(LogTest, LongLineIsCutToTwoHundredFortySevenBytes)
{
    // The prefix "01/01/00 00:00:00 : " is 20 bytes, so 300 message bytes overflow the limit and
    // the line is cut; 20 + 226 + 1 line feed is exactly 247.
    std::string line = CLog::BuildLine(std::string(300, 'a'), 1, 1, 2000, 0, 0, 0);
    EXPECT_EQ(line.size(), 247u);
    EXPECT_EQ(line.back(), 'a');  // the cut takes the line feed too
    EXPECT_EQ(CLog::BuildLine(std::string(226, 'a'), 1, 1, 2000, 0, 0, 0).size(), 247u);
}

TEST_F(LogTest, FormatCutsTheMessageToFourHundredNinetyNineBytes)
{
    CLog log(EngineFile());
    std::string big(600, 'b');
    // Format still returns 0 when it truncates; 499 of the 600 bytes remain.
    EXPECT_EQ(log.Format("%s", big.c_str()), 0);
    EXPECT_EQ(log.GetLastMessage(), std::string(499, 'b'));
    // FormatInt replaces the remembered message with the number as text.
    log.FormatInt(-42);
    EXPECT_EQ(log.GetLastMessage(), "-42");
}

TEST_F(LogTest, ModeZeroOnlyRemembers)
{
    CLog log(EngineFile());
    log.Format("CreateWindow");
    EXPECT_EQ(log.GetLastMessage(), "CreateWindow");
    // In mode 0 nothing is written, so the file is never created.
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(LogTest, ModeOneAppendsStampedLines)
{
    CLog log(EngineFile());
    log.SetMode(1);
    log.Format("first %d", 1);
    log.Format("%s", std::string(300, 'c').c_str());
    std::string text = Contents();
    size_t firstEnd = text.find('\n');
    ASSERT_NE(firstEnd, std::string::npos);
    // 17 bytes of date and time, then " : ", the message and a line feed.
    EXPECT_EQ(text.substr(17, firstEnd + 1 - 17), " : first 1\n");
    // The 300-byte line is written cut to 247 bytes, without its line feed.
    EXPECT_EQ(text.size() - (firstEnd + 1), 247u);
}

TEST_F(LogTest, UnwritableFileIsSkippedQuietly)
{
    // The folder "missing" does not exist, so the file cannot be opened; Format still returns 0
    // and remembers the message.
    CLog log(platform::EnginePath((folder / "missing" / "errorlog.txt").string()));
    log.SetMode(1);
    EXPECT_EQ(log.Format("lost"), 0);
    EXPECT_EQ(log.GetLastMessage(), "lost");
}

TEST_F(LogTest, ConcurrentWritersKeepWholeLines)
{
    CLog log(EngineFile());
    log.SetMode(1);
    auto writer = [&log](char c) {
        for (int i = 0; i < 200; ++i)
            log.Format("%s", std::string(40, c).c_str());
    };
    std::thread a(writer, 'a'), b(writer, 'b');
    a.join();
    b.join();
    std::istringstream lines(Contents());
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        // Skips the 20-byte stamp prefix; any mixing of the two writers' output would spoil a
        // 40-letter body.
        std::string body = line.substr(20);
        ASSERT_TRUE(body == std::string(40, 'a') || body == std::string(40, 'b')) << line;
    }
    // Two writers of 200 lines each: none lost and none merged.
    EXPECT_EQ(count, 400);
}

}  // namespace
