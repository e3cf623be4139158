/*
 * Builds the desktop window's view state from the wizard model on every View call and forwards
 * check box toggles to the model's setters. Labels and finish check boxes are sized from their
 * text length and font height, pictures are handed over whole, and an animation frame is cut from
 * a sheet laid out in rows. Nothing is cached; every field is read from the model again.
 */
#include "install/wizard/WizardPresenter.h"

namespace {

// Labels are as wide as their text in bytes and one more, at half the font height each.
platform::WizardText Label(const SetupPageLabel& label)
{
    const int height = label.fontHeight;
    // "Setup" (5 bytes) at font height 16 gives a width of 6*16/2 = 48 and a height of 16+8 = 24.
    return {label.left, label.top, static_cast<int>(label.text.size() + 1) * height / 2, height + height / 2,
            height, static_cast<uint32_t>(label.fontColor), label.style, label.text};
}

platform::WizardCheck FinishBox(const SetupCheckBox& box, bool shown, bool ticked)
{
    platform::WizardCheck check;
    check.shown = shown;
    check.ticked = ticked;
    const int height = box.fontHeight;
    // Twenty extra pixels hold the box itself, and the height is at least 17; a 10-byte caption at
    // height 12 gives a width of 11*12/2+20 = 86 and a height of 17.
    check.look = {box.left, box.top, static_cast<int>(box.caption.size() + 1) * height / 2 + 20,
                  height > 17 ? height : 17, height, static_cast<uint32_t>(box.fontColor), 0, box.caption};
    return check;
}

platform::WizardImage Whole(const SetupPictureSlot& slot)
{
    const PagePicture& picture = slot.picture;
    // The source rectangle is the whole picture, placed at the slot's position; the pixel pointer
    // refers into the configuration's picture data.
    return {picture.pixels.data(), picture.width, picture.height, 0, 0, picture.width, picture.height, slot.left, slot.top};
}

}  // namespace

platform::WizardViewState WizardPresenter::View() const
{
    const SetupConfig& config = model_.config();
    const WizardControls& controls = model_.controls();
    platform::WizardViewState view;
    view.caption = model_.caption();
    view.width = model_.clientSize().width;
    view.height = model_.clientSize().height;
    view.colour = static_cast<uint32_t>(model_.windowColour());
    for (const SetupPageLabel& label : config.pages[model_.page()].labels)
        view.labels.push_back(Label(label));
    // A slot whose picture has no pixels leaves the background unset.
    if (const SetupPictureSlot* slot = model_.pagePicture(); slot && !slot->picture.pixels.empty())
        view.background = Whole(*slot);
    const SetupPictureSlot* animation = model_.pageAnimation();
    // Drawn only after the first tick (frame at least 0), with a positive frame size and a sheet
    // at least one frame wide.
    if (animation && model_.animationFrame() >= 0 && animation->frameWidth > 0 && animation->frameHeight > 0 &&
        animation->picture.width >= animation->frameWidth) {
        const int perRow = animation->picture.width / animation->frameWidth;
        const int frame = model_.animationFrame();
        platform::WizardImage image = Whole(*animation);
        // Frames run left to right, then down: 64-wide frames on a 256-wide sheet give 4 a row, so
        // frame 5 is cut at x 64, one frame height down.
        image.sourceX = frame % perRow * animation->frameWidth;
        image.sourceY = frame / perRow * animation->frameHeight;
        image.sourceWidth = animation->frameWidth;
        image.sourceHeight = animation->frameHeight;
        // A frame reaching below the sheet's bottom leaves view.animation unset.
        if (image.sourceY + image.sourceHeight <= image.height)
            view.animation = image;
    }
    view.buttonLeft = model_.buttonPos().left;
    view.buttonTop = model_.buttonPos().top;
    view.back = controls.back;
    view.next = controls.next;
    view.cancel = controls.cancel;
    view.finish = controls.finish;
    // Each group carries its visibility from the controls and its configured position.
    view.destinationGroup = {controls.destinationGroup, config.folderPos.left, config.folderPos.top};
    view.destination = model_.destination();
    view.freeSpace = model_.freeSpaceText();
    view.installSize = model_.installSizeText();
    view.confirmGroup = {controls.confirmGroup, config.optionPos.left, config.optionPos.top};
    view.desktopShortcut = model_.desktopShortcut();
    view.menuEntries = model_.menuEntries();
    view.uninstallGroup = {controls.uninstallGroup, config.uninstallOptionPos.left, config.uninstallOptionPos.top};
    view.installedFolder = model_.installedFolder();
    view.keepSavesShown = config.uninstallOptionShown;
    view.keepSaves = model_.keepSaves();
    const SetupRect bar = model_.progressRect();
    view.progressShown = controls.progressBar;
    view.progressLeft = bar.left;
    view.progressTop = bar.top;
    view.progressWidth = bar.width;
    view.progressHeight = bar.height;
    view.progress = model_.progress();
    // Both finish boxes are always built; their shown flags come from the controls.
    view.readme = FinishBox(config.readmeCheckBox, controls.readme, model_.readme());
    view.exec = FinishBox(config.execCheckBox, controls.exec, model_.exec());
    return view;
}

void WizardPresenter::Toggle(platform::WizardToggle box, bool ticked)
{
    // Toggles only set the model's flags and call no changed handler.
    switch (box) {
    case platform::WizardToggle::DesktopShortcut: model_.SetDesktopShortcut(ticked); break;
    case platform::WizardToggle::MenuEntries: model_.SetMenuEntries(ticked); break;
    case platform::WizardToggle::KeepSaves: model_.SetKeepSaves(ticked); break;
    case platform::WizardToggle::Readme: model_.SetReadme(ticked); break;
    case platform::WizardToggle::Exec: model_.SetExec(ticked); break;
    }
}
