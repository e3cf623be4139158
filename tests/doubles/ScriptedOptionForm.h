// An options form the test works: once shown it runs the queued steps of the player in
// order, then closes by its close box if nothing closed it. It keeps what it was last told
// to show and answers the colour picker from a queue.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/OptionForm.h"

class ScriptedOptionForm : public platform::OptionForm {
public:
    using Step = std::function<void(platform::OptionFormEvents&)>;

    // A step the player takes in the next showing.
    void Queue(Step step) { steps_.push_back(std::move(step)); }
    // The colour picker's next answer; none (or an empty one) cancels it.
    void QueueColour(std::optional<uint32_t> colour) { colours_.push_back(colour); }

    std::vector<std::string> families;

    std::vector<std::string> JapaneseFontFamilies() override { return families; }
    void Run(const platform::OptionFormView& view, platform::OptionFormEvents& events) override;
    void Show(const platform::OptionFormView& view) override;
    void Close() override { open_ = false; }
    bool PickColour(uint32_t initial, const std::array<uint32_t, 16>& custom, uint32_t& chosen) override;

    bool open() const { return open_; }
    int runs() const { return runs_; }
    // What the form shows now (or showed when it closed).
    const platform::OptionFormView& view() const { return view_; }
    // The control `id` of the page shown; null when it has none.
    const platform::OptionControl* Control(int id) const;
    // How many times the page was built anew, and its controls brought up to date.
    int pagesBuilt() const { return pagesBuilt_; }
    // The initial colours the picker was opened with.
    const std::vector<uint32_t>& pickerStarts() const { return pickerStarts_; }
    const std::array<uint32_t, 16>& lastCustomColours() const { return lastCustom_; }

private:
    std::deque<Step> steps_;
    std::deque<std::optional<uint32_t>> colours_;
    platform::OptionFormView view_;
    bool open_ = false;
    int runs_ = 0;
    int pagesBuilt_ = 0;
    std::vector<uint32_t> pickerStarts_;
    std::array<uint32_t, 16> lastCustom_{};
};
