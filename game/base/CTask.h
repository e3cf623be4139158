// The unit of everything that runs over time. The frame loop runs each linked task once per
// phase; a task provides up to sixteen handler slots, of which the engine calls slot 0
// (TASK_MOVE) and slot 1 (TASK_DRAW).
#pragma once
#include <cstdint>
#include <string>

inline constexpr int TASK_MOVE = 0;
inline constexpr int TASK_DRAW = 1;

class CTaskList;

class CTask {
public:
    using Handler = void (CTask::*)();
    static constexpr int kHandlerSlots = 16;

    CTask();

    // Calls the handler of `phase` unless the task is finished or suspended.
    virtual void Execute(int phase);
    virtual ~CTask() = default;

    CTask(const CTask&) = delete;
    CTask& operator=(const CTask&) = delete;

    uint32_t GetPriority() const { return priority_; }
    // The neighbour in the list; only meaningful while the task is linked.
    CTask* GetNext() const { return next_; }

    int suspended = 0;  // while nonzero no handler runs
    int finished = 0;   // the list unlinks the task after the current phase
    std::string name = "DefaultName";

protected:
    // Points slot `slot` (0..15) at a member function of the concrete task.
    template <class Task>
    void SetHandler(int slot, void (Task::*handler)())
    {
        if (slot >= 0 && slot < kHandlerSlots)
            handlers_[slot] = static_cast<Handler>(handler);
    }

private:
    friend class CTaskList;

    void EmptyHandler() {}

    Handler handlers_[kHandlerSlots];
    uint32_t priority_ = 0;
    CTask* next_ = nullptr;
    CTask* prev_ = nullptr;
};
