#include "BuiltModuleTest.h"
#include "ModuleFactory.h"

#include <gtest/gtest.h>
#include <juce_gui_extra/juce_gui_extra.h>

// The module's editor as a host opens it, and the module loaded and unloaded again and again in
// one process, as hosts do when a user adds and removes the plug-in.
namespace
{
using namespace quellwort::hosting;
using testsupport::builtBundle;

int countEntries (const char* folder)
{
    return juce::File (folder).getNumberOfChildFiles (juce::File::findFilesAndDirectories);
}

bool isMapped (const juce::File& library)
{
    return juce::File ("/proc/self/maps").loadFileAsString().contains (library.getFullPathName());
}

// The component that holds the module's own window inside the host's editor.
const juce::Component* findEmbeddedView (const juce::Component& hostEditor)
{
    for (auto* child : hostEditor.getChildren())
        if (dynamic_cast<const juce::XEmbedComponent*> (child) != nullptr)
            return child;
    return nullptr;
}

// A host's plug-in window: the hosted editor on the desktop, as a DAW shows it.
struct HostWindow final : juce::DocumentWindow
{
    explicit HostWindow (juce::AudioProcessorEditor& editor)
        : juce::DocumentWindow ("Tolvane v3", juce::Colours::black, 0, true)
    {
        setUsingNativeTitleBar (true);
        setContentNonOwned (&editor, true);
        setVisible (true);
    }
};

using HostedEditor = testsupport::BuiltModuleTest;

TEST_F (HostedEditor, OpensAtItsBaseSizeAndRefusesAHostResize)
{
    std::unique_ptr<juce::AudioPluginInstance> instance;
    ASSERT_TRUE (createInstance (instance));

    std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 880);
    EXPECT_EQ (editor->getHeight(), 386);

    {
        HostWindow window (*editor);
        ASSERT_NE (editor->getPeer(), nullptr);
        EXPECT_EQ (editor->getWidth(), 880);
        EXPECT_EQ (editor->getHeight(), 386);

        // The host window grows; a view that cannot resize keeps the plug-in at its own size.
        editor->setSize (1000, 500);
        const auto* embedded = findEmbeddedView (*editor);
        ASSERT_NE (embedded, nullptr);
        EXPECT_EQ (embedded->getWidth(), 880);
        EXPECT_EQ (embedded->getHeight(), 386);
    }

    editor.reset();
    instance.reset();
}

TEST (HostedLifetime, ModuleLoadsAndUnloadsRepeatedlyInOneProcess)
{
    testsupport::ScopedTemporaryHome home;
    const auto library = findModuleLibrary (builtBundle());
    std::vector<int> threads, files;

    for (int cycle = 0; cycle < 4; ++cycle)
    {
        {
            juce::ScopedJuceInitialiser_GUI framework;
            PluginHost host;
            ASSERT_TRUE (host.scan (builtBundle())) << host.getError();

            for (int i = 0; i < 2; ++i)
            {
                auto instance = host.createInstance();
                ASSERT_NE (instance, nullptr) << host.getError();
                instance->prepareToPlay (48000.0, 512);

                std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
                ASSERT_NE (editor, nullptr);
                {
                    HostWindow window (*editor);
                }
                editor.reset();
                instance->releaseResources();
            }

            EXPECT_TRUE (isMapped (library));
        }

        // Stopping the framework closes the module.
        EXPECT_FALSE (isMapped (library)) << "cycle " << cycle;
        threads.push_back (countEntries ("/proc/self/task"));
        files.push_back (countEntries ("/proc/self/fd"));
    }

    // After the first cycle every cycle ends where the one before it ended: no thread and no
    // file is left behind by a load.
    for (size_t i = 1; i < threads.size(); ++i)
    {
        EXPECT_EQ (threads[i], threads[0]) << "cycle " << i;
        EXPECT_EQ (files[i], files[0]) << "cycle " << i;
    }
}
} // namespace
