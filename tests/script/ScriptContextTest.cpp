/*
 * Tests ScriptContext, a fixed record of 66504 bytes read and written through offsets from
 * script_layout. Reset writes the story's start values over whatever was there. Load copies a
 * whole record but zeroes the text pointer. Text setters cut at character boundaries and leave
 * room for the NUL, and an access that would run past the record is refused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/script/ScriptContext.h"

namespace {

using namespace script_layout;

TEST(ScriptContext, ResetWritesTheStoryStartValues)
{
    auto context = std::make_unique<ScriptContext>();
    // A non-zero call depth set first shows that Reset overwrites it rather than leaving an
    // initial zero.
    context->SetInt(callDepth.offset, 7);
    context->Reset();
    EXPECT_EQ(ScriptContext::Size(), 66504u);
    EXPECT_EQ(context->CallDepth(), 0);
    EXPECT_EQ(context->Int(ScriptContext::PageOffset(0) + page::speakerIndex), -1);
    EXPECT_EQ(context->Int(ScriptContext::PageOffset(2) + page::speakerIndex), -1);
    const size_t style = ScriptContext::StyleOffset(1);
    EXPECT_EQ(context->Byte(style), 255);
    EXPECT_EQ(context->Byte(style + 2), 255);
    EXPECT_EQ(context->Byte(style + 3), 0);
    EXPECT_EQ(context->Int(style + style::glyphWidth), 18);
    EXPECT_EQ(context->Int(style + style::glyphHeight), 18);
    EXPECT_EQ(context->Text(style + style::faceName, kNameSize), "ＭＳ ゴシック");
    // Both scene blocks share one layout, with layers kLayerSize bytes apart; layer 5 starts at
    // scene + 5 * kLayerSize.
    for (size_t scene : {currentScene.offset, nextScene.offset}) {
        EXPECT_EQ(context->Int(scene + layer::slot), -1);
        EXPECT_EQ(context->Int(scene + 5 * kLayerSize + layer::depth), 100);
        EXPECT_EQ(context->Int(scene + 5 * kLayerSize + layer::rate), 0);
    }
    EXPECT_EQ(context->Int(uiLayers.offset + 7 * kLayerSize + layer::slot), -1);
    EXPECT_EQ(context->Int(windowDisplayOn.offset), 0);
    EXPECT_EQ(context->Int(windowPosCustom.offset), 1);
    // The int 1 stores its low byte first, so the first raw byte is 1.
    EXPECT_EQ(context->Data()[windowPosCustom.offset], 1);  // little-endian
}

TEST(ScriptContext, LoadClearsTheTextPointerAndKeepsTheRest)
{
    // Every byte 0xAB, so any field Load resets stands out as 0.
    std::vector<uint8_t> record(ScriptContext::Size(), 0xAB);
    auto context = std::make_unique<ScriptContext>();
    context->Load(record.data());
    EXPECT_EQ(context->Int(textPointer.offset), 0);
    EXPECT_EQ(context->Byte(lineIndex.offset), 0xAB);
    EXPECT_EQ(context->Byte(ScriptContext::Size() - 1), 0xAB);
}

TEST(ScriptContext, TextsAreCutOnCharacterBoundaries)
{
    auto context = std::make_unique<ScriptContext>();
    context->SetScriptName(std::string(40, 'a'));
    // The name keeps at most 31 bytes, one fewer than 32, which leaves room for the NUL.
    EXPECT_EQ(context->ScriptName().size(), 31u);
    // 16 two-byte characters: only 15 fit before the NUL.
    context->SetScriptName("あいうえおかきくけこさしすせそた");
    EXPECT_EQ(context->ScriptName().size(), 30u);
    // Out-of-record access is refused.
    context->SetInt(ScriptContext::Size() - 2, 5);
    EXPECT_EQ(context->Int(ScriptContext::Size() - 2), 0);
}

}  // namespace
