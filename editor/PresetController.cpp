/*
 * Turns presses on the preset bar into calls on the preset manager. The arrow buttons step through
 * presets directly, while loading and saving go through openDialog, whose launcher later hands the
 * chosen file to one of two callbacks built in the constructor. No action here updates the name on
 * the bar: the new text arrives through the manager's change broadcast. One dialog is held at a
 * time, and it goes away with the controller.
 */
#include "editor/PresetController.h"

#include "editor/EditorColours.h"
#include "engine/PluginConstants.h"
#include "engine/state/PresetManager.h"

namespace quellwort
{
namespace
{
// The preset bar's height: the name button's, and each icon button's side.
constexpr int barHeight = 20;

// The framework's chooser; destroying it closes the dialog without calling the completion.
struct NativeChooserDialog final : PresetController::Dialog
{
    explicit NativeChooserDialog (const PresetController::DialogRequest& request)
        : chooser (request.title, request.start, request.filePattern, true, false, nullptr)
    {
    }

    juce::FileChooser chooser;
};
} // namespace

PresetController::PresetController (juce::Component& ownerComponent, PresetManager& manager, int width)
    : owner (ownerComponent), presetManager (manager)
{
    // The name button leaves 200 pixels free on each side, so at a width of 900 it spans 200 to
    // 700 and the icons start at 789.
    presetNameButton.setBounds (200, 15, width - 400, barHeight);
    // Broadcasts only report later changes, so the first name has to be fetched here.
    presetNameButton.setText (presetManager.getPresetName());
    owner.addAndMakeVisible (presetNameButton);

    struct IconButton final
    {
        Quellwort_ShapeButton& button;
        int x;
        int shape;
    };
    // Each entry holds a reference, so the loop sets up the member buttons themselves. The x
    // values are left edges measured back from the width: steps of 25 leave 5 pixels between
    // icons, and the last step of 27 leaves 7 before save.
    for (const auto& icon : {IconButton{previousButton, width - 111, Quellwort_ShapeButton::previousIcon},
                             IconButton{nextButton, width - 86, Quellwort_ShapeButton::nextIcon},
                             IconButton{loadButton, width - 61, Quellwort_ShapeButton::loadIcon},
                             IconButton{saveButton, width - 34, Quellwort_ShapeButton::saveIcon}})
    {
        icon.button.setBounds (icon.x, 16, barHeight, barHeight);
        icon.button.setShape (icon.shape);
        icon.button.setColour (buttonNormalColourId, paletteText);
        icon.button.setColour (buttonDownColourId, paletteDim);
        icon.button.addListener (this);
        owner.addAndMakeVisible (icon.button);
    }

    presetManager.addChangeListener (this);
    presetNameButton.addMouseListener (this, false);

    loadChooserCallback = [this] (const juce::File& result)
    {
        if (result != juce::File())
            presetManager.loadPreset (result);
    };
    saveChooserCallback = [this] (const juce::File& result)
    {
        if (result != juce::File())
            presetManager.savePreset (result);
    };
}

PresetController::~PresetController()
{
    // The manager is only referenced and would keep a pointer to the destroyed controller, so it
    // must still exist at this point.
    presetManager.removeChangeListener (this);
    presetNameButton.removeMouseListener (this);
}

void PresetController::buttonClicked (juce::Button* button)
{
    if (button == &saveButton)
        openSaveDialog();
    else if (button == &previousButton)
        presetManager.loadPreviousPreset();
    else if (button == &nextButton)
        presetManager.loadNextPreset();
    else if (button == &loadButton)
        openLoadDialog (false);
}

// The message carries no name, so the current one is read back from the manager.
void PresetController::changeListenerCallback (juce::ChangeBroadcaster*)
{
    presetNameButton.setText (presetManager.getPresetName());
}

void PresetController::mouseDown (const juce::MouseEvent& event)
{
    // Any mouse button counts; ctrl wins over alt, and shift is ignored.
    if (event.mods.isCtrlDown())
    {
        // A current preset that is not there (the default one before any is installed) shows
        // nothing, rather than some folder above it.
        const juce::File currentPreset (presetManager.getCurrentPresetPath());
        if (currentPreset.existsAsFile())
            revealFile (currentPreset);
    }
    else if (event.mods.isAltDown())
        openLoadDialog (false);
    else
        openLoadDialog (true);
}

// Only a whole folder name matches, because separators are required on both sides:
// /Presets/Factory/Bass/a becomes /Presets/User/Bass/a, while /Presets/Factory Extra/a stays as it
// is.
juce::String PresetController::saveStartPath (const juce::String& currentPresetPath)
{
    // Paths from the file system use the platform's separator; the default preset path is
    // written with forward slashes on every platform. The match is case-sensitive.
    auto path = currentPresetPath;
    for (const auto& separator : juce::StringArray{juce::File::getSeparatorString(), "/"})
        path = path.replace (separator + "Factory" + separator, separator + "User" + separator);
    return path;
}

void PresetController::openSaveDialog()
{
    const juce::File start (saveStartPath (presetManager.getCurrentPresetPath()));
    openDialog ("Save Preset", start,
                juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles,
                saveChooserCallback);
}

void PresetController::openLoadDialog (bool fromCurrentPreset)
{
    const juce::File start (fromCurrentPreset ? presetManager.getCurrentPresetPath()
                                              : PluginConstants::presetFolder);
    openDialog ("Load Preset", start,
                juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                loadChooserCallback);
}

void PresetController::openDialog (const juce::String& title, const juce::File& start, int flags,
                                   const std::function<void (const juce::File&)>& completion)
{
    // The earlier dialog goes first, so its completion is never called.
    fileChooser.reset();
    // The returned dialog must be kept, since dropping it would close the dialog at once.
    fileChooser = launchDialog ({title, start, PluginConstants::presetWildcard, flags}, completion);
}

std::unique_ptr<PresetController::Dialog>
PresetController::launchNativeChooser (const DialogRequest& request,
                                       std::function<void (const juce::File&)> completion)
{
    auto dialog = std::make_unique<NativeChooserDialog> (request);
    // The call returns before the user has chosen, so the completion is captured by copy; a
    // reference to the parameter would dangle by then.
    dialog->chooser.launchAsync (request.flags, [completion] (const juce::FileChooser& chooser)
                                 { completion (chooser.getResult()); });
    return dialog;
}
} // namespace quellwort
