// Dispatch order, compaction, capacity and the modal bands of the listener list.
#include <gtest/gtest.h>

#include <functional>
#include <future>  // and its durations: <chrono> itself does not build with Shift-JIS literals
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/base/CWindowListenerList.h"

namespace {

// Names of listeners in the order their WndProc ran, cleared in SetUp.
std::vector<std::string> g_seen;

class RecordingListener : public CWindowListener {
public:
    explicit RecordingListener(std::string label, LRESULT result = 0) : result_(result) { listenerName = std::move(label); }

    // Records its name, runs the test's hook if one is set, and returns the fixed result given at
    // construction.
    LRESULT WndProc(HWND, UINT message, WPARAM, LPARAM) override
    {
        g_seen.push_back(listenerName);
        if (onMessage)
            onMessage(message);
        return result_;
    }

    std::function<void(UINT)> onMessage;

private:
    LRESULT result_;
};

class WindowListenerListTest : public ::testing::Test {
protected:
    void SetUp() override { g_seen.clear(); }
    // Dispatches with a null window and zero parameters; WM_USER unless a test names another
    // message.
    LRESULT Send(UINT message = WM_USER) { return list.Dispatch(nullptr, message, 0, 0); }
    CWindowListenerList list;
};

TEST_F(WindowListenerListTest, RegistrationOrderAndFirstNonzeroResultWins)
{
    RecordingListener a("a"), b("b", 7), c("c");
    list.Register(&a, 0);
    list.Register(&b, 0);
    list.Register(&c, 0);
    // b returns 7, so dispatch stops there and c never sees the message.
    EXPECT_EQ(Send(), 7);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"a", "b"}));

    g_seen.clear();
    // A disabled listener is passed over; with no nonzero result the dispatch returns 0.
    b.disabled = 1;
    EXPECT_EQ(Send(), 0);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"a", "c"}));
}

TEST_F(WindowListenerListTest, RemovalTakesEffectAtTheEndOfTheDispatch)
{
    RecordingListener a("a"), b("b"), c("c");
    list.Register(&a, 0);
    list.Register(&b, 0);
    list.Register(&c, 0);
    // c asks to leave while a's WndProc runs and is already skipped later in the same walk; the
    // entries of b and c are erased when the walk ends, leaving only a.
    a.onMessage = [&](UINT) { c.RequestRemoval(); };
    b.disabled = 1;
    b.RequestRemoval();
    Send();
    EXPECT_EQ(g_seen, (std::vector<std::string>{"a"}));
    EXPECT_EQ(list.GetRegisteredCount(), 1);
    EXPECT_EQ(list.Contains(&b), 0);
    EXPECT_EQ(b.IsRemovalPending(), 0);
    EXPECT_EQ(b.disabled, 0);  // a non-system listener leaves enabled
}

TEST_F(WindowListenerListTest, SystemListenerKeepsItsDisabledFlagWhenRemoved)
{
    RecordingListener sys("sys");
    // Registered with 1 as a system listener, whose disabled flag survives removal, unlike an
    // ordinary one.
    list.Register(&sys, 1);
    sys.disabled = 1;
    sys.RequestRemoval();
    Send();
    EXPECT_EQ(list.Contains(&sys), 0);
    EXPECT_EQ(sys.disabled, 1);
}

TEST_F(WindowListenerListTest, RegisteringAgainBeforeCompactionCancelsTheRemoval)
{
    RecordingListener a("a");
    EXPECT_EQ(list.Register(&a, 0), 1);
    a.RequestRemoval();
    // Registering a listener with a pending removal returns 1, adds no second entry and cancels
    // the removal.
    EXPECT_EQ(list.Register(&a, 0), 1);
    EXPECT_EQ(list.GetRegisteredCount(), 1);
    Send();
    EXPECT_EQ(g_seen, (std::vector<std::string>{"a"}));
    EXPECT_EQ(list.Contains(&a), 1);
}

TEST_F(WindowListenerListTest, CapacityIsTwoHundredFiftySixListeners)
{
    std::vector<std::unique_ptr<RecordingListener>> listeners;
    for (int i = 0; i < 257; ++i)
        listeners.push_back(std::make_unique<RecordingListener>("l"));
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(list.Register(listeners[i].get(), 0), 1) << i;
    // The 257th registration fails with 0; once a dispatch has compacted one removal, a slot is
    // free again.
    EXPECT_EQ(list.Register(listeners[256].get(), 0), 0);
    EXPECT_EQ(list.GetRegisteredCount(), 256);
    Send();
    EXPECT_EQ(g_seen.size(), 256u);

    listeners[0]->RequestRemoval();
    Send();
    EXPECT_EQ(list.Register(listeners[256].get(), 0), 1);
}

TEST_F(WindowListenerListTest, ModalBandDisablesOrdinaryListenersButNeverSystemOnes)
{
    RecordingListener sys("sys"), menu("menu"), game("game"), overlay("overlay");
    menu.group = 0x70000000;
    overlay.group = 0x90000000;
    list.Register(&sys, 1);
    list.Register(&menu, 0);
    list.Register(&game, 0);
    list.Register(&overlay, 0);

    // The full group range disables every ordinary listener, but sys, registered as a system
    // listener, still runs.
    EXPECT_EQ(list.SetDisabledByGroup(0, 0xFFFFFFFF, 1), 0);
    Send();
    EXPECT_EQ(g_seen, (std::vector<std::string>{"sys"}));

    g_seen.clear();
    // Re-enabling only group 0x80000000 brings back game, the one listener in that group; menu and
    // overlay stay disabled.
    list.SetDisabledByGroup(0x80000000, 0x80000000, 0);
    Send();
    EXPECT_EQ(g_seen, (std::vector<std::string>{"sys", "game"}));
}

TEST_F(WindowListenerListTest, ListenerRegisteredDuringDispatchJoinsTheWalk)
{
    RecordingListener a("a"), late("late");
    a.onMessage = [&](UINT) { list.Register(&late, 0); };
    list.Register(&a, 0);
    Send();
    // late is appended during the walk and is called in the same dispatch.
    EXPECT_EQ(g_seen, (std::vector<std::string>{"a", "late"}));
}

// A modal box inside a WndProc keeps messages flowing: the inner dispatch must not erase
// listeners the outer walk still stands on.
TEST_F(WindowListenerListTest, NestedDispatchDefersCompactionToTheOuterWalk)
{
    RecordingListener modal("modal"), leaving("leaving"), after("after");
    modal.onMessage = [&](UINT message) {
        if (message != WM_USER)
            return;
        leaving.RequestRemoval();
        list.Dispatch(nullptr, WM_PAINT, 0, 0);
        // The inner dispatch leaves the entry in place; leaving is erased only when the outer walk
        // ends.
        EXPECT_EQ(list.Contains(&leaving), 1);
    };
    list.Register(&modal, 0);
    list.Register(&leaving, 0);
    list.Register(&after, 0);
    Send();
    // The inner dispatch runs modal and after, with leaving already skipped; the outer walk then
    // resumes and reaches after again.
    EXPECT_EQ(g_seen, (std::vector<std::string>{"modal", "modal", "after", "after"}));
    EXPECT_EQ(list.Contains(&leaving), 0);
}

TEST_F(WindowListenerListTest, ListenerMayRegisterAnotherAndDispatchAgainFromItsWndProc)
{
    RecordingListener box("box"), button("button");
    box.onMessage = [&](UINT message) {
        if (message != WM_USER)
            return;
        list.Register(&button, 0);
        list.Dispatch(nullptr, WM_PAINT, 0, 0);
    };
    list.Register(&box, 0);
    Send();
    // box, then the inner dispatch's box and button, then the outer walk's button, since it was
    // registered during the outer walk too.
    EXPECT_EQ(g_seen, (std::vector<std::string>{"box", "box", "button", "button"}));
}

// The list is not locked while a listener runs (a modal box may run for minutes): another
// thread registers meanwhile, and the walk still reaches the newcomer.
TEST_F(WindowListenerListTest, OtherThreadMayRegisterWhileAListenerRuns)
{
    RecordingListener running("running"), newcomer("newcomer");
    std::promise<int> registered;
    std::thread other;
    bool registeredMeanwhile = false;
    running.onMessage = [&](UINT) {
        // Register runs on another thread while this WndProc is still inside the dispatch.
        other = std::thread([&] { registered.set_value(list.Register(&newcomer, 0)); });
        // Bounded, so that a list that keeps its lock fails here instead of hanging.
        registeredMeanwhile = registered.get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    };
    list.Register(&running, 0);
    Send();
    other.join();
    EXPECT_TRUE(registeredMeanwhile);
    // The newcomer registered from the other thread is reached by the same walk.
    EXPECT_EQ(g_seen, (std::vector<std::string>{"running", "newcomer"}));
}

// Tasks the task list deletes may still be registered: their destruction takes them out,
// whether it happens between messages or inside a walk.
TEST_F(WindowListenerListTest, DestroyedListenerLeavesTheList)
{
    RecordingListener first("first"), last("last");
    auto doomed = std::make_unique<RecordingListener>("doomed");
    auto inWalk = std::make_unique<RecordingListener>("inWalk");
    list.Register(&first, 0);
    list.Register(doomed.get(), 0);
    list.Register(inWalk.get(), 0);
    list.Register(&last, 0);

    // Destroying a registered listener takes it out at once, so the count drops from 4 to 3.
    doomed.reset();
    EXPECT_EQ(list.GetRegisteredCount(), 3);
    // inWalk is destroyed while the walk stands at first; the walk skips its entry and reaches
    // last.
    first.onMessage = [&](UINT) { inWalk.reset(); };
    Send();
    EXPECT_EQ(g_seen, (std::vector<std::string>{"first", "last"}));
    EXPECT_EQ(list.GetRegisteredCount(), 2);
}

TEST_F(WindowListenerListTest, ListenerOutlivingItsListIsDestroyedSafely)
{
    RecordingListener survivor("survivor");
    {
        CWindowListenerList shortLived;
        // The list's scope ends while survivor is still registered, and survivor is destroyed
        // after it at the end of the test.
        shortLived.Register(&survivor, 1);
    }
    SUCCEED();  // the survivor's destructor must not reach the destroyed list
}

}  // namespace
