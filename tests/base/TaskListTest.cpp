// Ordering, phase and deletion timing of the task list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/base/CTaskList.h"
#include "game/base/CTaskSignal.h"

namespace {

// Shared record of handler calls across all tasks, cleared in SetUp.
std::vector<std::string> g_calls;
// Counts RecordingTask destructor runs, so tests can see when the list deletes an owned task.
int g_destroyed = 0;

// Records every handler call as "<name>:<phase>".
class RecordingTask : public CTask {
public:
    explicit RecordingTask(std::string taskName)
    {
        name = std::move(taskName);
        // TASK_MOVE runs Move and TASK_DRAW runs Draw for this task.
        SetHandler(TASK_MOVE, &RecordingTask::Move);
        SetHandler(TASK_DRAW, &RecordingTask::Draw);
    }
    ~RecordingTask() override { ++g_destroyed; }

    int finishInPhase = -1;  // sets its own finished flag in this phase
    CTaskList* list = nullptr;
    CTask* addOnMove = nullptr;  // linked by this task's move handler
    uint32_t addPriority = 0;

private:
    void Move()
    {
        g_calls.push_back(name + ":0");
        if (finishInPhase == 0)
            finished = 1;
        if (addOnMove)
            list->Add(addOnMove, addPriority);
    }
    void Draw()
    {
        g_calls.push_back(name + ":1");
        if (finishInPhase == 1)
            finished = 1;
    }
};

std::vector<std::string> Order(const CTaskList& list)
{
    std::vector<std::string> names;
    // Walks from First along GetNext, so the HeadTask and TailTask sentinels appear at both ends.
    for (const CTask* t = list.First(); t; t = t->GetNext())
        names.push_back(t->name);
    return names;
}

void RunFrame(CTaskList& list)
{
    // One frame: every move handler, then every draw handler, then EndFrame, where queued owned
    // tasks may be deleted.
    list.RunPhase(TASK_MOVE);
    list.RunPhase(TASK_DRAW);
    list.EndFrame();
}

class TaskListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_calls.clear();
        g_destroyed = 0;
    }
};

TEST_F(TaskListTest, EqualPrioritiesPutTheNewestFirst)
{
    CTaskList list;
    RecordingTask first("first"), second("second"), third("third");
    EXPECT_EQ(list.Add(&first, 0x80000000), 0);
    EXPECT_EQ(list.Add(&second, 0x80000000), 0);
    EXPECT_EQ(list.Add(&third, 0x70000000), 0);
    // Lower priority values come first; among equal values the later Add goes in front, so second
    // precedes first.
    EXPECT_EQ(Order(list), (std::vector<std::string>{"HeadTask", "third", "second", "first", "TailTask"}));
    EXPECT_EQ(first.GetPriority(), 0x80000000u);
}

TEST_F(TaskListTest, AddRefusesTheTailPriorityAndALinkedTask)
{
    CTaskList list;
    RecordingTask a("a");
    // 0xFFFFFFFF is the tail's priority and is refused with 1; adding a task that is already
    // linked returns 2 and leaves its priority at 5.
    EXPECT_EQ(list.Add(&a, 0xFFFFFFFF), 1);
    EXPECT_EQ(list.Contains(&a), 0);
    EXPECT_EQ(list.Add(&a, 5), 0);
    EXPECT_EQ(list.Add(&a, 7), 2);
    EXPECT_EQ(a.GetPriority(), 5u);
    // Contains counts both sentinels as members.
    EXPECT_EQ(list.Contains(list.First()), 1);
    EXPECT_EQ(list.Contains(list.Last()), 1);
    EXPECT_EQ(Order(list), (std::vector<std::string>{"HeadTask", "a", "TailTask"}));
}

TEST_F(TaskListTest, PhasesRunEveryMoveHandlerThenEveryDrawHandler)
{
    CTaskList list;
    RecordingTask low("low"), high("high");
    list.Add(&high, 0xFFFFFFFE);
    list.Add(&low, 0x80000000);
    RunFrame(list);
    // Within a phase tasks run from the lowest priority value up: low at 0x80000000 before high at
    // 0xFFFFFFFE.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"low:0", "high:0", "low:1", "high:1"}));
}

TEST_F(TaskListTest, TaskFinishedInMoveSkipsDrawAndLeavesWithFlagsCleared)
{
    CTaskList list;
    RecordingTask a("a"), b("b");
    list.Add(&a, 1);
    list.Add(&b, 2);
    a.finishInPhase = 0;
    list.RunPhase(TASK_MOVE);
    EXPECT_EQ(list.Contains(&a), 0);
    // Leaving the list clears finished and suspended, which is what lets the Add below succeed.
    EXPECT_EQ(a.finished, 0);
    EXPECT_EQ(a.suspended, 0);
    list.RunPhase(TASK_DRAW);
    // a finished during move, so the draw phase reaches only b.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:0", "b:0", "b:1"}));
    // It can start again later.
    a.finishInPhase = -1;
    EXPECT_EQ(list.Add(&a, 1), 0);
}

TEST_F(TaskListTest, TaskAddedBehindTheRunningOneRunsInTheSamePhase)
{
    CTaskList list;
    RecordingTask starter("starter"), later("later"), earlier("earlier");
    starter.list = &list;
    starter.addOnMove = &later;
    starter.addPriority = 9;
    list.Add(&starter, 5);
    list.RunPhase(TASK_MOVE);
    // later, at priority 9, sits behind starter at 5, so the walk still reaches it in the same
    // move phase.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"starter:0", "later:0"}));

    g_calls.clear();
    list.Add(&earlier, 1);  // in front of the running task: waits for the next phase
    list.RunPhase(TASK_DRAW);
    // earlier, added at priority 1 between phases, runs first in the draw phase.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"earlier:1", "starter:1", "later:1"}));
}

TEST_F(TaskListTest, OwnedTaskFinishedInDrawIsDeletedAtTheEndOfTheFirstQuietFrame)
{
    CTaskList list;
    auto* owned = new RecordingTask("owned");
    RecordingTask other("other");
    owned->finishInPhase = 1;
    EXPECT_EQ(list.AddOwned(std::unique_ptr<CTask>(owned), 0x80000000), 0);
    list.Add(&other, 0x90000000);

    // The task finished in draw leaves the list at once but is not deleted by this EndFrame.
    RunFrame(list);  // queued during the draw phase: kept past this frame's end
    EXPECT_EQ(list.Contains(owned), 0);
    EXPECT_EQ(g_destroyed, 0);

    other.finishInPhase = 1;
    RunFrame(list);  // finishing an unowned task queues nothing
    // This frame queues no deletion, so its EndFrame deletes the owned task left from before.
    EXPECT_EQ(g_destroyed, 1);
}

TEST_F(TaskListTest, DeletionWaitsWhileEveryFrameQueuesInItsDrawPhase)
{
    CTaskList list;
    // Every frame finishes a new owned task in its draw phase, so no frame is quiet and nothing is
    // deleted until the fourth frame, which deletes all three.
    for (int frame = 0; frame < 3; ++frame) {
        auto* task = new RecordingTask("t");
        task->finishInPhase = 1;
        list.AddOwned(std::unique_ptr<CTask>(task), 0x80000000);
        RunFrame(list);
        EXPECT_EQ(g_destroyed, 0) << "frame " << frame;
    }
    RunFrame(list);
    EXPECT_EQ(g_destroyed, 3);
}

TEST_F(TaskListTest, OwnedTaskFinishedInMoveIsDeletedAtTheEndOfThatFrame)
{
    CTaskList list;
    auto* owned = new RecordingTask("owned");
    owned->finishInPhase = 0;
    list.AddOwned(std::unique_ptr<CTask>(owned), 3);
    // Finishing in move does not hold the deletion back, so the same frame's EndFrame deletes it.
    RunFrame(list);
    EXPECT_EQ(g_destroyed, 1);
}

TEST_F(TaskListTest, ListDestructorDeletesTasksStillQueued)
{
    {
        CTaskList list;
        auto* owned = new RecordingTask("owned");
        owned->finishInPhase = 1;
        list.AddOwned(std::unique_ptr<CTask>(owned), 3);
        list.RunPhase(TASK_MOVE);
        // No EndFrame runs, so the queued task is deleted only by the list's destructor.
        list.RunPhase(TASK_DRAW);
        EXPECT_EQ(g_destroyed, 0);
    }
    EXPECT_EQ(g_destroyed, 1);
}

TEST_F(TaskListTest, OwnedTaskIsDeletedWhenItCannotBeLinkedOrOutlivesTheList)
{
    {
        CTaskList list;
        // An owned task that cannot be linked is deleted at once; the linked one is deleted when
        // the list goes out of scope.
        EXPECT_EQ(list.AddOwned(std::make_unique<RecordingTask>("tail"), CTaskList::kTailPriority), 1);
        EXPECT_EQ(g_destroyed, 1);
        EXPECT_EQ(list.AddOwned(std::make_unique<RecordingTask>("linked"), 3), 0);
    }
    EXPECT_EQ(g_destroyed, 2);
}

TEST_F(TaskListTest, SuspendedTaskKeepsItsPlaceAndBandResumeSparesThePresentationTask)
{
    CTaskList list;
    RecordingTask dialog("dialog"), game("game"), effect("effect"), draw("draw");
    list.Add(&dialog, 0x70000000);
    list.Add(&game, 0x80000000);
    list.Add(&effect, 0x90000000);
    list.Add(&draw, 0xFFFFFFFE);
    // The full range suspends every task, the sentinels included; a frame then calls no handler
    // while the order stays unchanged.
    list.SetSuspendedByPriority(0, 0xFFFFFFFF, 1);
    EXPECT_EQ(list.First()->suspended, 1);  // sentinels too
    RunFrame(list);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(Order(list), (std::vector<std::string>{"HeadTask", "dialog", "game", "effect", "draw", "TailTask"}));

    // Resuming 0x70000000 to 0x90000000 leaves draw at 0xFFFFFFFE suspended, so it does not run in
    // the move phase.
    list.SetSuspendedByPriority(0x70000000, 0x90000000, 0);
    EXPECT_EQ(dialog.suspended + game.suspended + effect.suspended, 0);
    EXPECT_EQ(draw.suspended, 1);
    list.RunPhase(TASK_MOVE);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"dialog:0", "game:0", "effect:0"}));
}

TEST_F(TaskListTest, RemoveAllUnlinksEverythingAndDeletesOwnedTasksAtOnce)
{
    CTaskList list;
    RecordingTask kept("kept");
    list.Add(&kept, 1);
    list.AddOwned(std::make_unique<RecordingTask>("p1"), 0x80000000);
    list.AddOwned(std::make_unique<RecordingTask>("p2"), 0x80000000);
    // RemoveAll deletes the owned p1 and p2 at once, without waiting for EndFrame, and unlinks
    // kept so it can be added again.
    list.RemoveAll();
    EXPECT_EQ(g_destroyed, 2);
    EXPECT_EQ(Order(list), (std::vector<std::string>{"HeadTask", "TailTask"}));
    EXPECT_EQ(list.Add(&kept, 1), 0);
}

TEST_F(TaskListTest, SignalWakesTheWaiterOnce)
{
    CTaskSignal waiter, worker;
    // worker holds a link to waiter; Notify wakes the waiter and clears that link.
    worker.SetLink(&waiter);
    waiter.SetWaiting(1);
    EXPECT_TRUE(waiter.ShouldWait());
    worker.Notify();
    EXPECT_EQ(worker.GetLink(), nullptr);
    EXPECT_EQ(waiter.IsWake(), 1);
    // ShouldWait turns false once woken, and clears both the waiting and the wake flags.
    EXPECT_FALSE(waiter.ShouldWait());
    EXPECT_EQ(waiter.IsWaiting(), 0);
    EXPECT_EQ(waiter.IsWake(), 0);
    worker.Notify();  // nothing linked any more
    EXPECT_EQ(waiter.IsWake(), 0);
}

}  // namespace
