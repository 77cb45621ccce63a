// The formatting library loaded the way the program loads it: by path, the two
// exports bound by name, each answer copied and handed back through FreeAString.
#pragma once

#include <dlfcn.h>

#include <cstdint>
#include <string>

class TidewellLibrary {
public:
    explicit TidewellLibrary(const std::string& path) : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
    {
        if (handle_) {
            format_ = reinterpret_cast<FormatFn>(dlsym(handle_, "FormatSQL"));
            free_ = reinterpret_cast<FreeFn>(dlsym(handle_, "FreeAString"));
        }
    }
    ~TidewellLibrary()
    {
        if (handle_)
            dlclose(handle_);
    }
    TidewellLibrary(const TidewellLibrary&) = delete;
    TidewellLibrary& operator=(const TidewellLibrary&) = delete;

    bool Loaded() const { return handle_ && format_ && free_; }
    void* Handle() const { return handle_; }

    // One call as the host makes it; a null answer reads "<null>" so a test sees it.
    std::u16string Format(const char16_t* text, int32_t vendor = 1) const
    {
        char16_t* answer = format_(text, vendor);
        if (!answer)
            return u"<null>";
        std::u16string copy(answer);
        free_(answer);
        return copy;
    }
    std::u16string Format(const std::u16string& text, int32_t vendor = 1) const { return Format(text.c_str(), vendor); }

private:
    using FormatFn = char16_t* (*)(const char16_t*, int32_t);
    using FreeFn = void (*)(char16_t*);
    void* handle_;
    FormatFn format_ = nullptr;
    FreeFn free_ = nullptr;
};
