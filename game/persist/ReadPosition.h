// Where the player is in the read-status table: the current script's index, the marker
// counter and whether the text being shown was read before. Follows the interpreter
// through its read-status seam; never stored in a file.
#pragma once
#include "game/script/ReadStatusSeam.h"

class ReadStatusTable;
class ScriptLines;

class ReadPosition : public ReadStatusSeam {
public:
    ReadPosition(ReadStatusTable& table, const ScriptLines& lines) : table_(table), lines_(lines) {}

    void OnScriptLoaded(const ScriptContext& context) override;
    void OnPositionChanged(const ScriptContext& context) override;
    // Marks the stretch the marker ends as read, remembering whether it was before.
    void OnKeyword(const ScriptContext& context) override;
    // A new page: the marker that will end its text decides whether it counts as read.
    void OnSpeakerLine(const ScriptContext& context) override;

    int ScriptIndex() const { return script_; }
    int Counter() const { return counter_; }
    // 1 while the text being shown was read before (read colour, skipping).
    int IsTextRead() const { return textRead_; }

private:
    void Locate(const ScriptContext& context);

    ReadStatusTable& table_;
    const ScriptLines& lines_;
    int script_ = -1;
    int counter_ = 0;
    int textRead_ = 0;
};
