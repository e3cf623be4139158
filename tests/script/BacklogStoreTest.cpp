// The backlog's store fed by the message window: what each <KW> keeps, the ring of 100 and
// the page parked at <WinClear>.
#include <gtest/gtest.h>

#include <string>

#include "game/script/BacklogStore.h"
#include "tests/script/WindowFixture.h"

namespace {

struct StoreFixture : WindowFixture {
    BacklogStore store;
    StoreFixture() { window->UseBacklog(&store); }

    static std::string Text(TextPageView page) { return RecordingBacklog::TextOf(page); }
    std::string TextAt(int position) const { return Text(store.At(position).Page()); }
};

constexpr const char* kMina = "\x81\x79\x83\x7e\x83\x69\x81\x7a";  // "【ミナ】"

}  // namespace

TEST(BacklogStore, AKeywordKeepsOnlyTheTextSinceThePreviousOneLaidOutAfresh)
{
    StoreFixture f;
    f.Run({kMina, "<SndPlay voice02,v001.ogg>", "First", "<KW>", "second", "<CR>", "third", "<KW>"});
    ASSERT_EQ(f.store.Count(), 2);
    EXPECT_EQ(f.TextAt(0), "First");
    EXPECT_EQ(f.TextAt(1), "second\nthird");
    const TextPageView page = f.store.At(1).Page();
    // Moved to the start of its own page: the first glyph opens the first line.
    EXPECT_EQ(page.Glyph(0).x, 0);
    EXPECT_EQ(page.Glyph(0).y, 9);
    EXPECT_EQ(page.Glyph(7).x, 0);  // "third" on the second line
    EXPECT_GT(page.Glyph(7).y, page.Glyph(0).y);
    EXPECT_EQ(page.TextRight(), 6 * 9);  // "second", the longer line
    EXPECT_EQ(page.Speaker(), "\x83\x7e\x83\x69");
    EXPECT_EQ(page.SpeakerIndex(), 1);
    EXPECT_EQ(page.VoiceName(1), "v001.ogg");
    EXPECT_EQ(f.store.At(1).window, 0);
}

TEST(BacklogStore, TheHundredAndFirstMessageReplacesTheOldest)
{
    StoreFixture f;
    for (int i = 1; i <= 101; ++i) f.Run({"m" + std::to_string(i), "<KW>", "<WinClear>"});
    EXPECT_EQ(f.store.Count(), BacklogStore::kCapacity);
    EXPECT_EQ(f.store.WriteIndex(), 1);
    EXPECT_EQ(f.TextAt(0), "m2");
    EXPECT_EQ(f.TextAt(98), "m100");
    EXPECT_EQ(f.TextAt(99), "m101");
    // The oldest now sits in the slot the next message takes; the range wraps round the ring.
    EXPECT_EQ(f.store.SlotOf(0), 1);
    EXPECT_EQ(f.store.SlotOf(98), 99);
    EXPECT_EQ(f.store.SlotOf(99), 0);
}

TEST(BacklogStore, AClearedPageIsParkedInTheFreeSlotButNeverOverTheOldestMessage)
{
    StoreFixture f;
    f.Run({"one", "<KW>", "two", "<WinClear>"});
    EXPECT_EQ(f.store.Count(), 1);
    EXPECT_EQ(f.Text(f.store.Slot(f.store.WriteIndex()).Page()), "onetwo");
    f.Run({"three", "<KW>"});
    EXPECT_EQ(f.store.Count(), 2);
    EXPECT_EQ(f.TextAt(1), "three");

    for (int i = 0; i < 98; ++i) f.Run({"x", "<KW>"});
    ASSERT_EQ(f.store.Count(), BacklogStore::kCapacity);
    f.Run({"tail", "<WinClear>"});
    EXPECT_EQ(f.TextAt(0), "one");
    EXPECT_EQ(f.store.Count(), BacklogStore::kCapacity);
}

TEST(BacklogStore, AStoryStartEmptiesIt)
{
    StoreFixture f;
    f.Run({"one", "<KW>"});
    f.window->StartStory(*f.context);
    EXPECT_EQ(f.store.Count(), 0);
    EXPECT_EQ(f.store.WriteIndex(), 0);
}
