// MoviePlay in the running game: the story waits while the movie owns the window (a golden
// frame of a movie picture, letterboxed) and goes on at its end; a missing movie, a name that
// leaves the movie folder and the skip-movies setting all let the story go straight on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/movies/FfmpegMovieDecoders.h"
#include "tests/common/GoldenFrame.h"
#include "tests/engine/GoldenRun.h"
#include "tests/engine/TestInstall.h"

namespace {

constexpr uint32_t kNextScene = 0xFAFAD2;

// A dark blue scene, the movie, then a light scene.
std::string StoryPlaying(const std::string& movie)
{
    return "<BgSetColor 0,0,96>\r\n<UpDate>\r\n<MoviePlay " + movie +
           ">\r\n<BgSetColor 250,250,210>\r\n<UpDate>\r\n<KW>\r\n#\r\n";
}

struct MovieRun {
    platform::HeadlessHost host;
    platform::FfmpegMovieDecoders movies;

    explicit MovieRun(const TestInstall& install)
    {
        host.UseMovies(&movies);
        std::filesystem::create_directories(install.folder().Native("Movie"));
        std::filesystem::copy_file(std::string(MIRTH_SOUND_DATA) + "/four-colours.avi",
                                   install.folder().Native("Movie/four-colours.avi"));
    }
};

uint32_t Centre(const std::vector<uint32_t>& picture)
{
    return picture[300 * 800 + 400];
}

}  // namespace

TEST(MoviePlayTest, TheStoryWaitsForTheMovieWhoseFrameMatchesItsGoldenPicture)
{
    TestInstall install({{"main.txt", StoryPlaying("four-colours.avi")}});
    MovieRun run(install);
    // The movie runs 400 ms, twelve or thirteen frames from the one after MoviePlay.
    const auto pictures = RunStoryAndCapture(run.host, {6, 12, 24});
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_TRUE(MatchesGoldenFrame(RgbView(pictures.at(6), 800, 600), GoldenFramePath("engine/movie-frame.png")));
    EXPECT_EQ(Centre(pictures.at(12)), 0xDCC83Cu);  // its last picture
    EXPECT_EQ(Centre(pictures.at(24)), kNextScene);
    EXPECT_TRUE(run.host.boxes().shown().empty());
}

TEST(MoviePlayTest, NoMovieToPlayLetsTheStoryGoStraightOn)
{
    const struct {
        const char* movie;
        bool skipMovies;
        bool missingBox;
    } cases[] = {
        {"missing.avi", false, true},
        {"..\\Movie\\four-colours.avi", false, false},  // refused: it leaves the movie folder
        {"four-colours.avi", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.movie);
        TestInstall install({{"main.txt", StoryPlaying(c.movie)}});
        MovieRun run(install);
        if (c.skipMovies) {
            std::filesystem::create_directories(install.folder().Native("sys"));
            install.folder().WriteText("sys/setting.ini", "ムービーの読み飛ばし=ON\r\n");
        }
        const auto pictures = RunStoryAndCapture(run.host, {6});
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(Centre(pictures.at(6)), kNextScene);
        const auto& boxes = run.host.boxes().shown();
        ASSERT_EQ(boxes.size(), c.missingBox ? 1u : 0u);
        if (c.missingBox) {
            EXPECT_EQ(boxes[0].text, "ムービーファイルが見当たりません。");
            EXPECT_EQ(boxes[0].caption, "ERROR");
        }
    }
}
