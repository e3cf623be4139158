// What the script engine tells the read-status component (which text the player has read).
// The component reads the line table through CGameState; until it exists NoReadStatus
// ignores every call.
#pragma once

class ScriptContext;

class ReadStatusSeam {
public:
    virtual ~ReadStatusSeam() = default;
    // A script was loaded (lineIndex is 0, or the return position after Return).
    virtual void OnScriptLoaded(const ScriptContext& context) = 0;
    // lineIndex moved to a label or back to a caller.
    virtual void OnPositionChanged(const ScriptContext& context) = 0;
    // A <KW> line ran; lineIndex already points past it.
    virtual void OnKeyword(const ScriptContext& context) = 0;
    // A speaker-name line ran.
    virtual void OnSpeakerLine(const ScriptContext& context) = 0;
};

class NoReadStatus : public ReadStatusSeam {
public:
    void OnScriptLoaded(const ScriptContext&) override {}
    void OnPositionChanged(const ScriptContext&) override {}
    void OnKeyword(const ScriptContext&) override {}
    void OnSpeakerLine(const ScriptContext&) override {}
};
