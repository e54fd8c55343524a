#pragma once

#include "editor/Quellwort_ShapeButton.h"
#include "editor/Quellwort_TextButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace quellwort
{
class PresetManager;

// Runs the preset bar: the current preset's name and the previous, next, load and save buttons,
// placed on the owner component; it forwards them to the preset manager, opens the load and
// save dialogs, and keeps the name in step with the manager's change broadcasts.
class PresetController final : public juce::Button::Listener,
                               public juce::ChangeListener,
                               public juce::MouseListener
{
public:
    // What a dialog is opened with.
    struct DialogRequest final
    {
        juce::String title;
        juce::File start;
        juce::String filePattern;
        int flags = 0;
    };

    // An open dialog; destroying it closes the dialog and its completion is never called.
    struct Dialog
    {
        virtual ~Dialog() = default;
    };

    // Opens a dialog and calls the completion with the chosen file, or an empty file when the
    // dialog was cancelled. The default opens the framework's native chooser asynchronously;
    // tests put their own here, so no real dialog opens.
    using DialogLauncher = std::function<std::unique_ptr<Dialog> (
        const DialogRequest& request, std::function<void (const juce::File& result)> completion)>;

    PresetController (juce::Component& owner, PresetManager& presetManager, int width);
    ~PresetController() override;

    void buttonClicked (juce::Button* button) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void mouseDown (const juce::MouseEvent& event) override;

    void openSaveDialog();
    void openLoadDialog (bool fromCurrentPreset);

    void setDialogLauncher (DialogLauncher newLauncher) { launchDialog = std::move (newLauncher); }
    // Shows a file in the system's file manager; replaceable for the same reason.
    void setFileRevealer (std::function<void (const juce::File&)> newRevealer)
    {
        revealFile = std::move (newRevealer);
    }

    // Where the save dialog starts for a current preset path: a folder named Factory, which is
    // read-only, becomes the user folder beside it.
    static juce::String saveStartPath (const juce::String& currentPresetPath);

    Quellwort_TextButton& getPresetNameButton() noexcept { return presetNameButton; }
    Quellwort_ShapeButton& getPreviousButton() noexcept { return previousButton; }
    Quellwort_ShapeButton& getNextButton() noexcept { return nextButton; }
    Quellwort_ShapeButton& getSaveButton() noexcept { return saveButton; }
    Quellwort_ShapeButton& getLoadButton() noexcept { return loadButton; }

private:
    void openDialog (const juce::String& title, const juce::File& start, int flags,
                     const std::function<void (const juce::File&)>& completion);
    static std::unique_ptr<Dialog> launchNativeChooser (const DialogRequest& request,
                                                        std::function<void (const juce::File&)> completion);

    juce::Component& owner;
    PresetManager& presetManager;
    Quellwort_TextButton presetNameButton;
    Quellwort_ShapeButton previousButton;
    Quellwort_ShapeButton nextButton;
    Quellwort_ShapeButton saveButton;
    Quellwort_ShapeButton loadButton;
    // Each takes the dialog's first result; an empty file means it was cancelled.
    std::function<void (const juce::File&)> loadChooserCallback;
    std::function<void (const juce::File&)> saveChooserCallback;
    DialogLauncher launchDialog{launchNativeChooser};
    std::function<void (const juce::File&)> revealFile{[] (const juce::File& file) { file.revealToUser(); }};
    // The dialog opened last; replaced by each new one.
    std::unique_ptr<Dialog> fileChooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetController)
};
} // namespace quellwort
