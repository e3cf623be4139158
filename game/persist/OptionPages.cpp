/*
 * Describes the controls of each options-dialog page as OptionControl values built from a
 * SystemData record. Small makers set the common fields (kind, id, text, tooltip, row, group) and
 * the kind-specific ones, and each page function lists its controls with initial values taken from
 * the record. BuildOptionPage picks a page by number and OptionDialogFrame gives the caption,
 * font, tabs and buttons around the pages. The colour helpers convert between the byte order the
 * record keeps speaker colours in and the 0xRRGGBB order the swatches and list items use.
 */
#include "game/persist/OptionPages.h"

#include <cstring>

using platform::OptionControl;
using Kind = platform::OptionControlKind;
using namespace option_control;

namespace {

constexpr const char* kCaption = "\x83\x49\x83\x76\x83\x56\x83\x87\x83\x93\x90\xdd\x92\xe8";  // "オプション設定"
constexpr const char* kDialogFont = "\x82\x6c\x82\x72 \x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e";  // "ＭＳ Ｐゴシック"

constexpr const char* kFast = "\x91\xac";  // "速"
constexpr const char* kSlow = "\x92\x78";  // "遅"
constexpr const char* kLoud = "\x91\xe5";  // "大"
constexpr const char* kQuiet = "\x8f\xac";  // "小"
constexpr const char* kMute = "\xd0\xad\xb0\xc4";  // "ﾐｭｰﾄ"
constexpr const char* kWindowColourGroup = "\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x83\x4a\x83\x89\x81\x5b";  // "ウィンドウカラー"

// Fields not set here keep OptionControl's own defaults; the makers below and the page functions
// fill the kind-specific ones.
OptionControl Make(Kind kind, int id, const char* text, const char* tooltip, int row, const char* group = "")
{
    OptionControl control;
    control.kind = kind;
    control.id = id;
    control.text = text;
    control.tooltip = tooltip;
    control.row = row;
    control.group = group;
    return control;
}

// Labels carry id 0 and no tooltip.
OptionControl Label(const char* text, int row, const char* group = "")
{
    return Make(Kind::Label, 0, text, "", row, group);
}

OptionControl Check(int id, const char* text, const char* tooltip, int row, int32_t on, const char* group = "")
{
    OptionControl control = Make(Kind::CheckBox, id, text, tooltip, row, group);
    // Any nonzero setting is stored as 1 in the control.
    control.value = on ? 1 : 0;
    return control;
}

OptionControl Track(int id, const char* name, const char* tooltip, int row, int32_t value, int maximum,
                    const char* minimumText = "", const char* maximumText = "", const char* group = "")
{
    OptionControl control = Make(Kind::TrackBar, id, name, tooltip, row, group);
    control.minimum = 0;
    control.maximum = maximum;
    // The stored value is clamped into 0..maximum so the thumb always starts on the bar: with
    // maximum 10, -3 becomes 0 and 12 becomes 10.
    control.value = value < 0 ? 0 : value > maximum ? maximum : value;
    control.minimumText = minimumText;
    control.maximumText = maximumText;
    return control;
}

OptionControl Swatch(int id, const char* tooltip, int row, uint32_t rgb, const char* group = "")
{
    OptionControl control = Make(Kind::Swatch, id, "", tooltip, row, group);
    // rgb is packed as 0xRRGGBB, the way the page functions build it.
    control.colour = rgb;
    return control;
}

std::string NameOf(const char* field, size_t size)
{
    // strnlen stops at the first zero or at `size`, so a field filled to the end without a
    // terminator still yields all `size` bytes and nothing beyond.
    return std::string(field, strnlen(field, size));
}

std::vector<OptionControl> FontPage(const SystemData& r, const FontPageContent& font)
{
    OptionControl list = Make(Kind::ListBox, kFontList, "", "\x83\x74\x83\x48\x83\x93\x83\x67\x82\xcc\x83\x5e\x83\x43\x83\x76\x90\xdd\x92\xe8\x82\xc5\x82\xb7\x81\x42", 1);  // "フォントのタイプ設定です。"
    // The list shows every font family passed in; the selection is the first family equal to the
    // record's face name, or -1 when none matches.
    list.items = font.families;
    list.value = -1;
    const std::string face = NameOf(r.fontName.data(), r.fontName.size());
    for (size_t i = 0; i < font.families.size(); ++i)
        if (font.families[i] == face) {
            list.value = int(i);
            break;
        }
    OptionControl preview = Make(Kind::Picture, kPreview, "", "\x90\xdd\x92\xe8\x83\x74\x83\x48\x83\x93\x83\x67\x82\xcc\x95\x5c\x8e\xa6\x97\xcc\x88\xe6\x82\xc5\x82\xb7\x81\x42", 3);  // "設定フォントの表示領域です。"
    // The preview is sized to the fixed preview area and shows the picture from the font content
    // as given.
    preview.pixelWidth = kOptionPreviewWidth;
    preview.pixelHeight = kOptionPreviewHeight;
    preview.picture = font.preview;
    // Row 0 holds the label, row 1 the list, row 2 the four style check boxes and row 3 the
    // preview.
    return {
        Label("\x83\x74\x83\x48\x83\x93\x83\x67\x8e\xed\x97\xde", 0),  // "フォント種類"
        list,
        Check(kAntialias, "\xb1\xdd\xc1\xb4\xb2\xd8\xb1\xbd", "\x95\xb6\x8e\x9a\x82\xcc\x83\x41\x83\x93\x83\x60\x83\x47\x83\x43\x83\x8a\x83\x41\x83\x58\x90\xdd\x92\xe8\x82\xc5\x82\xb7\x81\x42", 2, r.antialias),  // "ｱﾝﾁｴｲﾘｱｽ" "文字のアンチエイリアス設定です。"
        Check(kShadow, "\x89\x65\x95\x74\x82\xab", "\x95\xb6\x8e\x9a\x82\xcc\x89\x65\x95\x74\x90\xdd\x92\xe8\x82\xc5\x82\xb7\x81\x42", 2, r.shadow),  // "影付き" "文字の影付設定です。"
        Check(kBold, "\x91\xbe\x8e\x9a", "\x95\xb6\x8e\x9a\x82\xcc\x91\xbe\x8e\x9a\x90\xdd\x92\xe8\x82\xc5\x82\xb7\x81\x42", 2, r.bold),  // "太字" "文字の太字設定です。"
        Check(kOutline, "\x89\x8f\x95\x74\x82\xab", "\x95\xb6\x8e\x9a\x82\xcc\x89\x8f\x8e\xe6\x82\xe8\x90\xdd\x92\xe8\x82\xc5\x82\xb7\x81\x42", 2, r.outline),  // "縁付き" "文字の縁取り設定です。"
        preview,
    };
}

std::vector<OptionControl> MessagePage(const SystemData& r)
{
    OptionControl speakers = Make(Kind::ListView, kSpeakerList, "\x83\x4c\x83\x83\x83\x89\x83\x4e\x83\x5e\x81\x5b", "\x83\x4c\x83\x83\x83\x89\x83\x4e\x83\x5e\x81\x5b\x95\xca\x83\x5a\x83\x8a\x83\x74\x90\x46\x82\xcc\x90\xdd\x92\xe8\x82\xc5\x82\xb7\x81\x42", 1);  // "キャラクター" "キャラクター別セリフ色の設定です。"
    // One column of width 270; no speaker starts selected.
    speakers.columnWidth = 270;
    speakers.value = -1;
    // Only the leading run of named speakers is listed, each with its colour converted to
    // 0xRRGGBB, so names and colours stay in step by index.
    const int count = ListedSpeakerCount(r);
    for (int i = 0; i < count; ++i) {
        speakers.items.push_back(NameOf(r.speakerName[size_t(i)].data(), SystemData::kSpeakerNameSize));
        speakers.itemColours.push_back(RgbOfColourRef(r.speakerColour[size_t(i)]));
    }
    OptionControl readButton = Make(Kind::Button, kReadColourButton, "\x8a\xf9\x93\xc7\x90\x46\x82\xcc\x90\xdd\x92\xe8", "\x8a\xf9\x93\xc7\x90\x46\x82\xcc\x90\xdd\x92\xe8\x82\xc5\x82\xb7\x81\x42", 6);  // "既読色の設定" "既読色の設定です。"
    // The read colour is packed red, green, blue from readRgb[0], [1] and [2] into 0xRRGGBB.
    OptionControl readSwatch = Swatch(kReadColourSwatch, "", 6, (uint32_t(r.readRgb[0]) << 16) | (uint32_t(r.readRgb[1]) << 8) | r.readRgb[2]);
    // The read-colour button and swatch start enabled only when the record's read colour is on.
    readButton.enabled = readSwatch.enabled = r.readColourOn != 0;
    // Rows: 0 the on/off check and its label, 1 the speaker list, 2 text speed, 3 auto-advance, 4
    // and 5 the two auto-advance speeds, 6 the read-colour check, button and swatch; text speed
    // runs 0 to 10 with kFast at its 0 end.
    return {
        Check(kSpeakerColoursOn, "", "\x83\x4c\x83\x83\x83\x89\x83\x4e\x83\x5e\x81\x5b\x95\xca\x83\x5a\x83\x8a\x83\x74\x90\x46\x93\x4b\x97\x70\x82\xcc\x90\xdd\x92\xe8\x82\xc5\x82\xb7\x81\x42", 0, r.speakerColoursOn),  // "キャラクター別セリフ色適用の設定です。"
        Label("\x83\x4c\x83\x83\x83\x89\x83\x4e\x83\x5e\x81\x5b\x83\x5a\x83\x8a\x83\x74\x81\x40\x83\x4a\x83\x89\x81\x5b\x90\xdd\x92\xe8", 0),  // "キャラクターセリフ　カラー設定"
        speakers,
        Track(kTextSpeed, "\x83\x65\x83\x4c\x83\x58\x83\x67\x91\xac\x93\x78", "\x83\x65\x83\x4c\x83\x58\x83\x67\x95\x5c\x8e\xa6\x91\xac\x93\x78\x82\xcc\x90\xdd\x92\xe8\x82\xc5\x82\xb7\x81\x42", 2, r.textSpeed, 10, kFast, kSlow),  // "テキスト速度" "テキスト表示速度の設定です。"
        Check(kAutoAdvance, "\x8e\xa9\x93\xae\x89\xfc\x95\xc5", "\x8e\xa9\x93\xae\x89\xfc\x95\xc5\x82\xcc\x90\xdd\x92\xe8\x82\xc5\x82\xb7\x81\x42", 3, r.autoAdvance),  // "自動改頁" "自動改頁の設定です。"
        Track(kAutoSpeedNoVoice, "\x8e\xa9\x93\xae\x89\xfc\x95\xc5\x89\xb9\x90\xba\x82\xc8\x82\xb5\x91\xac\x93\x78", "\x89\xb9\x90\xba\x82\xc8\x82\xb5\x8e\xa9\x93\xae\x89\xfc\x95\xc5\x91\xac\x93\x78\x82\xcc\x90\xdd\x92\xe8\x82\xc5\x82\xb7\x81\x42", 4, r.autoSpeedNoVoice, 10),  // "自動改頁音声なし速度" "音声なし自動改頁速度の設定です。"
        Track(kAutoSpeedVoice, "\x8e\xa9\x93\xae\x89\xfc\x95\xc5\x89\xb9\x90\xba\x82\xa0\x82\xe8\x91\xac\x93\x78", "\x89\xb9\x90\xba\x82\xa0\x82\xe8\x8e\xa9\x93\xae\x89\xfc\x95\xc5\x91\xac\x93\x78\x82\xcc\x90\xdd\x92\xe8\x82\xc5\x82\xb7\x81\x42", 5, r.autoSpeedVoice, 10),  // "自動改頁音声あり速度" "音声あり自動改頁速度の設定です。"
        Check(kReadColourOn, "", "\x8a\xf9\x93\xc7\x90\x46\x95\x5c\x8e\xa6\x82\xcc\x90\xdd\x92\xe8\x82\xc5\x82\xb7\x81\x42", 6, r.readColourOn),  // "既読色表示の設定です。"
        readButton,
        readSwatch,
    };
}

// Each volume row has a track bar of 0 to 100 with kLoud at its 0 end and a mute check box sharing
// the same group name; row 0 is the overall mute and row 4 the duck-BGM check.
std::vector<OptionControl> SoundPage(const SystemData& r)
{
    return {
        Check(kAllMute, "\x91\x53\xbb\xb3\xdd\xc4\xde\xd0\xad\xb0\xc4", "\x83\x54\x83\x45\x83\x93\x83\x68\x91\x53\x91\xcc\x82\xcc\x83\x7e\x83\x85\x81\x5b\x83\x67\x90\xdd\x92\xe8\x82\xc5\x82\xb7\x81\x42", 0, r.allMute),  // "全ｻｳﾝﾄﾞﾐｭｰﾄ" "サウンド全体のミュート設定です。"
        Track(kBgmVolume, "", "\x82\x61\x82\x66\x82\x6c\x82\xcc\x83\x7b\x83\x8a\x83\x85\x81\x5b\x83\x80\x90\xdd\x92\xe8\x82\xc5\x82\xb7\x81\x42", 1, r.bgmVolume, 100, kLoud, kQuiet, "BGM"),  // "ＢＧＭのボリューム設定です。"
        Check(kBgmMute, kMute, "\x82\x61\x82\x66\x82\x6c\x82\xcc\x83\x7e\x83\x85\x81\x5b\x83\x67\x90\xdd\x92\xe8\x82\xc5\x82\xb7\x81\x42", 1, r.bgmMute, "BGM"),  // "ＢＧＭのミュート設定です。"
        Track(kSeVolume, "", "\x8c\xf8\x89\xca\x89\xb9\x82\xcc\x83\x7b\x83\x8a\x83\x85\x81\x5b\x83\x80\x90\xdd\x92\xe8\x82\xc5\x82\xb7\x81\x42", 2, r.seVolume, 100, kLoud, kQuiet, "SE"),  // "効果音のボリューム設定です。"
        Check(kSeMute, kMute, "\x8c\xf8\x89\xca\x89\xb9\x82\xcc\x83\x7e\x83\x85\x81\x5b\x83\x67\x90\xdd\x92\xe8\x82\xc5\x82\xb7\x81\x42", 2, r.seMute, "SE"),  // "効果音のミュート設定です。"
        Track(kVoiceVolume, "", "\x89\xb9\x90\xba\x82\xcc\x83\x7b\x83\x8a\x83\x85\x81\x5b\x83\x80\x90\xdd\x92\xe8\x82\xc5\x82\xb7\x81\x42", 3, r.voiceVolume, 100, kLoud, kQuiet, "VOICE"),  // "音声のボリューム設定です。"
        Check(kVoiceMute, kMute, "\x89\xb9\x90\xba\x82\xcc\x83\x7e\x83\x85\x81\x5b\x83\x67\x90\xdd\x92\xe8\x82\xc5\x82\xb7\x81\x42", 3, r.voiceMute, "VOICE"),  // "音声のミュート設定です。"
        Check(kDuckBgm, "\x89\xb9\x90\xba\x8d\xc4\x90\xb6\x92\x86\x82\xcd" "BGM\x82\xcc\x89\xb9\x97\xca\x82\xf0\x89\xba\x82\xb0\x82\xe9", "\x89\xb9\x90\xba\x82\xaa\x8d\xc4\x90\xb6\x92\x86\x82\xcd\x82\x61\x82\x66\x82\x6c\x82\xcc\x89\xb9\x97\xca\x82\xf0\x89\xba\x82\xb0\x82\xe9\x81\x42", 4, r.duckBgmForVoice),  // "音声再生中はBGMの音量を下げる" "音声が再生中はＢＧＭの音量を下げる。"
    };
}

// One colour channel: its name, the track bar and the edit box beside it.
void AddChannel(std::vector<OptionControl>& controls, int row, const char* name, int trackId, const char* trackTip,
                int editId, const char* editTip, int32_t value)
{
    // Each channel fills one row with three controls; the bar starts at `value` clamped to 0..255
    // while the edit box shows the number as stored.
    controls.push_back(Label(name, row));
    controls.push_back(Track(trackId, "", trackTip, row, value, 255));
    OptionControl edit = Make(Kind::EditBox, editId, "", editTip, row);
    edit.editText = std::to_string(value);
    controls.push_back(edit);
}

std::vector<OptionControl> WindowPage(const SystemData& r)
{
    std::vector<OptionControl> controls;
    // Row 0 is the window-shown check; rows 1 to 4 hold the red, green, blue and alpha channels.
    controls.push_back(Check(kWindowShown, "\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x95\x5c\x8e\xa6", "\x83\x81\x83\x62\x83\x5a\x81\x5b\x83\x57\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x82\xcc\x95\x5c\x94\xf1\x95\x5c\x8e\xa6\x82\xf0\x90\xdd\x92\xe8\x82\xb5\x82\xdc\x82\xb7\x81\x42", 0, r.windowShown));  // "ウィンドウ表示" "メッセージウィンドウの表非表示を設定します。"
    AddChannel(controls, 1, "\x90\xd4", kRedTrack, "\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x82\xcc\x90\xd4\x82\xcc\x90\x46\x8d\x87\x82\xf0\x90\xdd\x92\xe8\x82\xb5\x82\xdc\x82\xb7\x81\x42",  // "赤" "ウィンドウの赤の色合を設定します。"
               kRedEdit, "\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x82\xcc\x90\xd4\x82\xcc\x90\x46\x8d\x87\x82\xf0\x90\xdd\x92\xe8\x82\xb5\x82\xdc\x82\xb7\x81\x42\x90\x94\x92\x6c\x82\xcd" "0\x81\x60" "255\x82\xcc\x8a\xd4\x82\xc5\x90\xdd\x92\xe8\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42", r.windowRgb[0]);  // "ウィンドウの赤の色合を設定します。数値は0～255の間で設定してください。"
    AddChannel(controls, 2, "\x97\xce", kGreenTrack, "\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x82\xcc\x97\xce\x82\xcc\x90\x46\x8d\x87\x82\xf0\x90\xdd\x92\xe8\x82\xb5\x82\xdc\x82\xb7\x81\x42",  // "緑" "ウィンドウの緑の色合を設定します。"
               kGreenEdit, "\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x82\xcc\x97\xce\x82\xcc\x90\x46\x8d\x87\x82\xf0\x90\xdd\x92\xe8\x82\xb5\x82\xdc\x82\xb7\x81\x42\x90\x94\x92\x6c\x82\xcd" "0\x81\x60" "255\x82\xcc\x8a\xd4\x82\xc5\x90\xdd\x92\xe8\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42", r.windowRgb[1]);  // "ウィンドウの緑の色合を設定します。数値は0～255の間で設定してください。"
    AddChannel(controls, 3, "\x90\xc2", kBlueTrack, "\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x82\xcc\x90\xc2\x82\xcc\x90\x46\x8d\x87\x82\xf0\x90\xdd\x92\xe8\x82\xb5\x82\xdc\x82\xb7\x81\x42",  // "青" "ウィンドウの青の色合を設定します。"
               kBlueEdit, "\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x82\xcc\x90\xc2\x82\xcc\x90\x46\x8d\x87\x82\xf0\x90\xdd\x92\xe8\x82\xb5\x82\xdc\x82\xb7\x81\x42\x90\x94\x92\x6c\x82\xcd" "0\x81\x60" "255\x82\xcc\x8a\xd4\x82\xc5\x90\xdd\x92\xe8\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42", r.windowRgb[2]);  // "ウィンドウの青の色合を設定します。数値は0～255の間で設定してください。"
    AddChannel(controls, 4, "\x93\xa7\x96\xbe\x93\x78", kAlphaTrack, "\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x82\xcc\x93\xa7\x96\xbe\x93\x78\x82\xf0\x90\xdd\x92\xe8\x82\xb5\x82\xdc\x82\xb7\x81\x42",  // "透明度" "ウィンドウの透明度を設定します。"
               kAlphaEdit, "\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x82\xcc\x93\xa7\x96\xbe\x93\x78\x82\xf0\x90\xdd\x92\xe8\x82\xb5\x82\xdc\x82\xb7\x81\x42\x90\x94\x92\x6c\x82\xcd" "0\x81\x60" "255\x82\xcc\x8a\xd4\x82\xc5\x90\xdd\x92\xe8\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42", r.windowAlpha);  // "ウィンドウの透明度を設定します。数値は0～255の間で設定してください。"
    // Each channel is clamped to 0..255 before packing, so a stored 300 shows as 255 instead of
    // spilling into the next channel's bits.
    const auto channel = [&](size_t i) { return uint32_t(r.windowRgb[i] < 0 ? 0 : r.windowRgb[i] > 255 ? 255 : r.windowRgb[i]); };
    // The swatch on row 5 shows only the colour; alpha is not part of it.
    controls.push_back(Swatch(kWindowSwatch, "\x90\xdd\x92\xe8\x82\xb3\x82\xea\x82\xc4\x82\xa2\x82\xe9\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x90\x46\x82\xc5\x82\xb7", 5,  // "設定されているウィンドウ色です"
                              (channel(0) << 16) | (channel(1) << 8) | channel(2), kWindowColourGroup));
    return controls;
}

OptionControl Button(int id, const char* text)
{
    // Dialog buttons sit on row 0 with no tooltip.
    return Make(Kind::Button, id, text, "", 0);
}

}  // namespace

std::vector<OptionControl> BuildOptionPage(int page, const SystemData& record, const FontPageContent& font)
{
    // Page numbers come from option_page; any number other than the message, sound or window page
    // builds the font page.
    switch (page) {
    case option_page::kMessage: return MessagePage(record);
    case option_page::kSound: return SoundPage(record);
    case option_page::kWindow: return WindowPage(record);
    default: return FontPage(record, font);
    }
}

// The frame is the same for every page: caption, dialog font at 9 points, tab names and three
// buttons, with kCancel also marked as the cancel button.
platform::OptionFormView OptionDialogFrame()
{
    platform::OptionFormView view;
    view.caption = kCaption;
    view.fontFace = kDialogFont;
    view.fontPoints = 9;
    view.tabs = {
        "\x83\x74\x83\x48\x83\x93\x83\x67",  // "フォント"
        "\x83\x81\x83\x62\x83\x5a\x81\x5b\x83\x57",  // "メッセージ"
        "\x83\x54\x83\x45\x83\x93\x83\x68",  // "サウンド"
    };
    view.buttons = {
        Button(kUpdate, "\x8d\x58\x90\x56"),  // "更新"
        Button(kCancel, "\x8e\xe6\x82\xe8\x8f\xc1\x82\xb5"),  // "取り消し"
        Button(kDefaults, "\x8f\x89\x8a\xfa\x92\x6c"),  // "初期値"
    };
    view.cancelButton = kCancel;
    return view;
}

// Stops at the first empty name, so with names in slots 0, 1 and 3 only 2 are counted, and never
// exceeds kSpeakerCount.
int ListedSpeakerCount(const SystemData& record)
{
    int count = 0;
    while (count < SystemData::kSpeakerCount && record.speakerName[size_t(count)][0] != '\0') ++count;
    return count;
}

uint32_t RgbOfColourRef(uint32_t colourRef)
{
    // Swaps bits 0-7 with bits 16-23, keeps bits 8-15 and drops bits 24-31: 0xFF112233 becomes
    // 0x332211.
    return ((colourRef & 0xFF) << 16) | (colourRef & 0xFF00) | ((colourRef >> 16) & 0xFF);
}

// The top byte is dropped both ways, so a value with bits 24-31 set comes back without them.
uint32_t ColourRefOfRgb(uint32_t rgb)
{
    return RgbOfColourRef(rgb);  // the swap is its own inverse
}
