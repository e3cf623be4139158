#include "game/base/CTaskList.h"

#include <algorithm>

CTaskList::CTaskList()
{
    head_.name = "HeadTask";
    head_.priority_ = 0;
    tail_.name = "TailTask";
    tail_.priority_ = kTailPriority;
    head_.next_ = &tail_;
    tail_.prev_ = &head_;
}

CTaskList::~CTaskList() = default;  // deletes what is queued and owned tasks still linked

int CTaskList::Add(CTask* task, uint32_t priority)
{
    if (priority == kTailPriority)
        return 1;
    if (Contains(task))
        return 2;

    // Insert before the first task of equal or higher priority, so that among equal
    // priorities the newest runs first.
    CTask* before = &head_;
    for (CTask* t = head_.next_; t != &tail_; t = t->next_) {
        if (t->priority_ < priority)
            before = t;
        else
            break;
    }
    task->priority_ = priority;
    task->prev_ = before;
    task->next_ = before->next_;
    before->next_->prev_ = task;
    before->next_ = task;
    return 0;
}

int CTaskList::AddOwned(std::unique_ptr<CTask> task, uint32_t priority)
{
    const int result = Add(task.get(), priority);
    if (result == 0)
        owned_.push_back(std::move(task));
    else if (result == 2)
        task.release();  // deleting it would leave the list pointing at freed memory
    return result;
}

int CTaskList::Contains(const CTask* task) const
{
    for (const CTask* t = &head_; t; t = t->next_) {
        if (t == task)
            return 1;
    }
    return 0;
}

void CTaskList::Unlink(CTask* task)
{
    // The removed task keeps its own links: a handler that is still running on it may
    // follow them to continue the walk.
    task->prev_->next_ = task->next_;
    task->next_->prev_ = task->prev_;
}

int CTaskList::QueueIfOwned(CTask* task)
{
    auto it = std::find_if(owned_.begin(), owned_.end(),
                           [task](const std::unique_ptr<CTask>& owned) { return owned.get() == task; });
    if (it == owned_.end())
        return 0;
    pendingDelete_.push_back(std::move(*it));
    owned_.erase(it);
    return 1;
}

void CTaskList::RunPhase(int phase)
{
    deletionDeferred_ = 0;
    // The next task is read after the call, so a task linked during the call right behind
    // the running one still runs in this phase. The tail has no next.
    for (CTask* t = &head_; t; t = t->next_)
        t->Execute(phase);
    Sweep();
}

void CTaskList::Sweep()
{
    for (CTask* t = head_.next_; t != &tail_;) {
        CTask* next = t->next_;
        if (t->finished) {
            t->finished = 0;
            t->suspended = 0;
            Unlink(t);
            if (QueueIfOwned(t))
                deletionDeferred_ = 1;
        }
        t = next;
    }
}

void CTaskList::EndFrame()
{
    if (deletionDeferred_)
        return;  // a task queued in the last phase may still be referenced this frame
    pendingDelete_.clear();
}

void CTaskList::SetSuspendedByPriority(uint32_t low, uint32_t high, int value)
{
    for (CTask* t = &head_; t; t = t->next_) {
        if (t->priority_ >= low && t->priority_ <= high)
            t->suspended = value;
    }
}

void CTaskList::RemoveAll()
{
    for (CTask* t = head_.next_; t != &tail_;) {
        CTask* next = t->next_;
        Unlink(t);
        QueueIfOwned(t);
        t = next;
    }
    pendingDelete_.clear();
}
