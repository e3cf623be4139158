// The OK/Cancel question of the game (exit, back to title, save, load, apply settings).
// The caller asks, then reads the answer.
#pragma once

class CMirthWindow;

class CConfirmBox {
public:
    static constexpr int kOk = 2;
    static constexpr int kCancel = 1;

    explicit CConfirmBox(const CMirthWindow& owner) : owner_(owner) {}

    // Shows `text` (Shift-JIS) with the game title as caption; stores the answer. Returns 1.
    int Ask(const char* text);
    int GetAnswer() const { return answer_; }

private:
    const CMirthWindow& owner_;
    int answer_ = 0;
};
