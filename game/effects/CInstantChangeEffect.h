// A named sequence of full-screen pictures from the table "InstantChange.csv": each picture
// stays until its time (ms from the start), the sequence repeats `loops` times (0 or less:
// until skipped) and ends on its last picture.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/effects/CTransitionEffect.h"
#include "game/graphics/CDirectDrawSurface.h"
#include "game/resources/CKeyValueTable.h"

class CArchive;

class CInstantChangeEffect : public CTransitionEffect {
public:
    static constexpr const char* kTableName = "InstantChange.csv";
    // Longest picture name and time field; longer ones are cut.
    static constexpr size_t kFieldBytes = 31;

    explicit CInstantChangeEffect(const TransitionEnvironment& environment);

    // Reads the table from the script archive (once, at start-up). 1, or 0 after a message
    // box.
    int LoadTable(const CArchive& scriptArchive);
    // Loads the pictures of sequence `name` and shows its first one on `dest`. 1 when
    // started; 0 after an error box, with nothing started.
    int Start(CDirectDrawSurface* dest, const std::string& name, int loops);

    // The picture names of the sequence last started, in order.
    const std::vector<std::string>& PictureNames() const { return names_; }

private:
    struct Frame {
        std::string name;
        std::unique_ptr<CDirectDrawSurface> picture;
        uint32_t time = 0;
    };

    void DrawFrame() override;
    void DrawEnd() override;
    void ReleaseFrames();
    void Show(size_t index);
    // The definition error box with its code ("0x00", "0x01", "0x02").
    static void ShowDefinitionError(const char* code);

    CDirectDrawManager& display_;
    CKeyValueTable table_;
    std::vector<Frame> frames_;
    std::vector<std::string> names_;
    CDirectDrawSurface* dest_ = nullptr;
    int loops_ = 0;
    size_t index_ = 0;
    uint32_t start_ = 0;
};
