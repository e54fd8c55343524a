#include "engine/QuellwortTemplateAudioProcessor.h"
#include "engine/state/PluginSettings.h"
#include "engine/state/SafeXmlReader.h"
#include "engine/state/ScreenedPropertiesFile.h"
#include "support/SettingsFile.h"
#include "support/StateSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include <sys/inotify.h>
#include <unistd.h>

namespace
{
using testsupport::storedSettingText;

// Sets or clears one environment variable for the scope's lifetime.
class ScopedEnvironment final
{
public:
    ScopedEnvironment (const char* variableName, const juce::String& value) : name (variableName)
    {
        if (const auto* old = std::getenv (name))
            oldValue = juce::String (old);
        ::setenv (name, value.toRawUTF8(), 1);
    }

    ~ScopedEnvironment()
    {
        if (oldValue.has_value())
            ::setenv (name, oldValue->toRawUTF8(), 1);
        else
            ::unsetenv (name);
    }

private:
    const char* name;
    std::optional<juce::String> oldValue;
};

juce::Array<juce::File> everythingIn (const juce::File& folder)
{
    return folder.findChildFiles (juce::File::findFilesAndDirectories, true, "*");
}

// A settings file's text in the framework's form, with these "VALUE" elements.
juce::String propertiesText (std::initializer_list<juce::String> values)
{
    juce::String text{"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n"};
    for (const auto& value : values)
        text << "  " << value << "\n";
    return text + "</PROPERTIES>\n";
}

// A "VALUE" element as the framework writes one: the value escaped in its "val" attribute.
juce::String valueElement (const juce::String& key, const juce::String& value)
{
    juce::XmlElement element ("VALUE");
    element.setAttribute ("name", key);
    element.setAttribute ("val", value);
    return element.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
}

juce::String nestedElements (int depth)
{
    return juce::String::repeatedString ("<a>", depth) + juce::String::repeatedString ("</a>", depth);
}

// Counts the openings of watched files, as the kernel reports them. It watches closings too: the
// kernel merges an event into the one before it when the two are alike and not yet read.
class OpenCounter final
{
public:
    OpenCounter() : watcher (::inotify_init1 (IN_NONBLOCK | IN_CLOEXEC)) { EXPECT_GE (watcher, 0); }
    ~OpenCounter() { ::close (watcher); }

    void watch (const juce::File& file)
    {
        const auto descriptor =
            ::inotify_add_watch (watcher, file.getFullPathName().toRawUTF8(), IN_OPEN | IN_CLOSE);
        ASSERT_GE (descriptor, 0);
        watched[file.getFullPathName()] = descriptor;
    }

    // The openings of the file since it began to be watched.
    int opensOf (const juce::File& file)
    {
        collect();
        return counts[watched.at (file.getFullPathName())];
    }

private:
    void collect()
    {
        alignas (inotify_event) char buffer[4096];

        for (;;)
        {
            const auto got = ::read (watcher, buffer, sizeof (buffer));
            if (got <= 0)
                return;

            for (auto* p = buffer; p < buffer + got;)
            {
                const auto* event = reinterpret_cast<const inotify_event*> (p);
                if ((event->mask & IN_OPEN) != 0)
                    ++counts[event->wd];
                p += sizeof (inotify_event) + event->len;
            }
        }
    }

    const int watcher;
    std::map<juce::String, int> watched;
    std::map<int, int> counts;
};

// A private home, and a private system configuration folder in place of /etc/xdg.
class Settings : public ::testing::Test
{
protected:
    testsupport::ScopedTemporaryHome home;
    juce::File systemFolder{home.getFolder().getChildFile ("etc-xdg")};
    ScopedEnvironment systemFolders{"XDG_CONFIG_DIRS", "/no/such/folder:" + systemFolder.getFullPathName()};
    juce::File userFile{home.getSettingsFile()};
    juce::File allUsersFile{systemFolder.getChildFile ("Quellwort/Tolvane v3/Tolvane v3.settings")};

    void writeUserFile (const juce::String& text)
    {
        userFile.getParentDirectory().createDirectory();
        userFile.replaceWithText (text);
    }

    // The value text that a fresh reader of the user file takes for the key.
    juce::String valueReadBack (const juce::String& key) const
    {
        const quellwort::ScreenedPropertiesFile reader (userFile, {});
        return reader.isValidFile() ? reader.getValue (key) : "(the file cannot be read)";
    }

    void writeAllUsersValue (const juce::String& value)
    {
        allUsersFile.getParentDirectory().createDirectory();
        allUsersFile.replaceWithText (testsupport::settingsText ("EditorScale", value));
    }

    // The file with the text, or a named pipe in its place when the text is empty.
    static void placeTextOrPipe (const juce::File& file, const juce::String& text)
    {
        file.deleteFile();
        text.isEmpty() ? (void) testsupport::makeNamedPipe (file) : (void) file.replaceWithText (text);
    }

    // With a fresh settings object: the scale read, then read again after storing 1.8. Fails the
    // test unless both return within a second.
    static std::pair<double, double> readStoreAndReadAgain()
    {
        std::pair<double, double> read;
        testsupport::expectReturnsWithinASecond (
            [&]
            {
                quellwort::PluginSettings settings;
                read.first = settings.readSetting ("EditorScale", 1.0);
                settings.storeSetting ("EditorScale", 1.8);
                read.second = settings.readSetting ("EditorScale", 1.0);
            });
        return read;
    }
};

TEST_F (Settings, FirstReadCreatesNothingAndFirstStoreCreatesTheFile)
{
    quellwort::PluginSettings settings;

    EXPECT_EQ (settings.readSetting ("EditorScale", 1.0), 1.0);
    EXPECT_TRUE (everythingIn (home.getFolder()).isEmpty());

    settings.storeSetting ("EditorScale", 1.2);
    ASSERT_TRUE (userFile.existsAsFile());

    const auto xml = juce::parseXML (userFile);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "PROPERTIES");
    ASSERT_EQ (xml->getNumChildElements(), 1);
    EXPECT_EQ (xml->getChildElement (0)->getTagName(), "VALUE");
    EXPECT_EQ (storedSettingText (userFile, "EditorScale"), "1.2");
    EXPECT_FALSE (allUsersFile.exists());
}

TEST_F (Settings, ValuesAreStoredAsTheFrameworkWritesADouble)
{
    struct Case
    {
        double value;
        const char* text;
    };

    for (const auto& c : {Case{(double) 1.1f, "1.100000023841858"}, Case{2.0, "2.0"}, Case{0.8, "0.8"},
                          Case{(double) 0.9f, "0.8999999761581421"}})
    {
        SCOPED_TRACE (c.text);
        quellwort::PluginSettings settings;
        settings.storeSetting ("EditorScale", c.value);
        EXPECT_EQ (storedSettingText (userFile, "EditorScale"), c.text);
        EXPECT_EQ (settings.readSetting ("EditorScale", 1.0), c.value);
    }
}

TEST_F (Settings, StoringTheValueAlreadyHeldWritesNothing)
{
    quellwort::PluginSettings settings;
    settings.storeSetting ("EditorScale", 1.2);
    ASSERT_TRUE (userFile.deleteFile());

    settings.storeSetting ("EditorScale", 1.2);
    EXPECT_FALSE (userFile.exists());

    settings.storeSetting ("EditorScale", 1.3);
    EXPECT_EQ (storedSettingText (userFile, "EditorScale"), "1.3");
}

TEST_F (Settings, KeysAreCaseSensitive)
{
    quellwort::PluginSettings settings;
    settings.storeSetting ("EditorScale", 1.5);
    EXPECT_EQ (settings.readSetting ("editorscale", 0.25), 0.25);
    EXPECT_EQ (settings.readSetting ("EditorScale", 0.25), 1.5);
}

TEST_F (Settings, TheAllUsersFileFillsInButIsNeverWritten)
{
    writeAllUsersValue ("1.7");
    const auto allUsersText = allUsersFile.loadFileAsString();

    {
        quellwort::PluginSettings settings;
        EXPECT_EQ (settings.readSetting ("EditorScale", 1.0), 1.7);

        settings.storeSetting ("EditorScale", 0.9);
        EXPECT_EQ (settings.readSetting ("EditorScale", 1.0), 0.9);
    }

    EXPECT_EQ (storedSettingText (userFile, "EditorScale"), "0.9");
    EXPECT_EQ (allUsersFile.loadFileAsString(), allUsersText);
}

TEST_F (Settings, TheSystemFolderFollowsTheXdgSearch)
{
    const auto preferred = home.getFolder().getChildFile ("preferred");

    struct Case
    {
        juce::String folders;
        double expected;
    };

    writeAllUsersValue ("1.7");
    for (const auto& c : {Case{preferred.getFullPathName() + ":" + systemFolder.getFullPathName(), 1.7},
                          Case{"relative/folder:" + systemFolder.getFullPathName(), 1.7},
                          Case{preferred.getFullPathName(), 1.0}, Case{"", 1.0}})
    {
        SCOPED_TRACE (c.folders);
        const ScopedEnvironment folders ("XDG_CONFIG_DIRS", c.folders);
        quellwort::PluginSettings settings;
        EXPECT_EQ (settings.readSetting ("EditorScale", 1.0), c.expected);
    }

    EXPECT_EQ (quellwort::ScreenedApplicationProperties::getSystemConfigFolders().getFirst(),
               juce::File ("/no/such/folder"));
    const ScopedEnvironment unset ("XDG_CONFIG_DIRS", "");
    EXPECT_EQ (quellwort::ScreenedApplicationProperties::getSystemConfigFolders(),
               juce::Array<juce::File>{juce::File ("/etc/xdg")});
}

TEST_F (Settings, TheUserFolderFollowsXdgConfigHome)
{
    const auto elsewhere = home.getFolder().getChildFile ("elsewhere");

    struct Case
    {
        juce::String configHome;
        juce::File expectedFile;
    };

    for (const auto& c : {Case{elsewhere.getFullPathName(),
                               elsewhere.getChildFile ("Quellwort/Tolvane v3/Tolvane v3.settings")},
                          Case{"relative/config", userFile}, Case{"", userFile}, Case{"~/config", userFile}})
    {
        SCOPED_TRACE (c.configHome);
        const ScopedEnvironment configHome ("XDG_CONFIG_HOME", c.configHome);
        {
            quellwort::PluginSettings settings;
            settings.storeSetting ("EditorScale", 1.4);
        }
        EXPECT_TRUE (c.expectedFile.existsAsFile());
        c.expectedFile.deleteFile();
    }
}

TEST_F (Settings, ACorruptUserFileIsLeftAloneAndIgnored)
{
    writeAllUsersValue ("1.7");
    userFile.getParentDirectory().createDirectory();
    const juce::String corrupt{
        "<PROPERTIES><VALUE name=\"EditorScale\" val=\"1.3\"/> and then the disk failed"};
    userFile.replaceWithText (corrupt);

    {
        quellwort::PluginSettings settings;
        EXPECT_EQ (settings.readSetting ("EditorScale", 1.0), 1.0);
        settings.storeSetting ("EditorScale", 1.8);
        EXPECT_EQ (settings.readSetting ("EditorScale", 1.0), 1.0);
    }

    EXPECT_EQ (userFile.loadFileAsString(), corrupt);
}

// Files the framework's reader would loop on or wait for are unreadable files: defaults, nothing
// stored, the file left as it is.
TEST_F (Settings, UserFilesThatCouldHangTheReaderAreLeftAloneAndIgnored)
{
    writeAllUsersValue ("1.7");
    userFile.getParentDirectory().createDirectory();

    auto cases = testsupport::instructionThenTextDocuments (
        "<PROPERTIES>", "</PROPERTIES>", "<VALUE name=\"EditorScale\" val=\"1.5\"><a>", "</a></VALUE>");

    // The framework's binary form, announcing more values than any file holds.
    juce::MemoryOutputStream binary;
    binary.writeInt ((int) juce::ByteOrder::littleEndianInt ("PROP"));
    binary.writeInt (0x7fffffff);
    cases.push_back ({"binary form with two billion values", binary.toString()});
    cases.push_back ({"a named pipe", {}});

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        placeTextOrPipe (userFile, c.text);

        EXPECT_EQ (readStoreAndReadAgain(), std::make_pair (1.0, 1.0));

        if (c.text.isEmpty())
            EXPECT_TRUE (std::filesystem::is_fifo (userFile.getFullPathName().toStdString()));
        else
            EXPECT_EQ (userFile.loadFileAsString(), c.text);
    }
}

TEST_F (Settings, AnAllUsersFileThatCouldHangTheReaderCountsAsAbsent)
{
    auto cases = testsupport::instructionThenTextDocuments (
        "<PROPERTIES>", "</PROPERTIES>", "<VALUE name=\"EditorScale\" val=\"1.5\"><a>", "</a></VALUE>");
    cases.push_back ({"a named pipe", {}});
    allUsersFile.getParentDirectory().createDirectory();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        userFile.deleteFile();
        placeTextOrPipe (allUsersFile, c.text);

        EXPECT_EQ (readStoreAndReadAgain(), std::make_pair (1.0, 1.8));

        EXPECT_EQ (storedSettingText (userFile, "EditorScale"), "1.8");
        if (c.text.isNotEmpty())
        {
            EXPECT_EQ (allUsersFile.loadFileAsString(), c.text);
        }
    }
}

// Another key's value that holds markup, escaped in the file. It is written back as the same text
// and never parsed: parsed, the first would never return, the second would overflow the stack, and
// the others would be written nested deeper than the screen accepts.
TEST_F (Settings, AnotherKeyHoldingMarkupIsKeptAndTheScaleIsStoredAndReadBack)
{
    const auto limit = quellwort::SafeXmlReader::maxNestingDepth;

    const testsupport::NamedText cases[]{
        {"an instruction followed by text", "<a><?p?>text</a>"},
        {"30 000 nested elements", nestedElements (30000)},
        {"40 nested elements", nestedElements (40)},
        {"nested as deep as the screen accepts", nestedElements (limit)},
        {"nested one deeper", nestedElements (limit + 1)},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        writeUserFile (
            propertiesText ({valueElement ("EditorScale", "1.5"), valueElement ("Other", c.text)}));

        {
            quellwort::PluginSettings settings;
            EXPECT_EQ (settings.readSetting ("EditorScale", 1.0), 1.5);
            testsupport::expectReturnsWithinASecond ([&] { settings.storeSetting ("EditorScale", 1.8); });
        }

        EXPECT_EQ (storedSettingText (userFile, "EditorScale"), "1.8");
        EXPECT_EQ (storedSettingText (userFile, "Other"), c.text);
        quellwort::PluginSettings fresh;
        EXPECT_EQ (fresh.readSetting ("EditorScale", 1.0), 1.8);
        EXPECT_EQ (valueReadBack ("Other"), c.text);
    }
}

// The framework reads a value held as an element inside "VALUE" as that element's text; the
// plug-in writes every value as "val", which reads back as the same text.
TEST_F (Settings, AValueHeldAsAnElementIsWrittenBackAsTheSameValueText)
{
    const juce::String element{"<b x=\"1\">one &amp; <c/> two</b>"};
    writeUserFile (propertiesText (
        {valueElement ("EditorScale", "1.5"), "<VALUE name=\"Other\">" + element + "</VALUE>"}));
    ASSERT_EQ (valueReadBack ("Other"), element);

    EXPECT_EQ (readStoreAndReadAgain(), std::make_pair (1.5, 1.8));

    EXPECT_EQ (storedSettingText (userFile, "Other"), element);
    EXPECT_EQ (valueReadBack ("Other"), element);
    EXPECT_EQ (valueReadBack ("EditorScale"), "1.8");
}

// Values held in a short form that the writer expands ('"' to "&quot;", letters beyond ASCII to
// numeric references): written, the file would be larger than the screen accepts and so never
// read again. The store is refused and the file stays as it was.
TEST_F (Settings, AFileThatWouldBeWrittenTooLargeToReadIsLeftAsItIs)
{
    const auto count = (int) quellwort::SafeXmlReader::maxDocumentBytes / 5;
    const auto quotes = juce::String::repeatedString ("\"", count);
    const auto letters = juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa9"), count);

    const testsupport::NamedText cases[]{
        {"quotes in a single-quoted value", "<VALUE name=\"Other\" val='" + quotes + "'/>"},
        {"letters beyond ASCII", "<VALUE name=\"Other\" val=\"" + letters + "\"/>"},
        {"quotes in an element", "<VALUE name=\"Other\"><a>" + quotes + "</a></VALUE>"},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        writeUserFile (propertiesText ({valueElement ("EditorScale", "1.5"), c.text}));
        juce::MemoryBlock before;
        ASSERT_TRUE (userFile.loadFileAsData (before));

        {
            quellwort::PluginSettings settings;
            EXPECT_EQ (settings.readSetting ("EditorScale", 1.0), 1.5);
            settings.storeSetting ("EditorScale", 1.8);
            EXPECT_EQ (settings.readSetting ("EditorScale", 1.0), 1.8) << "the change stays pending";
        }

        juce::MemoryBlock after;
        ASSERT_TRUE (userFile.loadFileAsData (after));
        EXPECT_TRUE (after == before);
        quellwort::PluginSettings fresh;
        EXPECT_EQ (fresh.readSetting ("EditorScale", 1.0), 1.5);
    }
}

// Each file is read once when opened, and what is parsed is what that read screened: a file
// swapped in between a check and a second read cannot reach the parser. Nor is a file that takes
// the user file's place later ever read.
TEST_F (Settings, EachFileIsReadOnceAndNeverAgain)
{
    writeAllUsersValue ("1.7");
    writeUserFile (propertiesText ({valueElement ("Other", "kept")}));
    OpenCounter counter;
    counter.watch (userFile);
    counter.watch (allUsersFile);

    quellwort::PluginSettings settings;
    EXPECT_EQ (settings.readSetting ("EditorScale", 1.0), 1.7);
    EXPECT_EQ (counter.opensOf (userFile), 1);
    EXPECT_EQ (counter.opensOf (allUsersFile), 1);

    const auto hostile =
        testsupport::instructionThenTextDocuments ("<PROPERTIES>", "</PROPERTIES>",
                                                   "<VALUE name=\"Swapped\" val=\"1\"><a>", "</a></VALUE>")
            .back();
    userFile.replaceWithText (hostile.text);
    testsupport::expectReturnsWithinASecond ([&] { settings.storeSetting ("EditorScale", 1.8); });

    EXPECT_EQ (storedSettingText (userFile, "EditorScale"), "1.8");
    EXPECT_EQ (storedSettingText (userFile, "Other"), "kept");
    EXPECT_EQ (valueReadBack ("Swapped"), "");
}

TEST_F (Settings, AFailedWriteStaysPendingUntilItSucceeds)
{
    // A file where the plug-in's folder should be: the folder cannot be made.
    const auto makerFolder = userFile.getParentDirectory().getParentDirectory();
    makerFolder.getParentDirectory().createDirectory();
    makerFolder.replaceWithText ("in the way");

    {
        quellwort::PluginSettings settings;
        settings.storeSetting ("EditorScale", 1.6);
        EXPECT_EQ (settings.readSetting ("EditorScale", 1.0), 1.6);

        makerFolder.deleteFile();
        settings.storeSetting ("EditorScale", 1.6); // the same value, still written
        EXPECT_EQ (storedSettingText (userFile, "EditorScale"), "1.6");

        userFile.deleteFile();
        makerFolder.deleteRecursively();
        makerFolder.replaceWithText ("in the way");
        settings.storeSetting ("EditorScale", 1.9);
        makerFolder.deleteFile();
    }

    EXPECT_EQ (storedSettingText (userFile, "EditorScale"), "1.9"); // written by the destructor
}

// Hosts make processors that never show a window (to scan, to describe the plug-in): those touch
// no settings file at all, however they are used.
TEST_F (Settings, AProcessorWhoseEditorNeverOpenedTouchesNoFile)
{
    writeAllUsersValue ("1.7");
    const auto before = everythingIn (home.getFolder());

    {
        QuellwortTemplateAudioProcessor processor;
        processor.prepareToPlay (44100.0, 128);
        juce::AudioBuffer<float> buffer (2, 128);
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
        testsupport::applyStateBlock (processor, testsupport::stateBlockOf (processor));
    }

    EXPECT_EQ (everythingIn (home.getFolder()), before);
}

TEST_F (Settings, AnOpenedEditorReadsAndAScaleStepStoresInTheXdgFolder)
{
    QuellwortTemplateAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    EXPECT_EQ (editor->getWidth(), 880);
    EXPECT_FALSE (userFile.exists());

    processor.getSettings().storeSetting ("EditorScale", 1.2);
    EXPECT_TRUE (userFile.existsAsFile());
}
} // namespace
