// Every keyword the interpreter knows, plus the two line kinds that are not commands.
#pragma once

enum class CommandId {
    Unknown,
    SpeakerName,  // a 【name】 line, keyword 名前
    // Control and variables
    If, Jump, JumpR, Return, JumpClear, Mov, Add, Sub, Mul, Div, Mod, Inc, Dec, Rnd,
    SyncStart, SyncEnd, SceneSet,
    // Text and message windows
    KW, TW, CR, WinCurrent, WinFontColor, WinFontColorReset, WinFontSize, WinNumber,
    WinRubi, WinFrame, WinClear, WinPos, WinSetPry, WinDisplay, WinImage, WaitIcon,
    SysLock, SystemIcon,
    // Scene
    BgSet, BgSetColor, BgSetXY, BgSetRate, ChrSet, ChrSetXY, ChrSetPry, ChrDel, UpDate,
    Effect, KirroEffect, Reversal, Rain, Snow, Leaf, RainPow, SnowPow, SnowSpeed, LeafPow,
    CameraPosition, CameraDirection, WindDirection,
    // Choices
    SltAdd, SltDel, SltRun, SltMaskAdd, SltMaskDel, SltMaskSet, SltMaskRun,
    // Sound and movie
    SndLoad, SndPlay, SndStop, MoviePlay,
    // Screens and story flow
    Date, PlayStart, PlayEnd, TitleReturn,
    // Recognised without effect
    RenderSet, RenderUpdate, SceneEditNoEffect, NoEffect,
};
