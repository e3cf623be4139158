// The options dialog: the player edits a working copy of the system data on four pages
// (font, message, sound, window); "更新" makes the copy live and applies it, "取り消し" and
// the close box drop it, "初期値" resets it. Nothing is written to disk here.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/persist/OptionPages.h"
#include "game/persist/SystemData.h"
#include "platform/OptionForm.h"

class CSaveData;
class CTextRenderer;
class OptionDialogHost;

class COptionDialog : public platform::OptionFormEvents {
public:
    // All are kept by reference and outlive the dialog; the live settings are
    // `saveData.System()`, and "初期値" reads name.csv through `saveData`.
    COptionDialog(CSaveData& saveData, CTextRenderer& renderer, platform::OptionForm& form, OptionDialogHost& host);

    // Modal; `page` 1 to 4 (others open page 1).
    void ShowOptionDialog(int page);

    // While the dialog is open: the copy being edited and the page shown.
    const SystemData& WorkingCopy() const { return working_; }
    int Page() const { return page_; }

    // platform::OptionFormEvents
    void OnTabClicked(int tab) override;
    void OnButtonClicked(int id) override;
    void OnChecked(int id, bool on) override;
    void OnTrackMoved(int id, int position) override;
    void OnEdited(int id, std::string_view text) override;
    void OnSelected(int id, int row) override;
    void OnActivated(int id, int row) override;
    void OnClosed() override;

private:
    platform::OptionFormView View() const;
    // The page is made anew (its controls loaded from the working copy).
    void ShowPage(int page);
    // The controls show the working copy's values.
    void Refresh();
    void Apply(int layerOptionAtOpening);
    // The setting behind check box, track bar or edit box `id` of the page shown; null when
    // the page has no such control.
    int32_t* CheckSettingOf(int id);
    int32_t* TrackSettingOf(int id);
    int32_t* EditSettingOf(int id);
    void SetMutes(int id, bool on);
    void PickSpeakerColour(int row);
    void PickReadColour();

    CSaveData& saveData_;
    SystemData& live_;
    CTextRenderer& renderer_;
    platform::OptionForm& form_;
    OptionDialogHost& host_;
    SystemData working_;
    std::vector<std::string> families_;
    int page_ = option_page::kFont;
    int pageSerial_ = 0;
    bool accepted_ = false;
};
