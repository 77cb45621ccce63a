// TLzTokenText: the text of a token as a small handle instead of a string of its own.
//
// A script has hundreds of thousands of tokens and nearly all of them are slices of the input,
// so a token's text points into a shared, reference-counted block of characters (the scanner's
// copy of the input) rather than holding a copy. A text a pass rewrites gets a block of its own,
// and a short one (up to kInline characters: line breaks, operators, most keywords) is held in
// the handle itself without any block. A block lives as long as the last handle that points into
// it, so a token may outlive its scanner and its script's other tokens.
//
// The counts are not atomic: the tokens of one script are used by one thread at a time, like the
// tokens themselves, and texts of different scripts never share a block.
//
// For the code that reads token texts as strings the handle converts to std::u16string (a copy)
// and std::u16string_view (no copy), compares with strings and literals, and offers the read-only
// string queries (size, find, substr, ...). Assigning a string makes the text the handle's own.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// A reference-counted run of characters that token texts point into.
class TLzTextBlock {
public:
    // A block holding `text`, with room for `capacity` characters (at least the text's); one
    // reference, held by the caller.
    static TLzTextBlock* Make(std::u16string_view text, std::size_t capacity = 0);

    void AddRef() noexcept { ++fRefs; }
    void Release() noexcept
    {
        if (--fRefs == 0)
            Free();
    }
    std::uint32_t Refs() const noexcept { return fRefs; }
    std::size_t Size() const noexcept { return fSize; }
    std::size_t Capacity() const noexcept { return fCapacity; }
    const char16_t* Chars() const noexcept { return reinterpret_cast<const char16_t*>(this + 1); }
    std::u16string_view View() const noexcept { return {Chars(), fSize}; }
    // Appends in place; the caller checks the room (Size() + text.size() <= Capacity()).
    void AppendInPlace(std::u16string_view text) noexcept;

    TLzTextBlock(const TLzTextBlock&) = delete;
    TLzTextBlock& operator=(const TLzTextBlock&) = delete;

private:
    TLzTextBlock(std::uint32_t size, std::uint32_t capacity) : fSize(size), fCapacity(capacity) {}
    ~TLzTextBlock() = default;
    char16_t* MutableChars() noexcept { return reinterpret_cast<char16_t*>(this + 1); }
    void Free() noexcept;

    std::uint32_t fRefs = 1;
    std::uint32_t fSize;
    std::uint32_t fCapacity;
    std::uint32_t fPad = 0;  // keeps the characters 16-byte aligned after the header
};

// A counted reference to a block, for whoever keeps one alive (the scanner its input).
class TLzTextBlockRef {
public:
    TLzTextBlockRef() = default;
    // Takes over the caller's reference.
    explicit TLzTextBlockRef(TLzTextBlock* adopted) noexcept : fBlock(adopted) {}
    TLzTextBlockRef(const TLzTextBlockRef& o) noexcept : fBlock(o.fBlock)
    {
        if (fBlock)
            fBlock->AddRef();
    }
    TLzTextBlockRef(TLzTextBlockRef&& o) noexcept : fBlock(o.fBlock) { o.fBlock = nullptr; }
    TLzTextBlockRef& operator=(TLzTextBlockRef o) noexcept
    {
        std::swap(fBlock, o.fBlock);
        return *this;
    }
    ~TLzTextBlockRef()
    {
        if (fBlock)
            fBlock->Release();
    }
    TLzTextBlock* Get() const noexcept { return fBlock; }
    std::u16string_view View() const noexcept { return fBlock ? fBlock->View() : std::u16string_view(); }

private:
    TLzTextBlock* fBlock = nullptr;
};

class TLzTokenText {
public:
    using value_type = char16_t;
    using size_type = std::size_t;
    using const_iterator = const char16_t*;
    static constexpr std::size_t npos = std::u16string::npos;
    // Texts this short live in the handle.
    static constexpr std::size_t kInline = 6;

    TLzTokenText() noexcept { SetShared(nullptr, 0); }
    explicit TLzTokenText(std::u16string_view text) : TLzTokenText() { assign(text); }
    // Not explicit, so that `cond ? token->SourceCode : u""` reads as it did with a string.
    TLzTokenText(const char16_t* text) : TLzTokenText() { assign(std::u16string_view(text)); }
    // A slice [offset, offset + length) of a block, sharing it (a short slice is copied in).
    TLzTokenText(TLzTextBlock* block, std::size_t offset, std::size_t length) : TLzTokenText()
    {
        AssignShared(block, offset, length);
    }
    TLzTokenText(const TLzTokenText& o) noexcept : fLen(o.fLen)
    {
        std::memcpy(fBytes, o.fBytes, sizeof fBytes);
        if (!IsInline())
            if (TLzTextBlock* b = SharedBlock())
                b->AddRef();
    }
    TLzTokenText(TLzTokenText&& o) noexcept : fLen(o.fLen)
    {
        std::memcpy(fBytes, o.fBytes, sizeof fBytes);
        o.Reset();
    }
    ~TLzTokenText() { ReleaseBlock(); }

    TLzTokenText& operator=(const TLzTokenText& o) noexcept;
    TLzTokenText& operator=(TLzTokenText&& o) noexcept;
    TLzTokenText& operator=(std::u16string_view text) { return assign(text); }
    TLzTokenText& operator=(const std::u16string& text) { return assign(text); }
    TLzTokenText& operator=(const char16_t* text) { return assign(std::u16string_view(text)); }
    TLzTokenText& operator=(char16_t c) { return assign(std::u16string_view(&c, 1)); }

    // Makes the text a copy of `text` (which may be this text itself or a part of it).
    TLzTokenText& assign(std::u16string_view text);
    // Makes the text a slice of a block, sharing it; a short slice is copied into the handle.
    // The scanner gives every token its text this way, so the common short slice that does not
    // end the block is copied as one fixed-size move, without a call.
    void AssignShared(TLzTextBlock* block, std::size_t offset, std::size_t length)
    {
        if (block && length <= kInline && offset + kInline <= block->Size()) {
            // Copied before the handle lets go of what it holds: that may be this very block.
            unsigned char chars[sizeof fBytes];
            std::memcpy(chars, block->Chars() + offset, sizeof chars);
            ReleaseBlock();
            std::memcpy(fBytes, chars, sizeof fBytes);
            fLen = static_cast<std::uint32_t>(length) | kInlineFlag;
            return;
        }
        AssignSharedSlow(block, offset, length);
    }
    void clear() noexcept
    {
        ReleaseBlock();
        Reset();
    }
    // A slice followed by the slice right after it in the same block stays one slice.
    TLzTokenText& operator+=(const TLzTokenText& more);
    TLzTokenText& operator+=(std::u16string_view more) { return append(more); }
    TLzTokenText& operator+=(const std::u16string& more) { return append(more); }
    TLzTokenText& operator+=(const char16_t* more) { return append(std::u16string_view(more)); }
    TLzTokenText& operator+=(char16_t c) { return append(std::u16string_view(&c, 1)); }
    TLzTokenText& append(std::u16string_view more);
    void push_back(char16_t c) { append(std::u16string_view(&c, 1)); }

    // Reading.
    std::u16string_view view() const noexcept { return {data(), size()}; }
    operator std::u16string_view() const noexcept { return view(); }
    operator std::u16string() const { return std::u16string(view()); }
    std::u16string str() const { return std::u16string(view()); }
    const char16_t* data() const noexcept
    {
        if (IsInline())
            return InlineChars();
        const TLzTextBlock* b = SharedBlock();
        return b ? b->Chars() + SharedOffset() : nullptr;
    }
    std::size_t size() const noexcept { return fLen & kLenMask; }
    std::size_t length() const noexcept { return size(); }
    bool empty() const noexcept { return size() == 0; }
    char16_t operator[](std::size_t i) const noexcept { return data()[i]; }
    char16_t front() const noexcept { return data()[0]; }
    char16_t back() const noexcept { return data()[size() - 1]; }
    const char16_t* begin() const noexcept { return data(); }
    const char16_t* end() const noexcept { return data() + size(); }
    // Whether the text shares a block (rather than sitting in the handle or being empty).
    bool IsShared() const noexcept { return !IsInline() && SharedBlock() != nullptr; }
    const TLzTextBlock* Block() const noexcept { return IsInline() ? nullptr : SharedBlock(); }

    int compare(std::u16string_view o) const noexcept { return view().compare(o); }
    int compare(std::size_t pos, std::size_t n, std::u16string_view o) const { return view().compare(pos, n, o); }
    std::u16string substr(std::size_t pos = 0, std::size_t n = npos) const
    {
        return std::u16string(view().substr(pos, n));
    }
    std::size_t find(std::u16string_view s, std::size_t pos = 0) const noexcept { return view().find(s, pos); }
    std::size_t find(char16_t c, std::size_t pos = 0) const noexcept { return view().find(c, pos); }
    std::size_t find(const char16_t* s, std::size_t pos = 0) const noexcept { return view().find(s, pos); }
    std::size_t rfind(std::u16string_view s, std::size_t pos = npos) const noexcept { return view().rfind(s, pos); }
    std::size_t rfind(char16_t c, std::size_t pos = npos) const noexcept { return view().rfind(c, pos); }
    std::size_t rfind(const char16_t* s, std::size_t pos = npos) const noexcept { return view().rfind(s, pos); }
    std::size_t find_first_of(std::u16string_view s, std::size_t pos = 0) const noexcept
    {
        return view().find_first_of(s, pos);
    }
    std::size_t find_first_of(char16_t c, std::size_t pos = 0) const noexcept { return view().find_first_of(c, pos); }
    std::size_t find_first_of(const char16_t* s, std::size_t pos = 0) const noexcept
    {
        return view().find_first_of(s, pos);
    }
    std::size_t find_last_of(std::u16string_view s, std::size_t pos = npos) const noexcept
    {
        return view().find_last_of(s, pos);
    }
    std::size_t find_last_of(char16_t c, std::size_t pos = npos) const noexcept { return view().find_last_of(c, pos); }
    std::size_t find_last_of(const char16_t* s, std::size_t pos = npos) const noexcept
    {
        return view().find_last_of(s, pos);
    }
    std::size_t find_first_not_of(std::u16string_view s, std::size_t pos = 0) const noexcept
    {
        return view().find_first_not_of(s, pos);
    }
    std::size_t find_first_not_of(char16_t c, std::size_t pos = 0) const noexcept
    {
        return view().find_first_not_of(c, pos);
    }
    std::size_t find_last_not_of(std::u16string_view s, std::size_t pos = npos) const noexcept
    {
        return view().find_last_not_of(s, pos);
    }
    std::size_t find_last_not_of(char16_t c, std::size_t pos = npos) const noexcept
    {
        return view().find_last_not_of(c, pos);
    }
    bool starts_with(std::u16string_view s) const noexcept { return view().starts_with(s); }
    bool starts_with(char16_t c) const noexcept { return view().starts_with(c); }
    bool ends_with(std::u16string_view s) const noexcept { return view().ends_with(s); }
    bool ends_with(char16_t c) const noexcept { return view().ends_with(c); }

    friend bool operator==(const TLzTokenText& a, const TLzTokenText& b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const TLzTokenText& a, std::u16string_view b) noexcept { return a.view() == b; }
    friend bool operator==(const TLzTokenText& a, const std::u16string& b) noexcept { return a.view() == b; }
    friend bool operator==(const TLzTokenText& a, const char16_t* b) noexcept
    {
        return a.view() == std::u16string_view(b);
    }
    friend std::strong_ordering operator<=>(const TLzTokenText& a, const TLzTokenText& b) noexcept
    {
        return a.view() <=> b.view();
    }
    friend std::strong_ordering operator<=>(const TLzTokenText& a, std::u16string_view b) noexcept
    {
        return a.view() <=> b;
    }

    // Joins with strings give strings, as a string's would.
    friend std::u16string operator+(const TLzTokenText& a, std::u16string_view b) { return Join(a.view(), b); }
    friend std::u16string operator+(std::u16string_view a, const TLzTokenText& b) { return Join(a, b.view()); }
    friend std::u16string operator+(const TLzTokenText& a, const std::u16string& b) { return Join(a.view(), b); }
    friend std::u16string operator+(const std::u16string& a, const TLzTokenText& b) { return Join(a, b.view()); }
    friend std::u16string operator+(std::u16string&& a, const TLzTokenText& b) { return std::move(a.append(b.view())); }
    friend std::u16string operator+(const TLzTokenText& a, const char16_t* b) { return Join(a.view(), b); }
    friend std::u16string operator+(const char16_t* a, const TLzTokenText& b) { return Join(a, b.view()); }
    friend std::u16string operator+(const TLzTokenText& a, const TLzTokenText& b) { return Join(a.view(), b.view()); }
    friend std::u16string operator+(const TLzTokenText& a, char16_t b) { return Join(a.view(), {&b, 1}); }
    friend std::u16string operator+(char16_t a, const TLzTokenText& b) { return Join({&a, 1}, b.view()); }

private:
    static std::u16string Join(std::u16string_view a, std::u16string_view b);
    static constexpr std::uint32_t kInlineFlag = 0x80000000u;
    static constexpr std::uint32_t kLenMask = 0x7FFFFFFFu;
    bool IsInline() const noexcept { return (fLen & kInlineFlag) != 0; }
    void ReleaseBlock() noexcept
    {
        if (!IsInline())
            if (TLzTextBlock* b = SharedBlock())
                b->Release();
    }
    void Reset() noexcept
    {
        SetShared(nullptr, 0);
        fLen = 0;
    }
    void AssignSharedSlow(TLzTextBlock* block, std::size_t offset, std::size_t length);
    // Sets the text to `text` without releasing what the handle held (the caller did).
    void SetFresh(std::u16string_view text, std::size_t capacity);

    // A shared text keeps its block pointer in the first eight bytes and its offset in the next
    // four; a text held in the handle keeps its characters there. The handle thus needs only
    // four-byte alignment, so a token can pack it between its four-byte fields.
    TLzTextBlock* SharedBlock() const noexcept
    {
        TLzTextBlock* b;
        std::memcpy(&b, fBytes, sizeof b);
        return b;
    }
    std::uint32_t SharedOffset() const noexcept
    {
        std::uint32_t o;
        std::memcpy(&o, fBytes + sizeof(TLzTextBlock*), sizeof o);
        return o;
    }
    void SetShared(TLzTextBlock* b, std::uint32_t offset) noexcept
    {
        std::memcpy(fBytes, &b, sizeof b);
        std::memcpy(fBytes + sizeof b, &offset, sizeof offset);
    }
    const char16_t* InlineChars() const noexcept { return reinterpret_cast<const char16_t*>(fBytes); }
    char16_t* InlineChars() noexcept { return reinterpret_cast<char16_t*>(fBytes); }

    alignas(4) unsigned char fBytes[kInline * sizeof(char16_t)];
    // The length, with kInlineFlag set for a text held in the handle.
    std::uint32_t fLen = 0;
};

// The byte size the handle is designed to: a token carries one and a script has many tokens.
inline constexpr std::size_t kLzTokenTextBytes = sizeof(TLzTokenText);
