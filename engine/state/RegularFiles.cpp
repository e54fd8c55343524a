/*
 * Lists, reads and replaces files, keeping no state between calls. Listing and reading exist
 * twice: through JUCE on Windows, through POSIX calls elsewhere. The POSIX listing filters names
 * before it builds paths from them, then keeps what stat calls a regular file. Replacing is shared
 * and goes through a temporary file that is checked before it takes the target's place.
 */
#include "engine/state/RegularFiles.h"

#include <cstring>

#if ! JUCE_WINDOWS
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quellwort::RegularFiles
{
bool isReadExactlyByFramework (const char* bytes) noexcept
{
    juce::CharPointer_UTF8 text (bytes);

    while (! text.isEmpty())
    {
        const auto* start = text.getAddress();
        const auto character = text.getAndAdvance();

        if (character == 0)
            return false;

        char encoded[8]{};
        juce::CharPointer_UTF8 writer (encoded);
        writer.write (character);

        const auto length = (size_t) (text.getAddress() - start);
        // The length matters as well as the bytes: the overlong pair C0 AF decodes to '/', which
        // encodes to one byte, not two.
        if ((size_t) (writer.getAddress() - encoded) != length || std::memcmp (encoded, start, length) != 0)
            return false;
    }

    return true;
}

bool replaceWithData (const juce::File& target, const void* data, size_t numBytes)
{
    // Its destructor deletes the temporary file, so the early returns below leave none behind.
    juce::TemporaryFile temporary (target);

    {
        // The inner scope closes the stream before the size is checked and the file is moved.
        juce::FileOutputStream out (temporary.getFile());

        if (! out.openedOk() || ! out.write (data, numBytes))
            return false;

        // A write may only have filled the stream's buffer, so its failure can first show here.
        out.flush();
        if (out.getStatus().failed())
            return false;
    }

    // The stream reports some short writes only through the size they leave behind.
    if (temporary.getFile().getSize() != (juce::int64) numBytes)
        return false;

    return temporary.overwriteTargetFileWithTemporary();
}

#if JUCE_WINDOWS

juce::Array<juce::File> findChildFiles (const juce::File& folder, const juce::String& wildcard)
{
    return folder.findChildFiles (juce::File::findFiles, false, wildcard);
}

bool read (const juce::File& file, size_t maxBytes, juce::MemoryBlock& destination)
{
    // readIntoMemoryBlock appends, so old content has to go first.
    destination.reset();

    if (! file.existsAsFile())
        return false;

    juce::FileInputStream stream (file);
    if (! stream.openedOk())
        return false;

    stream.readIntoMemoryBlock (destination, (juce::ssize_t) maxBytes);
    return true;
}

#else

juce::Array<juce::File> findChildFiles (const juce::File& folder, const juce::String& wildcard)
{
    juce::Array<juce::File> found;
    const auto folderPath = folder.getFullPathName();
    auto* directory = ::opendir (folderPath.toRawUTF8());

    if (directory == nullptr)
        return found;

    const auto pattern = wildcard.toStdString();

    while (const auto* entry = ::readdir (directory))
    {
        const auto* name = entry->d_name;

        // The exactness test has to pass before a String is built from the name below.
        if (std::strcmp (name, ".") == 0 || std::strcmp (name, "..") == 0 ||
            ::fnmatch (pattern.c_str(), name, FNM_CASEFOLD) != 0 || ! isReadExactlyByFramework (name))
            continue;

        const auto child = folder.getChildFile (juce::String (juce::CharPointer_UTF8 (name)));
        struct stat info;

        // stat follows symbolic links, so a dangling one fails here and is left out.
        if (::stat (child.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode))
            found.add (child);
    }

    ::closedir (directory);
    return found;
}

bool read (const juce::File& file, size_t maxBytes, juce::MemoryBlock& destination)
{
    destination.reset();

    // Without O_NONBLOCK, opening a pipe waits for a writer, for ever if none comes.
    const auto descriptor =
        ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);

    if (descriptor < 0)
        return false;

    struct stat info;
    // Asks the open descriptor, not the path, so the file checked is the one read even if the name
    // is replaced meanwhile.
    bool ok = ::fstat (descriptor, &info) == 0 && S_ISREG (info.st_mode);

    // Up to the limit or the end, whatever size the file claims: it may grow or shrink meanwhile.
    size_t done = 0;

    while (ok && done < maxBytes)
    {
        // For a limit of 100000, a full first chunk of 65536 leaves 34464 to request.
        const auto chunk = juce::jmin (maxBytes - done, (size_t) 65536);
        destination.ensureSize (done + chunk);
        const auto got = ::read (descriptor, static_cast<char*> (destination.getData()) + done, chunk);

        if (got > 0)
            done += (size_t) got;
        else if (got == 0)
            break;
        else if (errno != EINTR)
            ok = false;
    }

    // Cuts off the unfilled part of the last chunk, or drops everything after an error. An
    // interrupted read (EINTR) is no error: the loop simply tries again.
    destination.setSize (ok ? done : 0);
    ::close (descriptor);
    return ok;
}

#endif
} // namespace quellwort::RegularFiles
