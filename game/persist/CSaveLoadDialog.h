// The save/load dialog: lists the saves of the save folder on pages of ten rows, lets the
// player save into a row or load one, delete, colour, comment and protect saves, and sort
// the list. What the player sees is a platform form; this class keeps what its rows mean.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/persist/SaveListRows.h"
#include "platform/SaveLoadForm.h"

class CSaveData;

struct SaveLoadDialogParts {
    CSaveData& saves;
    platform::SaveLoadForm& form;
    // The game's frame rate while the dialog is open.
    std::function<void(uint32_t fps)> setFrameRate;
    // The menu commands a load makes available again.
    std::function<void(int command, bool enabled)> enableCommand;
};

class CSaveLoadDialog : private platform::SaveLoadFormEvents {
public:
    static constexpr int kRowsPerPage = 10;
    static constexpr int kMaxPages = 10;
    static constexpr uint32_t kFrameRate = 30;

    explicit CSaveLoadDialog(const SaveLoadDialogParts& parts);

    // Modal: returns when the dialog has closed. `load` opens it for loading, else saving.
    void ShowSaveLoadDialog(HWND owner, bool load);
    // A save was loaded during the last ShowSaveLoadDialog.
    bool WasLoaded() const { return loaded_; }

private:
    // SaveLoadFormEvents
    void OnSelection(int current, const std::vector<int>& selected) override;
    void OnCheckToggled(int row, bool checked) override;
    void OnPressed(platform::SaveLoadControl control) override;
    void OnKey(platform::SaveLoadKey key) override;
    void OnCommentEdited(const std::string& text) override;
    void OnCloseRequested() override;

    void SetUpForm();
    // Reads the headers of the save folder into the save list and makes the rows.
    void ScanSaveFolder();
    void AppendPage();
    void ShowRows();
    void Sort(platform::SaveLoadControl radio);
    void ApplySort();
    // The comment and thumbnail of `row`, and the buttons that fit the selection.
    void ShowRow(int row);
    void EnableForSelection();
    std::vector<int> SelectedRows() const;
    // The one selected row, or -1.
    int SingleSelectedRow() const;
    int Ask(const char* text, const char* caption) const;
    void Tell(const char* text, const char* caption) const;

    void Save(bool closeAfter);
    void Load();
    void Delete();
    void Colour();
    void StoreComment();

    CSaveData& saves_;
    platform::SaveLoadForm& form_;
    std::function<void(uint32_t)> setFrameRate_;
    std::function<void(int, bool)> enableCommand_;

    HWND owner_ = nullptr;
    bool loadMode_ = false;
    bool loaded_ = false;
    std::vector<SaveListRow> rows_;
    // Save files found, counted as the folder was read and kept as saves come and go.
    int saveCount_ = 0;
    int pages_ = 1;
    // The save whose comment the comment box shows, and the box's text.
    int shownNumber_ = 0;
    std::string editText_;
};
