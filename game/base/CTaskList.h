// The ordered list of running tasks, between a head and a tail sentinel, in ascending
// priority. Tasks leave the list only in the sweep after a phase and are deleted only at
// the end of a frame, so a handler may finish itself or any other task mid-walk.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "game/base/CTask.h"

class CTaskList {
public:
    static constexpr uint32_t kTailPriority = 0xFFFFFFFF;

    CTaskList();
    ~CTaskList();
    CTaskList(const CTaskList&) = delete;
    CTaskList& operator=(const CTaskList&) = delete;

    // 0 when linked, 1 for the reserved tail priority, 2 when already in this list.
    int Add(CTask* task, uint32_t priority);
    // Add, and on success the list owns the task: it is deleted once it has left the list.
    // A task that cannot be linked (1) is deleted at once; one already linked here (2) stays
    // with whoever linked it.
    int AddOwned(std::unique_ptr<CTask> task, uint32_t priority);
    // 1 when the task is linked here (the sentinels count), else 0.
    int Contains(const CTask* task) const;

    void RunPhase(int phase);
    // Unlinks finished tasks without running any handler.
    void Sweep();
    // Deletes what was queued, unless the last phase queued something.
    void EndFrame();
    void SetSuspendedByPriority(uint32_t low, uint32_t high, int value);
    // Unlinks every task and deletes the owned ones at once.
    void RemoveAll();

    // The head sentinel; follow GetNext() to walk the list in order up to the tail.
    const CTask* First() const { return &head_; }
    const CTask* Last() const { return &tail_; }

private:
    void Unlink(CTask* task);
    // Moves an owned task to the deletion queue; 1 when it was owned.
    int QueueIfOwned(CTask* task);

    CTask head_;
    CTask tail_;
    std::vector<std::unique_ptr<CTask>> owned_;  // linked tasks handed over by AddOwned
    std::vector<std::unique_ptr<CTask>> pendingDelete_;
    int deletionDeferred_ = 0;
};
