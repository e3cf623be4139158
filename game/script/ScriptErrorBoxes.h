// The error boxes of the script engine (caption "ERROR"). While a run of lines is under way
// each text is shown once: a script that loops over a failing command would otherwise raise
// a box for every turn of the loop, thousands of them in one frame.
#pragma once
#include <set>
#include <string>

class ScriptErrorBoxes {
public:
    void Show(const char* text);
    // From BeginRun to EndRun a text already shown is not shown again.
    void BeginRun();
    void EndRun();

private:
    bool inRun_ = false;
    std::set<std::string> shown_;
};
