/*
 * Turns text files into UTF-16 text and back, with raw bytes as the step between. The four public
 * functions don't call one another: a caller chains reading with decoding, and encoding with
 * writing. Decoding works out the encoding from the bytes but does not report it, so a caller who
 * needs it for writing back must find it separately. The only state kept between calls is the
 * counter behind the temporary file names.
 */
#include "core/LzTextFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "core/LzText.h"

namespace {

// Judges by byte shape: the lead byte gives the length, and the rest must be continuation bytes.
// 0xE9 before a space announces three bytes, but the space is no continuation byte, so
// LzDecodeText falls back to Windows-1252.
bool IsValidUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        // The size test also keeps the loop below inside the text. Leads 0xC0 and 0xC1 would spell
        // ASCII in two bytes, which UTF-8 forbids.
        if (len == 0 || i + len > s.size() || (len == 2 && b < 0xC2))
            return false;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2)
                return false;
        i += len;
    }
    return true;
}

std::u16string DecodeUtf16(std::string_view s, bool bigEndian)
{
    std::u16string r;
    r.reserve(s.size() / 2);
    // An odd byte at the end is dropped.
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        const auto a = static_cast<unsigned char>(s[i]);
        const auto b = static_cast<unsigned char>(s[i + 1]);
        r += static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    }
    return r;
}

// Call it right after the failing call, before another one changes errno.
std::string SysError(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

void SetError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

}  // namespace

bool LzReadFileBytes(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    all << in.rdbuf();
    // Tests the input, not `all`: an empty file sets the fail bit on `all` yet still counts as
    // read.
    if (in.bad())
        return false;
    bytes = all.str();
    return true;
}

std::u16string LzDecodeText(std::string_view bytes)
{
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE)
        return DecodeUtf16(bytes.substr(2), false);
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE && static_cast<unsigned char>(bytes[1]) == 0xFF)
        return DecodeUtf16(bytes.substr(2), true);
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        return Utf8ToU16(std::string(bytes.substr(3)));
    // Pure ASCII and empty input pass here too.
    if (IsValidUtf8(bytes))
        return Utf8ToU16(std::string(bytes));
    return FromAnsi(std::string(bytes));
}

std::string LzEncodeText(std::u16string_view text, TLzTextEncoding encoding)
{
    switch (encoding) {
    case TLzTextEncoding::Utf8: return U16ToUtf8(std::u16string(text));
    case TLzTextEncoding::Utf8Bom: return "\xEF\xBB\xBF" + U16ToUtf8(std::u16string(text));
    case TLzTextEncoding::Utf16LE:
    case TLzTextEncoding::Utf16BE: {
        const bool big = encoding == TLzTextEncoding::Utf16BE;
        std::string r;
        r.reserve(text.size() * 2 + 2);
        const char16_t bom = 0xFEFF;
        auto put = [&r, big](char16_t c) {
            const char hi = static_cast<char>(c >> 8);
            const char lo = static_cast<char>(c & 0xFF);
            r += big ? hi : lo;
            r += big ? lo : hi;
        };
        // Goes through the same lambda as the text, so the mark comes out as FE FF or FF FE to
        // match.
        put(bom);
        for (char16_t c : text)
            put(c);
        return r;
    }
    }
    return {};
}

bool LzWriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error)
{
    if (path.empty()) {
        SetError(error, "no file name");
        return false;
    }
    static std::atomic<unsigned> counter{0};
    // The process id keeps processes apart, the counter the threads; sharing the target's folder
    // lets rename work, as it cannot cross file systems.
    const std::string temp = path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
    // A new file gets the permissions the umask allows; a replaced one keeps its own.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        SetError(error, SysError("cannot create the temporary file"));
        return false;
    }
    bool ok = true;
    std::string what;
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0) {
        ok = false;
        what = SysError("cannot keep the file's permissions");
    }
    // A write may take only part of the bytes, so each round resumes at `done`.
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            what = SysError("cannot write the file");
        } else {
            done += static_cast<std::size_t>(n);
        }
    }
    // Must come before the rename, or a crash could leave the new name on incomplete data.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        what = SysError("cannot sync the file");
    }
    // Closes even after a failure, but then keeps the first error's message.
    if (::close(fd) != 0 && ok) {
        ok = false;
        what = SysError("cannot close the file");
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        what = SysError("cannot replace the file");
    }
    if (!ok) {
        ::unlink(temp.c_str());
        SetError(error, what);
        return false;
    }
    // The rename itself is made durable with the folder; a failure here loses nothing written.
    const std::size_t slash = path.find_last_of('/');
    // "a.sql" gives ".", "/a.sql" gives "/", "/x/a.sql" gives "/x".
    const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}
