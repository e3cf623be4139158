/*
 * Builds the menu bar as a tree of platform MenuEntry values. Three small helpers make command,
 * separator and submenu entries, and BuildMainMenu nests them in display order: three top-level
 * submenus, with the screen-mode submenu inside the options one.
 */
#include "game/engine/MainMenu.h"

using namespace menu_command;
using platform::MenuEntry;

namespace {
// A command entry carries an id and a caption and has no children; the window reports its id
// through WM_COMMAND.
MenuEntry Command(UINT id, const char* caption)
{
    MenuEntry entry;
    entry.id = id;
    entry.caption = caption;
    return entry;
}

// A separator sets only its flag, with no id or caption.
MenuEntry Separator()
{
    MenuEntry entry;
    entry.separator = true;
    return entry;
}

// A submenu has a caption and children but no id of its own; the children's vector is moved in.
MenuEntry Submenu(const char* caption, std::vector<MenuEntry> children)
{
    MenuEntry entry;
    entry.caption = caption;
    entry.children = std::move(children);
    return entry;
}
}  // namespace

std::vector<MenuEntry> BuildMainMenu()
{
    // Captions are escaped Shift-JIS bytes, so they reach the window byte for byte whatever the
    // source encoding. "&" marks the mnemonic letter, and the order of the entries here is the
    // order on screen.
    return {
        Submenu("\xcc\xa7\xb2\xd9\x28\x26\x46\x29",  // "ﾌｧｲﾙ(&F)"
                {
                    Command(kTitle, "\x83\x5e\x83\x43\x83\x67\x83\x8b\x89\xe6\x96\xca\x82\xc9\x96\xdf\x82\xe9\x28\x26\x54\x29"),  // "タイトル画面に戻る(&T)"
                    Separator(),
                    Command(kSave, "\x83\x5a\x81\x5b\x83\x75\x28\x26\x53\x29"),  // "セーブ(&S)"
                    Command(kLoad, "\x83\x8d\x81\x5b\x83\x68\x28\x26\x4c\x29"),  // "ロード(&L)"
                    Separator(),
                    Command(kExit, "\x8f\x49\x97\xb9\x28\x26\x58\x29"),  // "終了(&X)"
                }),
        Submenu("\xb5\xcc\xdf\xbc\xae\xdd\x28\x26\x4f\x29",  // "ｵﾌﾟｼｮﾝ(&O)"
                {
                    Submenu("\xbd\xb8\xd8\xb0\xdd",  // "ｽｸﾘｰﾝ"
                            {
                                Command(kScreenWindow, "\xb3\xb2\xdd\xc4\xde\xb3"),  // "ｳｲﾝﾄﾞｳ"
                                Command(kScreenFull, "\xcc\xd9\xbd\xb8\xd8\xb0\xdd"),  // "ﾌﾙｽｸﾘｰﾝ"
                            }),
                    Separator(),
                    Command(kEffectSkip, "\xb4\xcc\xaa\xb8\xc4\xbd\xb7\xaf\xcc\xdf\x28\x26\x45\x29"),  // "ｴﾌｪｸﾄｽｷｯﾌﾟ(&E)"
                    Command(kSkipUnread, "\x96\xa2\x93\xc7\x95\xb6\x8f\xcd\x82\xe0\xbd\xb7\xaf\xcc\xdf\x28\x26\x4e\x29"),  // "未読文章もｽｷｯﾌﾟ(&N)"
                    Command(kChoiceFollow, "\x91\x49\x91\xf0\x8e\x88\xcf\xb3\xbd\x8e\xa9\x93\xae\x92\xc7\x94\xf6\x28\x26\x52\x29"),  // "選択肢ﾏｳｽ自動追尾(&R)"
                    Command(kDuckMusic, "\x89\xb9\x90\xba\x8d\xc4\x90\xb6\x92\x86\x82\xcd\x42\x47\x4d\x82\xcc\x89\xb9\x97\xca\x82\xf0\x89\xba\x82\xb0\x82\xe9\x28\x26\x44\x29"),  // "音声再生中はBGMの音量を下げる(&D)"
                    Command(kShowWindow, "\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x82\xf0\x95\x5c\x8e\xa6\x82\xb7\x82\xe9\x28\x26\x4d\x29"),  // "ウィンドウを表示する(&M)"
                    Separator(),
                    Command(kMessageSkip, "\xd2\xaf\xbe\xb0\xbc\xde\xbd\xb7\xaf\xcc\xdf"),  // "ﾒｯｾｰｼﾞｽｷｯﾌﾟ"
                    Command(kAutoMode, "\x83\x49\x81\x5b\x83\x67\x83\x82\x81\x5b\x83\x68"),  // "オートモード"
                    Separator(),
                    Command(kConfig, "\x82\xbb\x82\xcc\x91\xbc\x82\xcc\x90\xdd\x92\xe8\x28\x26\x43\x29"),  // "その他の設定(&C)"
                }),
        Submenu("\xcd\xd9\xcc\xdf\x28\x26\x48\x29",  // "ﾍﾙﾌﾟ(&H)"
                {
                    Command(kVersion, "\xca\xde\xb0\xbc\xde\xae\xdd\x8f\xee\x95\xf1\x28\x26\x56\x29"),  // "ﾊﾞｰｼﾞｮﾝ情報(&V)"
                }),
    };
}
