// The library's one road for its own files: reading a text file whatever its encoding, and
// writing one whole, through a temporary file beside it that is flushed, synced and renamed over
// the target, so that a failed write leaves the old file as it was.
#pragma once

#include <string>
#include <string_view>

enum class TLzTextEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE };

// The whole file; false when it cannot be opened or read.
bool LzReadFileBytes(const std::string& path, std::string& bytes);
// UTF-16 with a byte-order mark, UTF-8 with or without one; bytes that are no valid UTF-8 are
// read as Windows-1252.
std::u16string LzDecodeText(std::string_view bytes);
// The text's bytes in the encoding, with the byte-order mark of the UTF-16 forms and Utf8Bom.
std::string LzEncodeText(std::u16string_view text, TLzTextEncoding encoding);
// Writes the bytes as the file's whole content; on failure the file is untouched, the temporary
// file removed, and `error` (when given) says what failed.
bool LzWriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);
