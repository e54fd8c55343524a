/*
 * Tests for the preset bar that PresetController builds on an owner component: button placement,
 * modifier clicks on the name, the load and save dialogs, and stepping through a folder. A fixture
 * wires the controller to a real processor and preset manager but replaces the native dialog and
 * the file reveal with recorders. A test acts by click or direct call, then answers for the user
 * through the recorded completion and reads the effect from the manager, the disk or the name
 * button. The name follows the manager's asynchronous broadcasts, so the message loop must run
 * between a change and a check of the text.
 */
#include "editor/PresetController.h"
#include "engine/PluginConstants.h"
#include "engine/QuellwortTemplateAudioProcessor.h"
#include "support/HostParameters.h"
#include "support/MessageLoop.h"
#include "support/PeerMouse.h"
#include "support/StateSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using quellwort::PresetController;
namespace ids = quellwort::PluginConstants;

// In JUCE's file browser flags openMode is 1, saveMode is 2 and canSelectFiles is 4, so loading
// asks for 1 + 4 = 5 and saving for 2 + 4 = 6.
constexpr int loadFlags = 5; // openMode | canSelectFiles
constexpr int saveFlags = 6; // saveMode | canSelectFiles

// Stands in for the native dialog: remembers what was asked for and whether it is still open.
struct DialogRecord
{
    PresetController::DialogRequest request;
    // The controller's callback, kept so that a test can answer for the user: a file means it was
    // chosen, an empty juce::File means the dialog was cancelled.
    std::function<void (const juce::File&)> completion;
    bool open = true;
};

// The controller owns this object while the test owns a share of the record. Its destructor clears
// the open flag, so the flag tells whether the controller still holds the dialog, and the record
// can be read after the dialog is gone.
struct FakeDialog final : PresetController::Dialog
{
    explicit FakeDialog (std::shared_ptr<DialogRecord> r) : record (std::move (r)) {}
    ~FakeDialog() override { record->open = false; }
    std::shared_ptr<DialogRecord> record;
};

// A preset bar on a window-sized owner, on a real processor, with no real dialog and no real
// file manager.
class PresetControllerTest : public ::testing::Test
{
protected:
    PresetControllerTest()
    {
        owner.setSize (880, 386);
        controller->setDialogLauncher (
            [this] (const PresetController::DialogRequest& request,
                    std::function<void (const juce::File&)> completion)
            {
                auto record = std::make_shared<DialogRecord>();
                record->request = request;
                record->completion = std::move (completion);
                dialogs.push_back (record);
                return std::make_unique<FakeDialog> (record);
            });
        controller->setFileRevealer ([this] (const juce::File& file) { revealed.push_back (file); });
    }

    // Sets the current preset and lets its broadcast arrive.
    void setCurrentPreset (const juce::String& path)
    {
        // The counter goes back to zero only after the loop has run; zeroing it earlier would let
        // the broadcast of this set-up step be counted in the test itself.
        manager.setCurrentPresetPath (path);
        testsupport::runMessageLoopFor (30);
        broadcasts.count = 0;
    }

    juce::Point<float> nameButtonCentre()
    {
        return controller->getPresetNameButton().getBounds().getCentre().toFloat();
    }

    testsupport::ScopedTemporaryHome home;
    QuellwortTemplateAudioProcessor processor;
    quellwort::PresetManager& manager = processor.getPresetManager();
    juce::Component owner;
    // Held by pointer so that a test can destroy the bar early with reset() and look at what stays
    // behind on the owner and the manager. The width 880 matches the owner's size set in the
    // constructor.
    std::unique_ptr<PresetController> controller = std::make_unique<PresetController> (owner, manager, 880);
    std::vector<std::shared_ptr<DialogRecord>> dialogs;
    std::vector<juce::File> revealed;
    testsupport::ChangeCounter broadcasts{manager};
};

TEST_F (PresetControllerTest, PlacesFiveButtonsOnTheOwnerAndShowsTheDefaultName)
{
    struct Case
    {
        juce::Button& button;
        juce::Rectangle<int> bounds;
        int shape;
    };
    // The bar is laid out for a width of 880. The four square buttons end 14 short of the right
    // edge (846 + 20 = 866), and the name button is centred: (880 - 480) / 2 = 200.
    for (const auto& c : {Case{controller->getPreviousButton(), {769, 16, 20, 20}, 2},
                          Case{controller->getNextButton(), {794, 16, 20, 20}, 3},
                          Case{controller->getLoadButton(), {819, 16, 20, 20}, 5},
                          Case{controller->getSaveButton(), {846, 16, 20, 20}, 4}})
    {
        EXPECT_EQ (c.button.getBounds(), c.bounds);
        EXPECT_EQ (dynamic_cast<quellwort::Quellwort_ShapeButton&> (c.button).getShape(), c.shape);
        EXPECT_EQ (c.button.getParentComponent(), &owner);
        EXPECT_TRUE (c.button.isVisible());
    }
    auto& name = controller->getPresetNameButton();
    EXPECT_EQ (name.getBounds(), juce::Rectangle<int> (200, 15, 480, 20));
    EXPECT_EQ (name.getParentComponent(), &owner);
    // The name comes from the current path alone: nothing is read, so whether the machine holds
    // the default preset file makes no difference.
    EXPECT_EQ (name.getText(), "Default");
}

TEST_F (PresetControllerTest, TheNameButtonFollowsTheModifierKeys)
{
    // The file has to exist: the ctrl rows expect it to be revealed, and a ctrl-click on a missing
    // preset reveals nothing.
    const auto currentPreset = home.getFolder().getChildFile ("Mine/Bass.qw");
    currentPreset.create();
    setCurrentPreset (currentPreset.getFullPathName());

    struct Case
    {
        const char* name;
        juce::ModifierKeys mods;
        bool reveals;
        juce::File expectedStart;
    };
    const juce::File presetFolder (ids::presetFolder);
    using M = juce::ModifierKeys;
    // Ctrl wins over alt, alt moves the start from the current preset to the preset folder, and
    // shift or the choice of mouse button changes nothing. The ctrl rows leave expectedStart empty
    // because no dialog opens for them.
    const Case cases[] = {
        {"plain", M::leftButtonModifier, false, currentPreset},
        {"right button", M::rightButtonModifier, false, currentPreset},
        {"shift is ignored", M::leftButtonModifier | M::shiftModifier, false, currentPreset},
        {"alt", M::leftButtonModifier | M::altModifier, false, presetFolder},
        {"right button with alt", M::rightButtonModifier | M::altModifier, false, presetFolder},
        {"ctrl", M::leftButtonModifier | M::ctrlModifier, true, {}},
        {"ctrl-alt counts as ctrl", M::leftButtonModifier | M::ctrlModifier | M::altModifier, true, {}},
    };

    testsupport::PeerMouse mouse (owner);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        dialogs.clear();
        revealed.clear();
        mouse.click (nameButtonCentre(), c.mods);

        if (c.reveals)
        {
            EXPECT_TRUE (dialogs.empty());
            ASSERT_EQ (revealed.size(), 1u);
            EXPECT_EQ (revealed[0], currentPreset);
        }
        else
        {
            EXPECT_TRUE (revealed.empty());
            ASSERT_EQ (dialogs.size(), 1u);
            EXPECT_EQ (dialogs[0]->request.title, "Load Preset");
            EXPECT_EQ (dialogs[0]->request.start, c.expectedStart);
            EXPECT_EQ (dialogs[0]->request.filePattern, "*.qw");
            EXPECT_EQ (dialogs[0]->request.flags, loadFlags);
        }
    }
}

TEST_F (PresetControllerTest, ACtrlClickOnAMissingPresetShowsNothing)
{
    // A missing file of the test's own: whether the machine holds the default preset varies.
    setCurrentPreset (home.getFolder().getChildFile ("Gone.qw").getFullPathName());
    testsupport::PeerMouse mouse (owner);
    mouse.click (nameButtonCentre(),
                 juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
    EXPECT_TRUE (revealed.empty());
    EXPECT_TRUE (dialogs.empty());
}

TEST_F (PresetControllerTest, TheLoadAndSaveButtonsOpenTheirDialogs)
{
    testsupport::PeerMouse mouse (owner);
    mouse.click (controller->getLoadButton().getBounds().getCentre().toFloat());
    mouse.click (controller->getSaveButton().getBounds().getCentre().toFloat());

    ASSERT_EQ (dialogs.size(), 2u);
    EXPECT_EQ (dialogs[0]->request.title, "Load Preset");
    EXPECT_EQ (dialogs[0]->request.start, juce::File (ids::presetFolder));
    EXPECT_EQ (dialogs[0]->request.flags, loadFlags);
    EXPECT_EQ (dialogs[1]->request.title, "Save Preset");
    EXPECT_EQ (dialogs[1]->request.filePattern, "*.qw");
    EXPECT_EQ (dialogs[1]->request.flags, saveFlags);
    // The default preset lies in the factory folder; the save starts in the user folder.
    EXPECT_EQ (dialogs[1]->request.start,
               juce::File (ids::presetFolder).getChildFile ("User").getChildFile ("Default.qw"));
}

TEST_F (PresetControllerTest, TheSaveDialogStartsOutsideTheFactoryFolder)
{
    const auto root = home.getFolder().getFullPathName();
    struct Case
    {
        juce::String current;
        juce::String expectedStart;
    };
    // Each folder named exactly Factory becomes User, the file name stays, and a path without such
    // a folder is its own start. In the last row both folders change: /Factory/Old/Factory/Bass.qw
    // gives /User/Old/User/Bass.qw.
    const Case cases[] = {
        {root + "/Presets/Factory/Bass.qw", root + "/Presets/User/Bass.qw"},
        // The match is case-sensitive, and only a whole folder name counts.
        {root + "/Presets/factory/Bass.qw", root + "/Presets/factory/Bass.qw"},
        {root + "/Presets/MyFactory/Bass.qw", root + "/Presets/MyFactory/Bass.qw"},
        {root + "/Presets/Factory.qw", root + "/Presets/Factory.qw"},
        {root + "/Factory/Old/Factory/Bass.qw", root + "/User/Old/User/Bass.qw"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.current);
        dialogs.clear();
        setCurrentPreset (c.current);
        controller->buttonClicked (&controller->getSaveButton());
        ASSERT_EQ (dialogs.size(), 1u);
        EXPECT_EQ (dialogs[0]->request.start.getFullPathName(), c.expectedStart);
    }

    // The forward-slash form, as the default preset path is written, on every platform.
    EXPECT_EQ (PresetController::saveStartPath ("C:/Presets/Factory/Default.qw"),
               "C:/Presets/User/Default.qw");
}

TEST_F (PresetControllerTest, CancelledDialogsChangeNothing)
{
    const auto current = home.getFolder().getChildFile ("Mine/Bass.qw").getFullPathName();
    setCurrentPreset (current);
    // The pattern cell is set by hand so that a load which went ahead in spite of the cancel would
    // show up as a changed value.
    processor.patternData.storeValue (0, 0, 0, 0.25f);

    controller->openLoadDialog (true);
    dialogs.back()->completion (juce::File());
    controller->openSaveDialog();
    dialogs.back()->completion (juce::File());
    testsupport::runMessageLoopFor (30);

    EXPECT_EQ (manager.getCurrentPresetPath(), current);
    EXPECT_EQ (controller->getPresetNameButton().getText(), "Bass");
    EXPECT_EQ (broadcasts.count, 0);
    EXPECT_EQ (processor.patternData.loadValue (0, 0, 0), 0.25f);
    // The folder Mine was never created, and a missing folder counts zero children, so this fails
    // only if the cancelled save wrote something there.
    EXPECT_EQ (
        home.getFolder().getChildFile ("Mine").getNumberOfChildFiles (juce::File::findFilesAndDirectories),
        0);
}

TEST_F (PresetControllerTest, ANewDialogClosesTheEarlierOneFirst)
{
    controller->openLoadDialog (false);
    ASSERT_EQ (dialogs.size(), 1u);
    EXPECT_TRUE (dialogs[0]->open);

    controller->openSaveDialog();
    ASSERT_EQ (dialogs.size(), 2u);
    EXPECT_FALSE (dialogs[0]->open);
    EXPECT_TRUE (dialogs[1]->open);

    // The last dialog stays held after it completes, until the controller goes.
    dialogs[1]->completion (juce::File());
    EXPECT_TRUE (dialogs[1]->open);
    controller.reset();
    EXPECT_FALSE (dialogs[1]->open);
}

TEST_F (PresetControllerTest, TheNameFollowsTheManagersBroadcasts)
{
    // The path is set directly, not through setCurrentPreset, because that helper runs the message
    // loop and would hide the moment before the broadcast arrives.
    manager.setCurrentPresetPath (home.getFolder().getChildFile ("Elsewhere/Long Pad.qw").getFullPathName());
    // The broadcast is asynchronous: the name changes only once the message loop has run.
    EXPECT_EQ (controller->getPresetNameButton().getText(), "Default");
    testsupport::runMessageLoopFor (30);
    EXPECT_EQ (controller->getPresetNameButton().getText(), "Long Pad");
}

TEST_F (PresetControllerTest, TheControllerStopsListeningWhenItGoes)
{
    controller.reset();
    EXPECT_EQ (owner.getNumChildComponents(), 0);
    // The fixture's own counter still listens, so a count of one shows that a broadcast really
    // went out with the controller gone. A registration left behind would have sent it to a
    // destroyed object.
    manager.setCurrentPresetPath ("/tmp/Other.qw");
    testsupport::runMessageLoopFor (30);
    EXPECT_EQ (broadcasts.count, 1);
}

// A preset saved through the save dialog, then loaded back through the load dialog.
TEST_F (PresetControllerTest, SavingAndLoadingThroughTheDialogs)
{
    auto& swing = *processor.getValueTreeState().getParameter (ids::sequencerSwingId);
    testsupport::setFromHost (swing, 65.0f);
    processor.patternData.storeValue (0, 0, 0, 0.5f);

    const auto target = home.getFolder().getChildFile ("User/Groove.qw");
    // Saving does not create missing folders, so the target's parent has to be there first.
    target.getParentDirectory().createDirectory();
    controller->openSaveDialog();
    dialogs.back()->completion (target);
    ASSERT_TRUE (target.existsAsFile());
    testsupport::runMessageLoopFor (30);
    EXPECT_EQ (controller->getPresetNameButton().getText(), "Groove");

    // Swing, pattern and current preset are all moved away from the saved state, so the checks at
    // the end can pass only if the load brings each of them back.
    testsupport::setFromHost (swing, 30.0f);
    processor.patternData.storeValue (0, 0, 0, 1.0f);
    setCurrentPreset (home.getFolder().getChildFile ("User/Other.qw").getFullPathName());

    controller->openLoadDialog (false);
    dialogs.back()->completion (target);
    testsupport::runMessageLoopFor (30);
    EXPECT_NEAR (testsupport::realValueOf (swing), 65.0f, 1.0e-3f);
    EXPECT_EQ (processor.patternData.loadValue (0, 0, 0), 0.5f);
    EXPECT_EQ (controller->getPresetNameButton().getText(), "Groove");
}

TEST_F (PresetControllerTest, PreviousAndNextStepThroughTheFolder)
{
    const auto folder = home.getFolder().getChildFile ("Bank");
    folder.createDirectory();
    // Three presets are written, then A is made current again, since each save makes its own file
    // current. The steps wrap at both ends: A, B, C, back to A, and previous from A gives C.
    for (const auto* name : {"A", "B", "C"})
    {
        setCurrentPreset (folder.getChildFile (juce::String (name) + ".qw").getFullPathName());
        manager.savePreset (folder.getChildFile (juce::String (name) + ".qw"));
    }
    setCurrentPreset (folder.getChildFile ("A.qw").getFullPathName());

    testsupport::PeerMouse mouse (owner);
    const auto next = controller->getNextButton().getBounds().getCentre().toFloat();
    const auto previous = controller->getPreviousButton().getBounds().getCentre().toFloat();
    struct Step
    {
        juce::Point<float> button;
        const char* expectedName;
    };
    for (const auto& step : {Step{next, "B"}, Step{next, "C"}, Step{next, "A"}, Step{previous, "C"}})
    {
        mouse.click (step.button);
        testsupport::runMessageLoopFor (30);
        EXPECT_EQ (controller->getPresetNameButton().getText(), juce::String (step.expectedName));
    }
}
} // namespace
