// The tokenizer keeps a line break joined with the blanks after it as one slice of the input,
// so a script's whitespace costs no block of its own. With the handle a token takes 80 bytes and
// no allocation for its text unless a pass rewrites it; a script's tokens are most of a call's
// peak memory.
#include "core/LzTokenText.h"

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>

namespace {

// Block sizes and offsets are 32-bit: a script's text beyond that is refused rather than cut.
std::uint32_t CheckedSize(std::size_t n)
{
    if (n > std::numeric_limits<std::uint32_t>::max() / 2)
        throw std::length_error("text too long for a token text block");
    return static_cast<std::uint32_t>(n);
}

}  // namespace

TLzTextBlock* TLzTextBlock::Make(std::u16string_view text, std::size_t capacity)
{
    const std::uint32_t size = CheckedSize(text.size());
    const std::uint32_t room = CheckedSize(std::max(capacity, text.size()));
    void* raw = ::operator new(sizeof(TLzTextBlock) + std::size_t{room} * sizeof(char16_t));
    auto* block = new (raw) TLzTextBlock(size, room);
    if (size)
        std::memcpy(block->MutableChars(), text.data(), text.size() * sizeof(char16_t));
    return block;
}

void TLzTextBlock::AppendInPlace(std::u16string_view text) noexcept
{
    std::memcpy(MutableChars() + fSize, text.data(), text.size() * sizeof(char16_t));
    fSize += static_cast<std::uint32_t>(text.size());
}

void TLzTextBlock::Free() noexcept
{
    this->~TLzTextBlock();
    ::operator delete(static_cast<void*>(this));
}

TLzTokenText& TLzTokenText::operator=(const TLzTokenText& o) noexcept
{
    if (this != &o) {
        TLzTokenText copy(o);
        *this = std::move(copy);
    }
    return *this;
}

TLzTokenText& TLzTokenText::operator=(TLzTokenText&& o) noexcept
{
    if (this != &o) {
        ReleaseBlock();
        std::memcpy(fBytes, o.fBytes, sizeof fBytes);
        fLen = o.fLen;
        o.Reset();
    }
    return *this;
}

void TLzTokenText::SetFresh(std::u16string_view text, std::size_t capacity)
{
    if (text.size() <= kInline && capacity <= kInline) {
        std::memcpy(fBytes, text.data(), text.size() * sizeof(char16_t));
        fLen = static_cast<std::uint32_t>(text.size()) | kInlineFlag;
        return;
    }
    TLzTextBlock* b = TLzTextBlock::Make(text, capacity);
    SetShared(b, 0);
    fLen = static_cast<std::uint32_t>(text.size());
}

TLzTokenText& TLzTokenText::assign(std::u16string_view text)
{
    // The text may lie in what this handle holds: copy it before letting go of that.
    const std::size_t n = text.size();
    if (n <= kInline) {
        char16_t tmp[kInline];
        std::memcpy(tmp, text.data(), n * sizeof(char16_t));
        ReleaseBlock();
        std::memcpy(fBytes, tmp, n * sizeof(char16_t));
        fLen = static_cast<std::uint32_t>(n) | kInlineFlag;
        return *this;
    }
    TLzTextBlock* b = TLzTextBlock::Make(text);
    ReleaseBlock();
    SetShared(b, 0);
    fLen = static_cast<std::uint32_t>(n);
    return *this;
}

void TLzTokenText::AssignSharedSlow(TLzTextBlock* block, std::size_t offset, std::size_t length)
{
    if (!block || length <= kInline) {
        assign(block ? std::u16string_view(block->Chars() + offset, length) : std::u16string_view());
        return;
    }
    block->AddRef();
    ReleaseBlock();
    SetShared(block, CheckedSize(offset));
    fLen = CheckedSize(length);
}

TLzTokenText& TLzTokenText::operator+=(const TLzTokenText& more)
{
    if (empty() && !IsInline()) {
        *this = more;
        return *this;
    }
    // A run of line breaks or blanks read as several matches is one slice of the input again.
    if (IsShared() && more.IsShared() && SharedBlock() == more.SharedBlock() &&
        SharedOffset() + size() == more.SharedOffset()) {
        fLen = CheckedSize(size() + more.size());
        return *this;
    }
    // The same for a short text held in the handle that the block holds right before `more`.
    if (IsInline() && more.IsShared() && more.SharedOffset() >= size() &&
        std::u16string_view(more.SharedBlock()->Chars() + more.SharedOffset() - size(), size()) == view()) {
        TLzTextBlock* b = more.SharedBlock();
        const std::size_t total = size() + more.size();
        b->AddRef();
        SetShared(b, more.SharedOffset() - static_cast<std::uint32_t>(size()));
        fLen = CheckedSize(total);
        return *this;
    }
    return append(more.view());
}

TLzTokenText& TLzTokenText::append(std::u16string_view more)
{
    if (more.empty())
        return *this;
    const std::size_t old = size();
    const std::size_t total = old + more.size();
    // A block of the handle's own with room takes the characters in place.
    if (IsShared()) {
        TLzTextBlock* b = SharedBlock();
        if (b->Refs() == 1 && SharedOffset() == 0 && b->Size() == old && total <= b->Capacity()) {
            b->AppendInPlace(more);
            fLen = CheckedSize(total);
            return *this;
        }
    }
    if (total <= kInline && (IsInline() || empty())) {
        // `more` may lie in this handle: move it first.
        char16_t tmp[kInline];
        std::memcpy(tmp, more.data(), more.size() * sizeof(char16_t));
        if (!IsInline()) {
            ReleaseBlock();
            fLen = kInlineFlag;
        }
        std::memcpy(InlineChars() + old, tmp, more.size() * sizeof(char16_t));
        fLen = static_cast<std::uint32_t>(total) | kInlineFlag;
        return *this;
    }
    // A text that grows by appending grows its room geometrically.
    TLzTokenText fresh;
    fresh.SetFresh(view(), std::max(total, old * 2));
    fresh.SharedBlock()->AppendInPlace(more);
    fresh.fLen = CheckedSize(total);
    *this = std::move(fresh);
    return *this;
}

std::u16string TLzTokenText::Join(std::u16string_view a, std::u16string_view b)
{
    std::u16string s;
    s.reserve(a.size() + b.size());
    s.append(a);
    s.append(b);
    return s;
}
