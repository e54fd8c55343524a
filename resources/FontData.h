#pragma once

// The editor's typeface in its book and bold weights, embedded into the module at build time.
namespace quellwort
{
extern const unsigned char bookFontData[];
extern const int bookFontDataSize;
extern const unsigned char boldFontData[];
extern const int boldFontDataSize;
} // namespace quellwort
