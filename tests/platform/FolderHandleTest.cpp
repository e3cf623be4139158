/*
 * Checks FolderHandle, which opens one folder and answers Kind, RemoveFile, RemoveEmptyFolder,
 * List and CreateFolders for relative names below it, and the separate ResolvedPath function. The
 * fixture builds install with real/sub/file.txt and two directory links to an outside folder
 * holding files, then opens install before each test. Names that pass through a link, name the
 * folder itself or climb out must report Other and change nothing. Real folders are walked,
 * listed, created and emptied normally. ResolvedPath is checked on its own for dots, links,
 * missing components and relative input.
 */
#include "platform/FolderHandle.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/FolderWalk.h"
#include "tests/common/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using platform::PathKind;

// An install folder with a link to an outside folder planted at every level a walk passes.
class FolderHandleTest : public testing::Test {
protected:
    void SetUp() override
    {
        // outside holds files at two depths, so a walk through either link could reach one in
        // outside or in outside/deep.
        fs::create_directories(root.Native("outside/deep"));
        root.WriteText("outside/secret.txt", "keep");
        root.WriteText("outside/deep/secret.txt", "keep");
        fs::create_directories(root.Native("install/real/sub"));
        root.WriteText("install/real/sub/file.txt", "x");
        // One link sits directly in install and one a level down in real, so refusal is checked at
        // the first component and at a later one.
        fs::create_directory_symlink(root.Native("outside"), root.Native("install/link"));
        fs::create_directory_symlink(root.Native("outside"), root.Native("install/real/link"));
        // A fatal failure here stops the test before its body runs.
        ASSERT_TRUE(folder.Open(root.Engine("install")));
    }

    TempFolder root;
    platform::FolderHandle folder;
};

TEST_F(FolderHandleTest, LinksAtAnyComponentAreNeverFollowed)
{
    // The last name uses forward slashes, so links are refused whichever separator leads to them.
    const char* throughLinks[] = {"link\\secret.txt", "link\\deep\\secret.txt", "real\\link\\secret.txt",
                                  "real\\link\\deep\\secret.txt", "link/deep/secret.txt"};
    for (const char* path : throughLinks) {
        // A name through a link reports Other, as a link itself does, rather than the kind of what
        // it points at.
        EXPECT_EQ(folder.Kind(path), PathKind::Other) << path;
        EXPECT_FALSE(folder.RemoveFile(path)) << path;
        EXPECT_FALSE(folder.RemoveEmptyFolder(path)) << path;
        std::vector<platform::FolderEntry> entries;
        EXPECT_FALSE(folder.List(path, entries)) << path;
        std::vector<std::string> created;
        // created lists what was made; staying empty shows the refusal came before any folder was
        // created.
        EXPECT_FALSE(folder.CreateFolders(std::string(path) + "\\new", created)) << path;
        EXPECT_TRUE(created.empty()) << path;
    }
    EXPECT_EQ(root.ReadText("outside/secret.txt"), "keep");
    EXPECT_EQ(root.ReadText("outside/deep/secret.txt"), "keep");
    EXPECT_FALSE(fs::exists(root.Native("outside/secret.txt/new")));
    // A link itself is removed as a link; its target stays.
    EXPECT_EQ(folder.Kind("link"), PathKind::Other);
    // RemoveFile accepts a link and unlinks it without touching outside.
    EXPECT_TRUE(folder.RemoveFile("link"));
    EXPECT_FALSE(fs::exists(root.Native("install/link")));
    EXPECT_TRUE(fs::exists(root.Native("outside/secret.txt")));
}

TEST_F(FolderHandleTest, NamesOutsideOrOfTheFolderItselfAreRefused)
{
    // The empty name and "." name the opened folder, and ".." and the climbing names leave it.
    // "real\.\sub" is refused even though it stays inside, so a "." component is refused anywhere.
    for (const char* path : {"", ".", "..", "..\\outside\\secret.txt", "real\\..\\..\\outside\\secret.txt", "real\\.\\sub"}) {
        EXPECT_EQ(folder.Kind(path), PathKind::Other) << path;
        EXPECT_FALSE(folder.RemoveFile(path)) << path;
        EXPECT_FALSE(folder.RemoveEmptyFolder(path)) << path;
    }
    EXPECT_EQ(root.ReadText("outside/secret.txt"), "keep");
    EXPECT_TRUE(fs::exists(root.Native("install/real/sub/file.txt")));
}

TEST_F(FolderHandleTest, WalksRealFoldersAndRemovesOnlyWhatIsAsked)
{
    EXPECT_EQ(folder.Kind("real\\sub\\file.txt"), PathKind::File);
    EXPECT_EQ(folder.Kind("real\\sub"), PathKind::Folder);
    EXPECT_EQ(folder.Kind("real\\missing\\file.txt"), PathKind::Missing);
    EXPECT_FALSE(folder.RemoveFile("real\\sub"));              // a folder is no file
    EXPECT_FALSE(folder.RemoveEmptyFolder("real\\sub"));       // not empty
    EXPECT_TRUE(folder.RemoveFile("real\\sub\\file.txt"));
    EXPECT_TRUE(folder.RemoveEmptyFolder("real\\sub"));
    std::vector<platform::FolderEntry> entries;
    // An empty name lists the opened folder. After the removals only link, reported as Other
    // rather than followed, and real remain.
    ASSERT_TRUE(folder.List({}, entries));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "link");
    EXPECT_EQ(entries[0].kind, PathKind::Other);
    EXPECT_EQ(entries[1].name, "real");
    EXPECT_EQ(entries[1].kind, PathKind::Folder);
}

TEST_F(FolderHandleTest, CreatesDeepFoldersUpToTheDepthLimit)
{
    std::string deepest;
    // Builds "d\d\...\d" with exactly kMaxDepth components; a depth of 3 would give "d\d\d".
    for (int i = 0; i < platform::FolderHandle::kMaxDepth; ++i)
        deepest += (i ? "\\" : "") + std::string("d");
    std::vector<std::string> created;
    ASSERT_TRUE(folder.CreateFolders(deepest, created));
    // There is one entry per level, each the path down to that level, running from "d" to the full
    // name.
    EXPECT_EQ(created.size(), static_cast<size_t>(platform::FolderHandle::kMaxDepth));
    EXPECT_EQ(created.front(), "d");
    EXPECT_EQ(created.back(), deepest);
    EXPECT_EQ(folder.Kind(deepest), PathKind::Folder);
    created.clear();
    // One level past the limit is refused before any folder is made.
    EXPECT_FALSE(folder.CreateFolders(deepest + "\\d", created));
    EXPECT_TRUE(created.empty());
    // A file in the way stops the walk.
    created.clear();
    EXPECT_FALSE(folder.CreateFolders("real\\sub\\file.txt\\x", created));
}

TEST_F(FolderHandleTest, OpeningALinkOrAFileFails)
{
    platform::FolderHandle other;
    // Open refuses a link, even one to a real folder, as well as a file and a missing name.
    EXPECT_FALSE(other.Open(root.Engine("install/link")));
    EXPECT_FALSE(other.Open(root.Engine("outside/secret.txt")));
    EXPECT_FALSE(other.Open(root.Engine("missing")));
}

// The folder as the system sees it, however it is written.
TEST(ResolvedPath, DotsLinksAndMissingPartsResolve)
{
    TempFolder root;
    fs::create_directories(root.Native("a/b"));
    fs::create_directory_symlink(root.Native("a"), root.Native("link"));
    // Each form below must come out as the resolved engine form of a: dots, a link, and missing
    // components undone by ".." all collapse into it.
    const std::string a = platform::ResolvedPath(root.Engine("a"));
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(platform::ResolvedPath(root.Engine("a") + "\\."), a);
    EXPECT_EQ(platform::ResolvedPath(root.Engine("a") + "\\b\\.."), a);
    EXPECT_EQ(platform::ResolvedPath(root.Engine("link")), a);
    EXPECT_EQ(platform::ResolvedPath(root.Engine("a") + "\\new\\..\\."), a);
    // A missing tail that no ".." undoes is kept as written after the resolved existing part.
    EXPECT_EQ(platform::ResolvedPath(root.Engine("a") + "\\new\\x"), a + "\\new\\x");
    EXPECT_EQ(platform::ResolvedPath("\\."), "\\");
    // ".." at the root stays at the root, and a relative name resolves to empty.
    EXPECT_EQ(platform::ResolvedPath("\\..\\.."), "\\");
    EXPECT_EQ(platform::ResolvedPath("relative"), "");
}

}  // namespace
