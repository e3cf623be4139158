/*
 * Checks NamedMutex, a lock by name held across processes and kept as files in a "mirth" folder
 * under XDG_RUNTIME_DIR, which the fixture points at a fresh temporary folder. Create returns null
 * while the name is held by this process or another, and IsHeld reports that state without taking
 * the lock. A lock ends when its object is destroyed or its holder's process is killed. Names
 * compare with case, and path-like names still map to single files in that folder.
 */
#include "platform/NamedMutex.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "tests/common/ScopedEnvironment.h"
#include "tests/common/TempFolder.h"

namespace {

using platform::NamedMutex;

class NamedMutexTest : public ::testing::Test {
protected:
    TempFolder runtime_;
    // Members are built in declaration order, so the variable points at a folder that already
    // exists. They are destroyed in reverse, which restores the variable before the folder goes.
    ScopedEnvironment env_{"XDG_RUNTIME_DIR", runtime_.path()};
};

TEST_F(NamedMutexTest, HeldWithinOneProcessUntilDestroyed)
{
    EXPECT_FALSE(NamedMutex::IsHeld("KORVALDIS_t_app"));
    auto mutex = NamedMutex::Create("KORVALDIS_t_app");
    ASSERT_NE(mutex, nullptr);
    EXPECT_TRUE(NamedMutex::IsHeld("KORVALDIS_t_app"));
    EXPECT_FALSE(NamedMutex::IsHeld("KORVALDIS_t_menu"));
    // Names are compared with case, so the lowercase spelling is a different mutex.
    EXPECT_FALSE(NamedMutex::IsHeld("korvaldis_t_app"));
    // A second Create for a name this process already holds returns null, just as when another
    // process holds it.
    EXPECT_EQ(NamedMutex::Create("KORVALDIS_t_app"), nullptr);
    mutex.reset();
    EXPECT_FALSE(NamedMutex::IsHeld("KORVALDIS_t_app"));
    EXPECT_NE(NamedMutex::Create("KORVALDIS_t_app"), nullptr);
}

TEST_F(NamedMutexTest, SaysWhyWhenTheMutexCannotBeMadeAtAll)
{
    auto held = NamedMutex::Create("KORVALDIS_t_app");
    std::string problem;
    EXPECT_EQ(NamedMutex::Create("KORVALDIS_t_app", &problem), nullptr);
    EXPECT_EQ(problem, "");  // another holder: nothing wrong

    // An over-long name fails for a reason of its own, and Create writes that reason into problem.
    EXPECT_EQ(NamedMutex::Create(std::string(300, 'x'), &problem), nullptr);
    EXPECT_NE(problem.find("cannot be created"), std::string::npos) << problem;
}

TEST_F(NamedMutexTest, OddNamesStayInsideTheLockFolder)
{
    auto climbing = NamedMutex::Create("../../escape");
    auto slashed = NamedMutex::Create("Global\\a/b");
    ASSERT_NE(climbing, nullptr);
    ASSERT_NE(slashed, nullptr);
    EXPECT_TRUE(NamedMutex::IsHeld("../../escape"));
    EXPECT_FALSE(NamedMutex::IsHeld("..%2F..%2Fescape"));  // escapes cannot collide
    size_t files = 0;
    // Exactly two regular files must exist, both directly in the mirth folder, so neither name
    // made subfolders or reached outside it.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(runtime_.path())) {
        if (entry.is_regular_file()) {
            EXPECT_EQ(entry.path().parent_path(), std::filesystem::path(runtime_.path()) / "mirth");
            ++files;
        }
    }
    EXPECT_EQ(files, 2u);
}

TEST_F(NamedMutexTest, HeldAcrossProcessesAndReleasedWhenTheHolderDies)
{
    int ready[2];
    // The pipe makes the parent wait until the child has tried Create. The child writes an answer
    // whatever the outcome, so the parent's read always returns.
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto mutex = NamedMutex::Create("COMMON_INSTALL_MUTEX");
        char answer = mutex ? 'y' : 'n';
        (void)!::write(ready[1], &answer, 1);
        // The child waits here, holding the lock, until the parent kills it.
        for (;;)
            ::pause();
    }
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    EXPECT_TRUE(NamedMutex::IsHeld("COMMON_INSTALL_MUTEX"));
    EXPECT_EQ(NamedMutex::Create("COMMON_INSTALL_MUTEX"), nullptr);

    // Killed, not exited: the lock must not depend on any cleanup by the holder.
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // After waitpid the holder is gone, so the name must be free and can be taken at once.
    EXPECT_FALSE(NamedMutex::IsHeld("COMMON_INSTALL_MUTEX"));
    EXPECT_NE(NamedMutex::Create("COMMON_INSTALL_MUTEX"), nullptr);
}

}  // namespace
