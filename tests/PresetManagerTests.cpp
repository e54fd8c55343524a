/*
 * Tests for saving, loading and stepping through preset files, run against real processors and
 * real files on disk. A separate writer processor saves presets whose depth and first pattern
 * length identify them; the processor under test loads them, and the checks read back its values,
 * its current preset path and the number of change messages. The rule behind many cases is all or
 * nothing: a file that is refused or a save that fails leaves values, path and message count as
 * they were. Named pipes, device files and file size limits tie the tests to POSIX.
 */
#include "engine/PluginConstants.h"
#include "engine/QuellwortTemplateAudioProcessor.h"
#include "support/HostParameters.h"
#include "support/StateSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

using namespace testsupport;
namespace PluginConstants = quellwort::PluginConstants;

namespace
{
const juce::String declaration{"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"};

void setDepth (QuellwortTemplateAudioProcessor& processor, float depth)
{
    setFromHost (processor.getValueTreeState(), "EnvelopeDepth", depth);
}

float depthOf (QuellwortTemplateAudioProcessor& processor)
{
    return rawValueOf (processor.getValueTreeState(), "EnvelopeDepth");
}

// The file names of the folder's presets as the manager lists them, sorted.
juce::StringArray listedNames (quellwort::PresetManager& manager)
{
    // Sorting ignores case, which gives a.qw, B.qw, c.qw where a case-sensitive sort would put
    // B.qw first. It also hides the manager's own order, so that order is tested by stepping and
    // not here.
    juce::StringArray names;
    for (const auto& file : manager.getPresetList())
        names.add (file.getFileName());
    names.sort (true);
    return names;
}

// Walks subfolders too and counts folders as well as files, so a temporary file or folder left
// anywhere below shows up in a comparison. The sort makes the result independent of the order in
// which the disk returns the names.
juce::StringArray fileNamesIn (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& file : folder.findChildFiles (juce::File::findFilesAndDirectories, true))
        names.add (file.getRelativePathFrom (folder));
    names.sort (false);
    return names;
}

// A temporary preset folder beside a processor whose warnings are captured, not shown.
class PresetFiles : public ::testing::Test
{
protected:
    // createTempFile only picks an unused name, so the folder has to be made here. Replacing
    // showWarning keeps a message box from opening and lets a test count the warnings and read
    // their text.
    PresetFiles()
    {
        folder.createDirectory();
        manager.showWarning = [this] (const juce::MessageBoxOptions& options)
        { warnings.push_back (options); };
    }

    ~PresetFiles() override { folder.deleteRecursively(); }

    // A preset written by another instance, told apart by its depth and its first length.
    juce::File savePreset (const juce::String& name, float depth)
    {
        // The writer is a processor of its own, so making a preset leaves the processor under test
        // alone. The length is a tenth of the depth: a preset of depth 25 has length 2.5, and
        // finding both after a load shows that parameters and patterns came from the same file. A
        // name with a subfolder needs that folder to exist already.
        QuellwortTemplateAudioProcessor writer;
        setDepth (writer, depth);
        writer.patternData.storeLength (0, depth / 10.0f);
        const auto file = folder.getChildFile (name);
        writer.getPresetManager().savePreset (file);
        EXPECT_TRUE (file.existsAsFile());
        return file;
    }

    juce::File writeText (const juce::String& name, const juce::String& text)
    {
        const auto file = folder.getChildFile (name);
        file.replaceWithText (text);
        return file;
    }

    // The text's UTF-8 with each marker byte replaced by raw bytes, valid UTF-8 or not.
    juce::File writeBytes (const juce::String& name, const juce::String& text, char marker, const char* bytes)
    {
        // Going through a memory stream and not a String keeps the bytes exactly as given. They
        // end at the first zero, so they cannot contain one, and the marker must be an ASCII
        // character found nowhere else in the text.
        juce::MemoryOutputStream out;
        for (auto* c = text.toRawUTF8(); *c != 0; ++c)
            *c == marker ? out.write (bytes, std::strlen (bytes)) : out.writeByte (*c);

        const auto file = folder.getChildFile (name);
        file.replaceWithData (out.getData(), out.getDataSize());
        return file;
    }

    juce::File linkTo (const juce::File& target, const juce::String& name)
    {
        const auto link = folder.getChildFile (name);
        EXPECT_TRUE (target.createSymbolicLink (link, true));
        return link;
    }

    juce::File folder{juce::File::createTempFile ("tolvane-presets")};
    QuellwortTemplateAudioProcessor processor;
    quellwort::PresetManager& manager{processor.getPresetManager()};
    // Counts the manager's change messages. deliver() does not reset the count, so restart() comes
    // before a step that expects its own number of messages.
    ChangeCounter changes{manager};
    std::vector<juce::MessageBoxOptions> warnings;
};

TEST_F (PresetFiles, NewInstanceNamesTheDefaultPresetWithoutReadingIt)
{
    EXPECT_EQ (manager.getCurrentPresetPath(), PluginConstants::defaultPresetFile);
    EXPECT_EQ (manager.getPresetName(), "Default");
    EXPECT_EQ (changes.deliver(), 0);
}

TEST_F (PresetFiles, NextAndPreviousStepThroughTheFolderIgnoringCase)
{
    const auto a = savePreset ("a.qw", 25.0f);
    const auto b = savePreset ("B.qw", 50.0f);
    const auto c = savePreset ("c.qw", 75.0f);
    // Three decoys: a complete preset with the wrong extension, a folder whose name ends in .qw,
    // and a preset name inside that folder, which only a recursive search would find.
    savePreset ("notes.txt", 90.0f);
    folder.getChildFile ("sub.qw").createDirectory();
    folder.getChildFile ("sub.qw").getChildFile ("z.qw").replaceWithText ("<Quellwort/>");

    manager.setCurrentPresetPath (a.getFullPathName());
    EXPECT_EQ (listedNames (manager), juce::StringArray ("a.qw", "B.qw", "c.qw"));

    struct Case
    {
        juce::File current;
        bool next;
        juce::File expected;
        float expectedDepth;
    };

    // The steps wrap at both ends: next from c.qw gives a.qw, previous from a.qw gives c.qw. B.qw
    // falls between them only when case is ignored.
    for (const auto& step : {Case{c, true, a, 25.0f}, Case{a, false, c, 75.0f}, Case{a, true, b, 50.0f},
                             Case{b, true, c, 75.0f}, Case{b, false, a, 25.0f}, Case{c, false, b, 50.0f}})
    {
        SCOPED_TRACE (step.current.getFileName() + (step.next ? " next" : " previous"));
        manager.setCurrentPresetPath (step.current.getFullPathName());
        changes.restart();

        step.next ? manager.loadNextPreset() : manager.loadPreviousPreset();

        EXPECT_EQ (manager.getCurrentPresetPath(), step.expected.getFullPathName());
        EXPECT_EQ (depthOf (processor), step.expectedDepth);
        EXPECT_EQ (processor.patternData.loadLength (0), step.expectedDepth / 10.0f);
        EXPECT_EQ (changes.deliver(), 1);
    }
}

TEST_F (PresetFiles, TheOnlyPresetIsLoadedAgainReplacingEdits)
{
    const auto only = savePreset ("Only.qw", 40.0f);
    manager.loadPreset (only);

    for (const bool next : {true, false})
    {
        // A depth and one pattern cell are edited and checked after the load. The cell goes back
        // to 1 because the writer never touched it, so the preset holds a new instance's value.
        setDepth (processor, 150.0f);
        processor.patternData.storeValue (3, 1, 7, 0.0f);
        changes.restart();

        next ? manager.loadNextPreset() : manager.loadPreviousPreset();

        EXPECT_EQ (depthOf (processor), 40.0f);
        EXPECT_EQ (processor.patternData.loadValue (3, 1, 7), 1.0f);
        EXPECT_EQ (manager.getCurrentPresetPath(), only.getFullPathName());
        EXPECT_EQ (changes.deliver(), 1);
    }
}

// With the current preset not among the folder's "*.qw" files (deleted, not "*.qw", missing),
// next and previous load the default preset: its content when it is there and parses, nothing at
// all when it is missing or does not parse. The shared default preset belongs to the machine, so
// the manager is pointed at one of the test's own, in a subfolder, where the list never looks.
TEST_F (PresetFiles, ACurrentPresetOutsideTheListFallsBackToTheDefault)
{
    EXPECT_EQ (manager.defaultPreset.getFullPathName(), PluginConstants::defaultPresetFile);

    savePreset ("a.qw", 10.0f);
    const auto deleted = savePreset ("gone.qw", 20.0f);
    const auto notAPreset = savePreset ("notes.txt", 30.0f);
    deleted.deleteFile();
    folder.getChildFile ("Factory").createDirectory();
    const auto defaultPreset = savePreset ("Factory/Default.qw", 40.0f);
    manager.defaultPreset = defaultPreset;

    struct Case
    {
        const char* name;
        // Runs once before the six steps of its row, three current presets in both directions. The
        // effects add up on the same file, so the row that needs the default intact has to come
        // first.
        std::function<void()> prepareDefault;
        bool loads;
    };

    const Case cases[]{
        {"default present", [] {}, true},
        {"default not XML", [&] { defaultPreset.replaceWithText ("Quellwort"); }, false},
        {"default missing", [&] { defaultPreset.deleteFile(); }, false},
    };

    for (const auto& c : cases)
    {
        c.prepareDefault();

        for (const auto& current : {deleted, notAPreset, folder.getChildFile ("Missing.QW")})
        {
            for (const bool next : {true, false})
            {
                SCOPED_TRACE (current.getFileName() + (next ? " next, " : " previous, ") + c.name);
                setDepth (processor, 150.0f);
                processor.patternData.storeLength (0, 1.0f);
                manager.setCurrentPresetPath (current.getFullPathName());
                changes.restart();
                const auto step = [&] { next ? manager.loadNextPreset() : manager.loadPreviousPreset(); };

                if (! c.loads)
                {
                    expectChangesNothing (processor, changes, step);
                    continue;
                }

                step();
                EXPECT_EQ (manager.getCurrentPresetPath(), defaultPreset.getFullPathName());
                EXPECT_EQ (depthOf (processor), 40.0f);
                EXPECT_EQ (processor.patternData.loadLength (0), 4.0f);
                EXPECT_EQ (changes.deliver(), 1);
            }
        }
    }

    EXPECT_TRUE (warnings.empty());
}

TEST_F (PresetFiles, AForeignFileIsRefusedWithTheWarning)
{
    struct Case
    {
        const char* fileName;
        const char* root;
        const char* expectedName;
    };

    // Each row breaks one thing in the root: the case of its name, a missing product, another
    // product version, the case of the product, or another name. The last file name shows that
    // only the final extension is dropped from the name in the message.
    const Case cases[]{
        {"Bass.qw", R"(<quellwort product="Tolvane v3" version="3.0.2">)", "Bass"},
        {"No Product.qw", R"(<Quellwort version="3.0.2">)", "No Product"},
        {"Older.qw", R"(<Quellwort product="Tolvane v2" version="2.0.0">)", "Older"},
        {"Lower.qw", R"(<Quellwort product="tolvane v3" version="3.0.2">)", "Lower"},
        {"Other.maker.qw", R"(<Other product="Tolvane v3" version="3.0.2">)", "Other.maker"},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.fileName);
        warnings.clear();
        // Takes the element name out of the opening tag, quellwort from the first row for example,
        // so that the closing tag matches and the file is well-formed XML. It is then refused for
        // what it says and not for broken syntax.
        const auto rootTag = juce::String (c.root)
                                 .fromFirstOccurrenceOf ("<", false, false)
                                 .upToFirstOccurrenceOf (" ", false, false);
        const auto file =
            writeText (c.fileName, declaration + c.root +
                                       R"(<Parameters><PARAM id="EnvelopeDepth" value="3.0"/></Parameters>)" +
                                       R"(<Sequencer><Pattern length="2"/></Sequencer></)" + rootTag + ">");
        expectChangesNothing (processor, changes, [&] { manager.loadPreset (file); });
        ASSERT_EQ (warnings.size(), 1u);
        EXPECT_EQ (warnings[0].getTitle(), "Quellwort Tolvane v3");
        EXPECT_EQ (warnings[0].getMessage(),
                   "Unable to read data from preset \"" + juce::String (c.expectedName) +
                       "\": incompatible format. Please remove this file from the preset folder.");
        EXPECT_EQ (warnings[0].getIconType(), juce::MessageBoxIconType::WarningIcon);
        ASSERT_EQ (warnings[0].getNumButtons(), 1);
        EXPECT_EQ (warnings[0].getButtonText (0), "OK");
        EXPECT_EQ (warnings[0].getAssociatedComponent(), nullptr);
    }
}

TEST_F (PresetFiles, UnreadableFilesAreIgnoredSilently)
{
    const auto valid = savePreset ("Valid.qw", 60.0f);
    // Several cases damage the text of a preset that loads, so the damage named in the row is the
    // only thing wrong with it.
    const auto validText = valid.loadFileAsString();

    struct Case
    {
        const char* name;
        juce::File file;
    };

    folder.getChildFile ("Folder.qw").createDirectory();
    // The nested document gets a matching product attribute so that it is not turned away as
    // merely foreign, which would raise a warning. The large one pads a valid preset with 1 << 20
    // = 1048576 characters of comment, so only its size speaks against it. The bytes C0 BC are an
    // overlong form of '<', which valid UTF-8 does not allow.
    const Case cases[]{
        {"missing", folder.getChildFile ("Missing.qw")},
        {"a folder", folder.getChildFile ("Folder.qw")},
        {"empty", writeText ("Empty.qw", {})},
        {"not xml", writeText ("Text.qw", "Quellwort product=Tolvane v3")},
        {"truncated", writeText ("Truncated.qw", validText.substring (0, validText.length() / 2))},
        {"nested a hundred thousand deep",
         writeText ("Deep.qw", deeplyNestedDocument (100000).replace ("presetPath=\"/nested.qw\"",
                                                                      "product=\"Tolvane v3\""))},
        // A document type may name any file for its entities, here one that never ends.
        {"document type reading a device",
         writeText ("Device.qw",
                    declaration + R"(<!DOCTYPE Quellwort SYSTEM "/dev/zero"><Quellwort product="&x;"/>)")},
        {"larger than a megabyte",
         writeText ("Large.qw", validText.replace ("<Sequencer>",
                                                   "<Sequencer><!--" +
                                                       juce::String::repeatedString ("x", 1 << 20) + "-->"))},
        {"invalid UTF-8",
         writeBytes ("Bytes.qw", validText.replace ("Tolvane v3", "Tolvane v3@"), '@', "\xc0\xbc")},
        // Opening a pipe with nobody at the other end would wait for a writer for ever.
        {"a named pipe", makeNamedPipe (folder.getChildFile ("Pipe.qw"))},
        {"a link to a named pipe", linkTo (folder.getChildFile ("Pipe.qw"), "PipeLink.qw")},
        {"a device that never ends", juce::File ("/dev/zero")},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        expectChangesNothing (processor, changes, [&] { manager.loadPreset (c.file); });
        EXPECT_TRUE (warnings.empty());
    }
}

TEST_F (PresetFiles, InstructionsInsideElementsAreRefusedAtOnce)
{
    const auto documents =
        instructionThenTextDocuments ("<Quellwort product=\"Tolvane v3\" version=\"3.0.2\">", "</Quellwort>",
                                      "\r\n  <Parameters><PARAM id=\"EnvelopeDepth\" "
                                      "value=\"150\"/></Parameters>\r\n  <Sequencer><Pattern>",
                                      "</Pattern></Sequencer>\r\n");

    for (const auto& document : documents)
    {
        SCOPED_TRACE (document.name);
        const auto file = writeText ("Loops.qw", document.text);
        expectChangesNothing (processor, changes, [&] { manager.loadPreset (file); });
        EXPECT_TRUE (warnings.empty());
    }
}

// Only regular files are presets: previous and next step over pipes, devices and folders, and
// never open them.
TEST_F (PresetFiles, TheListHoldsOnlyRegularFiles)
{
    const auto a = savePreset ("a.qw", 25.0f);
    const auto c = savePreset ("c.qw", 75.0f);
    // Links count by what they lead to: d-link.qw ends at a regular file and is listed, while
    // b-link.qw ends at a pipe and e-dangling.qw at nothing, so both are left out.
    makeNamedPipe (folder.getChildFile ("b.qw"));
    linkTo (folder.getChildFile ("b.qw"), "b-link.qw");
    linkTo (c, "d-link.qw");
    linkTo (folder.getChildFile ("nothing"), "e-dangling.qw");
    folder.getChildFile ("f.qw").createDirectory();

    manager.setCurrentPresetPath (a.getFullPathName());
    EXPECT_EQ (listedNames (manager), juce::StringArray ("a.qw", "c.qw", "d-link.qw"));

    // The time limit matters because opening a pipe without a writer blocks; stepping from a.qw to
    // c.qw has to pass b.qw and b-link.qw without opening them.
    expectReturnsWithinASecond ([&] { manager.loadNextPreset(); });
    EXPECT_EQ (manager.getCurrentPresetPath(), c.getFullPathName());
    expectReturnsWithinASecond ([&] { manager.loadPreviousPreset(); });
    EXPECT_EQ (manager.getCurrentPresetPath(), a.getFullPathName());
}

// A file that cannot be loaded (cut, foreign, not a preset at all) is passed over, once round the
// list at most; a step warns of one foreign file at most.
TEST_F (PresetFiles, NextAndPreviousPassOverPresetsThatCannotBeLoaded)
{
    const auto a = savePreset ("a.qw", 25.0f);
    // In list order the files are a, B, c, c2, d. B is cut short and passed over silently; c and
    // c2 are both foreign, one by its root and one by its product.
    writeText ("B.qw", "<");
    writeText ("c.qw", declaration + R"(<Other product="Tolvane v3"/>)");
    writeText ("c2.qw", declaration + R"(<Quellwort product="Tolvane v2"/>)");
    const auto d = savePreset ("d.qw", 75.0f);

    struct Case
    {
        juce::File current;
        bool next;
        juce::File expected;
        float expectedDepth;
        size_t expectedWarnings;
    };

    // From a to d the step meets two foreign files but warns of one, and so does the step back.
    // From d, next wraps straight to a and passes no bad file, so it warns of nothing; previous
    // from a is the same the other way round.
    for (const auto& step : {Case{a, true, d, 75.0f, 1}, Case{d, false, a, 25.0f, 1},
                             Case{d, true, a, 25.0f, 0}, Case{a, false, d, 75.0f, 0}})
    {
        SCOPED_TRACE (step.current.getFileName() + (step.next ? " next" : " previous"));
        manager.setCurrentPresetPath (step.current.getFullPathName());
        changes.restart();
        warnings.clear();

        expectReturnsWithinASecond ([&]
                                    { step.next ? manager.loadNextPreset() : manager.loadPreviousPreset(); });

        EXPECT_EQ (manager.getCurrentPresetPath(), step.expected.getFullPathName());
        EXPECT_EQ (depthOf (processor), step.expectedDepth);
        EXPECT_EQ (changes.deliver(), 1);
        EXPECT_EQ (warnings.size(), step.expectedWarnings);
    }

    // With no other file that loads, the round ends with the current preset, loaded again.
    d.deleteFile();
    // With d deleted, a is the only file that loads. Next goes past B, c and c2 and comes back to
    // a, which replaces the edited depth of 150 by its own 25.
    manager.setCurrentPresetPath (a.getFullPathName());
    setDepth (processor, 150.0f);
    changes.restart();
    for (const bool next : {true, false})
    {
        expectReturnsWithinASecond ([&] { next ? manager.loadNextPreset() : manager.loadPreviousPreset(); });
        EXPECT_EQ (depthOf (processor), 25.0f);
        EXPECT_EQ (manager.getCurrentPresetPath(), a.getFullPathName());
    }

    // When not even that one loads any more, nothing changes.
    a.replaceWithText (declaration + "<Quellwort product=\"Tolvane v3\"><Parameters></Param");
    setDepth (processor, 150.0f);
    changes.restart();
    for (const bool next : {true, false})
        expectChangesNothing (processor, changes,
                              [&] { next ? manager.loadNextPreset() : manager.loadPreviousPreset(); });
}

// The folder's name is a name, not a list of folders: a ';' in it splits nothing.
TEST_F (PresetFiles, AFolderWhoseNameHoldsASemicolonIsListedAsItIs)
{
    const auto presets = folder.getChildFile ("My;Presets");
    presets.createDirectory();
    QuellwortTemplateAudioProcessor writer;
    setDepth (writer, 25.0f);
    writer.getPresetManager().savePreset (presets.getChildFile ("a.qw"));
    setDepth (writer, 50.0f);
    writer.getPresetManager().savePreset (presets.getChildFile ("b.qw"));

    // What the pieces of the name would reach: a folder "My" beside it, and "Presets" in the
    // working folder.
    folder.getChildFile ("My").createDirectory();
    savePreset ("My/m.qw", 90.0f);
    folder.getChildFile ("Presets").createDirectory();
    savePreset ("Presets/p.qw", 90.0f);
    const auto workingFolder = juce::File::getCurrentWorkingDirectory();
    // A relative piece such as Presets would be looked up in the working folder, so the test moves
    // there. That setting belongs to the whole process: the results are copied into variables and
    // the old folder is restored before any of them is checked.
    folder.setAsCurrentWorkingDirectory();

    manager.setCurrentPresetPath (presets.getChildFile ("a.qw").getFullPathName());
    const auto listed = listedNames (manager);
    manager.loadNextPreset();
    const auto afterNext = manager.getCurrentPresetPath();
    manager.loadPreviousPreset();
    const auto afterPrevious = manager.getCurrentPresetPath();
    workingFolder.setAsCurrentWorkingDirectory();

    EXPECT_EQ (listed, juce::StringArray ("a.qw", "b.qw"));
    EXPECT_EQ (afterNext, presets.getChildFile ("b.qw").getFullPathName());
    EXPECT_EQ (afterPrevious, presets.getChildFile ("a.qw").getFullPathName());
    EXPECT_EQ (depthOf (processor), 25.0f);
}

TEST_F (PresetFiles, AnotherVersionLoadsAndAFileWithoutParametersChangesOnlyPatterns)
{
    manager.loadPreset (writeText (
        "Future.qw", declaration + R"(<Quellwort product="Tolvane v3" version="9.9">)"
                                   R"(<Parameters><PARAM id="EnvelopeDepth" value="12.0"/></Parameters>)"
                                   R"(<Sequencer><Pattern length="6"/></Sequencer></Quellwort>)"));
    // Version 9.9 loads without a warning: the root name and the product decide, the version does
    // not.
    EXPECT_EQ (depthOf (processor), 12.0f);
    EXPECT_EQ (processor.patternData.loadLength (0), 6.0f);
    EXPECT_EQ (manager.getPresetName(), "Future");
    EXPECT_EQ (changes.deliver(), 1);

    manager.loadPreset (writeText (
        "Patterns Only.qw", declaration + R"(<Quellwort product="Tolvane v3">)"
                                          R"(<Sequencer><Pattern length="7"/></Sequencer></Quellwort>)"));
    // Without a Parameters element the depth stays 12 and only the length changes, to 7. The path
    // is not taken over either, so the name stays Future and no second message goes out.
    EXPECT_EQ (depthOf (processor), 12.0f);
    EXPECT_EQ (processor.patternData.loadLength (0), 7.0f);
    EXPECT_EQ (manager.getPresetName(), "Future");
    EXPECT_EQ (changes.deliver(), 1); // still only the message of the first load
    EXPECT_TRUE (warnings.empty());
}

// The preset file as the framework writes a document: declaration, an empty line, two spaces a
// level, "\r\n" after every line.
juce::String freshPresetText()
{
    return declaration + "\r\n\r\n<Quellwort product=\"Tolvane v3\" version=\"3.0.2\">\r\n" +
           freshParametersText (true) + freshSequencerText (true) + "</Quellwort>\r\n";
}

TEST_F (PresetFiles, SavedFileHasTheExactTextAndBecomesCurrent)
{
    const auto target = folder.getChildFile ("Saved Preset"); // no extension is added
    manager.savePreset (target);

    juce::MemoryBlock bytes;
    ASSERT_TRUE (target.loadFileAsData (bytes));
    EXPECT_EQ (bytes.toString(), freshPresetText());
    EXPECT_EQ (fileNamesIn (folder), juce::StringArray ("Saved Preset"));

    EXPECT_EQ (manager.getCurrentPresetPath(), target.getFullPathName());
    EXPECT_EQ (changes.deliver(), 1);
    // The saved path must also reach the state handed to the host. The attribute is cut out of the
    // text between its quotes and compared unparsed, so the folder's path may hold no character
    // that XML escapes.
    EXPECT_EQ (textOfStateBlock (stateBlockOf (processor))
                   .fromFirstOccurrenceOf ("presetPath=\"", false, false)
                   .upToFirstOccurrenceOf ("\"", false, false),
               target.getFullPathName());
}

TEST_F (PresetFiles, SavedFileLoadsBackBitForBit)
{
    fillPatterns (processor.patternData, 2, 7.0f);
    moveParameters (processor, 0.61f);
    const auto file = folder.getChildFile ("Round Trip.qw");
    manager.savePreset (file);

    QuellwortTemplateAudioProcessor second;
    // The second instance starts from different patterns, so anything the load fails to replace
    // remains visible as a difference.
    fillPatterns (second.patternData, 9, 3.0f);
    second.getPresetManager().loadPreset (file);

    expectCarriedOver (processor, second, 3.0f);
    EXPECT_EQ (second.getPresetManager().getCurrentPresetPath(), file.getFullPathName());
}

TEST_F (PresetFiles, APresetLoadedAndSavedAgainIsTheSameText)
{
    fillPatterns (processor.patternData, 5, 1.0f);

    // Several positions are tried because a value that lost digits on its way through text would
    // be written differently the second time. The loader is new each time, so only the file can
    // carry the values across.
    for (const auto position : {0.0f, 0.013f, 0.2374f, 0.61f, 0.999f})
    {
        SCOPED_TRACE (position);
        moveParameters (processor, position);
        const auto first = folder.getChildFile ("First.qw"), again = folder.getChildFile ("Again.qw");
        manager.savePreset (first);

        QuellwortTemplateAudioProcessor loader;
        loader.getPresetManager().loadPreset (first);
        loader.getPresetManager().savePreset (again);

        expectSameText (first.loadFileAsString(), again.loadFileAsString());
    }
}

TEST_F (PresetFiles, UTF16FileLoadsAsTheFrameworkReadsIt)
{
    const auto file = savePreset ("Wide.qw", 70.0f);
    const auto text = file.loadFileAsString();
    juce::MemoryOutputStream wide;
    // FF FE is the byte order mark of little-endian UTF-16, and writeShort puts the low byte first
    // to match. Each character becomes one 16-bit unit, which holds for characters up to U+FFFF.
    wide.writeByte ((char) 0xff);
    wide.writeByte ((char) 0xfe);
    for (auto c : text)
        wide.writeShort ((short) c);
    file.replaceWithData (wide.getData(), wide.getDataSize());

    manager.loadPreset (file);
    EXPECT_EQ (depthOf (processor), 70.0f);
}

// Makes every file write of this process past the given size fail, as a full disk would.
class ScopedFileSizeLimit final
{
public:
    explicit ScopedFileSizeLimit (rlim_t bytes)
    {
        // Writing past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. Ignored, it
        // makes the write fail with an error instead, so the signal is dealt with before the limit
        // is lowered. Only the soft limit changes; keeping the hard one lets an unprivileged
        // process raise the soft limit again.
        getrlimit (RLIMIT_FSIZE, &old);
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        rlimit limited{bytes, old.rlim_max};
        setrlimit (RLIMIT_FSIZE, &limited);
    }

    ~ScopedFileSizeLimit()
    {
        setrlimit (RLIMIT_FSIZE, &old);
        std::signal (SIGXFSZ, previousHandler);
    }

private:
    rlimit old{};
    void (*previousHandler) (int) = nullptr;
};

TEST_F (PresetFiles, AFailedSaveChangesNothingAndKeepsTheOldFile)
{
    const auto old = savePreset ("Old.qw", 80.0f);
    const auto oldText = old.loadFileAsString();
    // A regular file that a later target uses as if it were a folder. It is written before the
    // names are recorded, so it belongs to the expected contents.
    writeText ("a file", "not a folder");
    const auto namesBefore = fileNamesIn (folder);
    fillPatterns (processor.patternData, 1, 0.0f);
    // A save to a probe file gives the length of the text that the failing saves would write. That
    // save makes the probe current and sends a message, so the path and the counter are reset
    // afterwards.
    const auto probe = juce::File::createTempFile ("probe");
    manager.savePreset (probe);
    const auto newText = probe.loadFileAsString();
    probe.deleteFile();
    manager.setCurrentPresetPath (PluginConstants::defaultPresetFile);
    changes.restart();

    // The first limit allows 4096 bytes, the second all but the last ten, so the write also fails
    // when nearly everything is on disk. length() counts characters, which equals bytes as long as
    // the text is ASCII.
    for (const rlim_t bytes : {(rlim_t) 4096, (rlim_t) newText.length() - 10})
    {
        const ScopedFileSizeLimit limit (bytes);
        manager.savePreset (old);
    }

    auto readOnly = folder.getChildFile ("read only");
    readOnly.createDirectory();
    readOnly.setReadOnly (true);

    juce::Array<juce::File> unwritable{folder.getChildFile ("missing folder").getChildFile ("x.qw"),
                                       folder.getChildFile ("a file").getChildFile ("x.qw")};
    if (geteuid() != 0) // the superuser writes into read-only folders
        unwritable.add (readOnly.getChildFile ("x.qw"));

    for (const auto& target : unwritable)
        manager.savePreset (target);

    // Made writable again so that whatever a save might have left inside can be deleted too. The
    // folder has to be gone before the names are compared, since it was made after namesBefore was
    // taken.
    readOnly.setReadOnly (false);
    readOnly.deleteRecursively();

    EXPECT_EQ (old.loadFileAsString(), oldText);
    EXPECT_EQ (fileNamesIn (folder), namesBefore); // no temporary file is left behind
    EXPECT_EQ (manager.getCurrentPresetPath(), PluginConstants::defaultPresetFile);
    EXPECT_EQ (changes.deliver(), 0);
    EXPECT_TRUE (warnings.empty());
}

// Parameters first; the current preset and the patterns follow, so the host hears the parameter
// changes while both are still as before.
TEST_F (PresetFiles, LoadAppliesParametersBeforePathAndPatterns)
{
    struct FirstParameterChange final : juce::AudioProcessorListener
    {
        explicit FirstParameterChange (QuellwortTemplateAudioProcessor& p) : processor (p) {}

        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override
        {
            // Only the first notification records anything; by a later one the load could have
            // moved on to the path or the patterns. The values are read inside the callback, while
            // loadPreset is still running.
            if (heard++ == 0)
            {
                path = processor.getPresetManager().getCurrentPresetPath();
                length = processor.patternData.loadLength (0);
            }
        }

        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        QuellwortTemplateAudioProcessor& processor;
        int heard = 0;
        juce::String path;
        float length = 0.0f;
    } listener (processor);

    const auto file = savePreset ("Ordered.qw", 50.0f);
    // The listener lives on this test's stack and the processor in the fixture, which outlives it,
    // so it has to be removed before the test returns.
    processor.addListener (&listener);
    manager.loadPreset (file);
    processor.removeListener (&listener);

    EXPECT_GT (listener.heard, 0);
    // At the first change the path is still a new instance's default and the length its 32; after
    // the load the length is 50 / 10 = 5.
    EXPECT_EQ (listener.path, PluginConstants::defaultPresetFile);
    EXPECT_EQ (listener.length, 32.0f);
    EXPECT_EQ (manager.getCurrentPresetPath(), file.getFullPathName());
    EXPECT_EQ (processor.patternData.loadLength (0), 5.0f);
}
} // namespace

namespace
{
// File names as bytes, as Linux keeps them: any byte but '/' and zero, valid UTF-8 or not. Made
// and removed through the standard library, since the framework's own directory walk cannot be
// given every such name.
class OddFileNames : public ::testing::Test
{
protected:
    OddFileNames() { std::filesystem::create_directories (folder); }
    ~OddFileNames() override { std::filesystem::remove_all (folder); }

    struct OddName
    {
        std::string name;
        // Whether the preset list holds it: only names the framework's path functions read as
        // they are.
        bool listed;
    };

    static std::vector<OddName> oddNames()
    {
        // There are 254 single bytes (1 to 255 without '/') and 14 sequences, 268 names in all. Of
        // these, 126 bytes below 0x80 and 9 sequences are expected in the list. The leading P
        // keeps the byte '.' from making a hidden file.
        std::vector<OddName> names;

        // Every single byte: below 0x80 each is its own character; above it, none stands alone.
        for (int byte = 1; byte < 256; ++byte)
            if (byte != '/')
                names.push_back ({"P" + std::string (1, (char) byte) + ".qw", byte < 0x80});

        const std::pair<const char*, bool> sequences[]{
            {"\xed\xa0\x80", true},             // a surrogate
            {"\xed\xbf\xbf\xed\xa0\x80", true}, // a pair of them
            {"\xf4\x90\x80\x80", true},         // beyond U+10FFFF
            {"\xf8\x88\x80\x80", true},         // a five-byte lead
            {"\xff\xbf\xbf\xbf", true},         // the largest lenient character
            {"\xc3\xa4\xf0\x9f\x8e\xb9", true}, // plain UTF-8
            {"\x1b[31m\r\n\t", true},           // control characters
            {"&#55296; \"<>&'", true},          // markup
            {"a;b", true},                      // a search path separator
            {"\xc0\x80", false},                // an overlong zero
            {"\xc1\x81", false},                // an overlong 'A'
            {"\xe0\x80\xaf", false},            // an overlong '/'
            {"\xe2\x82", false},                // cut short
            {"\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80", false},
        };

        for (const auto& [bytes, listed] : sequences)
            names.push_back ({"P" + std::string (bytes) + ".qw", listed});

        return names;
    }

    // The file as a dialog that reads the name's bytes would hand it over.
    static juce::File fileOf (const std::filesystem::path& path)
    {
        return juce::File (juce::String::fromUTF8 (path.c_str(), (int) path.string().size()));
    }

    const std::filesystem::path folder{
        juce::File::createTempFile ("tolvane-names").getFullPathName().toStdString()};
};

TEST_F (OddFileNames, PresetPathsOfAnyBytesSurviveAHostProject)
{
    QuellwortTemplateAudioProcessor writer;
    fillPatterns (writer.patternData, 4, 0.0f);
    moveParameters (writer, 0.3f);
    const auto anchor = folder / "Anchor.qw";
    writer.getPresetManager().savePreset (fileOf (anchor));

    std::set<std::string> expectedList{anchor.string()};
    for (const auto& odd : oddNames())
    {
        // Every odd name gets a copy of the same preset, so whatever differs between two loads
        // comes from the name alone.
        std::filesystem::copy_file (anchor, folder / odd.name);
        if (odd.listed)
            expectedList.insert ((folder / odd.name).string());
    }

    QuellwortTemplateAudioProcessor processor;
    auto& manager = processor.getPresetManager();

    for (const auto& odd : oddNames())
    {
        const auto path = (folder / odd.name).string();
        SCOPED_TRACE (juce::String::toHexString (odd.name.data(), (int) odd.name.size()));

        // The path is first pointed elsewhere. A failed load leaves the path alone, so finding the
        // odd name there afterwards shows that the file was really read.
        manager.setCurrentPresetPath ("/elsewhere.qw");
        manager.loadPreset (fileOf (path));
        ASSERT_EQ (manager.getCurrentPresetPath().toStdString(), path);

        // Saving the state, applying it to a new processor and saving again must give the same
        // path byte for byte, the same values and the same text.
        const auto block = stateBlockOf (processor);
        QuellwortTemplateAudioProcessor restored;
        applyStateBlock (restored, block);

        EXPECT_EQ (restored.getPresetManager().getCurrentPresetPath().toStdString(), path);
        expectSameSnapshot (ProcessorSnapshot::of (processor), ProcessorSnapshot::of (restored));
        expectSameText (textOfStateBlock (block), textOfStateBlock (stateBlockOf (restored)));
    }

    manager.setCurrentPresetPath (fileOf (anchor).getFullPathName());
    std::set<std::string> listed;
    for (const auto& file : manager.getPresetList())
        listed.insert (file.getFullPathName().toStdString());
    EXPECT_TRUE (listed == expectedList) << listed.size() << " of " << expectedList.size() << " listed";

    // Next visits each listed preset once before it comes back.
    std::set<std::string> visited;
    // As many steps as there are listed files, 135 odd names and the anchor, make exactly one
    // round. Visiting all 136 in 136 steps leaves no room for a repeat, and the last step ends on
    // the anchor, where the round began.
    for (size_t i = 0; i < expectedList.size(); ++i)
    {
        manager.loadNextPreset();
        visited.insert (manager.getCurrentPresetPath().toStdString());
    }
    EXPECT_TRUE (visited == expectedList) << visited.size() << " of " << expectedList.size() << " visited";
    EXPECT_EQ (manager.getCurrentPresetPath().toStdString(), anchor.string());
}

// A path of valid UTF-8 is written as it is; each byte outside valid UTF-8 as a character of its
// own that no valid text holds.
TEST (PresetPathText, ValidPathsAreWrittenUnchangedAndInvalidBytesOneByOne)
{
    struct Case
    {
        const char* bytes;
        const char* attribute;
    };

    // A byte b outside valid UTF-8 is written as character 56320 + b: 0x80 is 128 and gives 56448,
    // 0xFF is 255 and gives 56575. The third row is a surrogate in UTF-8 form, which is not valid,
    // so its bytes ED, A0 and 80 are written separately. Valid characters keep their own number,
    // 228 for U+00E4.
    const Case cases[]{
        {"/home/a/B\xc3\xa4ss \xf0\x9f\x8e\xb9.qw", "/home/a/B&#228;ss &#127929;.qw"},
        {"/p/\x80.qw", "/p/&#56448;.qw"},
        {"/p/\xed\xa0\x80.qw", "/p/&#56557;&#56480;&#56448;.qw"},
        {"/p/\xc3.qw", "/p/&#56515;.qw"},
        {"/p/\xff\xfe", "/p/&#56575;&#56574;"},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.attribute);
        QuellwortTemplateAudioProcessor processor;
        processor.getPresetManager().setCurrentPresetPath (
            juce::String::fromUTF8 (c.bytes, (int) std::strlen (c.bytes)));

        const auto text = textOfStateBlock (stateBlockOf (processor));
        EXPECT_TRUE (text.contains ("presetPath=\"" + juce::String (c.attribute) + "\""))
            << text.substring (0, 120);
    }

    // What an earlier version wrote for a surrogate's bytes reads back as those bytes.
    QuellwortTemplateAudioProcessor processor;
    // 55296 is U+D800, whose three-byte form is ED A0 80. It lies below 56448, the smallest number
    // written for a single byte, so the two forms cannot be confused.
    applyStateBlock (processor, makeStateBlock ("<Quellwort presetPath=\"/p/&#55296;.qw\"/>"));
    EXPECT_EQ (processor.getPresetManager().getCurrentPresetPath().toStdString(), "/p/\xed\xa0\x80.qw");
}
} // namespace
