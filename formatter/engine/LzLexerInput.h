// TLzLexerInput: the text a scanner reads, either its own copy or a caller's text read in place.
//
// Scanners bind the input as `const std::u16string&` once per match and index it, so the input
// is a std::u16string in both cases. Reading in place spares a copy the size of a whole script
// where the text outlives the scan: the facade reads its own input text, and the output check
// reads the formatted text it has just written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class TLzLexerInput {
public:
    TLzLexerInput() = default;
    TLzLexerInput(const TLzLexerInput& other) : fOwn(other.fOwn), fText(other.IsOwn() ? &fOwn : other.fText) {}
    TLzLexerInput& operator=(const TLzLexerInput& other)
    {
        if (this != &other) {
            fOwn = other.fOwn;
            fText = other.IsOwn() ? &fOwn : other.fText;
        }
        return *this;
    }

    // A copy of the text becomes the input.
    void Assign(std::u16string_view text)
    {
        // A much shorter text (an empty one once a scan is done) gives the old buffer back.
        if (text.size() < fOwn.capacity() / 2)
            std::u16string(text).swap(fOwn);
        else
            fOwn.assign(text);
        fText = &fOwn;
    }
    // The text itself becomes the input: it must stay alive and unchanged while it is read, up
    // to the next Assign or Refer. A temporary would be gone before the first match.
    void Refer(const std::u16string& text)
    {
        std::u16string().swap(fOwn);
        fText = &text;
    }
    void Refer(std::u16string&&) = delete;
    bool IsOwn() const { return fText == &fOwn; }

    const std::u16string& Text() const { return *fText; }
    operator const std::u16string&() const { return *fText; }
    operator std::u16string_view() const { return *fText; }
    std::size_t size() const { return fText->size(); }
    bool empty() const { return fText->empty(); }
    char16_t operator[](std::size_t i) const { return (*fText)[i]; }

private:
    std::u16string fOwn;
    const std::u16string* fText = &fOwn;
};
