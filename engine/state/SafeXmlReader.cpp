#include "engine/state/SafeXmlReader.h"

#include "engine/state/RegularFiles.h"
#include "engine/state/StrictUtf8.h"

#include <cstring>

namespace quellwort::SafeXmlReader
{
namespace
{
// The largest character the framework's lenient decoder makes of any bytes (a lead byte 0xff and
// three continuation bytes), and so the largest its writer can have put into a numeric reference
// when a string held bytes that are not strict UTF-8. Surrogates are among those characters. Each
// such reference reads back as the bytes it was written from.
constexpr int64_t largestFrameworkCharacter = 0x3fffff;

// Walks the text the way the framework's XmlDocument does, but accepts only the well-formed
// subset on which both agree step for step; it never recurses, so it has no depth limit of its
// own. Where the framework would stop at an error, the screen rejects.
class Screen final
{
public:
    Screen (const char* start, const char* finish) noexcept : pos (start), end (finish) {}

    bool accepts() noexcept
    {
        if (! skipProlog() || ! startsWith ("<"))
            return false;

        ++pos;
        bool opened = false;
        if (! readStartTag (opened))
            return false;

        while (opened)
        {
            if (pos == end)
                return false; // an element is never closed

            if (*pos == '&')
            {
                if (! readReference())
                    return false;
            }
            else if (*pos != '<')
            {
                ++pos;
            }
            else if (startsWith ("<!--"))
            {
                if (! skipPast ("-->", 4))
                    return false;
            }
            else if (startsWith ("<?"))
            {
                // Inside an element the framework steps over an instruction while looking for
                // markup but not while reading text, so an instruction followed by text makes it
                // loop for ever. The plug-in writes instructions only before the root.
                return false;
            }
            else if (startsWith ("<![CDATA["))
            {
                if (! skipPast ("]]>", 9))
                    return false;
            }
            else if (startsWith ("</"))
            {
                // The framework skips to the next '>' without reading the name, and with none
                // left it closes every open element: text cut short would be read as a whole,
                // smaller document. Each element must be closed by its own closing tag.
                if (! readEndTag())
                    return false;

                if (depth == 0)
                    return true; // the framework ignores whatever follows the root
            }
            else
            {
                ++pos;
                bool childOpened = false;
                if (! readStartTag (childOpened))
                    return false;
            }
        }

        return true; // the root closed in its own tag
    }

private:
    const char* pos;
    const char* const end;
    int depth = 0, elements = 0, attributes = 0;

    // The names of the open elements, outermost first.
    struct Name
    {
        const char* start;
        size_t length;
    };
    Name openNames[maxNestingDepth];

    bool startsWith (const char* literal) const noexcept
    {
        const auto length = std::strlen (literal);
        return (size_t) (end - pos) >= length && std::memcmp (pos, literal, length) == 0;
    }

    bool startsWithIgnoringCase (const char* lowerCaseLiteral) const noexcept
    {
        const auto length = std::strlen (lowerCaseLiteral);

        if ((size_t) (end - pos) < length)
            return false;

        for (size_t i = 0; i < length; ++i)
            if (juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) (unsigned char) pos[i]) !=
                lowerCaseLiteral[i])
                return false;

        return true;
    }

    // Moves past the next occurrence of the literal, searching from offset bytes ahead.
    bool skipPast (const char* literal, size_t offset) noexcept
    {
        const auto length = std::strlen (literal);

        for (auto* p = pos + offset; p < end && (size_t) (end - p) >= length; ++p)
        {
            if (std::memcmp (p, literal, length) == 0)
            {
                pos = p + length;
                return true;
            }
        }

        return false;
    }

    static bool isSpace (char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    static bool isNameChar (char c) noexcept
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == ':' || c == '.';
    }

    void skipSpace() noexcept
    {
        while (pos < end && isSpace (*pos))
            ++pos;
    }

    // Whitespace, comments and processing instructions (the XML declaration among them) before
    // the root. A document type declaration is refused: the plug-in never writes one.
    bool skipProlog() noexcept
    {
        for (;;)
        {
            skipSpace();

            if (startsWith ("<!--"))
            {
                if (! skipPast ("-->", 4))
                    return false;
            }
            else if (startsWith ("<?"))
            {
                if (! skipPast ("?>", 2))
                    return false;
            }
            else
            {
                return true;
            }
        }
    }

    // A name of ASCII characters that the framework also takes as one token: the character after
    // it must not be one the framework could read as part of the name (any non-ASCII one).
    bool readName() noexcept
    {
        const auto* start = pos;

        while (pos < end && isNameChar (*pos))
            ++pos;

        return pos != start && (pos == end || (unsigned char) *pos < 0x80);
    }

    // From just after '<' to just after the tag's '>' or "/>".
    bool readStartTag (bool& opened) noexcept
    {
        const auto* tagName = pos;
        if (++elements > maxElements || ! readName())
            return false;

        const Name tag{tagName, (size_t) (pos - tagName)};

        // The names seen in this tag: a name given twice is not well formed, and the framework
        // would read the first but write back the last.
        const char* names[maxAttributesPerElement];
        size_t nameLengths[maxAttributesPerElement];

        for (int count = 0;;)
        {
            skipSpace();

            if (startsWith ("/>"))
            {
                pos += 2;
                opened = false;
                return true;
            }

            if (startsWith (">"))
            {
                ++pos;
                opened = true;

                if (depth == maxNestingDepth)
                    return false;

                openNames[depth++] = tag;
                return true;
            }

            const auto* name = pos;
            if (pos == end || ! isNameChar (*pos) || ! readName())
                return false;

            const auto length = (size_t) (pos - name);
            for (int i = 0; i < count; ++i)
                if (nameLengths[i] == length && std::memcmp (names[i], name, length) == 0)
                    return false;

            if (count == maxAttributesPerElement || ++attributes > maxAttributes)
                return false;

            names[count] = name;
            nameLengths[count++] = length;

            skipSpace();
            if (! startsWith ("="))
                return false;

            ++pos;
            skipSpace();

            if (! readQuoted())
                return false;
        }
    }

    // From "</" to just after the '>' of the innermost open element's closing tag.
    bool readEndTag() noexcept
    {
        pos += 2;
        const auto& open = openNames[depth - 1];

        if ((size_t) (end - pos) < open.length || std::memcmp (pos, open.start, open.length) != 0)
            return false;

        pos += open.length;
        skipSpace();

        if (! startsWith (">"))
            return false;

        ++pos;
        --depth;
        return true;
    }

    bool readQuoted() noexcept
    {
        if (pos == end || (*pos != '"' && *pos != '\''))
            return false;

        const auto quote = *pos++;

        while (pos < end)
        {
            if (*pos == quote)
            {
                ++pos;
                return true;
            }

            if (*pos == '&')
            {
                if (! readReference())
                    return false;
            }
            else
            {
                ++pos;
            }
        }

        return false;
    }

    // The five named references, and numeric ones for any character the framework's own writer
    // can put in one. The framework would take any other name up to the next ';' anywhere in the
    // text, and parse it as markup when it starts with '<'.
    bool readReference() noexcept
    {
        ++pos;

        for (auto* named : {"amp;", "quot;", "apos;", "lt;", "gt;"})
        {
            if (startsWithIgnoringCase (named))
            {
                pos += std::strlen (named);
                return true;
            }
        }

        if (! startsWith ("#"))
            return false;

        ++pos;
        const bool hex = startsWith ("x") || startsWith ("X");
        if (hex)
            ++pos;

        const int maxDigits = hex ? 8 : 12; // what the framework reads at most
        int64_t code = 0;
        int digits = 0;

        for (; pos < end && *pos != ';'; ++pos)
        {
            const auto value =
                juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char) *pos);

            if (value < 0 || (! hex && value > 9) || ++digits > maxDigits)
                return false;

            code = code * (hex ? 16 : 10) + value;
        }

        if (pos == end || digits == 0 || code == 0 || code > largestFrameworkCharacter)
            return false;

        ++pos;
        return true;
    }
};

} // namespace

bool isSafeToParse (const char* utf8, size_t numBytes) noexcept
{
    if (utf8 == nullptr)
        return false;

    // The framework's text ends at the first zero byte.
    numBytes = ::strnlen (utf8, juce::jmin (numBytes, maxDocumentBytes + 1));

    if (numBytes > maxDocumentBytes ||
        ! StrictUtf8::isValid (reinterpret_cast<const unsigned char*> (utf8), numBytes))
        return false;

    return Screen (utf8, utf8 + numBytes).accepts();
}

bool isSafeStateBlock (const void* data, int sizeInBytes) noexcept
{
    // The framework's own checks first: header, magic "VC2!", a positive length field.
    constexpr juce::uint32 magic = 0x21324356;

    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != magic)
        return false;

    const auto* bytes = static_cast<const char*> (data);
    const auto length = (int) juce::ByteOrder::littleEndianInt (bytes + 4);

    // The framework would parse whatever part of an announced document is present; a block
    // shorter than its length field has lost its end.
    return length > 0 && length <= sizeInBytes - 8 && isSafeToParse (bytes + 8, (size_t) length);
}

namespace
{
// The file's text as the framework would read it for parsing (UTF-8, or UTF-16 with a byte-order
// mark), when it passes the screen.
bool readSafeText (const juce::File& file, juce::String& text)
{
    // Read at most one byte more than allowed: a file that grew, or a device that never ends,
    // is refused without being read to its end.
    juce::MemoryBlock data;
    if (! RegularFiles::read (file, maxDocumentBytes + 1, data) || data.getSize() > maxDocumentBytes ||
        data.getSize() <= 2)
        return false;

    const auto* bytes = static_cast<const char*> (data.getData());

    if (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (bytes) ||
        juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (bytes))
    {
        const auto converted = juce::String::createStringFromData (data.getData(), (int) data.getSize());
        const auto* utf8 = converted.toRawUTF8();

        if (! isSafeToParse (utf8, std::strlen (utf8)))
            return false;

        text = converted;
        return true;
    }

    const auto offset = juce::CharPointer_UTF8::isByteOrderMark (bytes) ? (size_t) 3 : (size_t) 0;
    const auto length = ::strnlen (bytes + offset, data.getSize() - offset);

    if (! isSafeToParse (bytes + offset, length))
        return false;

    text = juce::String::fromUTF8 (bytes + offset, (int) length);
    return true;
}
} // namespace

std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file)
{
    juce::String text;
    return readSafeText (file, text) ? juce::parseXML (text) : nullptr;
}
} // namespace quellwort::SafeXmlReader
