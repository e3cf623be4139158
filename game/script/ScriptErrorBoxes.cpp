/*
 * Shows each text in a modal ERROR box; between BeginRun and EndRun a text already shown is
 * skipped.
 */
#include "game/script/ScriptErrorBoxes.h"

#include "platform/Host.h"

void ScriptErrorBoxes::Show(const char* text)
{
    if (inRun_ && !shown_.insert(text).second) return;
    MessageBoxA(nullptr, text, "ERROR", MB_OK);
}

void ScriptErrorBoxes::BeginRun()
{
    inRun_ = true;
    shown_.clear();
}

void ScriptErrorBoxes::EndRun()
{
    inRun_ = false;
    shown_.clear();
}
